/*
 * Connects a user-configurable list to a Qt table: the column set holds widths and sort state, the
 * page holds the row order, and the model reads both. Changes to columns or ordering go through
 * Refill, and widths and the sort arrow are then copied from the set to the header. Widths dragged
 * by the user flow the other way, divided by the grid scale. The set and page are held by
 * reference and must outlive the table.
 */
#include "views/ColumnTable.h"

#include <QHeaderView>
#include <QPushButton>

#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "analysis/ListPageModel.h"
#include "app/ErrorGuard.h"
#include "views/GridDelegate.h"
#include "views/ListColumnsDlg.h"
#include "views/ListTableModel.h"
#include "views/ViewPage.h"

namespace kinloom {

void ShowSortIndicator(QTableView& table, const WListColumns& set)
{
    QHeaderView* header = table.horizontalHeader();
    int state = kSortStateNone;
    const int column = set.GetSortColumn();
    // Called only for the sort state it writes; the title is discarded. A sort column out of range
    // leaves the arrow hidden.
    if (column >= 1 && column <= set.GetColumnCount()) set.GetColumnTitle(column, false, state);
    header->setSortIndicatorShown(state != kSortStateNone);
    // QHeaderView draws Qt::DescendingOrder as the upward arrow; an ascending
    // column shows the arrow pointing up.
    if (state != kSortStateNone)
        header->setSortIndicator(column - 1, state == kSortStateAscending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

TColumnTable::TColumnTable(WViewHost& host, WListColumns& set, WListPageModel& page, QWidget* parent)
    : QTableView(parent), host_(host), set_(set), page_(page)
{
    model_ = new TListTableModel(set_, page_, this);
    setModel(model_);
    SetUpGridTable(*this);
    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setStretchLastSection(false);

    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded(this, [&] { ClickColumnTitle(column); }); });
    connect(header, &QHeaderView::sectionResized, this, [this](int column, int, int width) {
        // Sections count from 0 and the set from 1. At a scale of 1.25, 15 pixels are stored as
        // 12.
        if (!applyingWidths_) set_.SetColumnWidth(column + 1, int(width / GridWidthScale(*this) + 0.5));
    });
    connect(this, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        Guarded(this, [&] {
            const int ind = page_.IndividualAtRow(index.row());
            if (ind > 0) host_.SetActiveIndividual(ind);
        });
    });
    ApplyWidths();
}

void TColumnTable::Refill(const std::function<void()>& change)
{
    model_->SetSuspended(true);
    model_->Reset();
    try {
        change();
    } catch (...) {
        // Reading resumes before the exception goes on, or the table would stay suspended.
        model_->SetSuspended(false);
        model_->Reset();
        throw;
    }
    model_->SetSuspended(false);
    model_->Reset();
}

void TColumnTable::ClickColumnTitle(int column)
{
    // The sort runs behind a wait message, so a further click could arrive before it has finished.
    if (!page_.GetOrdering() || page_.IsSorting()) return;
    RunBehindWaitMessage(host_, QString::fromLatin1(kSortingMessage), true,
                         [&](WProgressSink& progress) { return page_.ClickColumn(column + 1, progress); });
    model_->Reorder();
    UpdateSortIndicator();
    emit sorted();
    viewport()->update();
}

void TColumnTable::ApplyColumnList(const std::string& columnList)
{
    Refill([&] {
        set_.SetColumnList(columnList);
        set_.SetReferenceIndividual(host_.GetActiveIndividual());
    });
    ApplyWidths();
    UpdateSortIndicator();
}

void TColumnTable::ShowColumnsDialog()
{
    // The dialog works from the set, so the on-screen widths must be there first. They stay stored
    // even if the dialog is cancelled.
    StoreWidths();
    TdlgListColumns dialog(set_, window());
    if (dialog.exec() == QDialog::Accepted) ApplyColumnList(dialog.ColumnList());
}

void TColumnTable::StoreWidths()
{
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < set_.GetColumnCount() && c < header->count(); ++c)
        set_.SetColumnWidth(c + 1, int(header->sectionSize(c) / GridWidthScale(*this) + 0.5));
}

void TColumnTable::ApplyWidths()
{
    // resizeSection emits sectionResized at once. Without the flag, the fallback width of 12 and
    // rounded values would be written back into the set.
    applyingWidths_ = true;
    QHeaderView* header = horizontalHeader();
    for (int c = 0; c < set_.GetColumnCount() && c < header->count(); ++c) {
        const int width = set_.GetColumnWidth(c + 1);
        header->resizeSection(c, int((width > 0 ? width : 12) * GridWidthScale(*this) + 0.5));
    }
    applyingWidths_ = false;
}

void TColumnTable::UpdateSortIndicator()
{
    ShowSortIndicator(*this, set_);
}

void TColumnTable::ApplyFontSize(int fontSize, int rowHeight)
{
    SetGridFontSize(*this, fontSize);
    SetGridRowHeight(*this, rowHeight);
    // Comes last so that the widths are computed with the scale the table has after the change.
    ApplyWidths();
}

QPushButton* NewColumnsButton(TColumnTable& table, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Columns"), parent);
    button->setToolTip(QStringLiteral("Change the columns displays in the list"));
    // The table is the connection's context, so the connection ends with it and the captured
    // reference is not used afterwards.
    QObject::connect(button, &QPushButton::clicked, &table,
                     [&table] { Guarded(&table, [&table] { table.ShowColumnsDialog(); }); });
    return button;
}

} // namespace kinloom
