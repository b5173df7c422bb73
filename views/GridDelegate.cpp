/*
 * Paints a table cell directly from the model's colour, font and text roles instead of the style's
 * item drawing, and shows a cut text as a tooltip. paint fills the background, sets pen and font,
 * hands the text to the virtual PaintText and then adds the border lines, so a subclass can change
 * the text and keep the frame. The free functions prepare a table to match this delegate.
 */
#include "views/GridDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QHeaderView>
#include <QPainter>
#include <QTableView>
#include <QToolTip>

namespace kinloom {

void TGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const QRect r = option.rect;
    const QVariant background = index.data(Qt::BackgroundRole);
    const QVariant foreground = index.data(Qt::ForegroundRole);
    painter->save();
    painter->fillRect(r, background.canConvert<QBrush>() ? background.value<QBrush>() : QBrush(Qt::white));
    painter->setPen(foreground.canConvert<QBrush>() ? foreground.value<QBrush>().color() : QColor(Qt::black));
    QFont font = option.font;
    const QVariant fontData = index.data(Qt::FontRole);
    if (fontData.canConvert<QFont>()) font = fontData.value<QFont>();
    painter->setFont(font);
    PaintText(painter, r, index);

    // The frame of a selected row is put together by its cells: each one draws top and bottom, the
    // first column adds the left side and the last column the right. The lines come after the text
    // so that it cannot cover them.
    const bool selected = option.state & QStyle::State_Selected;
    if (selected) {
        painter->setPen(Qt::black);
        painter->drawLine(r.topLeft(), r.topRight());
        painter->drawLine(r.bottomLeft(), r.bottomRight());
        if (index.column() == 0) painter->drawLine(r.topLeft(), r.bottomLeft());
        const int last = index.model()->columnCount(index.parent()) - 1;
        if (index.column() == last) painter->drawLine(r.topRight(), r.bottomRight());
    } else {
        painter->setPen(QApplication::palette().color(QPalette::Button));
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    painter->restore();
}

void TGridDelegate::PaintText(QPainter* painter, const QRect& cell, const QModelIndex& index) const
{
    const QString text = index.data(Qt::DisplayRole).toString();
    // A cell 100 pixels wide leaves 95 for the text. helpEvent subtracts the same 5, so the two
    // must change together.
    const QRect textRect = cell.adjusted(3, 0, -2, 0);
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, textRect.width());
    painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

QSize TGridDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setWidth(size.width() + 6);
    return size;
}

bool TGridDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                              const QModelIndex& index)
{
    if (!event || event->type() != QEvent::ToolTip || !index.isValid() || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    QString text = index.data(Qt::DisplayRole).toString();
    QFont font = option.font;
    const QVariant fontData = index.data(Qt::FontRole);
    if (fontData.canConvert<QFont>()) font = fontData.value<QFont>();
    const int room = option.rect.width() - 5;  // the margins PaintText leaves
    if (text.isEmpty() || QFontMetrics(font).horizontalAdvance(text) <= room) {
        // The text fits, so a tip left from another cell is taken down and the event counts as
        // handled.
        QToolTip::hideText();
        return true;
    }
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    QToolTip::showText(event->globalPos(), text, view, option.rect);
    return true;
}

void SetUpGridTable(QTableView& table)
{
    // A view does not take ownership of its delegate; the table passed as parent is what deletes
    // it.
    table.setItemDelegate(new TGridDelegate(&table));
    table.setShowGrid(false);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    table.setSelectionMode(QAbstractItemView::SingleSelection);
    table.setEditTriggers(QAbstractItemView::NoEditTriggers);
    table.setWordWrap(false);
    table.verticalHeader()->hide();
    table.horizontalHeader()->setHighlightSections(false);
    table.horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    QPalette palette = table.palette();
    // The area beyond the last row and column then matches the white that paint uses for cells
    // without a colour.
    palette.setColor(QPalette::Base, Qt::white);
    table.setPalette(palette);
}

void SetGridRowHeight(QTableView& table, int rowHeight)
{
    QHeaderView* rows = table.verticalHeader();
    // The header keeps the default section size within its minimum, so the minimum is lowered
    // first; otherwise the style's own minimum could override a small rowHeight.
    rows->setMinimumSectionSize(1);
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setDefaultSectionSize(rowHeight);
}

void SetGridFontSize(QTableView& table, int pointSize)
{
    QFont font = table.font();
    font.setPointSize(pointSize > 0 ? pointSize : 8);
    table.setFont(font);
}

} // namespace kinloom
