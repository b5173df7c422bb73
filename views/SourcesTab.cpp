/*
 * Shows the sources as a sortable table with the selected one's details, or its raw record,
 * underneath. SetCollection drops everything tied to the old document, and Rebuild then creates
 * the ordering and hands it to the table model, which reads cell texts through it as rows are
 * drawn. A selected row is a position in the ordering, not a source index, so each use translates
 * it through GetSourceAt, and after a sort the same row stands for another source. The model
 * borrows the collection and the ordering, so it must be detached before either goes. Column
 * widths are scaled with the font while shown and scaled back when saved.
 */
#include "views/SourcesTab.h"

#include <QAbstractTableModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QTextCursor>
#include <QVBoxLayout>

#include "app/ErrorGuard.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSAddress.h"
#include "model/ABSCollection.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "text/Error.h"
#include "model/FormatCount.h"
#include "views/GridDelegate.h"

namespace kinloom {

namespace {

// Both arrays are indexed by the 0-based table column. The numbers in the width keys do not follow
// the columns: Abbreviation, the sixth, uses SrcCol9 and the three after it SrcCol6 to SrcCol8, so
// a key has to be looked up here and not built from the column number.
const char* const kTitles[TSourcesTab::ColumnCount] = {"  #",    "N",      "T",           "R",          "Title",
                                                       "Abbreviation", "Author", "Publication", "Call Number"};
// The settings holding each column's width, in column order.
const char* const kWidthKeys[TSourcesTab::ColumnCount] = {"SrcCol1", "SrcCol2", "SrcCol3", "SrcCol4", "SrcCol5",
                                                          "SrcCol9", "SrcCol6", "SrcCol7", "SrcCol8"};

// One line for a table cell or a detail value: line feeds dropped, carriage
// returns drawn as blanks.
QString OneLine(const std::string& text)
{
    QString result = FromCoreText(text);
    // Removing the line feeds first makes a CR LF pair one blank: "a\r\nb" becomes "a b". A line
    // feed on its own vanishes without a blank, so "a\nb" becomes "ab".
    result.remove(QLatin1Char('\n'));
    result.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return result;
}

// Takes ownership of the note, which is freed on return. A null note gives an empty text, so
// callers can pass on what the source returned without testing it.
QString NoteLines(std::unique_ptr<WABSNote> note)
{
    if (!note) return {};
    QStringList lines;
    for (const std::string& line : note->GetLines()) lines << WithLineFeeds(FromCoreText(line));
    return lines.join(QLatin1Char('\n'));
}

QPlainTextEdit* DetailBox(QWidget* parent)
{
    auto* box = new QPlainTextEdit(parent);
    box->setReadOnly(true);
    // A scroll bar that is always there keeps the wrapping width the same for short and long
    // texts.
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    return box;
}

} // namespace

// Rows are positions of the ordering; the texts of the last row read are kept,
// since a row is drawn cell by cell.
class TSourceTableModel : public QAbstractTableModel {
public:
    explicit TSourceTableModel(QObject* parent) : QAbstractTableModel(parent) {}

