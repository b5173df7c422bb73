#include "model/FlatLinks.h"

#include <algorithm>

namespace kinloom {

WFlatLinks::WFlatLinks(int owners) : owners_(std::max(owners, 0)), start_(static_cast<std::size_t>(owners_) + 1, 0) {}

void WFlatLinks::Add(int owner, std::int32_t key, std::int32_t sortKey)
{
    if (!Valid(owner) || key < 1) return;
    pending_.push_back(Pending{owner, WFlatLink{key, sortKey}});
}

void WFlatLinks::Reserve(std::size_t links) { pending_.reserve(pending_.size() + links); }

void WFlatLinks::Settle(WProgressSink* progress) const
{
    if (pending_.empty()) return;
    constexpr std::size_t kTickEvery = std::size_t(1) << 16;
    const std::size_t owners = static_cast<std::size_t>(owners_);

    // at[o]: first the number of links owner o will have (its old ones plus
    // those added for it), then where the next of them goes.
    WLargeVector<std::uint64_t> at(owners + 1, 0);
    for (std::size_t o = 1; o <= owners; ++o) at[o] = start_[o] - start_[o - 1];
    std::int32_t largestKey = 0;
    for (const Pending& p : pending_) {
        ++at[static_cast<std::size_t>(p.Owner)];
        largestKey = std::max(largestKey, p.Link.Key);
    }
    std::uint64_t total = 0;
    for (std::size_t o = 1; o <= owners; ++o) {
        const std::uint64_t count = at[o];
        at[o] = total;
        total += count;
    }

    // Each owner's old links, then the new ones in the order they came.
    WLargeVector<WFlatLink> grouped(total);
    if (!links_.empty())
        for (std::size_t o = 1; o <= owners; ++o)
            for (std::uint64_t i = start_[o - 1]; i < start_[o]; ++i) grouped[at[o]++] = links_[i];
    for (std::size_t i = 0; i < pending_.size(); ++i) {
        const Pending& p = pending_[i];
        grouped[at[static_cast<std::size_t>(p.Owner)]++] = p.Link;
        if (progress && i % kTickEvery == kTickEvery - 1) progress->Tick();
    }
    decltype(pending_)().swap(pending_);
    decltype(links_)().swap(links_);
    // Now owner o's links are [at[o - 1], at[o]).

    // A key met again within one owner keeps its first place and takes the
    // later sort key. Short lists are searched; long ones (only they can make
    // the search quadratic) use marks per key, made when first needed.
    // Compacting in place: the write position never passes the read position.
    constexpr std::uint64_t kSearchedUpTo = 16;
    std::vector<std::int32_t> seenBy;
    std::vector<std::uint64_t> seenAt;
    std::uint64_t out = 0;
    for (std::size_t o = 1; o <= owners; ++o) {
        const std::uint64_t first = at[o - 1], last = at[o];
        const std::uint64_t kept = out;
        start_[o - 1] = out;
        if (last - first <= kSearchedUpTo) {
            for (std::uint64_t i = first; i < last; ++i) {
                const WFlatLink link = grouped[i];
                std::uint64_t j = kept;
                while (j < out && grouped[j].Key != link.Key) ++j;
                if (j < out) grouped[j].SortKey = link.SortKey;
                else grouped[out++] = link;
            }
        } else {
            if (seenBy.empty()) {
                seenBy.assign(static_cast<std::size_t>(largestKey) + 1, 0);
                seenAt.assign(static_cast<std::size_t>(largestKey) + 1, 0);
            }
            for (std::uint64_t i = first; i < last; ++i) {
                const WFlatLink link = grouped[i];
                const auto k = static_cast<std::size_t>(link.Key);
                if (seenBy[k] == static_cast<std::int32_t>(o)) {
                    grouped[seenAt[k]].SortKey = link.SortKey;
                    continue;
                }
                seenBy[k] = static_cast<std::int32_t>(o);
                seenAt[k] = out;
                grouped[out++] = link;
            }
        }
        if (progress && o % kTickEvery == 0) progress->Tick();
    }
    start_[owners] = out;
    if (out != total) {
        grouped.resize(out);
        grouped.shrink_to_fit();
    }
    links_.swap(grouped);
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
