/*
 * Checks how WDate reads a date text or takes ready-made parts, and how the result is displayed,
 * compared, subtracted and stepped. Most groups are tables: a case struct holds input and expected
 * answers, one parameterized test runs every row, and an output operator names the row on failure.
 * WDateDiff is fed pairs of WDate objects. MakeDate and FirstPart convert between WDate and
 * std::chrono, so that day arithmetic is measured against an independent calendar. The last groups
 * feed in malformed, random and catalogue texts, where the checks are mainly general rules such as
 * a date comparing equal to itself.
 */
#include "model/Date.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

// ---------------------------------------------------------------- reading date texts

struct ParseCase {
    const char* Text;
    const char* Display;
    // True when the text was understood as a date, false when it is kept as plain words. A
    // qualifier makes no difference: "abt 1850" is exact in this sense.
    bool Exact;
    // As the rows show, 0 is no qualifier, 1 before, 2 after, 3 between, 4 from, 5 to, 6 about, 7
    // estimated, 8 circa, 9 calculated and 10 interpreted.
    int Qualifier;
    // A part that is missing or was refused is 0.
    int Year, Month, Day;
    // Doubles as the expectation for HasSecondDate: 0 means there is no second date, so a row
    // cannot describe a second date without a year.
    int SecondYear;
    // The rows use 0 for Gregorian or no tag, 1 Julian, 2 Hebrew, 3 French, 4 Roman and 5 for a
    // tag that is not recognised.
    int Calendar;
};

// GoogleTest prints a failing parameter through this operator; without it the report would show
// the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const ParseCase& c) { return os << '"' << c.Text << '"'; }

// Empty on purpose: the fixture only ties the parameter type to the name shared by TEST_P and the
// tables below.
class DateParse : public ::testing::TestWithParam<ParseCase> {};

TEST_P(DateParse, ReadsPartsAndDisplays)
{
    const ParseCase& c = GetParam();
    WDate d(c.Text);
    EXPECT_TRUE(d.IsValid());
    EXPECT_EQ(d.GetDisplayText(), c.Display);
    EXPECT_EQ(d.IsExact(), c.Exact);
    EXPECT_EQ(d.GetQualifier(), c.Qualifier);
    EXPECT_EQ(d.GetYear(), c.Year);
    EXPECT_EQ(d.GetMonth(), c.Month);
    EXPECT_EQ(d.GetDay(), c.Day);
    EXPECT_EQ(d.GetSecondDate().Year, c.SecondYear);
    EXPECT_EQ(d.GetFirstDate().Calendar, c.Calendar);
    // A second date can exist even if the text was not understood: the Roman row has first year 0,
    // second year 1700 and Exact false.
    EXPECT_EQ(d.HasSecondDate(), c.SecondYear != 0);
}

// text, display, exact, qualifier, year, month, day, second year, calendar
INSTANTIATE_TEST_SUITE_P(WordForms, DateParse, ::testing::Values(
    ParseCase{"abt 1850", "Abt 1850", true, 6, 1850, 0, 0, 0, 0},
    ParseCase{"25 DEC 1900", "25 Dec 1900", true, 0, 1900, 12, 25, 0, 0},
    ParseCase{"DEC 25 1900", "25 Dec 1900", true, 0, 1900, 12, 25, 0, 0},
    ParseCase{"1900 DEC 25", "25 Dec 1900", true, 0, 1900, 12, 25, 0, 0},
    ParseCase{"1  JAN  1900 ", "1 Jan 1900", true, 0, 1900, 1, 1, 0, 0},
    ParseCase{"-1-JAN-1900", "1 Jan 1900", true, 0, 1900, 1, 1, 0, 0},
    ParseCase{"December 1900", "Dec 1900", true, 0, 1900, 12, 0, 0, 0},
    ParseCase{"MAY 1900", "May 1900", true, 0, 1900, 5, 0, 0, 0},
    ParseCase{"june 1900", "Jun 1900", true, 0, 1900, 6, 0, 0, 0},
    ParseCase{"JA 1900", "JA 1900", false, 0, 0, 0, 0, 0, 0},          // too short for a month word
    ParseCase{"DEC. 1900", "DEC. 1900", false, 0, 0, 0, 0, 0, 0},     // dot: not a month word
    ParseCase{"Unknown", "UNKNOWN", false, 0, 0, 0, 0, 0, 0},
    ParseCase{"DECEASED", "Dec ", true, 0, 0, 12, 0, 0, 0},        // read on its first four letters
    ParseCase{"25 DEC", "25 Dec ", true, 0, 0, 12, 25, 0, 0},         // no year: ends in a space
    ParseCase{"JAN", "Jan ", true, 0, 0, 1, 0, 0, 0},
    ParseCase{"3000", "3000", false, 0, 0, 0, 0, 0, 0},               // 3000 and over is a word
    ParseCase{"2999", "2999", true, 0, 2999, 0, 0, 0, 0},
    ParseCase{"JAN 5 6", "5 Jan 6", true, 0, 6, 1, 5, 0, 0},          // after day and month, a small year
    ParseCase{" ", "", true, 0, 0, 0, 0, 0, 0}));

