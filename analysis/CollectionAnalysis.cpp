// The analysis of a collection: created on first use, kept as the
// collection's attachment. The statistics are defined in
// analysis/GenerationStats.cpp, the islands and the view in analysis/Islands.cpp.
#include "analysis/CollectionAnalysis.h"

#include "model/ABSCollection.h"

namespace kinloom {

WCollectionAnalysis::WCollectionAnalysis(WABSCollection& collection) : Collection(collection) {}

WCollectionAnalysis::~WCollectionAnalysis() = default;

WCollectionAnalysis& AnalysisOf(WABSCollection& collection)
{
    if (auto* analysis = dynamic_cast<WCollectionAnalysis*>(collection.GetAttachment())) return *analysis;
    auto created = std::make_unique<WCollectionAnalysis>(collection);
    WCollectionAnalysis& analysis = *created;
    collection.SetAttachment(std::move(created));
    return analysis;
}

const WCollectionAnalysis& AnalysisOf(const WABSCollection& collection)
{
    // The collections themselves are never const objects; only the handle
    // is. The analysis changes nothing the collection answers.
    return AnalysisOf(const_cast<WABSCollection&>(collection));
}

} // namespace kinloom
