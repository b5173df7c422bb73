/*
 * Shows the active individual either as a grid of rows, with the note and sources of the selected
 * row in two boxes below, or as one box of record text. Rebuild drives it all: it asks the host
 * for the active individual and the options, has BuildIndividualRows make the rows, gives them to
 * the table model and restores the selection. The shared state is selected_, set by a click in the
 * table or by SelectRow and read by ShowBoxes. Double-clicking a row that links to a person goes
 * back through the host, which owns the choice of active individual.
 */
#include "views/IndividualTab.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "views/GridDelegate.h"
#include "views/IndInfoPanel.h"

namespace kinloom {

namespace {
const char* const kTitles[] = {"N", "S", "Type", "Date", "Information", "Age"};
// A width of 0 means the constructor sets none: the Information column stretches over whatever the
// other five leave.
const int kWidths[] = {14, 14, 130, 80, 0, 30};
constexpr int kInfoColumn = 4;

QString BoxText(const std::string& text)
{
    return WithLineFeeds(FromCoreText(text));
}
} // namespace

// Read-only model over a vector of finished rows. It works out no genealogy itself; it only turns
// row fields into cell text and asks the host's highlighter for colours at paint time.
class TIndividualRowModel : public QAbstractTableModel {
public:
    TIndividualRowModel(WViewHost& host, QObject* parent) : QAbstractTableModel(parent), host_(host) {}

    void SetRows(std::vector<IndividualRow> rows)
    {
        // The reset makes the view drop its current row and selection, so whoever calls this must
        // select a row again afterwards, as Rebuild does.
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
    }
    // Colours changed, rows did not.
    void Repaint()
    {
        if (!rows_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    const std::vector<IndividualRow>& Rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(rows_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 6)
            return QString::fromLatin1(kTitles[section]);
        return {};
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount()) return {};
        const IndividualRow& row = rows_[static_cast<std::size_t>(index.row())];
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            // The first two columns are mere flags: a letter shows that the row has a note or
            // sources, and the text itself appears in the boxes under the table.
            case 0: return row.NotesText.empty() ? QString() : QStringLiteral("N");
            case 1: return row.SourcesText.empty() ? QString() : QStringLiteral("S");
            case 2: return FromCoreText(row.TypeText);
            case 3: return FromCoreText(row.DateText);
            // A cell is a single line, so a carriage return becomes a space and the line feed is
            // dropped: "A", CR, LF, "B" shows as "A B".
            case 4: return FromCoreText(row.InfoText).replace(QLatin1Char('\r'), QLatin1Char(' ')).remove(QLatin1Char('\n'));
            case 5: return FromCoreText(row.AgeText);
            default: return {};
            }
        }
        // Just the Information cell takes the linked person's highlight colours, and just for rows
        // marked PersonColours. Without a highlighter the empty result leaves the cell in the
        // view's normal colours.
        if (index.column() == kInfoColumn && row.PersonColours && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const WHighlightColors* colours = host_.Highlighter();
            if (!colours) return {};
            return QBrush(ColorFromNumber(role == Qt::BackgroundRole ? colours->GetBackgroundColor(row.Link)
                                                                     : colours->GetTextColor(row.Link)));
        }
        return {};
    }

private:
    WViewHost& host_;
    std::vector<IndividualRow> rows_;
};

