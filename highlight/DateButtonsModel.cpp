/*
 * Steps, blanks and restores the day, month and year of one date in answer to mouse clicks. A
 * double-click follows a Click that has already stepped the date, so Click keeps a copy in
 * BeforeClick, which DoubleClick puts back before it blanks or restores the part. Setting a date
 * or stepping forward drops that copy.
 */
#include "highlight/DateButtonsModel.h"

namespace kinloom {

bool StepDatePart(WDate& date, WDatePart part, int direction)
{
    const bool back = direction < 0;
    switch (part) {
    case WDatePart::Day: return back ? date.SubtractDays(1) : date.AddDays(1);
    case WDatePart::Month: return back ? date.SubtractMonths(1) : date.AddMonths(1);
    case WDatePart::Year: return back ? date.SubtractYears(1) : date.AddYears(1);
    }
    return false;
}

WDateButtonsModel::WDateButtonsModel(const WClock& clock) : Date("TODAY", clock) {}

void WDateButtonsModel::SetDate(int day, int month, int year)
{
    Date.SetDayMonthYear(day, month, year);
    // A copy left from an earlier click would let a double-click without a new Click before it
    // undo the date just set.
    BeforeClick.reset();
}

void WDateButtonsModel::SetText(std::string_view text)
{
    Date.SetText(text);
    BeforeClick.reset();
}

std::string WDateButtonsModel::DayCaption() const
{
    const int day = Date.GetDay();
    return day == 0 ? std::string("__") : std::to_string(day);
}

std::string WDateButtonsModel::MonthCaption() const
{
    const std::string name = Date.GetMonthName();
    return name.empty() ? std::string("___") : name;
}

std::string WDateButtonsModel::YearCaption() const
{
    return std::to_string(Date.GetYear());
}

bool WDateButtonsModel::Click(WDatePart part)
{
    BeforeClick = Date;
    ClickedPart = part;
    return StepDatePart(Date, part, -1);
}

bool WDateButtonsModel::RightClick(WDatePart part)
{
    BeforeClick.reset();
    return StepDatePart(Date, part, 1);
}

bool WDateButtonsModel::DoubleClick(WDatePart part)
{
    if (part == WDatePart::Year) return false;
    // With day 15, the click steps to 14, this line brings back 15, and the day is then kept in
    // SavedDay and set to 0. The next double-click finds 0 and sets 15 again.
    if (BeforeClick && ClickedPart == part) Date = *BeforeClick;
    BeforeClick.reset();
    if (!Date.IsValid()) return false;
    if (part == WDatePart::Day) {
        const int day = Date.GetDay();
        if (day != 0) {
            SavedDay = day;
            Date.SetDay(0);
        } else {
            Date.SetDay(static_cast<std::uint16_t>(SavedDay));
        }
    } else {
        const int month = Date.GetMonth();
        if (month != 0) {
            SavedMonth = month;
            Date.SetMonth(0);
        } else {
            Date.SetMonth(static_cast<std::uint16_t>(SavedMonth));
        }
    }
    return true;
}

} // namespace kinloom
