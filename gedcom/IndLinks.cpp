/*
 * Keeps a small flag record per individual in the array buffer and the family links in two flat
 * tables, one for families as a child and one for families as a spouse. SortMarriages rewrites the
 * spouse links in date order and flags each individual it has sorted. Flagged individuals are
 * skipped by later runs, so marriages should all be added before sorting.
 */
#include "gedcom/IndLinks.h"

#include "model/ABSCollection.h"
#include "model/ABSMarriage.h"
#include "model/Date.h"
#include "text/TextKeys.h"

#include <algorithm>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace kinloom {

WIndLinks::WIndLinks(int individualCount)
    : WABSArrayIndex(std::string(), individualCount, static_cast<int>(sizeof(Record)), false),
      parents_(individualCount), marriages_(individualCount)
{
    SetCount(std::max(individualCount, 0));
}

WIndLinks::Record WIndLinks::Get(int ind) const
{
    Record record;
    // The elements are raw bytes, hence memcpy. Without an element the default record, all zeros,
    // is returned.
    if (const char* p = ItemPtr(ind)) std::memcpy(&record, p, sizeof record);
    return record;
}

void WIndLinks::Put(int ind, const Record& record)
{
    if (char* p = ItemPtr(ind)) std::memcpy(p, &record, sizeof record);
}

void WIndLinks::AddParentFamily(int ind, int fam)
{
    if (!IsValidIndex(ind) || fam < 1) return;
    parents_.Add(ind, fam);
}

void WIndLinks::AddMarriage(int ind, int fam)
{
    if (!IsValidIndex(ind) || fam < 1) return;
    marriages_.Add(ind, fam);
}

void WIndLinks::Settle(WProgressSink* progress) const
{
    parents_.Settle(progress);
    marriages_.Settle(progress);
}

int WIndLinks::GetParentFamilyCount(int ind) const { return parents_.Count(ind); }

int WIndLinks::GetParentFamily(int ind, int n) const { return parents_.Key(ind, n); }

bool WIndLinks::GetParentFamilyEx(int ind, int n, int& fam, int& fatherRel, int& motherRel) const
{
    // GEDCOM carries no relationship codes here: "Father" and "Mother".
    fam = GetParentFamily(ind, n);
    // Both codes are written even when no family is found; only the return value tells the cases
    // apart.
    fatherRel = 1;
    motherRel = 7;
    return fam != 0;
}

int WIndLinks::GetMarriageCount(int ind) const { return marriages_.Count(ind); }

int WIndLinks::GetMarriage(int ind, int n) const { return marriages_.Key(ind, n); }

std::uint8_t WIndLinks::GetLinkFlags(int ind) const
{
    return Get(ind).LinkFlags;
}

void WIndLinks::SetMarriages(int ind, const int* families, int count)
{
    Record r = Get(ind);
    if (count < 1) return;
    std::span<WFlatLink> links = marriages_.Links(ind);
    // Only the keys are overwritten, so links beyond count keep their family and position.
    for (int i = 0; i < count && i < static_cast<int>(links.size()); ++i) links[static_cast<std::size_t>(i)].Key = families[i];
    r.LinkFlags |= kMarriageOrderFinal;
    Put(ind, r);
}

void WIndLinks::SortMarriages(const WABSCollection& collection, WProgressSink* progress)
{
    const int count = GetCount();
    for (int ind = 1; ind <= count; ++ind) {
        if (progress && ind % 4096 == 0) {
            progress->Tick();
            // Individuals sorted before the cancel keep their flag, so another call would go on
            // with the rest.
            if (progress->IsCancelled()) return;
        }
        Record r = Get(ind);
        const int marriageCount = GetMarriageCount(ind);
        if (marriageCount < 2 || (r.LinkFlags & kMarriageOrderFinal)) continue;
        // Of 600 families the first 512 are sorted among themselves; the other 88 stay behind them
        // in the order added.
        const int n = std::min(marriageCount, kSortLimit);
        std::vector<int> families(static_cast<std::size_t>(n));
        // These objects must live until the sort ends, because dates holds plain pointers obtained
        // from them and spouseName asks them for the spouse.
        std::vector<std::unique_ptr<WABSMarriage>> marriages(static_cast<std::size_t>(n));
        std::vector<const WDate*> dates(static_cast<std::size_t>(n), nullptr);
        std::vector<std::optional<std::string>> names(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            families[i] = GetMarriage(ind, i + 1);
            marriages[i] = collection.GetMarriage(families[i]);
            if (marriages[i]) dates[i] = marriages[i]->GetMarriageDate();
        }
        auto spouseName = [&](int i) -> const std::string& {
            // A name is fetched only when a comparison ties on dates, then kept for later ties.
            if (!names[i]) {
                int spouse = marriages[i] ? marriages[i]->GetOtherSpouse(ind) : 0;
                names[i] = spouse ? collection.GetIndividualName(spouse) : std::string();
            }
            return *names[i];
        };
        // Undated families first; equal or incomparable dates go by the other spouse's name.
        auto compare = [&](int a, int b) {
            int result = 0;
            if (dates[a] && dates[b]) {
                result = dates[a]->Compare(*dates[b]);
                // -2 means the dates cannot be compared. Left as it is, it would pass for
                // "earlier" and the names would not be consulted.
                if (result == -2) result = 0;
            } else if (dates[a]) {
                result = 1;
            } else if (dates[b]) {
                result = -1;
            }
            if (result == 0) result = CompareNoCase(spouseName(a), spouseName(b));
            return result;
        };
        // The exchange sort of the design: position i takes the smallest of the rest.
        std::vector<int> order(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) order[i] = i;
        // Incomparable dates can make the comparison inconsistent across three families, which
        // std::sort does not allow; these loops end regardless. With families dated 1850, 1840 and
        // undated, order goes from 0,1,2 to 1,0,2, then 2,0,1 and finally 2,1,0: undated, 1840,
        // 1850.
        for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j)
                if (compare(order[i], order[j]) > 0) std::swap(order[i], order[j]);
        std::vector<int> sorted(static_cast<std::size_t>(n));
        // order holds positions in families, not family numbers, so it is translated before being
        // written back.
        for (int i = 0; i < n; ++i) sorted[i] = families[order[i]];
        SetMarriages(ind, sorted.data(), n);
    }
}

std::size_t WIndLinks::MemoryBytes() const
{
    return static_cast<std::size_t>(GetBuffer().GetUsedSize()) + parents_.MemoryBytes() + marriages_.MemoryBytes();
}

} // namespace kinloom
