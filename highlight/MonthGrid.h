#pragma once
// The page of a month calendar: six weeks of seven days, each week starting
// on Sunday, in the Gregorian calendar (projected back before 1582, as the
// date steps do). Cells outside the month are 0.
#include <array>
#include <string>

namespace kinloom {

class WMonthGrid {
public:
    static constexpr int Columns = 7;
    static constexpr int Rows = 6;

    // Month 1..12 of a year from 0 up; a month outside 1..12 shows January.
    WMonthGrid(int year, int month);

    int GetYear() const { return Year; }
    int GetMonth() const { return Month; }
    int DaysInMonth() const { return Days; }
    // The day in a cell (row 0..5, column 0 = Sunday), or 0.
    int DayAt(int row, int column) const;
    // The row and column of a day of the month; false outside 1..DaysInMonth.
    bool CellOf(int day, int& row, int& column) const;

    // "Sun", "Mon" .. "Sat" for columns 0..6.
    static std::string ColumnHeading(int column);
    // 0 = Sunday .. 6 = Saturday.
    static int WeekDay(int year, int month, int day);

private:
    int Year;
    int Month;
    int Days;
    int FirstColumn;  // the column of the first day
};

} // namespace kinloom
