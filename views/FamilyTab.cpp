/*
 * Shows one family group and turns clicks into changes of the active individual. Rebuild reads the
 * active individual from the host and builds group_; ShowGroup then copies the group into the
 * boxes, labels and child table and ends with LayOut, which places the widgets by hand. Clicks on
 * a person go to the host's SetActiveIndividual, while the next-spouse button only moves group_ to
 * another marriage and calls ShowGroup. The child model keeps a pointer to group_, so a change to
 * the group has to be followed by ShowGroup.
 */
#include "views/FamilyTab.h"

#include <QAbstractTableModel>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QResizeEvent>
#include <QTableView>
#include <QToolButton>

#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "views/GridDelegate.h"
#include "views/IndInfoPanel.h"

namespace kinloom {

namespace {
// Keys and default widths run in parallel by column, 0 to 5. The constructor reads the keys and
// SaveSettings writes them back, so a new column needs an entry in both arrays.
const char* const kWidthKeys[] = {"FamCol1", "FamCol2", "FamCol3", "FamCol4", "FamCol5", "FamCol6"};
const int kDefaultWidths[] = {10, 200, 25, 75, 75, 200};
// The two columns that stand for a person: data() colours them and ActivateCell makes their person
// active. The other columns map to person 0, which means no person.
constexpr int kChildColumn = 1;
constexpr int kSpouseColumn = 5;
} // namespace

// Read-only table over the children of the marriage shown. It holds plain pointers to the
// collection and the group and copies no rows, so both must stay alive while they are set here.
class TChildRowModel : public QAbstractTableModel {
public:
    TChildRowModel(WViewHost& host, QObject* parent) : QAbstractTableModel(parent), host_(host) {}

    void SetGroup(const WABSCollection* collection, const WFamilyGroup* group)
    {
        // The option is read once per group and kept, so the titles stay the same between two
        // calls of SetGroup.
        standIns_ = host_.Options().GetBool("FamBirChr");
        beginResetModel();
        collection_ = collection;
        group_ = group;
        endResetModel();
        // Titles change with the rows: column 1 carries the child count, and columns 3 and 4
        // depend on standIns_.
        emit headerDataChanged(Qt::Horizontal, 0, 5);
    }
    // Asks the views to fetch titles and cells again without a model reset. With no rows the last
    // index would be row -1, so the cell signal is skipped.
    void Repaint()
    {
        emit headerDataChanged(Qt::Horizontal, 0, 5);
        if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, 5));
    }
    int rowCount(const QModelIndex& parent = {}) const override
    {
        // A valid parent is a cell, and cells have no children in a flat table. Without a group
        // the table is empty.
        return parent.isValid() || !group_ ? 0 : static_cast<int>(group_->Children().size());
    }
    int columnCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 6; }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
        const bool standIns = standIns_;
        switch (section) {
        case 0: return QStringLiteral(" ");
        case 1: return QStringLiteral("Children (%1)").arg(rowCount());
        case 2: return QStringLiteral("Sex");
        case 3: return standIns ? QStringLiteral("Birth/[Chr]") : QStringLiteral("Birth");
        case 4: return standIns ? QStringLiteral("Death/[Burial]") : QStringLiteral("Death");
        case 5: return QStringLiteral("Spouse");
        default: return {};
        }
    }
    // Text comes from the child row. Colours are given just for the child and spouse cells and are
    // looked up by that person's number, so a child and the spouse in one row can differ.
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= rowCount() || !collection_) return {};
        const ChildRow& row = group_->Children()[static_cast<std::size_t>(index.row())];
        // A row with child number 0 stays wholly blank, its spouse cell included.
        if (row.Child == 0) return {};
        const int person = index.column() == kChildColumn ? row.Child
                           : index.column() == kSpouseColumn ? row.FirstSpouse
                                                             : 0;
        if (role == Qt::DisplayRole) {
            switch (index.column()) {
            case 0: return row.HasGrandchildren ? QStringLiteral("+") : QString();
            case 1: return FromCoreText(collection_->GetIndividualDisplayName(row.Child));
            case 2: return FromCoreText(row.SexText);
            case 3: return FromCoreText(row.BirthText);
            case 4: return FromCoreText(row.DeathText);
            case 5:
                // Without a spouse the cell is empty; the prefix is added only in front of a real
                // name.
                if (row.FirstSpouse == 0) return QString();
                return FromCoreText(WFamilyGroup::SpousePrefix(row) +
                                  collection_->GetIndividualDisplayName(row.FirstSpouse));
            default: return {};
            }
        }
        if (person != 0 && (role == Qt::BackgroundRole || role == Qt::ForegroundRole)) {
            const WHighlightColors* colours = host_.Highlighter();
            // Without a highlighter the view falls back to its own colours.
            if (!colours) return {};
            return QBrush(ColorFromNumber(role == Qt::BackgroundRole ? colours->GetBackgroundColor(person)
                                                                     : colours->GetTextColor(person)));
        }
        return {};
    }

