/*
 * Lets the user find an individual in a sorted grid, with details of the person, the parents and
 * the marriages beside it. The search text, the parent boxes and the marriage list lead to
 * MoveToRow, whose change of current row triggers RowEntered, and that updates selected_, the
 * details and the edit. Rows count from 1 here and in WAdvancedFind, with 0 for none, while Qt's
 * count from 0. Two flags steer the edit: writingAllowed_ protects typed text during a search, and
 * the enabled state of search_ marks a search still to be run.
 */
#include "search/ui/FindDlg.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "app/Screen.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"
#include "search/FindOrders.h"
#include "views/IndInfoPanel.h"

namespace kinloom {

// The grid: one row per individual of the current order; texts are built
// for the rows the view asks for, never for the whole file.
class TFindGridModel : public QAbstractTableModel {
public:
    // Holds a reference to find and copies no rows, so find must outlive the model.
    TFindGridModel(const WAdvancedFind& find, const WHighlightColors* highlighter)
        : find_(find), highlighter_(highlighter)
    {
    }
    // The table is flat: a valid parent means a cell, and cells have no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : find_.RowCount(); }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 4; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid()) return {};
        // The view's row 0 is row 1 of the current order.
        const int row = index.row() + 1;
        if (role == Qt::DisplayRole) {
            const WAdvancedFind::RowTexts texts = find_.Row(row);
            switch (index.column()) {
            case 0: return QString::fromStdString(texts.Index);
            case 1: return FromCoreText(texts.Id);
            case 2: return FromCoreText(texts.Name);
            default: return FromCoreText(texts.Birth);
            }
        }
        if (highlighter_ && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const int ind = find_.IndividualAt(row);
            if (!highlighter_->IsHighlighted(ind)) return {};
            return ColorFromNumber(role == Qt::BackgroundRole ? highlighter_->GetBackgroundColor(ind)
                                                              : highlighter_->GetTextColor(ind));
        }
        return {};
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        switch (section) {
        case 0: return QStringLiteral("Index");
        case 1: return QString::fromStdString(find_.IdColumnTitle());
        case 2: return QStringLiteral("Name");
        default: return QStringLiteral("Birth/[Chr]");
        }
    }
    // A new order can change every row, so the view reads them all again. The reset also drops the
    // grid's current row without a currentRowChanged signal, which is why ChooseMode moves to a
    // row afterwards.
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }

private:
    const WAdvancedFind& find_;
    const WHighlightColors* highlighter_;
};

