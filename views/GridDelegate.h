#pragma once
// The drawing rule every table of the views shares: cells on white (or the
// colour the model gives as Qt::BackgroundRole), text 3 pixels from the left
// edge, a button-face line on the right edge of each cell, and the selected
// row framed in black instead of filled. The title row is the table's own
// header.
#include <QStyledItemDelegate>

class QTableView;

namespace kinloom {

class TGridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A cell whose text is cut shows the whole text as its tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;

protected:
    // The cell's text inside its rectangle, pen and font already set.
    virtual void PaintText(QPainter* painter, const QRect& cell, const QModelIndex& index) const;
};

// A table set up for the rule: whole-row selection, no grid, fixed row
// height, white background, the delegate installed.
void SetUpGridTable(QTableView& table);
void SetGridRowHeight(QTableView& table, int rowHeight);
void SetGridFontSize(QTableView& table, int pointSize);

} // namespace kinloom
