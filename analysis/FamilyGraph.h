#pragma once
// The family links that the pedigree walks (ancestor and descendant
// statistics, relationships) follow, read from the record objects once per
// individual and family and then walked as plain tables.
//
// Ownership: one WFamilyGraph belongs to the analysis of its collection
// (WCollectionAnalysis::GetFamilyGraph) and lives as long as it; the
// collection is read-only, so the links never change once read. A walk may
// hold the counts and indices it reads, never a reference into the tables:
// reading a new record may grow them.
//
// An individual or family that the collection cannot supply reads as missing
// (no links); indices outside 1..count read as missing too. Whatever a file
// holds, every index handed out is 0 or 1..count of its kind.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kinloom {

class WABSCollection;

class WFamilyGraph {
public:
    explicit WFamilyGraph(const WABSCollection& collection);
    WFamilyGraph(const WFamilyGraph&) = delete;
    WFamilyGraph& operator=(const WFamilyGraph&) = delete;

    int GetIndividualCount() const { return individualCount_; }
    int GetFamilyCount() const { return familyCount_; }

    // False for 0, an index outside 1..count or a record that cannot be fetched.
    bool HasIndividual(int ind);
    // 'M', 'F' or 'U'; 0 for a missing individual.
    char GetSex(int ind);
    int GetParentFamilyCount(int ind);
    // The n-th parent family as the record lists it (0 outside 1..count).
    int GetParentFamily(int ind, int n);
    int GetMarriageCount(int ind);
    // The n-th own family in the record's order (0 outside 1..count).
    int GetMarriage(int ind, int n);

    // False for 0, an index outside 1..count or a family that cannot be fetched.
    bool HasFamily(int fam);
    int GetHusband(int fam);
    int GetWife(int fam);
    int GetChildCount(int fam);
    // The n-th child in the family's order at the time it was read.
    int GetChild(int fam, int n);

    // Bytes held by the tables (for the benchmarks' reports).
    std::size_t MemoryBytes() const;

private:
    enum : std::uint8_t { kUnread = 0, kPresent = 1, kMissing = 2 };

    struct IndEntry {
        std::uint64_t Start = 0;  // parent families, then own families, in links_
        std::int32_t ParentCount = 0;
        std::int32_t MarriageCount = 0;
        std::uint8_t State = kUnread;
        char Sex = 0;
    };
    struct FamEntry {
        std::uint64_t Start = 0;  // children in links_
        std::int32_t Husband = 0;
        std::int32_t Wife = 0;
        std::int32_t ChildCount = 0;
        std::uint8_t State = kUnread;
    };

    const IndEntry& Individual(int ind);
    const FamEntry& Family(int fam);
    int CheckedIndividual(int ind) const { return ind >= 1 && ind <= individualCount_ ? ind : 0; }
    int CheckedFamily(int fam) const { return fam >= 1 && fam <= familyCount_ ? fam : 0; }

    const WABSCollection& collection_;
    int individualCount_ = 0;
    int familyCount_ = 0;
    std::vector<IndEntry> individuals_;  // [0] stays missing
    std::vector<FamEntry> families_;
    std::vector<std::int32_t> links_;
};

} // namespace kinloom
