#pragma once
// Cross-reference table of one GEDCOM record kind: the record's identifier
// (the text between the at-signs of its level-0 line) to its 1-based index.
//
// Entry n is record n of the kind, in file order. Keys are not copied: each
// entry keeps the offset of its text in the mapping, so the table must not
// outlive the mapping it was filled from (the collection owns both).
//
// Lookups go through an open-addressing hash table built once after the
// index scan. A slot carries the key's first eight bytes and its length, so
// the usual short identifiers (I123, F45) are matched without touching the
// file; longer ones are compared in the mapping. Identifiers of any length
// are kept in full, lookups are case-sensitive, and when a file repeats an
// identifier the first record carrying it wins.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace kinloom {

class WXREFIndex {
public:
    WXREFIndex() = default;

    // Sets the mapping the keys live in; clears the table.
    void Reset(const char* base, const char* end, std::size_t capacity = 0);

    // Appends key (a view into the mapping) as entry count + 1; returns the
    // new count. Empty keys are not stored (returns 0).
    int AddXref(std::string_view key);
    int GetCount() const { return static_cast<int>(keyOffsets_.size()); }

    // Builds the lookup table when entries were added since the last build.
    void EnsureIndexed() const;
    // The index of the entry with this key, 0 when absent.
    int Lookup(std::string_view key) const;
    // The key of entry n (1-based); empty outside 1..count.
    std::string_view GetXref(int n) const;

    // Bytes held by the table.
    std::size_t MemoryBytes() const;

private:
    struct Slot {
        std::uint64_t Head = 0;    // the key's first eight bytes, zero-padded
        std::uint32_t Index = 0;   // 1-based entry, 0 = free
        std::uint32_t Length = 0;  // key length (keys of 4 GiB and more never occur: a line holds them)
    };
    static std::uint64_t HeadOf(std::string_view key);
    static std::uint64_t HashOf(std::string_view key);
    std::size_t SlotOf(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
    }
    bool SlotMatches(const Slot& slot, std::string_view key, std::uint64_t head) const;
    std::string_view KeyAt(std::size_t entry) const;

    const char* base_ = nullptr;
    const char* end_ = nullptr;
    std::vector<std::uint64_t> keyOffsets_;  // key start in the mapping, per entry
    mutable std::vector<Slot> slots_;
    mutable std::size_t indexed_ = 0;        // entries in slots_
    mutable bool built_ = false;
};

} // namespace kinloom
