#pragma once
// The base of the fixed-size-element arrays: every per-individual and
// per-family table (record offsets, family links, flags, memoised statistics)
// is one of its subclasses (model/ValueArrays.h, model/LinkArray.h,
// model/FamLinks.h). It owns the buffer, and sorts and searches it.
//
// Ownership: an array owns its WVersionMMF buffer (heap while small, a
// temporary mapped file once it passes 64 KB) and frees it, file and all, when
// it is destroyed. A pointer from ItemPtr is valid only until the next
// operation that may grow the buffer (AddItem, SetCount, Append, NewChain, ...).
//
// Indices are 1-based. Reading outside 1..GetCount() gives 0 / false / 0.0 and
// writing there is ignored, except for WOffsetIndex, which throws the index
// error because a bad record number there means a broken index, not bad data.
//
// Buffer layout: bytes 0..7 the buffer header, 8..11 the element count (as of
// the last Clear or the destruction), 12..15 the element size, then element n
// at 16 + (n - 1) * element size. Offsets are computed in 64 bits.
#include "fileaccess/MMF.h"
#include "model/Progress.h"
#include "model/QuickSorter.h"

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace kinloom {

inline constexpr const char* kIndexErrorMessage = "Error: In valid index value = %d";

class WABSIndex {
public:
    virtual ~WABSIndex() = default;
};

class WABSArrayIndex : public WABSIndex {
public:
    static constexpr std::int64_t kGrowBy = 16384;
    static constexpr std::int64_t kDataStart = 16;

    // fileName is empty everywhere in this program (a temporary buffer). A
    // negative capacity counts as 0; capacity only sizes the first buffer.
    WABSArrayIndex(const std::string& fileName, int capacity, int elementSize, bool keepFile);
    ~WABSArrayIndex() override;
    WABSArrayIndex(const WABSArrayIndex&) = delete;
    WABSArrayIndex& operator=(const WABSArrayIndex&) = delete;

    virtual void Clear();
    virtual int GetCount() const { return count_; }

    bool IsValidIndex(int n) const { return n >= 1 && n <= count_; }
    int GetElementSize() const { return elementSize_; }
    // Element n, or nullptr when n is not valid.
    char* ItemPtr(int n)
    {
        return IsValidIndex(n) ? buffer_->PtrAt(kDataStart + std::int64_t(n - 1) * elementSize_) : nullptr;
    }
    const char* ItemPtr(int n) const
    {
        return IsValidIndex(n) ? buffer_->PtrAt(kDataStart + std::int64_t(n - 1) * elementSize_) : nullptr;
    }
    // Copies one element into position n when n is valid.
    void SetItem(int n, const void* src);
    // Appends one element (zeros when src is null); returns the new count.
    int AddItem(const void* src);
    // Grows with zero elements, or drops the elements above n (n < 0 counts as 0).
    void SetCount(int n);

    void MarkSorted() { sorted_ = true; }
    bool IsSorted() const { return sorted_; }
    bool IsSorting() const { return sorting_; }

    // ---- sorting and searching, shared by every array of the program ----
    // compare(elementA, elementB, context) < 0, 0 or > 0 as A sorts before,
    // with or after B. Comparisons over genealogy keys (dates and their
    // qualifiers) are not strict weak orderings, so the order is fixed by this
    // quicksort alone (see SortRecords), never by a library sort.
    using CompareFn = int (*)(const void* elementA, const void* elementB, void* context);
    // Sorts elements 1..count unless the array is empty, already sorted or
    // being sorted (a request made from a progress tick during a sort returns
    // at once); marks it sorted. progress (may be null) ticks every 25 rounds;
    // on Cancel the sort stops and the array is left unmarked.
    void Sort(CompareFn compare, void* context, WProgressSink* progress = nullptr);
    // The same quicksort with a comparison the compiler can inline:
    // compare(const char* elementA, const char* elementB) -> int.
    template <class Compare>
    void SortRecords(Compare&& compare, WProgressSink* progress = nullptr);

    // Binary search over the stored order with compare(element, key, context):
    // the position of a hit, or min(lo, count) and found false.
    struct SearchResult {
        int Position = 0;
        bool Found = false;
    };
    SearchResult Search(CompareFn compare, const void* key, void* context = nullptr) const;
    // The position of an element comparing equal to key, or 0.
    int Find(CompareFn compare, const void* key) const;
    // A hit's position, or the insertion point clipped to the count.
    int FindInsertPos(CompareFn compare, const void* key, bool& found) const;

    const WVersionMMF& GetBuffer() const { return *buffer_; }

protected:
    WVersionMMF& Buffer() { return *buffer_; }
    void SetSortedFlag(bool value) { sorted_ = value; }
    void SetSortingFlag(bool value) { sorting_ = value; }

private:
    std::string fileName_;
    bool keepFile_ = false;
    std::unique_ptr<WVersionMMF> buffer_;
    std::int64_t dataStart_ = kDataStart;
    int elementSize_ = 0;
    int count_ = 0;
    int initialCapacity_ = 0;
    bool sorted_ = false;
    bool sorting_ = false;
};

template <class Compare>
void WABSArrayIndex::SortRecords(Compare&& compare, WProgressSink* progress)
{
    if (!buffer_ || count_ == 0 || sorted_ || sorting_) return;
    sorting_ = true;
    try {
        // The buffer does not grow during a sort, so one base pointer serves.
        detail::QuickSorter<std::remove_reference_t<Compare>> sorter(ItemPtr(1), elementSize_, compare, progress);
        sorter.Sort(1, count_);
        sorted_ = !sorter.Cancelled();
    } catch (...) {
        sorting_ = false;
        throw;
    }
    sorting_ = false;
}

} // namespace kinloom
