// The orderings: walking a list, positions in both directions, the prefix
// finds of quick find, and the highlighted, island and source lists.
#include "analysis/Attrib.h"
#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/IslandIterator.h"
#include "analysis/SourceIterator.h"
#include "model/ValueArrays.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

std::vector<int> Shown(WColSortIterator& list)
{
    std::vector<int> order;
    for (int p = 1; p <= list.GetCount(); ++p) order.push_back(list.GetIndividualAt(p));
    return order;
}

TEST(ColSortIterator, FillsOnFirstLookAndWalksTheStoredOrder)
{
    MemoryCollection file;
    for (const char* name : {"Cy /C/", "Al /A/", "Bo /B/"}) file.Person(name);
    WColSortIterator list(&file, 0);
    EXPECT_FALSE(list.IsFilled());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.IsFilled());
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 2, 3}));

    auto surname = CreateAttribute(4, &file);
    list.SortBy(surname.get(), true);
    list.SortBy(surname.get(), true);  // descending
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(list.GetIndividualAt(0), 0);
    EXPECT_EQ(list.GetIndividualAt(4), 0);
    // The walks read the stored (ascending) order whatever is shown.
    EXPECT_EQ(list.FirstIndividual(), 2);
    EXPECT_EQ(list.GetCurrentPosition(), 1);
    EXPECT_EQ(list.NextIndividual(), 3);
    EXPECT_EQ(list.NextIndividual(), 1);
    EXPECT_EQ(list.NextIndividual(), 0);
    EXPECT_EQ(list.GetCurrentPosition(), 0);
    EXPECT_EQ(list.LastIndividual(), 1);
    EXPECT_EQ(list.PrevIndividual(), 3);
    // PositionOf counts in the shown order.
    EXPECT_EQ(list.PositionOf(1), 1);
    EXPECT_EQ(list.PositionOf(2), 3);
    EXPECT_EQ(list.PositionOf(9), 0);

    WColSortIterator detached(nullptr, 0);
    EXPECT_EQ(detached.GetCount(), 0);
    EXPECT_EQ(detached.FirstIndividual(), 0);
}

// Surnames of a list sorted by kind 7: Adams, Baker, Smith (3), Smithson, Young.
class FindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* names[] = {"Zed /Young/", "Ann /Smith/", "Bob /Adams/", "Cid /Smithson/", "Ann /smith/",
                               "Dan /Baker/", "Eve /Smith/"};
        for (const char* name : names) file.Person(name);
        file.PersonAt(2).Ref("R-17");
        file.PersonAt(6).Ref("R-200");
        list.EnsureSortedBy(7, true);
        // Adams(3) Baker(6) Smith,Ann(2) smith,Ann(5) Smith,Eve(7) Smithson(4) Young(1)
        ASSERT_EQ(Shown(list), (std::vector<int>{3, 6, 2, 5, 7, 4, 1}));
    }
    MemoryCollection file;
    WColSortIterator list{&file, 0};
};

TEST_F(FindTest, ByNameFindsTheFirstOfTheRun)
{
    struct Case {
        const char* Surname;
        const char* Given;
        int Position;
    };
    const Case cases[] = {
        {"Sm", "", 3},        // the first surname starting with Sm, in any case
        {"sm", "", 3},
        {"Smith", "ann", 3},
        {"Smiths", "", 6},
        {"B", "", 2},
        {"Ad", "", 1},        // a run of matches that starts at position 1
        {"", "", 1},          // an empty prefix matches everyone
        {"Jones", "", 2},     // no match: the position just before where it would be
        {"Aa", "", 1},        // ... never 0 for a list that is not empty
        {"Zz", "", 6},        // past the end: the search clips to the count, then steps back
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.FindByName(c.Surname, c.Given), c.Position) << c.Surname << ", " << c.Given;
}

TEST_F(FindTest, ByIdentifierFullNameAndReference)
{
    WColSortIterator byId(&file, 0);
    byId.EnsureSortedBy(2, false);
    EXPECT_EQ(byId.FindById("i5"), 5);
    EXPECT_EQ(byId.FindById("I7"), 7);
    EXPECT_EQ(byId.FindById("I70"), 6);  // past every identifier: clipped to the count, then one back

    WColSortIterator byFullName(&file, 0);
    byFullName.EnsureSortedBy(6, true);
    EXPECT_EQ(byFullName.GetIndividualAt(byFullName.FindByFullName("ann /sm")), 2);
    EXPECT_EQ(byFullName.GetIndividualAt(byFullName.FindByFullName("Eve")), 7);

    WColSortIterator byRef(&file, 0);
    byRef.EnsureSortedBy(48, false);
    const int position = byRef.FindByRefNumber("r-2");
    EXPECT_EQ(byRef.GetIndividualAt(position), 6);

    MemoryCollection empty;
    WColSortIterator none(&empty, 0);
    EXPECT_EQ(none.FindByName("A", ""), 0);
    EXPECT_EQ(none.FindById("I1"), 0);
}

