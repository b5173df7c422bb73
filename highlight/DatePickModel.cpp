/*
 * Keeps the date of a date dialog in step with its text, year scale and slider. Changes to the
 * date run through SetDate, which lowers an impossible day, and then Refresh, which rebuilds the
 * text and recentres the scale unless the slider is being dragged. BaseYear is the year at the
 * slider's centre, and one slider position stands for one year. The clock is held by reference, so
 * it has to outlive the model.
 */
#include "highlight/DatePickModel.h"

#include <algorithm>

namespace kinloom {

WDatePickModel::WDatePickModel(const WClock& clock, double scaleFactor)
    : Clock(clock), Date("TODAY", clock), ScaleFactor(scaleFactor)
{
    Refresh();
}

int WDatePickModel::ClampYear(int year) const
{
    return std::clamp(year, MinYear, MaxYear);
}

void WDatePickModel::SetDate(int year, int month, int day)
{
    // A month that does not have the day (31 in February, or 29 February
    // outside a leap year) gets its last day, so the calendar can show it.
    if (month >= 1 && month <= 12 && day > WDate::DaysInMonth(month, year))
        day = WDate::DaysInMonth(month, year);
    Date.SetDayMonthYear(day, month, year);
    Refresh();
}

void WDatePickModel::Refresh()
{
    std::string text;
    if (Date.GetDay() != 0) text += std::to_string(Date.GetDay()) + " ";
    const std::string month = Date.GetMonthName();
    if (!month.empty()) text += month + " ";
    text += std::to_string(Date.GetYear());
    DateText = std::move(text);
    UpdateYearScale();
}

void WDatePickModel::UpdateYearScale()
{
    // During a drag BaseYear must stand still, because SliderMoved adds the slider's offset to it.
    // From 1900, positions 110 and 120 give 1910 and 1920; recentring in between would make the
    // second one 1930.
    if (Dragging) return;
    SliderPosition = SliderCentre;
    MarkerPosition = SliderCentre;
    BaseYear = Date.GetYear();
}

std::array<std::string, 5> WDatePickModel::GetScaleLabels() const
{
    std::array<std::string, 5> labels;
    for (int i = 0; i < 5; ++i) {
        // With base year 30 the first two years would be -70 and -20, so their labels stay empty,
        // followed by 30, 80 and 130.
        const int year = BaseYear + (i - 2) * 50;
        if (year >= MinYear && year <= MaxYear) labels[static_cast<std::size_t>(i)] = std::to_string(year);
    }
    return labels;
}

double WDatePickModel::MarkerX(int position) const
{
    return (position / 200.0 * 322.0 + 47.0) * ScaleFactor;
}

void WDatePickModel::ChooseMonth(int month)
{
    if (month < 1 || month > 12) return;
    SetDate(Date.GetYear(), month, Date.GetDay());
}

void WDatePickModel::ChooseDay(int day)
{
    if (day < 1 || day > 31) return;
    SetDate(Date.GetYear(), Date.GetMonth(), day);
}

bool WDatePickModel::Step(WDatePart part, int direction)
{
    WDate stepped = Date;
    const bool done = StepDatePart(stepped, part, direction);
    // The step was tried on a copy, so a result outside the dialog's years is dropped with Date
    // unchanged.
    if (!done || stepped.GetYear() < MinYear || stepped.GetYear() > MaxYear) return false;
    SetDate(stepped.GetYear(), stepped.GetMonth(), stepped.GetDay());
    return true;
}

bool WDatePickModel::StepCentury(int direction)
{
    const int year = Date.GetYear() + (direction < 0 ? -100 : 100);
    if (year < MinYear || year > MaxYear) return false;
    SetDate(year, Date.GetMonth(), Date.GetDay());
    return true;
}

void WDatePickModel::GoToToday()
{
    const WCalendarDay today = Clock.Today();
    SetDate(ClampYear(today.Year), today.Month, today.Day);
}

void WDatePickModel::SliderMoved(int position)
{
    position = std::clamp(position, SliderMinimum, SliderMaximum);
    Dragging = true;
    SetDate(ClampYear(BaseYear + position - SliderCentre), Date.GetMonth(), Date.GetDay());
    SliderPosition = position;
    MarkerPosition = position;
}

void WDatePickModel::SliderReleased(int position)
{
    position = std::clamp(position, SliderMinimum, SliderMaximum);
    // Cleared before SetDate so that Refresh recentres the scale; the new year is still worked out
    // from the old BaseYear, as the argument is evaluated first.
    Dragging = false;
    SetDate(ClampYear(BaseYear + position - SliderCentre), Date.GetMonth(), Date.GetDay());
}

bool WDatePickModel::IsAcceptableText(std::string_view text)
{
    const WDate date(text);
    return date.IsValid() && date.IsExact() && date.GetYear() != 0;
}

bool WDatePickModel::TakeText(std::string_view text)
{
    if (!IsAcceptableText(text)) return false;
    WDate typed(text, Clock);
    int day = typed.GetDay();
    int month = typed.GetMonth();
    if (day == 0) day = 1;
    if (month == 0) month = 1;
    // Through SetDate, so a typed 31 FEB 1900 shows as 28 Feb 1900.
    SetDate(typed.GetYear(), month, day);
    return true;
}

} // namespace kinloom
