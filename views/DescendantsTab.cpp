/*
 * Shows the descendants chart as a flat table, with a strip of controls above it. Rebuild starts
 * the chart for the active individual using the stored options and then resets the model, which
 * reads rows straight from the chart. The delegate asks the model for the same rows in order to
 * paint names with indentation and highlight colours. Changing the generation limit or the repeat
 * option rebuilds the chart, while the indent only repaints. The column set is optional; without
 * it the table has the name column alone.
 */
#include "views/DescendantsTab.h"


#include <QAbstractTableModel>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QSpinBox>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/Attrib.h"
#include "analysis/ListColumns.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "viewlogic/DescendantRows.h"
#include "views/GridDelegate.h"
#include "views/IndInfoPanel.h"
#include "views/ListColumnsDlg.h"

namespace kinloom {

namespace {
constexpr int kRowRole = Qt::UserRole + 1;  // the chart row (1-based) behind a table row; 0 for the "..." row
} // namespace

// Presents the chart without copying it: each request goes to the chart or the column set, so both
// must outlive the model. Column 0 is the name, and columns 1 and up match the set's own
// numbering, which is why they are passed on unchanged. Ready and Collection are set by the tab.
class TDescendantModel : public QAbstractTableModel {
public:
    TDescendantModel(const WDesIterator& chart, WListColumns* columns, QObject* parent)
        : QAbstractTableModel(parent), chart_(chart), columns_(columns)
    {
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    // Announces changed contents without a reset, so selection and scroll position survive. An
    // empty table has no last row to name, so dataChanged is left out there.
    void Repaint()
    {
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    bool Ready = false;  // a chart was built for the current file
    const WABSCollection* Collection = nullptr;

    int rowCount(const QModelIndex& parent = {}) const override
    {
        if (parent.isValid() || !Ready) return 0;
        // A truncated chart gets one row more than it has records, for the closing text: 500
        // records make 501 rows.
        return chart_.GetCount() + (chart_.IsTruncated() ? 1 : 0);
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : 1 + (columns_ ? columns_->GetColumnCount() : 0);
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal) return {};
        if (role == Qt::DisplayRole) {
            if (section == 0) return QString::fromStdString(DescendantsTitle(Ready ? &chart_ : nullptr));
            int sortState = 0;
            return columns_ ? FromCoreText(columns_->GetColumnTitle(section, false, sortState)) : QString();
        }
        if (role == Qt::ToolTipRole && columns_)
            return WithLineFeeds(FromCoreText(columns_->GetColumnsHint()));
        return {};
    }
    // Table rows count from 0 and chart rows from 1. The result is false for the extra row of a
    // truncated chart, and callers use that to recognise it.
    bool Row(int tableRow, WDesRecord& row) const { return chart_.GetRow(tableRow + 1, row); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || !Collection) return {};
        WDesRecord row;
        const bool real = Row(index.row(), row);
        if (role == kRowRole) return real ? index.row() + 1 : 0;
        if (role != Qt::DisplayRole) return {};
        if (!real) return index.column() == 0 ? QString::fromStdString(TruncatedChartText()) : QString();
        if (index.column() == 0) return FromCoreText(DescendantNameText(*Collection, row));
        // Reached only for columns above 0, which exist only when there is a column set, so
        // columns_ is not null here.
        return FromCoreText(columns_->GetCellText(index.column(), row.Individual, row.MarriageNumber));
    }

private:
    const WDesIterator& chart_;
    WListColumns* columns_;
};

// Column 0: the generation number, then the person and spouse in their
// highlight colours, indented by generation. Other columns: the cell's parts
// at the column's tab stops.
class TDescendantDelegate : public TGridDelegate {
public:
    TDescendantDelegate(WViewHost& host, const TDescendantModel& model, WListColumns* columns, QObject* parent)
        : TGridDelegate(parent), host_(host), model_(model), columns_(columns)
    {
    }

protected:
    void PaintText(QPainter* painter, const QRect& cell, const QModelIndex& index) const override
    {
        WDesRecord row;
        if (index.column() != 0) {
            // A column without tab stops, or a missing column set, falls back to the base class
            // drawing.
            const WTabStops* stops = columns_ ? columns_->GetColumnTabStops(index.column()) : nullptr;
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!stops) {
                TGridDelegate::PaintText(painter, cell, index);
                return;
            }
            const QStringList parts = text.split(QLatin1Char('\t'));
            for (int i = 0; i < parts.size(); ++i) {
                // The first part starts at 3 pixels and part i at the stop before it plus 3. With
                // two stops, parts 0 to 2 are drawn and the loop ends at part 3.
                const int x = i == 0 ? 3 : (i <= stops->Count ? stops->Offsets[i - 1] + 3 : -1);
                if (x < 0) break;
                painter->drawText(cell.adjusted(x, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, parts[i]);
            }
            return;
        }
        // The closing row of a truncated chart has no record to split into pieces, so its text is
        // drawn plainly.
        if (!model_.Row(index.row(), row) || !model_.Collection) {
            TGridDelegate::PaintText(painter, cell, index);
            return;
        }
        const WHighlightColors* colours = host_.Highlighter();
        // With an indent of 16, generation 3 starts 48 pixels further right than generation 0. The
        // option is read at each paint, which is why a repaint is enough after it changes.
        int x = cell.left() + 3 + host_.Options().GetInt("DesIndent") * row.Generation;
        const QFontMetrics metrics = painter->fontMetrics();
        for (const WDesPiece& piece : DescendantNamePieces(*model_.Collection, row)) {
            const QString text = FromCoreText(piece.Text);
            const int width = metrics.horizontalAdvance(text);
            QColor back = Qt::white, fore = Qt::black;
            // Without a highlighter, persons stay black on white like the plain pieces.
            if (piece.Style == WDesPiece::Person && colours) {
                back = ColorFromNumber(colours->GetBackgroundColor(piece.Individual));
                fore = ColorFromNumber(colours->GetTextColor(piece.Individual));
            } else if (piece.Style == WDesPiece::Duplicated) {
                back = QColor(0, 255, 255);
            }
            const QRect r(x, cell.top() + 1, width, cell.height() - 2);
            // White is not filled, which leaves whatever background the cell already has. Both the
            // fill and the text are clipped to the cell.
            if (back != Qt::white) painter->fillRect(r.intersected(cell), back);
            painter->setPen(fore);
            // The rectangle is 2 pixels wider than the measured text as slack against clipping,
            // but x moves on by the measured width so the pieces stay joined.
            painter->drawText(QRect(x, cell.top(), width + 2, cell.height()).intersected(cell),
                              Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, text);
            x += width;
            // Later pieces would lie wholly outside the cell.
            if (x > cell.right()) break;
        }
    }

private:
    WViewHost& host_;
    const TDescendantModel& model_;
    WListColumns* columns_;
};

// Builds the control strip, then the model and table, and connects the signals last. That order
// matters: the controls take their starting values from the options before anything listens, so
// filling them neither writes options back nor starts a rebuild.
TDescendantsTab::TDescendantsTab(WViewHost& host, WListColumns* columns, QWidget* parent)
    : TViewPage(host, parent), chart_(std::make_unique<WDesIterator>()), columns_(columns)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* strip = new QWidget(this);
    strip->setFixedHeight(27);
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(4, 2, 4, 2);
    WOptions& options = host_.Options();
    grid_ = new QCheckBox(QStringLiteral("Grid"), strip);
    grid_->setChecked(options.GetBool("DesShowLines"));
    repeat_ = new QCheckBox(QStringLiteral("Repeat Individuals"), strip);
    repeat_->setChecked(options.GetBool("DesRepDups"));
    indent_ = new QSpinBox(strip);
    indent_->setRange(1, 32);
    // Stored values outside the control's range are brought to the nearest limit: an indent of 0
    // shows as 1.
    indent_->setValue(std::clamp(options.GetInt("DesIndent"), 1, 32));
    generations_ = new QSpinBox(strip);
    generations_->setRange(0, 255);
    generations_->setValue(std::clamp(options.GetInt("DesGenLimit"), 0, 255));
    generationCaption_ = new QLabel(strip);
    generationCaption_->setText(QString::fromStdString(GenerationLimitCaption(generations_->value())));
    auto* columnsButton = new QPushButton(QStringLiteral("Columns"), strip);
    columnsButton->setEnabled(columns_ != nullptr);
    row->addWidget(columnsButton);
    row->addSpacing(8);
    row->addWidget(grid_);
    row->addSpacing(8);
    row->addWidget(repeat_);
    row->addSpacing(8);
    row->addWidget(new QLabel(QStringLiteral("Indent:"), strip));
    row->addWidget(indent_);
    row->addSpacing(8);
    row->addWidget(generations_);
    row->addWidget(generationCaption_);
    row->addStretch(1);
    column->addWidget(strip);

