// The date entry control and the date dialog, offscreen, driven with real
// mouse and key events: the control's click, right click and double-click;
// the dialog's month buttons, calendar, step buttons, year scale and slider,
// "Go to today", the text field and OK's check, and its layout at normal and
// large-fonts sizes. With KINLOOM_SCREENSHOT_DIR set, the layout test saves
// pictures of the dialog there.
#include <memory>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QToolButton>
#include <QWindow>
#include <QtTest>

#include "app/ErrorGuard.h"
#include "app/Screen.h"
#include "highlight/ui/DateButtons.h"
#include "highlight/ui/DatePickDlg.h"
#include "highlight/ui/MonthCalendar.h"
#include "highlight/ui/YearScale.h"

using namespace kinloom;

namespace {

// Fixes "today" at 5 Mar 2024, so that the dialog's opening date and its today button give the
// same result on every run.
const WFixedClock kClock({2024, 3, 5});

// Mouse events through the window, as the window system delivers them: a
// right click brings the context-menu request, a double-click a second press.
QWindow* WindowOf(QWidget* w)
{
    // windowHandle is null until the native window exists, so a test has to show its window before
    // it clicks.
    return w->window()->windowHandle();
}

// The event goes to the window, so the point is mapped to window coordinates. A null point means
// the widget's centre, which also means that (0, 0) cannot be asked for.
QPoint InWindow(QWidget* w, QPoint at = {})
{
    return w->mapTo(w->window(), at.isNull() ? w->rect().center() : at);
}

void Click(QWidget* w, Qt::MouseButton button = Qt::LeftButton, QPoint at = {})
{
    QTest::mouseClick(WindowOf(w), button, {}, InWindow(w, at));
}

void DoubleClick(QWidget* w)
{
    QTest::mouseDClick(WindowOf(w), Qt::LeftButton, {}, InWindow(w));
}

// Captions in index order from the left; index 2 is the middle of the scale, which is the chosen
// year whenever the scale is centred.
QStringList ScaleTexts(WYearScale* scale)
{
    QStringList texts;
    for (int i = 0; i < 5; ++i) texts << scale->ScaleLabel(i)->text();
    return texts;
}

} // namespace

// Qt Test runs each private slot as a test of its own, except that the slot ending in _data only
// fills the table for its namesake. Each test builds its own widgets, so none depends on the date
// another one left behind.
class DateEntryTest : public QObject {
    Q_OBJECT
private slots:
    void dateButtonsStepAndToggle();
    void dateButtonsSetNeverReportsAChange();
    void monthButtonsAndCalendarChooseTheDate();
    void stepButtonsAndCenturies();
    void sliderDragMovesTheYearAndReleaseRecentres();
    void goToToday();
    void textFieldAndOkCheckTheDate();
    void layoutFitsAtNormalAndLargeFonts_data();
    void layoutFitsAtNormalAndLargeFonts();
};

