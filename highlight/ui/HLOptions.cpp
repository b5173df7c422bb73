/*
 * Builds the controls of an option panel and translates between them and WHLOptionValues. Create
 * chooses the class for a panel kind, SetValues writes values into the controls and Values reads
 * them back, so the controls themselves hold the state; the individual panels are the exception
 * and keep the chosen number in a field. OptionChanged carries no data, so a receiver has to ask
 * Values or HLString for the new state. Choices count from 1 in the order in which OptionItems
 * lists them, which ties control positions to Choice numbers.
 */
#include "highlight/ui/HLOptions.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

#include "app/QtText.h"
#include "app/Screen.h"
#include "highlight/HLCatalog.h"
#include "highlight/ui/DateButtons.h"
#include "highlight/ui/DatePickDlg.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "views/SelectionButton.h"

namespace kinloom {

namespace {

// The order must be kept: an item's position, counted from 1, is the Choice number that the panels
// read and write.
QStringList ItemsOf(int panelKind)
{
    QStringList items;
    for (const std::string& item : OptionItems(panelKind)) items << FromCoreText(item);
    return items;
}

QHBoxLayout* PanelRow(QWidget* panel)
{
    // The margins are zero because the panel is only kHeight high and its controls need that full
    // height.
    auto* row = new QHBoxLayout(panel);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(2);
    return row;
}

WSelectionButton* ChoiceButton(int panelKind, int width, QWidget* parent)
{
    auto* button = new WSelectionButton(parent);
    button->SetItems(ItemsOf(panelKind));
    button->SetUpdateCaption(true);
    // Items count from 1 here, so the panel has a valid choice even before SetValues is called.
    button->SetItemSelected(1);
    button->setFixedSize(width, WHLABSOption::kHeight);
    return button;
}

QToolButton* SmallButton(const QString& text, const QString& hint, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(false);
    // With TabFocus a click does not take the keyboard focus from the control that has it, while
    // the Tab key still reaches the button.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

} // namespace

// ---------------------------------------------------------------- base

WHLABSOption* WHLABSOption::Create(int panelKind, const std::string& optionLayout, const WHLEditorContext* context,
                                   QWidget* parent)
{
    // Where one class serves several kinds, the kind is passed on because it selects the item
    // texts. A kind not listed here gives nullptr, so the caller must test the result.
    switch (panelKind) {
    case kPanelSex: return new WHLOptSex(optionLayout, context, parent);
    case kPanelIndividualGenerations: return new WHLOptInd(panelKind, optionLayout, context, parent);
    case kPanelIndividual: return new WHLOptIndNoGen(optionLayout, context, parent);
    case kPanelText:
    case kPanelSoundex: return new WHLOptString(panelKind, optionLayout, context, parent);
    case kPanelDate: return new WHLOptDate(panelKind, optionLayout, context, parent);
    case kPanelNumber: return new WHLOptInt(panelKind, optionLayout, context, parent);
    case kPanelAgeLimit: return new WHLOptAgeLimit(panelKind, optionLayout, context, parent);
    case kPanelLDSBaptismDate:
    case kPanelLDSEndowmentDate:
    case kPanelLDSSealingToParentsDate:
    case kPanelLDSSealingToSpouseDate: return new WHLOptLDSDate(panelKind, optionLayout, context, parent);
    default: return nullptr;
    }
}

// The context is kept as a pointer, not copied, so the panel sees later changes to its fields. It
// may be null; the individual panels test for that.
WHLABSOption::WHLABSOption(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : QWidget(parent), context_(context), panelKind_(panelKind), optionLayout_(std::move(optionLayout))
{
    // The individual panels place their buttons by hand and count on this height: stacked arrows
    // of 11 + 11 pixels, or a button of 13 above arrows of 9, fill the 22.
    setFixedHeight(kHeight);
}

QString WHLABSOption::HLString() const
{
    // Values() is the subclass's, so this must not be called from the base constructor, where no
    // override exists yet.
    return FromCoreText(OptionText(panelKind_, Values()));
}

// ---------------------------------------------------------------- lists

WHLOptList::WHLOptList(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent), list_(new QComboBox(this))
{
    list_->addItems(ItemsOf(panelKind));
    list_->setMaxVisibleItems(20);
    PanelRow(this)->addWidget(list_);
    // QComboBox emits activated when the user picks an item, not when setCurrentIndex is called.
    connect(list_, &QComboBox::activated, this, [this] { emit OptionChanged(); });
}

void WHLOptList::SetValues(const WHLOptionValues& values)
{
    const QSignalBlocker block(list_);
    // Choice counts from 1, the list from 0. With three items, Choice 2 selects index 1, Choice 0
    // is raised to index 0 and Choice 9 is lowered to index 2.
    list_->setCurrentIndex(std::max(0, std::min(values.Choice - 1, list_->count() - 1)));
}

WHLOptionValues WHLOptList::Values() const
{
    WHLOptionValues values;
    values.Choice = list_->currentIndex() + 1;
    return values;
}

WHLOptSex::WHLOptSex(std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLOptList(kPanelSex, std::move(optionLayout), context, parent)
{
}

WHLOptLDSDate::WHLOptLDSDate(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLOptList(panelKind, std::move(optionLayout), context, parent)
{
}

// ---------------------------------------------------------------- individuals

WHLOptInd::WHLOptInd(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent),
      withGenerations_(panelKind == kPanelIndividualGenerations)
{
    // The two forms create different controls: generations_ and gensLabel_ exist only in this
    // branch, name_ only in the other. Code that uses them must first test withGenerations_ or the
    // pointer.
    if (withGenerations_) {
        individual_ = SmallButton(QString(), QString(), this);
        individual_->setGeometry(0, 0, 50, kHeight);
        next_ = SmallButton(QStringLiteral("\u25B4"), QStringLiteral("Next individual"), this);
        previous_ = SmallButton(QStringLiteral("\u25BE"), QStringLiteral("Previous individual"), this);
        next_->setGeometry(51, 0, 12, 11);
        previous_->setGeometry(51, 11, 12, 11);
        generations_ = new QSpinBox(this);
        generations_->setRange(0, kGenerationsMaximum);
        generations_->setToolTip(QStringLiteral("Generations (0 = all)"));
        gensLabel_ = new QLabel(QStringLiteral("Gens"), this);
        connect(generations_, &QSpinBox::valueChanged, this, [this] { emit OptionChanged(); });
    } else {
        individual_ = SmallButton(QStringLiteral("\u2026"), QStringLiteral("Find an individual"), this);
        individual_->setGeometry(0, 0, 22, 13);
        previous_ = SmallButton(QStringLiteral("\u25C2"), QStringLiteral("Previous individual"), this);
        next_ = SmallButton(QStringLiteral("\u25B8"), QStringLiteral("Next individual"), this);
        previous_->setGeometry(0, 13, 11, 9);
        next_->setGeometry(11, 13, 11, 9);
        name_ = new QLabel(this);
        // Plain text keeps a name with characters such as "<" from being read as markup.
        name_->setTextFormat(Qt::PlainText);
    }
    connect(individual_, &QToolButton::clicked, this, [this] { Pick(); });
    // The arrows leave the number alone and only send a request; the panel shows another
    // individual once SetValues brings the new number.
    connect(next_, &QToolButton::clicked, this, [this] { emit NextRequested(); });
    connect(previous_, &QToolButton::clicked, this, [this] { emit PreviousRequested(); });
    // This needs the controls made above. The number is still 0, so the panel starts out showing
    // that nobody is selected.
    ShowIndividual();
}

WHLOptIndNoGen::WHLOptIndNoGen(std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLOptInd(kPanelIndividual, std::move(optionLayout), context, parent)
{
}

void WHLOptInd::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (withGenerations_) {
        // A box wide enough for three digits, then its label.
        const int box = std::max(40, generations_->sizeHint().width());
        // The arrows end at 51 + 12 = 63, so the box starts 3 pixels further on. With a box 45
        // wide the label starts at 66 + 45 + 4 = 115.
        generations_->setGeometry(66, 0, box, kHeight);
        gensLabel_->setGeometry(66 + box + 4, 0, gensLabel_->sizeHint().width(), kHeight);
    } else {
        // The maximum keeps the width from going negative while the panel is narrower than 24
        // pixels.
        name_->setGeometry(24, 0, std::max(0, width() - 24), kHeight);
    }
}

void WHLOptInd::SetValues(const WHLOptionValues& values)
{
    individual = values.Individual;
    if (generations_) {
        // QSpinBox emits valueChanged for setValue too, so without the blocker showing values
        // would be reported as a user's change.
        const QSignalBlocker block(generations_);
        generations_->setValue(values.Generations);
    }
    ShowIndividual();
}

WHLOptionValues WHLOptInd::Values() const
{
    WHLOptionValues values;
    values.Individual = individual;
    if (generations_) values.Generations = generations_->value();
    return values;
}

void WHLOptInd::ShowIndividual()
{
    const WABSCollection* collection = context_ ? context_->Collection : nullptr;
    // The person stays null without a collection, without a selection, or when the lookup finds
    // nobody; the number is then shown alone. Individual 12 reads "#12" on the button of the
    // generations form, and "12 - " with the name, or just "12", in the other. The collection is
    // looked up on each call, so a new one shows only after the next SetValues or pick.
    std::unique_ptr<WABSIndividual> person =
        collection && individual > 0 ? collection->GetIndividual(individual) : nullptr;
    if (withGenerations_) {
        if (individual == 0) {
            individual_->setText(QStringLiteral("?"));
            individual_->setToolTip(QStringLiteral("None Selected"));
        } else {
            individual_->setText(QStringLiteral("#%1").arg(individual));
            individual_->setToolTip(person ? FromCoreText(collection->GetNameAndBirth(individual)) : QString());
        }
        return;
    }
    if (individual == 0) {
        name_->setText(QStringLiteral("None Selected"));
    } else {
        name_->setText(person ? QStringLiteral("%1 - %2").arg(individual).arg(FromCoreText(person->GetDisplayName()))
                              : QString::number(individual));
    }
    name_->setToolTip(name_->text());
}

void WHLOptInd::Pick()
{
    if (!context_ || !context_->Collection || !context_->PickIndividual) return;
    // The picker may run a dialog with its own event loop, during which this panel can be deleted.
    // The guarded pointer then becomes null and has to be tested before any member is touched.
    QPointer<WHLOptInd> self(this);
    const int chosen = context_->PickIndividual(individual);
    if (!self || chosen <= 0) return;
    // The number is stored before the signal, because a receiver may call Values() while handling
    // it. Zero or less means cancelled and has already returned without a report.
    individual = chosen;
    ShowIndividual();
    emit OptionChanged();
}

// ---------------------------------------------------------------- text

WHLOptString::WHLOptString(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent),
      mode_(ChoiceButton(panelKind, IsLargeFonts() ? 60 : 50, this)),
      edit_(new QLineEdit(this))
{
    mode_->setToolTip(panelKind == kPanelSoundex ? QStringLiteral("A name, or its soundex code")
                                                 : QStringLiteral("How the text must match"));
    edit_->setFixedHeight(kHeight);
    QHBoxLayout* row = PanelRow(this);
    row->addWidget(mode_);
    row->addWidget(edit_, 1);
    connect(mode_, &WSelectionButton::itemChange, this, [this] { emit OptionChanged(); });
    // textEdited follows the user's typing but not setText, so filling the box from code is not
    // reported through it.
    connect(edit_, &QLineEdit::textEdited, this, [this] { emit OptionChanged(); });
}

void WHLOptString::SetValues(const WHLOptionValues& values)
{
    mode_->SetItemSelected(std::max(1, std::min(values.Choice, mode_->ChoiceCount())));
    const QSignalBlocker block(edit_);
    // setText moves the cursor to the end and drops the undo history, so it is skipped when the
    // box already holds the same text.
    if (ToCoreText(edit_->text()) != values.Text) edit_->setText(FromCoreText(values.Text));
}

WHLOptionValues WHLOptString::Values() const
{
    WHLOptionValues values;
    // A selection below 1, meaning no item, is read as the first item.
    values.Choice = std::max(1, mode_->ItemSelected());
    // The cleaned text goes to the caller; the box keeps what was typed.
    values.Text = CleanOptionText(ToCoreText(edit_->text()));
    return values;
}

// ---------------------------------------------------------------- date

WHLOptDate::WHLOptDate(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent),
      calendar_(SmallButton(QStringLiteral("\u2637"), QStringLiteral("Date Dialog Box"), this)),
      qualifier_(ChoiceButton(panelKind, 36, this)),
      date_(new WDateButtons(this))
{
    calendar_->setFixedSize(19, 19);
    qualifier_->setToolTip(QStringLiteral("Equal to, before, about or after the date"));
    QHBoxLayout* row = PanelRow(this);
    row->addWidget(calendar_);
    row->addWidget(qualifier_);
    row->addWidget(date_);
    // The stretch takes the spare width, so the three controls stay together at the left.
    row->addStretch(1);
    connect(calendar_, &QToolButton::clicked, this, [this] { OpenDialog(); });
    connect(qualifier_, &WSelectionButton::itemChange, this, [this] { emit OptionChanged(); });
    connect(date_, &WDateButtons::Changed, this, [this] { emit OptionChanged(); });
}

void WHLOptDate::SetValues(const WHLOptionValues& values)
{
    // Limits Choice to the items there are: 0 becomes 1, and a number past the end becomes the
    // last item.
    qualifier_->SetItemSelected(std::max(1, std::min(values.Choice, qualifier_->ChoiceCount())));
    if (ToCoreText(date_->GetDateText()) != values.Text) date_->SetText(FromCoreText(values.Text));
}

WHLOptionValues WHLOptDate::Values() const
{
    WHLOptionValues values;
    values.Choice = std::max(1, qualifier_->ItemSelected());
    values.Text = ToCoreText(date_->GetDateText());
    return values;
}

void WHLOptDate::OpenDialog()
{
    // exec() runs an event loop in which the row may be deleted. The dialog's parent is the
    // window, not this panel, so it survives that, and self is tested before date_ is used.
    QPointer<WHLOptDate> self(this);
    TdlgDatePick dialog(window());
    dialog.SetDate(date_->GetYear(), date_->GetMonth(), date_->GetDay());
    if (dialog.exec() != QDialog::Accepted || !self) return;
    // Mind the order: this call takes day, month, year, while the dialog's SetDate above takes
    // year, month, day.
    date_->SetDate(dialog.GetDay(), dialog.GetMonth(), dialog.GetYear());
    emit OptionChanged();
}

// ---------------------------------------------------------------- numbers

WHLOptInt::WHLOptInt(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent),
      operator_(ChoiceButton(panelKind, 24, this)),
      number_(new QSpinBox(this))
{
    // The limits come from the option layout, which stays the same for the life of the panel.
    // Range and first value are set before the signals are connected, so they cause no report.
    const WHLNumberRange range = NumberRangeOf(OptionLayout());
    number_->setRange(range.Minimum, range.Maximum);
    number_->setValue(range.Minimum);
    operator_->setToolTip(QStringLiteral("Compare with"));
    QHBoxLayout* row = PanelRow(this);
    row->addWidget(operator_);
    row->addWidget(number_, 1);
    connect(operator_, &WSelectionButton::itemChange, this, [this] { emit OptionChanged(); });
    connect(number_, &QSpinBox::valueChanged, this, [this] { emit OptionChanged(); });
}

void WHLOptInt::SetValues(const WHLOptionValues& values)
{
    operator_->SetItemSelected(std::max(1, std::min(values.Choice, operator_->ChoiceCount())));
    const QSignalBlocker block(number_);
    // QSpinBox limits the value to its range. With a range of 0 to 10, a Number of 15 shows as 10,
    // and Values() then returns 10.
    number_->setValue(values.Number);
}

WHLOptionValues WHLOptInt::Values() const
{
    WHLOptionValues values;
    values.Choice = std::max(1, operator_->ItemSelected());
    values.Number = number_->value();
    return values;
}

WHLOptAgeLimit::WHLOptAgeLimit(int panelKind, std::string optionLayout, const WHLEditorContext* context, QWidget* parent)
    : WHLABSOption(panelKind, std::move(optionLayout), context, parent), years_(new QSpinBox(this))
{
    // The range goes first: a new QSpinBox allows 0 to 99 and would cut a value outside that.
    years_->setRange(kAgeLimitMinimum, kAgeLimitMaximum);
    years_->setValue(kAgeLimitDefault);
    QHBoxLayout* row = PanelRow(this);
    row->addWidget(new QLabel(QStringLiteral("Age Limit"), this));
    row->addWidget(years_, 1);
    connect(years_, &QSpinBox::valueChanged, this, [this] { emit OptionChanged(); });
}

void WHLOptAgeLimit::SetValues(const WHLOptionValues& values)
{
    const QSignalBlocker block(years_);
    years_->setValue(values.Number);
}

WHLOptionValues WHLOptAgeLimit::Values() const
{
    WHLOptionValues values;
    // Only Number is filled; the other fields keep their defaults, as this panel has no control
    // for them.
    values.Number = years_->value();
    return values;
}

} // namespace kinloom
