/*
 * Draws one month as a grid of day cells and turns clicks and keys into DayChosen. Painting, hit
 * testing and CellCentre share CellRect, so what is drawn and what reacts to the mouse agree. User
 * input does not move the mark: the receiver of DayChosen has to call SetDate, which replaces the
 * grid and the marked day and repaints.
 */
#include "highlight/ui/MonthCalendar.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include "app/QtText.h"

namespace kinloom {

// January 2000 only fills the grid until the first SetDate.
WMonthCalendar::WMonthCalendar(QWidget* parent) : QWidget(parent), grid_(2000, 1)
{
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void WMonthCalendar::SetDate(int year, int month, int day)
{
    grid_ = WMonthGrid(year, month);
    // A day the month lacks clears the mark: 31 in a month of 30 days gives 0.
    day_ = day >= 1 && day <= grid_.DaysInMonth() ? day : 0;
    update();
}

int WMonthCalendar::HeadingHeight() const
{
    return fontMetrics().height() + 6;
}

QSize WMonthCalendar::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    const int cellW = fm.horizontalAdvance(QStringLiteral("Wed")) + 14;
    const int cellH = fm.height() + 8;
    // The 2 extra pixels are those CellRect takes off again, so at this size the cells get exactly
    // cellW by cellH.
    return {cellW * WMonthGrid::Columns + 2, HeadingHeight() + cellH * WMonthGrid::Rows + 2};
}

QSize WMonthCalendar::minimumSizeHint() const
{
    return sizeHint();
}

QRect WMonthCalendar::CellRect(int row, int column) const
{
    const int top = HeadingHeight();
    const int w = (width() - 2) / WMonthGrid::Columns;
    const int h = (height() - 2 - top) / WMonthGrid::Rows;
    // Whole-pixel cells leave a remainder, which is split between the sides. At width 215 the
    // seven cells are 213 / 7 = 30 wide and start at (215 - 210) / 2 = 2.
    const int left = (width() - w * WMonthGrid::Columns) / 2;
    return {left + column * w, top + row * h, w, h};
}

QPoint WMonthCalendar::CellCentre(int day) const
{
    int row = 0, column = 0;
    if (!grid_.CellOf(day, row, column)) return {-1, -1};
    return CellRect(row, column).center();
}

void WMonthCalendar::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QPalette& pal = palette();
    const QRect heading(0, 0, width(), HeadingHeight());
    p.fillRect(heading, pal.color(QPalette::Button));
    p.setPen(pal.color(QPalette::Mid));
    p.drawLine(heading.bottomLeft(), heading.bottomRight());
    for (int c = 0; c < WMonthGrid::Columns; ++c) {
        QRect r = CellRect(0, c);
        // setTop keeps the bottom edge, so the height must be set after it to get the heading's
        // height.
        r.setTop(0);
        r.setHeight(HeadingHeight());
        p.setPen(c == 0 ? QColor(176, 0, 0) : pal.color(QPalette::ButtonText));
        p.drawText(r, Qt::AlignCenter, FromCoreText(WMonthGrid::ColumnHeading(c)));
    }
    for (int row = 0; row < WMonthGrid::Rows; ++row) {
        for (int c = 0; c < WMonthGrid::Columns; ++c) {
            const int day = grid_.DayAt(row, c);
            if (day == 0) continue;
            const QRect r = CellRect(row, c).adjusted(1, 1, -1, -1);
            if (day == day_) {
                // The mark's colour depends on the focus; QWidget repaints by itself when focus
                // comes or goes.
                p.fillRect(r, pal.color(hasFocus() ? QPalette::Active : QPalette::Inactive, QPalette::Highlight));
                p.setPen(pal.color(QPalette::HighlightedText));
            } else {
                p.setPen(c == 0 ? QColor(176, 0, 0) : pal.color(QPalette::Text));
            }
            p.drawText(r, Qt::AlignCenter, QString::number(day));
        }
    }
    if (hasFocus()) {
        p.setPen(QPen(pal.color(QPalette::Highlight), 1, Qt::DotLine));
        // A one-pixel outline falls one pixel outside its rectangle at the right and bottom, hence
        // the -1.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void WMonthCalendar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    for (int row = 0; row < WMonthGrid::Rows; ++row)
        for (int c = 0; c < WMonthGrid::Columns; ++c)
            if (CellRect(row, c).contains(event->position().toPoint())) {
                const int day = grid_.DayAt(row, c);
                // Blank cells before and after the month hold 0 and are ignored.
                if (day != 0) emit DayChosen(day);
                return;
            }
}

void WMonthCalendar::keyPressEvent(QKeyEvent* event)
{
    int step = 0;
    switch (event->key()) {
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Right: step = 1; break;
    case Qt::Key_Up: step = -WMonthGrid::Columns; break;
    case Qt::Key_Down: step = WMonthGrid::Columns; break;
    case Qt::Key_Home: emit DayChosen(1); return;
    case Qt::Key_End: emit DayChosen(grid_.DaysInMonth()); return;
    default: QWidget::keyPressEvent(event); return;
    }
    // With no day marked, an arrow key picks the 1st. Otherwise a step out of the month does
    // nothing: from 28, Down gives 35.
    const int day = (day_ == 0 ? 1 : day_ + step);
    if (day >= 1 && day <= grid_.DaysInMonth()) emit DayChosen(day);
}

} // namespace kinloom