private:
    WViewHost& host_;
    const WABSCollection* collection_ = nullptr;
    const WFamilyGroup* group_ = nullptr;
    bool standIns_ = true;  // the titles say which dates stand in
};

TFamilyTab::TFamilyTab(WViewHost& host, QWidget* parent) : TViewPage(host, parent)
{
    setMinimumSize(300, 200);
    activeLabel_ = new QLabel(QStringLiteral("Active Individual:"), this);
    for (int b = 0; b < BoxCount; ++b) {
        auto* box = new TIndInfoPanel(this);
        box->SetLinesToShow(3);
        boxes_[static_cast<std::size_t>(b)] = box;
        // The subject's box is not connected, since its person is the active individual already.
        if (b != Subject)
            connect(box, &TIndInfoPanel::personActivated, this,
                    [this](int ind) { if (ind > 0) host_.SetActiveIndividual(ind); });
        // The four parent boxes get a "+" button; the other entries of plus_ stay null, which is
        // why ShowGroup and LayOut test the pointer.
        if (b == Father || b == Mother || b == SpouseFather || b == SpouseMother) {
            auto* plus = new QToolButton(this);
            plus->setText(QStringLiteral("+"));
            plus->setToolTip(QStringLiteral("Make this person the active individual"));
            plus->setFixedSize(10, 17);
            plus->setStyleSheet(QStringLiteral("QToolButton { padding: 0px; }"));
            plus->hide();
            plus_[static_cast<std::size_t>(b)] = plus;
            connect(plus, &QToolButton::clicked, this, [this, box] {
                // The tag is read at the moment of the click, so this one connection serves
                // whichever person the box holds by then.
                if (box->Tag() > 0) host_.SetActiveIndividual(box->Tag());
            });
        }
    }
    marriage_ = new QLabel(this);
    spouseLabel_ = new QLabel(QStringLiteral("Spouse:"), this);
    counter_ = new QLabel(this);
    nextSpouse_ = new QToolButton(this);
    nextSpouse_->setArrowType(Qt::RightArrow);
    nextSpouse_->setToolTip(QStringLiteral("Next Spouse"));
    nextSpouse_->setFixedSize(17, 16);
    nextSpouse_->hide();
    // Steps within the group already built. Rebuild is not called here, because it would build the
    // group anew from the active individual.
    connect(nextSpouse_, &QToolButton::clicked, this, [this] {
        group_.NextMarriage();
        ShowGroup();
    });
    for (QFrame** line : {&divider1_, &divider2_}) {
        *line = new QFrame(this);
        (*line)->setFrameShape(QFrame::HLine);
        (*line)->setFrameShadow(QFrame::Sunken);
    }
    model_ = new TChildRowModel(host_, this);
    table_ = new QTableView(this);
    SetUpGridTable(*table_);
    table_->setModel(model_);
    for (int c = 0; c < 6; ++c) {
        const int saved = host_.Options().GetInt(kWidthKeys[c]);
        // A width that is missing or not positive gives the default: 0 for "FamCol2" becomes 200.
        table_->setColumnWidth(c, saved > 0 ? saved : kDefaultWidths[c]);
    }
    table_->horizontalHeader()->setMinimumSectionSize(8);
    connect(table_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { ActivateCell(index.row(), index.column()); });
}

QToolButton* TFamilyTab::PlusButton(Box box) const
{
    // Null for a value outside the enum and for the subject and spouse boxes, which have no
    // button.
    return box >= 0 && box < BoxCount ? plus_[static_cast<std::size_t>(box)] : nullptr;
}

QString TFamilyTab::CounterText() const { return counter_->text(); }
QString TFamilyTab::MarriageLineText() const { return marriage_->text(); }