// The separator decides the order. With spaces the month comes first, so "10 11 1900" is 11
// October; with slashes or dots the day comes first, so "5/12/1900" is 5 December. Two numbers are
// month and year, which makes "5 31" May of the year 31. A part out of range is dropped and the
// date still counts as understood: "13 1900" displays as an empty text.
INSTANTIATE_TEST_SUITE_P(NumericForms, DateParse, ::testing::Values(
    ParseCase{"10 11 1900", "11 Oct 1900", true, 0, 1900, 10, 11, 0, 0},   // month day year
    ParseCase{"1 2 3", "2 Jan 3", true, 0, 3, 1, 2, 0, 0},
    ParseCase{"5 31", "May 31", true, 0, 31, 5, 0, 0, 0},
    ParseCase{"5 1900", "May 1900", true, 0, 1900, 5, 0, 0, 0},            // month year
    ParseCase{"13 1900", "", true, 0, 0, 0, 0, 0, 0},                      // bad month stores nothing
    ParseCase{"12 40 1900", "Dec ", true, 0, 0, 12, 0, 0, 0},              // bad day keeps the month
    ParseCase{"12 99999", "", true, 0, 0, 0, 0, 0, 0},                     // year past 16 bits
    ParseCase{"12/1900", "Dec 1900", true, 0, 1900, 12, 0, 0, 0},
    ParseCase{"13/1900", "", true, 0, 0, 0, 0, 0, 0},
    ParseCase{"25/12/1900", "25 Dec 1900", true, 0, 1900, 12, 25, 0, 0},
    ParseCase{"25.12.1900", "25 Dec 1900", true, 0, 1900, 12, 25, 0, 0},
    ParseCase{"12/25/1900", "12 1900", true, 0, 1900, 0, 12, 0, 0},        // 25 cannot be placed
    ParseCase{"25/1/1900", "25 Jan 1900", true, 0, 1900, 1, 25, 0, 0},     // dd/m/yyyy
    ParseCase{"5/12/1900", "5 Dec 1900", true, 0, 1900, 12, 5, 0, 0},      // d/mm/yyyy
    ParseCase{"5/1/1900", "5 Jan 1900", true, 0, 1900, 1, 5, 0, 0},        // d/m/yyyy
    ParseCase{"1750/1751", "1750/1751", true, 0, 1750, 0, 0, 1751, 0},
    ParseCase{"1750.1751", "1750/1751", true, 0, 1750, 0, 0, 1751, 0},
    ParseCase{"<1900>", "1900", true, 0, 1900, 0, 0, 0, 0}));

// Several words share a number and are displayed in one short form: ABOUT, AROUND and SAY all give
// 6 and "Abt". INT and TO keep their numbers 10 and 5 but display the bare date. TO between two
// dates only separates them when no keyword leads, so "1900 TO 1910" has qualifier 0 and displays
// with a slash.
INSTANTIATE_TEST_SUITE_P(Qualifiers, DateParse, ::testing::Values(
    ParseCase{"BEF 1900", "Bef 1900", true, 1, 1900, 0, 0, 0, 0},
    ParseCase{"BEF. 1900", "Bef 1900", true, 1, 1900, 0, 0, 0, 0},
    ParseCase{"before 1900", "Bef 1900", true, 1, 1900, 0, 0, 0, 0},
    ParseCase{"AFT 1900", "Aft 1900", true, 2, 1900, 0, 0, 0, 0},
    ParseCase{"AFTER 1900", "Aft 1900", true, 2, 1900, 0, 0, 0, 0},
    ParseCase{"ABOUT 1900", "Abt 1900", true, 6, 1900, 0, 0, 0, 0},
    ParseCase{"AROUND 1900", "Abt 1900", true, 6, 1900, 0, 0, 0, 0},
    ParseCase{"SAY 1900", "Abt 1900", true, 6, 1900, 0, 0, 0, 0},
    ParseCase{"EST 1900", "Est 1900", true, 7, 1900, 0, 0, 0, 0},
    ParseCase{"CIR. 1900", "Cir 1900", true, 8, 1900, 0, 0, 0, 0},
    ParseCase{"CAL 1900", "Cal 1900", true, 9, 1900, 0, 0, 0, 0},
    ParseCase{"INT 1850", "1850", true, 10, 1850, 0, 0, 0, 0},
    ParseCase{"INT 1850 (from a note)", "INT 1850 (FROM A NOTE)", false, 10, 1850, 0, 0, 0, 0},
    ParseCase{"ABT", "Abt ", true, 6, 0, 0, 0, 0, 0},
    ParseCase{"BE 1900", "BE 1900", false, 0, 0, 0, 0, 0, 0},
    ParseCase{"FROM 1850 TO 1860", "From 1850 to 1860", true, 4, 1850, 0, 0, 1860, 0},
    ParseCase{"FROM 1850", "From 1850", true, 4, 1850, 0, 0, 0, 0},
    ParseCase{"TO 1860", "1860", true, 5, 1860, 0, 0, 0, 0},
    ParseCase{"BET 1 JAN 1700 AND 1710", "Bet 1 Jan 1700 and 1710", true, 3, 1700, 1, 1, 1710, 0},
    ParseCase{"1900 TO 1910", "1900/1910", true, 0, 1900, 0, 0, 1910, 0},   // no leading keyword
    ParseCase{"1 JAN 1900 1901", "1 Jan 1900/1901", true, 0, 1900, 1, 1, 1901, 0}));

// The calendar is stored even when the rest is not understood. Month numbers of other calendars go
// through the same display names, so Hebrew month 1 shows as "Jan". The year 5700 falls under the
// rule that 3000 and over is a word, which turns the whole text into plain words, though day 1 and
// month 1 stay readable.
INSTANTIATE_TEST_SUITE_P(Calendars, DateParse, ::testing::Values(
    ParseCase{"@#DHEBREW@ 1 TSH", "1 Jan ", true, 0, 0, 1, 1, 0, 2},
    ParseCase{"@#DHEBREW@ 1 ELL", "1 ", true, 0, 0, 13, 1, 0, 2},       // month 13 has no display name
    ParseCase{"@#DHEBREW@ 1 TSH 5700", "@#DHEBREW@ 1 TSH 5700", false, 0, 0, 1, 1, 0, 2},
    ParseCase{"@#DFRENCH R@ 1 VEND 11", "@#DFRENCH R@ 1 VEND 11", false, 0, 0, 0, 0, 0, 3},
    ParseCase{"@#DJULIAN@ 1 JAN 1700", "1 Jan 1700", true, 0, 1700, 1, 1, 0, 1},
    ParseCase{"@#DGREGORIAN@ 1 FEB 1700", "1 Feb 1700", true, 0, 1700, 2, 1, 0, 0},
    ParseCase{"@#DROMAN@ 1 JAN 1700", "@#DROMAN@ 1 JAN 1700", false, 0, 0, 0, 1, 1700, 4},
    ParseCase{"@#DUNKNOWN@ 1700", "1700", true, 0, 1700, 0, 0, 0, 5},
    ParseCase{"ABT @#DJULIAN@ 1700", "Abt 1700", true, 6, 1700, 0, 0, 0, 1}));

