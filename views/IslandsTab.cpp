/*
 * Shows the collection's islands in two places, a tab with a member list and a compact side table,
 * and lets the side table restrict the view to one island. CountIslands is the single way in to
 * the calculation, and IslandsReady decides whether results may be read. Table rows count from 0
 * and island ranks from 1, so each crossing adds or subtracts one. A row change in the tab loads
 * that island's members; in the panel it moves the restriction, but only while the box is checked.
 * Resetting a table model drops the view's current row, so Rebuild and Refresh put it back
 * afterwards.
 */
#include "views/IslandsTab.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QVBoxLayout>

#include "analysis/ListColumns.h"
#include "app/ErrorGuard.h"
#include "app/HighlightColors.h"
#include "app/Options.h"
#include "app/QtText.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"
#include "analysis/ColSortIterator.h"
#include "views/ColumnTable.h"
#include "views/GridDelegate.h"
#include "views/ListTableModel.h"

namespace kinloom {

namespace {

// Titles and widths are paired by column index, and headerData reads the titles with the same
// index. The four-column set belongs to the tab, the three-column set to the side panel.
const char* const kIslandTitles[4] = {"  #", "# Inds", "# Fams", "1st individual in Island"};
const int kIslandWidths[4] = {40, 60, 60, 450};
const char* const kSideTitles[3] = {" #", "Ind", "Fam"};
const int kSideWidths[3] = {35, 40, 40};

// Gate for reading island results: false for a null collection, before the calculation, and while
// it is still running. Code that is called in the middle of a calculation, such as a table asking
// for its rows, then sees no islands rather than partial ones.
bool IslandsReady(const WABSCollection* collection)
{
    return collection && collection->IslandsComputed() && !collection->IsComputingIslands();
}

// Red while there is something to calculate, black otherwise.
void ShowCalculateState(QPushButton& button, bool enabled)
{
    // The palette is set on the button itself and is written on both paths, so the red goes away
    // once the calculation is done.
    button.setEnabled(enabled);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, enabled ? QColor(Qt::red) : QColor(Qt::black));
    button.setPalette(palette);
}

} // namespace

// The result is read again after the calculation instead of being taken from it, so a run that was
// stopped early gives -1. Islands already computed are not computed again, even when forced.
int CountIslands(WViewHost& host, WABSCollection* collection, bool forced)
{
    if (!collection) return -1;
    // With the setting off and no force, nothing is calculated, but existing results are still
    // reported: 12 islands computed earlier give 12, none computed give -1.
    if (!forced && !host.Options().GetBool("CalcIslands")) return IslandsReady(collection) ? collection->GetIslandCount() : -1;
    if (!collection->IslandsComputed())
        RunBehindWaitMessage(host, QStringLiteral("Calculating Islands.  Please Wait..."), true,
                             [&](WProgressSink& progress) { return collection->ComputeIslands(progress); });
    return IslandsReady(collection) ? collection->GetIslandCount() : -1;
}

// Never starts a calculation, so it can be called whenever a label is redrawn.
QString IslandCountText(const WABSCollection* collection)
{
    if (!IslandsReady(collection)) return {};
    return QString::fromStdString(FormatCount(collection->GetIslandCount())) + QStringLiteral(" islands");
}

// ---------------------------------------------------------------- TIslandTableModel

void TIslandTableModel::SetCollection(const WABSCollection* collection)
{
    // The pointer changes between the begin and end calls so that attached views drop their old
    // indexes and ask for the row count again.
    beginResetModel();
    collection_ = collection;
    endResetModel();
}

// Call this after the island results change behind an unchanged pointer. The model holds no copy
// of the rows, so announcing a reset is enough to make views read the collection again.
void TIslandTableModel::Reset()
{
    beginResetModel();
    endResetModel();
}

int TIslandTableModel::rowCount(const QModelIndex& parent) const
{
    // Only computed islands are counted: asking for the count of islands not
    // yet computed would compute them.
    return parent.isValid() || !IslandsReady(collection_) ? 0 : collection_->GetIslandCount();
}

