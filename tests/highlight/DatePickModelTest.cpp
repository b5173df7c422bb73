// The date dialog's rules without widgets: the shown text, month and day
// choice, the step and century buttons, "Go to today", the year scale and
// its slider, and what the text field accepts.
#include "highlight/DatePickModel.h"

#include <gtest/gtest.h>

namespace kinloom {
namespace {

// Sets up a WDatePickModel, changes its date by one of several routes and compares the resulting
// date, text and year scale. Month and day choice, step buttons, slider and text field all act on
// one date, and the year scale is centred on a base year. SetDate, the steps, accepted text and
// "Go to today" move that base year at once, whereas a slider drag leaves it alone until release.
// The fixed clock makes today 5 March 2024.
const WFixedClock kClock({2024, 3, 5});

// Takes day, month, year, the reverse of SetDate's year, month, day.
void ExpectDate(const WDatePickModel& m, int day, int month, int year, const std::string& what)
{
    EXPECT_EQ(m.GetDay(), day) << what;
    EXPECT_EQ(m.GetMonth(), month) << what;
    EXPECT_EQ(m.GetYear(), year) << what;
}

using Labels = std::array<std::string, 5>;

TEST(DatePickModel, StartsTodayAndShowsTheDateCentredOnTheScale)
{
    WDatePickModel m(kClock);
    ExpectDate(m, 5, 3, 2024, "today");
    EXPECT_EQ(m.GetDateText(), "5 Mar 2024");

    m.SetDate(1900, 1, 15);
    EXPECT_EQ(m.GetDateText(), "15 Jan 1900");
    EXPECT_EQ(m.GetBaseYear(), 1900);
    // The slider runs around 100 as its centre, one year per position, so the five labels lie 50
    // years apart from 1800 to 2000.
    EXPECT_EQ(m.GetSliderPosition(), 100);
    EXPECT_EQ(m.GetScaleLabels(), (Labels{"1800", "1850", "1900", "1950", "2000"}));
    // The marker lies at position / 200 * 322 + 47, here 161 + 47 = 208. A label 40 wide is
    // centred on it and starts at 208 - 20 = 188. The scale's ends are 47 and 47 + 322 = 369.
    EXPECT_DOUBLE_EQ(m.GetMarkerX(), 208.0);
    EXPECT_EQ(m.GetYearLabelLeft(40), 188);
    EXPECT_DOUBLE_EQ(m.ScaleLabelX(0), 47.0);
    EXPECT_DOUBLE_EQ(m.ScaleLabelX(4), 369.0);

    // Missing parts are left out of the text.
    m.SetDate(1900, 0, 0);
    EXPECT_EQ(m.GetDateText(), "1900");
    m.SetDate(1900, 6, 0);
    EXPECT_EQ(m.GetDateText(), "Jun 1900");

    // Near the first years the labels before year 1 stay empty.
    m.SetDate(60, 1, 1);
    // The first label would be 60 - 100 = -40 and stays blank; the second is 60 - 50 = 10.
    EXPECT_EQ(m.GetScaleLabels(), (Labels{"", "10", "60", "110", "160"}));
}

TEST(DatePickModel, LargeFontsWidenTheScale)
{
    WDatePickModel m(kClock, WDatePickModel::LargeFontsScale);
    // (100/200*322+47)*1.235 = 256.88
    EXPECT_NEAR(m.GetMarkerX(), 256.88, 1e-9);
    // Pixel positions drop the fraction: 256.88 becomes 256. A label 41 wide starts 20.5 further
    // left, at 236.38, which becomes 236.
    EXPECT_EQ(m.GetMarkerLeft(), 256);
    EXPECT_EQ(m.GetYearLabelLeft(41), 236);
    EXPECT_NEAR(m.ScaleLabelX(4), 369 * 1.235, 1e-9);
}

TEST(DatePickModel, MonthAndDayChoiceKeepTheOtherParts)
{
    WDatePickModel m(kClock);
    m.SetDate(1900, 1, 31);
    m.ChooseMonth(4);
    // April has no 31st: the day becomes the month's last.
    ExpectDate(m, 30, 4, 1900, "April");
    // 1900 is no leap year, since a century year needs to be divisible by 400. The day goes from
    // 30 to 28.
    m.ChooseMonth(2);
    ExpectDate(m, 28, 2, 1900, "February 1900");
    m.ChooseDay(3);
    ExpectDate(m, 3, 2, 1900, "day 3");
    EXPECT_EQ(m.GetDateText(), "3 Feb 1900");
    // A month or day outside the calendar is ignored, not moved to the nearest valid one.
    m.ChooseMonth(13);
    m.ChooseDay(0);
    ExpectDate(m, 3, 2, 1900, "out of range");
    // A date without a day keeps none when the month changes.
    m.SetDate(1900, 5, 0);
    m.ChooseMonth(7);
    ExpectDate(m, 0, 7, 1900, "no day");
}

TEST(DatePickModel, StepAndCenturyButtons)
{
    // A step carries over into the next month or year and shortens the day where the target month
    // is shorter: 31 March back one month gives 28 February. A step that would leave the years 1
    // to 2999 is refused and changes nothing; a century back from 50 or on from 2950 is such a
    // case.
    struct Case {
        int year, month, day;
        WDatePart part;  // ignored for centuries
        bool century;
        int direction;
        bool done;
        int toYear, toMonth, toDay;
    } cases[] = {
        {2000, 3, 1, WDatePart::Day, false, -1, true, 2000, 2, 29},
        {1999, 12, 31, WDatePart::Day, false, 1, true, 2000, 1, 1},
        {1900, 3, 31, WDatePart::Month, false, -1, true, 1900, 2, 28},
        {1900, 12, 15, WDatePart::Month, false, 1, true, 1901, 1, 15},
        {1900, 6, 15, WDatePart::Year, false, -1, true, 1899, 6, 15},
        // 29 February steps a year into a year without one: the 28th.
        {1904, 2, 29, WDatePart::Year, false, 1, true, 1905, 2, 28},
        {1, 1, 1, WDatePart::Day, false, -1, false, 1, 1, 1},
        {1, 6, 1, WDatePart::Year, false, -1, false, 1, 6, 1},
        {2999, 12, 31, WDatePart::Day, false, 1, false, 2999, 12, 31},
        {1900, 6, 0, WDatePart::Day, false, 1, false, 1900, 6, 0},
        {1950, 5, 2, WDatePart::Year, true, -1, true, 1850, 5, 2},
        {1950, 5, 2, WDatePart::Year, true, 1, true, 2050, 5, 2},
        {2000, 2, 29, WDatePart::Year, true, 1, true, 2100, 2, 28},
        {50, 5, 2, WDatePart::Year, true, -1, false, 50, 5, 2},
        {2950, 5, 2, WDatePart::Year, true, 1, false, 2950, 5, 2},
    };
    for (const Case& c : cases) {
        WDatePickModel m(kClock);
        m.SetDate(c.year, c.month, c.day);
        const std::string what = std::to_string(c.day) + "/" + std::to_string(c.month) + "/" +
                                 std::to_string(c.year) + (c.century ? " century " : " step ") +
                                 std::to_string(c.direction);
        const bool done = c.century ? m.StepCentury(c.direction) : m.Step(c.part, c.direction);
        EXPECT_EQ(done, c.done) << what;
        ExpectDate(m, c.toDay, c.toMonth, c.toYear, what);
        // Holds for refused steps too: toYear is then the starting year, on which SetDate had
        // already centred the scale.
        EXPECT_EQ(m.GetBaseYear(), c.toYear) << what;
    }
}

TEST(DatePickModel, GoToTodayUsesTheClock)
{
    WDatePickModel m(kClock);
    m.SetDate(1850, 7, 12);
    m.GoToToday();
    // All three parts are replaced, not only the year.
    ExpectDate(m, 5, 3, 2024, "today");
    EXPECT_EQ(m.GetBaseYear(), 2024);
}

TEST(DatePickModel, DraggingTheSliderMovesTheYearAndReleasingRecentresTheScale)
{
    WDatePickModel m(kClock);
    m.SetDate(1900, 6, 15);
    // Each position is read against the unchanged base year 1900: 150 gives 1900 + 150 - 100 =
    // 1950. Were the base to follow the drag, the three moves would add up.
    for (int position : {110, 130, 150}) m.SliderMoved(position);
    EXPECT_TRUE(m.IsDragging());
    ExpectDate(m, 15, 6, 1950, "dragged");
    EXPECT_EQ(m.GetYearLabel(), "1950");
    EXPECT_EQ(m.GetBaseYear(), 1900);
    EXPECT_EQ(m.GetScaleLabels(), (Labels{"1800", "1850", "1900", "1950", "2000"}));
    EXPECT_EQ(m.GetSliderPosition(), 150);
    // 150 / 200 * 322 + 47 = 288.5, and the left edge drops the half.
    EXPECT_DOUBLE_EQ(m.GetMarkerX(), 288.5);
    EXPECT_EQ(m.GetMarkerLeft(), 288);

    // Release makes the dragged year the new centre and puts the slider back to 100, so the next
    // drag can reach another hundred years either way.
    m.SliderReleased(150);
    EXPECT_FALSE(m.IsDragging());
    ExpectDate(m, 15, 6, 1950, "released");
    EXPECT_EQ(m.GetBaseYear(), 1950);
    EXPECT_EQ(m.GetScaleLabels(), (Labels{"1850", "1900", "1950", "2000", "2050"}));
    EXPECT_EQ(m.GetSliderPosition(), 100);
    EXPECT_DOUBLE_EQ(m.GetMarkerX(), 208.0);

    // Back and forth while dragging counts from the scale's centre year.
    m.SliderMoved(180);
    // Counted from 1950: 180 gives 2030, then 40 gives 1950 - 60 = 1890, regardless of the
    // position before.
    m.SliderMoved(40);
    ExpectDate(m, 15, 6, 1890, "back");
    m.SliderReleased(40);
    EXPECT_EQ(m.GetBaseYear(), 1890);

    // The years stop at the first year.
    m.SetDate(60, 2, 29);
    // Position 0 would mean 60 - 100 = -40, so the year stops at 1. Year 60 has a 29 February and
    // year 1 does not, which shortens the day.
    m.SliderMoved(0);
    EXPECT_EQ(m.GetYear(), 1);
    EXPECT_EQ(m.GetDay(), 28);  // 29 February only in leap years
    m.SliderReleased(0);
    EXPECT_EQ(m.GetBaseYear(), 1);
}

TEST(DatePickModel, TheTextFieldTakesDatesWithAYearAndRefusesTheRest)
{
    // A missing day or month becomes 1, so "dec 1900" gives 1 December. A day the month does not
    // have becomes its last day, as with 31 FEB. The year is required, and an unknown word refuses
    // the whole text.
    struct Case {
        const char* text;
        bool taken;
        int day, month, year;
    } cases[] = {
        {"1900", true, 1, 1, 1900},
        {"25 DEC 1900", true, 25, 12, 1900},
        {"25 dec 1900", true, 25, 12, 1900},
        {"dec 1900", true, 1, 12, 1900},
        {"12/1900", true, 1, 12, 1900},
        {"abt 1850", true, 1, 1, 1850},
        {"31 FEB 1900", true, 28, 2, 1900},
        {"TODAY", true, 5, 3, 2024},
        {"JAN", false, 0, 0, 0},            // no year
        {"1 FOO 1900", false, 0, 0, 0},     // a word that is no date word
        {"DEC. 1900", false, 0, 0, 0},
        {"", false, 0, 0, 0},
        {"3500", false, 0, 0, 0},           // beyond the years a date text holds
    };
    for (const Case& c : cases) {
        WDatePickModel m(kClock);
        // A date that no row produces, so a refused text that still altered a part would show up.
        m.SetDate(1777, 7, 7);
        // The static check and TakeText must agree, so a text judged acceptable in advance is also
        // taken.
        EXPECT_EQ(WDatePickModel::IsAcceptableText(c.text), c.taken) << c.text;
        EXPECT_EQ(m.TakeText(c.text), c.taken) << c.text;
        if (c.taken) {
            ExpectDate(m, c.day, c.month, c.year, c.text);
            // Accepted text recentres the scale as SetDate does.
            EXPECT_EQ(m.GetBaseYear(), c.year) << c.text;
        } else {
            ExpectDate(m, 7, 7, 1777, c.text);
            EXPECT_EQ(m.GetDateText(), "7 Jul 1777") << c.text;
        }
    }
}

} // namespace
} // namespace kinloom
