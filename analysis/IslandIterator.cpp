/*
 * Collects the indices of the individuals whose island number equals the requested one, in
 * ascending order, by one pass over the number array during construction.
 */
#include "analysis/IslandIterator.h"

#include "model/ValueArrays.h"
#include "model/ABSCollection.h"

#include <algorithm>

namespace kinloom {

WIslandIterator::WIslandIterator(int islandId, WABSCollection* collection, const WIntArray* islandNumbers,
                                 int capacity)
    : WColSortIterator(collection, capacity), IslandId(islandId), IslandNumbers(islandNumbers)
{
    // Called in this body because a base constructor could not yet reach this class's Fill or its
    // members.
    EnsureFilled();
}

void WIslandIterator::Fill()
{
    if (!IslandNumbers || IslandId == 0) return;
    int count = IslandNumbers->GetCount();
    // Only indices the collection can supply reach the list.
    if (Collection) count = std::min(count, Collection->GetIndividualCount());
    for (int ind = 1; ind <= count; ++ind)
        if (IslandNumbers->GetValue(ind) == IslandId) AppendIndividual(ind);
}

} // namespace kinloom
