/*
 * Keeps one fixed-size element per individual in the base class's array and moves line offsets
 * that do not fit 32 bits into a map. An element marks such an offset with kWide, and
 * SetLineOffset and ResetSummary keep marker and map entry in step. GetSummary throws on a bad
 * number, while the line offset methods check the number first and treat it as nothing stored.
 */
#include "gedcom/GEDIndIndex.h"

#include "text/Error.h"

#include <cstring>

namespace kinloom {

WGEDIndIndex::WGEDIndIndex(int capacity)
    : WABSArrayIndex(std::string(), capacity, static_cast<int>(sizeof(WGEDIndSummary)), false)
{
}

int WGEDIndIndex::AddRecord(std::int64_t offset)
{
    WGEDIndSummary element;
    element.RecordOffset = offset;
    return AddItem(&element);
}

std::int64_t WGEDIndIndex::GetOffset(int n) const
{
    return GetSummary(n)->RecordOffset;
}

WGEDIndSummary* WGEDIndIndex::GetSummary(int n) const
{
    const char* item = ItemPtr(n);
    if (!item) throw WError(FormatMessage(kIndexErrorMessage, n));
    // The buffer is writable storage of trivially copyable elements; the
    // summary is a cache, filled through a const collection.
    return reinterpret_cast<WGEDIndSummary*>(const_cast<char*>(item));
}

std::int64_t WGEDIndIndex::GetLineOffset(int n, WGEDSummaryLine which) const
{
    if (!IsValidIndex(n) || which < 0 || which >= kSummaryLineCount) return 0;
    std::uint32_t stored = GetSummary(n)->Lines[which];
    if (stored != kWide) return stored;
    auto it = wide_.find(WideKey(n, which));
    return it == wide_.end() ? 0 : it->second;
}

void WGEDIndIndex::SetLineOffset(int n, WGEDSummaryLine which, std::int64_t relative)
{
    if (!IsValidIndex(n) || which < 0 || which >= kSummaryLineCount) return;
    WGEDIndSummary* summary = GetSummary(n);
    // 4294967294 is the largest offset an element holds; 4294967295 equals the marker and so goes
    // to the map.
    if (relative > 0 && relative >= std::int64_t(kWide)) {
        summary->Lines[which] = kWide;
        wide_[WideKey(n, which)] = relative;
        return;
    }
    // The map entry goes before its marker is overwritten, or it would stay behind with nothing
    // pointing to it.
    if (summary->Lines[which] == kWide) wide_.erase(WideKey(n, which));
    summary->Lines[which] = relative > 0 ? static_cast<std::uint32_t>(relative) : 0;
}

void WGEDIndIndex::ResetSummary(int n)
{
    if (!IsValidIndex(n)) return;
    WGEDIndSummary* summary = GetSummary(n);
    for (int i = 0; i < kSummaryLineCount; ++i) {
        if (summary->Lines[i] == kWide) wide_.erase(WideKey(n, static_cast<WGEDSummaryLine>(i)));
        summary->Lines[i] = 0;
    }
    summary->SexChar = 'U';
    summary->SummaryFlags = 0;
}

std::size_t WGEDIndIndex::SideTableBytes() const
{
    // An estimate: key, value and two pointers per entry, without the bucket array.
    return wide_.size() * (sizeof(std::uint64_t) + sizeof(std::int64_t) + 2 * sizeof(void*));
}

} // namespace kinloom