TEST(Date, EmptyTextIsInvalidAndAnswersNothing)
{
    WDate d("");
    EXPECT_FALSE(d.IsValid());
    EXPECT_EQ(d.GetText(), "");
    EXPECT_EQ(d.GetDisplayText(), "");
    EXPECT_EQ(d.GetYear(), 0);
    EXPECT_EQ(d.GetQualifier(), 0);
    // Every question to an invalid date has a neutral answer, 0 or an empty text, so callers can
    // ask without testing IsValid first.
    EXPECT_EQ(d.DayNumber(2), 0);
    EXPECT_EQ(d.GetMonthName(), "");
    EXPECT_FALSE(WDate().IsValid());

    // SetText replaces everything, also a previous understood date.
    WDate reused("BEF 25 DEC 1900");
    reused.SetText("");
    EXPECT_FALSE(reused.IsValid());
    EXPECT_EQ(reused.GetQualifierLetter(), "");
}

TEST(Date, UnknownWordsKeepTheUpperCasedText)
{
    // One word that is not understood is enough to make the whole text plain words: "née 1900"
    // contains a year but is not exact.
    struct { const char* In; const char* Text; } cases[] = {
        {"hello world", "HELLO WORLD"},
        {"née 1900", "NÉE 1900"},                 // any letter is upper-cased
        {"šœžÿ łódź", "ŠŒŽŸ ŁÓDŹ"},
        {"÷ß 李", "÷ß 李"},                       // no upper case for these
        {"ABT \xC6", "ABT \uFFFD"},              // not UTF-8: the reader should have decoded it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.In);
        WDate d(c.In);
        EXPECT_TRUE(d.IsValid());
        EXPECT_FALSE(d.IsExact());
        EXPECT_EQ(d.GetText(), c.Text);
        EXPECT_EQ(d.GetDisplayText(), c.Text);
    }
}

TEST(Date, QualifierLettersAndMonthNames)
{
    // Only before, after, about, circa and estimated have a letter, and about and circa share "c".
    // The other qualifiers answer an empty text, as does a date without one.
    struct { const char* Text; const char* Letter; const char* Month; } cases[] = {
        {"BEF JAN 1900", "b", "Jan"}, {"AFT FEB 1900", "a", "Feb"}, {"ABT MAR 1900", "c", "Mar"},
        {"CIR APR 1900", "c", "Apr"}, {"EST MAY 1900", "e", "May"}, {"CAL JUN 1900", "", "Jun"},
        {"BET JUL 1900 AND 1901", "", "Jul"}, {"INT AUG 1900", "", "Aug"}, {"SEP 1900", "", "Sep"},
        {"OCT 1900", "", "Oct"}, {"NOV 1900", "", "Nov"}, {"DEC 1900", "", "Dec"}, {"1900", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        WDate d(c.Text);
        EXPECT_EQ(d.GetQualifierLetter(), c.Letter);
        EXPECT_EQ(d.GetMonthName(), c.Month);
    }
}

TEST(Date, TodayComesFromTheClock)
{
    // A fixed clock of year, month and day keeps the result the same on whatever day the test
    // runs; the ages below rely on it.
    const WFixedClock clock({2024, 3, 5});
    WDate today("TODAY", clock);
    EXPECT_TRUE(today.IsValid());
    EXPECT_TRUE(today.IsExact());
    EXPECT_EQ(today.GetText(), "5 MAR 2024");
    EXPECT_EQ(today.GetDisplayText(), "5 Mar 2024");
    EXPECT_EQ(today.GetQualifier(), 0);
    EXPECT_EQ(today.GetYear(), 2024);
    EXPECT_EQ(today.GetMonth(), 3);
    EXPECT_EQ(today.GetDay(), 5);

    WDateDiff age;
    // The hundredth anniversary falls on the clock's day, so the year counts as complete. A birth
    // one day later gives 99.
    ASSERT_TRUE(age.Compute(WDate("5 MAR 1924"), today));
    EXPECT_EQ(age.GetText(), "100");
    ASSERT_TRUE(age.Compute(WDate("6 MAR 1924"), today));
    EXPECT_EQ(age.GetText(), "99");

    // Only the exact upper-case word means today.
    WDate lower("today", clock);
    EXPECT_FALSE(lower.IsExact());
    EXPECT_EQ(lower.GetText(), "TODAY");
}

TEST(Date, SetDayMonthYearBuildsAndParsesTheText)
{
    struct { int Day, Month, Year; const char* Text; const char* Display; } cases[] = {
        {25, 12, 1900, "25 DEC 1900", "25 Dec 1900"},
        {0, 12, 1900, "DEC 1900", "Dec 1900"},
        {0, 0, 1900, "1900", "1900"},
        {7, 0, 1900, "7 1900", "Jul 1900"},   // read back as month and year
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Text);
        // The object already holds "ABT 1700", so a qualifier or year that survived the call would
        // show up.
        WDate d("ABT 1700");
        // The parts are written as a text and that text is read again, so a combination the reader
        // takes differently changes meaning: day 7 without a month becomes "7 1900", which is July
        // 1900.
        d.SetDayMonthYear(c.Day, c.Month, c.Year);
        EXPECT_EQ(d.GetText(), c.Text);
        EXPECT_EQ(d.GetDisplayText(), c.Display);
        EXPECT_EQ(d.GetQualifier(), 0);
    }
}

