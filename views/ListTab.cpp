#include "views/ListTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "views/GridDelegate.h"
#include "views/ListColumnsDlg.h"
#include "views/ListTableModel.h"

namespace kinloom {

namespace {

// The highlighting as the highlighted ordering asks it.
class WMembershipOf : public WHLMembership {
public:
    explicit WMembershipOf(const WHighlightColors& colors) : colors_(colors) {}
    bool IsHighlighted(int ind) const override { return colors_.IsHighlighted(ind); }

private:
    const WHighlightColors& colors_;
};

} // namespace

bool RunListSort(WViewHost& host, const std::function<bool(WProgressSink&)>& sort)
{
    host.BeginBusy();
    host.ShowWaitMessage(QString::fromLatin1(kSortingMessage), false, true);
    bool done = false;
    try {
        done = sort(host.LongLoopProgress());
    } catch (...) {
        host.HideWaitMessage();
        host.EndBusy();
        throw;
    }
    host.HideWaitMessage();
    host.EndBusy();
    return done;
}

void ShowSortIndicator(QTableView& table, const WListColumns& set)
{
    QHeaderView* header = table.horizontalHeader();
    int state = kSortStateNone;
    const int column = set.GetSortColumn();
    if (column >= 1 && column <= set.GetColumnCount()) set.GetColumnTitle(column, false, state);
    header->setSortIndicatorShown(state != kSortStateNone);
    // QHeaderView draws Qt::DescendingOrder as the upward arrow; an ascending
    // column shows the arrow pointing up.
    if (state != kSortStateNone)
        header->setSortIndicator(column - 1, state == kSortStateAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

TListTab::TListTab(WViewHost& host, WListColumns& set, bool highlighted, QWidget* parent)
    : TViewPage(host, parent),
      set_(set),
      highlighted_(highlighted),
      page_(set, highlighted ? WListPageModel::Highlighted : WListPageModel::AllIndividuals)
{
    setProperty("helpContext", highlighted ? 1600 : 1500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(28);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 3, 0);
    stripLayout->setSpacing(8);
    columns_ = new QPushButton(QStringLiteral("Columns"), strip);
    columns_->setToolTip(QStringLiteral("Change the columns displays in the list"));
    stripLayout->addWidget(columns_);
    moveToActive_ = new QCheckBox(QStringLiteral("Move to Active Individual in List"), strip);
    stripLayout->addWidget(moveToActive_);
    stripLayout->addStretch(1);
    count_ = new QLabel(strip);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stripLayout->addWidget(count_);
    layout->addWidget(strip);

    model_ = new TListTableModel(set_, page_, this);
    model_->SetPlainColors(highlighted_);
    table_ = new QTableView(this);
    table_->setModel(model_);
    SetUpGridTable(*table_);
    table_->setProperty("helpContext", highlighted ? 1600 : 1500);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);
    layout->addWidget(table_, 1);

    moveToActive_->setChecked(host_.Options().GetBool("FindInList"));
    connect(moveToActive_, &QCheckBox::toggled, this, [this](bool on) {
        Guarded(this, [&] {
            host_.Options().SetBool("FindInList", on);
            if (on) MoveToIndividual(host_.GetActiveIndividual());
        });
    });
    connect(columns_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { ShowColumnsDialog(); }); });
    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded(this, [&] { ClickColumnTitle(column); }); });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        if (!applyingWidths_) set_.SetColumnWidth(column + 1, int(width / GridWidthScale(*table_) + 0.5));
    });
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Guarded(this, [&] { ActivateRow(index.row()); }); });
    ApplyWidths();
}

TListTab::~TListTab()
{
    // The set outlives the pages only until the window stores it; the
    // ordering has been let go of by then (SetCollection(nullptr)).
    page_.Clear();
}

void TListTab::SetCollection(WABSCollection* collection)
{
    if (collection == collection_) return;
    model_->SetSuspended(true);
    model_->Reset();
    page_.SetCollection(collection);
    TViewPage::SetCollection(collection);
    count_->clear();
    model_->SetSuspended(false);
    model_->Reset();
}

