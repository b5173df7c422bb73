#include "analysis/CollectionIterator.h"

#include "text/TextKeys.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSName.h"

#include <cstring>
#include <string>

namespace kinloom {

namespace {

// The sort keys fold case and accents (AttribArray); a search must fold its
// texts the same way, or the binary search walks off an order it does not see.
std::string Folded(std::string_view text) { return MakeSortKey(text); }

} // namespace

int ComparePrefix(std::string_view text, std::string_view prefix)
{
    const std::string x = Folded(text), y = Folded(prefix);
    for (std::size_t i = 0; i < y.size(); ++i) {
        if (i >= x.size()) return -1;
        const auto a = static_cast<unsigned char>(x[i]), b = static_cast<unsigned char>(y[i]);
        if (a != b) return a < b ? -1 : 1;
    }
    return 0;
}

WCollectionIterator::WCollectionIterator(WABSCollection* collection, int capacity)
    : WABSIterator(capacity, sizeof(std::int32_t)), Collection(collection)
{
}

void WCollectionIterator::EnsureFilled()
{
    if (Filled) return;
    Filled = true;
    Fill();
}

int WCollectionIterator::RecordIndividual(const char* record)
{
    std::int32_t ind = 0;
    if (record) std::memcpy(&ind, record, sizeof ind);
    return ind;
}

void WCollectionIterator::AppendIndividual(int ind)
{
    const std::int32_t value = ind;
    AddItem(&value);
}

int WCollectionIterator::FirstIndividual()
{
    EnsureFilled();
    return RecordIndividual(First());
}

int WCollectionIterator::NextIndividual()
{
    EnsureFilled();
    return RecordIndividual(Next());
}

int WCollectionIterator::PrevIndividual()
{
    EnsureFilled();
    return RecordIndividual(Prev());
}

int WCollectionIterator::LastIndividual()
{
    EnsureFilled();
    return RecordIndividual(Last());
}

int WCollectionIterator::GetIndividualAt(int position)
{
    return RecordIndividual(ItemPtr(position));
}

int WCollectionIterator::PositionOf(int ind)
{
    const int count = GetCount();
    for (int p = 1; p <= count; ++p)
        if (GetIndividualAt(p) == ind) return p;
    return 0;
}

template <class Compare>
int WCollectionIterator::FindFirst(Compare&& cmp)
{
    EnsureFilled();
    const int count = GetCount();
    if (count == 0) return 0;
    // The first position that does not sort before the text: a binary search
    // for the start of the run, so that a one-letter prefix on a large file
    // costs as little as a whole name (no walk back over the run).
    int lo = 1, hi = count + 1;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (cmp(WCollectionIterator::GetIndividualAt(mid)) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    const int r = lo <= count ? lo : count;
    if (cmp(WCollectionIterator::GetIndividualAt(r)) != 0) return r > 1 ? r - 1 : 1;  // no match: just before where it would be
    return r;
}

int WCollectionIterator::FindByName(std::string_view surnamePrefix, std::string_view givenPrefix, bool wholeSurname)
{
    if (!Collection) return 0;
    if (surnamePrefix.empty() && givenPrefix.empty() && !wholeSurname) return GetCount() > 0 ? 1 : 0;  // everyone
    // Compared as the kind 7 key reads ("Surname, Given"), so that the search
    // sees the order the sort made: with given names the surname is whole.
    std::string prefix(surnamePrefix);
    if (wholeSurname || !givenPrefix.empty()) prefix.append(", ").append(givenPrefix);
    return FindFirst([this, &prefix](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        auto name = person ? person->GetName() : nullptr;
        return ComparePrefix(name ? name->GetSurnameText() + ", " + name->GetGivenName() : std::string(", "), prefix);
    });
}

int WCollectionIterator::FindByFullName(std::string_view prefix)
{
    if (!Collection) return 0;
    if (prefix.empty()) return GetCount() > 0 ? 1 : 0;
    return FindFirst([this, prefix](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        return ComparePrefix(person ? person->GetFullName(false) : std::string(), prefix);
    });
}

int WCollectionIterator::FindById(std::string_view text)
{
    if (!Collection) return 0;
    const std::string wanted = Folded(text);
    return FindFirst([this, &wanted](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        const std::string id = Folded(person ? person->GetIDText() : std::string());
        if (id.size() != wanted.size()) return id.size() < wanted.size() ? -1 : 1;
        const int c = std::memcmp(id.data(), wanted.data(), id.size());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    });
}

int WCollectionIterator::FindByRefNumber(std::string_view prefix)
{
    if (!Collection) return 0;
    if (prefix.empty()) return GetCount() > 0 ? 1 : 0;
    return FindFirst([this, prefix](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        return ComparePrefix(person ? person->GetRefNumber() : std::string(), prefix);
    });
}

} // namespace kinloom