TEST(Date, ReadersBuildDatesFromParts)
{
    // Year and Present are enough for a usable part; day and month stay 0 and count as missing.
    DateRec first;
    first.Year = 1850;
    first.Present = 1;
    WDate about;
    about.SetParts(QualifierAbout, first);
    EXPECT_TRUE(about.IsValid());
    EXPECT_TRUE(about.IsExact());
    EXPECT_EQ(about.GetDisplayText(), "Abt 1850");
    // A date built from parts takes its display form as its text, so this is "Abt 1850" and not
    // the upper case that a parsed text would have.
    EXPECT_EQ(about.GetText(), "Abt 1850");
    EXPECT_EQ(about.Compare(WDate("EST 1850")), 0);

    // Third to fifth come day, month and year: 15, 3, 44 is displayed as "15 Mar 44 BC". The
    // second part has only a year, which gives "43 BC" after the slash.
    DateRec bc{1, 0, 15, 3, 44, 1};
    DateRec secondBc{1, 0, 0, 0, 43, 1};
    WDate before;
    before.SetParts(QualifierBefore, bc, secondBc);
    EXPECT_EQ(before.GetDisplayText(), "Bef 15 Mar 44 BC/43 BC");

    DateRec second;
    second.Year = 1860;
    second.Present = 1;
    WDate either;
    either.SetParts(QualifierOr, first, second);
    EXPECT_EQ(either.GetDisplayText(), "1850 or 1860");
    WDate say;
    // Say has its own display when it is set through parts, whereas the word SAY in a text is read
    // as about.
    say.SetParts(QualifierSay, first);
    EXPECT_EQ(say.GetDisplayText(), "Say 1850");

    WDate status;
    status.SetTextOnly("CHILD");
    EXPECT_TRUE(status.IsValid());
    EXPECT_FALSE(status.IsExact());
    EXPECT_EQ(status.GetDisplayText(), "CHILD");
    // Plain words sort before any understood date, also when they were set directly.
    EXPECT_EQ(status.Compare(WDate("1900")), -1);
}

// ---------------------------------------------------------------- comparing

struct CompareCase {
    const char* A;
    const char* B;
    // The answer for A against B: -1, 0 or 1. The test negates it for the swapped order, so the
    // answer -2 for "not comparable" does not fit in this table and has a test of its own.
    int Expected;
};

std::ostream& operator<<(std::ostream& os, const CompareCase& c)
{
    return os << '"' << c.A << "\" vs \"" << c.B << '"';
}

class DateCompare : public ::testing::TestWithParam<CompareCase> {};

