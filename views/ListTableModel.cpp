/*
 * Turns positions in the page's ordering into cell texts, row colours and tab stops for the view.
 * data and CellText go through LoadRow, which computes a whole row at once and keeps it, so the
 * other cells of that row cost nothing more. Whatever changes the ordering or the columns must
 * call Reset or Reorder, since the kept row is recognised by its number alone.
 */
#include "views/ListTableModel.h"

#include <QBrush>
#include <QColor>

#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "analysis/ListPageModel.h"
#include "app/HighlightColors.h"
#include "app/QtText.h"
#include "text/Error.h"
#include "views/GridDelegate.h"

namespace kinloom {

namespace {

// For example 0x102030 gives red 48, green 32 and blue 16.
QColor FromColorRef(std::uint32_t color)
{
    // Colours are stored with red in the low byte.
    return QColor(int(color & 0xFF), int((color >> 8) & 0xFF), int((color >> 16) & 0xFF));
}

} // namespace

TListTableModel::TListTableModel(WListColumns& set, WListPageModel& page, QObject* parent)
    : QAbstractTableModel(parent), set_(set), page_(page)
{
}

void TListTableModel::Reset()
{
    beginResetModel();
    // -1 matches no row, so the next cell asked for is computed afresh.
    cachedRow_ = -1;
    endResetModel();
}

// After a sort the same row number stands for another individual, so the kept texts are dropped
// before the view asks again.
void TListTableModel::Reorder()
{
    emit layoutAboutToBeChanged();
    cachedRow_ = -1;
    emit layoutChanged();
    TitlesChanged();
}

void TListTableModel::TitlesChanged()
{
    // Without columns the last section would be -1, which is not a valid range to announce.
    if (columnCount() > 0) emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

int TListTableModel::rowCount(const QModelIndex& parent) const
{
    // The table is flat, so a valid parent has no rows. Suspending hides the rows while
    // columnCount still reports the columns, so the titles stay.
    return parent.isValid() || suspended_ ? 0 : page_.GetCount();
}

int TListTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : set_.GetColumnCount();
}

QVariant TListTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= set_.GetColumnCount()) return {};
    if (role == Qt::DisplayRole) {
        int sortState = 0;
        // Qt counts sections from 0, the column set from 1. The sort state is needed for the call
        // but not used here.
        return FromCoreText(set_.GetColumnTitle(section + 1, false, sortState));
    }
    if (role == Qt::ToolTipRole) return WithLineFeeds(FromCoreText(set_.GetColumnsHint()));
    return {};
}

void TListTableModel::LoadRow(int row) const
{
    if (row == cachedRow_) return;
    // Marked as loaded before anything is read, so a row that fails is not tried again for each of
    // its cells.
    cachedRow_ = row;
    cached_.clear();
    cachedInd_ = 0;
    ++computedRows_;
    // Cells are read while the table paints: an individual that cannot be
    // read leaves its row empty rather than interrupting the paint.
    try {
        cachedInd_ = page_.IndividualAtRow(row);
        if (cachedInd_ <= 0) return;
        for (int column = 1; column <= set_.GetColumnCount(); ++column)
            cached_ << FromCoreText(set_.GetCellText(column, cachedInd_, 1));
    } catch (const WError&) {
        cached_.clear();
    }
}

QString TListTableModel::CellText(int row, int column) const
{
    if (suspended_ || row < 0 || row >= page_.GetCount() || page_.IsSorting()) return {};
    LoadRow(row);
    // value() gives an empty string past the end of the list, which is how a row that could not be
    // read comes out blank.
    return cached_.value(column);
}

QVariant TListTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || suspended_ || page_.IsSorting()) return {};
    switch (role) {
    case Qt::DisplayRole: return CellText(index.row(), index.column());
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (plain_ || !highlighter_) return {};
        // The colours need only the individual, but loading the row here also readies the texts
        // for the same paint.
        LoadRow(index.row());
        if (cachedInd_ <= 0) return {};
        const std::uint32_t color = role == Qt::BackgroundRole ? highlighter_->GetBackgroundColor(cachedInd_)
                                                               : highlighter_->GetTextColor(cachedInd_);
        return QBrush(FromColorRef(color));
    }
    case kTabStopsRole: {
        const WTabStops* stops = set_.GetColumnTabStops(index.column() + 1);
        if (!stops) return {};
        QStringList offsets;
        // At most three stops are passed on, as one string: offsets 40 and 90 become "40,90".
        for (int i = 0; i < stops->Count && i < 3; ++i) offsets << QString::number(stops->Offsets[i]);
        return offsets.join(QLatin1Char(','));
    }
    default: return {};
    }
}

} // namespace kinloom