    model_ = new TDescendantModel(*chart_, columns_, this);
    table_ = new QTableView(this);
    SetUpGridTable(*table_);
    // The delegate keeps a reference to the model, so the model has to exist first. The table is
    // its parent, so it goes when the table is deleted.
    table_->setItemDelegate(new TDescendantDelegate(host_, *model_, columns_, table_));
    table_->setModel(model_);
    table_->setShowGrid(grid_->isChecked());
    table_->horizontalHeader()->setMinimumSectionSize(8);
    column->addWidget(table_, 1);
    ApplyColumnWidths();

    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(columnsButton, &QPushButton::clicked, this, [this] { ShowColumnsDialog(); });
    connect(grid_, &QCheckBox::toggled, this, [this](bool on) {
        host_.Options().SetBool("DesShowLines", on);
        table_->setShowGrid(on);
    });
    // Repeats change which rows the chart holds, so a new chart is needed.
    connect(repeat_, &QCheckBox::toggled, this, [this](bool on) {
        host_.Options().SetBool("DesRepDups", on);
        Rebuild();
    });
    connect(indent_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        host_.Options().SetInt("DesIndent", std::min(value, 32));
        Redisplay();
    });
    connect(generations_, qOverload<int>(&QSpinBox::valueChanged), this, [this](int value) {
        generationCaption_->setText(QString::fromStdString(GenerationLimitCaption(value)));
        host_.Options().SetInt("DesGenLimit", value);
        Rebuild();
    });
}

