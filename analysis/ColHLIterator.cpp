#include "analysis/ColHLIterator.h"

#include "model/ABSCollection.h"

namespace kinloom {

WColHLIterator::WColHLIterator(const WHLMembership* group, WABSCollection* collection, int capacity,
                               WProgressSink& progress)
    : WColSortIterator(collection, capacity), Group(group), Progress(&progress)
{
    EnsureFilled();
    Progress = &SilentProgress();
}

void WColHLIterator::Fill()
{
    if (!Collection || !Group) return;
    // TODO(islands): GetViewCount / ViewToIndividual once the island view exists.
    const int count = Collection->GetIndividualCount();
    for (int i = 1; i <= count; ++i) {
        if (Group->IsHighlighted(i)) AppendIndividual(i);
        if (i % 250 == 0) Progress->Tick();
    }
}

} // namespace kinloom
