/*
 * Manages a scrolling column of condition rows under a strip with Add, Delete and Apply, all on
 * one condition model. Clicks and setters change the model; where the number of rows may change,
 * Rebuild makes the rows anew, and UpdateButtons then reads the strip's state from the model. The
 * model answers through three callbacks, which become the signals Changed and ApplyStateChanged
 * and a message to the user. Rows refer to model_ and context_, so both must stay in place as long
 * as the rows are used.
 */
#include "highlight/ui/HLGuiMan.h"

#include <QHBoxLayout>
#include <QMessageBox>
#include <QPalette>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QComboBox>

#include "analysis/CollectionAnalysis.h"
#include "app/QtText.h"
#include "app/Screen.h"
#include "highlight/ui/HLGuiCond.h"
#include "model/ABSCollection.h"
#include "model/Date.h"

namespace kinloom {

namespace {

// Buttons 45 wide with a gap of 2 give the callers' left edges 3, 50 and 97.
QToolButton* StripButton(const QString& text, const QString& hint, int left, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setText(text);
    button->setToolTip(hint);
    button->setAutoRaise(true);
    button->setGeometry(left, 3, 45, 19);
    return button;
}

std::string TodayText()
{
    return WDate("TODAY").GetDisplayText();
}

} // namespace

WHLGuiMan::WHLGuiMan(std::vector<int> offeredKinds, QWidget* parent)
    : QWidget(parent), model_(std::move(offeredKinds), TodayText())
{
    auto* strip = new QWidget(this);
    strip->setFixedHeight(24);
    add_ = StripButton(QStringLiteral("Add"), QStringLiteral("Add a condition"), 3, strip);
    delete_ = StripButton(QStringLiteral("Delete"), QStringLiteral("Delete the last condition"), 50, strip);
    apply_ = StripButton(QStringLiteral("Apply"), QStringLiteral("Apply the conditions"), 97, strip);
    scroll_ = new QScrollArea(this);
    // Lets the column follow the width of the view; the rows then lay themselves out in
    // resizeEvent.
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll_->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(strip);
    layout->addWidget(scroll_, 1);

    message_ = [this](const QString& text) { QMessageBox::information(this, QStringLiteral("Kinloom"), text); };
    model_.OnChange = [this] { emit Changed(); };
    model_.OnApply = [this] {
        // Buttons first, so a listener of ApplyStateChanged finds the strip up to date.
        UpdateButtons();
        emit ApplyStateChanged();
    };
    model_.OnMessage = [this](const std::string& text) {
        if (message_) message_(FromCoreText(text));
    };
    connect(add_, &QToolButton::clicked, this, [this] { AddRow(true); });
    connect(delete_, &QToolButton::clicked, this, [this] { DeleteLastRow(); });
    connect(apply_, &QToolButton::clicked, this, [this] { Apply(); });
    Rebuild();
    UpdateButtons();
}

WHLGuiMan::~WHLGuiMan()
{
    // Rows refer to the model; nothing may report to it while it goes.
    model_.OnChange = nullptr;
    model_.OnApply = nullptr;
    model_.OnMessage = nullptr;
}

QString WHLGuiMan::HLStrings() const
{
    return FromCoreText(model_.GetHLStrings());
}

void WHLGuiMan::SetHLStrings(const QString& text)
{
    model_.SetHLStrings(ToCoreText(text));
    Rebuild();
    UpdateButtons();
}

int WHLGuiMan::RowHeight() const
{
    // The list and the option panel must fit whatever the font.
    const int list = QComboBox().sizeHint().height();
    // The sum follows WHLGuiCond::LayoutRow: 3 above the list, 2 between list and panel, 3 below;
    // a change there must be repeated here. With a list of 24 and a panel of 20 it comes to 52,
    // which beats 50.
    return std::max(IsLargeFonts() ? 56 : 50, 3 + list + 2 + WHLABSOption::kHeight + 3);
}

int WHLGuiMan::ConnectorHeight() const
{
    return IsLargeFonts() ? 24 : 20;
}

void WHLGuiMan::Rebuild()
{
    // The old rows may be on the stack (a click that ended here while the
    // owner processed events): they go once control is back in the loop.
    for (QWidget* w : rows_) {
        w->hide();
        w->deleteLater();
    }
    for (QWidget* w : connectors_) {
        w->hide();
        w->deleteLater();
    }
    rows_.clear();
    connectors_.clear();
    if (column_) {
        column_->hide();
        column_->deleteLater();
    }
    column_ = new QWidget;
    auto* layout = new QVBoxLayout(column_);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    const int rowHeight = RowHeight();
    for (int row = 0; row < model_.GetRowCount(); ++row) {
        // Connectors carry the number of the row below them: three rows have connectors 1 and 2.
        if (row > 0) {
            auto* connector = new WHLGuiBool(model_, row, column_);
            connector->setFixedHeight(ConnectorHeight());
            layout->addWidget(connector);
            connectors_.push_back(connector);
        }
        // The row gets the address of context_, so a later SetContext reaches it without a
        // rebuild.
        auto* condition = new WHLGuiCond(model_, row, &context_, column_);
        condition->setFixedHeight(rowHeight);
        layout->addWidget(condition);
        rows_.push_back(condition);
    }
    // Takes up spare height, so a few rows stay together at the top.
    layout->addStretch(1);
    scroll_->setWidget(column_);
}

void WHLGuiMan::AddRow(bool focus)
{
    // When the model refuses, the rows still match it and nothing is rebuilt.
    if (!model_.AddRow()) return;
    Rebuild();
    UpdateButtons();
    WHLGuiCond* last = rows_.empty() ? nullptr : rows_.back();
    if (!last) return;
    if (focus) last->List()->setFocus();
    // The new row is laid out once the event loop has run.
    QTimer::singleShot(0, scroll_, [scroll = scroll_] {
        // The maximum is read when the timer fires, because it grows only after the layout counts
        // the new row. With scroll_ as the context object, the call is dropped if the scroll area
        // goes first.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
    });
}

void WHLGuiMan::DeleteLastRow()
{
    if (!model_.DeleteLastRow()) return;
    Rebuild();
    UpdateButtons();
    // Rebuild discards a list that had the focus, so the focus goes to the new last row, if there
    // is one.
    if (!rows_.empty()) {
        rows_.back()->List()->setFocus();
        QTimer::singleShot(0, scroll_, [scroll = scroll_] {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        });
    }
}

void WHLGuiMan::Apply()
{
    model_.Apply();
    UpdateButtons();
}

void WHLGuiMan::SetContext(const WABSCollection* collection, std::function<int(int preset)> pickIndividual)
{
    // Filled before the rows are refreshed, since their panels are created with this context.
    // Without a collection the model gets a view count of 0.
    context_.Collection = collection;
    context_.PickIndividual = std::move(pickIndividual);
    model_.SetContext(collection ? AnalysisOf(*collection).GetViewCount() : 0);
    for (WHLGuiCond* row : rows_) row->Refresh();
    UpdateButtons();
}

void WHLGuiMan::SetBusy(bool busy)
{
    model_.SetBusy(busy);
    UpdateButtons();
}

void WHLGuiMan::SetManualApply(bool manual)
{
    model_.SetManualApply(manual);
    UpdateButtons();
}

WHLGuiCond* WHLGuiMan::Row(int row) const
{
    return row >= 0 && row < static_cast<int>(rows_.size()) ? rows_[static_cast<std::size_t>(row)] : nullptr;
}

WHLGuiBool* WHLGuiMan::Connector(int k) const
{
    // k starts at 1, so connector 2 is element 1; 0 or a number past the end gives null.
    return k >= 1 && k <= static_cast<int>(connectors_.size()) ? connectors_[static_cast<std::size_t>(k - 1)]
                                                                : nullptr;
}

void WHLGuiMan::UpdateButtons()
{
    const WConditionEditorButtons buttons = model_.Buttons();
    add_->setEnabled(buttons.AddEnabled);
    delete_->setEnabled(buttons.DeleteEnabled);
    apply_->setEnabled(buttons.ApplyEnabled);
    apply_->setVisible(buttons.ApplyVisible);
    QPalette palette = apply_->palette();
    // The button's own palette may still hold the red of an earlier call, so the normal colour
    // comes from this widget's palette.
    const QColor text = buttons.ApplyRed ? QColor(255, 0, 0) : QWidget::palette().color(QPalette::ButtonText);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::WindowText, text);
    apply_->setPalette(palette);
}

// This editor and the next differ here only in the condition kinds they offer.
WHLGuiColMan::WHLGuiColMan(QWidget* parent) : WHLGuiMan(WConditionEditorModel::HighlightingKinds(), parent) {}

WHLGuiSearchMan::WHLGuiSearchMan(QWidget* parent) : WHLGuiMan(WConditionEditorModel::FileSearchKinds(), parent) {}

} // namespace kinloom