// Members such as chart_ are destroyed before the QWidget base deletes its children, so leaving
// the table and model to Qt would let them outlive the chart. The table goes first because its
// delegate refers to the model.
TDescendantsTab::~TDescendantsTab()
{
    // The table asks the model, and the model reads the chart: both go before the chart does.
    delete table_;
    delete model_;
}

void TDescendantsTab::SetCollection(WABSCollection* collection)
{
    TViewPage::SetCollection(collection);
    chart_->SetCollection(collection);
    model_->Collection = collection;
    // The table stays empty until Rebuild has started a chart for the new collection.
    model_->Ready = false;
    model_->Reset();
}

void TDescendantsTab::ShowColumnsDialog()
{
    if (!columns_) return;
    // The widths the user dragged go into the set first, so columns that
    // stay keep them.
    for (int c = 1; c <= columns_->GetColumnCount(); ++c) columns_->SetColumnWidth(c, table_->columnWidth(c));
    TdlgListColumns dialog(*columns_, window());
    if (dialog.exec() != QDialog::Accepted) return;
    // The new list changes the number of columns, so the model is reset before the widths are
    // applied to them.
    columns_->SetColumnList(dialog.ColumnList());
    model_->Reset();
    ApplyColumnWidths();
}

void TDescendantsTab::ApplyColumnWidths()
{
    const int nameWidth = host_.Options().GetInt("DesNameCol");
    // A stored name width of 20 or less, including an unset 0, becomes 400, so the column cannot
    // come back too narrow to use.
    table_->setColumnWidth(0, nameWidth > 20 ? nameWidth : 400);
    if (columns_)
        for (int c = 1; c <= columns_->GetColumnCount(); ++c) table_->setColumnWidth(c, columns_->GetColumnWidth(c));
}