TIndividualTab::TIndividualTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* strip = new QWidget(this);
    auto* stripRow = new QHBoxLayout(strip);
    stripRow->setContentsMargins(4, 1, 4, 1);
    QFont bold = font();
    bold.setBold(true);
    stripRow->addWidget(new QLabel(QStringLiteral("Sex:"), strip));
    sex_ = new QLabel(strip);
    sex_->setFont(bold);
    sex_->setMinimumWidth(16);
    stripRow->addWidget(sex_);
    stripRow->addSpacing(12);
    stripRow->addWidget(new QLabel(QStringLiteral("Modified:"), strip));
    modified_ = new QLabel(strip);
    modified_->setFont(bold);
    modified_->setMinimumWidth(90);
    stripRow->addWidget(modified_);
    stripRow->addSpacing(12);
    chrono_ = new QCheckBox(QStringLiteral("Chronological"), strip);
    // Set before toggled is connected further down, so loading the stored value neither writes the
    // option back nor triggers a Rebuild.
    chrono_->setChecked(host_.Options().GetBool("Chrono"));
    stripRow->addWidget(chrono_);
    stripRow->addStretch(1);
    column->addWidget(strip);

    stack_ = new QStackedWidget(this);
    auto* split = new QSplitter(Qt::Vertical, stack_);
    split->setHandleWidth(3);
    model_ = new TIndividualRowModel(host_, this);
    table_ = new QTableView(split);
    SetUpGridTable(*table_);
    table_->setModel(model_);
    for (int c = 0; c < 6; ++c)
        if (kWidths[c]) table_->setColumnWidth(c, kWidths[c]);
    table_->horizontalHeader()->setSectionResizeMode(kInfoColumn, QHeaderView::Stretch);
    // Matches the 14 pixels given to the N and S columns, so the header's minimum is no wider than
    // they are.
    table_->horizontalHeader()->setMinimumSectionSize(14);
    split->addWidget(table_);

    auto* bottom = new QSplitter(Qt::Horizontal, split);
    bottom->setHandleWidth(2);
    // The edit pointer is passed by reference, so each call fills in the member it is given
    // (notes_ or sources_) as well as returning the group around it.
    auto makeBox = [bottom](const QString& title, QPlainTextEdit*& edit) {
        auto* group = new QGroupBox(title, bottom);
        auto* inner = new QVBoxLayout(group);
        inner->setContentsMargins(4, 2, 4, 4);
        edit = new QPlainTextEdit(group);
        edit->setReadOnly(true);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        inner->addWidget(edit);
        bottom->addWidget(group);
        return group;
    };
    makeBox(QStringLiteral("Notes"), notes_);
    QGroupBox* sourcesGroup = makeBox(QStringLiteral("Sources"), sources_);
    sourcesGroup->setMinimumWidth(120);
    // Extra width goes to the notes; the splitter below likewise gives extra height to the table.
    bottom->setStretchFactor(0, 1);
    bottom->setSizes({500, 233});
    split->addWidget(bottom);
    split->setStretchFactor(0, 1);
    // Starting sizes are shared out in proportion to the space there is, so 400 to 174 gives the
    // table roughly 70 percent of the height.
    split->setSizes({400, 174});
    stack_->addWidget(split);

    raw_ = new QPlainTextEdit(stack_);
    raw_->setReadOnly(true);
    raw_->setLineWrapMode(QPlainTextEdit::NoWrap);
    stack_->addWidget(raw_);
    column->addWidget(stack_, 1);

    // The selection model exists only once setModel has run, so this connection has to come after
    // it. An invalid index means that no row is current; selected_ then keeps its value.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (current.isValid()) {
                    selected_ = current.row();
                    ShowBoxes();
                }
            });
    connect(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) { ActivateRow(index.row()); });
    connect(chrono_, &QCheckBox::toggled, this, [this](bool on) {
        // The option is stored first because Rebuild reads the order of the rows from the options,
        // not from the check box.
        host_.Options().SetBool("Chrono", on);
        Rebuild();
    });
}

const std::vector<IndividualRow>& TIndividualTab::Rows() const
{
    return model_->Rows();
}

// Selects a row from code; an index outside the list is ignored and leaves everything as it was.
void TIndividualTab::SelectRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Rows().size())) return;
    table_->selectRow(row);
    table_->setCurrentIndex(model_->index(row, 0));
    // Repeated here because currentRowChanged stays silent when the row was already current, and
    // the boxes may still hold the text of an earlier row list.
    selected_ = row;
    ShowBoxes();
}

void TIndividualTab::ActivateRow(int row)
{
    if (row < 0 || row >= static_cast<int>(Rows().size())) return;
    const int link = Rows()[static_cast<std::size_t>(row)].Link;
    // A link of 0 or less names no person, so double-clicking such a row does nothing.
    if (link > 0) host_.SetActiveIndividual(link);
}

