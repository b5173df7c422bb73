/*
 * Shows a collection's header, submitter and file statistics, the first two either as tables or as
 * raw record text. Rebuild chooses the form from the host, fills the models from the collection
 * and ends with FitToFont, since new labels can change the column widths. The file name and load
 * time come in through SetLoadStatistics instead, and Rebuild leaves them alone while there is a
 * collection. The value getters read the models back, not the collection, so they return what was
 * last filled in.
 */
#include "views/GeneralTab.h"

#include <algorithm>
#include <utility>

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/ABSSubmitter.h"
#include "model/FormatCount.h"
#include "views/GridDelegate.h"

namespace kinloom {

namespace {

// Item role for a value's tab stops, a comma-separated list of pixel offsets. Rebuild stores it on
// column 1 of the header and THeaderValueDelegate reads it there.
constexpr int kTabStopsRole = Qt::UserRole + 1;

// The header's value column: a value with tab stops is split at its tab
// characters, part i drawn at the i-th stop.
class THeaderValueDelegate : public TGridDelegate {
public:
    using TGridDelegate::TGridDelegate;

protected:
    // With stops "60,120" the value "a", tab, "b", tab, "c" is drawn at 3, 63 and 123 pixels from
    // the cell's left edge. The 3 is the margin added to each offset.
    void PaintText(QPainter* painter, const QRect& cell, const QModelIndex& index) const override
    {
        const QString stops = index.data(kTabStopsRole).toString();
        // Ordinary values carry no stops and take the base class's drawing.
        if (stops.isEmpty()) {
            TGridDelegate::PaintText(painter, cell, index);
            return;
        }
        painter->save();
        painter->setClipRect(cell);
        // Empty parts are kept by the split, so two tabs in a row still move the next part on by
        // two stops.
        const QStringList parts = index.data(Qt::DisplayRole).toString().split(QLatin1Char('\t'));
        const QStringList offsets = stops.split(QLatin1Char(','));
        for (int i = 0; i < parts.size(); ++i) {
            int x = 3;
            if (i > 0) {
                bool ok = false;
                const int stop = i - 1 < offsets.size() ? offsets.at(i - 1).trimmed().toInt(&ok) : 0;
                // A stop that is not a number or is negative also ends the drawing; ok stays false
                // when there is no stop at all.
                if (!ok || stop < 0) break;  // more parts than stops: the rest is not drawn
                x = stop + 3;
            }
            if (x >= cell.width()) break;
            // The rectangle reaches to the cell's right edge, not to the next stop: stops are
            // starting points, not column widths.
            const QRect r(cell.left() + x, cell.top(), cell.width() - x, cell.height());
            painter->drawText(r, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, parts.at(i));
        }
        painter->restore();
    }
};

// The column count follows from the titles. The view does not take over the model, which belongs
// to the tab through its parent.
QTableView* MakeTable(QWidget* parent, QStandardItemModel* model, const QStringList& titles, int helpContext)
{
    auto* table = new QTableView(parent);
    model->setColumnCount(titles.size());
    model->setHorizontalHeaderLabels(titles);
    table->setModel(model);
    SetUpGridTable(*table);
    table->setProperty("helpContext", helpContext);
    return table;
}

QLabel* Caption(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

QPlainTextEdit* RawBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    // Without wrapping, each line of the record stays one line on screen.
    box->setLineWrapMode(QPlainTextEdit::NoWrap);
    box->setFont(RawTextFont(8));
    return box;
}

// Puts an item in both columns, with the value blank. The position of a label in the list becomes
// its row number, which SetValue and Value use later.
void FillLabels(QStandardItemModel* model, const QStringList& labels)
{
    model->setRowCount(labels.size());
    for (int row = 0; row < labels.size(); ++row) {
        model->setItem(row, 0, new QStandardItem(labels.at(row)));
        model->setItem(row, 1, new QStandardItem(QString()));
    }
}

// Value and SetValue work on column 1 and ignore a row outside the model, so callers need no range
// check of their own.
QString Value(const QStandardItemModel* model, int row)
{
    if (row < 0 || row >= model->rowCount()) return {};
    return model->index(row, 1).data().toString();
}

void SetValue(QStandardItemModel* model, int row, const QString& text)
{
    if (row < 0 || row >= model->rowCount()) return;
    model->setData(model->index(row, 1), text);
}

} // namespace

TGeneralTab::TGeneralTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    setProperty("helpContext", 1000);
    header_ = new QStandardItemModel(this);
    submitter_ = new QStandardItemModel(this);
    stats_ = new QStandardItemModel(this);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(8);

