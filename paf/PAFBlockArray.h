#pragma once
// The per-group block lists of a PAF 4 or PAF 5 database, built once from the
// group maps at load so that LocateRecord finds the k-th block of a type in a
// group with one lookup instead of a map scan.
//
// Ownership: owned by its collection. One element per group (element g + 1
// for group g), 16464 bytes = 40 + 8192 sixteen-bit entries: first one start
// position per record type (counted in entries from the element's start),
// then from each start the numbers (1..8191) of that type's blocks in
// ascending order. How many blocks each list holds is kept beside the
// elements, so a lookup never reads past the list of its type, whatever the
// type-count table claims.
#include "model/ABSArrayIndex.h"

#include <cstdint>
#include <vector>

namespace kinloom {

class WPAFBlockArray : public WABSArrayIndex {
public:
    static constexpr int kMaxTypes = 40;
    static constexpr int kElementEntries = kMaxTypes + 8192;
    static constexpr int kElementSize = kElementEntries * 2;

    // types: record types 1..types are listed (40 in PAF 4, 32 in PAF 5).
    WPAFBlockArray(int groups, int types);

    // Builds the element of the next group from its 8192-byte map; returns
    // the group's 1-based element number.
    int AddGroup(const unsigned char* map);

    // The element of group g (1-based), nullptr outside 1..count.
    const unsigned char* GetBlockList(int g) const { return reinterpret_cast<const unsigned char*>(ItemPtr(g)); }
    // Blocks of type t listed for group g (1-based); 0 outside the table.
    int GetListedCount(int g, int t) const;
    // The k-th (0-based) block of type t in group g; 0 when there is none.
    int GetBlock(int g, int t, int k) const;

private:
    int types_;
    std::vector<std::uint16_t> listed_;  // per group, per type: blocks listed
};

} // namespace kinloom
