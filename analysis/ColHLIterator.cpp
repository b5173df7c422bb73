/*
 * Lists the highlighted individuals of a collection's view, filled once during construction.
 */
#include "analysis/ColHLIterator.h"

#include "analysis/CollectionAnalysis.h"
#include "model/ABSCollection.h"

namespace kinloom {

WColHLIterator::WColHLIterator(const WHLMembership* group, WABSCollection* collection, int capacity,
                               WProgressSink& progress)
    : WColSortIterator(collection, capacity), Group(group), Progress(&progress)
{
    // Called here because virtual calls from the base constructor would not reach this class's
    // Fill.
    EnsureFilled();
    // Drops the caller's sink, which need not outlive the constructor.
    Progress = &SilentProgress();
}

void WColHLIterator::Fill()
{
    // Without a collection or group the list stays empty.
    if (!Collection || !Group) return;
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    const int count = analysis.GetViewCount();
    for (int i = 1; i <= count; ++i) {
        const int ind = analysis.ViewToIndividual(i);
        if (ind > 0 && Group->IsHighlighted(ind)) AppendIndividual(ind);
        if (i % 250 == 0) {
            Progress->Tick();
            if (Progress->IsCancelled()) return;  // a partial list; the caller drops it
        }
    }
}

} // namespace kinloom