void TListTab::Rebuild()
{
    host_.ShowQuickHelp(highlighted_ ? 8 : 7);
    model_->SetHighlighter(host_.Highlighter());
    if (!collection_) {
        model_->Reset();
        count_->clear();
        return;
    }
    const bool rebuild = host_.TakeRebuildFlag(highlighted_ ? kPageHighlighted : kPageList);
    const WHighlightColors* colors = host_.Highlighter();
    std::unique_ptr<WMembershipOf> members = colors ? std::make_unique<WMembershipOf>(*colors) : nullptr;
    const bool sortFirst = !highlighted_ && host_.Options().GetBool("SortFirstColumn");
    model_->SetSuspended(true);
    model_->Reset();
    try {
        if (highlighted_ && rebuild && members) {
            // Evaluating every individual can take a while on a large file.
            host_.BeginBusy();
            host_.ShowWaitMessage(QStringLiteral("Calculating.  Please Wait..."), false, false);
            try {
                page_.Prepare(true, host_.GetActiveIndividual(), members.get(), false, host_.LongLoopProgress());
            } catch (...) {
                host_.HideWaitMessage();
                host_.EndBusy();
                throw;
            }
            host_.HideWaitMessage();
            host_.EndBusy();
        } else {
            page_.Prepare(rebuild, host_.GetActiveIndividual(), members.get(), sortFirst);
        }
        RunListSort(host_, [&](WProgressSink& progress) { return page_.AttachToSet(progress); });
    } catch (...) {
        model_->SetSuspended(false);
        model_->Reset();
        throw;
    }
    model_->SetSuspended(false);
    model_->Reset();
    ApplyWidths();
    UpdateSortIndicator();
    count_->setText(QString::fromStdString(page_.GetCountText()));
    if (moveToActive_->isChecked()) MoveToIndividual(host_.GetActiveIndividual());
    table_->viewport()->update();
}

void TListTab::Redisplay()
{
    // The highlighted list follows the highlighting; the full list only
    // takes the new colours.
    if (highlighted_) {
        Rebuild();
        return;
    }
    model_->SetHighlighter(host_.Highlighter());
    table_->viewport()->update();
}

void TListTab::ClickColumnTitle(int column)
{
    if (!collection_ || !page_.GetOrdering() || page_.IsSorting()) return;
    RunListSort(host_, [&](WProgressSink& progress) { return page_.ClickColumn(column + 1, progress); });
    model_->Reorder();
    UpdateSortIndicator();
    if (moveToActive_->isChecked()) MoveToIndividual(host_.GetActiveIndividual());
    table_->viewport()->update();
}

void TListTab::ActivateRow(int row)
{
    const int ind = page_.IndividualAtRow(row);
    if (ind > 0) host_.SetActiveIndividual(ind);
}

void TListTab::MoveToIndividual(int ind)
{
    const int row = page_.RowOfIndividual(ind);
    if (row < 0) return;
    const QModelIndex index = model_->index(row, 0);
    const int top = table_->rowAt(0);
    const int bottom = table_->rowAt(table_->viewport()->height() - 1);
    const bool visible = top >= 0 && row >= top && (bottom < 0 || row <= bottom);
    if (!visible) table_->scrollTo(index, QAbstractItemView::PositionAtTop);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TListTab::ApplyColumnList(const std::string& columnList)
{
    model_->SetSuspended(true);
    model_->Reset();
    try {
        set_.SetColumnList(columnList);
    } catch (...) {
        model_->SetSuspended(false);
        model_->Reset();
        throw;
    }
    set_.SetReferenceIndividual(host_.GetActiveIndividual());
    model_->SetSuspended(false);
    model_->Reset();
    ApplyWidths();
    UpdateSortIndicator();
}

void TListTab::ShowColumnsDialog()
{
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c < set_.GetColumnCount(); ++c)
        set_.SetColumnWidth(c + 1, int(header->sectionSize(c) / GridWidthScale(*table_) + 0.5));
    TdlgListColumns dialog(set_, window());
    if (dialog.exec() == QDialog::Accepted) ApplyColumnList(dialog.ColumnList());
}

void TListTab::ApplyWidths()
{
    applyingWidths_ = true;
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c < set_.GetColumnCount() && c < header->count(); ++c) {
        const int width = set_.GetColumnWidth(c + 1);
        header->resizeSection(c, int((width > 0 ? width : 12) * GridWidthScale(*table_) + 0.5));
    }
    applyingWidths_ = false;
}

void TListTab::UpdateSortIndicator()
{
    ShowSortIndicator(*table_, set_);
}

void TListTab::ApplyFontSize(int fontSize, int rowHeight)
{
    SetGridFontSize(*table_, fontSize);
    SetGridRowHeight(*table_, rowHeight);
    ApplyWidths();
    QFont font = count_->font();
    font.setPointSize(fontSize > 0 ? fontSize : 8);
    count_->setFont(font);
}

QString TListTab::CountText() const
{
    return count_->text();
}

} // namespace kinloom
