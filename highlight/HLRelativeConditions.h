#pragma once
// Conditions about the relatives of one chosen individual X (the option):
// ancestors and descendants of X (21, 22), children, spouses, siblings and
// parents of X (60 to 63), the longest ancestor or descendant line from X
// (95, 96), and blood relatives of X (23); plus individuals without any
// family link (64).
//
// Kinds 21, 22, 60 to 63, 95 and 96 mark every state in Prepare, so drawing
// never walks the tree again; kind 23 answers lazily from the set of X's
// relatives, built on its first question. Every walk keeps its work on an
// explicit stack and marks what it has seen, so loops in a damaged file end.
//
// Ownership as for every condition (highlight/HighLighter.h).
#include "highlight/HighLighter.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace kinloom {

// The base of the kinds that mark all their states in Prepare.
class WHLMarkingCondition : public WABSHLInd {
public:
    using WABSHLInd::WABSHLInd;
    // Reads the option, sets every state false, then marks the true ones.
    bool Prepare(WProgressSink& progress) override;
    // Never needed after Prepare; an individual asked before it is false.
    void Evaluate(int ind) override;

protected:
    virtual void ReadOption() = 0;
    // Marks the true states; a walk over many people ticks progress and
    // returns false when it is cancelled.
    virtual bool Mark(WProgressSink& progress) = 0;
    // "parent"/"spouse"/... " is " (" is not ") + name; empty without a name.
    std::string WhereDescription(const char* relative);
};

// Kinds 21 (ancestors, through parent families) and 22 (descendants,
// through the children of own families) of X, up to OptionGenerations
// generations (0 = unlimited); X itself is false. With a limit, a person
// first reached on a long path is walked again when a shorter path reaches
// it with more generations left, so pedigree collapse loses no one.
class WHLLineage : public WHLMarkingCondition {
public:
    using WHLMarkingCondition::WHLMarkingCondition;
    std::string GetDescription() override;

protected:
    void ReadOption() override;
    bool Mark(WProgressSink& progress) override;
};

class WHLAncestor : public WHLLineage {
public:
    using WHLLineage::WHLLineage;
};

class WHLDescendants : public WHLLineage {
public:
    using WHLLineage::WHLLineage;
};

// Kinds 60 (X is a parent: X's children), 61 (X's spouses), 62 (X's
// siblings), 63 (X's parents) and 64 (unlinked individuals, tested lazily).
class WHLRelationIs : public WHLMarkingCondition {
public:
    using WHLMarkingCondition::WHLMarkingCondition;
    bool Prepare(WProgressSink& progress) override;
    void Evaluate(int ind) override;
    std::string GetDescription() override;

protected:
    void ReadOption() override;
    bool Mark(WProgressSink& progress) override;
};

// Kinds 95 and 96: X, then repeatedly the parent (child) with the most
// generations above (below) it, the first among equals in family order,
// husband before wife. The line ends at a person without a parent (child)
// or at one already on it.
class WHLPaths : public WHLMarkingCondition {
public:
    using WHLMarkingCondition::WHLMarkingCondition;
    std::string GetDescription() override;

protected:
    void ReadOption() override;
    bool Mark(WProgressSink& progress) override;
};

// Kind 23: the individual and X have a common ancestor (either may be the
// other's ancestor). The related individuals are exactly the descendants of
// X's ancestors, X included, so one downward walk from them answers the whole
// file; Prepare runs it (ticking, cancellable), or the first question when
// nothing prepared the condition.
class WHLRelation : public WABSHLInd {
public:
    WHLRelation(const WABSCollection* collection, int conditionKind);
    ~WHLRelation() override;
    bool Prepare(WProgressSink& progress) override;
    void Evaluate(int ind) override;
    std::string GetDescription() override;

private:
    bool BuildRelated(WProgressSink& progress);

    bool RelatedBuilt = false;
    std::vector<std::uint8_t> Related;  // per individual: 1 = related to X
};

} // namespace kinloom
