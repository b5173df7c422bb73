/*
 * Puts a date model behind a dialog that offers several ways to change the same date. The date
 * controls follow one path: a handler changes model_, then ShowModel writes the whole state back
 * to the widgets, so no control updates another directly. Build creates the widgets and must run
 * before the first ShowModel. Writing back can set off the slider's own signal, which showing_
 * masks. Typed text counts only when the model accepts it, and OK checks it once more.
 */
#include "highlight/ui/DatePickDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/QtText.h"
#include "app/Screen.h"
#include "highlight/ui/MonthCalendar.h"
#include "highlight/ui/StepIcons.h"
#include "highlight/ui/YearScale.h"

namespace kinloom {

TdlgDatePick::TdlgDatePick(QWidget* parent)
    : TdlgDatePick(SystemClock(), IsLargeFonts() ? WDatePickModel::LargeFontsScale : 1.0, parent)
{
}

TdlgDatePick::TdlgDatePick(const WClock& clock, double scaleFactor, QWidget* parent)
    : QDialog(parent), model_(clock, scaleFactor)
{
    Build();
    ShowModel();
}

TdlgDatePick::~TdlgDatePick()
{
    // Hiding the dialog moves the focus out of the text field, which would
    // report the text to a dialog that is half gone.
    disconnect(edit_, nullptr, this, nullptr);
}

void TdlgDatePick::Build()
{
    setWindowTitle(QStringLiteral("Date Dialog Box"));
    const double scale = model_.GetScaleFactor();

    auto* heading = new QLabel(QStringLiteral("&Date (DD MMM YYYY)"), this);
    edit_ = new QLineEdit(this);
    edit_->setToolTip(QStringLiteral("Enter the date here"));
    heading->setBuddy(edit_);
    connect(edit_, &QLineEdit::editingFinished, this, &TdlgDatePick::TakeTextField);

    label_ = new QLabel(this);
    label_->setToolTip(QStringLiteral("Current Date"));
    label_->setAlignment(Qt::AlignCenter);
    label_->setFrameShape(QFrame::StyledPanel);
    label_->setFrameShadow(QFrame::Sunken);
    QFont big = label_->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.2);
    label_->setFont(big);
    // Measured after setFont, so the bold, larger font counts; the minimum helps keep the step
    // buttons in place as the date's text changes length.
    label_->setMinimumWidth(label_->fontMetrics().horizontalAdvance(QStringLiteral("30 Sep 2000")) + 24);

    const int iconSide = static_cast<int>(16 * scale);
    // The order is the left-to-right order on screen: the layout puts entries 0 to 2 before the
    // date and 3 to 5 after it, and StepButton uses the same indices.
    const struct { const char* hint; int direction; int count; WDatePart part; } steps[] = {
        {"Previous Year", -1, 3, WDatePart::Year}, {"Previous Month", -1, 2, WDatePart::Month},
        {"Previous Day", -1, 1, WDatePart::Day},   {"Next Day", 1, 1, WDatePart::Day},
        {"Next Month", 1, 2, WDatePart::Month},    {"Next Year", 1, 3, WDatePart::Year}};
    for (std::size_t i = 0; i < steps_.size(); ++i) {
        auto* b = new QToolButton(this);
        b->setIcon(StepIcon(steps[i].direction, steps[i].count, false, iconSide));
        b->setIconSize(QSize(iconSide, iconSide));
        b->setToolTip(QString::fromLatin1(steps[i].hint));
        b->setAccessibleName(QString::fromLatin1(steps[i].hint));
        // A held button keeps emitting clicked(), one step each time.
        b->setAutoRepeat(true);
        // Copied for the lambda, since steps is a local table that is gone once Build returns.
        const WDatePart part = steps[i].part;
        const int direction = steps[i].direction;
        connect(b, &QToolButton::clicked, this, [this, part, direction] {
            model_.Step(part, direction);
            ShowModel();
        });
        steps_[i] = b;
    }

    for (int m = 1; m <= 12; ++m) {
        auto* b = new QPushButton(FromCoreText(WDate::DisplayMonthName(m)), this);
        b->setToolTip(QStringLiteral("Select this month for the date"));
        b->setCheckable(true);
        // Push buttons in a dialog are auto-default, so a focused month button would otherwise
        // take Enter from OK.
        b->setAutoDefault(false);
        b->setMinimumWidth(b->fontMetrics().horizontalAdvance(QStringLiteral("May")) + 24);
        // The click toggles this button by itself; ShowModel then sets all twelve again, so only
        // the model's month ends up checked.
        connect(b, &QPushButton::clicked, this, [this, m] {
            model_.ChooseMonth(m);
            ShowModel();
        });
        months_[static_cast<std::size_t>(m - 1)] = b;
    }

    calendar_ = new WMonthCalendar(this);
    calendar_->setToolTip(QStringLiteral("Select the day of the date"));
    connect(calendar_, &WMonthCalendar::DayChosen, this, [this](int day) {
        model_.ChooseDay(day);
        ShowModel();
    });