TEST_P(DateCompare, OrdersBothWays)
{
    const CompareCase& c = GetParam();
    WDate a(c.A), b(c.B);
    EXPECT_EQ(a.Compare(b), c.Expected);
    EXPECT_EQ(b.Compare(a), -c.Expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DateCompare, ::testing::Values(
    CompareCase{"25 DEC 1900", "DEC 1900", 1},
    CompareCase{"BEF 1900", "1900", -1},
    CompareCase{"ABT 1900", "EST 1900", 0},
    CompareCase{"1900", "JAN 1900", -1},          // a missing part counts as 0
    CompareCase{"1901", "DEC 1900", 1},
    CompareCase{"2 JAN 1900", "1 FEB 1900", -1},
    CompareCase{"1 JAN 1900", "1 JAN 1900", 0},
    CompareCase{"FROM 1900 TO 1950", "1900", 0},  // only the first part counts
    CompareCase{"BET 1900 AND 1910", "BEF 1900", 0},
    CompareCase{"INT 1900", "ABT 1900", 0},
    CompareCase{"UNKNOWN", "1 JAN 1", -1},        // text-only dates sort first
    CompareCase{"UNKNOWN", "DEAD", 1},            // two texts: bytes
    CompareCase{"ABC", "ABCD", -1},
    CompareCase{"\xC9T\xC9", "ZZZ", 1}));         // bytes compare unsigned

TEST(DateCompare, QualifierTieBreaksOnTheSameDay)
{
    const char* texts[] = {"1900", "BEF 1900", "AFT 1900", "ABT 1900", "EST 1900", "CIR 1900", "CAL 1900"};
    // The row is the left date and the column the right one, in the order of texts. Before sorts
    // ahead of everything and after behind everything; the four approximate forms come ahead of
    // the plain year. ABT ties with EST, CIR and CAL, while those three order among themselves as
    // CAL, CIR, EST. That makes row 4, column 5 (EST against CIR) 1.
    const int expected[7][7] = {
        {0, 1, -1, 1, 1, 1, 1},
        {-1, 0, -1, -1, -1, -1, -1},
        {1, 1, 0, 1, 1, 1, 1},
        {-1, 1, -1, 0, 0, 0, 0},
        {-1, 1, -1, 0, 0, 1, 1},
        {-1, 1, -1, 0, -1, 0, 1},
        {-1, 1, -1, 0, -1, -1, 0},
    };
    for (int i = 0; i < 7; ++i)
        for (int j = 0; j < 7; ++j) {
            SCOPED_TRACE(std::string(texts[i]) + " vs " + texts[j]);
            EXPECT_EQ(WDate(texts[i]).Compare(WDate(texts[j])), expected[i][j]);
        }
    // The tie-break only applies to equal days.
    EXPECT_EQ(WDate("AFT 1899").Compare(WDate("BEF 1900")), -1);
}

TEST(DateCompare, InvalidOrMissingIsNotComparable)
{
    WDate empty(""), year("1900"), text("UNKNOWN");
    EXPECT_EQ(empty.Compare(year), -2);
    EXPECT_EQ(empty.Compare(text), -2);
    // An invalid date is not even equal to itself, so code that sorts or searches must treat -2
    // separately from -1.
    EXPECT_EQ(empty.Compare(empty), -2);
    EXPECT_EQ(year.Compare(nullptr), -2);
    EXPECT_EQ(text.Compare(nullptr), -2);
}

// ---------------------------------------------------------------- differences

struct DiffCase {
    const char* A;
    const char* B;
    bool Computed;
    // True only when both dates are complete to the day and carry no qualifier. Otherwise the text
    // starts with "~".
    bool Exact;
    // Exact results count the days strictly between the two dates: 28 February to 1 March 1900
    // gives 0 and the same day twice gives -1.
    int Days;
    int Years;
    const char* Text;
};

std::ostream& operator<<(std::ostream& os, const DiffCase& c)
{
    return os << '"' << c.A << "\" to \"" << c.B << '"';
}

class DateDiff : public ::testing::TestWithParam<DiffCase> {};

TEST_P(DateDiff, DaysYearsAndText)
{
    const DiffCase& c = GetParam();
    WDate a(c.A), b(c.B);
    WDateDiff diff;
    EXPECT_EQ(diff.Compute(a, b), c.Computed);
    EXPECT_EQ(diff.IsExact(), c.Exact);
    EXPECT_EQ(diff.GetDays(), c.Days);
    // Years and text are only checked for a computed result, and the reversed call below would
    // fail its assertion for a refused pair.
    if (!c.Computed) return;
    EXPECT_EQ(diff.GetYears(), c.Years);
    EXPECT_EQ(diff.GetText(), c.Text);
    // The order of the two dates does not matter.
    WDateDiff reversed;
    ASSERT_TRUE(reversed.Compute(b, a));
    EXPECT_EQ(reversed.GetDays(), c.Days);
    EXPECT_EQ(reversed.GetText(), c.Text);
}

INSTANTIATE_TEST_SUITE_P(Exact, DateDiff, ::testing::Values(
    // Whole years count anniversaries: on the birthday the year is complete.
    DiffCase{"1 JAN 1900", "1 JAN 1901", true, true, 364, 1, "1"},
    DiffCase{"1 JAN 1900", "2 JAN 1901", true, true, 365, 1, "1"},
    DiffCase{"1 JAN 1900", "31 DEC 1900", true, true, 363, 0, "0"},
    DiffCase{"1 JAN 1900", "1 JAN 1950", true, true, 18261, 50, "50"},
    DiffCase{"2 JAN 1900", "1 JAN 1950", true, true, 18260, 49, "49"},
    DiffCase{"15 JUN 1900", "14 JUN 2000", true, true, 36523, 99, "99"},
    DiffCase{"15 JUN 1900", "15 JUN 2000", true, true, 36524, 100, "100"},
    DiffCase{"29 FEB 1904", "28 FEB 1905", true, true, 364, 0, "0"},
    DiffCase{"29 FEB 1904", "1 MAR 1905", true, true, 365, 1, "1"},
    DiffCase{"28 FEB 1900", "1 MAR 1900", true, true, 0, 0, "0"},
    DiffCase{"28 FEB 1904", "1 MAR 1904", true, true, 1, 0, "0"},
    DiffCase{"1 JAN 1900", "1 JAN 1900", true, true, -1, 0, "0"}));

// Here both end days count, so 1 January 1900 to 1 January 1950 is 18262 + 1 = 18263, two more
// than in the exact table. A missing day or month acts like the first one: 1 January 1900 to March
// 1904 is 1520 days to 1 March, plus 1, which is 1521. One qualifier on either side is enough to
// make the result approximate.
INSTANTIATE_TEST_SUITE_P(Approximate, DateDiff, ::testing::Values(
    DiffCase{"1900", "1901", true, false, 366, 1, "~1"},
    DiffCase{"JAN 1900", "DEC 1900", true, false, 335, 0, "~0"},
    DiffCase{"ABT 1 JAN 1900", "1 JAN 1950", true, false, 18263, 50, "~50"},
    DiffCase{"1 JAN 1900", "1950", true, false, 18263, 50, "~50"},
    DiffCase{"FROM 1 JAN 1900 TO 1910", "1 JAN 1950", true, false, 18263, 50, "~50"},
    DiffCase{"1 JAN 1900", "MAR 1904", true, false, 1521, 4, "~4"}));

// Plain words or an empty text on either side leave nothing to count from, so no result is formed.
INSTANTIATE_TEST_SUITE_P(NotComputed, DateDiff, ::testing::Values(
    DiffCase{"1850", "UNKNOWN", false, false, 0, 0, ""},
    DiffCase{"", "1850", false, false, 0, 0, ""},
    DiffCase{"1850", "", false, false, 0, 0, ""}));

TEST(DateDiff, MissingDateIsNotComputedAndClearsTheLastResult)
{
    WDate a("1 JAN 1900"), b("1 JAN 1950");
    WDateDiff diff;
    ASSERT_TRUE(diff.Compute(a, b));
    EXPECT_FALSE(diff.Compute(&a, nullptr));
    // The earlier success had set 18261 days, so a refused call has to reset the object and not
    // merely return false.
    EXPECT_EQ(diff.GetDays(), 0);
    EXPECT_FALSE(diff.IsExact());
    EXPECT_FALSE(diff.Compute(nullptr, &b));
}

// ---------------------------------------------------------------- day numbers and arithmetic

using std::chrono::day;
using std::chrono::month;
using std::chrono::sys_days;
using std::chrono::year;
using std::chrono::year_month_day;

// Day 1 is 1 January of year 1 in the proleptic Gregorian calendar.
int ReferenceDayNumber(int y, int m, int d)
{
    const sys_days value{year_month_day{year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}}};
    const sys_days origin{year_month_day{year{1}, month{1}, day{1}}};
    // The difference to the origin is 0 for the first day, hence the + 1: 31 December of year 1 is
    // 364 + 1 = 365.
    return static_cast<int>((value - origin).count()) + 1;
}