    auto* left = new QVBoxLayout;
    left->addWidget(Caption(QStringLiteral("Header Information:"), this));
    headerStack_ = new QStackedWidget(this);
    headerTable_ = MakeTable(headerStack_, header_, {QStringLiteral("Info"), QStringLiteral("Description")}, 1000);
    // The table does not own a delegate set for a column, so the table is given as its parent to
    // have it deleted along with it.
    headerTable_->setItemDelegateForColumn(1, new THeaderValueDelegate(headerTable_));
    headerTable_->horizontalHeader()->resizeSection(0, 120);
    headerTable_->horizontalHeader()->setStretchLastSection(true);
    headerRaw_ = RawBox(headerStack_);
    // The order of adding matters: the table becomes page 0 and the raw text page 1, the numbers
    // that SetRawView and IsShowingRaw use. The submitter stack follows the same order.
    headerStack_->addWidget(headerTable_);
    headerStack_->addWidget(headerRaw_);
    left->addWidget(headerStack_, 1);
    layout->addLayout(left, 1);

    auto* rightPanel = new QWidget(this);
    rightPanel_ = rightPanel;
    rightPanel->setFixedWidth(295);
    auto* right = new QVBoxLayout(rightPanel);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(Caption(QStringLiteral("Submitter:"), rightPanel));
    submitterStack_ = new QStackedWidget(rightPanel);
    submitterStack_->setFixedSize(281, 171);
    submitterTable_ = MakeTable(submitterStack_, submitter_, {QStringLiteral("Info"), QStringLiteral("Description")}, 1000);
    submitterTable_->horizontalHeader()->resizeSection(0, 70);
    submitterTable_->horizontalHeader()->setStretchLastSection(true);
    submitterRaw_ = RawBox(submitterStack_);
    submitterStack_->addWidget(submitterTable_);
    submitterStack_->addWidget(submitterRaw_);
    right->addWidget(submitterStack_);
    right->addSpacing(6);
    right->addWidget(Caption(QStringLiteral("File Information:"), rightPanel));
    statsTable_ = MakeTable(rightPanel, stats_, {QStringLiteral("Stats"), QStringLiteral("Description")}, 1000);
    statsTable_->setFixedSize(281, 193);
    // With both scroll bars off, a row outside the fixed size could not be reached by them, so
    // FitToFont has to make the table tall enough for every row.
    statsTable_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsTable_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    statsTable_->horizontalHeader()->resizeSection(0, 70);
    statsTable_->horizontalHeader()->setStretchLastSection(true);
    right->addWidget(statsTable_);
    right->addStretch(1);
    layout->addWidget(rightPanel);

    // Seven labels, in the order in which Rebuild lists the seven submitter values; the two lists
    // are matched by position alone.
    FillLabels(submitter_, {QStringLiteral("Name"), QStringLiteral("Addr 1"), QStringLiteral("Addr 2"),
                            QStringLiteral("Addr 3"), QStringLiteral("Country"), QStringLiteral("Phone"),
                            QStringLiteral("Email")});
    // The order must agree with the Row constants through which Rebuild and SetLoadStatistics
    // write.
    FillLabels(stats_, {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"),
                        QStringLiteral("Importing"), QStringLiteral("# Inds"), QStringLiteral("# Fams"),
                        QStringLiteral("# Notes"), QStringLiteral("# Srcs")});
    Clear();
}

// Empties the values but keeps the fixed labels of the submitter and statistics tables. The file
// name and load time go too, so they must be set again afterwards.
void TGeneralTab::Clear()
{
    for (int row = 0; row < submitter_->rowCount(); ++row) SetValue(submitter_, row, QString());
    for (int row = 0; row < stats_->rowCount(); ++row) SetValue(stats_, row, QString());
    // The header's labels come from the file, so its rows are dropped altogether and one blank row
    // is left.
    header_->setRowCount(0);
    header_->setRowCount(1);
    headerRaw_->clear();
    submitterRaw_->clear();
}

void TGeneralTab::SetLoadStatistics(const QString& fileName, const QString& loadTime)
{
    SetValue(stats_, RowName, fileName);
    SetValue(stats_, RowImporting, loadTime);
}

