#pragma once
// The sortable list of sources (the Sources tab): records are source indices,
// sorted by one of the columns of that tab. Column 1 is the file order; the
// others compare the column texts with a..z case ignored. Choosing the sorted
// column again reverses the direction without sorting.
//
// Ownership: the collection is not owned and must outlive the iterator.
#include "analysis/ABSIterator.h"
#include "model/Progress.h"

#include <string>

namespace kinloom {

class WABSCollection;

class WSourceIterator : public WABSIterator {
public:
    // Every source in file order, then sorted by column 1.
    explicit WSourceIterator(WABSCollection* collection);

    // Nothing without sources. The sorted column again reverses the
    // direction; another column sorts (descending compares when !upward).
    void SortBySourceColumn(int column, bool upward, WProgressSink& progress = SilentProgress());
    // The source at a shown position; 0 outside 1..count.
    int GetSourceAt(int position) const;
    int GetSortColumn() const { return SortColumn; }
    // 1 ascending, 2 descending.
    int GetSortState() const { return Ascending ? 1 : 2; }
    int GetSourceCount() const { return SourceCount; }

    // The text a column shows for a source: 2 "Y"/" " note, 3 text, 4
    // repository, 5 title, 6 abbreviation, 7 author, 8 publication, 9 call
    // number; empty for any other column.
    static std::string GetColumnText(WABSCollection& collection, int source, int column);

private:
    WABSCollection* Collection;  // not owned
    int SourceCount = 0;
    bool Ascending = true;
    int SortColumn = 0;
    bool SortUpward = true;
};

} // namespace kinloom