    scale_ = new WYearScale(scale, this);
    connect(scale_->Slider(), &QSlider::valueChanged, this, &TdlgDatePick::SliderValueChanged);
    // Ends a drag; while the handle is held, SliderValueChanged only reports the moves.
    connect(scale_->Slider(), &QSlider::sliderReleased, this, [this] {
        model_.SliderReleased(scale_->Slider()->value());
        ShowModel();
    });
    connect(scale_->PreviousCentury(), &QToolButton::clicked, this, [this] {
        model_.StepCentury(-1);
        ShowModel();
    });
    connect(scale_->NextCentury(), &QToolButton::clicked, this, [this] {
        model_.StepCentury(1);
        ShowModel();
    });

    today_ = new QPushButton(QStringLiteral("Go to &today"), this);
    today_->setToolTip(QStringLiteral("Go to today's date"));
    today_->setAutoDefault(false);
    connect(today_, &QPushButton::clicked, this, [this] {
        model_.GoToToday();
        ShowModel();
    });

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    ok_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &TdlgDatePick::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &TdlgDatePick::reject);

    // Layout: the text field, the date between its step buttons, the month
    // buttons around the calendar, the year scale, the buttons.
    auto* top = new QHBoxLayout;
    top->addWidget(heading);
    top->addWidget(edit_, 1);

    auto* dateRow = new QHBoxLayout;
    dateRow->addStretch(1);
    for (int i = 0; i < 3; ++i) dateRow->addWidget(steps_[static_cast<std::size_t>(i)]);
    dateRow->addWidget(label_);
    for (int i = 3; i < 6; ++i) dateRow->addWidget(steps_[static_cast<std::size_t>(i)]);
    dateRow->addStretch(1);

    auto* middle = new QGridLayout;
    // Row i holds months i + 1 and i + 7: row 2 has March on the left and September on the right.
    for (int i = 0; i < 6; ++i) {
        middle->addWidget(months_[static_cast<std::size_t>(i)], i, 0);
        middle->addWidget(months_[static_cast<std::size_t>(i + 6)], i, 2);
    }
    middle->addWidget(calendar_, 0, 1, 6, 1);
    middle->setColumnStretch(1, 1);

    auto* scaleRow = new QHBoxLayout;
    scaleRow->addStretch(1);
    scaleRow->addWidget(scale_);
    scaleRow->addStretch(1);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(today_);
    bottom->addStretch(1);
    bottom->addWidget(buttons);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(dateRow);
    layout->addLayout(middle, 1);
    layout->addSpacing(static_cast<int>(4 * scale));
    layout->addLayout(scaleRow);
    layout->addLayout(bottom);

    // At scale 1.235 this asks for 631 by 527 pixels, enlarged where the layout needs more.
    resize(QSize(static_cast<int>(511 * scale), static_cast<int>(427 * scale)).expandedTo(sizeHint()));
}

void TdlgDatePick::SetDate(int year, int month, int day)
{
    model_.SetDate(year, month, day);
    ShowModel();
}

void TdlgDatePick::ShowModel()
{
    // Moving the slider from here emits valueChanged; without the flag, SliderValueChanged would
    // feed the model's own value back to it as a user's move.
    showing_ = true;
    calendar_->SetDate(model_.GetYear(), model_.GetMonth(), model_.GetDay());
    const QString text = FromCoreText(model_.GetDateText());
    label_->setText(text);
    // setText does not emit editingFinished, so this cannot loop back into TakeTextField.
    edit_->setText(text);
    for (int m = 1; m <= 12; ++m) months_[static_cast<std::size_t>(m - 1)]->setChecked(m == model_.GetMonth());
    scale_->Show(model_);
    showing_ = false;
}

// Runs on Enter or when the field loses the focus. Text the model refuses stays as typed, with no
// message; accept is what reports it.
void TdlgDatePick::TakeTextField()
{
    if (model_.TakeText(ToCoreText(edit_->text()))) ShowModel();
}

void TdlgDatePick::SliderValueChanged(int value)
{
    if (showing_) return;
    // A key step passes through moved and released in one call, a drag through its moves here and
    // one release in the sliderReleased handler.
    model_.SliderMoved(value);
    // A step from the keyboard or a click beside the handle ends at once;
    // a drag ends when the handle is let go.
    if (!scale_->Slider()->isSliderDown()) model_.SliderReleased(value);
    ShowModel();
}

void TdlgDatePick::accept()
{
    // The dialog closes with OK only on a text the model takes; otherwise it stays open with the
    // text as typed, ready to be corrected.
    if (!model_.TakeText(ToCoreText(edit_->text()))) {
        ShowMessageBox(this, QStringLiteral("Invalid date format.  please try again"));
        return;
    }
    ShowModel();
    QDialog::accept();
}

} // namespace kinloom
