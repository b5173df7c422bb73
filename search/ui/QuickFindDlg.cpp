/*
 * Builds and runs a dialog that picks one individual by number. Typed digits, the arrow and page
 * keys, the scroll bar, the relative buttons and the advanced dialog each end in a call on model_,
 * and ShowSelection then copies the model's state back into the widgets. Relative moves take a
 * detour through the scroll bar, whose valueChanged handler does the selecting. Writing the
 * widgets fires the same signals as the user's input, so updating_ marks the dialog's own writes
 * and the handlers ignore them.
 */
#include "search/ui/QuickFindDlg.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollBar>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"
#include "search/FindOrders.h"
#include "search/ui/FindDlg.h"
#include "views/IndInfoPanel.h"
#include "views/SelectionButton.h"

namespace kinloom {

// orders must already have a collection, because its pointer is dereferenced here. collection_ is
// declared before model_ and so is ready when model_ is constructed from it.
TdlgQuickFind::TdlgQuickFind(WOptions& options, WFindOrders& orders, const WHighlightColors* highlighter,
                             WSortWait wait, QWidget* parent)
    : QDialog(parent), options_(options), orders_(orders), collection_(*orders.GetCollection()),
      highlighter_(highlighter), wait_(std::move(wait)), model_(collection_)
{
    setWindowTitle(QStringLiteral("Quick Find"));

    edit_ = new QLineEdit(this);
    // Nine digits cap an entry at 999,999,999, which still fits a 32-bit int. The validator's *
    // also accepts the empty text, so the field can be cleared while typing.
    edit_->setMaxLength(9);
    edit_->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), edit_));
    edit_->setFixedWidth(90);
    // The filter sees key presses before the line edit does, which lets eventFilter turn the arrow
    // and page keys into steps.
    edit_->installEventFilter(this);
    auto* editLabel = new QLabel(QStringLiteral("&Index"), this);
    editLabel->setBuddy(edit_);
    count_ = new QLabel(QStringLiteral("Count"), this);
    index_ = new QLabel(this);
    scroll_ = new QScrollBar(Qt::Horizontal, this);

    auto* boxGroup = new QGroupBox(QStringLiteral("Individual Selected"), this);
    box_ = new TIndInfoPanel(boxGroup);
    box_->setMinimumWidth(340);
    auto* boxLayout = new QVBoxLayout(boxGroup);
    boxLayout->addWidget(box_);

    father_ = new QPushButton(QStringLiteral("Father"), this);
    mother_ = new QPushButton(QStringLiteral("Mother"), this);
    spouses_ = new WSelectionButton(this);
    spouses_->setText(QStringLiteral("Spouse(s)"));
    spouses_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    spouses_->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    advanced_ = new QPushButton(QStringLiteral("Advanced Find"), this);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);

    auto* top = new QGridLayout;
    top->addWidget(editLabel, 0, 0);
    top->addWidget(edit_, 0, 1);
    top->addWidget(new QLabel(QStringLiteral("of"), this), 0, 2);
    top->addWidget(count_, 0, 3);
    top->addWidget(index_, 0, 4, Qt::AlignRight);
    top->setColumnStretch(4, 1);
    auto* moves = new QHBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(father_), static_cast<QWidget*>(mother_),
                       static_cast<QWidget*>(spouses_), static_cast<QWidget*>(advanced_)})
        moves->addWidget(w);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(scroll_);
    layout->addWidget(boxGroup);
    layout->addLayout(moves);
    layout->addWidget(buttons);

    const int count = model_.Count();
    count_->setText(FormatCount(count).c_str());
    // An empty collection gets the range 1 to 1 rather than 1 to 0. This runs before the signals
    // are connected: raising the minimum from 0 to 1 moves the bar's value, which would otherwise
    // start a selection.
    scroll_->setRange(1, std::max(1, count));
    scroll_->setPageStep(model_.PageStep());

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(edit_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (updating_) return;
        Guarded(this, [&] {
            model_.EditChanged(text.toStdString());
            ShowSelection();
        });
    });
    // Reached by dragging the bar and also by moveTo, so the relative buttons need no selecting
    // code of their own.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        if (updating_) return;
        Guarded(this, [&] {
            model_.Select(value);
            ShowSelection();
        });
    });
    // An index of 0 or less means there is nobody to go to and leaves the selection alone.
    // setValue emits valueChanged just when the value differs, so a move to the person already on
    // the bar does nothing.
    auto moveTo = [this](int ind) {
        if (ind > 0) scroll_->setValue(ind);
    };
    connect(father_, &QPushButton::clicked, this,
            [this, moveTo] { Guarded(this, [&] { moveTo(collection_.GetFather(model_.Selected())); }); });
    connect(mother_, &QPushButton::clicked, this,
            [this, moveTo] { Guarded(this, [&] { moveTo(collection_.GetMother(model_.Selected())); }); });
    // The items are fetched as the menu opens, so they belong to the current selection.
    // spouseItems_ keeps them in the order of the texts, so that itemChange can turn a position
    // back into an individual.
    connect(spouses_, &WSelectionButton::beforeShow, this, [this] {
        Guarded(this, [&] {
            spouseItems_ = model_.SpouseItems();
            QStringList texts;
            for (const auto& item : spouseItems_) texts << FromCoreText(item.Text);
            spouses_->SetItems(texts);
        });
    });
    // n counts from 1, so choosing the first entry reads spouseItems_[0]; a position outside the
    // list is ignored.
    connect(spouses_, &WSelectionButton::itemChange, this, [this, moveTo](int n) {
        Guarded(this, [&] {
            if (n >= 1 && n <= static_cast<int>(spouseItems_.size())) moveTo(spouseItems_[std::size_t(n - 1)].Ind);
        });
    });
    connect(advanced_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { RunAdvancedFind(); }); });

    edit_->setFocus();
    ShowSelection();
}

