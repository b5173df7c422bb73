#pragma once
// Per-individual family links of a GEDCOM collection: the families in which
// the individual is a child (parent families) and a spouse (own families).
// The first of each is stored in the element itself; the second and later ones
// go to a chain table, so most individuals need no chain at all.
//
// Ownership: the collection owns the table and its two chain tables. Indices
// are 1-based; anything outside 1..count reads as 0 and is ignored on write.
#include "model/ABSArrayIndex.h"

#include <cstdint>
#include <memory>

namespace kinloom {

class WABSCollection;

class WIndLinks : public WABSArrayIndex {
public:
    static constexpr std::uint8_t kMarriageOrderFinal = 0x01;  // LinkFlags bit 1
    // SortMarriages orders at most this many own families of one individual.
    static constexpr int kSortLimit = 512;

    struct Record {
        std::int32_t ParentFamilyCount = 0;
        std::int32_t FirstParentFamily = 0;
        std::int32_t ParentFamilyChain = 0;   // WLinkArray element of the 2nd and later (0 = none)
        std::int32_t MarriageCount = 0;
        std::int32_t FirstMarriage = 0;
        std::int32_t MarriageChain = 0;
        std::int16_t FirstFatherRel = 0;      // relationship codes of the first parent family
        std::int16_t FirstMotherRel = 0;
        std::uint8_t LinkFlags = 0;
    };

    // individualCount zeroed elements.
    explicit WIndLinks(int individualCount);

    // Adds fam once (a repeated family changes nothing).
    void AddParentFamily(int ind, int fam);
    void AddMarriage(int ind, int fam);

    int GetParentFamilyCount(int ind) const;
    // n = 1 the first, n >= 2 the (n - 1)-th chain entry; 0 outside 1..count.
    int GetParentFamily(int ind, int n) const;
    // The family plus the father and mother codes (1 and 7 for GEDCOM); false when none.
    bool GetParentFamilyEx(int ind, int n, int& fam, int& fatherRel, int& motherRel) const;
    int GetMarriageCount(int ind) const;
    int GetMarriage(int ind, int n) const;
    std::uint8_t GetLinkFlags(int ind) const;

    // Orders each individual's own families by marriage date, then by the
    // other spouse's name, once per individual (Part of loading a file).
    void SortMarriages(const WABSCollection& collection);

    // Bytes held by the element buffer and the chain tables.
    std::size_t MemoryBytes() const;

private:
    Record Get(int ind) const;
    void Put(int ind, const Record& record);
    // Writes the own families in the given order.
    void SetMarriages(int ind, const int* families, int count);

    std::unique_ptr<WLinkArray> parentChains_;
    std::unique_ptr<WLinkArray> marriageChains_;
};

} // namespace kinloom