// A valid parent gets 0 because the table is flat and its cells have no children. The compact form
// leaves out the name column, so data is not asked for column 3 there.
int TIslandTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : (compact_ ? 3 : 4);
}

QVariant TIslandTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= columnCount()) return {};
    return QString::fromLatin1(compact_ ? kSideTitles[section] : kIslandTitles[section]);
}

// Cells are read from the collection on demand. Row 0 is rank 1, so the first column is simply the
// rank, and the sizes and family counts are looked up by that same rank.
QVariant TIslandTableModel::data(const QModelIndex& index, int role) const
{
    if (role != Qt::DisplayRole || !index.isValid() || !IslandsReady(collection_)) return {};
    const int rank = index.row() + 1;
    switch (index.column()) {
    case 0: return QString::number(rank);
    case 1:
        return compact_ ? QString::number(collection_->GetIslandSize(rank))
                        : QString::fromStdString(FormatCount(collection_->GetIslandSize(rank)));
    case 2:
        return compact_ ? QString::number(collection_->GetIslandFamilyCount(rank))
                        : QString::fromStdString(FormatCount(collection_->GetIslandFamilyCount(rank)));
    // Two lookups: the rank gives the island's first individual, and that individual gives the
    // name to show.
    case 3: return FromCoreText(collection_->GetIndividualDisplayName(collection_->GetIslandFirstIndividual(rank)));
    default: return {};
    }
}

// ---------------------------------------------------------------- TIslandsTab

TIslandsTab::TIslandsTab(WViewHost& host, WListColumns& set, QWidget* parent)
    : TViewPage(host, parent), set_(set), members_(set, WListPageModel::IslandMembers)
{
    setProperty("helpContext", 1700);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* top = new QWidget(this);
    top->setFixedHeight(30);
    auto* topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(4, 0, 6, 0);
    topLayout->setSpacing(10);
    calculate_ = new QPushButton(QStringLiteral("Calculate"), top);
    topLayout->addWidget(calculate_);
    topLayout->addWidget(new QLabel(QStringLiteral("Double click on a row to move to 1st individual in island"), top));
    topLayout->addStretch(1);
    islandCount_ = new QLabel(top);
    islandCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    topLayout->addWidget(islandCount_);
    layout->addWidget(top);

    auto* splitter = new QSplitter(Qt::Vertical, this);
    splitter->setHandleWidth(4);
    splitter->setChildrenCollapsible(false);
    islandModel_ = new TIslandTableModel(false, this);
    islands_ = new QTableView(splitter);
    islands_->setModel(islandModel_);
    // The grid set-up comes before the section widths, and the widths need the model in place,
    // since a header has no sections to resize without columns.
    SetUpGridTable(*islands_);
    islands_->setMinimumHeight(70);
    for (int c = 0; c < 4; ++c) islands_->horizontalHeader()->resizeSection(c, kIslandWidths[c]);
    islands_->horizontalHeader()->setStretchLastSection(true);

    auto* lower = new QWidget(splitter);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    auto* strip = new QWidget(lower);
    strip->setFixedHeight(32);
    auto* stripLayout = new QHBoxLayout(strip);
    stripLayout->setContentsMargins(4, 0, 6, 0);
    stripLayout->setSpacing(10);
    // Made before the strip is filled because the columns button needs the table it works on,
    // although the table is placed under the strip in the layout.
    memberTable_ = new TColumnTable(host_, set_, members_, lower);
    stripLayout->addWidget(NewColumnsButton(*memberTable_, strip));
    stripLayout->addWidget(new QLabel(QStringLiteral("Below is a list of Individuals in the selected Island above"), strip));
    stripLayout->addStretch(1);
    memberCount_ = new QLabel(strip);
    memberCount_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    stripLayout->addWidget(memberCount_);
    lowerLayout->addWidget(strip);
    lowerLayout->addWidget(memberTable_, 1);
    splitter->addWidget(islands_);
    splitter->addWidget(lower);
    // Extra height goes to the member list; the island table keeps its share, starting at 124
    // against 400, until the user drags the handle.
    splitter->setStretchFactor(0, 0);
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({124, 400});
    layout->addWidget(splitter, 1);

    connect(calculate_, &QPushButton::clicked, this, [this] { Guarded(this, [this] { Calculate(); }); });
    // The selection model is created by setModel, so this connection has to come after it and
    // would be lost if another model were set later.
    connect(islands_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                Guarded(this, [&] {
                    if (current.isValid()) SelectIsland(current.row());
                });
            });
    connect(islands_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { Guarded(this, [&] { ActivateIslandRow(index.row()); }); });
    ApplyDisplaySettings();
}

