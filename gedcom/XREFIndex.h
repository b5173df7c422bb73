#pragma once
// Cross-reference table of one GEDCOM record kind: the record's identifier
// (the text between the at-signs of its level-0 line) to its 1-based index.
//
// Entry n is record n of the kind, in file order. Keys are not copied: each
// entry keeps the offset of its text in the mapping, so the table must not
// outlive the mapping it was filled from (the collection owns both).
//
// Lookups must be fast because loading resolves every FAMC, FAMS, HUSB, WIFE
// and CHIL line through them. Identifiers of the usual shape, one prefix and
// a number without leading zeros (I1, I2 ... F17), go to a table indexed by
// the number: one array read, no comparison, and neighbouring records sit
// side by side. Every other identifier goes to an open-addressing hash table
// whose slots carry the key's first eight bytes and its length, so short keys
// are matched without touching the file. Both are filled while the file is
// indexed. The hash is seeded afresh for every table, and a probe run that
// grows long (identifiers chosen to collide) makes the table draw a new seed
// and rehash, so no file can steer many keys into one run. Identifiers of any length are kept in full, lookups are
// case-sensitive, and when a file repeats an identifier the first record
// carrying it wins.
#include "fileaccess/LargePageAllocator.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WXREFIndex {
public:
    WXREFIndex() = default;

    // Sets the mapping the keys live in and clears the table; capacity is the
    // expected number of entries.
    void Reset(const char* base, const char* end, std::size_t capacity = 0);

    // Appends key (a view into the mapping, followed there by its closing
    // at-sign) as entry count + 1; returns the new count. An empty key, or one
    // that is not such a view, is not stored (returns 0).
    int AddXref(std::string_view key);
    int GetCount() const { return static_cast<int>(keyOffsets_.size()); }
    // Gives back the room reserved for entries that did not come.
    void Compact();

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
        std::uint32_t Length = 0;  // key length; kLongKey for keys of 4 GiB and more
    };
    static constexpr std::uint32_t kLongKey = 0xFFFFFFFFu;
    // Numbered keys above this many digits go to the hash table.
    static constexpr std::size_t kMaxDigits = 9;
    static constexpr std::size_t kMaxPrefix = 16;

    // The number of a key of the numbered shape with this table's prefix.
    bool NumberOf(std::string_view key, std::uint32_t& number) const;
    // Takes the prefix of the first numbered key as the table's prefix.
    void ChoosePrefix(std::string_view key);
    bool FitsDirect(std::uint32_t number) const;

    int LookupHashed(std::string_view key) const;
    void InsertHashed(std::string_view key, std::uint32_t index);
    static std::uint64_t HeadOf(std::string_view key);
    std::uint64_t HashOf(std::string_view key) const;
    // Rebuilds the hash table with slotCount slots under the current seed.
    void Rehash(std::size_t slotCount);
    // Probe runs longer than this make the table draw a new seed.
    static constexpr std::size_t kMaxProbe = 48;
    std::size_t SlotOf(std::uint64_t hash) const
    {
        return static_cast<std::size_t>((static_cast<unsigned __int128>(hash) * slots_.size()) >> 64);
    }
    bool SlotMatches(const Slot& slot, std::string_view key, std::uint64_t head) const;
    std::string_view KeyAt(std::size_t entry) const;

    const char* base_ = nullptr;
    const char* end_ = nullptr;
    WLargeVector<std::uint64_t> keyOffsets_;  // key start in the mapping, per entry
    std::string prefix_;                     // prefix of the numbered keys
    bool prefixChosen_ = false;
    WLargeVector<std::uint32_t> direct_;      // number -> entry (0 = none)
    WLargeVector<Slot> slots_;                // the other keys
    std::size_t hashed_ = 0;                 // used slots
    std::uint64_t seed_ = 0;                 // drawn at Reset and on long probe runs
    int reseeds_ = 0;                        // new seeds drawn since the table last grew
    std::size_t expected_ = 0;               // entries expected from the file's size
};

} // namespace kinloom
