/*
 * Keeps husband, wife and a flag byte in one record per family, and the children in a separate
 * flat table under the same family number. Setters copy the record out, change one field and write
 * the whole record back. SortChildren sets kChildOrderFinal and AddChild clears it, so a sorted
 * family is sorted again only after another AddChild call.
 */
#include "model/FamLinks.h"

#include "model/ModelOptions.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kinloom {

// ---------------------------------------------------------------- WFamLinks

WFamLinks::WFamLinks(int familyCount)
    : WABSArrayIndex(std::string(), familyCount, sizeof(Record), false), children_(familyCount)
{
    SetCount(familyCount);
}

WFamLinks::Record WFamLinks::GetRecord(int fam) const
{
    Record record;
    // Without an element for fam the default record stands, so the getters return 0.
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
    // Another child can break the recorded order, so the mark goes and the next SortChildren call
    // sorts again.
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
    // The span gives access to the table's own entries, so the swaps below change what GetChild
    // returns for each n.
    std::span<WFlatLink> children = children_.Links(fam);
    const int count = static_cast<int>(children.size());
    if (count < 2 || (record.LinkFlags & kChildOrderFinal)) return;

    // The two branches can order equal keys differently. Keys 2 (A), 2 (B), 1 (C) become C, B, A
    // here, because C swaps with A; the stable sort gives C, A, B.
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
