#pragma once
// The list of highlighted individuals (the Highlighted tab): the individuals
// of the collection's view for which the highlighting conditions hold, in
// view order until sorted. Filled when created.
//
// Ownership: neither the collection nor the highlighting is owned; both must
// outlive the iterator, which is rebuilt when either changes.
#include "analysis/ColSortIterator.h"

namespace kinloom {

// What the list needs of the highlighting: whether an individual is
// highlighted. The highlighting group implements it (and caches its answers).
class WHLMembership {
public:
    virtual ~WHLMembership() = default;
    virtual bool IsHighlighted(int ind) const = 0;
};

class WColHLIterator : public WColSortIterator {
public:
    WColHLIterator(const WHLMembership* group, WABSCollection* collection, int capacity,
                   WProgressSink& progress = SilentProgress());

    // Ticks every 250 individuals and stops, the list left partial, when the
    // sink is cancelled.
    void Fill() override;

    const WHLMembership* GetGroup() const { return Group; }

private:
    const WHLMembership* Group;  // not owned; null holds nobody
    WProgressSink* Progress;     // only during the constructor's fill
};

} // namespace kinloom
