/*
 * Lists individuals in a table, either the whole collection or the highlighted ones, as the flag
 * given at construction decides. page_ keeps the ordering, table_ draws it through its
 * TListTableModel, and the column set supplies columns and sort. Rebuild drives the page: it
 * prepares the ordering, attaches it to the set so that it gets sorted, then refreshes widths,
 * arrows, count and selection. SetCollection only swaps the data, so a Rebuild has to follow
 * before rows of the new collection appear.
 */
#include "views/ListTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "views/ColumnTable.h"
#include "views/ListTableModel.h"

namespace kinloom {

namespace {

// The highlighting as the highlighted ordering asks it.
class WMembershipOf : public WHLMembership {
public:
    explicit WMembershipOf(const WHighlightColors& colors) : colors_(colors) {}
    bool IsHighlighted(int ind) const override { return colors_.IsHighlighted(ind); }

private:
    // Held by reference, so an adapter must not outlive the highlighting. Rebuild makes a new one
    // on each call.
    const WHighlightColors& colors_;
};

} // namespace

TListTab::TListTab(WViewHost& host, WListColumns& set, bool highlighted, QWidget* parent)
    : TViewPage(host, parent),
      set_(set),
      highlighted_(highlighted),
      page_(set, highlighted ? WListPageModel::Highlighted : WListPageModel::AllIndividuals)
{
    setProperty("helpContext", highlighted ? 1600 : 1500);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* strip = new QWidget(this);
    strip->setFixedHeight(28);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 3, 0);
    stripLayout->setSpacing(8);
    table_ = new TColumnTable(host_, set_, page_, this);
    // The rows of the highlighted page are there because of the highlighting, so colouring them
    // would tell the user nothing.
    table_->ListModel()->SetPlainColors(highlighted_);
    table_->setProperty("helpContext", highlighted ? 1600 : 1500);
    stripLayout->addWidget(NewColumnsButton(*table_, strip));
    moveToActive_ = new QCheckBox(QStringLiteral("Move to Active Individual in List"), strip);
    stripLayout->addWidget(moveToActive_);
    stripLayout->addStretch(1);
    count_ = new QLabel(strip);
    count_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stripLayout->addWidget(count_);
    layout->addWidget(strip);
    layout->addWidget(table_, 1);
    // The table is created before the check box, so Qt's default focus order would visit it first.
    setTabOrder(moveToActive_, table_);

    // Restored before the signal is connected; otherwise this would write the option back and
    // start a move before the page has any rows.
    moveToActive_->setChecked(host_.Options().GetBool("FindInList"));
    connect(moveToActive_, &QCheckBox::toggled, this, [this](bool on) {
        Guarded(this, [&] {
            host_.Options().SetBool("FindInList", on);
            if (on) MoveToIndividual(host_.GetActiveIndividual());
        });
    });
    // A sort gives the active individual another row, so it has to be found again.
    connect(table_, &TColumnTable::sorted, this, [this] {
        if (moveToActive_->isChecked()) MoveToIndividual(host_.GetActiveIndividual());
    });
}

TListTab::~TListTab()
{
    // The set outlives the pages only until the window stores it; the
    // ordering has been let go of by then (SetCollection(nullptr)).
    page_.Clear();
}

TListTableModel* TListTab::Model() const
{
    return table_->ListModel();
}

QTableView* TListTab::Table() const
{
    return table_;
}

// The same pointer returns at once and keeps the ordering. Otherwise the page and the base class
// change together inside one Refill, so the table is not filled from a half-changed pair.
void TListTab::SetCollection(WABSCollection* collection)
{
    if (collection == collection_) return;
    table_->Refill([&] {
        page_.SetCollection(collection);
        TViewPage::SetCollection(collection);
        count_->clear();
    });
}

void TListTab::Rebuild()
{
    host_.ShowQuickHelp(highlighted_ ? 8 : 7);
    Model()->SetHighlighter(host_.Highlighter());
    if (!collection_) {
        Model()->Reset();
        count_->clear();
        return;
    }
    // Asked for only once a collection is present; the early return above leaves the flag with the
    // host for a later call.
    const bool rebuild = host_.TakeRebuildFlag(highlighted_ ? kPageHighlighted : kPageList);
    const WHighlightColors* colors = host_.Highlighter();
    // Null without a highlighter. The highlighted page then takes the short branch below, with no
    // wait message for the evaluation.
    std::unique_ptr<WMembershipOf> members = colors ? std::make_unique<WMembershipOf>(*colors) : nullptr;
    const bool sortFirst = !highlighted_ && host_.Options().GetBool("SortFirstColumn");
    table_->Refill([&] {
        if (highlighted_ && rebuild && members) {
            // Evaluating every individual can take a while on a large file.
            RunBehindWaitMessage(host_, QStringLiteral("Calculating.  Please Wait..."), false,
                                 [&](WProgressSink& progress) {
                                     page_.Prepare(true, host_.GetActiveIndividual(), members.get(), false, progress);
                                     return true;
                                 });
        } else {
            page_.Prepare(rebuild, host_.GetActiveIndividual(), members.get(), sortFirst);
        }
        // Sorting comes second because it works on the ordering that Prepare has just set up.
        // AttachToSet's result is passed on to the wait message.
        RunBehindWaitMessage(host_, QString::fromLatin1(kSortingMessage), true,
                             [&](WProgressSink& progress) { return page_.AttachToSet(progress); });
    });
    table_->ApplyWidths();
    table_->UpdateSortIndicator();
    count_->setText(QString::fromStdString(page_.GetCountText()));
    if (moveToActive_->isChecked()) MoveToIndividual(host_.GetActiveIndividual());
    table_->viewport()->update();
}

void TListTab::Redisplay()
{
    // The highlighted list follows the highlighting; the full list only
    // takes the new colours.
    if (highlighted_) {
        Rebuild();
        return;
    }
    Model()->SetHighlighter(host_.Highlighter());
    table_->viewport()->update();
}

// Selects the row of ind and scrolls only when it is out of view, so that a visible row does not
// jump. An individual who is not listed gives a negative row and changes nothing.
void TListTab::MoveToIndividual(int ind)
{
    const int row = page_.RowOfIndividual(ind);
    if (row < 0) return;
    const QModelIndex index = Model()->index(row, 0);
    const int top = table_->rowAt(0);
    const int bottom = table_->rowAt(table_->viewport()->height() - 1);
    // rowAt returns -1 where there is no row. A negative bottom means the list ends above the
    // lower edge, so every row from top on is in view. With rows 40 to 59 showing, row 45 is only
    // selected, while row 60 is scrolled to the top.
    const bool visible = top >= 0 && row >= top && (bottom < 0 || row <= bottom);
    if (!visible) table_->scrollTo(index, QAbstractItemView::PositionAtTop);
    table_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void TListTab::ApplyFontSize(int fontSize, int rowHeight)
{
    table_->ApplyFontSize(fontSize, rowHeight);
    ApplyLabelFontSize(*count_, fontSize);
}

QString TListTab::CountText() const
{
    return count_->text();
}

} // namespace kinloom
