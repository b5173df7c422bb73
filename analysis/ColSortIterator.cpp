#include "analysis/ColSortIterator.h"

#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "analysis/CollectionAnalysis.h"
#include "model/ABSCollection.h"

#include <cstring>
#include <vector>

namespace kinloom {

namespace {

int RecordInd(const char* record)
{
    std::int32_t ind;
    std::memcpy(&ind, record, sizeof ind);
    return ind;
}

// Sorts the records by one key order of the value array; the order function
// is inlined into the quicksort.
template <int (*Order)(const WAttribArray&, int, int)>
void SortWith(WABSArrayIndex& records, const WAttribArray& values, WProgressSink& progress)
{
    records.SortRecords([&values](const char* a, const char* b) { return Order(values, RecordInd(a), RecordInd(b)); },
                        &progress);
}

// Passes ticks on and turns Cancel into an exception, so that the key build
// and the quicksort stop at their next tick without knowing about Cancel.
struct WSortCancelled {};

class WCancellingProgress : public WProgressSink {
public:
    explicit WCancellingProgress(WProgressSink& inner) : inner_(inner) {}
    void Tick() override
    {
        inner_.Tick();
        if (inner_.IsCancelled()) throw WSortCancelled{};
    }
    bool IsCancelled() const override { return inner_.IsCancelled(); }

private:
    WProgressSink& inner_;
};

} // namespace

WColSortIterator::WColSortIterator(WABSCollection* collection, int capacity)
    : WCollectionIterator(collection, capacity), IndividualCount(collection ? collection->GetIndividualCount() : 0)
{
}

WColSortIterator::~WColSortIterator() = default;

int WColSortIterator::GetCount() const
{
    // Filling on first look is a cache of the view, not a change of it; the
    // iterator itself is never a const object.
    const_cast<WColSortIterator*>(this)->EnsureFilled();
    return WCollectionIterator::GetCount();
}

void WColSortIterator::Fill()
{
    if (!Collection) return;
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    const int count = analysis.GetViewCount();
    for (int i = 1; i <= count; ++i)
        if (const int ind = analysis.ViewToIndividual(i); ind > 0) AppendIndividual(ind);
}

int WColSortIterator::GetIndividualAt(int position)
{
    const int count = GetCount();
    if (position < 1 || position > count) return 0;
    return WCollectionIterator::GetIndividualAt(Ascending ? position : count - position + 1);
}

bool WColSortIterator::SortBy(WAttrib* attribute, bool toggle, WProgressSink& progress)
{
    if (!attribute || IsSorting()) return true;
    if (IsSorted() && SortedKind == attribute->GetKind()) {
        if (toggle) Ascending = !Ascending;
        return true;
    }
    EnsureFilled();
    // What a cancelled sort puts back: the records in their present order and
    // the state that describes them.
    const int count = WCollectionIterator::GetCount();
    std::vector<std::int32_t> saved(static_cast<std::size_t>(count));
    for (int p = 1; p <= count; ++p) std::memcpy(&saved[static_cast<std::size_t>(p - 1)], ItemPtr(p), sizeof(std::int32_t));
    const bool wasSorted = IsSorted();
    const bool wasAscending = Ascending;
    const int oldKind = SortedKind;
    std::unique_ptr<WAttrib> oldAttribute = std::move(OwnedAttribute);
    std::unique_ptr<WAttribArray> oldValues = std::move(Values);

    if (toggle) Ascending = true;
    SortedKind = attribute->GetKind();
    SetSortedFlag(false);
    WCancellingProgress cancelling(progress);
    try {
        switch (attribute->GetValueType()) {
        case vtString:
            Values = std::make_unique<WAttribStrArray>(*this, kStringKeyCapacity, *attribute, cancelling);
            break;
        case vtInteger: Values = std::make_unique<WAttribIntArray>(*this, *attribute, cancelling); break;
        case vtDate: Values = std::make_unique<WAttribDateArray>(*this, *attribute, cancelling); break;
        case vtAge: Values = std::make_unique<WAttribAgeArray>(*this, *attribute, cancelling); break;
        case vtFloat: Values = std::make_unique<WAttribFloatArray>(*this, *attribute, cancelling); break;
        case vtIdentifier:
            Values = std::make_unique<WAttribStrArray>(*this, kIdentifierKeyCapacity, *attribute, cancelling);
            break;
        default: return true;  // no comparison: the list keeps its order, unsorted
        }
        SortByValues(*Values, cancelling);
    } catch (const WSortCancelled&) {
        for (int p = 1; p <= count; ++p) SetItem(p, &saved[static_cast<std::size_t>(p - 1)]);
        Values = std::move(oldValues);
        OwnedAttribute = std::move(oldAttribute);
        SortedKind = oldKind;
        Ascending = wasAscending;
        SetSortedFlag(wasSorted);
        return false;
    }
    return true;
}

void WColSortIterator::SortByValues(const WAttribArray& values, WProgressSink& progress)
{
    switch (values.GetKeyType()) {
    case vtString: SortWith<StringKeyOrder>(*this, values, progress); break;
    case vtIdentifier: SortWith<IdentifierKeyOrder>(*this, values, progress); break;
    case vtInteger: SortWith<IntegerKeyOrder>(*this, values, progress); break;
    case vtDate: SortWith<DateKeyOrder>(*this, values, progress); break;
    case vtAge: SortWith<AgeKeyOrder>(*this, values, progress); break;
    case vtFloat: SortWith<FloatKeyOrder>(*this, values, progress); break;
    default: break;
    }
}

void WColSortIterator::EnsureSortedBy(int kind, bool withoutTitles, WProgressSink& progress)
{
    if (IsSorted() || IsSorting()) return;
    std::unique_ptr<WAttrib> attribute;
    switch (kind) {
    case 1: case 2: case 48: case 7: attribute = CreateAttribute(kind, Collection); break;
    case 6: {
        auto name = std::make_unique<WAttribName>(kind, Collection);
        name->SetWithoutTitles(withoutTitles);
        attribute = std::move(name);
        break;
    }
    default: return;
    }
    SortBy(attribute.get(), true, progress);
    // Kept with the keys it built, so that the value array never refers to a freed attribute.
    OwnedAttribute = std::move(attribute);
}

} // namespace kinloom