void TIndividualTab::ShowBoxes()
{
    // Reached when the list is empty or shorter than the remembered row; clearing keeps the
    // previous person's note from staying on screen.
    if (selected_ < 0 || selected_ >= static_cast<int>(Rows().size())) {
        notes_->clear();
        sources_->clear();
        return;
    }
    const IndividualRow& row = Rows()[static_cast<std::size_t>(selected_)];
    notes_->setPlainText(BoxText(row.NotesText));
    sources_->setPlainText(BoxText(row.SourcesText));
}

// Refills the visible page from the host's current state. With no collection or no active
// individual it empties every field and returns early, without showing the quick help.
void TIndividualTab::Rebuild()
{
    const int ind = host_.GetActiveIndividual();
    if (!collection_ || ind <= 0) {
        model_->SetRows({});
        sex_->clear();
        modified_->clear();
        notes_->clear();
        sources_->clear();
        raw_->clear();
        return;
    }
    {
        // Without the blocker, a changed value would fire toggled, which stores the option and
        // calls Rebuild again from inside this one.
        QSignalBlocker quiet(chrono_);
        chrono_->setChecked(host_.Options().GetBool("Chrono"));
    }
    if (raw_mode_) {
        stack_->setCurrentWidget(raw_);
        auto person = collection_->GetIndividual(ind);
        raw_->setPlainText(person ? WithLineFeeds(FromCoreText(person->GetRecordText())) : QString());
        QPalette palette = raw_->palette();
        const WHighlightColors* colours = host_.Highlighter();
        // The whole box takes the person's highlight colours, or black on white when there is no
        // highlighter.
        palette.setColor(QPalette::Base, ColorFromNumber(colours ? colours->GetBackgroundColor(ind) : kColorWhite));
        palette.setColor(QPalette::Text, ColorFromNumber(colours ? colours->GetTextColor(ind) : kColorBlack));
        raw_->setPalette(palette);
    } else {
        // The table's parent is the vertical splitter, which is the page that was added to the
        // stack.
        stack_->setCurrentWidget(table_->parentWidget());
        const WIndividualRowOptions options{host_.Options().GetBool("Chrono"), host_.Options().GetBool("UseLDS")};
        WIndividualRows built = BuildIndividualRows(*collection_, ind, options);
        sex_->setText(QString::fromStdString(built.SexText));
        modified_->setText(FromCoreText(built.ModifiedText));
        const int keep = selected_;
        model_->SetRows(std::move(built.Rows));
        // Keeps the same row position from person to person where it exists: with row 5
        // remembered, a list of 8 selects row 5 and a list of 3 selects row 0.
        SelectRow(keep < static_cast<int>(Rows().size()) ? keep : 0);
        // Needed for an empty list: SelectRow(0) then returns at once, and this call is what
        // clears the boxes.
        ShowBoxes();
    }
    host_.ShowQuickHelp(3);
}

// Switches the page and remembers the mode, but loads nothing; the text or rows come with the next
// Rebuild. Index 0 is the splitter and 1 the raw box, in the order the constructor added them.
void TIndividualTab::SetRawView(bool raw)
{
    raw_mode_ = raw;
    stack_->setCurrentIndex(raw ? 1 : 0);
}

void TIndividualTab::ApplyFontSize(int fontSize, int rowHeight)
{
    SetGridFontSize(*table_, fontSize);
    SetGridRowHeight(*table_, rowHeight);
    for (QPlainTextEdit* box : {notes_, sources_}) {
        // Starting from the box's own font changes the size and keeps its family and style.
        QFont f = box->font();
        f.setPointSize(fontSize);
        box->setFont(f);
    }
}

QString TIndividualTab::NotesText() const { return notes_->toPlainText(); }
QString TIndividualTab::SourcesText() const { return sources_->toPlainText(); }
QString TIndividualTab::SexText() const { return sex_->text(); }
QString TIndividualTab::ModifiedText() const { return modified_->text(); }
QString TIndividualTab::RawText() const { return raw_->toPlainText(); }
bool TIndividualTab::ShowsRawText() const { return stack_->currentWidget() == raw_; }

} // namespace kinloom
