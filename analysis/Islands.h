#pragma once
// The ranking of a collection's islands by size. The island computation and
// the island view themselves are operations of WCollectionAnalysis (the
// "Islands" block of analysis/CollectionAnalysis.h, defined in
// analysis/Islands.cpp); this is the one table of theirs that has a shape of
// its own.
//
// Ownership: the analysis's island results own the order; it holds plain
// numbers only.
#include "model/ABSArrayIndex.h"

#include <cstdint>

namespace kinloom {

// One record per island: the island id and its number of individuals. Record
// k is created as (k, 0); after SortBySize record k describes the island of
// rank k.
class WIslandSortIndex : public WABSArrayIndex {
public:
    struct Record {
        std::int32_t IslandId = 0;
        std::int32_t Size = 0;
    };

    explicit WIslandSortIndex(int islandCount);

    // 0 outside 1..count.
    int GetIslandId(int k) const { return Read(k).IslandId; }
    int GetSize(int k) const { return Read(k).Size; }
    void SetSize(int k, int size);

    // Larger islands first. Equal sizes compare equal, so their order is the
    // one the shared quicksort leaves, not the order of their ids.
    void SortBySize(WProgressSink* progress);

private:
    Record Read(int k) const;
};

} // namespace kinloom
