#pragma once
// What is computed about one loaded collection as a whole: the ancestor and
// descendant statistics (memoised per individual), the family graph the
// pedigree walks follow, the islands and the view that one selected island
// restricts.
//
// Ownership: one WCollectionAnalysis per collection, created by AnalysisOf on
// first use and owned by the collection as its attachment
// (model/CollectionAttachment.h), so that it ends with the collection: a
// reload or a closed file takes its statistics, islands and selection along.
// Everyone who asks AnalysisOf for the same collection shares the one
// analysis, and with it the one island selection.
//
// Indices are 1-based in file order; 0 means none.
#include "model/CollectionAttachment.h"
#include "model/Progress.h"

#include <memory>

namespace kinloom {

class WABSCollection;
class WFamilyGraph;
class WIntArray;
class WIslandIterator;

class WCollectionAnalysis final : public WCollectionAttachment {
public:
    explicit WCollectionAnalysis(WABSCollection& collection);
    ~WCollectionAnalysis() override;
    WCollectionAnalysis(const WCollectionAnalysis&) = delete;
    WCollectionAnalysis& operator=(const WCollectionAnalysis&) = delete;

    // ==== Ancestor and descendant statistics, memoised per individual ====
    // Defined in analysis/GenerationStats.cpp. A value is computed on its first
    // request and kept until the collection is freed, so the results reflect
    // the collection as loaded. Individuals who are their own ancestors (damaged
    // files) give finite values: the loop is cut where it closes (the counts
    // count everyone in the loop once, the individual itself excluded).

    // Distinct individuals reachable upwards through parent families
    // (downwards through own families and their children), ind itself
    // excluded; 0 for 0 or a missing individual.
    int CountAncestors(int ind) const;
    int CountDescendants(int ind) const;
    // Computes every individual's count for one direction at once (the first
    // count asked for does the same, silently); false when cancelled.
    bool PrepareRelativeCounts(bool ancestors, WProgressSink& progress) const;
    // The largest number of generations above (below) ind: 0 without parent
    // families (own families), 1 + the largest among the parents (children);
    // -1 for ind 0.
    int GetAncestorGenerations(int ind) const;
    int GetDescendantGenerations(int ind) const;
    // The mean generation depth over every ancestor (descendant) line; 0.0
    // without lines, -1.0 for ind 0.
    long double GetAverageAncestorGenerations(int ind) const;
    long double GetAverageDescendantGenerations(int ind) const;
    // The family links these walks and the relationship walks follow, read
    // from each record once (analysis/FamilyGraph.h).
    WFamilyGraph& GetFamilyGraph() const;

    // ==== Islands: groups of individuals connected through families ====
    // Defined in analysis/Islands.cpp. Computed once, on first demand, and kept
    // until the collection is freed. The rank (1 = the island with the most
    // individuals) is the island number users see; island ids (the order in
    // which the islands were found) stay inside. A rank outside 1..count gives
    // 0 or none. While one island is selected, the view (GetViewCount,
    // ViewToIndividual, IndividualToView) holds only its individuals.

    // Computes every island table unless they exist or a computation is under
    // way (a request from a progress tick returns at once). Ticks every 50
    // fill steps; when the sink cancels, the computation's tables are dropped,
    // the islands read as not computed again and the result is false.
    bool ComputeIslands(WProgressSink& progress = SilentProgress()) const;
    // Computes first; during a computation, the islands found so far.
    int GetIslandCount() const;
    // The tables exist (true from the start of a computation on).
    bool IslandsComputed() const;
    bool IsComputingIslands() const;
    // By rank; these start no computation.
    int GetIslandSize(int rank) const;
    int GetIslandFamilyCount(int rank) const;
    int GetIslandFirstIndividual(int rank) const;
    // Computes first; the rank of the individual's island, 0 when none.
    int GetIslandOfIndividual(int ind) const;
    // Computes first; the island's individuals in index order (the caller
    // owns the list); none outside 1..count.
    std::unique_ptr<WIslandIterator> CreateIslandIterator(int rank);
    // Drops the selection when there is one, else computes the islands; then
    // restricts the view to the island of that rank. A rank beyond the count
    // leaves the whole file as the view. Nothing happens during a computation.
    void SelectIsland(int rank);
    void ClearIslandSelection();
    // The selected rank; 0 for the whole file.
    int GetSelectedIsland() const;
    // Individuals in the view: the selected island's, or every individual.
    int GetViewCount() const;
    // The individual at view position n (n itself without a selection).
    int ViewToIndividual(int n) const;
    // The view position of an individual, 0 outside the selected island
    // (ind itself without a selection).
    int IndividualToView(int ind) const;
    // The island id of every individual; null until the islands are computed.
    const WIntArray* GetIndividualIslands() const;

private:
    WABSCollection& Collection;

    // The memo tables (-1 = not computed) and the scratch marks of the walks.
    struct StatisticsMemo;
    struct StatisticsMemoDeleter {
        void operator()(StatisticsMemo* memo) const;
    };
    StatisticsMemo& Statistics() const;
    mutable std::unique_ptr<StatisticsMemo, StatisticsMemoDeleter> StatisticsTables;

    // The island tables and the selected island's view.
    struct IslandState;
    struct IslandStateDeleter {
        void operator()(IslandState* state) const;
    };
    mutable std::unique_ptr<IslandState, IslandStateDeleter> IslandData;
};

// The analysis of a collection, created on first use and kept as the
// collection's attachment. Asking through a const collection creates it too:
// the analysis is derived state, like a cache, and changes nothing the
// collection answers.
WCollectionAnalysis& AnalysisOf(WABSCollection& collection);
const WCollectionAnalysis& AnalysisOf(const WABSCollection& collection);

} // namespace kinloom