TWFindDlg::TWFindDlg(WOptions& options, WFindOrders& orders, const WHighlightColors* highlighter, WSortWait wait,
                     QWidget* parent)
    : QDialog(parent), options_(options), highlighter_(highlighter), wait_(std::move(wait)), find_(orders),
      model_(std::make_unique<TFindGridModel>(find_, highlighter))
{
    setWindowTitle(QStringLiteral("Find Individual"));

    // The captions stand in the order of the mode numbers, as the loop index serves for both. The
    // one at kModeId is replaced when the dialog is first shown.
    const char* captions[] = {"Index", "RIN", "Custom", "Surname, Name", "Name Surname"};
    auto* modeRow = new QHBoxLayout;
    for (int mode = 0; mode < kAdvancedFindModeCount; ++mode) {
        auto* button = new QRadioButton(QString::fromLatin1(captions[mode]), this);
        modes_[std::size_t(mode)] = button;
        modeRow->addWidget(button);
        // Uses clicked, not toggled: setChecked in showEvent does not emit it, so restoring the
        // saved mode neither sorts twice nor writes the setting.
        connect(button, &QRadioButton::clicked, this,
                [this, mode] { Guarded(this, [&] { ChooseMode(mode, true); }); });
    }
    modeRow->addStretch();

    edit_ = new QLineEdit(this);
    edit_->installEventFilter(this);
    search_ = new QPushButton(QStringLiteral("Search"), this);
    search_->setToolTip(QStringLiteral("Click here to find closest individual (See Options to remove this button)"));
    // Keeps Enter from pressing this button; OK takes it, and Ok() runs a waiting search itself.
    search_->setAutoDefault(false);
    auto* editRow = new QHBoxLayout;
    editRow->addWidget(edit_, 1);
    editRow->addWidget(search_);

    grid_ = new QTableView(this);
    grid_->setModel(model_.get());
    grid_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The setting may not make rows lower than the text: with a font height of 16, a setting of 10
    // gives 18.
    const int gridHeight = std::max(options.GetInt("GridHeight"), fontMetrics().height() + 2);
    grid_->verticalHeader()->setDefaultSectionSize(ScaledForLargeFonts(gridHeight));
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setWordWrap(false);
    const int widths[] = {45, 60, 180, 75};
    // Integer arithmetic turns the widths into 56, 75, 225 and 93 before scaling, and the last
    // column then stretches. If scaling changes nothing, the minimum grid width is 360 * 5 / 4 +
    // 24 = 474.
    for (int c = 0; c < 4; ++c) grid_->setColumnWidth(c, ScaledForLargeFonts(widths[c] * 5 / 4));
    grid_->setMinimumWidth(ScaledForLargeFonts(45 + 60 + 180 + 75) * 5 / 4 + 24);
    grid_->setMinimumHeight(360);
    count_ = new QLabel(this);

    auto* left = new QVBoxLayout;
    left->addLayout(modeRow);
    left->addLayout(editRow);
    left->addWidget(grid_, 1);
    left->addWidget(count_);

    auto* right = new QVBoxLayout;
    const char* titles[] = {"Individual Selected", "Father", "Mother"};
    for (int b = 0; b < 3; ++b) {
        auto* group = new QGroupBox(QString::fromLatin1(titles[b]), this);
        auto* box = new TIndInfoPanel(group);
        box->setMinimumWidth(260);
        auto* l = new QVBoxLayout(group);
        l->setContentsMargins(6, 2, 6, 6);
        l->addWidget(box);
        right->addWidget(group);
        boxes_[std::size_t(b)] = box;
    }
    // Starts at 1 because box 0 shows the selected person, so there is nowhere to go from it. A
    // parent without a row gives a number that MoveToRow ignores.
    for (int b = 1; b < 3; ++b)
        connect(boxes_[std::size_t(b)], &TIndInfoPanel::personActivated, this,
                [this](int ind) { Guarded(this, [&] { MoveToRow(find_.RowOf(ind)); }); });
    marriagesLabel_ = new QLabel(QStringLiteral("Marriages"), this);
    marriages_ = new QListWidget(this);
    right->addWidget(marriagesLabel_);
    right->addWidget(marriages_, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    ok_ = buttons->button(QDialogButtonBox::Ok);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Guarded(this, [this] { Ok(); }); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* body = new QHBoxLayout;
    body->addLayout(left, 3);
    body->addLayout(right, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(body, 1);
    layout->addWidget(buttons);

    connect(edit_, &QLineEdit::textEdited, this, [this] {
        Guarded(this, [this] {
            // With automatic search each typed change searches at once. Otherwise the red, enabled
            // button records that the text has not been searched yet, and Ok() relies on that.
            if (autoSearch_) {
                Search();
            } else {
                search_->setEnabled(true);
                search_->setStyleSheet(QStringLiteral("color: red"));
            }
        });
    });
    connect(search_, &QPushButton::clicked, this, [this] {
        Guarded(this, [this] {
            // Disabled before the search, which marks the typed text as dealt with.
            search_->setEnabled(false);
            search_->setStyleSheet(QString());
            Search();
        });
    });
    // An invalid current index has row -1, which becomes 0 and is ignored by RowEntered.
    connect(grid_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { Guarded(this, [&] { RowEntered(current.row() + 1); }); });
    // Accepts directly instead of through Ok(), so a search still waiting cannot take the place of
    // the row that was double-clicked.
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Guarded(this, [&] {
            selected_ = find_.IndividualAt(index.row() + 1);
            accept();
        });
    });
    connect(marriages_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        Guarded(this, [&] {
            if (const int ind = item->data(Qt::UserRole).toInt(); ind > 0) MoveToRow(find_.RowOf(ind));
        });
    });
    resize(900, 560);
}