TIslandsTab::~TIslandsTab()
{
    // The fields of this class are destroyed before QWidget deletes the child widgets, so the
    // member ordering is dropped here, while the table that was given members_ and members_ itself
    // both still exist.
    members_.Clear();
}

QTableView* TIslandsTab::MemberTable() const
{
    return memberTable_;
}

TListTableModel* TIslandsTab::MemberModel() const
{
    return memberTable_->ListModel();
}

// Setting the same collection again does nothing. Otherwise the members, the base page and the
// island table all switch inside one Refill, so the member table is not filled from a mix of old
// and new. No island is selected until Rebuild runs.
void TIslandsTab::SetCollection(WABSCollection* collection)
{
    if (collection == collection_) return;
    memberTable_->Refill([&] {
        members_.SetCollection(collection);
        TViewPage::SetCollection(collection);
        islandModel_->SetCollection(collection);
        selectedIsland_ = 0;
    });
    UpdateCounts();
    ApplyDisplaySettings();
}

// The order matters: islands are counted first, then the table is reset to pick up the new rows,
// and only then is a row selected. Without the setting CalcIslands and without earlier results the
// table stays empty and no members are loaded.
void TIslandsTab::Rebuild()
{
    MemberModel()->SetHighlighter(host_.Highlighter());
    if (collection_) CountIslands(host_, collection_, false);
    islandModel_->Reset();
    if (host_.TakeRebuildFlag(kPageIslands)) {
        // The view changed or a file was loaded: the members are shown again.
        selectedIsland_ = 0;
        memberTable_->Refill([this] { members_.Clear(); });
    }
    if (collection_ && islandModel_->rowCount() > 0) {
        // The reset above lost the view's current row, so it is taken from selectedIsland_: rank 3
        // selects row 2 again, and 0 starts at the first row, the top rank.
        const int row = selectedIsland_ > 0 ? selectedIsland_ - 1 : 0;
        islands_->selectRow(row);  // shows the island's members when they are not shown yet
        // Selecting the row normally reaches SelectIsland through the row-changed signal, which
        // sets selectedIsland_. This call covers the case where no such signal came.
        if (selectedIsland_ == 0) SelectIsland(row);
    }
    set_.SetReferenceIndividual(host_.GetActiveIndividual());
    UpdateCounts();
    ApplyDisplaySettings();
    islands_->viewport()->update();
    memberTable_->viewport()->update();
    host_.ShowQuickHelp(9);
}

// Rows outside the table, islands not ready and the rank already shown are all passed over, so
// repeated signals for one row do not sort the members again.
void TIslandsTab::SelectIsland(int row)
{
    const int rank = row + 1;
    if (!collection_ || rank == selectedIsland_ || !IslandsReady(collection_)) return;
    if (rank < 1 || rank > collection_->GetIslandCount()) return;
    // Recorded before the members are loaded, so another call for the same row returns at the
    // check above even while the wait message is up.
    selectedIsland_ = rank;
    memberTable_->Refill([&] {
        RunBehindWaitMessage(host_, QString::fromLatin1(kSortingMessage), true,
                             [&](WProgressSink& progress) { return members_.ShowIsland(rank, progress); });
    });
    memberTable_->ApplyWidths();
    memberTable_->UpdateSortIndicator();
    UpdateCounts();
}