void TGeneralTab::SetCollection(WABSCollection* collection)
{
    TViewPage::SetCollection(collection);
    // The date text is taken once, when the collection is set; Rebuild shows this stored copy each
    // time.
    fileDate_ = collection ? FromCp1252(collection->GetFileDateText()) : QString();
}

void TGeneralTab::Rebuild()
{
    WABSCollection* c = collection_;
    if (!c) {
        Clear();
        return;
    }
    const bool raw = host_.IsRawView();
    SetRawView(raw);
    // Only the form being shown is filled. A switch of the raw view therefore needs a Rebuild, as
    // SetRawView by itself just turns the pages.
    if (!raw) {
        std::vector<GenHeaderRec> rows = c->GetHeaderInfo();
        // The list is cut off at MaxHeaderRows; further header records are not shown.
        if (rows.size() > MaxHeaderRows) rows.resize(MaxHeaderRows);
        // Going through 0 discards the old items, so no label, value or tab stop of an earlier
        // file is left behind.
        header_->setRowCount(0);
        header_->setRowCount(static_cast<int>(rows.size()));
        for (int r = 0; r < static_cast<int>(rows.size()); ++r) {
            const GenHeaderRec& rec = rows[static_cast<std::size_t>(r)];
            header_->setItem(r, 0, new QStandardItem(FromCp1252(rec.Label)));
            auto* value = new QStandardItem(FromCp1252(rec.Value));
            value->setData(FromCp1252(rec.TabStops), kTabStopsRole);
            header_->setItem(r, 1, value);
        }
    } else {
        headerRaw_->setPlainText(WithLineFeeds(FromCp1252(c->GetHeaderText())));
    }

    // The pointer may be null, which gives seven blank values or an empty raw text. The object is
    // owned here and freed when Rebuild returns.
    std::unique_ptr<WABSSubmitter> submitter = c->GetSubmitter();
    if (!raw) {
        const QStringList values = submitter
            ? QStringList{FromCp1252(submitter->GetSubmitterName()), FromCp1252(submitter->GetAddressLine1()),
                          FromCp1252(submitter->GetAddressLine2()), FromCp1252(submitter->GetAddressLine3()),
                          FromCp1252(submitter->GetCountry()), FromCp1252(submitter->GetPhone()),
                          FromCp1252(submitter->GetEmail())}
            : QStringList(7, QString());
        for (int row = 0; row < 7; ++row) SetValue(submitter_, row, values.at(row));
    } else {
        submitterRaw_->setPlainText(submitter ? WithLineFeeds(FromCp1252(submitter->GetRecordText())) : QString());
    }

    // The statistics have no raw form and are written in both views.
    SetValue(stats_, RowSize, FromCp1252(c->GetFileSizeText()));
    SetValue(stats_, RowDate, fileDate_);
    SetValue(stats_, RowInds, QString::fromStdString(FormatCount(c->GetIndividualCount())));
    SetValue(stats_, RowFams, QString::fromStdString(FormatCount(c->GetMarriageCount())));
    SetValue(stats_, RowNotes, QString::fromStdString(FormatCount(c->GetNoteCount())));
    SetValue(stats_, RowSrcs, QString::fromStdString(FormatCount(c->GetSourceCount())));

    FitToFont();
    host_.ShowQuickHelp(2);
}

void TGeneralTab::SetRawView(bool raw)
{
    headerStack_->setCurrentIndex(raw ? 1 : 0);
    submitterStack_->setCurrentIndex(raw ? 1 : 0);
}

void TGeneralTab::ApplyFontSize(int fontSize, int rowHeight)
{
    if (fontSize < 1) fontSize = 8;
    // The pixel sizes in this page are meant for font size 8, so size 12 gives a scale of 1.5.
    // Both scale_ and rowHeight_ must be set before FitToFont reads them.
    scale_ = fontSize / 8.0;
    rowHeight_ = rowHeight + 2;
    for (QTableView* table : {headerTable_, submitterTable_, statsTable_}) {
        SetGridFontSize(*table, fontSize);
        SetGridRowHeight(*table, rowHeight_);
        QFont font = table->horizontalHeader()->font();
        font.setPointSize(fontSize);
        table->horizontalHeader()->setFont(font);
    }
    for (QPlainTextEdit* box : {headerRaw_, submitterRaw_}) box->setFont(RawTextFont(fontSize));
    FitToFont();
}