// Drives the three buttons through real events and reads the result back from captions, getters
// and the Changed signal. SetDate is called before most groups of clicks to give them a known
// start.
void DateEntryTest::dateButtonsStepAndToggle()
{
    QWidget host;
    auto* w = new WDateButtons(&host);
    host.resize(120, 40);
    host.show();
    QVERIFY(QTest::qWaitForWindowExposed(&host));
    QSignalSpy changed(w, &WDateButtons::Changed);

    // Side by side, at least 16, 24 and 29 wide and 22 high, and wide
    // enough for the longest caption of each.
    const QRect day = w->DayButton()->geometry(), month = w->MonthButton()->geometry(),
                year = w->YearButton()->geometry();
    QCOMPARE(day.topLeft(), QPoint(0, 0));
    // QRect::right() is the last column inside the rectangle, so right() + 1 means the buttons
    // touch without a gap.
    QCOMPARE(month.left(), day.right() + 1);
    QCOMPARE(year.left(), month.right() + 1);
    QCOMPARE(w->size(), QSize(year.right() + 1, year.height()));
    QVERIFY(day.width() >= 16 && month.width() >= 24 && year.width() >= 29 && day.height() >= 22);
    const QFontMetrics fm = w->fontMetrics();
    QVERIFY(fm.horizontalAdvance(QStringLiteral("30")) < day.width());
    QVERIFY(fm.horizontalAdvance(QStringLiteral("May")) < month.width());
    QVERIFY(fm.horizontalAdvance(QStringLiteral("2000")) < year.width());
    QVERIFY(fm.horizontalAdvance(QStringLiteral("___")) < month.width());
    QCOMPARE(w->DayButton()->cursor().shape(), Qt::SizeVerCursor);

    // Click: one day back.
    w->SetDate(1, 3, 2000);
    Click(w->DayButton());
    QCOMPARE(changed.count(), 1);
    // 2000 is a leap year, so the day before 1 Mar is the 29th, and the month caption has to move
    // along with the day.
    QCOMPARE(w->DayButton()->text(), QStringLiteral("29"));
    QCOMPARE(w->MonthButton()->text(), QStringLiteral("Feb"));
    QCOMPARE(w->GetDateText(), QStringLiteral("29 Feb 2000"));

    // Right click: one month forward, the day lowered; no menu opens.
    w->SetDate(31, 1, 1900);
    Click(w->MonthButton(), Qt::RightButton);
    QCOMPARE(changed.count(), 2);
    // 1900 is not a leap year, so 31 Jan plus one month ends on the 28th.
    QCOMPARE(w->GetDay(), 28);
    QCOMPARE(w->GetMonth(), 2);
    QCOMPARE(w->MonthButton()->text(), QStringLiteral("Feb"));
    QVERIFY(!QApplication::activePopupWidget());
    Click(w->YearButton(), Qt::RightButton);
    QCOMPARE(w->YearButton()->text(), QStringLiteral("1901"));

    // Double-click on the day: blanked, then brought back; the click that
    // opens the double-click does not leave a step behind.
    w->SetDate(15, 6, 1900);
    changed.clear();
    DoubleClick(w->DayButton());
    // Day 0 stands for no day: the button shows underscores and the date text leaves the day out.
    QCOMPARE(w->GetDay(), 0);
    QCOMPARE(w->DayButton()->text(), QStringLiteral("__"));
    QCOMPARE(w->GetDateText(), QStringLiteral("Jun 1900"));
    // Only a lower bound, because the first press of the double-click may report a change as well
    // as the blanking.
    QVERIFY(changed.count() >= 1);
    // A click without a day changes nothing but is still reported.
    changed.clear();
    Click(w->DayButton());
    QCOMPARE(changed.count(), 1);
    QCOMPARE(w->GetDateText(), QStringLiteral("Jun 1900"));
    DoubleClick(w->DayButton());
    // The blanked 15 must be remembered, even across the single click made while there was no day.
    QCOMPARE(w->GetDay(), 15);
    QCOMPARE(w->DayButton()->text(), QStringLiteral("15"));

    // The month likewise.
    DoubleClick(w->MonthButton());
    QCOMPARE(w->GetMonth(), 0);
    QCOMPARE(w->MonthButton()->text(), QStringLiteral("___"));
    DoubleClick(w->MonthButton());
    QCOMPARE(w->GetMonth(), 6);

    // The year has no double-click: both presses step back.
    DoubleClick(w->YearButton());
    // The year was last set to 1900, so two presses of one year each give 1898.
    QCOMPARE(w->GetYear(), 1898);
    QCOMPARE(w->GetDateText(), QStringLiteral("15 Jun 1898"));

    const QByteArray dir = qgetenv("KINLOOM_SCREENSHOT_DIR");
    // The picture is enlarged four times, and a failed save fails the test.
    if (!dir.isEmpty()) QVERIFY(w->grab().scaled(w->size() * 4).save(QString::fromUtf8(dir) + "/date-buttons.png"));
}

// Setting the date from code must stay silent, so that a listener hears only of the user's
// changes. The control is never shown, as no events are sent to it.
void DateEntryTest::dateButtonsSetNeverReportsAChange()
{
    WDateButtons w;
    QSignalSpy changed(&w, &WDateButtons::Changed);
    // Zero for day and month shows both as blanks beside a real year.
    w.SetDate(0, 0, 1850);
    QCOMPARE(w.DayButton()->text(), QStringLiteral("__"));
    QCOMPARE(w.MonthButton()->text(), QStringLiteral("___"));
    QCOMPARE(w.YearButton()->text(), QStringLiteral("1850"));
    w.SetText(QStringLiteral("bef 3 mar 1850"));
    // The text is brought to standard case, and the qualifier is kept in the date text although
    // the day button shows just the 3.
    QCOMPARE(w.GetDateText(), QStringLiteral("Bef 3 Mar 1850"));
    QCOMPARE(w.DayButton()->text(), QStringLiteral("3"));
    QCOMPARE(changed.count(), 0);
}