    // Neither pointer is owned. The reset makes the view forget its rows, current index and
    // selection, so a caller that wants a row selected must select it again afterwards. Two null
    // pointers leave an empty table.
    void SetOrder(WABSCollection* collection, const WSourceIterator* order)
    {
        beginResetModel();
        collection_ = collection;
        order_ = order;
        cachedRow_ = -1;
        endResetModel();
    }
    // Announces that the rows changed places while their number stayed the same. Persistent
    // indexes are not remapped, so the selection stays on its row number and not on its source.
    // The cached row is dropped because that row number may now mean another source.
    void Reorder()
    {
        emit layoutAboutToBeChanged();
        cachedRow_ = -1;
        emit layoutChanged();
    }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() || !order_ ? 0 : order_->GetSourceCount();
    }
    int columnCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : TSourcesTab::ColumnCount;
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
            section < TSourcesTab::ColumnCount)
            return QString::fromLatin1(kTitles[section]);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid()) return {};
        // A sort can let events through, so the table may be painted in the middle of one; cells
        // stay blank until the ordering is complete again.
        if (!collection_ || !order_ || order_->IsSorting()) return {};
        return Cell(index.row() + 1, index.column());
    }

    // Takes a 1-based row and a 0-based column. The first cell asked of a row reads the whole row
    // into cached_, and the others are served from there.
    QString Cell(int row, int column) const
    {
        if (column < 0 || column >= TSourcesTab::ColumnCount || !order_) return {};
        if (row != cachedRow_) {
            // Set before the read, so a row that fails is remembered as empty and not tried again
            // for each of its nine cells.
            cachedRow_ = row;
            cached_ = QStringList();
            // Cells are read while the table paints: a source that cannot be
            // read leaves its row empty rather than interrupting the paint.
            try {
                const int index = order_->GetSourceAt(row);
                std::unique_ptr<WABSSource> source = index > 0 ? collection_->GetSource(index) : nullptr;
                if (source) {
                    cached_ << QString::fromStdString(FormatCount(index));
                    // Ordering columns count from 1 and cached_ from 0: the number fills slot 0,
                    // and column c lands in slot c - 1, so the title, column 5, is found at 4.
                    for (int c = 2; c <= TSourcesTab::ColumnCount; ++c) {
                        const std::string text = WSourceIterator::GetColumnText(*collection_, index, c);
                        cached_ << (c <= 4 ? (text == "Y" ? QStringLiteral("Y") : QString()) : OneLine(text));
                    }
                }
            } catch (const WError&) {
                cached_.clear();
            }
        }
        // An unreadable or absent source leaves cached_ empty, so the size test gives a blank
        // cell.
        return column < cached_.size() ? cached_.at(column) : QString();
    }

private:
    WABSCollection* collection_ = nullptr;
    const WSourceIterator* order_ = nullptr;
    mutable int cachedRow_ = -1;
    mutable QStringList cached_;
};

const char* TSourcesTab::HeaderHint()
{
    return "Column 1: Source number\r\nColumn 2: Has note indicator\r\nColumn 3: Has text indicator\r\n"
           "Column 4: Has repository indicator\r\nColumn 5: Title\r\nColumn 6: Abbreviation\r\n"
           "Column 7: Author\r\nColumn 8: Publication\r\nColumn 9: Call number";
}

