#pragma once
// Conditions on what one individual's own record holds: missing dates, places
// and names, parents, sex, notes, sources, ages and LDS ordinances (kinds 2 to
// 18, 20, 31 to 35, 52, 65 to 86 without the text kinds, 99, 100). Each is
// tested lazily, one individual at a time, from the record alone.
//
// Ownership as for every condition (highlight/HighLighter.h).
#include "highlight/HighLighter.h"

namespace kinloom {

// Kinds 2, 4, 6, 8 (no valid birth, christening, death, burial date) and 10
// (no marriage with a date text).
class WHLNoDate : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kinds 3, 5, 7, 9 (an event without a place), 11 (no marriage place) and 12
// (none of the four vital events has a place).
class WHLNoPlace : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 13.
class WHLNoSurname : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 14.
class WHLNoGivenName : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 15: the first parent family has no husband (or there is none).
class WHLNoFather : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 16.
class WHLNoMother : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 20: the record has an Ancestral File Number.
class WHLAFN : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 17: the sex letter equals the option's first character ("M" without one).
class WHLSex : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;
    char GetSexCode() const { return SexCode; }

protected:
    bool Test(int ind, WABSIndividual& person) override;
    void ReadOption() override;

private:
    char SexCode = 'M';
};

// A condition whose option is an age limit in years (110 when the option is
// not a number).
class WHLAgeLimitCondition : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    int GetAgeLimit() const { return AgeLimit; }

protected:
    void ReadOption() override;

    int AgeLimit = 110;
};

// Kind 18 (has notes, marriages included) and 52 (a known age below the limit).
class WHLHas : public WHLAgeLimitCondition {
public:
    using WHLAgeLimitCondition::WHLAgeLimitCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 65: possibly living within the age limit.
class WHLALive : public WHLAgeLimitCondition {
public:
    using WHLAgeLimitCondition::WHLAgeLimitCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kinds 66 to 71 and 99: sources of the record, name, vital events, marriages.
class WHLHasSource : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kinds 72 to 77 and 100: notes of the name, vital events, record, marriages.
class WHLHasNote : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kinds 31 to 34 (an ordinance exists) and 79 to 86 (its date / place is not
// empty; the sealing to spouse of the first marriage for 82 and 86).
class WHLHasLDS : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// Kind 35: any ordinance, or a sealing to spouse in any marriage.
class WHLLDS : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;

protected:
    bool Test(int ind, WABSIndividual& person) override;
};

// The event kind (1 birth, 2 death, 3 christening, 4 burial) of the vital
// event a kind of the catalogue looks at, given the four kinds that stand for
// birth, christening, death and burial in that order; 0 for any other kind.
int VitalEventOfKind(int kind, int birthKind, int christeningKind, int deathKind, int burialKind);
// "birth", "christening", "death", "burial" for event kinds 1..4; empty otherwise.
std::string VitalEventWord(int eventKind);

} // namespace kinloom