void DateEntryTest::monthButtonsAndCalendarChooseTheDate()
{
    TdlgDatePick dlg(kClock, 1.0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QCOMPARE(dlg.windowTitle(), QStringLiteral("Date Dialog Box"));
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("5 Mar 2024"));

    // The dialog takes year, month, day, the reverse of the order WDateButtons::SetDate uses.
    dlg.SetDate(1900, 1, 31);
    QCOMPARE(dlg.MonthButton(2)->text(), QStringLiteral("Feb"));
    QCOMPARE(dlg.MonthButton(2)->toolTip(), QStringLiteral("Select this month for the date"));
    Click(dlg.MonthButton(2));
    QCOMPARE(dlg.GetMonth(), 2);
    QCOMPARE(dlg.GetDay(), 28);
    // One choice has to reach every view of the date: label, text field, month buttons and
    // calendar.
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("28 Feb 1900"));
    QCOMPARE(dlg.TextField()->text(), QStringLiteral("28 Feb 1900"));
    QVERIFY(dlg.MonthButton(2)->isChecked());
    QVERIFY(!dlg.MonthButton(1)->isChecked());
    QCOMPARE(dlg.Calendar()->Grid().GetMonth(), 2);
    QCOMPARE(dlg.Calendar()->GetDay(), 28);

    // February 2015 begins on a Sunday: its first day sits in the leftmost
    // column of the first week.
    dlg.SetDate(2015, 2, 20);
    WMonthCalendar* cal = dlg.Calendar();
    // With the 1st in the leftmost column, day 7 ends the first week, so its centre gives the
    // height of that row.
    const int firstRowY = cal->CellCentre(7).y();
    // A column is a seventh of the width, so a fourteenth is the middle of the first one.
    Click(cal, Qt::LeftButton, QPoint(cal->width() / 14, firstRowY));
    QCOMPARE(dlg.GetDay(), 1);
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("1 Feb 2015"));
    // ... and its seventh the rightmost.
    Click(cal, Qt::LeftButton, QPoint(cal->width() - cal->width() / 14, firstRowY));
    QCOMPARE(dlg.GetDay(), 7);
    // Keys move the chosen day within the month.
    cal->setFocus();
    // Down moves by a week, 7 to 14. End goes to the 28th, the last day of February 2015, and
    // Right must then stay there instead of entering March.
    QTest::keyClick(cal, Qt::Key_Down);
    QCOMPARE(dlg.GetDay(), 14);
    QTest::keyClick(cal, Qt::Key_End);
    QCOMPARE(dlg.GetDay(), 28);
    QTest::keyClick(cal, Qt::Key_Right);
    QCOMPARE(dlg.GetDay(), 28);
}

void DateEntryTest::stepButtonsAndCenturies()
{
    TdlgDatePick dlg(kClock, 1.0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    // Buttons 0 to 2 go back by year, month and day; 3 to 5 go forward by day, month and year. The
    // rows form a chain, each starting from the date the one before left, so their order matters.
    // 30 Jan 1999 plus a month is lowered to 28 Feb, and the step to leap year 2000 does not raise
    // it to 29.
    const struct {
        int button;
        const char* hint;
        const char* after;
    } steps[] = {
        {2, "Previous Day", "29 Feb 2000"}, {1, "Previous Month", "29 Jan 2000"},
        {0, "Previous Year", "29 Jan 1999"}, {3, "Next Day", "30 Jan 1999"},
        {4, "Next Month", "28 Feb 1999"},    {5, "Next Year", "28 Feb 2000"},
    };
    dlg.SetDate(2000, 3, 1);
    for (const auto& s : steps) {
        QCOMPARE(dlg.StepButton(s.button)->toolTip(), QString::fromLatin1(s.hint));
        Click(dlg.StepButton(s.button));
        QCOMPARE(dlg.DateLabel()->text(), QString::fromLatin1(s.after));
    }
    WYearScale* scale = dlg.YearScale();
    QCOMPARE(scale->PreviousCentury()->toolTip(), QStringLiteral("Previous Century"));
    Click(scale->PreviousCentury());
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("28 Feb 1900"));
    // The five captions span a hundred years to either side of the chosen year, 50 years apart.
    QCOMPARE(ScaleTexts(scale), (QStringList{"1800", "1850", "1900", "1950", "2000"}));
    Click(scale->NextCentury());
    Click(scale->NextCentury());
    // Two centuries on from 1900.
    QCOMPARE(dlg.GetYear(), 2100);
    QCOMPARE(scale->YearLabel()->text(), QStringLiteral("2100"));
}