TSourcesTab::TSourcesTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    setProperty("helpContext", 1800);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(28);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 5, 0);
    stripLayout->addStretch(1);
    count_ = new QLabel(strip);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stripLayout->addWidget(count_);
    layout->addWidget(strip);

    model_ = new TSourceTableModel(this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    SetUpGridTable(*table_);
    table_->setProperty("helpContext", 1800);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(false);
    header->setToolTip(WithLineFeeds(QString::fromLatin1(HeaderHint())));
    // The "N", "T" and "R" columns are narrower than a style's usual minimum.
    header->setMinimumSectionSize(8);
    for (int c = 0; c < ColumnCount; ++c) {
        // Stored widths apply to font size 8, which matches the initial widthScale_ of 1.0. A
        // width of zero or less falls back to 12 so that the column stays visible and can be
        // dragged.
        const int width = host_.Options().GetInt(kWidthKeys[c]);
        header->resizeSection(c, width > 0 ? width : 12);
    }
    layout->addWidget(table_, 1);

    connect(header, &QHeaderView::sectionClicked, this,
            [this](int column) { Guarded(this, [&] { ClickColumnTitle(column); }); });
    // Must follow setModel, which gives the table a new selection model; a connection made earlier
    // would not reach it. An invalid current index is skipped, since it would arrive as row 0 and
    // clear the details.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Guarded(this, [&] {
                    if (current.isValid()) SelectSourceRow(current.row() + 1);
                });
            });

    detailStack_ = new QStackedWidget(this);
    detailStack_->setFixedHeight(208);
    auto* details = new QWidget(detailStack_);
    auto* detailLayout = new QVBoxLayout(details);
    detailLayout->setContentsMargins(5, 4, 5, 4);
    detailLayout->setSpacing(2);
    auto* lines = new QGridLayout;
    lines->setHorizontalSpacing(6);
    lines->setVerticalSpacing(0);
    // The order must match the DetailLine values, which index the labels and values alike.
    const char* const labels[DetailLineCount] = {"Title:", "Abbrev:", "Author:", "Pub:", "Call #:"};
    int labelWidth = 42;
    for (const char* text : labels)
        labelWidth = std::max(labelWidth, details->fontMetrics().horizontalAdvance(QString::fromLatin1(text)) + 4);
    for (int i = 0; i < DetailLineCount; ++i) {
        auto* label = new QLabel(QString::fromLatin1(labels[i]), details);
        label->setFixedSize(labelWidth, 16);
        detailLabels_[i] = label;
        detailValues_[i] = new QLabel(details);
        // Without this, QLabel would guess the format, and a title that looks like markup would be
        // rendered instead of shown as written.
        detailValues_[i]->setTextFormat(Qt::PlainText);
        detailValues_[i]->setTextInteractionFlags(Qt::TextSelectableByMouse);
        detailValues_[i]->setFixedHeight(16);
        lines->addWidget(label, i, 0);
        lines->addWidget(detailValues_[i], i, 1);
    }
    lines->setColumnStretch(1, 1);
    detailLayout->addLayout(lines);
    auto* boxes = new QHBoxLayout;
    boxes->setSpacing(4);
    note_ = DetailBox(details);
    text_ = DetailBox(details);
    repository_ = DetailBox(details);
    const QList<QPair<QString, QPlainTextEdit*>> captioned = {
        {QStringLiteral("Note"), note_}, {QStringLiteral("Text"), text_}, {QStringLiteral("Repository"), repository_}};
    for (const auto& [caption, box] : captioned) {
        auto* column = new QVBoxLayout;
        column->setSpacing(1);
        boxCaptions_ << new QLabel(caption, details);
        column->addWidget(boxCaptions_.back());
        column->addWidget(box, 1);
        boxes->addLayout(column, 1);
    }
    detailLayout->addLayout(boxes, 1);
    raw_ = DetailBox(detailStack_);
    raw_->setLineWrapMode(QPlainTextEdit::NoWrap);
    // SetRawView relies on this order: index 0 is the detail page, index 1 the raw record.
    detailStack_->addWidget(details);
    detailStack_->addWidget(raw_);
    layout->addWidget(detailStack_);
}

TSourcesTab::~TSourcesTab() = default;

void TSourcesTab::SetCollection(WABSCollection* collection)
{
    // The same pointer again keeps the ordering, its sort column and the selected row.
    if (collection == collection_) return;
    // The table lets go of the ordering before the ordering goes.
    model_->SetOrder(nullptr, nullptr);
    order_.reset();
    selectedRow_ = -1;
    TViewPage::SetCollection(collection);
    ClearDetails();
    count_->clear();
    UpdateSortIndicator();
}

void TSourcesTab::Rebuild()
{
    SetRawView(host_.IsRawView());
    if (!collection_) {
        model_->SetOrder(nullptr, nullptr);
        ClearDetails();
        count_->clear();
        return;
    }
    if (!order_) {
        order_ = std::make_unique<WSourceIterator>(collection_);
        model_->SetOrder(collection_, order_.get());
    }
    // Reading the flag also clears it, so the table is refilled once per request, and other visits
    // to the tab leave selection and scrolling alone. Without a collection the early return above
    // leaves the flag set for the next load.
    if (host_.TakeRebuildFlag(kPageSources)) {
        model_->SetOrder(collection_, order_.get());
        count_->setText(QString::fromStdString(FormatCount(collection_->GetSourceCount())) + QStringLiteral(" Sources"));
        UpdateSortIndicator();
        const int selected = selectedRow_;
        // Forgetting the row first defeats the same-row shortcut in SelectSourceRow, so the
        // details are read afresh. selectRow normally gets there through the selection signal; the
        // direct call after it then returns at once, and does the work if no signal came.
        selectedRow_ = -1;
        if (selected >= 1) {
            table_->selectRow(selected - 1);
            SelectSourceRow(selected);
        } else if (order_->GetSourceCount() > 0) {
            table_->selectRow(0);
            SelectSourceRow(1);
        } else {
            ClearDetails();
        }
    }
    host_.ShowQuickHelp(10);
}

