// The logic behind the list tabs: the column dialog's lists and moves, and the
// orderings of the List, Highlighted and island member tables with their
// shared sort and the Cancel of a long sort.
#include "analysis/Attrib.h"
#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "analysis/ListColumnsDialogModel.h"
#include "analysis/ListPageModel.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kinloom::test {
namespace {

// ---------------------------------------------------------------- column dialog

std::vector<int> KindsAt(const std::vector<int>& positions)
{
    std::vector<int> kinds;
    for (const int p : positions) kinds.push_back(GetCatalogKind(p));
    return kinds;
}

TEST(ListColumnsDialogModelTest, OpensWithTheSetsColumnsDisplayedAndTheRestOffered)
{
    WListColumns set(nullptr, "List", nullptr);
    set.SetColumnList("7,99,1,2,2");  // 99 is no kind: an "ERROR" column the dialog cannot offer
    WListColumnsDialogModel model(set);

    EXPECT_EQ(KindsAt(model.DisplayedPositions()), (std::vector<int>{7, 1, 2, 2}));
    const std::vector<int> offered = model.OfferedPositions();
    EXPECT_EQ(offered.size(), std::size_t(kAttribKindCount - 3));
    for (std::size_t i = 1; i < offered.size(); ++i) EXPECT_LT(offered[i - 1], offered[i]);  // catalogue order
    const std::vector<int> offeredKinds = KindsAt(offered);
    for (const int shown : {7, 1, 2})
        EXPECT_EQ(std::count(offeredKinds.begin(), offeredKinds.end(), shown), 0) << shown;

    EXPECT_EQ(model.OfferedCountText(), std::to_string(kAttribKindCount - 3) + " Items");
    EXPECT_EQ(model.DisplayedCountText(), "4 Items");
    EXPECT_EQ(model.DisplayedTitles().front(), GetKindTitle(7, true, nullptr));
    EXPECT_EQ(model.DisplayedTitles().front(), "Surname, Given");
    EXPECT_EQ(model.OfferedSelection(), 0);
    EXPECT_EQ(model.DisplayedSelection(), 0);
    EXPECT_EQ(model.GetColumnList(), "7,1,2,2");
}

TEST(ListColumnsDialogModelTest, MovesKeepTheSelectionWhereTheUserExpectsIt)
{
    WListColumns set(nullptr, "List", nullptr);
    set.SetColumnList("1,2,7");
    WListColumnsDialogModel model(set);
    using E = WListColumnsDialogModel::Enables;

    // First row selected: up is impossible, everything else possible.
    EXPECT_EQ(model.GetEnables(), (E{true, true, true, true, false, true}));

    model.SelectDisplayed(2);
    EXPECT_EQ(model.GetEnables(), (E{true, true, true, true, true, false}));
    model.MoveUp();  // the selection follows the entry
    EXPECT_EQ(model.GetColumnList(), "1,7,2");
    EXPECT_EQ(model.DisplayedSelection(), 1);
    model.MoveDown();
    EXPECT_EQ(model.GetColumnList(), "1,2,7");
    EXPECT_EQ(model.DisplayedSelection(), 2);

    // Moving the last entry left selects the new last entry.
    model.MoveLeft();
    EXPECT_EQ(model.GetColumnList(), "1,2");
    EXPECT_EQ(model.DisplayedSelection(), 1);
    // ... and offers it again, in catalogue order.
    EXPECT_EQ(model.OfferedPositions().size(), std::size_t(kAttribKindCount - 2));

    // Moving right appends the selected offered entry; the selection stays at
    // the same index of the master list.
    model.SelectOffered(3);
    const int movedKind = GetCatalogKind(model.OfferedPositions()[3]);
    const int nextKind = GetCatalogKind(model.OfferedPositions()[4]);
    model.MoveRight();
    EXPECT_EQ(model.GetColumnList(), "1,2," + std::to_string(movedKind));
    EXPECT_EQ(model.OfferedSelection(), 3);
    EXPECT_EQ(GetCatalogKind(model.OfferedPositions()[3]), nextKind);

    model.MoveAllLeft();
    EXPECT_EQ(model.GetColumnList(), "");
    EXPECT_EQ(model.DisplayedSelection(), -1);
    EXPECT_EQ(model.GetEnables(), (E{true, true, false, false, false, false}));
    model.MoveLeft();  // nothing selected on the right: nothing happens
    EXPECT_EQ(model.OfferedPositions().size(), std::size_t(kAttribKindCount));

    model.MoveAllRight();
    EXPECT_EQ(model.OfferedPositions().size(), 0u);
    EXPECT_EQ(model.OfferedSelection(), -1);
    EXPECT_EQ(model.DisplayedSelection(), 0);  // there was none: the first entry
    EXPECT_EQ(model.GetEnables(), (E{false, false, true, true, false, true}));
    std::string all;
    for (int p = 1; p <= kAttribKindCount; ++p) all += (p > 1 ? "," : "") + std::to_string(GetCatalogKind(p));
    EXPECT_EQ(model.GetColumnList(), all);
    model.MoveRight();  // nothing offered: nothing happens
    EXPECT_EQ(model.GetColumnList(), all);
}

// ---------------------------------------------------------------- list orderings

// Ticks like the desktop program's sink and answers Cancel after a number of ticks.
class CancelAfter : public WProgressSink {
public:
    explicit CancelAfter(int ticks) : left_(ticks) {}
    void Tick() override { --left_; }
    bool IsCancelled() const override { return left_ <= 0; }

private:
    int left_;
};

class OddOnes : public WHLMembership {
public:
    bool IsHighlighted(int ind) const override { return ind % 2 == 1; }
};

class ListPageTest : public ::testing::Test {
protected:
    ListPageTest()
    {
        // Surnames in an order that differs from file order, and from its reverse.
        const char* const names[] = {"Cid /Cole/", "Abe /Adams/", "Eve /Evans/", "Bea /Brown/", "Dan /Dale/"};
        for (const char* name : names) people.push_back(file.Person(name));
        set.SetColumnList("1,7");
    }
    static std::vector<int> Rows(const WListPageModel& page)
    {
        std::vector<int> rows;
        for (int r = 0; r < page.GetCount(); ++r) rows.push_back(page.IndividualAtRow(r));
        return rows;
    }
    MemoryCollection file;
    std::vector<int> people;
    WListColumns set{nullptr, "List", nullptr};
};

TEST_F(ListPageTest, ListAndHighlightedShareTheSortBothWays)
{
    WListPageModel list(set, WListPageModel::AllIndividuals);
    WListPageModel highlighted(set, WListPageModel::Highlighted);
    list.SetCollection(&file);
    highlighted.SetCollection(&file);
    OddOnes odd;

    ASSERT_TRUE(list.Build(true, 1, nullptr, false));
    EXPECT_EQ(Rows(list), (std::vector<int>{1, 2, 3, 4, 5}));  // file order until sorted
    EXPECT_EQ(list.GetCountText(), "5 Individuals");
    ASSERT_TRUE(list.ClickColumn(2));
    EXPECT_EQ(Rows(list), (std::vector<int>{2, 4, 1, 5, 3}));  // Adams, Brown, Cole, Dale, Evans
    ASSERT_TRUE(list.ClickColumn(2));                          // the same title again reverses
    EXPECT_EQ(Rows(list), (std::vector<int>{3, 5, 1, 4, 2}));

    // F8: the highlighted list comes up sorted the same way.
    ASSERT_TRUE(highlighted.Build(true, 1, &odd, false));
    EXPECT_EQ(Rows(highlighted), (std::vector<int>{3, 5, 1}));
    EXPECT_EQ(highlighted.GetCountText(), "3 Individuals");
    ASSERT_TRUE(highlighted.ClickColumn(1));  // by index, ascending
    EXPECT_EQ(Rows(highlighted), (std::vector<int>{1, 3, 5}));
    ASSERT_TRUE(highlighted.ClickColumn(1));
    EXPECT_EQ(Rows(highlighted), (std::vector<int>{5, 3, 1}));

    // F7: the full list, not rebuilt, takes the sort made on the other tab.
    ASSERT_TRUE(list.Build(false, 1, nullptr, false));
    EXPECT_EQ(Rows(list), (std::vector<int>{5, 4, 3, 2, 1}));
    int state = 0;
    set.GetColumnTitle(1, false, state);
    EXPECT_EQ(state, kSortStateDescending);

    // Without highlighting the Highlighted tab lists nobody and counts nothing.
    ASSERT_TRUE(highlighted.Build(true, 1, nullptr, false));
    EXPECT_EQ(highlighted.GetOrdering(), nullptr);
    EXPECT_EQ(highlighted.GetCount(), 0);
    EXPECT_EQ(highlighted.GetCountText(), "");
    EXPECT_EQ(highlighted.IndividualAtRow(0), 0);
    // The full list is still sorted and attached after the other one let go.
    EXPECT_EQ(set.GetIterator(), list.GetOrdering());
}

TEST_F(ListPageTest, ARebuiltListComesUpSortedByItsFirstColumnWhenAsked)
{
    set.SetColumnList("7,1");
    WListPageModel list(set, WListPageModel::AllIndividuals);
    list.SetCollection(&file);
    ASSERT_TRUE(list.Build(true, 1, nullptr, true));
    EXPECT_EQ(Rows(list), (std::vector<int>{2, 4, 1, 5, 3}));
    EXPECT_EQ(list.RowOfIndividual(5), 3);
    EXPECT_EQ(list.RowOfIndividual(99), -1);
    EXPECT_EQ(list.RowOfIndividual(0), -1);
}

TEST_F(ListPageTest, RebuildAfterTheHighlightedTabDoesNotReverseItsList)
{
    // Once a rebuild (another island chosen) named the first column while the
    // Highlighted tab's list was attached, and so reversed that one and the set.
    WListPageModel list(set, WListPageModel::AllIndividuals);
    WListPageModel highlighted(set, WListPageModel::Highlighted);
    list.SetCollection(&file);
    highlighted.SetCollection(&file);
    OddOnes odd;
    ASSERT_TRUE(list.Build(true, 1, nullptr, true));
    ASSERT_TRUE(highlighted.Build(true, 1, &odd, false));
    EXPECT_EQ(Rows(highlighted), (std::vector<int>{1, 3, 5}));
    ASSERT_TRUE(list.Build(true, 1, nullptr, true));
    EXPECT_EQ(Rows(list), (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_TRUE(set.IsAscending());
    ASSERT_TRUE(highlighted.Build(false, 1, &odd, false));
    EXPECT_EQ(Rows(highlighted), (std::vector<int>{1, 3, 5}));
}

TEST_F(ListPageTest, CancelWhileFillingTheHighlightedListLeavesNoPartialList)
{
    MemoryCollection big;
    for (int i = 0; i < 3000; ++i) big.Person("P /S" + std::to_string(i) + "/");
    WListPageModel highlighted(set, WListPageModel::Highlighted);
    highlighted.SetCollection(&big);
    OddOnes odd;
    // The fill ticks every 250 individuals: it stops at the first.
    struct CountingCancel : WProgressSink {
        int Ticks = 0;
        void Tick() override { ++Ticks; }
        bool IsCancelled() const override { return Ticks >= 1; }
    } cancel;
    EXPECT_FALSE(highlighted.Build(true, 1, &odd, false, cancel));
    EXPECT_EQ(cancel.Ticks, 1);
    EXPECT_EQ(highlighted.GetCount(), 0);
    EXPECT_EQ(highlighted.GetOrdering(), nullptr);
    // Asked again without a cancel, the list is whole.
    ASSERT_TRUE(highlighted.Build(true, 1, &odd, false));
    EXPECT_EQ(highlighted.GetCount(), 1500);
}

TEST_F(ListPageTest, CancelledSortKeepsTheOrderTheDirectionAndTheSortColumn)
{
    MemoryCollection big;
    // Enough people for the key build and the quicksort to tick.
    for (int i = 0; i < 3000; ++i) big.Person("P /S" + std::to_string((i * 7919) % 3000) + "/");
    WListPageModel list(set, WListPageModel::AllIndividuals);
    list.SetCollection(&big);
    ASSERT_TRUE(list.Build(true, 1, nullptr, false));
    ASSERT_TRUE(list.ClickColumn(1));
    ASSERT_TRUE(list.ClickColumn(1));  // descending by index
    const std::vector<int> before = Rows(list);
    ASSERT_EQ(before.front(), 3000);

    // How often a whole sort by surname ticks: the last tick comes from the
    // quicksort, the first from the key build.
    int total = 0;
    {
        struct Counting : WProgressSink {
            int* n;
            void Tick() override { ++*n; }
        } counting;
        counting.n = &total;
        WListColumns other(nullptr, "List", nullptr);
        other.SetColumnList("1,7");
        WListPageModel probe(other, WListPageModel::AllIndividuals);
        probe.SetCollection(&big);
        ASSERT_TRUE(probe.Build(true, 1, nullptr, false));
        ASSERT_TRUE(probe.ClickColumn(2, counting));
    }
    ASSERT_GT(total, 3000 / 50);
    for (const int ticks : {1, total / 2, total}) {
        CancelAfter cancel(ticks);
        EXPECT_FALSE(list.ClickColumn(2, cancel)) << ticks;
        EXPECT_EQ(Rows(list), before) << ticks;
        EXPECT_EQ(set.GetSortColumn(), 1) << ticks;
        EXPECT_FALSE(set.IsAscending()) << ticks;
        // Reversing still needs no new sort: the keys of the index sort are kept.
        ASSERT_NE(list.GetOrdering(), nullptr);
        EXPECT_EQ(list.GetOrdering()->GetSortedKind(), 1) << ticks;
        EXPECT_TRUE(list.GetOrdering()->IsSorted()) << ticks;
    }
    // Not cancelled, the same click sorts.
    ASSERT_TRUE(list.ClickColumn(2));
    const std::vector<int> sorted = Rows(list);
    EXPECT_EQ(std::set<int>(sorted.begin(), sorted.end()).size(), 3000u);
    EXPECT_NE(sorted, before);
    EXPECT_EQ(set.GetSortColumn(), 2);
    EXPECT_TRUE(set.IsAscending());
}

TEST_F(ListPageTest, IslandMembersAreTheIslandsIndividuals)
{
    // 2 and 4 are a couple with child 5: the largest island; 1 and 3 are alone.
    file.Family(people[1], people[3]).Child(people[4]);
    WListColumns islandSet(nullptr, "IslandList", nullptr);
    islandSet.SetColumnList("1");
    WListPageModel members(islandSet, WListPageModel::IslandMembers);
    members.SetCollection(&file);
    ASSERT_TRUE(members.ShowIsland(1));
    EXPECT_EQ(Rows(members), (std::vector<int>{2, 4, 5}));
    ASSERT_TRUE(members.ClickColumn(1));
    ASSERT_TRUE(members.ClickColumn(1));
    EXPECT_EQ(Rows(members), (std::vector<int>{5, 4, 2}));
    ASSERT_TRUE(members.ShowIsland(3));
    EXPECT_EQ(members.GetCount(), 1);
    // A rank beyond the islands shows nobody.
    ASSERT_TRUE(members.ShowIsland(4));
    EXPECT_EQ(members.GetOrdering(), nullptr);
    EXPECT_EQ(islandSet.GetIterator(), nullptr);
}

} // namespace
} // namespace kinloom::test
