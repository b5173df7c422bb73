#include "gedcom/XREFIndex.h"

#include <cstring>
#include <limits>

namespace kinloom {

namespace {

inline std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}

constexpr std::uint32_t kLongKey = std::numeric_limits<std::uint32_t>::max();

} // namespace

void WXREFIndex::Reset(const char* base, const char* end, std::size_t capacity)
{
    base_ = base;
    end_ = end;
    keyOffsets_.clear();
    keyOffsets_.shrink_to_fit();
    keyOffsets_.reserve(capacity);
    slots_.clear();
    slots_.shrink_to_fit();
    indexed_ = 0;
    built_ = false;
}

int WXREFIndex::AddXref(std::string_view key)
{
    if (key.empty() || !base_ || key.data() < base_ || key.data() + key.size() > end_) return 0;
    keyOffsets_.push_back(static_cast<std::uint64_t>(key.data() - base_));
    return GetCount();
}

std::uint64_t WXREFIndex::HeadOf(std::string_view key)
{
    std::uint64_t head = 0;
    std::memcpy(&head, key.data(), key.size() < 8 ? key.size() : 8);
    return head;
}

std::uint64_t WXREFIndex::HashOf(std::string_view key)
{
    std::uint64_t h = Mix(key.size() * 0x9E3779B97F4A7C15ull);
    std::size_t i = 0;
    do {
        std::uint64_t chunk = 0;
        std::size_t n = key.size() - i < 8 ? key.size() - i : 8;
        std::memcpy(&chunk, key.data() + i, n);
        h = Mix(h ^ chunk);
        i += 8;
    } while (i < key.size());
    return h;
}

std::string_view WXREFIndex::KeyAt(std::size_t entry) const
{
    if (entry >= keyOffsets_.size()) return {};
    const char* first = base_ + keyOffsets_[entry];
    const char* p = first;
    while (p < end_ && *p != '@' && *p != '\r' && *p != '\n') ++p;
    return std::string_view(first, static_cast<std::size_t>(p - first));
}

bool WXREFIndex::SlotMatches(const Slot& slot, std::string_view key, std::uint64_t head) const
{
    if (slot.Head != head) return false;
    if (slot.Length == kLongKey) return KeyAt(slot.Index - 1) == key;
    if (slot.Length != key.size()) return false;
    if (key.size() <= 8) return true;
    return std::memcmp(base_ + keyOffsets_[slot.Index - 1] + 8, key.data() + 8, key.size() - 8) == 0;
}

void WXREFIndex::EnsureIndexed() const
{
    if (built_ && indexed_ == keyOffsets_.size()) return;
    const std::size_t count = keyOffsets_.size();
    // Load factor at most two thirds keeps probe chains short.
    std::vector<Slot> slots(count + count / 2 + 8);
    slots_.swap(slots);
    for (std::size_t e = 0; e < count; ++e) {
        std::string_view key = KeyAt(e);
        std::uint64_t head = HeadOf(key);
        std::size_t i = SlotOf(HashOf(key));
        bool duplicate = false;
        while (slots_[i].Index != 0) {
            if (SlotMatches(slots_[i], key, head)) { duplicate = true; break; }
            if (++i == slots_.size()) i = 0;
        }
        if (duplicate) continue;  // the first record with this identifier wins
        slots_[i].Head = head;
        slots_[i].Index = static_cast<std::uint32_t>(e + 1);
        slots_[i].Length = key.size() >= kLongKey ? kLongKey : static_cast<std::uint32_t>(key.size());
    }
    indexed_ = count;
    built_ = true;
}

int WXREFIndex::Lookup(std::string_view key) const
{
    if (key.empty() || keyOffsets_.empty()) return 0;
    EnsureIndexed();
    std::uint64_t head = HeadOf(key);
    std::size_t i = SlotOf(HashOf(key));
    while (slots_[i].Index != 0) {
        if (SlotMatches(slots_[i], key, head)) return static_cast<int>(slots_[i].Index);
        if (++i == slots_.size()) i = 0;
    }
    return 0;
}

std::string_view WXREFIndex::GetXref(int n) const
{
    if (n < 1 || static_cast<std::size_t>(n) > keyOffsets_.size()) return {};
    return KeyAt(static_cast<std::size_t>(n - 1));
}

std::size_t WXREFIndex::MemoryBytes() const
{
    return keyOffsets_.capacity() * sizeof(std::uint64_t) + slots_.capacity() * sizeof(Slot);
}

} // namespace kinloom
