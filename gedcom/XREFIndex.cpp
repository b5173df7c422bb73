#include "gedcom/XREFIndex.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>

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

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A fresh seed: the clock, a counter and an address, mixed. Nothing a file
// could know in advance; cheap enough to draw per table.
std::uint64_t NewSeed(const void* self)
{
    static std::atomic<std::uint64_t> counter{0};
    const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return Mix(now ^ Mix(counter.fetch_add(1) + 0x9E3779B97F4A7C15ull) ^
               Mix(reinterpret_cast<std::uintptr_t>(self)));
}

} // namespace

void WXREFIndex::Reset(const char* base, const char* end, std::size_t capacity)
{
    base_ = base;
    end_ = end;
    decltype(keyOffsets_)().swap(keyOffsets_);
    keyOffsets_.reserve(capacity);
    expected_ = capacity;
    prefix_.clear();
    prefixChosen_ = false;
    decltype(direct_)().swap(direct_);
    decltype(slots_)().swap(slots_);
    hashed_ = 0;
    seed_ = NewSeed(this);
    reseeds_ = 0;
}

void WXREFIndex::Compact()
{
    keyOffsets_.shrink_to_fit();
    direct_.shrink_to_fit();
}

// ---------------------------------------------------------------- numbered keys

bool WXREFIndex::NumberOf(std::string_view key, std::uint32_t& number) const
{
    std::size_t digits = 0;
    while (digits < key.size() && IsDigit(key[key.size() - 1 - digits])) ++digits;
    if (digits == 0 || digits > kMaxDigits) return false;
    const std::size_t prefixLength = key.size() - digits;
    if (key[prefixLength] == '0' && digits > 1) return false;  // I012 is not I12
    if (!prefixChosen_ || prefixLength != prefix_.size()) return false;
    for (std::size_t i = 0; i < prefixLength; ++i)
        if (key[i] != prefix_[i]) return false;
    std::uint32_t n = 0;
    for (std::size_t i = prefixLength; i < key.size(); ++i) n = n * 10 + static_cast<std::uint32_t>(key[i] - '0');
    number = n;
    return true;
}

void WXREFIndex::ChoosePrefix(std::string_view key)
{
    std::size_t digits = 0;
    while (digits < key.size() && IsDigit(key[key.size() - 1 - digits])) ++digits;
    if (digits == 0 || key.size() - digits > kMaxPrefix) return;
    prefix_ = std::string(key.substr(0, key.size() - digits));
    prefixChosen_ = true;
}

bool WXREFIndex::FitsDirect(std::uint32_t number) const
{
    // The array may grow to a few times the number of entries; a file whose
    // numbers lie far apart keeps its outliers in the hash table instead.
    return number < direct_.size() || number <= 4 * std::max(keyOffsets_.size(), expected_) + 65536;
}

// ---------------------------------------------------------------- entries

int WXREFIndex::AddXref(std::string_view key)
{
    // A key is read back from the mapping up to its closing at-sign.
    if (key.empty() || !base_ || key.data() < base_ || key.data() + key.size() >= end_ ||
        key.data()[key.size()] != '@')
        return 0;
    keyOffsets_.push_back(static_cast<std::uint64_t>(key.data() - base_));
    const auto index = static_cast<std::uint32_t>(keyOffsets_.size());
    if (!prefixChosen_) ChoosePrefix(key);
    std::uint32_t number = 0;
    if (NumberOf(key, number) && FitsDirect(number)) {
        if (number >= direct_.size()) direct_.resize(std::max<std::size_t>(number + 1, direct_.size() * 2), 0);
        // A numbered key once kept in the hash table (before the array reached
        // it) is still the first of its name there.
        if (direct_[number] == 0 && (hashed_ == 0 || LookupHashed(key) == 0)) direct_[number] = index;
    } else if (LookupHashed(key) == 0) {
        InsertHashed(key, index);
    }
    return static_cast<int>(index);
}

int WXREFIndex::Lookup(std::string_view key) const
{
    if (key.empty() || keyOffsets_.empty()) return 0;
    std::uint32_t number = 0;
    if (NumberOf(key, number) && number < direct_.size() && direct_[number] != 0) return static_cast<int>(direct_[number]);
    return LookupHashed(key);
}

