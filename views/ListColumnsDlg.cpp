/*
 * Lets the user pick and order list columns by moving titles between a master list and a displayed
 * list. All state lives in model_; the widgets only mirror it. Each button, double-click or row
 * change first alters the model, then Refill copies titles, selections, counts and button states
 * back to the widgets. While Refill runs, filling_ silences the row signals it causes itself.
 */
#include "views/ListColumnsDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

#include "analysis/ListColumns.h"
#include "app/ErrorGuard.h"
#include "app/QtText.h"

namespace kinloom {

namespace {

// One selected row per list, matching the single selection index the model gives for each side.
QListWidget* NewList(QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setMinimumSize(230, 300);
    return list;
}

} // namespace

// Builds the widgets, connects them and fills them once from the model. OK and Cancel only close
// the dialog with their result; nothing is written to the set here.
TdlgListColumns::TdlgListColumns(const WListColumns& set, QWidget* parent) : QDialog(parent), model_(set)
{
    setWindowTitle(QStringLiteral("List Columns"));
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* lists = new QGridLayout;
    lists->setHorizontalSpacing(8);

    auto* masterTitle = new QLabel(QStringLiteral("Master List"), this);
    masterCount_ = new QLabel(this);
    masterCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* displayedTitle = new QLabel(QStringLiteral("Columns Displayed"), this);
    displayedCount_ = new QLabel(this);
    displayedCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* masterHead = new QHBoxLayout;
    masterHead->addWidget(masterTitle);
    masterHead->addWidget(masterCount_, 1);
    auto* displayedHead = new QHBoxLayout;
    displayedHead->addWidget(displayedTitle);
    displayedHead->addWidget(displayedCount_, 1);
    lists->addLayout(masterHead, 0, 0);
    lists->addLayout(displayedHead, 0, 2);
    master_ = NewList(this);
    displayed_ = NewList(this);
    lists->addWidget(master_, 1, 0);
    lists->addWidget(displayed_, 1, 2);

    struct ButtonInfo {
        const char* Text;
        const char* Hint;
        void (WListColumnsDialogModel::*Move)();
    };
    // The entries must follow the order of the button constants: the loop stores each button at
    // its index, and Refill enables them by name, such as buttons_[Right].
    const ButtonInfo infos[ButtonCount] = {
        {">", "Move column to the right", &WListColumnsDialogModel::MoveRight},
        {">>", "Move all columns to the right", &WListColumnsDialogModel::MoveAllRight},
        {"<", "Move column to the left", &WListColumnsDialogModel::MoveLeft},
        {"<<", "Move all columns to the left", &WListColumnsDialogModel::MoveAllLeft},
        {"Up", "Move column up in list", &WListColumnsDialogModel::MoveUp},
        {"Down", "Move column down in list", &WListColumnsDialogModel::MoveDown},
    };
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (int b = 0; b < ButtonCount; ++b) {
        auto* button = new QToolButton(this);
        button->setText(QString::fromLatin1(infos[b].Text));
        button->setToolTip(QString::fromLatin1(infos[b].Hint));
        button->setMinimumWidth(56);
        buttons_[b] = button;
        // Copied into the lambda by value because the infos table is local and is gone by the time
        // a button is clicked.
        const auto move = infos[b].Move;
        connect(button, &QToolButton::clicked, this, [this, move] { Guarded(this, [&] { Act(move); }); });
        middle->addWidget(button);
        // Sets the four buttons that move between the lists apart from Up and Down, which reorder.
        if (b == AllLeft) middle->addSpacing(16);
    }
    middle->addStretch(1);
    lists->addLayout(middle, 1, 1);
    layout->addLayout(lists, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);

    // A click passes the row to the model, then everything is redrawn from it, since a new
    // selection can change which moves are possible.
    connect(master_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_) return;
        model_.SelectOffered(row);
        Refill();
    });
    connect(displayed_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (filling_) return;
        model_.SelectDisplayed(row);
        Refill();
    });
    // Double-clicking works like the single-move button: the click has already made the row
    // current, and so the model's selection, and MoveRight acts on that.
    connect(master_, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded(this, [&] { Act(&WListColumnsDialogModel::MoveRight); }); });
    connect(displayed_, &QListWidget::itemDoubleClicked, this,
            [this] { Guarded(this, [&] { Act(&WListColumnsDialogModel::MoveLeft); }); });
    Refill();
    if (parent) {
        // The size must be settled first, as the position depends on it. With the parent window
        // centred at (800, 500) and the dialog's own centre at (300, 220), the dialog's corner
        // goes to (500, 280). Without a parent the placement is left to the system.
        adjustSize();
        move(parent->window()->geometry().center() - rect().center());
    }
}

// Common path for the buttons and double-clicks. The move is a pointer to a model method, so a new
// action needs only another method with no arguments and no result.
void TdlgListColumns::Act(void (WListColumnsDialogModel::*move)())
{
    (model_.*move)();
    Refill();
}

// Safe to call from the lists' own row signals, because the flag set here makes the nested ones
// return at once.
void TdlgListColumns::Refill()
{
    filling_ = true;
    const auto fill = [](QListWidget* list, const std::vector<std::string>& titles, int selected) {
        QStringList texts;
        for (const std::string& title : titles) texts << FromCoreText(title);
        // The list is rebuilt only when its titles differ. If just the selection moved, the items
        // and the scroll position stay, and no item is deleted while its own click is being
        // handled. The counts are compared first, so item(i) exists for each index tested.
        bool same = list->count() == texts.size();
        for (int i = 0; same && i < texts.size(); ++i) same = list->item(i)->text() == texts.at(i);
        if (!same) {
            list->clear();
            list->addItems(texts);
        }
        // Done even when the titles are unchanged, since the selection may have moved. A row of -1
        // leaves no current row.
        list->setCurrentRow(selected);
    };
    fill(master_, model_.OfferedTitles(), model_.OfferedSelection());
    fill(displayed_, model_.DisplayedTitles(), model_.DisplayedSelection());
    masterCount_->setText(QString::fromStdString(model_.OfferedCountText()));
    displayedCount_->setText(QString::fromStdString(model_.DisplayedCountText()));
    // Asked for after the move or selection, so the buttons match the state the lists now show.
    const WListColumnsDialogModel::Enables e = model_.GetEnables();
    buttons_[Right]->setEnabled(e.Right);
    buttons_[AllRight]->setEnabled(e.AllRight);
    buttons_[Left]->setEnabled(e.Left);
    buttons_[AllLeft]->setEnabled(e.AllLeft);
    buttons_[Up]->setEnabled(e.Up);
    buttons_[Down]->setEnabled(e.Down);
    filling_ = false;
}

} // namespace kinloom