TWFindDlg::~TWFindDlg() = default;

int TWFindDlg::CurrentRow() const
{
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? current.row() + 1 : 0;
}

// The first fill waits until the dialog is shown, so a person set between construction and exec is
// already in selected_. It is done once; later shows keep the state. ShowIndividual is called
// explicitly because RowEntered returns early for a person who is already selected.
void TWFindDlg::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (shown_) return;
    shown_ = true;
    Guarded(this, [this] {
        autoSearch_ = options_.GetBool("AutoSearch");
        search_->setVisible(!autoSearch_);
        search_->setEnabled(false);
        modes_[kModeId]->setText(QString::fromStdString(find_.IdButtonCaption()));
        const int mode = ModeFromSetting(options_.GetInt("FindDlg"));
        ChooseMode(mode, false);
        modes_[std::size_t(mode)]->setChecked(true);
        ShowIndividual(selected_);
    });
}

// Sorts into the new order and keeps the same person selected. The wait message and cursor are
// undone on both paths, and an exception is passed on to the caller. The setting is stored only
// after the sort has succeeded, and only when the user chose the mode.
void TWFindDlg::ChooseMode(int mode, bool store)
{
    const WABSCollection* collection = find_.Collection();
    const bool sorts = mode != kModeIndex;
    if (sorts && wait_.Show) wait_.Show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        find_.SetMode(mode, wait_.Progress ? *wait_.Progress : SilentProgress());
    } catch (...) {
        QApplication::restoreOverrideCursor();
        if (sorts && wait_.Hide) wait_.Hide();
        throw;
    }
    QApplication::restoreOverrideCursor();
    if (sorts && wait_.Hide) wait_.Hide();
    if (store) options_.SetInt("FindDlg", SettingFromMode(mode));
    model_->Reset();
    count_->setText(QString::fromStdString(FormatCount(collection ? find_.RowCount() : 0)) +
                    QStringLiteral(" Individuals"));
    // The person usually has another row in the new order, for example 5 by index and 120 by name.
    // RowEntered sees no change of person and writes nothing, so the key in the new mode's form
    // has to be written here.
    const int row = find_.RowOf(selected_);
    if (row > 0) {
        MoveToRow(row);
        WriteKey(row);  // also when the row was already the current one
    }
    edit_->setFocus();
}

// Rows outside 1..RowCount are ignored, so callers can pass on a RowOf result unchecked. Setting
// the current index runs RowEntered before this method returns, and Search depends on that.
void TWFindDlg::MoveToRow(int row)
{
    if (row < 1 || row > find_.RowCount()) return;
    const QModelIndex index = model_->index(row - 1, 0);
    grid_->setCurrentIndex(index);
    grid_->scrollTo(index, QAbstractItemView::PositionAtCenter);
}

// selected_ changes before the panels are filled. Entering the row of the person already selected
// does nothing, which spares the edit and the lists a needless rewrite.
void TWFindDlg::RowEntered(int row)
{
    if (row < 1) return;
    const int ind = find_.IndividualAt(row);
    if (ind == selected_) return;
    selected_ = ind;
    ShowIndividual(ind);
    WriteKey(row);
}

// An empty key leaves the edit as it is. During a search nothing is written, or the found person's
// key would replace what the user is still typing.
void TWFindDlg::WriteKey(int row)
{
    if (!writingAllowed_) return;
    const std::string key = find_.KeyText(row);
    if (key.empty()) return;
    edit_->setText(FromCoreText(key));  // setText does not count as typing
}

