#pragma once
// Conditions that compare a value of the individual with the option: event
// dates (kinds 39 to 42), numbers and counts (44 to 51, 78) and LDS ordinance
// dates (87 to 90).
//
// Ownership as for every condition (highlight/HighLighter.h).
#include "highlight/HighLighter.h"
#include "model/Date.h"

#include <cstdint>
#include <string>

namespace kinloom {

// The first birth, christening, death or burial date against the option date:
// "BEF d" before, "AFT d" after, "ABT d" strictly within five years either
// side, any other date equal. The "about" window is symmetric: the option's
// qualifier takes no part in it, and both dates count at the coarser of their
// two precisions (ABT 1850 holds for births in 1846 to 1854, whether or not a
// birth date has a month and day).
class WHLDate : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;
    const WDate& GetOptionDate() const { return OptionDate; }
    int GetQualifier() const { return Qualifier; }

protected:
    bool Test(int ind, WABSIndividual& person) override;
    void ReadOption() override;

private:
    WDate OptionDate;
    std::uint8_t Qualifier = 0;
};

// A number of the individual (age, counts of marriages, parents, children,
// sons, daughters, ancestors, descendants, parent families) compared with the
// option: operator digit 1 "=", 2 "<", 3 "<=", 4 ">", 5 ">=", then the number.
// An unknown value (negative) or a negative option number is never true.
class WHLInt : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    // Kinds 50 and 51 also build the file's ancestor or descendant counts.
    bool Prepare(WProgressSink& progress) override;
    std::string GetDescription() override;
    int GetOperator() const { return Operator; }
    int GetNumber() const { return Number; }

protected:
    bool Test(int ind, WABSIndividual& person) override;
    void ReadOption() override;

private:
    int Number = -1;
    int Operator = 1;
};

// An LDS ordinance's date (87 baptism, 88 endowment, 89 sealing to parents,
// 90 the sealing to spouse of the first marriage): choice 1 holds for a date
// made only of date words, a higher choice for the status word of that
// number - 1 in the ordinance's list.
class WHLLDSDate : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;
    std::string GetDescription() override;
    int GetChoice() const { return Choice; }
    const std::string& GetStatusWord() const { return StatusWord; }

protected:
    bool Test(int ind, WABSIndividual& person) override;
    void ReadOption() override;

private:
    int Choice = 1;
    std::string StatusWord;
};

} // namespace kinloom