std::string_view WXREFIndex::GetXref(int n) const
{
    if (n < 1 || static_cast<std::size_t>(n) > keyOffsets_.size()) return {};
    return KeyAt(static_cast<std::size_t>(n - 1));
}

std::string_view WXREFIndex::KeyAt(std::size_t entry) const
{
    if (entry >= keyOffsets_.size()) return {};
    const char* first = base_ + keyOffsets_[entry];
    const char* p = first;
    while (p < end_ && *p != '@' && *p != '\r' && *p != '\n') ++p;
    return std::string_view(first, static_cast<std::size_t>(p - first));
}

std::size_t WXREFIndex::MemoryBytes() const
{
    return keyOffsets_.capacity() * sizeof(std::uint64_t) + direct_.capacity() * sizeof(std::uint32_t) +
           slots_.capacity() * sizeof(Slot) + prefix_.capacity();
}

// ---------------------------------------------------------------- hashed keys

std::uint64_t WXREFIndex::HeadOf(std::string_view key)
{
    std::uint64_t head = 0;
    std::memcpy(&head, key.data(), std::min<std::size_t>(key.size(), 8));
    return head;
}

std::uint64_t WXREFIndex::HashOf(std::string_view key) const
{
    std::uint64_t h = Mix(seed_ ^ (key.size() * 0x9E3779B97F4A7C15ull));
    for (std::size_t i = 0; i < key.size(); i += 8) {
        std::uint64_t chunk = 0;
        std::memcpy(&chunk, key.data() + i, std::min<std::size_t>(key.size() - i, 8));
        h = Mix(h ^ chunk);
    }
    return h;
}

bool WXREFIndex::SlotMatches(const Slot& slot, std::string_view key, std::uint64_t head) const
{
    if (slot.Head != head) return false;
    if (slot.Length == kLongKey) return KeyAt(slot.Index - 1) == key;
    if (slot.Length != key.size()) return false;
    if (key.size() <= 8) return true;
    return std::memcmp(base_ + keyOffsets_[slot.Index - 1] + 8, key.data() + 8, key.size() - 8) == 0;
}

int WXREFIndex::LookupHashed(std::string_view key) const
{
    if (hashed_ == 0) return 0;
    const std::uint64_t head = HeadOf(key);
    std::size_t i = SlotOf(HashOf(key));
    while (slots_[i].Index != 0) {
        if (SlotMatches(slots_[i], key, head)) return static_cast<int>(slots_[i].Index);
        if (++i == slots_.size()) i = 0;
    }
    return 0;
}

void WXREFIndex::InsertHashed(std::string_view key, std::uint32_t index)
{
    // At most two thirds full keeps probe chains short.
    if ((hashed_ + 1) * 3 > slots_.size() * 2) {
        Rehash(std::max<std::size_t>(64, slots_.size() * 2));
        reseeds_ = 0;
    }
    std::size_t i = SlotOf(HashOf(key));
    std::size_t probes = 0;
    while (slots_[i].Index != 0) {
        if (++i == slots_.size()) i = 0;
        ++probes;
    }
    slots_[i].Head = HeadOf(key);
    slots_[i].Index = index;
    slots_[i].Length = key.size() >= kLongKey ? kLongKey : static_cast<std::uint32_t>(key.size());
    ++hashed_;
    // A run this long at this load is no accident: the keys were chosen to
    // collide under this seed. Draw another (a few times at most per size,
    // so that bad luck cannot keep us rehashing).
    if (probes > kMaxProbe && reseeds_ < 8) {
        ++reseeds_;
        seed_ = NewSeed(this) ^ Mix(seed_);
        Rehash(slots_.size());
    }
}

void WXREFIndex::Rehash(std::size_t slotCount)
{
    decltype(slots_) old;
    old.swap(slots_);
    slots_.assign(slotCount, Slot{});
    for (const Slot& slot : old) {
        if (slot.Index == 0) continue;
        // A short key lies whole in the slot; a longer one is read again from the file.
        std::uint64_t hash;
        if (slot.Length <= 8) {
            char bytes[8];
            std::memcpy(bytes, &slot.Head, 8);
            hash = HashOf(std::string_view(bytes, slot.Length));
        } else {
            hash = HashOf(KeyAt(slot.Index - 1));
        }
        std::size_t i = SlotOf(hash);
        while (slots_[i].Index != 0)
            if (++i == slots_.size()) i = 0;
        slots_[i] = slot;
    }
}

} // namespace kinloom
