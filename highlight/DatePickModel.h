#pragma once
// The state of the date dialog: the date, the year scale under the calendar
// (a slider of 0..200 whose centre is the date's year, five year labels, a
// marker with the moving year label above it) and the rules of every button,
// the calendar, the slider and the text field. The dialog only draws what
// this class says and forwards the user's actions to it.
//
// The dialog keeps its years within 1..2999: the range a date text such as
// "1 JAN 2999" reads back as a year, so every date it shows can be handed on
// and typed again.
//
// Ownership: a plain value held by its dialog.
#include <array>
#include <string>
#include <string_view>

#include "highlight/DateButtonsModel.h"
#include "model/Date.h"

namespace kinloom {

class WDatePickModel {
public:
    static constexpr int SliderMinimum = 0;
    static constexpr int SliderMaximum = 200;
    static constexpr int SliderCentre = 100;
    static constexpr int MinYear = 1;
    static constexpr int MaxYear = 2999;
    // The year scale on a large-fonts screen is this much wider.
    static constexpr double LargeFontsScale = 1.235;

    // The date starts as today's (by the clock, which the dialog keeps for
    // "Go to today"); scaleFactor is LargeFontsScale or 1.
    explicit WDatePickModel(const WClock& clock = SystemClock(), double scaleFactor = 1.0);

    // Sets the date (a day beyond the month's last is lowered to it) and
    // refreshes everything shown.
    void SetDate(int year, int month, int day);
    int GetDay() const { return Date.GetDay(); }
    int GetMonth() const { return Date.GetMonth(); }
    int GetYear() const { return Date.GetYear(); }

    // ---- what the dialog shows
    // The date label and the text field after a refresh: "D Mmm YYYY",
    // leaving out a day or month of 0.
    const std::string& GetDateText() const { return DateText; }
    int GetBaseYear() const { return BaseYear; }
    bool IsDragging() const { return Dragging; }
    double GetScaleFactor() const { return ScaleFactor; }
    int GetSliderPosition() const { return SliderPosition; }
    // The five scale labels, left to right: year -100, -50, 0, +50, +100;
    // a label outside the dialog's years is empty.
    std::array<std::string, 5> GetScaleLabels() const;
    // The year shown over the marker.
    std::string GetYearLabel() const { return std::to_string(Date.GetYear()); }
    // The marker's x for a slider position: (position/200*322+47)*ScaleFactor.
    double MarkerX(int position) const;
    double GetMarkerX() const { return MarkerX(MarkerPosition); }
    // The left edges of the marker and of a year label of the given width
    // centred over it, truncated to whole pixels.
    int GetMarkerLeft() const { return static_cast<int>(GetMarkerX()); }
    int GetYearLabelLeft(int labelWidth) const { return static_cast<int>(GetMarkerX() - labelWidth / 2.0); }
    // The x of scale label i (0..4), which sits under slider position 50*i.
    double ScaleLabelX(int index) const { return MarkerX(index * 50); }

    // ---- the user's actions; each ends in SetDate
    void ChooseMonth(int month);
    void ChooseDay(int day);
    // "Previous Day/Month/Year" (direction -1) and "Next ..." (+1). Returns
    // false when the date could not step (no such part, or the step leaves
    // the dialog's years); nothing changes then.
    bool Step(WDatePart part, int direction);
    // "Previous Century" (-1) and "Next Century" (+1); false when the step
    // would leave the dialog's years.
    bool StepCentury(int direction);
    void GoToToday();
    // The slider moved to a position while it is being dragged (or stepped).
    void SliderMoved(int position);
    // The slider's movement ended at a position: the scale is centred on the
    // new year and the slider goes back to the centre.
    void SliderReleased(int position);
    // The text field's text, on leaving it and on OK: taken when it reads as
    // a date with a year and no word that cannot be placed (a day or month
    // missing becomes 1); returns false and changes nothing otherwise.
    bool TakeText(std::string_view text);
    // The same test, without taking the text.
    static bool IsAcceptableText(std::string_view text);

private:
    void Refresh();
    void UpdateYearScale();
    int ClampYear(int year) const;

    const WClock& Clock;
    WDate Date;
    int BaseYear = 0;
    bool Dragging = false;
    double ScaleFactor = 1.0;
    int SliderPosition = SliderCentre;
    int MarkerPosition = SliderCentre;
    std::string DateText;
};

} // namespace kinloom