year_month_day FirstPart(const WDate& d)
{
    // Nothing is normalised here, since comparing two year_month_day values compares their fields.
    // An impossible day such as 31 February therefore shows up as a mismatch.
    return {year{d.GetYear()}, month{static_cast<unsigned>(d.GetMonth())}, day{static_cast<unsigned>(d.GetDay())}};
}

// Built from parts: a year of 3000 or more cannot be written as a date text.
WDate MakeDate(const year_month_day& ymd)
{
    DateRec part;
    part.Day = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.day()));
    part.Month = static_cast<std::uint16_t>(static_cast<unsigned>(ymd.month()));
    // std::chrono years end at 32767, so a positive year fits the 16 bits without loss.
    part.Year = static_cast<std::uint16_t>(static_cast<int>(ymd.year()));
    part.Present = 1;
    WDate d;
    d.SetParts(QualifierNone, part);
    return d;
}

TEST(DateNumber, CountsDaysFromTheStartOfTheCalendar)
{
    EXPECT_EQ(WDate("1 JAN 1").DayNumber(2), 1);
    EXPECT_EQ(WDate("31 DEC 1").DayNumber(2), 365);
    // Across the whole range of years, against the standard library's calendar.
    for (int y = 1; y <= 32000; y += 7)
        for (int m = 1; m <= 12; m += 5) {
            // Gives a day from 1 to 28, which exists in every month, and varies it from date to
            // date: year 1, month 1 gives 1 + 14 % 28 = 15. The year step of 7 shares no factor
            // with 400, so all positions in the leap-year cycle come up.
            const int d = 1 + (y * 13 + m) % 28;
            const WDate date = MakeDate({year{y}, month{static_cast<unsigned>(m)}, day{static_cast<unsigned>(d)}});
            ASSERT_EQ(date.DayNumber(2), ReferenceDayNumber(y, m, d)) << date.GetText();
        }
    // Lower precisions drop the day, then the months (keeping the leap day from March on).
    EXPECT_EQ(WDate("15 MAR 1904").DayNumber(1), ReferenceDayNumber(1904, 3, 1) - 1);
    // Precision 0 starts one below 1 January, and in a leap year a date from March on adds one for
    // the leap day. So 15 March 1904 lands on 1 January itself, while 15 February 1904 and 15
    // March 1900 stay one below.
    EXPECT_EQ(WDate("15 MAR 1904").DayNumber(0), ReferenceDayNumber(1904, 1, 1));
    EXPECT_EQ(WDate("15 FEB 1904").DayNumber(0), ReferenceDayNumber(1904, 1, 1) - 1);
    EXPECT_EQ(WDate("15 MAR 1900").DayNumber(0), ReferenceDayNumber(1900, 1, 1) - 1);
}

struct StepCase {
    const char* Start;
    const char* Op;
    int N;
    // When false, the step is refused and the date must stay as it was; Display is then not used.
    bool Done;
    const char* Display;
};

std::ostream& operator<<(std::ostream& os, const StepCase& c)
{
    return os << c.Op << '(' << c.N << ") on \"" << c.Start << '"';
}

class DateStep : public ::testing::TestWithParam<StepCase> {};

TEST_P(DateStep, ChangesTheFirstPartOnly)
{
    const StepCase& c = GetParam();
    WDate d(c.Start);
    // Taken before the step, because a refused step is checked against this text.
    const std::string before = d.GetDisplayText();
    const std::string op = c.Op;
    bool done = false;
    // The operation is chosen by name, and a misspelt name in the table fails the test instead of
    // passing as a refused step.
    if (op == "AddDays") done = d.AddDays(c.N);
    else if (op == "SubtractDays") done = d.SubtractDays(c.N);
    else if (op == "AddMonths") done = d.AddMonths(c.N);
    else if (op == "SubtractMonths") done = d.SubtractMonths(c.N);
    else if (op == "AddYears") done = d.AddYears(c.N);
    else if (op == "SubtractYears") done = d.SubtractYears(c.N);
    else FAIL() << "unknown operation " << op;
    EXPECT_EQ(done, c.Done);
    EXPECT_EQ(d.GetDisplayText(), c.Done ? std::string(c.Display) : before);
    EXPECT_EQ(d.GetText(), WDate(c.Start).GetText());  // the stored text never follows
}

