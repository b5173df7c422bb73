#pragma once
// Memory for the large tables a load builds (cross-reference hashes, link
// lists, offsets of link lines). Such tables are written and read at random
// over hundreds of megabytes: with ordinary 4 KB pages a load of a
// multi-gigabyte file spends much of its time in page faults and address
// translation misses. Blocks of 2 MB and more are therefore mapped directly
// and offered transparent huge pages; smaller ones come from the usual heap.
// The huge pages are only a hint: where the system does not give them, the
// memory works the same.
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

#include <sys/mman.h>

namespace kinloom {

inline constexpr std::size_t kLargePageSize = std::size_t{2} << 20;

// Asks for huge pages behind [p, p + bytes) when the range can hold one.
inline void AdviseLargePages(void* p, std::size_t bytes)
{
    if (bytes >= kLargePageSize) madvise(p, bytes, MADV_HUGEPAGE);
}

template <class T>
class WLargePageAllocator {
public:
    using value_type = T;

    WLargePageAllocator() noexcept = default;
    template <class U>
    WLargePageAllocator(const WLargePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t n)
    {
        if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_array_new_length();
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargePageSize) return std::allocator<T>().allocate(n);
        // Zero-filled pages that cost nothing until first written.
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        if (p == MAP_FAILED) throw std::bad_alloc();
        AdviseLargePages(p, bytes);
        return static_cast<T*>(p);
    }

    void deallocate(T* p, std::size_t n) noexcept
    {
        const std::size_t bytes = n * sizeof(T);
        if (bytes < kLargePageSize) std::allocator<T>().deallocate(p, n);
        else munmap(p, bytes);
    }

    friend bool operator==(const WLargePageAllocator&, const WLargePageAllocator&) noexcept { return true; }
};

// A vector whose large storage is mapped with huge pages when the system offers them.
template <class T>
using WLargeVector = std::vector<T, WLargePageAllocator<T>>;

} // namespace kinloom