// The slider works relative to the middle of the scale: value 100 is the centre year, and each
// unit is one year. While the handle is held the scale stands still; letting go makes the chosen
// year the new centre.
void DateEntryTest::sliderDragMovesTheYearAndReleaseRecentres()
{
    TdlgDatePick dlg(kClock, 1.0);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    dlg.SetDate(1900, 6, 15);
    WYearScale* scale = dlg.YearScale();
    QSlider* slider = scale->Slider();
    QCOMPARE(slider->value(), 100);
    QCOMPARE(slider->toolTip(), QStringLiteral("Select the year of the date"));

    // Drag the handle with the mouse from the centre to three quarters.
    QStyleOptionSlider opt;
    // initFrom copies only general widget state, so the range and position are filled in by hand;
    // the style needs them to work out where the handle is.
    opt.initFrom(slider);
    opt.orientation = Qt::Horizontal;
    opt.minimum = slider->minimum();
    opt.maximum = slider->maximum();
    opt.sliderPosition = opt.sliderValue = slider->value();
    const QRect handle = slider->style()->subControlRect(QStyle::CC_Slider, &opt, QStyle::SC_SliderHandle, slider);
    // The number of pixels the handle can travel. They cover 200 years, so a quarter of them is 50
    // years, from 1900 to 1950.
    const int span = slider->style()->pixelMetric(QStyle::PM_SliderSpaceAvailable, &opt, slider);
    const QPoint from = handle.center();
    const QPoint to = from + QPoint(span / 4, 0);
    // These events go straight to the slider, in its own coordinates, unlike those sent by Click.
    QTest::mousePress(slider, Qt::LeftButton, {}, from);
    QTest::mouseMove(slider, from + QPoint(span / 8, 0));
    QTest::mouseMove(slider, to);
    // The button is still down here, so the captions checked below must be the ones from before
    // the drag.
    QVERIFY(slider->isSliderDown());
    QCOMPARE(slider->value(), 150);
    QCOMPARE(dlg.GetYear(), 1950);
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("15 Jun 1950"));
    QCOMPARE(scale->YearLabel()->text(), QStringLiteral("1950"));
    QCOMPARE(ScaleTexts(scale), (QStringList{"1800", "1850", "1900", "1950", "2000"}));
    // The year label rides over the marker, over the handle.
    QCOMPARE(scale->MarkerLeft(), 288);
    const int handleCentre = slider->mapTo(scale, handle.center() + QPoint(span / 4, 0)).x();
    // Two pixels of tolerance allow for rounding in the handle's position.
    QVERIFY2(qAbs(handleCentre - scale->MarkerLeft()) <= 2, qPrintable(QString::number(handleCentre)));
    QVERIFY(qAbs(scale->YearLabel()->geometry().center().x() - 288) <= 1);

    QTest::mouseRelease(slider, Qt::LeftButton, {}, to);
    // Release moves the handle back to the centre without changing the year; the captions shift by
    // 50 years instead.
    QCOMPARE(slider->value(), 100);
    QCOMPARE(dlg.GetYear(), 1950);
    QCOMPARE(ScaleTexts(scale), (QStringList{"1850", "1900", "1950", "2000", "2050"}));
    // The marker's place at the centre. The 50 years of the drag had moved it 80 pixels, from 208
    // to 288.
    QCOMPARE(scale->MarkerLeft(), 208);

    // A key step ends at once: one year on, the scale centred again.
    slider->setFocus();
    QTest::keyClick(slider, Qt::Key_Right);
    QCOMPARE(dlg.GetYear(), 1951);
    QCOMPARE(slider->value(), 100);
    QCOMPARE(ScaleTexts(scale).at(2), QStringLiteral("1951"));
}

