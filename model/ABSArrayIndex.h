#pragma once
// Fixed-size-element arrays: every per-individual and per-family table
// (record offsets, family links, flags, memoised statistics) is one of these.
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
#include "model/FlatLinks.h"
#include "model/Progress.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace kinloom {

struct WModelOptions;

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

// int32 elements, created with `capacity` zeros.
class WIntArray : public WABSArrayIndex {
public:
    explicit WIntArray(int capacity);

    virtual void SetValue(int n, std::int32_t value) { SetItem(n, &value); }
    // Inline: whole-file loops read these tables once per individual.
    virtual std::int32_t GetValue(int n) const
    {
        std::int32_t value = 0;
        if (const char* p = ItemPtr(n)) std::memcpy(&value, p, sizeof value);
        return value;
    }
    // Appends v; returns the new count.
    int Append(std::int32_t value);
    void Fill(std::int32_t value);
    // Adds 1 to element n when n is valid.
    void Increment(int n);
};

// One byte per element, created with `capacity` false flags. A flag is true
// only when its byte is exactly 1.
class WBoolArray : public WABSArrayIndex {
public:
    explicit WBoolArray(int capacity);

    void SetFlag(int n, bool value);
    bool GetFlag(int n) const;
    void FillFlags(bool value);
};

// Extended-precision floats (the 10 bytes of an x87 long double where the
// platform has one), created with `capacity` zeros. Memo tables fill with -1.0
// to mean "not computed yet".
class WFloatArray : public WABSArrayIndex {
public:
    explicit WFloatArray(int capacity);

    virtual void SetValue(int n, long double value);
    virtual long double GetValue(int n) const;
    void Fill(long double value);
};

// Byte offsets of records in a mapped file. Elements are 64-bit so that files
// over 2 GiB index correctly. Starts empty; `capacity` only sizes the buffer.
class WOffsetIndex : public WABSArrayIndex {
public:
    explicit WOffsetIndex(int capacity);

    // Appends; returns the new count.
    int AddOffset(std::int64_t offset);
    // Throws WError("Error: In valid index value = n") outside 1..count.
    std::int64_t GetOffset(int n) const;
};

// A stack of int32 values that reuses its slots; the statistics walks keep
// their current path in one to cut loops in malformed files.
class WIntStack {
public:
    WIntStack();

    void Push(std::int32_t value);
    // The top value (0 when empty); the depth never goes below 0.
    std::int32_t Pop();
    // Element n counted from the bottom (1 = bottom), n = 0 the top; 0 when
    // there is no such element.
    std::int32_t Peek(int n) const;
    bool IsEmpty() const { return count_ == 0; }
    int GetCount() const { return count_; }
    int GetHighWater() const { return highWater_; }
    void Clear();
    bool Contains(std::int32_t value) const;
    // Every current element in decimal, each followed by ",".
    std::string ToText() const;

private:
    WIntArray items_;
    int count_ = 0;
    int highWater_ = 0;
};

// One entry of a link chain. Key 0 marks a free entry.
struct WLinkEntry {
    std::int32_t Key = 0;
    std::int32_t Extra1 = 0;
    std::int32_t Extra2 = 0;
    std::int32_t SortKey = 0;
};

// One element of a link chain: three entries and the index of the next element (0 = last).
struct WLinkElement {
    WLinkEntry Entries[3];
    std::int32_t Next = 0;
};

// Singly linked chains of entries, three to an element, filled in order: a
// chain of n entries takes ceil(n / 3) elements and is named by the index of
// its first element. Chain walks stop after GetCount() elements, so a damaged
// link can never make them loop.
class WLinkArray : public WABSArrayIndex {
public:
    static constexpr int kEntriesPerElement = 3;

    // Starts empty; `capacity` only sizes the buffer.
    explicit WLinkArray(int capacity);

    // Appends a chain holding one entry; returns its element index.
    int NewChain(std::int32_t key, std::int32_t sortKey, std::int32_t extra1, std::int32_t extra2);
    // Adds an entry to the chain at head. Without allowDuplicates an entry with
    // the same key only takes the new sortKey (false). True when an entry was
    // added; false also for an invalid head or a chain whose first entry is free.
    bool AddToChain(int head, bool allowDuplicates, std::int32_t key, std::int32_t sortKey,
                    std::int32_t extra1, std::int32_t extra2);
    // The n-th entry's fields (n from 1 across elements); 0 when there is none.
    std::int32_t GetKey(int head, int n) const;
    std::int32_t GetSortKey(int head, int n) const;
    std::int32_t GetExtra1(int head, int n) const;
    std::int32_t GetExtra2(int head, int n) const;
    // Overwrites Key, Extra1 and Extra2 of the n-th entry (its SortKey stays);
    // false when the chain has no such entry.
    bool SetEntry(int head, int n, std::int32_t key, std::int32_t extra1, std::int32_t extra2);
    // Overwrites the SortKey of the n-th entry; false when there is none.
    bool SetSortKey(int head, int n, std::int32_t sortKey);
    // Number of used entries in the chain at head.
    int CountEntries(int head) const;
    // The used entries of the chain in order, in one walk (at most maxEntries).
    std::vector<WLinkEntry> ReadChain(int head, int maxEntries) const;
    // Overwrites the chain's used entries in order with entries (as many as
    // both have), in one walk; returns how many were written.
    int WriteChain(int head, const std::vector<WLinkEntry>& entries);

    WLinkElement GetElement(int n) const;
    void SetElement(int n, const WLinkElement& element);

private:
    // Element index and slot (0..2) of the n-th entry, or false.
    bool LocateEntry(int head, int n, int& element, int& slot) const;
    bool GetEntry(int head, int n, WLinkEntry& entry) const;
};

// One element per family: husband and wife; the children of every family in
// one flat table (see WFlatLinks), so the n-th child and the number of
// children are one read each, for families of any size.
class WFamLinks : public WABSArrayIndex {
public:
    static constexpr std::uint8_t kChildOrderFinal = 0x01;  // LinkFlags bit 1
    static constexpr int kExchangeSortLimit = 500;

    struct Record {
        std::uint8_t LinkFlags = 0;
        std::int32_t Husband = 0;
        std::int32_t Wife = 0;
    };

    // familyCount zeroed families.
    explicit WFamLinks(int familyCount);

    void SetHusband(int fam, int ind);
    void SetWife(int fam, int ind);
    // Adds a child at its recorded position; a child added twice keeps one
    // entry (its first place) with the later position. Ignored for an invalid
    // family or ind < 1.
    void AddChild(int fam, int ind, int position);
    // Room for this many more children.
    void ReserveChildren(std::size_t links) { children_.Reserve(links); }
    // Groups the children added so far (reads do it by themselves); ticks
    // progress on the way.
    void SettleChildren(WProgressSink* progress) const { children_.Settle(progress); }
    int GetHusband(int fam) const;
    int GetWife(int fam) const;
    int GetChildCount(int fam) const;
    int GetChild(int fam, int n) const;
    int GetChildSortKey(int fam, int n) const;
    std::uint8_t GetLinkFlags(int fam) const;
    // Puts the children into their recorded order once (a no-op without
    // options, with options.SortChildren off, or when already final).
    void SortChildren(int fam, const WModelOptions* options);

    const WFlatLinks& GetChildLinks() const { return children_; }

private:
    Record GetRecord(int fam) const;
    void PutRecord(int fam, const Record& record);

    WFlatLinks children_;
};

} // namespace kinloom
