/*
 * Turns mouse input on three small buttons into steps of a date. Each WDateStepButton reduces the
 * raw events to clicked, rightClicked or doubleClicked; WDateButtons sends these with the button's
 * date part to model_, rereads the captions and then emits Changed. The date lives in model_
 * alone, so whatever changes it must be followed by UpdateCaptions. SetDate and SetText take the
 * same path without the signal.
 */
#include "highlight/ui/DateButtons.h"

#include <QContextMenuEvent>
#include <QMouseEvent>

#include <algorithm>

#include "app/QtText.h"
#include "app/Screen.h"

namespace kinloom {

WDateStepButton::WDateStepButton(bool hasDoubleClick, QWidget* parent)
    : QToolButton(parent), hasDoubleClick_(hasDoubleClick)
{
    setAutoRaise(true);
    setFocusPolicy(Qt::TabFocus);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Up and down: a click steps back, a right click forward.
    setCursor(Qt::SizeVerCursor);
}

void WDateStepButton::contextMenuEvent(QContextMenuEvent* event)
{
    event->accept();
    emit rightClicked();
}

void WDateStepButton::mousePressEvent(QMouseEvent* event)
{
    if (swallowRelease_ && event->button() == Qt::LeftButton) {
        // The second press of a double-click that was already handled.
        event->accept();
        return;
    }
    QToolButton::mousePressEvent(event);
}

// Qt sends press, release, double-click, release. The first pair has already emitted clicked(), so
// a listener gets one step before doubleClicked().
void WDateStepButton::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!hasDoubleClick_ || event->button() != Qt::LeftButton) {
        // The default handler passes the event on to mousePressEvent, so quick left clicks on the
        // year each count as a step.
        QToolButton::mouseDoubleClickEvent(event);
        return;
    }
    event->accept();
    setDown(false);
    // The closing release is still to come; the flag keeps it from QToolButton, and
    // mouseReleaseEvent clears it.
    swallowRelease_ = true;
    emit doubleClicked();
}

void WDateStepButton::mouseReleaseEvent(QMouseEvent* event)
{
    if (swallowRelease_ && event->button() == Qt::LeftButton) {
        swallowRelease_ = false;
        setDown(false);
        event->accept();
        return;
    }
    QToolButton::mouseReleaseEvent(event);
}

WDateButtons::WDateButtons(QWidget* parent) : QWidget(parent)
{
    day_ = new WDateStepButton(true, this);
    month_ = new WDateStepButton(true, this);
    year_ = new WDateStepButton(false, this);
    day_->setToolTip(QStringLiteral("Day: click for the day before, right-click for the day after, "
                                    "double-click to leave the day out or bring it back"));
    month_->setToolTip(QStringLiteral("Month: click for the month before, right-click for the month after, "
                                      "double-click to leave the month out or bring it back"));
    year_->setToolTip(QStringLiteral("Year: click for the year before, right-click for the year after"));

    // 16, 24 and 29 pixels wide and 22 high at 96 dpi (a quarter more with
    // large fonts), side by side; wider where the font needs it.
    const QFontMetrics fm = fontMetrics();
    // Measured over all twelve names, so the button keeps its width whatever the month.
    int monthText = 0;
    for (int m = 1; m <= 12; ++m)
        monthText = std::max(monthText, fm.horizontalAdvance(FromCoreText(WDate::DisplayMonthName(m))));
    const int pad = 4;
    // Where "30" takes 14 pixels, 14 + 4 = 18 wins over the plain 16.
    const int widths[] = {std::max(ScaledForLargeFonts(16), fm.horizontalAdvance(QStringLiteral("30")) + pad),
                          std::max(ScaledForLargeFonts(24), monthText + pad),
                          std::max(ScaledForLargeFonts(29), fm.horizontalAdvance(QStringLiteral("0000")) + pad)};
    const int height = std::max(ScaledForLargeFonts(22), fm.height() + 4);
    int left = 0;
    // left is the running edge; after the loop it holds the total width for setFixedSize.
    for (int i = 0; i < 3; ++i) {
        WDateStepButton* button = i == 0 ? day_ : i == 1 ? month_ : year_;
        button->setGeometry(left, 0, widths[i], height);
        button->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"));
        left += widths[i];
    }
    setFixedSize(left, height);

    const std::pair<WDateStepButton*, WDatePart> parts[] = {
        {day_, WDatePart::Day}, {month_, WDatePart::Month}, {year_, WDatePart::Year}};
    for (const auto& [button, part] : parts) {
        // A lambda cannot capture a structured binding before C++20, hence the plain copy.
        const WDatePart which = part;
        connect(button, &QToolButton::clicked, this, [this, which] { Click(which); });
        connect(button, &WDateStepButton::rightClicked, this, [this, which] { RightClick(which); });
        connect(button, &WDateStepButton::doubleClicked, this, [this, which] { DoubleClick(which); });
    }
    UpdateCaptions();
}

// Takes the day first, while TdlgDatePick::SetDate takes the year first; all are ints, so a mix-up
// still compiles.
void WDateButtons::SetDate(int day, int month, int year)
{
    model_.SetDate(day, month, year);
    UpdateCaptions();
}

void WDateButtons::SetText(const QString& text)
{
    model_.SetText(ToCoreText(text));
    UpdateCaptions();
}

QString WDateButtons::GetDateText() const
{
    return FromCoreText(model_.GetDateText());
}

void WDateButtons::UpdateCaptions()
{
    day_->setText(FromCoreText(model_.DayCaption()));
    month_->setText(FromCoreText(model_.MonthCaption()));
    year_->setText(FromCoreText(model_.YearCaption()));
}

void WDateButtons::Click(WDatePart part)
{
    model_.Click(part);
    // Captions first, so a listener of Changed finds the buttons and the model in step.
    UpdateCaptions();
    emit Changed();
}

void WDateButtons::RightClick(WDatePart part)
{
    model_.RightClick(part);
    UpdateCaptions();
    emit Changed();
}

void WDateButtons::DoubleClick(WDatePart part)
{
    // When the model returns false, the captions are left alone and Changed is not raised.
    if (!model_.DoubleClick(part)) return;
    UpdateCaptions();
    emit Changed();
}

} // namespace kinloom