// Month steps shorten the day to the length of the new month, so 31 January becomes 28 or 29
// February, but year steps do not: 29 February 1904 plus a year stays the 29th. A negative count
// steps the other way. With month 0 the day runs on to 31, so day 12 plus 20 is 32, which is 1
// January of the same year. INT_MIN has no positive counterpart in an int, so it cannot simply be
// negated to turn one direction into the other.
INSTANTIATE_TEST_SUITE_P(Steps, DateStep, ::testing::Values(
    StepCase{"31 JAN 1901", "AddMonths", 1, true, "28 Feb 1901"},
    StepCase{"31 JAN 1904", "AddMonths", 1, true, "29 Feb 1904"},
    StepCase{"15 NOV 1900", "AddMonths", 3, true, "15 Feb 1901"},
    StepCase{"15 JAN 1900", "SubtractMonths", 1, true, "15 Dec 1899"},
    StepCase{"31 MAR 1900", "SubtractMonths", 1, true, "28 Feb 1900"},
    StepCase{"JAN 1900", "SubtractMonths", 25, true, "Dec 1897"},
    StepCase{"29 FEB 1904", "AddYears", 1, true, "29 Feb 1905"},
    StepCase{"ABT 1900", "SubtractYears", 5, true, "Abt 1895"},
    StepCase{"1 MAR 1900", "SubtractDays", 1, true, "28 Feb 1900"},
    StepCase{"1 MAR 1904", "SubtractDays", 1, true, "29 Feb 1904"},
    StepCase{"1 JAN 1901", "SubtractDays", 1, true, "31 Dec 1900"},
    StepCase{"31 DEC 1900", "AddDays", 1, true, "1 Jan 1901"},
    StepCase{"28 FEB 1900", "AddDays", 1, true, "1 Mar 1900"},
    StepCase{"1 JAN 1900", "AddDays", -1, true, "31 Dec 1899"},
    StepCase{"25 DEC", "AddDays", 7, true, "1 Jan "},           // no year: stays without one
    StepCase{"5 JAN", "SubtractMonths", 1, true, "5 Dec "},
    StepCase{"12/25/1900", "AddDays", 20, true, "1 Jan 1900"},  // day without a month
    StepCase{"1900", "AddDays", 1, false, ""},                  // each step needs its part
    StepCase{"1900", "AddMonths", 1, false, ""},
    StepCase{"25 DEC", "AddYears", 1, false, ""},
    StepCase{"UNKNOWN", "AddDays", 1, false, ""},
    StepCase{"", "AddYears", 1, false, ""},
    StepCase{"1 JAN 1", "SubtractDays", 1, false, ""},          // no year 0 and nothing past 65535
    StepCase{"1 JAN 1", "SubtractMonths", 1, false, ""},
    StepCase{"1 JAN 1", "SubtractYears", 1, false, ""},
    StepCase{"1 JAN 1900", "AddDays", INT_MAX, false, ""},
    StepCase{"1 JAN 1900", "SubtractDays", INT_MAX, false, ""},
    StepCase{"1 JAN 1900", "AddDays", INT_MIN, false, ""},
    StepCase{"JAN 1900", "AddMonths", INT_MAX, false, ""},
    StepCase{"1900", "AddYears", INT_MAX, false, ""},
    StepCase{"1900", "SubtractYears", INT_MIN, false, ""}));

TEST(DateStep, DayStepsAgreeWithTheCalendar)
{
    const year_month_day starts[] = {
        {year{1}, month{1}, day{1}}, {year{1582}, month{10}, day{15}}, {year{1899}, month{12}, day{31}},
        {year{1900}, month{2}, day{28}}, {year{2000}, month{2}, day{29}}, {year{2023}, month{7}, day{31}},
    };
    for (const auto& start : starts)
        for (int n : {1, 27, 31, 59, 365, 366, 1000, 36524, 36525, 146097, 1000000}) {
            WDate forward = MakeDate(start);
            SCOPED_TRACE(forward.GetText() + " +/- " + std::to_string(n));
            ASSERT_TRUE(forward.AddDays(n));
            EXPECT_EQ(FirstPart(forward), year_month_day{sys_days{start} + std::chrono::days{n}});
            WDate back = MakeDate(start);
            const year_month_day expected{sys_days{start} - std::chrono::days{n}};
            // A step that would land before year 1 must be refused: going back 1 from 1 January of
            // year 1 would need year 0. A million days is over 2700 years, so that count is
            // refused for all the starts.
            EXPECT_EQ(back.SubtractDays(n), static_cast<int>(expected.year()) >= 1);
            if (static_cast<int>(expected.year()) >= 1) {
                EXPECT_EQ(FirstPart(back), expected);
            }
        }
}

TEST(DateStep, YearsStayWithinTheirSixteenBits)
{
    WDate last = MakeDate({year{32767}, month{12}, day{31}});
    DateRec top = last.GetFirstDate();
    // std::chrono cannot hold this year, so the date is built with 32767 first and the year is
    // then raised directly in the part.
    top.Year = 65535;
    last.SetParts(QualifierNone, top);
    EXPECT_FALSE(last.AddDays(1));
    EXPECT_FALSE(last.AddMonths(1));
    EXPECT_FALSE(last.AddYears(1));
    EXPECT_EQ(last.GetDisplayText(), "31 Dec 65535");
    // The year 65535 is not a leap year, so 365 days back is the same day one year earlier.
    EXPECT_TRUE(last.SubtractDays(365));
    EXPECT_EQ(last.GetDisplayText(), "31 Dec 65534");
}

TEST(DateStep, SetDayAndMonthOverwriteUnchecked)
{
    WDate d("25 DEC 1900");
    d.SetDay(0);
    EXPECT_EQ(d.GetDisplayText(), "Dec 1900");
    d.SetMonth(0);
    // Day 31 is accepted with no month set; the setters store what they get, and a 0 simply drops
    // that part from the display.
    d.SetDay(31);
    EXPECT_EQ(d.GetDisplayText(), "31 1900");
    WDate empty("");
    empty.SetDay(5);
    // On an invalid date the setter has no effect, so setting a day does not make it valid.
    EXPECT_EQ(empty.GetDay(), 0);
}

// ---------------------------------------------------------------- hostile texts