// With an island selected the lists hold only its individuals, in view order.
TEST(ColSortIterator, FillsFromTheCollectionsView)
{
    MemoryCollection file;
    const int a = file.Person("A /X/"), b = file.Person("B /Y/"), c = file.Person("C /Z/");
    const int d = file.Person("D /Z/"), e = file.Person("E /Z/");
    file.Family(a, b);
    file.Family(c, d).Child(e);  // the larger island: rank 1
    AnalysisOf(file).SelectIsland(2);
    ASSERT_EQ(AnalysisOf(file).GetSelectedIsland(), 2);
    WColSortIterator island(&file, 0);
    EXPECT_EQ(Shown(island), (std::vector<int>{a, b}));
    struct All : WHLMembership {
        bool IsHighlighted(int) const override { return true; }
    } all;
    EXPECT_EQ(WColHLIterator(&all, &file, 0).GetCount(), 2);
    AnalysisOf(file).ClearIslandSelection();
    WColSortIterator whole(&file, 0);
    EXPECT_EQ(whole.GetCount(), 5);
    EXPECT_EQ(CreateAttribute(58, &file)->GetValueText(e, 1), "1");
}

class EvenIndices : public WHLMembership {
public:
    bool IsHighlighted(int ind) const override
    {
        ++Asked;
        return ind % 2 == 0;
    }
    mutable int Asked = 0;
};

TEST(ColHLIterator, HoldsTheHighlightedInViewOrder)
{
    MemoryCollection file;
    for (int i = 0; i < 600; ++i) file.Person();
    EvenIndices even;
    struct Ticks : WProgressSink {
        int Count = 0;
        void Tick() override { ++Count; }
    } ticks;
    WColHLIterator list(&even, &file, 0, ticks);
    EXPECT_EQ(even.Asked, 600);      // filled at creation, each individual asked once
    EXPECT_EQ(ticks.Count, 2);       // every 250 individuals
    EXPECT_EQ(list.GetCount(), 300);
    EXPECT_EQ(list.GetIndividualAt(1), 2);
    EXPECT_EQ(list.GetIndividualAt(300), 600);
    EXPECT_EQ(even.Asked, 600);

    WColHLIterator nobody(nullptr, &file, 0);
    EXPECT_EQ(nobody.GetCount(), 0);
}

TEST(IslandIterator, HoldsOneIslandInIndexOrder)
{
    MemoryCollection file;
    for (const char* name : {"Di /D/", "Ca /C/", "Bo /B/", "Al /A/", "Ed /E/"}) file.Person(name);
    WIntArray islands(5);
    const int numbers[] = {2, 1, 2, 0, 2};
    for (int ind = 1; ind <= 5; ++ind) islands.SetValue(ind, numbers[ind - 1]);

    WIslandIterator second(2, &file, &islands, 0);
    EXPECT_EQ(Shown(second), (std::vector<int>{1, 3, 5}));
    auto surname = CreateAttribute(4, &file);
    second.SortBy(surname.get(), true);
    EXPECT_EQ(Shown(second), (std::vector<int>{3, 1, 5}));

    EXPECT_EQ(WIslandIterator(0, &file, &islands, 0).GetCount(), 0);   // island 0 stays empty
    EXPECT_EQ(WIslandIterator(2, &file, nullptr, 0).GetCount(), 0);
    EXPECT_EQ(WIslandIterator(7, &file, &islands, 0).GetCount(), 0);

    // Island numbers beyond the file's individuals never reach the list.
    WIntArray tooMany(8);
    tooMany.Fill(1);
    EXPECT_EQ(WIslandIterator(1, &file, &tooMany, 0).GetCount(), 5);
}

TEST(SourceIterator, SortsByColumnTextsAndToggles)
{
    MemoryCollection file;
    file.Source("beta").Author("Young");
    file.Source("Alpha").Author("adams").Note("a note");
    file.Source("gamma").Author("Baker");
    WSourceIterator sources(&file);
    auto order = [&sources] {
        std::vector<int> v;
        for (int p = 1; p <= sources.GetCount(); ++p) v.push_back(sources.GetSourceAt(p));
        return v;
    };
    EXPECT_EQ(sources.GetSortColumn(), 1);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));

    sources.SortBySourceColumn(5, true);  // title, case ignored
    EXPECT_EQ(order(), (std::vector<int>{2, 1, 3}));
    EXPECT_EQ(sources.GetSortState(), 1);
    sources.SortBySourceColumn(5, true);  // same column: reversed, not sorted again
    EXPECT_EQ(order(), (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(sources.GetSortState(), 2);
    EXPECT_EQ(sources.GetSourceAt(0), 0);
    EXPECT_EQ(sources.GetSourceAt(4), 0);

    sources.SortBySourceColumn(7, false);  // author, compared downwards
    EXPECT_EQ(order(), (std::vector<int>{1, 3, 2}));
    sources.SortBySourceColumn(2, true);   // the note flag: " " before "Y"
    EXPECT_EQ(sources.GetSourceAt(3), 2);
    sources.SortBySourceColumn(1, true);
    EXPECT_EQ(order(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(WSourceIterator::GetColumnText(file, 2, 2), "Y");
    EXPECT_EQ(WSourceIterator::GetColumnText(file, 1, 2), " ");
    EXPECT_EQ(WSourceIterator::GetColumnText(file, 1, 10), "");

    MemoryCollection none;
    WSourceIterator empty(&none);
    empty.SortBySourceColumn(5, true);
    EXPECT_EQ(empty.GetSortColumn(), 0);  // a file without sources ignores every request
    EXPECT_EQ(empty.GetSourceAt(1), 0);
}

} // namespace
} // namespace kinloom