// Only asks the host to change the active individual; the member list and the selected island are
// not touched here. A result of 0 or less leaves the active individual as it was.
void TIslandsTab::ActivateIslandRow(int row)
{
    if (!IslandsReady(collection_)) return;
    const int first = collection_->GetIslandFirstIndividual(row + 1);
    if (first > 0) host_.SetActiveIndividual(first);
}

// Forces the count whatever the setting says, then tells the host in every case, also when the
// count gave -1.
void TIslandsTab::Calculate()
{
    CountIslands(host_, collection_, true);
    host_.IslandsCounted();
}

void TIslandsTab::UpdateCounts()
{
    // The qualifier is needed: inside the class the plain name finds the member of the same name,
    // which takes no argument and only returns the label's text.
    islandCount_->setText(kinloom::IslandCountText(collection_));
    // Without an ordering the label is blank rather than showing a count of zero.
    memberCount_->setText(members_.GetOrdering()
                              ? QString::fromStdString(FormatCount(members_.GetCount())) + QStringLiteral(" Individuals")
                              : QString());
}

// The button is hidden when islands are calculated automatically. Otherwise it is enabled, and
// red, only while a collection is present whose islands are not computed.
void TIslandsTab::ApplyDisplaySettings()
{
    const bool calcAlways = host_.Options().GetBool("CalcIslands");
    calculate_->setVisible(!calcAlways);
    ShowCalculateState(*calculate_, collection_ && !calcAlways && !collection_->IslandsComputed());
}

void TIslandsTab::ApplyFontSize(int fontSize, int rowHeight)
{
    SetGridFontSize(*islands_, fontSize);
    SetGridRowHeight(*islands_, rowHeight);
    memberTable_->ApplyFontSize(fontSize, rowHeight);
    for (QLabel* label : {islandCount_, memberCount_}) ApplyLabelFontSize(*label, fontSize);
}

QString TIslandsTab::IslandCountText() const
{
    return islandCount_->text();
}

QString TIslandsTab::MemberCountText() const
{
    return memberCount_->text();
}

// ---------------------------------------------------------------- TIslandsPanel

TIslandsPanel::TIslandsPanel(WViewHost& host, QWidget* parent) : QWidget(parent), host_(host)
{
    setProperty("helpContext", 2100);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 4);
    layout->setSpacing(4);
    useIslands_ = new QCheckBox(QStringLiteral("Use Islands"), this);
    layout->addWidget(useIslands_);
    count_ = new QLabel(this);
    layout->addWidget(count_);
    calculate_ = new QPushButton(QStringLiteral("Calculate"), this);
    layout->addWidget(calculate_, 0, Qt::AlignLeft);
    model_ = new TIslandTableModel(true, this);
    table_ = new QTableView(this);
    table_->setModel(model_);
    SetUpGridTable(*table_);
    for (int c = 0; c < 3; ++c) table_->horizontalHeader()->resizeSection(c, kSideWidths[c]);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 1);

    connect(useIslands_, &QCheckBox::toggled, this, [this](bool on) {
        // Set while the code itself changes the box, so that only a click by the user changes the
        // view.
        if (updating_) return;
        Guarded(this, [&] { SetUseIslands(on); });
    });
    connect(calculate_, &QPushButton::clicked, this, [this] {
        Guarded(this, [this] {
            // Same steps as the tab's Calculate, with the panel's own Refresh after the host has
            // been told.
            CountIslands(host_, collection_, true);
            host_.IslandsCounted();
            Refresh();
        });
    });
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) {
                if (updating_) return;
                Guarded(this, [&] {
                    if (current.isValid()) ChooseRow(current.row());
                });
            });
    UpdateEnables();
}

