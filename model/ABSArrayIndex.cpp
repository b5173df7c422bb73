#include "model/ABSArrayIndex.h"

#include "model/Error.h"
#include "model/ModelOptions.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kinloom {

// ---------------------------------------------------------------- WABSArrayIndex

namespace {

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
    Clear();
}

WABSArrayIndex::~WABSArrayIndex()
{
    if (buffer_ && buffer_->GetSize() >= kDataStart) {
        const std::int32_t count = count_;
        std::memcpy(buffer_->PtrAt(8), &count, 4);
    }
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

// ---------------------------------------------------------------- WIntArray

WIntArray::WIntArray(int capacity) : WABSArrayIndex(std::string(), capacity, 4, false)
{
    SetCount(capacity);
}

int WIntArray::Append(std::int32_t value) { return AddItem(&value); }

void WIntArray::Fill(std::int32_t value)
{
    const int count = GetCount();
    if (count == 0) return;
    char* p = ItemPtr(1);
    if (value == 0) {
        std::memset(p, 0, std::size_t(count) * 4);
    } else {
        for (int i = 0; i < count; ++i) std::memcpy(p + std::size_t(i) * 4, &value, 4);
    }
    SetSortedFlag(false);
}

void WIntArray::Increment(int n)
{
    if (!IsValidIndex(n)) return;
    // Wraps rather than overflowing: a memo counter must never be undefined behaviour.
    SetValue(n, static_cast<std::int32_t>(static_cast<std::uint32_t>(GetValue(n)) + 1u));
}

// ---------------------------------------------------------------- WBoolArray

WBoolArray::WBoolArray(int capacity) : WABSArrayIndex(std::string(), capacity, 1, false)
{
    SetCount(capacity);
}

void WBoolArray::SetFlag(int n, bool value)
{
    const std::uint8_t byte = value ? 1 : 0;
    SetItem(n, &byte);
}

bool WBoolArray::GetFlag(int n) const
{
    const char* p = ItemPtr(n);
    return p && static_cast<std::uint8_t>(*p) == 1;
}

void WBoolArray::FillFlags(bool value)
{
    if (GetCount() == 0) return;
    std::memset(ItemPtr(1), value ? 1 : 0, static_cast<std::size_t>(GetCount()));
    SetSortedFlag(false);
}

// ---------------------------------------------------------------- WFloatArray

namespace {

// The x87 extended format keeps its value in the first 10 bytes of a long
// double; elsewhere the whole long double is stored.
constexpr int kFloatBytes =
    (std::numeric_limits<long double>::digits == 64 && sizeof(long double) >= 10) ? 10 : int(sizeof(long double));

} // namespace

WFloatArray::WFloatArray(int capacity) : WABSArrayIndex(std::string(), capacity, kFloatBytes, false)
{
    SetCount(capacity);
}

void WFloatArray::SetValue(int n, long double value)
{
    char* p = ItemPtr(n);
    if (!p) return;
    std::memcpy(p, &value, kFloatBytes);
    SetSortedFlag(false);
}

long double WFloatArray::GetValue(int n) const
{
    long double value = 0.0L;
    if (const char* p = ItemPtr(n)) {
        std::memset(&value, 0, sizeof value);
        std::memcpy(&value, p, kFloatBytes);
    }
    return value;
}

void WFloatArray::Fill(long double value)
{
    const int count = GetCount();
    if (count == 0) return;
    char* p = ItemPtr(1);
    for (int i = 0; i < count; ++i) std::memcpy(p + std::size_t(i) * kFloatBytes, &value, kFloatBytes);
    SetSortedFlag(false);
}

// ---------------------------------------------------------------- WOffsetIndex

WOffsetIndex::WOffsetIndex(int capacity) : WABSArrayIndex(std::string(), capacity, 8, false) {}

int WOffsetIndex::AddOffset(std::int64_t offset) { return AddItem(&offset); }

std::int64_t WOffsetIndex::GetOffset(int n) const
{
    const char* p = ItemPtr(n);
    if (!p) throw WError(FormatMessage(kIndexErrorMessage, n));
    std::int64_t offset;
    std::memcpy(&offset, p, 8);
    return offset;
}

// ---------------------------------------------------------------- WIntStack

WIntStack::WIntStack() : items_(0) {}

void WIntStack::Push(std::int32_t value)
{
    if (count_ < highWater_) {
        items_.SetValue(count_ + 1, value);
    } else {
        items_.Append(value);
        highWater_ = items_.GetCount();
    }
    ++count_;
}

std::int32_t WIntStack::Pop()
{
    if (count_ == 0) return 0;
    return items_.GetValue(count_--);
}

std::int32_t WIntStack::Peek(int n) const
{
    if (count_ == 0 || n < 0 || n > count_) return 0;
    return items_.GetValue(n == 0 ? count_ : n);
}

void WIntStack::Clear()
{
    count_ = 0;
    highWater_ = 0;
    items_.Clear();
}

bool WIntStack::Contains(std::int32_t value) const
{
    for (int i = 1; i <= count_; ++i)
        if (items_.GetValue(i) == value) return true;
    return false;
}

std::string WIntStack::ToText() const
{
    std::string text;
    for (int i = 1; i <= count_; ++i) {
        text += std::to_string(items_.GetValue(i));
        text += ',';
    }
    return text;
}

// ---------------------------------------------------------------- WLinkArray

static_assert(sizeof(WLinkElement) == 52, "three 16-byte entries and the next index");

WLinkArray::WLinkArray(int capacity) : WABSArrayIndex(std::string(), capacity, sizeof(WLinkElement), false) {}

WLinkElement WLinkArray::GetElement(int n) const
{
    WLinkElement element;
    if (const char* p = ItemPtr(n)) std::memcpy(&element, p, sizeof element);
    return element;
}

void WLinkArray::SetElement(int n, const WLinkElement& element) { SetItem(n, &element); }

int WLinkArray::NewChain(std::int32_t key, std::int32_t sortKey, std::int32_t extra1, std::int32_t extra2)
{
    WLinkElement element;
    element.Entries[0] = {key, extra1, extra2, sortKey};
    return AddItem(&element);
}

bool WLinkArray::AddToChain(int head, bool allowDuplicates, std::int32_t key, std::int32_t sortKey,
                            std::int32_t extra1, std::int32_t extra2)
{
    // Key 0 marks a free entry: storing it would open a hole in the chain.
    if (key == 0 || !IsValidIndex(head)) return false;
    WLinkElement element = GetElement(head);
    if (element.Entries[0].Key == 0) return false;
    int current = head;
    // No chain is longer than the table; the step limit cuts a damaged cycle.
    for (int steps = 0;; ++steps) {
        element = GetElement(current);
        for (WLinkEntry& entry : element.Entries) {
            if (entry.Key == 0) {
                entry = {key, extra1, extra2, sortKey};
                SetElement(current, element);
                return true;
            }
            if (!allowDuplicates && entry.Key == key) {
                entry.SortKey = sortKey;
                SetElement(current, element);
                return false;
            }
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) break;
        current = element.Next;
    }
    const int added = NewChain(key, sortKey, extra1, extra2);
    element = GetElement(current);
    element.Next = added;
    SetElement(current, element);
    return true;
}

bool WLinkArray::LocateEntry(int head, int n, int& element, int& slot) const
{
    if (n < 1 || !IsValidIndex(head)) return false;
    int current = head;
    int skip = (n - 1) / kEntriesPerElement;
    for (int steps = 0; skip > 0; --skip, ++steps) {
        const int next = GetElement(current).Next;
        if (next == 0 || !IsValidIndex(next) || steps >= GetCount()) return false;
        current = next;
    }
    slot = (n - 1) % kEntriesPerElement;
    if (GetElement(current).Entries[slot].Key == 0) return false;
    element = current;
    return true;
}

bool WLinkArray::GetEntry(int head, int n, WLinkEntry& entry) const
{
    int element = 0, slot = 0;
    if (!LocateEntry(head, n, element, slot)) return false;
    entry = GetElement(element).Entries[slot];
    return true;
}

std::int32_t WLinkArray::GetKey(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Key : 0;
}

std::int32_t WLinkArray::GetSortKey(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.SortKey : 0;
}

std::int32_t WLinkArray::GetExtra1(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Extra1 : 0;
}

std::int32_t WLinkArray::GetExtra2(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Extra2 : 0;
}

bool WLinkArray::SetEntry(int head, int n, std::int32_t key, std::int32_t extra1, std::int32_t extra2)
{
    int index = 0, slot = 0;
    if (!LocateEntry(head, n, index, slot)) return false;
    WLinkElement element = GetElement(index);
    WLinkEntry& entry = element.Entries[slot];
    entry.Key = key;
    entry.Extra1 = extra1;
    entry.Extra2 = extra2;
    SetElement(index, element);
    return true;
}

bool WLinkArray::SetSortKey(int head, int n, std::int32_t sortKey)
{
    int index = 0, slot = 0;
    if (!LocateEntry(head, n, index, slot)) return false;
    WLinkElement element = GetElement(index);
    element.Entries[slot].SortKey = sortKey;
    SetElement(index, element);
    return true;
}

int WLinkArray::CountEntries(int head) const
{
    if (!IsValidIndex(head)) return 0;
    int count = 0;
    int current = head;
    for (int steps = 0;; ++steps) {
        const WLinkElement element = GetElement(current);
        for (const WLinkEntry& entry : element.Entries) {
            if (entry.Key == 0) return count;
            ++count;
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) return count;
        current = element.Next;
    }
}

std::vector<WLinkEntry> WLinkArray::ReadChain(int head, int maxEntries) const
{
    std::vector<WLinkEntry> entries;
    if (!IsValidIndex(head) || maxEntries <= 0) return entries;
    int current = head;
    for (int steps = 0;; ++steps) {
        const WLinkElement element = GetElement(current);
        for (const WLinkEntry& entry : element.Entries) {
            if (entry.Key == 0 || int(entries.size()) >= maxEntries) return entries;
            entries.push_back(entry);
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) return entries;
        current = element.Next;
    }
}

int WLinkArray::WriteChain(int head, const std::vector<WLinkEntry>& entries)
{
    if (!IsValidIndex(head)) return 0;
    std::size_t written = 0;
    int current = head;
    for (int steps = 0; written < entries.size(); ++steps) {
        WLinkElement element = GetElement(current);
        bool changed = false;
        for (WLinkEntry& entry : element.Entries) {
            if (entry.Key == 0 || written >= entries.size()) break;
            entry = entries[written++];
            changed = true;
        }
        if (changed) SetElement(current, element);
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) break;
        current = element.Next;
    }
    return static_cast<int>(written);
}