// Empties both the detail page and the raw page but leaves selectedRow_ as it is.
void TSourcesTab::ClearDetails()
{
    for (QLabel* value : detailValues_) value->clear();
    note_->clear();
    text_->clear();
    repository_->clear();
    raw_->clear();
}

void TSourcesTab::SelectSourceRow(int row)
{
    if (!collection_ || !order_ || row < 1 || row > collection_->GetSourceCount()) {
        ClearDetails();
        return;
    }
    // Spares a second read when a click and the selection signal report the same row. For the same
    // reason a re-sort has to call ShowDetails directly.
    if (row == selectedRow_) return;
    selectedRow_ = row;
    ShowDetails(row);
}

void TSourcesTab::ShowDetails(int row)
{
    // Cleared first, so a missing source or repository leaves blanks and not the previous source's
    // texts.
    ClearDetails();
    const int index = order_->GetSourceAt(row);
    std::unique_ptr<WABSSource> source = index > 0 ? collection_->GetSource(index) : nullptr;
    if (!source) return;
    detailValues_[Title]->setText(OneLine(source->GetTitle()));
    detailValues_[Author]->setText(OneLine(source->GetAuthor()));
    detailValues_[Abbrev]->setText(OneLine(source->GetAbbreviation()));
    detailValues_[Pub]->setText(OneLine(source->GetPublication()));
    detailValues_[CallNumber]->setText(OneLine(source->GetCallNumber()));
    text_->setPlainText(NoteLines(source->GetText()));
    note_->setPlainText(NoteLines(source->GetNote()));
    const int repoIndex = source->GetRepoIndex();
    if (std::unique_ptr<WABSRepo> repo = repoIndex > 0 ? collection_->GetRepo(repoIndex) : nullptr) {
        QString text = FromCoreText(repo->GetRepoName());
        if (std::unique_ptr<WABSAddress> address = repo->GetAddress()) {
            QStringList parts;
            for (const std::string& part :
                 {address->GetAddress(), address->GetAddressLine1(), address->GetAddressLine2(), address->GetCity(),
                  address->GetState(), address->GetPostalCode(), address->GetCountry(), address->GetPhone()}) {
                // Empty parts are skipped so that no stray commas appear: with just the city
                // "Leeds" and the country "England" filled in, the second line reads "Leeds,
                // England".
                if (!part.empty()) parts << OneLine(part);
            }
            if (!parts.isEmpty()) text += QLatin1Char('\n') + parts.join(QStringLiteral(", "));
        }
        repository_->setPlainText(text);
    }
    // Filled even while the detail page is showing, so switching to raw view needs no new read.
    raw_->setPlainText(WithLineFeeds(FromCoreText(source->GetRecordText())));
    raw_->moveCursor(QTextCursor::Start);
}

void TSourcesTab::ClickColumnTitle(int column)
{
    if (!collection_ || !order_ || order_->IsSorting() || order_->GetSourceCount() == 0) {
        // QHeaderView moves its arrow by itself on a click, so it is set back to the real sort
        // state even when nothing gets sorted.
        UpdateSortIndicator();
        return;
    }
    if (column < 0 || column >= ColumnCount) return;
    // Only a sort by another column than the number takes long enough for the wait message.
    const bool slow = column + 1 != 1 && column + 1 != order_->GetSortColumn();
    // The empty text suppresses the message while the busy state is still set. Clicking Title,
    // column index 4, asks for sort column 5: that shows the message after a sort by number, but
    // not when column 5 is already the sort column.
    RunBehindWaitMessage(host_, slow ? QStringLiteral("Sorting.  Please Wait...") : QString(), false,
                         [&](WProgressSink& progress) {
                             order_->SortBySourceColumn(column + 1, true, progress);
                             return true;
                         });
    // Has to come after the sort, so that the repaint and the details below read the new order.
    model_->Reorder();
    UpdateSortIndicator();
    // The selected row now holds another source: show that one.
    if (selectedRow_ >= 1) ShowDetails(selectedRow_);
    table_->viewport()->update();
}