// Without a collection both parents are 0. An index that is not an individual's still refreshes
// the three boxes, but leaves the marriage list empty and its caption without a number.
void TWFindDlg::ShowIndividual(int ind)
{
    const WABSCollection* collection = find_.Collection();
    const int people[] = {ind, collection ? collection->GetFather(ind) : 0,
                          collection ? collection->GetMother(ind) : 0};
    for (int b = 0; b < 3; ++b) ShowPersonInBox(*boxes_[std::size_t(b)], collection, people[b], options_, highlighter_);
    marriages_->clear();
    if (!collection || !collection->IsIndividualIndex(ind)) {
        marriagesLabel_->setText(QStringLiteral("Marriages"));
        return;
    }
    const auto rows = find_.MarriageRows(ind);
    int families = 0;
    for (const auto& row : rows) {
        // Only spouse rows count as families: two spouses with three children make five rows and
        // the caption "Marriages (2)".
        families += row.Spouse ? 1 : 0;
        QString text = FromCoreText(WAdvancedFind::MarriageRowText(row));
        if (!row.Spouse) {
            // An unknown year becomes four blanks, the width of a usual year. A child born in 1850
            // who has children reads "+ 1850" before the name. All three parts go into one arg
            // call, so a percent sign in a name is not taken for a placeholder.
            const QString year = row.BirthYear > 0 ? QString::number(row.BirthYear) : QString(4, QLatin1Char(' '));
            text = QStringLiteral("      %1 %2  %3").arg(row.HasChildren ? QStringLiteral("+") : QStringLiteral(" "),
                                                        year, text);
        }
        auto* item = new QListWidgetItem(text, marriages_);
        // The double-click handler reads this number back and moves only when it is above 0.
        item->setData(Qt::UserRole, row.Ind);
        if (row.Spouse) {
            QFont bold = item->font();
            bold.setBold(true);
            item->setFont(bold);
        }
        if (highlighter_ && row.Ind > 0 && highlighter_->IsHighlighted(row.Ind)) {
            item->setBackground(ColorFromNumber(highlighter_->GetBackgroundColor(row.Ind)));
            item->setForeground(ColorFromNumber(highlighter_->GetTextColor(row.Ind)));
        }
    }
    marriagesLabel_->setText(QStringLiteral("Marriages (%1)").arg(families));
}

// Empty text leaves the grid alone, and so does a search that gives no row. The flag only has to
// be off during MoveToRow, because RowEntered and WriteKey run inside that call.
void TWFindDlg::Search()
{
    const std::string text = ToCoreText(edit_->text());
    if (text.empty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    writingAllowed_ = false;
    const int row = find_.Search(text);
    if (row > 0) MoveToRow(row);
    writingAllowed_ = true;
    QApplication::restoreOverrideCursor();
}

// With a search waiting, the first OK only runs it and keeps the dialog open, so the user sees who
// was found; the next OK accepts. Without a current row selected_ keeps its value.
void TWFindDlg::Ok()
{
    if (!autoSearch_ && search_->isEnabled()) {
        search_->setEnabled(false);
        search_->setStyleSheet(QString());
        Search();
        return;
    }
    if (const int row = CurrentRow(); row > 0) selected_ = find_.IndividualAt(row);
    accept();
}

// Up and Down in the edit move the grid's row and hand it the focus, so further arrow keys go
// straight to the grid. With no current row CurrentRow is 0: Down goes to row 1 and Up does
// nothing. Both keys are consumed even at the ends of the list.
bool TWFindDlg::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == edit_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            Guarded(this, [&] {
                grid_->setFocus();
                const int row = CurrentRow();
                if (key == Qt::Key_Up && row > 1) MoveToRow(row - 1);
                if (key == Qt::Key_Down && row < find_.RowCount()) MoveToRow(row + 1);
            });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace kinloom