void TDescendantsTab::Rebuild()
{
    const int active = host_.GetActiveIndividual();
    // With a file open but nobody active, the chart on screen stays as it is. Without a collection
    // the method goes on, and Ready becoming false empties the table. The return comes before
    // BeginBusy, so no EndBusy is owed.
    if (collection_ && active <= 0) return;
    host_.BeginBusy();
    if (columns_ && collection_) {
        // The set needs the collection and the reference individual before the reset below makes
        // the table ask for cell texts.
        columns_->SetCollection(collection_);
        columns_->SetReferenceIndividual(active);
    }
    // Start is called only when there is a collection, and its result decides whether the model
    // shows rows at all.
    model_->Ready = collection_ && chart_->Start(active, host_.Options().GetInt("DesGenLimit"),
                                                 host_.Options().GetBool("DesRepDups"));
    model_->Reset();
    ApplyColumnWidths();
    // Done once per tab, on the first chart that has rows; afterwards the user's own widths are
    // left alone.
    if (!widened_ && model_->rowCount() > 0) {
        // The set's widths were made for a narrower font: on the first chart,
        // widen the columns whose titles or first rows do not fit.
        widened_ = true;
        for (int c = 1; c < model_->columnCount(); ++c) {
            int needed = table_->horizontalHeader()->sectionSizeHint(c);
            const QFontMetrics metrics(table_->font());
            // At most 200 rows are measured, which bounds the time spent on a large chart. A text
            // of 90 pixels asks for 100, so a column of 80 is widened to 100.
            for (int r = 0, rows = std::min(model_->rowCount(), 200); r < rows; ++r)
                needed = std::max(needed, metrics.horizontalAdvance(model_->index(r, c).data().toString()) + 10);
            if (table_->columnWidth(c) < needed) {
                table_->setColumnWidth(c, needed);
                // Stored in the set as well, because ApplyColumnWidths would otherwise restore the
                // narrower width on the next rebuild.
                if (columns_) columns_->SetColumnWidth(c, needed);
            }
        }
    }
    host_.EndBusy();
    if (collection_) host_.ShowQuickHelp(6);
}

void TDescendantsTab::Redisplay()
{
    model_->Repaint();
    table_->viewport()->update();
}

void TDescendantsTab::ApplyFontSize(int fontSize, int rowHeight)
{
    // Affects only fonts and row heights; the column widths stay as they are.
    SetGridFontSize(*table_, fontSize);
    SetGridRowHeight(*table_, rowHeight);
}

void TDescendantsTab::SaveSettings()
{
    // The counterpart of ApplyColumnWidths: the name column's width lives in the options, the
    // others in the column set.
    host_.Options().SetInt("DesNameCol", table_->columnWidth(0));
    if (columns_)
        for (int c = 1; c <= columns_->GetColumnCount(); ++c) columns_->SetColumnWidth(c, table_->columnWidth(c));
}

QString TDescendantsTab::GenerationCaption() const { return generationCaption_->text(); }

QString TDescendantsTab::TitleText() const
{
    // Taken from the model, so it matches the header's text, also before a chart is ready.
    return model_->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
}

QString TDescendantsTab::NameText(int row) const
{
    // A row outside the table gives an invalid index, for which the model returns nothing, so the
    // text is empty.
    return model_->data(model_->index(row, 0), Qt::DisplayRole).toString();
}

void TDescendantsTab::ActivateRow(int row)
{
    WDesRecord record;
    // Ready is tested first so that a chart belonging to an earlier collection is not read. The
    // closing row of a truncated chart has no record and does nothing.
    if (model_->Ready && model_->Row(row, record) && record.Individual > 0) host_.SetActiveIndividual(record.Individual);
}

} // namespace kinloom
