#include "model/FlatLinks.h"

#include <algorithm>

namespace kinloom {

WFlatLinks::WFlatLinks(int owners) : owners_(std::max(owners, 0)), start_(static_cast<std::size_t>(owners_) + 1, 0) {}

void WFlatLinks::Add(int owner, std::int32_t key, std::int32_t sortKey)
{
    if (!Valid(owner) || key < 1) return;
    pending_.push_back(Pending{owner, WFlatLink{key, sortKey}});
}

void WFlatLinks::Settle(WProgressSink* progress) const
{
    if (pending_.empty()) return;
    constexpr std::size_t kTickEvery = std::size_t(1) << 16;
    const std::size_t owners = static_cast<std::size_t>(owners_);

    // Room per owner: the links it has plus those added for it.
    std::vector<std::uint64_t> room(owners + 1, 0);
    for (std::size_t o = 1; o <= owners; ++o) room[o] = start_[o] - start_[o - 1];
    std::int32_t largestKey = 0;
    for (const Pending& p : pending_) {
        ++room[static_cast<std::size_t>(p.Owner)];
        largestKey = std::max(largestKey, p.Link.Key);
    }
    for (std::size_t o = 1; o <= owners; ++o) room[o] += room[o - 1];

    // Each owner's old links, then the new ones in the order they came.
    std::vector<WFlatLink> merged(room[owners]);
    std::vector<std::uint64_t> next(room.begin(), room.end() - 1);  // owner o writes at next[o - 1]
    for (std::size_t o = 1; o <= owners; ++o)
        for (std::uint64_t i = start_[o - 1]; i < start_[o]; ++i) merged[next[o - 1]++] = links_[i];
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        merged[next[static_cast<std::size_t>(p.Owner) - 1]++] = p.Link;
        if (progress && i % kTickEvery == kTickEvery - 1) progress->Tick();
    }
    std::vector<Pending>().swap(pending_);
    std::vector<WFlatLink>().swap(links_);

    // A key met again within one owner keeps its first place and takes the
    // later sort key. Compacting in place: the write position never passes
    // the read position.
    std::vector<std::int32_t> seenBy(static_cast<std::size_t>(largestKey) + 1, 0);
    std::vector<std::uint64_t> seenAt(static_cast<std::size_t>(largestKey) + 1, 0);
    std::uint64_t out = 0;
    for (std::size_t o = 1; o <= owners; ++o) {
        start_[o - 1] = out;
        for (std::uint64_t i = room[o - 1]; i < room[o]; ++i) {
            const WFlatLink link = merged[i];
            const auto k = static_cast<std::size_t>(link.Key);
            if (seenBy[k] == static_cast<std::int32_t>(o)) {
                merged[seenAt[k]].SortKey = link.SortKey;
                continue;
            }
            seenBy[k] = static_cast<std::int32_t>(o);
            seenAt[k] = out;
            merged[out++] = link;
        }
        if (progress && o % kTickEvery == 0) progress->Tick();
    }
    start_[owners] = out;
    merged.resize(out);
    merged.shrink_to_fit();
    links_.swap(merged);
}

int WFlatLinks::Count(int owner) const
{
    if (!Valid(owner)) return 0;
    Settle();
    return static_cast<int>(start_[static_cast<std::size_t>(owner)] - start_[static_cast<std::size_t>(owner) - 1]);
}

std::int32_t WFlatLinks::Key(int owner, int n) const
{
    if (n < 1 || n > Count(owner)) return 0;
    return links_[start_[static_cast<std::size_t>(owner) - 1] + static_cast<std::uint64_t>(n - 1)].Key;
}

std::int32_t WFlatLinks::SortKey(int owner, int n) const
{
    if (n < 1 || n > Count(owner)) return 0;
    return links_[start_[static_cast<std::size_t>(owner) - 1] + static_cast<std::uint64_t>(n - 1)].SortKey;
}

std::span<WFlatLink> WFlatLinks::Links(int owner)
{
    const int n = Count(owner);
    if (n == 0) return {};
    return std::span<WFlatLink>(links_.data() + start_[static_cast<std::size_t>(owner) - 1], static_cast<std::size_t>(n));
}

std::span<const WFlatLink> WFlatLinks::Links(int owner) const
{
    const int n = Count(owner);
    if (n == 0) return {};
    return std::span<const WFlatLink>(links_.data() + start_[static_cast<std::size_t>(owner) - 1],
                                      static_cast<std::size_t>(n));
}

std::size_t WFlatLinks::MemoryBytes() const
{
    return start_.capacity() * sizeof(std::uint64_t) + links_.capacity() * sizeof(WFlatLink) +
           pending_.capacity() * sizeof(Pending);
}

} // namespace kinloom
