#include "analysis/CollectionIterator.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSName.h"

#include <cstring>
#include <string>

namespace kinloom {

namespace {

unsigned char UpperAZ(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c; }

// text against prefix over at most the prefix's length, a..z without case:
// a text that stops early sorts first.
int ComparePrefix(std::string_view text, std::string_view prefix)
{
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (i >= text.size()) return -1;
        const unsigned char x = UpperAZ(static_cast<unsigned char>(text[i]));
        const unsigned char y = UpperAZ(static_cast<unsigned char>(prefix[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return 0;
}

} // namespace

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
    struct Context {
        WCollectionIterator* Self;
        Compare* Cmp;
    } context{this, &cmp};
    auto compareRecord = [](const void* record, const void*, void* ctx) {
        auto* c = static_cast<Context*>(ctx);
        return (*c->Cmp)(RecordIndividual(static_cast<const char*>(record)));
    };
    const SearchResult hit = Search(compareRecord, nullptr, &context);
    const int r = hit.Position;
    if (r == 0) return 0;
    if (cmp(GetIndividualAt(r)) != 0) return r > 1 ? r - 1 : 1;
    if (!hit.Found) return r;
    int first = r;
    while (first > 1 && cmp(GetIndividualAt(first - 1)) == 0) --first;
    return first;
}

int WCollectionIterator::FindByName(std::string_view surnamePrefix, std::string_view givenPrefix)
{
    if (!Collection) return 0;
    if (surnamePrefix.empty() && givenPrefix.empty()) return GetCount() > 0 ? 1 : 0;  // everyone matches
    return FindFirst([this, surnamePrefix, givenPrefix](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        auto name = person ? person->GetName() : nullptr;
        if (!name) return 0;
        if (int c = ComparePrefix(name->GetSurnameText(), surnamePrefix)) return c;
        return ComparePrefix(name->GetGivenName(), givenPrefix);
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
    std::string wanted(text);
    for (char& c : wanted) c = static_cast<char>(UpperAZ(static_cast<unsigned char>(c)));
    return FindFirst([this, &wanted](int ind) {
        auto person = Collection->IsIndividualIndex(ind) ? Collection->GetIndividual(ind) : nullptr;
        std::string id = person ? person->GetIDText() : std::string();
        for (char& c : id) c = static_cast<char>(UpperAZ(static_cast<unsigned char>(c)));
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
