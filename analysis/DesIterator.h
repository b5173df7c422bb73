#pragma once
// The rows of a descendants chart: from a root individual down through own
// families and their children, one row per individual and marriage, indented
// by generation. The Descendants tab and the descendants report draw them.
//
// Ownership: the collection is not owned and must outlive the iterator; the
// rows are kept (in the iterator's own buffer) until the next Start.
//
// Row order is depth-first: an individual's rows (one per marriage, or one
// without marriages), each followed by the rows of that marriage's children in
// the family's recorded order. The walk keeps its own stack, so the depth of
// the chart never touches the machine stack. A person already on the current
// line of descent (a damaged file in which someone is their own ancestor) is
// listed as a repeat and not expanded again, whatever the repeat setting, so
// such a loop costs one row instead of a chart that doubles per generation.
#include "analysis/ABSIterator.h"
#include "analysis/EpochMarks.h"

#include <cstdint>
#include <vector>

namespace kinloom {

class WABSCollection;

// One row of the chart.
struct WDesRecord {
    std::int16_t Generation = 0;    // depth below the root (root rows 0)
    std::uint8_t MarriageNumber = 0;  // the own family this row stands for (1-based); 0 = none
    std::uint8_t MarriageCount = 0;   // the individual's own families (mod 256); 0 on a repeat
    std::int32_t Individual = 0;
    std::int32_t Spouse = 0;        // the other spouse of that family; 0 = none
    std::uint8_t Repeated = 0;      // 1: listed before, not expanded again
};

class WDesIterator : public WABSIterator {
public:
    static constexpr int kMaxGenerations = 255;
    // A chart stops growing at this many rows: a damaged file can make the
    // repeated branches of a chart multiply without any loop in its links.
    static constexpr int kMaxRows = 4 * 1024 * 1024;

    explicit WDesIterator(int capacity = 0);

    // False (and no collection) for none.
    bool SetCollection(const WABSCollection* collection);
    // Rebuilds the rows for root. generationLimit 1..255, anything else means
    // 255 (all). With repeatIndividuals false, an individual met again is one
    // row marked Repeated. False, doing nothing, for a root of 0 or less or
    // without a collection.
    bool Start(int root, int generationLimit, bool repeatIndividuals);
    // Descendants counted by the last Start (distinct ones when repeats are
    // suppressed); -1 before any.
    int GetDescendantCount() const { return DescendantCount; }

    // The row at a position 1..count; false outside.
    bool GetRow(int position, WDesRecord& row) const;

    int GetRoot() const { return Root; }
    int GetGenerationLimit() const { return GenerationLimit; }
    bool GetRepeatIndividuals() const { return RepeatIndividuals; }
    // True when the last chart reached kMaxRows and was cut there.
    bool IsTruncated() const { return Truncated; }

private:
    void AppendRow(int generation, int marriageNumber, int marriageCount, int individual, int spouse, bool repeated);

    int Root = 0;
    const WABSCollection* Collection = nullptr;
    int GenerationLimit = kMaxGenerations;
    bool RepeatIndividuals = true;
    int DescendantCount = -1;
    bool Truncated = false;
    WEpochMarks Visited;               // met before, while repeats are suppressed
    std::vector<std::uint8_t> OnLine;  // on the current line of descent
};

} // namespace kinloom
