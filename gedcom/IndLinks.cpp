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
      parentChains_(std::make_unique<WLinkArray>(std::max(individualCount, 0) / 3)),
      marriageChains_(std::make_unique<WLinkArray>(std::max(individualCount, 0) / 3))
{
    SetCount(std::max(individualCount, 0));
}

WIndLinks::Record WIndLinks::Get(int ind) const
{
    Record record;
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
    Record r = Get(ind);
    if (r.FirstParentFamily == 0) {
        r.FirstParentFamily = fam;
        r.FirstFatherRel = 1;  // "Father": GEDCOM carries no relationship codes here
        r.FirstMotherRel = 7;  // "Mother"
        r.ParentFamilyCount = 1;
    } else if (fam == r.FirstParentFamily) {
        return;
    } else if (r.ParentFamilyChain == 0) {
        r.ParentFamilyChain = parentChains_->NewChain(fam, 0, 0, 0);
        ++r.ParentFamilyCount;
    } else if (parentChains_->AddToChain(r.ParentFamilyChain, false, fam, 0, 0, 0)) {
        ++r.ParentFamilyCount;
    } else {
        return;
    }
    Put(ind, r);
}

void WIndLinks::AddMarriage(int ind, int fam)
{
    if (!IsValidIndex(ind) || fam < 1) return;
    Record r = Get(ind);
    if (r.FirstMarriage == 0) {
        r.FirstMarriage = fam;
        r.MarriageCount = 1;
    } else if (fam == r.FirstMarriage) {
        return;
    } else if (r.MarriageChain == 0) {
        r.MarriageChain = marriageChains_->NewChain(fam, 0, 0, 0);
        ++r.MarriageCount;
    } else if (marriageChains_->AddToChain(r.MarriageChain, false, fam, 0, 0, 0)) {
        ++r.MarriageCount;
    } else {
        return;
    }
    Put(ind, r);
}

int WIndLinks::GetParentFamilyCount(int ind) const
{
    return Get(ind).ParentFamilyCount;
}

int WIndLinks::GetParentFamily(int ind, int n) const
{
    Record r = Get(ind);
    if (n < 1 || n > r.ParentFamilyCount) return 0;
    if (n == 1) return r.FirstParentFamily;
    return parentChains_->GetKey(r.ParentFamilyChain, n - 1);
}

bool WIndLinks::GetParentFamilyEx(int ind, int n, int& fam, int& fatherRel, int& motherRel) const
{
    fam = GetParentFamily(ind, n);
    fatherRel = 1;
    motherRel = 7;
    if (n == 1 && fam != 0) {
        Record r = Get(ind);
        fatherRel = r.FirstFatherRel;
        motherRel = r.FirstMotherRel;
    }
    return fam != 0;
}

int WIndLinks::GetMarriageCount(int ind) const
{
    return Get(ind).MarriageCount;
}

int WIndLinks::GetMarriage(int ind, int n) const
{
    Record r = Get(ind);
    if (n < 1 || n > r.MarriageCount) return 0;
    if (n == 1) return r.FirstMarriage;
    return marriageChains_->GetKey(r.MarriageChain, n - 1);
}

std::uint8_t WIndLinks::GetLinkFlags(int ind) const
{
    return Get(ind).LinkFlags;
}

void WIndLinks::SetMarriages(int ind, const int* families, int count)
{
    Record r = Get(ind);
    if (count < 1) return;
    r.FirstMarriage = families[0];
    for (int i = 1; i < count; ++i) marriageChains_->SetEntry(r.MarriageChain, i, families[i], 0, 0);
    r.LinkFlags |= kMarriageOrderFinal;
    Put(ind, r);
}

void WIndLinks::SortMarriages(const WABSCollection& collection)
{
    const int count = GetCount();
    for (int ind = 1; ind <= count; ++ind) {
        Record r = Get(ind);
        if (r.MarriageCount < 2 || (r.LinkFlags & kMarriageOrderFinal)) continue;
        const int n = std::min(r.MarriageCount, kSortLimit);
        std::vector<int> families(static_cast<std::size_t>(n));
        std::vector<std::unique_ptr<WABSMarriage>> marriages(static_cast<std::size_t>(n));
        std::vector<const WDate*> dates(static_cast<std::size_t>(n), nullptr);
        std::vector<std::optional<std::string>> names(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) {
            families[i] = GetMarriage(ind, i + 1);
            marriages[i] = collection.GetMarriage(families[i]);
            if (marriages[i]) dates[i] = marriages[i]->GetMarriageDate();
        }
        auto spouseName = [&](int i) -> const std::string& {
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
        for (int i = 0; i < n - 1; ++i)
            for (int j = i + 1; j < n; ++j)
                if (compare(order[i], order[j]) > 0) std::swap(order[i], order[j]);
        std::vector<int> sorted(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) sorted[i] = families[order[i]];
        SetMarriages(ind, sorted.data(), n);
    }
}

std::size_t WIndLinks::MemoryBytes() const
{
    return static_cast<std::size_t>(GetBuffer().GetUsedSize() + parentChains_->GetBuffer().GetUsedSize() +
                                    marriageChains_->GetBuffer().GetUsedSize());
}

} // namespace kinloom