namespace {

// Room a grid cell's text needs: the text plus the delegate's margins.
int TextRoom(const QTableView& table, const QString& text)
{
    return table.fontMetrics().horizontalAdvance(text) + 8;
}

// The column title counts as well, so a table without rows still gets room for its heading.
int WidestLabel(const QTableView& table, const QStandardItemModel& model)
{
    int widest = TextRoom(table, model.headerData(0, Qt::Horizontal).toString());
    for (int row = 0; row < model.rowCount(); ++row)
        widest = std::max(widest, TextRoom(table, model.index(row, 0).data().toString()));
    return widest;
}

} // namespace

// Sizes start from the size-8 values and grow where the text needs more. Adding 0.5 rounds to the
// nearest pixel: at font size 10 the label width 70 becomes 87.5 and then 88.
void TGeneralTab::FitToFont()
{
    auto scaled = [this](int pixels) { return static_cast<int>(pixels * scale_ + 0.5); };
    headerTable_->horizontalHeader()->resizeSection(0, std::max(scaled(120), WidestLabel(*headerTable_, *header_)));
    const int submitterLabels = std::max(scaled(70), WidestLabel(*submitterTable_, *submitter_));
    const int statsLabels = std::max(scaled(70), WidestLabel(*statsTable_, *stats_));
    submitterTable_->horizontalHeader()->resizeSection(0, submitterLabels);
    statsTable_->horizontalHeader()->resizeSection(0, statsLabels);
    // The right-hand tables show all their rows without scrolling.
    const int width = std::max(scaled(281), std::max(submitterLabels, statsLabels) + scaled(140));
    auto tableHeight = [this](const QTableView* table, int rows) {
        // Title row, all data rows and the frame at top and bottom. Eight rows of 20 with a title
        // of 22 and a frame of 1 make 184, below the 193 kept as the least height at size 8.
        return table->horizontalHeader()->sizeHint().height() + rows * rowHeight_ + 2 * table->frameWidth();
    };
    submitterStack_->setFixedSize(width, std::max(scaled(171), tableHeight(submitterTable_, submitter_->rowCount())));
    statsTable_->setFixedSize(width, std::max(scaled(193), tableHeight(statsTable_, stats_->rowCount())));
    rightPanel_->setFixedWidth(width + 14);
}

// Tells whether the labels of all three tables fit their column and the first row is as tall as
// the font. The 5 pixels asked for here are fewer than the 8 that TextRoom reserves: a label 62
// wide gets at least 70 from FitToFont and needs 67.
bool TGeneralTab::LabelsFit() const
{
    const std::pair<const QTableView*, const QStandardItemModel*> tables[] = {
        {headerTable_, header_}, {submitterTable_, submitter_}, {statsTable_, stats_}};
    for (const auto& [table, model] : tables) {
        const int room = table->horizontalHeader()->sectionSize(0);
        for (int row = 0; row < model->rowCount(); ++row) {
            if (table->fontMetrics().horizontalAdvance(model->index(row, 0).data().toString()) + 5 > room) return false;
        }
        if (table->rowHeight(0) < table->fontMetrics().height()) return false;
    }
    return true;
}

// Column 0 of the header, which is filled from the file; an unknown row gives an empty text.
QString TGeneralTab::HeaderLabel(int row) const
{
    if (row < 0 || row >= header_->rowCount()) return {};
    return header_->index(row, 0).data().toString();
}

QString TGeneralTab::HeaderValue(int row) const
{
    // A value with tab stops comes back as one text with its tab characters still in it.
    return Value(header_, row);
}

int TGeneralTab::HeaderRowCount() const
{
    return header_->rowCount();
}

QString TGeneralTab::SubmitterValue(int row) const
{
    return Value(submitter_, row);
}

QString TGeneralTab::StatsValue(int row) const
{
    return Value(stats_, row);
}

QString TGeneralTab::HeaderRawText() const
{
    return headerRaw_->toPlainText();
}

QString TGeneralTab::SubmitterRawText() const
{
    return submitterRaw_->toPlainText();
}

bool TGeneralTab::IsShowingRaw() const
{
    // The header's page answers for both stacks, because SetRawView switches them together.
    return headerStack_->currentIndex() == 1;
}

} // namespace kinloom
