// The pedigree report's queue of individuals.
#include "analysis/IntFIFO.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinloom {
namespace {

std::vector<int> Drain(WIntFIFO& queue)
{
    std::vector<int> values;
    std::int32_t value = 0;
    while (queue.Pop(value)) values.push_back(value);
    return values;
}

TEST(IntFIFOTest, ValuesComeOutInPushOrderAndSlotsAreReused)
{
    WIntFIFO queue;
    std::int32_t value = 0;
    EXPECT_FALSE(queue.Pop(value));
    queue.Push(5);
    queue.Push(6);
    queue.Push(7);
    ASSERT_TRUE(queue.Pop(value));
    EXPECT_EQ(value, 5);
    queue.Push(8);  // takes the slot 5 left
    EXPECT_EQ(queue.GetCount(), 3);
    EXPECT_EQ(queue.GetSlotCount(), 3);
    EXPECT_EQ(Drain(queue), (std::vector<int>{6, 7, 8}));
    EXPECT_FALSE(queue.Pop(value));
    EXPECT_EQ(queue.GetCount(), 0);
}

TEST(IntFIFOTest, ClearWhileHoldingValuesThenPushAgain)
{
    WIntFIFO queue;
    for (int v = 1; v <= 4; ++v) queue.Push(v * 10);
    queue.Clear();
    EXPECT_EQ(queue.GetCount(), 0);
    queue.Push(99);
    queue.Push(98);
    EXPECT_EQ(Drain(queue), (std::vector<int>{99, 98}));
    EXPECT_EQ(queue.GetSlotCount(), 4);  // no growth: the cleared slots served

    // Interleaved use never grows past the most values held at once.
    for (int round = 0; round < 1000; ++round) {
        queue.Push(round);
        queue.Push(round + 1);
        std::int32_t value = 0;
        ASSERT_TRUE(queue.Pop(value));
        ASSERT_TRUE(queue.Pop(value));
        ASSERT_EQ(value, round + 1);
    }
    EXPECT_EQ(queue.GetSlotCount(), 4);
}

} // namespace
} // namespace kinloom