// ---------------------------------------------------------------- WFamLinks

WFamLinks::WFamLinks(int familyCount)
    : WABSArrayIndex(std::string(), familyCount, sizeof(Record), false), children_(familyCount)
{
    SetCount(familyCount);
}

WFamLinks::Record WFamLinks::GetRecord(int fam) const
{
    Record record;
    if (const char* p = ItemPtr(fam)) std::memcpy(&record, p, sizeof record);
    return record;
}

void WFamLinks::PutRecord(int fam, const Record& record) { SetItem(fam, &record); }

void WFamLinks::SetHusband(int fam, int ind)
{
    if (!IsValidIndex(fam)) return;
    Record record = GetRecord(fam);
    record.Husband = ind;
    PutRecord(fam, record);
}

void WFamLinks::SetWife(int fam, int ind)
{
    if (!IsValidIndex(fam)) return;
    Record record = GetRecord(fam);
    record.Wife = ind;
    PutRecord(fam, record);
}

void WFamLinks::AddChild(int fam, int ind, int position)
{
    // Individual 0 means "none".
    if (!IsValidIndex(fam) || ind < 1) return;
    Record record = GetRecord(fam);
    if (record.LinkFlags & kChildOrderFinal) {
        record.LinkFlags &= static_cast<std::uint8_t>(~kChildOrderFinal);
        PutRecord(fam, record);
    }
    children_.Add(fam, ind, position);
}

