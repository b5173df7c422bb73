#pragma once
// How one individual is related to a reference individual by blood: the
// closest common ancestor through parent families, the generations from each
// of the two up to it, and the English wording of that pair ("Brother",
// "G Grand Father", "2C1R"). Marriages play no part.
//
// Ownership: the collection is not owned and must outlive the calculator; a
// calculator serves one collection (its owners create a new one when their
// collection changes). The reference's ancestor map is cached, so computing
// many individuals against one reference reads its ancestry once.
//
// The walks use explicit stacks and per-walk epoch marks, so a pedigree of any
// depth, or a damaged file in which someone is their own ancestor, ends
// without exhausting the stack.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/EpochMarks.h"

namespace kinloom {

class WABSCollection;

class WRelCalc {
public:
    // While no common ancestor is found.
    static constexpr int kNoGenerations = 65535;

    // A null collection gives empty results.
    explicit WRelCalc(const WABSCollection* collection);

    // The relationship of other to reference ("Father" when other is the
    // reference's father); empty without a common ancestor, for a missing
    // individual or a null collection. Leaves the common ancestor and both
    // generation counts set for GetCommonAncestorName.
    std::string GetRelationship(int reference, int other);
    // Right after GetRelationship with the same two individuals: the common
    // ancestor's display name (displayForm) or "Surname, Given"; empty when
    // there is none or it is one of the two.
    std::string GetCommonAncestorName(int reference, int other, bool displayForm);
    // The wording rule: up generations from the reference, down from the
    // other, sex of the other ('M', 'F', anything else).
    std::string NameRelationship(int up, int down, char sex) const;

    int GetCommonAncestor() const { return CommonAncestor; }
    int GetReferenceGenerations() const { return ReferenceGenerations; }
    int GetOtherGenerations() const { return OtherGenerations; }

private:
    using Terms = std::array<std::string, 3>;  // by sex index: M, F, other

    static int SexIndex(char sex);
    static std::string GreatPrefix(int n);
    static std::string CousinName(int up, int down);
    void MarkAncestors(int reference);
    void FindCommonAncestor(int other);

    const WABSCollection* Collection;
    Terms SiblingTerms;
    Terms NephewTerms;
    Terms ChildTerms;
    Terms ParentTerms;
    Terms UncleTerms;
    bool HasCachedReference = false;
    int CachedReference = 0;
    bool ArraysCreated = false;
    // Per individual: least generations from the reference up to it, -1 when
    // it is not the reference's ancestor.
    std::vector<std::int32_t> AncestorDepth;
    std::vector<std::int32_t> MarkedAncestors;  // the entries of AncestorDepth that are set
    WEpochMarks Visited;
    int CommonAncestor = 0;
    int ReferenceGenerations = kNoGenerations;
    int OtherGenerations = kNoGenerations;
};

} // namespace kinloom