TEST(DateHostile, ExtremeTextsNeverCrash)
{
    std::string manyTokens = "1 JAN 1900 TO 1 JAN 1910";
    for (int i = 0; i < 2000; ++i) manyTokens += " X";
    WDate many(manyTokens);
    EXPECT_TRUE(many.IsExact());   // words past the second part are never read
    EXPECT_EQ(many.GetDisplayText(), "1 Jan 1900/1910");

    WDate longWord(std::string(100000, 'A'));
    EXPECT_FALSE(longWord.IsExact());
    // The text is kept at full length, so no fixed limit may cut a long word.
    EXPECT_EQ(longWord.GetText().size(), 100000u);

    const char* texts[] = {
        "9999999 9999999 9999999", "99999999999999999999", "31 9999999", "JAN 9999999",
        "@#D", "@#DH", "@#DHEBREW@", "<>", "<12345>", "//////", "-", "BET AND", "FROM TO",
        "ABT ABT ABT", "1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1", "00/00/0000", "99/99/9999", "0 0 0",
    };
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        WDate d(t);
        EXPECT_TRUE(d.IsValid());
        EXPECT_LE(d.GetYear(), 65535);
        EXPECT_EQ(d.Compare(d), 0);
        // The results are ignored because some of these texts have the part a step needs and
        // others do not; what counts is that the largest steps return.
        d.AddDays(INT_MAX);
        d.SubtractMonths(INT_MAX);
        (void)d.GetDisplayText();
    }

    // A zero byte ends the stored text.
    WDate withZero(std::string_view("1900\0 X", 7));
    EXPECT_EQ(withZero.GetText(), "1900");
    EXPECT_TRUE(withZero.IsExact());
}

TEST(DateHostile, RandomTextsCompareConsistently)
{
    const char* pieces[] = {"ABT", "BET", "AND", "FROM", "TO", "INT", "1", "12", "31", "1900", "3000", "99999",
                            "JAN", "FEBRUARY", "TSH", "VEND", "@#DHEBREW@", "@#DJULIAN@", "/", "-", ".", "<",
                            ">", "(", "\xE2", "\xA5", "X", "0", "7"};
    // The fixed seed gives the same texts on every run, so a failure can be repeated.
    std::mt19937 random(20240305);
    std::vector<WDate> dates;
    for (int i = 0; i < 4000; ++i) {
        std::string text;
        // Between 0 and 7 pieces. About one in five is replaced by a random byte, and about a
        // third have no space after them, so that words also run together.
        const int count = static_cast<int>(random() % 8);
        for (int k = 0; k < count; ++k) {
            if (random() % 5 == 0) text += static_cast<char>(random() % 256);
            else text += pieces[random() % (sizeof pieces / sizeof pieces[0])];
            if (random() % 3) text += ' ';
        }
        dates.emplace_back(text);
    }
    WDateDiff diff;
    for (std::size_t i = 1; i < dates.size(); ++i) {
        const WDate& a = dates[i - 1];
        const WDate& b = dates[i];
        // Two dates that are not comparable answer -2 in both directions, which would break the
        // sign check below.
        if (!a.IsValid() || !b.IsValid()) continue;
        ASSERT_EQ(a.Compare(b), -b.Compare(a)) << a.GetText() << " | " << b.GetText();
        ASSERT_EQ(a.Compare(a), 0) << a.GetText();
        if (diff.Compute(a, b)) {
            // The dates come in random order, so this also checks that years are not negative when
            // the second date is the earlier one.
            ASSERT_GE(diff.GetYears(), 0);
        }
    }
}

// ---------------------------------------------------------------- real file

std::vector<std::string> DateValues(const std::filesystem::path& path)
{
    // Binary mode keeps the bytes as they are in the file, which is why a carriage return at the
    // end of a line is removed by hand.
    std::ifstream in(path, std::ios::binary);
    std::vector<std::string> values;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto tag = line.find(" DATE ");
        // The tag may start no later than position 2, which leaves room for a level number of one
        // or two digits. In "2 DATE 1401" it is found at 1 and the value starts at 1 + 6 = 7. The
        // same word further along in a line of text is skipped.
        if (tag != std::string::npos && tag <= 2) values.push_back(line.substr(tag + 6));
    }
    return values;
}

TEST(DateRealFile, EveryDateOfTheCatalogueParses)
{
    KINLOOM_REQUIRE_TESTDATA();
    const auto values = DateValues(kinloom::test::TestDataPath("gedcom7code-5x/date-all.ged"));
    // Without the exact count, an unreadable or shortened file would leave the loop below with
    // little or nothing to check.
    ASSERT_EQ(values.size(), 2917u);

    std::set<std::string> seen(values.begin(), values.end());
    int exact = 0;
    for (const auto& v : values) {
        WDate d(v);
        ASSERT_TRUE(d.IsValid()) << v;
        ASSERT_EQ(d.Compare(d), 0) << v;
        // A date that was not understood has to display its stored text unchanged, so nothing of
        // the original wording is lost.
        if (d.IsExact()) ++exact;
        else ASSERT_EQ(d.GetDisplayText(), d.GetText()) << v;
    }
    // B.C., GEDCOM 7 calendar names and phrases make most of the catalogue text-only.
    EXPECT_GT(exact, 100);
    EXPECT_LT(exact, 2917);

    struct { const char* Text; const char* Display; } samples[] = {
        {"1401", "1401"},
        {"OCT 1401", "Oct 1401"},
        {"12 AUG 1401", "12 Aug 1401"},
        {"NOV 1401/8", "8 Nov 1401"},        // the short dual year reads as a day
        {"1401/8", ""},                      // read as month 1401: not a month
        {"1401 B.C.", "1401 B.C."},
        {"JULIAN 1401", "JULIAN 1401"},
        {"TO 23 FEB 1042", "23 Feb 1042"},
        {"BET 1950 AND 302", "Bet 1950 and 302"},
        {"BET 12 OCT 1950 AND 22 JAN 92", "Bet 12 Oct 1950 and 22 Jan 92"},
        {"ABT 16 AUG 918/49", "Abt 16 Aug 918/49"},
        {"(THIS IS SOME TEXT)", "(THIS IS SOME TEXT)"},
        {"INT 799 (THIS IS SOME TEXT)", "INT 799 (THIS IS SOME TEXT)"},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.Text);
        // Confirms that each sample really occurs in the file, so the table cannot drift away from
        // it.
        EXPECT_EQ(seen.count(s.Text), 1u);
        EXPECT_EQ(WDate(s.Text).GetDisplayText(), s.Display);
    }
}

} // namespace
} // namespace kinloom
