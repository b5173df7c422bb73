#pragma once
// The one quicksort of the program, over fixed-size elements in place.
#include "model/Progress.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace kinloom {

// The quicksort every array shares. The order it leaves equal keys in is part
// of what the user sees (the sort is not stable), so the steps are fixed:
// insertion sort below 10 elements, the middle element as pivot swapped to the
// front, the two-index partition, and recursion only into the smaller side
// (the stack stays within log2(count) frames whatever the keys). A range that
// is still being split after 3 x log2(count) rounds is being fed an order
// chosen to defeat the middle pivot; it is finished by heapsort instead, so
// no order of keys makes a sort quadratic. Ordinary input never gets that
// deep and keeps its order. With a progress sink the sort ticks every 25
// rounds and stops, leaving the elements partly ordered, on Cancel.
namespace detail {

template <class Compare>
class QuickSorter {
public:
    QuickSorter(char* base, int elementSize, Compare& compare, WProgressSink* progress)
        : base_(base), size_(static_cast<std::size_t>(elementSize)), compare_(compare), progress_(progress),
          scratch_(2 * size_)
    {
        pivot_ = scratch_.data();
        moving_ = scratch_.data() + size_;
    }

    void Sort(int lo, int hi)
    {
        int depth = 0;
        for (unsigned n = static_cast<unsigned>(hi - lo + 1); n > 1; n >>= 1) ++depth;
        SortRange(lo, hi, 3 * depth + 3);
    }
    bool Cancelled() const { return cancelled_; }

    void SortRange(int lo, int hi, int depthLeft)
    {
        while (hi > lo && !cancelled_) {
            if (progress_ && ++rounds_ % 25 == 0) {
                progress_->Tick();
                if (progress_->IsCancelled()) {
                    cancelled_ = true;
                    return;
                }
            }
            if (hi - lo < 10) {
                InsertionSort(lo, hi);
                return;
            }
            if (depthLeft-- <= 0) {
                HeapSort(lo, hi);
                return;
            }
            const int p = Partition(lo, hi);
            if (p - lo <= hi - p) {
                SortRange(lo, p - 1, depthLeft);
                lo = p + 1;
            } else {
                SortRange(p + 1, hi, depthLeft);
                hi = p - 1;
            }
        }
    }

private:
    char* At(int n) const { return base_ + std::size_t(n - 1) * size_; }
    void Copy(char* to, const char* from) const
    {
        if (size_ == 4) std::memcpy(to, from, 4);  // the iterators' records: let the compiler see it
        else std::memcpy(to, from, size_);
    }
    void Swap(int a, int b)
    {
        Copy(moving_, At(a));
        Copy(At(a), At(b));
        Copy(At(b), moving_);
    }

    void InsertionSort(int lo, int hi)
    {
        for (int i = lo + 1; i <= hi; ++i) {
            Copy(moving_, At(i));
            int j = i - 1;
            while (j >= lo && compare_(At(j), moving_) > 0) {
                Copy(At(j + 1), At(j));
                --j;
            }
            Copy(At(j + 1), moving_);
        }
    }

    // Element k of the heap over [lo, hi] is At(lo + k), k from 0.
    void SiftDown(int lo, int k, int count)
    {
        Copy(moving_, At(lo + k));
        for (;;) {
            int child = 2 * k + 1;
            if (child >= count) break;
            if (child + 1 < count && compare_(At(lo + child + 1), At(lo + child)) > 0) ++child;
            if (compare_(At(lo + child), moving_) <= 0) break;
            Copy(At(lo + k), At(lo + child));
            k = child;
        }
        Copy(At(lo + k), moving_);
    }
    void HeapSort(int lo, int hi)
    {
        const int count = hi - lo + 1;
        for (int k = count / 2 - 1; k >= 0; --k) SiftDown(lo, k, count);
        for (int last = count - 1; last > 0; --last) {
            Swap(lo, lo + last);
            SiftDown(lo, 0, last);
            if (progress_ && ++rounds_ % 1024 == 0) progress_->Tick();
        }
    }

    int Partition(int lo, int hi)
    {
        const int mid = lo + (hi - lo) / 2;
        Copy(pivot_, At(mid));
        Swap(lo, mid);
        int i = lo + 1, j = hi;
        for (;;) {
            while (j > i && compare_(pivot_, At(i)) > 0) ++i;
            while (i <= j && compare_(At(j), pivot_) > 0) --j;
            if (j <= i) break;
            Swap(i, j);
            ++i;
            --j;
        }
        Copy(At(lo), At(j));
        Copy(At(j), pivot_);
        return j;
    }

    char* base_;
    std::size_t size_;
    Compare& compare_;
    WProgressSink* progress_;
    std::vector<char> scratch_;
    char* pivot_ = nullptr;
    char* moving_ = nullptr;
    std::uint64_t rounds_ = 0;
    bool cancelled_ = false;
};

} // namespace detail

} // namespace kinloom
