// The date entry control's rules without widgets: captions, a click steps
// back, a right click forward, a double-click blanks or restores a day or a
// month.
#include "highlight/DateButtonsModel.h"

#include <gtest/gtest.h>

namespace kinloom {
namespace {

const WFixedClock kClock({2024, 3, 5});

void ExpectDate(const WDateButtonsModel& m, int day, int month, int year, const char* what)
{
    EXPECT_EQ(m.GetDay(), day) << what;
    EXPECT_EQ(m.GetMonth(), month) << what;
    EXPECT_EQ(m.GetYear(), year) << what;
}

TEST(DateButtonsModel, StartsTodayAndCaptionsShowMissingPartsAsUnderscores)
{
    WDateButtonsModel m(kClock);
    ExpectDate(m, 5, 3, 2024, "today");
    EXPECT_EQ(m.DayCaption(), "5");
    EXPECT_EQ(m.MonthCaption(), "Mar");
    EXPECT_EQ(m.YearCaption(), "2024");
    EXPECT_EQ(m.GetDateText(), "5 Mar 2024");

    m.SetDate(0, 0, 1850);
    EXPECT_EQ(m.DayCaption(), "__");
    EXPECT_EQ(m.MonthCaption(), "___");
    EXPECT_EQ(m.YearCaption(), "1850");

    m.SetText("abt dec 1850");
    ExpectDate(m, 0, 12, 1850, "abt dec 1850");
    EXPECT_EQ(m.DayCaption(), "__");
    EXPECT_EQ(m.MonthCaption(), "Dec");
    EXPECT_EQ(m.GetDateText(), "Abt Dec 1850");

    // An empty text is no date at all: every part 0, and no step changes it.
    m.SetText("");
    EXPECT_EQ(m.YearCaption(), "0");
    EXPECT_FALSE(m.Click(WDatePart::Year));
    EXPECT_FALSE(m.RightClick(WDatePart::Day));
    EXPECT_FALSE(m.DoubleClick(WDatePart::Day));
    ExpectDate(m, 0, 0, 0, "empty");
}

TEST(DateButtonsModel, ClickStepsBackAndRightClickStepsForward)
{
    struct Case {
        const char* text;
        WDatePart part;
        bool right;
        bool changes;
        int day, month, year;
    } cases[] = {
        {"1 MAR 2000", WDatePart::Day, false, true, 29, 2, 2000},
        {"1 MAR 1900", WDatePart::Day, false, true, 28, 2, 1900},
        {"1 JAN 1900", WDatePart::Day, false, true, 31, 12, 1899},
        {"31 DEC 1999", WDatePart::Day, true, true, 1, 1, 2000},
        {"31 JAN 1900", WDatePart::Month, true, true, 28, 2, 1900},
        {"31 MAR 1904", WDatePart::Month, false, true, 29, 2, 1904},
        {"15 JAN 1900", WDatePart::Month, false, true, 15, 12, 1899},
        {"29 FEB 1904", WDatePart::Year, true, true, 29, 2, 1905},
        {"15 JUN 1900", WDatePart::Year, false, true, 15, 6, 1899},
        // No part to step: nothing changes.
        {"JAN 1900", WDatePart::Day, false, false, 0, 1, 1900},
        {"1900", WDatePart::Month, true, false, 0, 0, 1900},
    };
    for (const Case& c : cases) {
        WDateButtonsModel m(kClock);
        m.SetText(c.text);
        const bool changed = c.right ? m.RightClick(c.part) : m.Click(c.part);
        EXPECT_EQ(changed, c.changes) << c.text;
        ExpectDate(m, c.day, c.month, c.year, c.text);
    }
}

TEST(DateButtonsModel, DoubleClickBlanksTheDayAndBringsItBack)
{
    WDateButtonsModel m(kClock);
    m.SetDate(15, 6, 1900);
    // A double-click arrives as a click followed by the double-click; the
    // click's step is taken back, so the day blanked is the 15 on show.
    m.Click(WDatePart::Day);
    EXPECT_EQ(m.GetDay(), 14);
    EXPECT_TRUE(m.DoubleClick(WDatePart::Day));
    ExpectDate(m, 0, 6, 1900, "day blanked");
    EXPECT_EQ(m.GetSavedDay(), 15);
    EXPECT_EQ(m.DayCaption(), "__");
    EXPECT_EQ(m.GetDateText(), "Jun 1900");
    // Without a day the day steps do nothing; the month still steps.
    EXPECT_FALSE(m.RightClick(WDatePart::Day));
    EXPECT_TRUE(m.RightClick(WDatePart::Month));
    ExpectDate(m, 0, 7, 1900, "month stepped without a day");

    m.Click(WDatePart::Day);
    EXPECT_TRUE(m.DoubleClick(WDatePart::Day));
    ExpectDate(m, 15, 7, 1900, "day back");
    EXPECT_EQ(m.GetDateText(), "15 Jul 1900");
}

TEST(DateButtonsModel, DoubleClickBlanksTheMonthButTheYearHasNone)
{
    WDateButtonsModel m(kClock);
    m.SetDate(15, 6, 1900);
    m.Click(WDatePart::Month);
    EXPECT_TRUE(m.DoubleClick(WDatePart::Month));
    ExpectDate(m, 15, 0, 1900, "month blanked");
    EXPECT_EQ(m.GetSavedMonth(), 6);
    EXPECT_EQ(m.MonthCaption(), "___");
    EXPECT_TRUE(m.DoubleClick(WDatePart::Month));
    ExpectDate(m, 15, 6, 1900, "month back");

    // A double-click right after a right click does not undo that step.
    m.RightClick(WDatePart::Day);
    EXPECT_TRUE(m.DoubleClick(WDatePart::Day));
    EXPECT_EQ(m.GetSavedDay(), 16);

    // The year: the first click stays, the double-click itself does nothing.
    m.SetDate(1, 1, 1900);
    m.Click(WDatePart::Year);
    EXPECT_FALSE(m.DoubleClick(WDatePart::Year));
    ExpectDate(m, 1, 1, 1899, "year");
}

} // namespace
} // namespace kinloom
