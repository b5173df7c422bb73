#pragma once
// TdlgDatePick, the "Date Dialog Box": month buttons on both sides of a month
// calendar, step buttons around the date, the year scale with its slider, a
// text field and "Go to today". Every rule is WDatePickModel's; this class
// draws the model and forwards the user's actions.
//
// Ownership: modal and created per use by the date option panel, which reads
// the day, month and year after OK.
#include <array>

#include <QDialog>

#include "highlight/DatePickModel.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace kinloom {

class WMonthCalendar;
class WYearScale;

class TdlgDatePick : public QDialog {
    Q_OBJECT
public:
    explicit TdlgDatePick(QWidget* parent = nullptr);
    // For tests: a fixed clock for the start date and "Go to today", and the
    // scale factor (1.235 on a large-fonts screen, 1 otherwise).
    TdlgDatePick(const WClock& clock, double scaleFactor, QWidget* parent = nullptr);
    ~TdlgDatePick() override;

    void SetDate(int year, int month, int day);
    int GetDay() const { return model_.GetDay(); }
    int GetMonth() const { return model_.GetMonth(); }
    int GetYear() const { return model_.GetYear(); }

    void accept() override;

    // For tests and the screenshots.
    const WDatePickModel& Model() const { return model_; }
    QLineEdit* TextField() const { return edit_; }
    QLabel* DateLabel() const { return label_; }
    QPushButton* MonthButton(int month) const { return months_[static_cast<std::size_t>(month - 1)]; }
    WMonthCalendar* Calendar() const { return calendar_; }
    WYearScale* YearScale() const { return scale_; }
    QPushButton* TodayButton() const { return today_; }
    QPushButton* OkButton() const { return ok_; }
    // 0..2 back (year, month, day), 3..5 forward (day, month, year).
    QToolButton* StepButton(int index) const { return steps_[static_cast<std::size_t>(index)]; }

private:
    void Build();
    void ShowModel();
    void TakeTextField();
    void SliderValueChanged(int value);

    WDatePickModel model_;
    QLineEdit* edit_ = nullptr;
    QLabel* label_ = nullptr;
    std::array<QPushButton*, 12> months_{};
    std::array<QToolButton*, 6> steps_{};
    WMonthCalendar* calendar_ = nullptr;
    WYearScale* scale_ = nullptr;
    QPushButton* today_ = nullptr;
    QPushButton* ok_ = nullptr;
    bool showing_ = false;
};

} // namespace kinloom