TdlgQuickFind::~TdlgQuickFind() = default;

void TdlgQuickFind::SetSelected(int ind)
{
    model_.Select(ind);
    ShowSelection();
}

// Redraws from the model and changes no selection itself. The edit is left out of the widgets
// disabled here, so the user can still correct a number that has no individual.
void TdlgQuickFind::ShowSelection()
{
    const bool enabled = model_.ControlsEnabled();
    for (QWidget* w : {static_cast<QWidget*>(father_), static_cast<QWidget*>(mother_),
                       static_cast<QWidget*>(spouses_), static_cast<QWidget*>(scroll_),
                       static_cast<QWidget*>(advanced_), static_cast<QWidget*>(ok_)})
        w->setEnabled(enabled);
    index_->setVisible(enabled);
    const int i = model_.Selected();
    if (!enabled) {
        // Out of range keeps the person shown; no selection empties the box.
        if (i == 0) {
            ShowPersonInBox(*box_, nullptr, 0, options_, nullptr);
            box_->SetBoxColor(QColor(192, 192, 192));
        }
        // Returning before the edit is written leaves a half-typed or out-of-range number as the
        // user typed it.
        return;
    }
    // Must be set before the bar and the edit are written; otherwise their handlers would call the
    // model and this method again from inside the redraw.
    updating_ = true;
    index_->setText(QStringLiteral("Index: %1").arg(i));
    scroll_->setValue(i);
    // Text that already matches is left alone, since setText would move the cursor to the end
    // while the user is typing.
    if (edit_->text() != QString::number(i)) edit_->setText(QString::number(i));
    ShowPersonInBox(*box_, &collection_, i, options_, highlighter_);
    // These three calls narrow the general enabling done at the top and so have to follow it.
    father_->setEnabled(model_.CanFather());
    mother_->setEnabled(model_.CanMother());
    spouses_->setEnabled(model_.CanSpouses());
    updating_ = false;
}

// Up and Page Up raise the index, Down and Page Down lower it. The step starts from the text in
// the edit, not from the stored selection, and returning true keeps the line edit from handling
// the key too.
bool TdlgQuickFind::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        int amount = 0;
        if (key == Qt::Key_Up) amount = 1;
        if (key == Qt::Key_Down) amount = -1;
        if (key == Qt::Key_PageUp) amount = model_.PageStep();
        if (key == Qt::Key_PageDown) amount = -model_.PageStep();
        if (amount != 0) {
            Guarded(this, [&] {
                model_.Step(edit_->text().toStdString(), amount);
                ShowSelection();
                edit_->setFocus();
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Cancelling the inner dialog leaves this one open and unchanged. Accepting it closes both, and
// the selection is stored before accept() so that the caller's GetSelected returns the new person.
void TdlgQuickFind::RunAdvancedFind()
{
    TWFindDlg dialog(options_, orders_, highlighter_, wait_, this);
    dialog.SetSelected(model_.Selected());
    if (dialog.exec() != QDialog::Accepted) return;
    model_.Select(dialog.GetSelected());
    ShowSelection();
    accept();
}

} // namespace kinloom
