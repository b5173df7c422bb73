#pragma once
// The list of one island's individuals (the Islands tab), in individual index
// order until sorted. Filled when created from the island number of every
// individual (element ind = the island of individual ind).
//
// Ownership: neither the collection nor the island numbers are owned; the
// island numbers belong to the collection's island results and the iterator
// is rebuilt when they change.
#include "analysis/ColSortIterator.h"

namespace kinloom {

class WIntArray;

class WIslandIterator : public WColSortIterator {
public:
    WIslandIterator(int islandId, WABSCollection* collection, const WIntArray* islandNumbers, int capacity);

    // Once, and only with island numbers and an island other than 0.
    void Fill() override;

    int GetIslandId() const { return IslandId; }

private:
    int IslandId;
    const WIntArray* IslandNumbers;  // not owned; may be null
};

} // namespace kinloom
