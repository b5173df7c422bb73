#pragma once
// Per-individual family links of a GEDCOM collection: the families in which
// the individual is a child (parent families) and a spouse (own families),
// each kind in one flat table (WFlatLinks): the n-th family and the number of
// families are one read each, however many families one person has.
//
// Ownership: the collection owns the table and its two chain tables. Indices
// are 1-based; anything outside 1..count reads as 0 and is ignored on write.
#include "model/ABSArrayIndex.h"
#include "model/FlatLinks.h"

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
        std::int16_t FirstFatherRel = 0;      // relationship codes of the first parent family
        std::int16_t FirstMotherRel = 0;
        std::uint8_t LinkFlags = 0;
    };

    // individualCount zeroed elements.
    explicit WIndLinks(int individualCount);

    // Adds fam once (a repeated family changes nothing); families keep the
    // order in which they were first added.
    void AddParentFamily(int ind, int fam);
    void AddMarriage(int ind, int fam);
    // Groups the families added so far (reads do it by themselves); ticks
    // progress on the way.
    void Settle(WProgressSink* progress) const;

    int GetParentFamilyCount(int ind) const;
    // n = 1 the first, n >= 2 the (n - 1)-th chain entry; 0 outside 1..count.
    int GetParentFamily(int ind, int n) const;
    // The family plus the father and mother codes (1 and 7 for GEDCOM); false when none.
    bool GetParentFamilyEx(int ind, int n, int& fam, int& fatherRel, int& motherRel) const;
    int GetMarriageCount(int ind) const;
    int GetMarriage(int ind, int n) const;
    std::uint8_t GetLinkFlags(int ind) const;

    // Orders each individual's own families by marriage date, then by the
    // other spouse's name, once per individual (part of loading a file);
    // ticks progress (may be null) and stops early on Cancel.
    void SortMarriages(const WABSCollection& collection, WProgressSink* progress = nullptr);

    // Bytes held by the element buffer and the chain tables.
    std::size_t MemoryBytes() const;

private:
    Record Get(int ind) const;
    void Put(int ind, const Record& record);
    // Writes the own families in the given order.
    void SetMarriages(int ind, const int* families, int count);

    WFlatLinks parents_;
    WFlatLinks marriages_;
};

} // namespace kinloom