void DateEntryTest::goToToday()
{
    TdlgDatePick dlg(kClock, 1.0);
    // The date is set before the dialog is shown; only the click needs a window.
    dlg.SetDate(1750, 11, 2);
    QCOMPARE(dlg.TodayButton()->toolTip(), QStringLiteral("Go to today's date"));
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    Click(dlg.TodayButton());
    QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("5 Mar 2024"));
    QCOMPARE(dlg.Calendar()->Grid().GetMonth(), 3);
    QCOMPARE(dlg.YearScale()->ScaleLabel(2)->text(), QStringLiteral("2024"));
}

// Covers both ways out of the text field: losing focus takes a valid date at once, while OK or
// Return checks the text and either closes the dialog or reports a message and keeps it open.
void DateEntryTest::textFieldAndOkCheckTheDate()
{
    QStringList messages;
    // Collects message texts in place of the user reading them. The hook refers to the local list,
    // so it is cleared at the end of the test.
    SetMessageBoxHook([&messages](const QString& text) { messages << text; });

    {
        TdlgDatePick dlg(kClock, 1.0);
        dlg.SetDate(1777, 7, 7);
        dlg.show();
        dlg.activateWindow();
        // Focus changes take effect only in an active window, and leaving the field is what this
        // test relies on.
        QVERIFY(QTest::qWaitForWindowActive(&dlg));
        QLineEdit* edit = dlg.TextField();
        QCOMPARE(edit->toolTip(), QStringLiteral("Enter the date here"));

        // Leaving the field with a date takes it at once.
        edit->setFocus();
        // With everything selected, the typed text replaces the old date instead of being added to
        // it.
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("12 oct 1492"));
        dlg.Calendar()->setFocus();
        QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("12 Oct 1492"));
        // The leftmost caption is a hundred years before the chosen year: 1492 - 100 = 1392.
        QCOMPARE(dlg.YearScale()->ScaleLabel(0)->text(), QStringLiteral("1392"));

        // A month alone: refused by OK with the message, the dialog stays.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("JAN"));
        Click(dlg.OkButton());
        QCOMPARE(messages, QStringList{QStringLiteral("Invalid date format.  please try again")});
        QVERIFY(dlg.isVisible());
        // Rejected is also the result of a dialog that was never closed, so it counts only
        // together with the visibility check above.
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        // Refused text must leave the last valid date in place.
        QCOMPARE(dlg.DateLabel()->text(), QStringLiteral("12 Oct 1492"));

        // A word that is no date word: refused as well.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1 Foo 1900"));
        QTest::keyClick(edit, Qt::Key_Return);
        QCOMPARE(messages.size(), 2);
        QVERIFY(dlg.isVisible());

        // A year alone: accepted as its first of January.
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("1900"));
        QTest::keyClick(edit, Qt::Key_Return);
        // Still two messages, so the year alone was accepted without complaint.
        QCOMPARE(messages.size(), 2);
        QVERIFY(!dlg.isVisible());
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.GetDay(), 1);
        QCOMPARE(dlg.GetMonth(), 1);
        QCOMPARE(dlg.GetYear(), 1900);
    }
    SetMessageBoxHook({});
}

// Each row is a scale factor; 0.0 is no real scale but tells the test to let the dialog choose its
// own.
void DateEntryTest::layoutFitsAtNormalAndLargeFonts_data()
{
    QTest::addColumn<double>("scale");
    QTest::newRow("normal") << 1.0;
    QTest::newRow("large") << WDatePickModel::LargeFontsScale;
    // As the screen says: large when it runs at 120 dpi (QT_FONT_DPI=120).
    QTest::newRow("screen") << 0.0;
}

