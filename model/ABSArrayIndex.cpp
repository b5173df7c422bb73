/*
 * Keeps fixed-size elements back to back in a growing buffer, behind a short header. The live
 * count is count_; the copy in the header is written only by Clear and the destructor. Changing or
 * adding an element clears the sorted flag, which lets the next sort run, and searches rely on the
 * elements already being in the order of the comparison they are given.
 */
#include "model/ABSArrayIndex.h"

#include "text/Error.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace kinloom {

// ---------------------------------------------------------------- WABSArrayIndex

namespace {

// The size is computed in 64 bits so that a large capacity cannot overflow: 100 elements of 8
// bytes ask for 800 + 1024 = 1824 bytes.
std::int64_t InitialBufferSize(int capacity, int elementSize)
{
    if (capacity <= 0) return 2048;
    return std::int64_t(elementSize) * capacity + 1024;
}

} // namespace

WABSArrayIndex::WABSArrayIndex(const std::string& fileName, int capacity, int elementSize, bool keepFile)
    : fileName_(fileName),
      keepFile_(keepFile),
      elementSize_(std::max(elementSize, 1)),
      initialCapacity_(std::max(capacity, 0))
{
    buffer_ = std::make_unique<WVersionMMF>(fileName, InitialBufferSize(initialCapacity_, elementSize_), kGrowBy);
    // During construction this runs the base version of Clear, even if a subclass overrides it.
    Clear();
}

WABSArrayIndex::~WABSArrayIndex()
{
    if (buffer_ && buffer_->GetSize() >= kDataStart) {
        const std::int32_t count = count_;
        std::memcpy(buffer_->PtrAt(8), &count, 4);
    }
    // The buffer is released before its file is unlinked.
    buffer_.reset();
    if (!keepFile_ && !fileName_.empty()) unlink(fileName_.c_str());
}

void WABSArrayIndex::Clear()
{
    buffer_->Reset();
    count_ = 0;
    sorted_ = false;
    const std::int32_t header[2] = {0, elementSize_};
    buffer_->Append(header, sizeof header);
    dataStart_ = kDataStart;
}

void WABSArrayIndex::SetItem(int n, const void* src)
{
    char* p = ItemPtr(n);
    if (!p || !src) return;
    std::memcpy(p, src, static_cast<std::size_t>(elementSize_));
    sorted_ = false;
}

int WABSArrayIndex::AddItem(const void* src)
{
    // Tested before the append, so a full array throws without being changed.
    if (count_ == INT_MAX) throw WError(FormatMessage(kIndexErrorMessage, INT_MAX));
    // Elements always end at UsedSize, so the new one lands at count + 1.
    buffer_->Append(src, elementSize_);
    ++count_;
    sorted_ = false;
    return count_;
}

void WABSArrayIndex::SetCount(int n)
{
    n = std::max(n, 0);
    if (n > count_) {
        buffer_->AppendZeros(std::int64_t(n - count_) * elementSize_);
    } else {
        // Dropping the tail also moves the append point back, so that the next
        // AddItem becomes element n + 1 rather than landing past stale data.
        buffer_->SetUsedSize(dataStart_ + std::int64_t(n) * elementSize_);
    }
    count_ = n;
}

void WABSArrayIndex::Sort(CompareFn compare, void* context, WProgressSink* progress)
{
    if (!compare) return;
    SortRecords([compare, context](const char* a, const char* b) { return compare(a, b, context); }, progress);
}

// Needs elements sorted by the same comparison. Among equal elements it returns whichever the
// halving meets first, not necessarily the lowest position.
WABSArrayIndex::SearchResult WABSArrayIndex::Search(CompareFn compare, const void* key, void* context) const
{
    int lo = 1, hi = count_;
    while (hi >= lo) {
        const int mid = lo + (hi - lo) / 2;
        const int c = compare(ItemPtr(mid), key, context);
        if (c == 0) return {mid, true};
        if (c < 0) lo = mid + 1;
        else hi = mid - 1;
    }
    // On a miss lo is the first element after the key, clipped to the count. With 3 elements, a
    // key before the third and a key after it both give 3; an empty array gives 0.
    return {std::min(lo, count_), false};
}

int WABSArrayIndex::Find(CompareFn compare, const void* key) const
{
    const SearchResult r = Search(compare, key, nullptr);
    return r.Found ? r.Position : 0;
}

int WABSArrayIndex::FindInsertPos(CompareFn compare, const void* key, bool& found) const
{
    const SearchResult r = Search(compare, key, nullptr);
    found = r.Found;
    return r.Position;
}

} // namespace kinloom
