/*
 * Draws one row of a condition list and the And/Or connector between two rows, both as views on a
 * shared WConditionEditorModel. A row keeps no condition of its own: sign, list position and
 * option values go to the model, and Refresh reads them back. After a click on the sign or in the
 * list, the row is redrawn first and NotifyChange called last. row_ and k_ are fixed at
 * construction while the model's row count may shrink, so the click handlers check them before
 * they change the model.
 */
#include "highlight/ui/HLGuiCond.h"

#include <QComboBox>
#include <QPointer>
#include <QSignalBlocker>
#include <QToolButton>

#include "app/QtText.h"
#include "highlight/ConditionEditorModel.h"

namespace kinloom {

namespace {

constexpr int kListLeft = 18;
constexpr int kListTop = 3;

} // namespace

// ---------------------------------------------------------------- condition row

WHLGuiCond::WHLGuiCond(WConditionEditorModel& model, int row, const WHLEditorContext* context, QWidget* parent)
    : QWidget(parent), model_(model), row_(row), context_(context), sign_(new QToolButton(this)),
      list_(new QComboBox(this))
{
    QFont font = sign_->font();
    font.setPointSize(12);
    font.setBold(true);
    sign_->setFont(font);
    sign_->setAutoRaise(true);
    sign_->setGeometry(1, 4, 16, 19);
    sign_->setToolTip(QStringLiteral("Plain or negated condition"));
    list_->setMaxVisibleItems(20);
    list_->setEditable(false);
    list_->setToolTip(QStringLiteral("Select a Condition"));
    connect(sign_, &QToolButton::clicked, this, [this] { SignClicked(); });
    // activated comes only from the user's choice, never from setCurrentIndex, so Refresh cannot
    // trigger ListChosen.
    connect(list_, &QComboBox::activated, this, [this](int position) { ListChosen(position); });
    Refresh();
}

QString WHLGuiCond::HLCondStr() const
{
    return row_ < model_.GetRowCount() ? FromCoreText(model_.GetConditionText(row_)) : QString();
}

void WHLGuiCond::Refresh()
{
    if (row_ >= model_.GetRowCount()) return;
    ShowSign();
    ShowCaptions();
    BuildOptionPanel();
}

void WHLGuiCond::ShowSign()
{
    sign_->setText(model_.GetRow(row_).Negated ? QStringLiteral("-") : QStringLiteral("+"));
}

// Refreshing the captions keeps the selected position.
void WHLGuiCond::ShowCaptions()
{
    const WConditionEditorModel::Row& row = model_.GetRow(row_);
    const QSignalBlocker block(list_);
    // The captions depend on the sign, so the list is refilled when the sign has changed or the
    // length is off; on the first call the list is still empty, and the length test fills it.
    if (list_->count() != static_cast<int>(model_.OfferedKinds().size()) || captionsNegated_ != row.Negated) {
        list_->clear();
        for (const std::string& caption : model_.Captions(row.Negated)) list_->addItem(FromCoreText(caption));
        captionsNegated_ = row.Negated;
    }
    list_->setCurrentIndex(row.Position);
}

void WHLGuiCond::BuildOptionPanel()
{
    const int panel = model_.RowPanelKind(row_);
    // A panel of the same kind is kept and only gets new values; any other is replaced.
    if (option_ && option_->PanelKind() == panel) {
        option_->SetValues(model_.GetRow(row_).Option);
        return;
    }
    if (option_) {
        option_->hide();
        // Deferred, so that a panel whose own signal led here survives until its handler returns.
        option_->deleteLater();
        option_ = nullptr;
    }
    // Create can return null; the row then has no panel, which is why the handlers test option_.
    option_ = WHLABSOption::Create(panel, model_.RowOptionLayout(row_), context_, this);
    if (option_) {
        // Filled before the signals are connected, so these values cannot come back as an edit.
        option_->SetValues(model_.GetRow(row_).Option);
        connect(option_, &WHLABSOption::OptionChanged, this, [this] { OptionChanged(); });
        connect(option_, &WHLABSOption::NextRequested, this, [this] { Step(true); });
        connect(option_, &WHLABSOption::PreviousRequested, this, [this] { Step(false); });
        // A child created after its parent is visible stays hidden until shown.
        option_->show();
    }
    LayoutRow();
}

void WHLGuiCond::SignClicked()
{
    if (row_ >= model_.GetRowCount()) return;
    model_.ToggleSign(row_, false);
    ShowSign();
    ShowCaptions();
    // Nothing may follow this call: a listener is free to rebuild the rows, this one included.
    model_.NotifyChange();
}

void WHLGuiCond::ListChosen(int position)
{
    if (row_ >= model_.GetRowCount()) return;
    model_.SelectPosition(row_, position, false);
    BuildOptionPanel();
    model_.NotifyChange();
}

void WHLGuiCond::OptionChanged()
{
    if (row_ >= model_.GetRowCount() || !option_) return;
    model_.SetOption(row_, option_->Values());
}

void WHLGuiCond::Step(bool next)
{
    if (row_ >= model_.GetRowCount() || !option_) return;
    // The panel's generations are current; the model decides whether there
    // is a next or previous individual and reports the step.
    WHLOptionValues values = model_.GetRow(row_).Option;
    values.Generations = option_->Values().Generations;
    model_.SetOption(row_, values, false);
    // Listeners may run inside the model call and delete this row, so self is tested first, before
    // any member is read.
    QPointer<WHLGuiCond> self(this);
    const bool stepped = next ? model_.NextIndividual(row_) : model_.PreviousIndividual(row_);
    if (self && stepped && option_ && row_ < model_.GetRowCount()) option_->SetValues(model_.GetRow(row_).Option);
}

void WHLGuiCond::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutRow();
}

