/*
 * Turns each group map into lists of block numbers by type, using a counting sort: one pass counts
 * the blocks of each type, a second writes their numbers behind the start table. AddGroup must be
 * called in group order, since the element number is the group number plus one. GetBlock checks
 * the kept list length before it reads the packed element.
 */
#include "paf/PAFBlockArray.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace kinloom {

WPAFBlockArray::WPAFBlockArray(int groups, int types)
    : WABSArrayIndex(std::string(), groups, kElementSize, false), types_(std::clamp(types, 1, kMaxTypes))
{
}

int WPAFBlockArray::AddGroup(const unsigned char* map)
{
    std::array<std::uint16_t, kElementEntries> element{};
    // Start of each type's list: after the start table, behind the lists of
    // the types before it. The counts take in all 8192 map bytes (the map
    // marks itself as type 11), the lists only blocks 1..8191.
    std::array<int, kMaxTypes + 1> count{};
    for (int k = 0; k < 8192; ++k)
        if (map[k] >= 1 && map[k] <= types_) ++count[map[k]];
    std::array<int, kMaxTypes + 1> next{};
    int position = types_;
    // With 40 types, two blocks of type 1 and one of type 2, the lists start at entries 40 and 42,
    // and that of type 3 at 43.
    for (int t = 1; t <= types_; ++t) {
        element[static_cast<std::size_t>(t - 1)] = static_cast<std::uint16_t>(position);
        next[static_cast<std::size_t>(t)] = position;
        position += count[static_cast<std::size_t>(t)];
    }
    std::array<std::uint16_t, kMaxTypes + 1> listed{};
    for (int k = 1; k < 8192; ++k) {
        const int t = map[k];
        if (t < 1 || t > types_) continue;
        element[static_cast<std::size_t>(next[static_cast<std::size_t>(t)]++)] = static_cast<std::uint16_t>(k);
        ++listed[static_cast<std::size_t>(t)];
    }
    // This row and the AddItem below must stay in step: GetListedCount finds the row by the
    // element's number.
    listed_.insert(listed_.end(), listed.begin() + 1, listed.begin() + 1 + types_);
    return AddItem(element.data());
}

int WPAFBlockArray::GetListedCount(int g, int t) const
{
    if (!IsValidIndex(g) || t < 1 || t > types_) return 0;
    return listed_[static_cast<std::size_t>(g - 1) * static_cast<std::size_t>(types_) + static_cast<std::size_t>(t - 1)];
}

int WPAFBlockArray::GetBlock(int g, int t, int k) const
{
    if (k < 0 || k >= GetListedCount(g, t)) return 0;
    const unsigned char* element = GetBlockList(g);
    std::uint16_t start = 0, block = 0;
    std::memcpy(&start, element + 2 * (t - 1), 2);
    std::memcpy(&block, element + 2 * (std::size_t(start) + std::size_t(k)), 2);
    return block;
}

} // namespace kinloom