// Runs once per row, and checks that the controls lie inside the dialog, do not overlap and have
// room for their texts.
void DateEntryTest::layoutFitsAtNormalAndLargeFonts()
{
    QFETCH(double, scale);
    // A large-fonts screen: text a quarter larger from the start.
    const QFont normalFont = QApplication::font();
    if (scale > 1.0) {
        QFont big = normalFont;
        big.setPointSizeF(big.pointSizeF() * 1.25);
        // Set before the dialog is built, so that it is laid out with the larger font.
        QApplication::setFont(big);
    }
    // A failed check returns from the function early, so a guard puts the font back for the rows
    // that follow.
    const auto restoreFont = qScopeGuard([&normalFont] { QApplication::setFont(normalFont); });
    std::unique_ptr<TdlgDatePick> made =
        scale > 0 ? std::make_unique<TdlgDatePick>(kClock, scale) : std::make_unique<TdlgDatePick>();
    TdlgDatePick& dlg = *made;
    if (scale == 0) {
        // From here on scale holds the factor in use, so the size checks below serve all three
        // rows.
        scale = dlg.Model().GetScaleFactor();
        QCOMPARE(scale, IsLargeFonts() ? WDatePickModel::LargeFontsScale : 1.0);
    }
    dlg.SetDate(1900, 9, 30);
    dlg.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dlg));
    QVERIFY(dlg.width() >= int(511 * scale));
    QVERIFY(dlg.height() >= int(427 * scale) - 1);

    const QRect inside = dlg.rect();
    // Maps each widget to dialog coordinates, because geometry() is relative to the parent and the
    // parents may differ.
    auto rectOf = [&dlg](QWidget* w) { return QRect(w->mapTo(&dlg, QPoint(0, 0)), w->size()); };
    QList<QWidget*> all;
    // Month buttons count from 1, step buttons from 0.
    for (int m = 1; m <= 12; ++m) all << dlg.MonthButton(m);
    for (int i = 0; i < 6; ++i) all << dlg.StepButton(i);
    all << dlg.Calendar() << dlg.YearScale() << dlg.TextField() << dlg.DateLabel() << dlg.TodayButton()
        << dlg.OkButton();
    for (QWidget* w : all) QVERIFY2(inside.contains(rectOf(w)), qPrintable(w->objectName() + w->metaObject()->className()));
    // Compares each pair once. The numbers in a failure message are places in this list: 0 to 11
    // are months, 12 to 17 step buttons, 18 the calendar.
    for (int i = 0; i < all.size(); ++i)
        for (int j = i + 1; j < all.size(); ++j)
            QVERIFY2(!rectOf(all[i]).intersects(rectOf(all[j])), qPrintable(QString("%1 and %2").arg(i).arg(j)));

    // Texts fit their places.
    for (int m = 1; m <= 12; ++m) {
        QPushButton* b = dlg.MonthButton(m);
        QVERIFY(b->fontMetrics().horizontalAdvance(b->text()) < b->width());
    }
    QVERIFY(dlg.DateLabel()->fontMetrics().horizontalAdvance(dlg.DateLabel()->text()) < dlg.DateLabel()->width());
    WYearScale* ys = dlg.YearScale();
    for (int i = 0; i < 5; ++i) {
        QLabel* l = ys->ScaleLabel(i);
        QVERIFY(ys->rect().contains(l->geometry()));
        QVERIFY(l->fontMetrics().horizontalAdvance(l->text()) <= l->width());
        // Neighbouring captions must not run into each other; the first has none to its left.
        if (i > 0) QVERIFY(!l->geometry().intersects(ys->ScaleLabel(i - 1)->geometry()));
    }
    QVERIFY(ys->rect().contains(ys->PreviousCentury()->geometry()));
    QVERIFY(ys->rect().contains(ys->NextCentury()->geometry()));
    QVERIFY(!ys->PreviousCentury()->geometry().intersects(ys->Slider()->geometry()));
    QVERIFY(!ys->NextCentury()->geometry().intersects(ys->Slider()->geometry()));
    QVERIFY(ys->YearLabel()->fontMetrics().horizontalAdvance(ys->YearLabel()->text()) <= ys->YearLabel()->width());
    // The calendar's day numbers fit its cells.
    WMonthCalendar* cal = dlg.Calendar();
    QVERIFY(cal->width() >= cal->sizeHint().width());
    QVERIFY(cal->height() >= cal->sizeHint().height());

    const QByteArray dir = qgetenv("KINLOOM_SCREENSHOT_DIR");
    if (!dir.isEmpty()) {
        // The row's name is part of the file name, so the rows do not overwrite each other's
        // pictures.
        const QString name = QString::fromUtf8(dir) + QStringLiteral("/date-dialog-%1.png").arg(QTest::currentDataTag());
        QVERIFY(dlg.grab().save(name));
    }
}

// Supplies main with a QApplication. The Q_OBJECT class is defined in this .cpp, so its moc output
// is included after it.
QTEST_MAIN(DateEntryTest)
#include "DateEntryTest.moc"
