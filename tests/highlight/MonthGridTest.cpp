// The month page of the date dialog: weeks start on Sunday, every day of the
// month has exactly one cell.
#include "highlight/MonthGrid.h"

#include <gtest/gtest.h>

namespace kinloom {
namespace {

TEST(MonthGrid, WeekDaysOfKnownDates)
{
    struct Case {
        int year, month, day, weekday;
    } cases[] = {
        {1900, 1, 1, 1},   // Monday
        {1776, 7, 4, 4},   // Thursday
        {2000, 1, 1, 6},   // Saturday
        {2000, 2, 29, 2},  // Tuesday
        {2026, 12, 15, 2}, // Tuesday
        {2015, 2, 1, 0},   // Sunday
        {1, 1, 1, 1},      // Monday, in the Gregorian calendar carried back
        {1582, 10, 15, 5}, // Friday, the first Gregorian day
    };
    for (const Case& c : cases)
        EXPECT_EQ(WMonthGrid::WeekDay(c.year, c.month, c.day), c.weekday)
            << c.year << "-" << c.month << "-" << c.day;
}

TEST(MonthGrid, WeeksStartOnSundayAndEveryDayHasOneCell)
{
    EXPECT_EQ(WMonthGrid::ColumnHeading(0), "Sun");
    EXPECT_EQ(WMonthGrid::ColumnHeading(6), "Sat");

    struct Case {
        int year, month, days, firstColumn, lastRow, lastColumn;
    } cases[] = {
        {2015, 2, 28, 0, 3, 6},  // starts on a Sunday: four full weeks
        {2025, 3, 31, 6, 5, 1},  // starts on a Saturday: needs all six weeks
        {1900, 2, 28, 4, 4, 3},  // 1900 is no leap year
        {2000, 2, 29, 2, 4, 2},
    };
    for (const Case& c : cases) {
        const WMonthGrid grid(c.year, c.month);
        EXPECT_EQ(grid.DaysInMonth(), c.days) << c.year << "-" << c.month;
        EXPECT_EQ(grid.DayAt(0, c.firstColumn), 1) << c.year << "-" << c.month;
        EXPECT_EQ(grid.DayAt(c.lastRow, c.lastColumn), c.days) << c.year << "-" << c.month;
        int seen = 0;
        for (int row = 0; row < WMonthGrid::Rows; ++row)
            for (int col = 0; col < WMonthGrid::Columns; ++col) {
                const int day = grid.DayAt(row, col);
                if (day == 0) continue;
                ++seen;
                int r = -1, k = -1;
                ASSERT_TRUE(grid.CellOf(day, r, k));
                EXPECT_EQ(r, row);
                EXPECT_EQ(k, col);
                EXPECT_EQ(col, WMonthGrid::WeekDay(c.year, c.month, day));
            }
        EXPECT_EQ(seen, c.days) << c.year << "-" << c.month;
    }
    int r = 0, k = 0;
    EXPECT_FALSE(WMonthGrid(1900, 2).CellOf(29, r, k));
    EXPECT_EQ(WMonthGrid(1900, 2).DayAt(6, 0), 0);
    // A date without a month shows January.
    EXPECT_EQ(WMonthGrid(1900, 0).GetMonth(), 1);
}

} // namespace
} // namespace kinloom