// Rows past the last child, cells of other columns and an empty spouse cell do nothing.
void TFamilyTab::ActivateCell(int row, int column)
{
    if (row < 0 || row >= static_cast<int>(group_.Children().size())) return;
    const ChildRow& child = group_.Children()[static_cast<std::size_t>(row)];
    const int target = column == kChildColumn ? child.Child : column == kSpouseColumn ? child.FirstSpouse : 0;
    if (target > 0) host_.SetActiveIndividual(target);
}

void TFamilyTab::Rebuild()
{
    const int active = host_.GetActiveIndividual();
    // With a collection but no active individual, the page keeps what it showed before. Without a
    // collection the code goes on and builds an empty group from person 0, which clears the page.
    if (collection_ && active <= 0) return;
    group_.Build(collection_, collection_ ? active : 0, host_.Options().GetBool("FamBirChr"));
    ShowGroup();
    if (collection_) host_.ShowQuickHelp(4);
}

void TFamilyTab::Redisplay()
{
    // Settings or highlighting changed: the same person and marriage, read again.
    const int shown = group_.CurrentMarriage();
    // The marriage number is taken before this call because Rebuild builds the same group_ again.
    // If the group then stands at another marriage, the earlier one is selected and drawn.
    Rebuild();
    if (shown != group_.CurrentMarriage()) {
        group_.SelectMarriage(shown);
        ShowGroup();
    }
}

void TFamilyTab::ShowGroup()
{
    // The order must match enum Box, because the index b picks the person, the box and the button
    // alike.
    const int people[BoxCount] = {group_.Subject(), group_.Father(), group_.Mother(),
                                  group_.Spouse(),  group_.SpouseFather(), group_.SpouseMother()};
    const WHighlightColors* colours = host_.Highlighter();
    for (int b = 0; b < BoxCount; ++b) {
        TIndInfoPanel& box = *boxes_[static_cast<std::size_t>(b)];
        ShowPersonInBox(box, collection_, people[b], host_.Options(), colours);
        if (QToolButton* plus = plus_[static_cast<std::size_t>(b)])
            plus->setVisible(collection_ && people[b] != 0 &&
                             (collection_->GetFather(people[b]) != 0 || collection_->GetMother(people[b]) != 0));
    }
    marriage_->setText(FromCoreText(group_.MarriageText()));
    counter_->setText(QString::fromStdString(group_.CounterText()));
    nextSpouse_->setVisible(group_.MarriageCount() >= 2);
    // The model is reset after the group has settled, and LayOut follows last because it measures
    // the new counter text.
    model_->SetGroup(collection_, &group_);
    LayOut();
}

void TFamilyTab::ApplyFontSize(int fontSize, int rowHeight)
{
    // LayOut uses fontSize_ in its spacing, so it must be set before the call at the end. Zero or
    // negative sizes become 8.
    fontSize_ = fontSize > 0 ? fontSize : 8;
    for (TIndInfoPanel* box : boxes_) box->SetFontSize(fontSize_);
    for (QLabel* label : {marriage_, counter_}) {
        QFont f = label->font();
        f.setPointSize(fontSize_);
        label->setFont(f);
    }
    SetGridFontSize(*table_, fontSize_);
    SetGridRowHeight(*table_, rowHeight);
    // The date columns at least as wide as a full date and their titles in this font.
    const QFontMetrics metrics(table_->font());
    // Columns are only widened here, never narrowed, so a wider setting of the user survives. The
    // titles come from the model, so the longer "Death/[Burial]" counts when it is in use.
    for (int c : {3, 4}) {
        const QString title = model_->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        const int needed = std::max(metrics.horizontalAdvance(QStringLiteral("00 May 0000")),
                                    metrics.horizontalAdvance(title)) + 10;
        if (table_->columnWidth(c) < needed) table_->setColumnWidth(c, needed);
    }
    // and the name column room for a usual name with its identifier.
    const int nameWidth = metrics.averageCharWidth() * 30;
    // With an average character of 7 pixels the name column needs 210, so the default of 200 grows
    // to 210.
    if (table_->columnWidth(1) < nameWidth) table_->setColumnWidth(1, nameWidth);
    LayOut();
}

void TFamilyTab::SaveSettings()
{
    for (int c = 0; c < 6; ++c) host_.Options().SetInt(kWidthKeys[c], table_->columnWidth(c));
}