void WHLGuiCond::LayoutRow()
{
    // A row 300 wide gives 300 - 18 - 4 = 278; a list 24 high puts the panel at 3 + 24 + 2 = 29.
    const int width = std::max(40, this->width() - kListLeft - 4);
    const int listHeight = std::max(22, list_->sizeHint().height());
    list_->setGeometry(kListLeft, kListTop, width, listHeight);
    if (option_) option_->setGeometry(kListLeft, kListTop + listHeight + 2, width, WHLABSOption::kHeight);
}

// ---------------------------------------------------------------- connector

WHLGuiBool::WHLGuiBool(WConditionEditorModel& model, int k, QWidget* parent)
    : QWidget(parent), model_(model), k_(k), button_(new QToolButton(this)), left_(new QFrame(this)),
      right_(new QFrame(this))
{
    for (QFrame* line : {left_, right_}) {
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
    }
    button_->setFixedSize(35, 18);
    button_->setToolTip(QStringLiteral("Both conditions (And) or either (Or)"));
    connect(button_, &QToolButton::clicked, this, [this] {
        if (k_ >= model_.GetRowCount()) return;
        model_.ToggleConnector(k_, false);
        Refresh();
        model_.NotifyChange();
    });
    Refresh();
}

bool WHLGuiBool::BoolValue() const
{
    return model_.GetConnector(k_);
}

void WHLGuiBool::Refresh()
{
    button_->setText(BoolValue() ? QStringLiteral("And") : QStringLiteral("Or"));
}

void WHLGuiBool::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int buttonLeft = width() / 2 - 17;
    const int top = std::max(0, (height() - button_->height()) / 2);
    button_->move(buttonLeft, top);
    // At width 200 the button starts at 83 and the lines are 76 long: 4 to 80 on the left, 121 to
    // 197 on the right.
    const int lineWidth = std::max(0, buttonLeft - 3 - 4);
    left_->setGeometry(4, height() / 2 - 1, lineWidth, 3);
    right_->setGeometry(buttonLeft + 35 + 3, height() / 2 - 1, lineWidth, 3);
}

} // namespace kinloom
