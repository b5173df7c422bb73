/*
 * Converts between the days of one month and the cells of a six-by-seven page, by plain arithmetic
 * on two values the constructor stores: the month's length and the column of its first day.
 */
#include "highlight/MonthGrid.h"

#include "model/Date.h"

namespace kinloom {

WMonthGrid::WMonthGrid(int year, int month)
    : Year(year < 0 ? 0 : year), Month(month >= 1 && month <= 12 ? month : 1)
{
    Days = WDate::DaysInMonth(Month, Year);
    FirstColumn = WeekDay(Year, Month, 1);
}

int WMonthGrid::DayAt(int row, int column) const
{
    if (row < 0 || row >= Rows || column < 0 || column >= Columns) return 0;
    const int day = row * Columns + column - FirstColumn + 1;
    return day >= 1 && day <= Days ? day : 0;
}

bool WMonthGrid::CellOf(int day, int& row, int& column) const
{
    if (day < 1 || day > Days) return false;
    // With FirstColumn 3, day 15 has index 17, so row 2 and column 3; DayAt(2, 3) goes back by 14
    // + 3 - 3 + 1 = 15.
    const int index = FirstColumn + day - 1;
    row = index / Columns;
    column = index % Columns;
    return true;
}

std::string WMonthGrid::ColumnHeading(int column)
{
    static const char* const names[Columns] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    return column >= 0 && column < Columns ? names[column] : std::string();
}

int WMonthGrid::WeekDay(int year, int month, int day)
{
    // Sakamoto's method on the proleptic Gregorian calendar; 400 years are
    // one whole number of weeks, so shifting by them keeps the year positive.
    static const int offsets[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    long y = year + 400;
    // January and February count with the year before, so a leap day falls at the year's end.
    if (month < 3) y -= 1;
    const int m = month >= 1 && month <= 12 ? month : 1;
    const long w = (y + y / 4 - y / 100 + y / 400 + offsets[m - 1] + day) % 7;
    return static_cast<int>(w);
}

} // namespace kinloom
