#pragma once
// Lists of links per owner (the children of each family, the parent and own
// families of each individual) kept flat: one array of entries grouped by
// owner and one array of where each owner's entries start. The n-th link of
// an owner and the number of its links are one read each, whatever the count.
//
// Links are added one by one in the order the file gives them and grouped in
// one linear pass the first time the lists are read after an addition
// (Settle): an owner's links keep the order in which they were added, a key
// added twice to one owner keeps its first place and takes the later sort key.
// So loading costs the same whatever the shape of the file: a person in
// 100,000 families or a family of 100,000 children is one pass like any other.
//
// Ownership: plain values held by the link table that owns them. Owners are
// 1..GetOwnerCount(); entries outside read as 0 and additions there are
// ignored. Not thread-safe: a read may settle pending additions.
#include "fileaccess/LargePageAllocator.h"
#include "model/Progress.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace kinloom {

struct WFlatLink {
    std::int32_t Key = 0;
    std::int32_t SortKey = 0;
};

class WFlatLinks {
public:
    explicit WFlatLinks(int owners = 0);

    int GetOwnerCount() const { return owners_; }
    // Notes a link; keys below 1 are ignored ("none").
    void Add(int owner, std::int32_t key, std::int32_t sortKey = 0);
    // Makes room for this many more additions (a loader that knows how many
    // link lines it read saves the copies of a growing array).
    void Reserve(std::size_t links);
    // Groups what was added since the last settling; ticks progress (may be
    // null) on the way. Reads settle by themselves.
    void Settle(WProgressSink* progress = nullptr) const;

    int Count(int owner) const;
    // The n-th link of the owner (n from 1); 0 when there is none.
    std::int32_t Key(int owner, int n) const;
    std::int32_t SortKey(int owner, int n) const;
    // The owner's links, writable in place (for reordering); empty when none.
    std::span<WFlatLink> Links(int owner);
    std::span<const WFlatLink> Links(int owner) const;

    std::size_t MemoryBytes() const;

private:
    struct Pending {
        std::int32_t Owner;
        WFlatLink Link;
    };
    bool Valid(int owner) const { return owner >= 1 && owner <= owners_; }

    int owners_ = 0;
    mutable WLargeVector<std::uint64_t> start_;  // owner o's links are [start_[o - 1], start_[o])
    mutable WLargeVector<WFlatLink> links_;
    mutable WLargeVector<Pending> pending_;
};

} // namespace kinloom
