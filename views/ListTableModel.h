#pragma once
// The table model of a whole-file list (List, Highlighted, island members).
// Rows are positions of the page's ordering; a cell's text is computed only
// when the view asks for it, which it does for the rows on screen, so a list
// of a million individuals costs nothing until it is drawn. The texts of the
// last row asked for are kept, because a row is drawn cell by cell.
#include <QAbstractTableModel>
#include <QStringList>

namespace kinloom {

class WHighlightColors;
class WListColumns;
class WListPageModel;

class TListTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TListTableModel(WListColumns& set, WListPageModel& page, QObject* parent = nullptr);

    // The view asks the highlighting for each row's colours; none (or
    // plainColors) draws white and black.
    void SetHighlighter(const WHighlightColors* highlighter) { highlighter_ = highlighter; }
    void SetPlainColors(bool plain) { plain_ = plain; }
    // While a document loads nothing is read from it.
    void SetSuspended(bool suspended) { suspended_ = suspended; }

    // The ordering or the columns changed: rows and columns are asked again.
    void Reset();
    // Same rows in another order (a sort, a direction change).
    void Reorder();
    // The sort arrows moved.
    void TitlesChanged();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    // The text of a cell, row and column 0-based.
    QString CellText(int row, int column) const;
    // How many rows have had their texts computed (for the tests of laziness).
    int ComputedRowCount() const { return computedRows_; }

private:
    void LoadRow(int row) const;

    WListColumns& set_;
    WListPageModel& page_;
    const WHighlightColors* highlighter_ = nullptr;
    bool plain_ = false;
    bool suspended_ = false;
    mutable int cachedRow_ = -1;
    mutable int cachedInd_ = 0;
    mutable QStringList cached_;
    mutable int computedRows_ = 0;
};

} // namespace kinloom