int WFamLinks::GetHusband(int fam) const { return GetRecord(fam).Husband; }
int WFamLinks::GetWife(int fam) const { return GetRecord(fam).Wife; }
int WFamLinks::GetChildCount(int fam) const { return children_.Count(fam); }
std::uint8_t WFamLinks::GetLinkFlags(int fam) const { return GetRecord(fam).LinkFlags; }
int WFamLinks::GetChild(int fam, int n) const { return children_.Key(fam, n); }
int WFamLinks::GetChildSortKey(int fam, int n) const { return children_.SortKey(fam, n); }

void WFamLinks::SortChildren(int fam, const WModelOptions* options)
{
    if (!options || !options->SortChildren || !IsValidIndex(fam)) return;
    Record record = GetRecord(fam);
    std::span<WFlatLink> children = children_.Links(fam);
    const int count = static_cast<int>(children.size());
    if (count < 2 || (record.LinkFlags & kChildOrderFinal)) return;

    if (count <= kExchangeSortLimit) {
        // The exchange sort fixes the order among equal keys; families this
        // size are ordered exactly as they always have been.
        for (int i = 0; i < count - 1; ++i)
            for (int j = i + 1; j < count; ++j)
                if (children[j].SortKey < children[i].SortKey) std::swap(children[i], children[j]);
    } else {
        // Larger families (only damaged or generated files have them) must
        // not cost quadratic time; integer keys order strictly.
        std::stable_sort(children.begin(), children.end(),
                         [](const WFlatLink& a, const WFlatLink& b) { return a.SortKey < b.SortKey; });
    }
    record.LinkFlags |= kChildOrderFinal;
    PutRecord(fam, record);
}

} // namespace kinloom
