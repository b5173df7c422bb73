#pragma once
// The state of the compact date entry control: one date whose day, month and
// year each have a button. A click steps its part back by one, a right click
// forward by one, and a double-click on the day or month button blanks that
// part (remembering it) or brings the remembered value back. The widget only
// shows the captions and forwards the mouse.
//
// Ownership: a plain value held by its widget.
#include <optional>
#include <string>
#include <string_view>

#include "model/Date.h"

namespace kinloom {

// The part of a date a button or a step works on.
enum class WDatePart { Day, Month, Year };

// One step of a date's part: back (direction < 0) or forward, by the calendar
// rules of WDate. False, and nothing changed, when the part cannot step.
bool StepDatePart(WDate& date, WDatePart part, int direction);

class WDateButtonsModel {
public:
    // The date starts as today's (by the given clock).
    explicit WDateButtonsModel(const WClock& clock = SystemClock());

    int GetDay() const { return Date.GetDay(); }
    int GetMonth() const { return Date.GetMonth(); }
    int GetYear() const { return Date.GetYear(); }
    // "D Mmm YYYY" with the missing parts left out, or the text as stored
    // when it is not a date the parser could place.
    std::string GetDateText() const { return Date.GetDisplayText(); }
    const WDate& GetDate() const { return Date; }

    void SetDate(int day, int month, int year);
    void SetText(std::string_view text);

    // The button captions: the day, or "__" without one; "Jan".."Dec", or
    // "___" without a month; the year.
    std::string DayCaption() const;
    std::string MonthCaption() const;
    std::string YearCaption() const;

    // A click: one step back. Returns false when the part could not step
    // (no such part, or the result would leave the calendar); the caller
    // still reports the user's action.
    bool Click(WDatePart part);
    // A right click: one step forward.
    bool RightClick(WDatePart part);
    // A double-click on the day or month button; the year has none. The
    // click that opened the double-click on the same button is taken back
    // first, so the value blanked is the one the user saw. Returns whether
    // the date changed.
    bool DoubleClick(WDatePart part);

    int GetSavedDay() const { return SavedDay; }
    int GetSavedMonth() const { return SavedMonth; }

private:
    WDate Date;
    int SavedDay = 0;
    int SavedMonth = 0;
    // The date before the latest click, while that click may still turn out
    // to be the first half of a double-click.
    std::optional<WDate> BeforeClick;
    WDatePart ClickedPart = WDatePart::Day;
};

} // namespace kinloom