// The box is unchecked under updating_, so the new collection is not asked to clear a selection
// and the host is not notified. A lastChosen_ of -1 matches no rank, so the first row chosen
// counts as new.
void TIslandsPanel::SetCollection(WABSCollection* collection)
{
    if (collection == collection_) return;
    collection_ = collection;
    lastChosen_ = -1;
    updating_ = true;
    useIslands_->setChecked(false);
    useIslands_->setText(QStringLiteral("Use Islands"));
    model_->SetCollection(collection);
    updating_ = false;
    count_->clear();
    UpdateEnables();
}

void TIslandsPanel::Refresh()
{
    if (collection_) CountIslands(host_, collection_, false);
    updating_ = true;
    // Must be read before the reset, which clears it. With no current row it is -1, and the max
    // below turns that into row 0. Restoring the row under updating_ keeps ChooseRow from running.
    const int row = table_->currentIndex().row();
    model_->Reset();
    if (model_->rowCount() > 0) table_->setCurrentIndex(model_->index(std::max(row, 0), 0));
    updating_ = false;
    count_->setText(IslandCountText(collection_));
    UpdateEnables();
    table_->viewport()->update();
}

void TIslandsPanel::ApplyFontSize(int fontSize, int rowHeight)
{
    SetGridFontSize(*table_, fontSize);
    SetGridRowHeight(*table_, rowHeight);
    ApplyLabelFontSize(*count_, fontSize);
}

void TIslandsPanel::ApplyDisplaySettings()
{
    UpdateEnables();
}

// Besides the Calculate button this governs the box, which can be used only once there are islands
// to choose from.
void TIslandsPanel::UpdateEnables()
{
    const bool calcAlways = host_.Options().GetBool("CalcIslands");
    calculate_->setVisible(!calcAlways);
    ShowCalculateState(*calculate_, collection_ && !calcAlways && !collection_->IslandsComputed());
    useIslands_->setEnabled(IslandsReady(collection_));
}

// The caller must have checked that the collection is ready and the rank lies within the island
// count, and must call IslandViewChanged afterwards, as the host is not told here.
void TIslandsPanel::Restrict(int rank)
{
    useIslands_->setText(QStringLiteral("Use Island (%1)").arg(rank));
    collection_->SelectIsland(rank);
}

void TIslandsPanel::SetUseIslands(bool on)
{
    if (!IslandsReady(collection_)) return;
    // Rank 0 stands for no current row. The range check then fails and no island is selected.
    const int rank = table_->currentIndex().isValid() ? table_->currentIndex().row() + 1 : 0;
    if (on) {
        if (rank >= 1 && rank <= collection_->GetIslandCount()) Restrict(rank);
    } else {
        useIslands_->setText(QStringLiteral("Use Islands"));
        collection_->ClearIslandSelection();
    }
    host_.IslandViewChanged();
    // Remembered so that a later row signal for the same rank does not restrict the view a second
    // time.
    lastChosen_ = rank;
}

// With the box unchecked only the rank is remembered; SetUseIslands reads the current row itself
// when the box is checked later.
void TIslandsPanel::ChooseRow(int row)
{
    const int rank = row + 1;
    if (useIslands_->isChecked() && rank != lastChosen_ && IslandsReady(collection_) && rank >= 1 &&
        rank <= collection_->GetIslandCount()) {
        Restrict(rank);
        // The table is disabled while the host handles the change, so the user cannot choose
        // another row in the middle of it. Both ways out enable it again, and the error goes on to
        // the Guarded caller. Disabling also takes away the keyboard focus, hence setFocus at the
        // end.
        table_->setEnabled(false);
        try {
            host_.IslandViewChanged();
        } catch (...) {
            table_->setEnabled(true);
            throw;
        }
        table_->setEnabled(true);
        table_->setFocus();
    }
    lastChosen_ = rank;
}

QString TIslandsPanel::CountText() const
{
    return count_->text();
}

} // namespace kinloom
