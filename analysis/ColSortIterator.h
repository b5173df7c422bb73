#pragma once
// The sortable list of individuals behind the List tab (and, through its
// subclasses, the Highlighted and Islands tabs). The records are always kept
// in ascending order of the last sort; descending only changes how positions
// are read, so switching direction never sorts again. A sort computes every
// individual's key once (a WAttribArray) and then only compares those keys.
//
// Ownership: the collection is not owned and must outlive the iterator; the
// value array of the last sort is owned and replaced by the next sort. The
// attribute given to SortBy is only used during the call.
#include "analysis/CollectionIterator.h"
#include "model/Progress.h"

#include <memory>

namespace kinloom {

class WAttrib;
class WAttribArray;

// Shown by the desktop program while a list or the sources are sorted.
inline constexpr const char* kSortingMessage = "Sorting.  Please Wait...";

class WColSortIterator : public WCollectionIterator {
public:
    WColSortIterator(WABSCollection* collection, int capacity);
    ~WColSortIterator() override;

    // Fills first: the count of a list is the count of what it shows.
    int GetCount() const override;
    // Every individual of the collection's view, in view order.
    void Fill() override;
    // Honours the direction: descending reads position p as count - p + 1.
    int GetIndividualAt(int position) override;

    // Sorts ascending by the attribute, unless this list is already sorted by
    // its kind: then toggle only reverses the direction. toggle also makes a
    // new sort ascending. A value type without a comparison leaves the list
    // unsorted.
    // The attribute is only read during the call (the value array keeps a
    // reference to it that is not used afterwards).
    // Cancel (the sink's IsCancelled, asked at its ticks) abandons the sort:
    // the list keeps the order, direction and keys it had before, and the
    // call returns false.
    bool SortBy(WAttrib* attribute, bool toggle, WProgressSink& progress = SilentProgress());
    // Sorts the records ascending by keys that are already built, exactly as
    // SortBy does after building them (the list keeps no reference to values).
    void SortByValues(const WAttribArray& values, WProgressSink& progress = SilentProgress());
    // When the list is not sorted yet, sorts it by kind 1, 2, 48, 6 or 7 (the
    // kinds the finds need; others do nothing). withoutTitles builds kind 6's
    // keys without name prefixes and suffixes, whatever the display setting.
    void EnsureSortedBy(int kind, bool withoutTitles, WProgressSink& progress = SilentProgress());

    bool IsAscending() const { return Ascending; }
    void SetAscending(bool value) { Ascending = value; }
    // The kind of the last requested sort; 0 before any.
    int GetSortedKind() const { return SortedKind; }
    // The keys of the last sort; null before any.
    const WAttribArray* GetValues() const { return Values.get(); }
    int GetIndividualCount() const { return IndividualCount; }

protected:
    bool Ascending = true;
    int SortedKind = 0;
    std::unique_ptr<WAttribArray> Values;
    int IndividualCount = 0;

private:
    // The attribute EnsureSortedBy made for the keys in Values.
    std::unique_ptr<WAttrib> OwnedAttribute;
};

} // namespace kinloom