void TFamilyTab::resizeEvent(QResizeEvent* event)
{
    TViewPage::resizeEvent(event);
    LayOut();
}

// Positions follow the page width P and the font size s: the subject and
// spouse on the left half, the four parents on the right half, the children
// table filling what is left below.
void TFamilyTab::LayOut()
{
    const int P = width();
    const int H = P / 2;
    const int s = fontSize_;
    // Rows of the left column are spaced by the box heights, so that larger
    // fonts never make a box run into the line below it.
    const int boxH = boxes_[Subject]->BoxHeight();
    // Each position below is the larger of a font formula and the bottom of what stands above it.
    // For P 600, s 8, boxH 50 and lineH 16: the mother at 56, the marriage line at 82, the first
    // divider at 109.
    const int lineH = std::max(2 * s - 3, QFontMetrics(marriage_->font()).height());
    activeLabel_->setGeometry(8, 10 - 2, H - 10, 16);
    auto place = [this](Box b, int left, int top, int width) {
        TIndInfoPanel* box = boxes_[static_cast<std::size_t>(b)];
        box->setGeometry(left, top, std::max(width, 1), box->BoxHeight());
        // The button sits one pixel right of the box, centred on its height. With P 600 a parent
        // box spans 309 to 585 and the 10-pixel button starts at 586, inside the page.
        if (QToolButton* plus = plus_[static_cast<std::size_t>(b)])
            plus->move(left + std::max(width, 1) + 1, top + (box->BoxHeight() - plus->height()) / 2);
    };
    const int subjectTop = 26;
    place(Subject, 8, subjectTop, H - 10);
    place(Father, H + 9, 2, H - 24);
    const int motherTop = std::max(3 * s + 26, 2 + boxH + 4);
    place(Mother, H + 9, motherTop, H - 24);
    const int marriageTop = std::max(4 * s + 46, subjectTop + boxH + 6);
    marriage_->setGeometry(9, marriageTop, H - 10, lineH);
    const int divider1 = std::max({6 * s + 49, motherTop + boxH + 3, marriageTop + lineH + 3});
    divider1_->setGeometry(0, divider1, P - 3, 3);
    const int spouseFatherTop = divider1 + 3;
    place(SpouseFather, H + 9, spouseFatherTop, H - 24);
    const int spouseRow = divider1 + 4;
    // "Spouse:", the counter and the step button side by side, each as wide as its text.
    const QFontMetrics labels(spouseLabel_->font());
    const int labelH = std::max(16, labels.height());
    const int spouseWidth = labels.horizontalAdvance(spouseLabel_->text()) + 6;
    spouseLabel_->setGeometry(8, spouseRow, spouseWidth, labelH);
    const int counterLeft = std::max(50, 8 + spouseWidth);
    const int counterWidth = QFontMetrics(counter_->font()).horizontalAdvance(counter_->text()) + 6;
    counter_->setGeometry(counterLeft, spouseRow, counterWidth, labelH);
    // The button starts at 90 at the least and moves right when the counter needs the room: a
    // counter at 54 that is 30 wide ends at 84, so 90 holds.
    nextSpouse_->move(std::max(90, counterLeft + counterWidth), spouseRow - 1);
    const int spouseTop = spouseRow + labelH;
    place(Spouse, 8, spouseTop, H - 10);
    // The font part comes to 3 * s + 24. With s 8, boxH 50 and the spouse's father at 112 it gives
    // 160, but the box above needs 166, so 166 is used.
    const int spouseMotherTop = std::max(spouseFatherTop + (9 * s + 76) - (6 * s + 52), spouseFatherTop + boxH + 4);
    place(SpouseMother, H + 9, spouseMotherTop, H - 24);
    // The lower of the two bottom boxes decides, so the divider clears both columns.
    const int divider2 = std::max(spouseMotherTop, spouseTop) + boxH + 6;
    divider2_->setGeometry(0, divider2, P - 3, 3);
    const int tableTop = divider2 + 4;
    // On a page too small for the table the size stops at 1 pixel rather than going negative.
    table_->setGeometry(0, tableTop, std::max(P - 18, 1), std::max(height() - tableTop - 4, 1));
    table_->horizontalHeader()->setStretchLastSection(true);
}

} // namespace kinloom
