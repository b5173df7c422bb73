// Large tables keep their contents whichever side of the 2 MB line their
// storage lies on, also while a vector moves across it.
#include "fileaccess/LargePageAllocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

namespace kinloom {
namespace {

TEST(LargePageAllocator, VectorsGrowShrinkAndSwapAcrossTheLargeBlockSize)
{
    // 4 MiB of elements: the storage starts on the heap and moves to mapped
    // blocks on the way.
    const std::uint64_t n = (std::uint64_t{4} << 20) / sizeof(std::uint64_t);
    WLargeVector<std::uint64_t> grown;
    for (std::uint64_t i = 0; i < n; ++i) grown.push_back(i * 2654435761u);
    ASSERT_GE(grown.capacity() * sizeof(std::uint64_t), kLargePageSize);
    for (std::uint64_t i = 0; i < n; ++i) ASSERT_EQ(grown[i], i * 2654435761u) << i;

    // Sized at once: zero-filled.
    WLargeVector<std::uint32_t> zeros(n, 0);
    EXPECT_EQ(zeros.front() | zeros[n / 2] | zeros.back(), 0u);

    // Back below the line: the elements move to the heap and stay right.
    grown.resize(100);
    grown.shrink_to_fit();
    EXPECT_LT(grown.capacity() * sizeof(std::uint64_t), kLargePageSize);
    EXPECT_EQ(grown[99], 99 * std::uint64_t{2654435761u});

    WLargeVector<std::uint64_t> other(n, 7);
    std::swap(grown, other);
    EXPECT_EQ(grown.size(), n);
    EXPECT_EQ(grown.back(), 7u);
    EXPECT_EQ(other.size(), 100u);
    WLargeVector<std::uint64_t>().swap(grown);
    EXPECT_EQ(grown.capacity(), 0u);
}

} // namespace
} // namespace kinloom