void TSourcesTab::UpdateSortIndicator()
{
    QHeaderView* header = table_->horizontalHeader();
    const bool sorted = order_ && order_->GetSortColumn() > 0;
    header->setSortIndicatorShown(sorted);
    // QHeaderView draws Qt::DescendingOrder as the upward arrow, and an
    // ascending column shows the arrow pointing up.
    if (sorted)
        header->setSortIndicator(order_->GetSortColumn() - 1,
                                 order_->GetSortState() == 1 ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void TSourcesTab::SetRawView(bool raw)
{
    detailStack_->setCurrentIndex(raw ? 1 : 0);
}

// Can be called repeatedly with any size; sizes below 1 count as 8.
void TSourcesTab::ApplyFontSize(int fontSize, int rowHeight)
{
    if (fontSize < 1) fontSize = 8;
    const double scale = fontSize / 8.0;
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c < ColumnCount; ++c) {
        // Dividing by the old scale first keeps the changes from piling up. A column of 100 at
        // size 8 becomes 150 at size 12; going on to size 10 gives 150 / 1.5 * 1.25 = 125.
        // widthScale_ may therefore change only after the loop.
        const double base = header->sectionSize(c) / widthScale_;
        header->resizeSection(c, static_cast<int>(base * scale + 0.5));
    }
    widthScale_ = scale;
    QFont headerFont = header->font();
    headerFont.setPointSize(fontSize);
    header->setFont(headerFont);
    SetGridFontSize(*table_, fontSize);
    SetGridRowHeight(*table_, rowHeight);
    QFont font = count_->font();
    font.setPointSize(fontSize > 0 ? fontSize : 8);
    count_->setFont(font);
    // The height is twice the point size less 3, but at least 16: size 8 gives 13 and so 16, size
    // 12 gives 21.
    count_->setFixedHeight(2 * font.pointSize() - 3 > 0 ? std::max(2 * font.pointSize() - 3, 16) : 16);
    for (QPlainTextEdit* box : {note_, text_, repository_}) box->setFont(font);
    // The detail lines grow with the font; the page keeps its boxes' share.
    const QFontMetrics metrics(font);
    // Starts again from the minimum, so the label column can also shrink when the font gets
    // smaller.
    int labelWidth = 42;
    for (QLabel* label : detailLabels_) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(label->text()) + 4);
    const int lineHeight = std::max(16, metrics.height() + 2);
    for (int i = 0; i < DetailLineCount; ++i) {
        detailLabels_[i]->setFont(font);
        detailLabels_[i]->setFixedSize(labelWidth, lineHeight);
        detailValues_[i]->setFont(font);
        detailValues_[i]->setFixedHeight(lineHeight);
    }
    for (QLabel* caption : boxCaptions_) caption->setFont(font);
    // Adds six times the growth of one line, so the boxes are not squeezed by the taller lines: a
    // line height of 20 gives 208 + 6 * 4 = 232.
    detailStack_->setFixedHeight(208 + (DetailLineCount + 1) * (lineHeight - 16));
    raw_->setFont(RawTextFont(fontSize));
}

// Takes the font scale out again, so 150 at scale 1.5 is stored as 100. Storing the drawn width
// would widen the columns with every session at a larger font.
void TSourcesTab::SaveSettings()
{
    QHeaderView* header = table_->horizontalHeader();
    for (int c = 0; c < ColumnCount; ++c)
        host_.Options().SetInt(kWidthKeys[c], static_cast<int>(header->sectionSize(c) / widthScale_ + 0.5));
}

QString TSourcesTab::CountText() const
{
    return count_->text();
}

// The column is 0-based, unlike the row; anything out of range gives an empty text.
QString TSourcesTab::CellText(int row, int column) const
{
    if (!collection_ || !order_) return {};
    return model_->Cell(row, column);
}

// The line is used directly as an array index, so DetailLineCount is not a valid argument.
QString TSourcesTab::DetailText(DetailLine line) const
{
    return detailValues_[line]->text();
}

QString TSourcesTab::NoteText() const
{
    return note_->toPlainText();
}

QString TSourcesTab::TextText() const
{
    return text_->toPlainText();
}

QString TSourcesTab::RepositoryText() const
{
    return repository_->toPlainText();
}

// Holds the selected source's record whichever page is in front.
QString TSourcesTab::RawText() const
{
    return raw_->toPlainText();
}

} // namespace kinloom
