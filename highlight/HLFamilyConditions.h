#pragma once
// Conditions on an individual's immediate family: surnames compared with the
// parents' and spouses' (kinds 53 to 56), marriages without a spouse (36),
// spouses of the same name (37), children of the same name (38) and
// individuals without any family link (64, in highlight/HLRelativeConditions.h).
//
// Ownership as for every condition (highlight/HighLighter.h).
#include "highlight/HighLighter.h"

namespace kinloom {

// 53 surname not the father's, 54 not either parent's, 55 the mother's (and
// not the father's), 56 a spouse's. Kind 56 also answers for each spouse
// whose surname it found equal.
class WHLWarning : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 36: some own family has no other spouse.
class WHLMarriedNoSpouse : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 37: two of the other spouses (of more than one marriage) have the same
// full name. At most kMaxNames names are compared.
class WHLMarriedSameName : public WHLPersonCondition {
public:
    static constexpr int kMaxNames = 512;
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 38: two of the individual's children (over all marriages) have the
// same full name. The answer is the individual's alone: it does not mark the
// other parents, so it never depends on the order of evaluation. At most
// kMaxChildren children are compared.
class WHLChildSameName : public WHLPersonCondition {
public:
    static constexpr int kMaxChildren = 501;
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

} // namespace kinloom
