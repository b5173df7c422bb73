#pragma once
// The month page of the date dialog: a heading row "Sun".."Sat" and six weeks
// from WMonthGrid, the chosen day marked. It shows what it is given and only
// reports a day the user picks (a click, or the arrow keys and Home/End
// within the month); setting it never reports.
#include <QWidget>

#include "highlight/MonthGrid.h"

namespace kinloom {

class WMonthCalendar : public QWidget {
    Q_OBJECT
public:
    explicit WMonthCalendar(QWidget* parent = nullptr);

    // A month of 0 shows January; a day of 0 marks no day.
    void SetDate(int year, int month, int day);
    int GetDay() const { return day_; }
    const WMonthGrid& Grid() const { return grid_; }
    // The centre of a day's cell, for tests.
    QPoint CellCentre(int day) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void DayChosen(int day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QRect CellRect(int row, int column) const;
    int HeadingHeight() const;

    WMonthGrid grid_;
    int day_ = 0;
};

} // namespace kinloom
