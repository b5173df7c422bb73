// Column sets: the column list, widths and their settings, titles and sorting.
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "text/Error.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloom::test {
namespace {

// Drives WListColumns from column list text to kinds, widths, titles and sorting. Columns count
// from 1, and a number that is no kind still takes up a column, of kind 0. Widths belong to a kind
// within a named set and pass through the settings store, while ReadColumnList and WriteColumnList
// carry the list text separately. For sorting, the columns are set and a WColSortIterator attached
// first; SortByColumn then reorders that iterator, and GetColumnTitle reports the direction.
std::vector<int> Kinds(const WListColumns& set)
{
    std::vector<int> kinds;
    for (int c = 1; c <= set.GetColumnCount(); ++c) kinds.push_back(set.GetColumnKind(c));
    return kinds;
}

TEST(ListColumnsSettingsTest, WithoutStoredKeysTheDefaultsApply)
{
    WMemorySettings settings;
    EXPECT_EQ(ReadColumnList(&settings, kListColumnSet), "1,2,7,65,67,29,30,32,34,36");
    EXPECT_EQ(ReadColumnList(&settings, kDesColumnSet), "65,67,19,59,60,29");
    EXPECT_EQ(ReadColumnList(&settings, kIslandColumnSet), "1,2,7,65,67,19,18,54,55");
    // A null store gives the same defaults as an empty one.
    EXPECT_EQ(ReadColumnList(nullptr, kListColumnSet), "1,2,7,65,67,29,30,32,34,36");

    WListColumns set(nullptr, kListColumnSet.SetName, &settings);
    set.SetColumnList(ReadColumnList(&settings, kListColumnSet));
    EXPECT_EQ(Kinds(set), (std::vector<int>{1, 2, 7, 65, 67, 29, 30, 32, 34, 36}));
    for (int c = 1; c <= set.GetColumnCount(); ++c)
        EXPECT_EQ(set.GetColumnWidth(c), GetKindDefaultWidth(set.GetColumnKind(c))) << c;
}

TEST(ListColumnsSettingsTest, ListAndWidthsRoundTripThroughTheStore)
{
    WMemorySettings settings;
    {
        // This set is gone before the store is read back, so what the second set shows can come
        // only from the settings.
        WListColumns set(nullptr, "DesList", &settings);
        set.SetColumnList("65,7,99");
        // Widths are set by column position but stored by kind: column 2 holds kind 7, so the
        // entry becomes 7=160.
        set.SetColumnWidth(2, 160);
        set.SetColumnWidth(1, 85);
        set.SetColumnWidth(3, 12);  // not a kind: nothing is written for it
        // The set stores its widths itself, but the list text has to be written by this separate
        // call. The 99 stays in the text although its column has kind 0.
        WriteColumnList(&settings, kDesColumnSet, set.GetColumnList());
    }
    EXPECT_EQ(settings.ReadString("General", "DesColumns", ""), "65,7,99");
    // Only the kinds shown are written, in the set's own section.
    EXPECT_EQ(settings.SectionEntries("DesList"),
              (std::vector<std::pair<std::string, std::string>>{{"65", "85"}, {"7", "160"}}));

    WListColumns again(nullptr, "DesList", &settings);
    again.SetColumnList(ReadColumnList(&settings, kDesColumnSet));
    EXPECT_EQ(Kinds(again), (std::vector<int>{65, 7, 0}));
    EXPECT_EQ(again.GetColumnWidth(1), 85);
    EXPECT_EQ(again.GetColumnWidth(2), 160);
    // Another set keeps its own widths.
    WListColumns other(nullptr, "List", &settings);
    other.SetColumnList("7");
    EXPECT_EQ(other.GetColumnWidth(1), GetKindDefaultWidth(7));
}

TEST(ListColumnsTest, ColumnsOfOneKindShareOneWidth)
{
    WListColumns set(nullptr, "List", nullptr);
    set.SetColumnList("1,2,2");
    // Columns 2 and 3 are both kind 2, so a width set through one shows in the other.
    set.SetColumnWidth(2, 99);
    EXPECT_EQ(set.GetColumnWidth(3), 99);
    EXPECT_NE(set.GetColumnWidth(1), 99);
}

TEST(ListColumnsTest, ColumnListPieces)
{
    struct Case {
        const char* Text;
        std::vector<int> Kinds;
    };
    // Numbers are read more loosely here than by FindAttribKind: a leading space or plus sign is
    // accepted, so " 9,+10" gives 9 and 10.
    const Case cases[] = {
        {"", {}},
        {"1,2,", {1, 2}},  // a trailing empty piece does not count
        {"7", {7}},
        {"0,69,-1,38", {0, 0, 0, 38}},  // numbers that are not kinds give ERROR columns
        {" 9,+10", {9, 10}},
    };
    for (const Case& c : cases) {
        WListColumns set(nullptr, "List", nullptr);
        set.SetColumnList(c.Text);
        EXPECT_EQ(Kinds(set), c.Kinds) << '"' << c.Text << '"';
    }

    std::string many;
    // Seventy pieces are more than a set holds; the surplus is dropped without an error.
    for (int i = 0; i < 70; ++i) many += "1,";
    WListColumns set(nullptr, "List", nullptr);
    set.SetColumnList(many);
    EXPECT_EQ(set.GetColumnCount(), WListColumns::kMaxColumns);
}

TEST(ListColumnsTest, APieceThatIsNotANumberStopsTheRebuild)
{
    WListColumns set(nullptr, "List", nullptr);
    try {
        set.SetColumnList("1,,2");
        FAIL() << "no error";
    } catch (const WError& e) {
        EXPECT_STREQ(e.what(), "'' is not a valid integer value");
    }
    // Pieces are added one by one, so the 1 before the bad piece stays and the 2 after it is never
    // reached.
    EXPECT_EQ(Kinds(set), std::vector<int>{1});
    EXPECT_THROW(set.SetColumnList("4,x7"), WError);
    // The old columns are cleared before the first piece is read: the 1 left by the failed call
    // above is gone, and only the 4 remains.
    EXPECT_EQ(Kinds(set), std::vector<int>{4});
}

TEST(ListColumnsTest, ErrorColumnsAndHint)
{
    MemoryCollection file;
    const int a = file.Person("Ann /Lee/").Female();
    WListColumns set(&file, "List", nullptr);
    EXPECT_EQ(set.GetColumnsHint(), "");
    set.SetColumnList("1,99");
    int state = 0;
    EXPECT_EQ(set.GetColumnTitle(2, false, state), "ERROR");
    EXPECT_EQ(state, kSortStateNone);
    EXPECT_EQ(set.GetCellText(2, a), "ERROR");
    // A column number past the last of the two columns reads as ERROR too.
    EXPECT_EQ(set.GetCellText(5, a), "ERROR");
    EXPECT_EQ(set.GetColumnTabStops(2), nullptr);
    EXPECT_EQ(set.GetCellText(1, a), "1");

    set.SetColumnList(kListColumnSet.DefaultColumns);
    const std::string hint = set.GetColumnsHint();
    // rfind with position 0 can match only at the very start, which makes this a test of how the
    // hint begins.
    EXPECT_EQ(hint.rfind("Column 1: Index\r\nColumn 2: ", 0), 0u) << hint;
    EXPECT_NE(hint.find("\r\nColumn 3: Surname, Given\r\n"), std::string::npos) << hint;
    // The line breaks stand between the entries, with none after the last.
    EXPECT_NE(hint.substr(hint.size() - 2), "\r\n");
    EXPECT_NE(set.GetColumnTabStops(6), nullptr);  // 29, the ordinance summary
}

class ListColumnsSortTest : public ::testing::Test {
protected:
    // The people are added in the order c, a, b and so get indices 1, 2, 3, while their surnames
    // run a, b, c. A sort by index therefore cannot pass for one by surname.
    ListColumnsSortTest()
    {
        c = file.Person("Cid /Cole/").Male();
        a = file.Person("Abe /Adams/").Male();
        b = file.Person("Bea /Brown/").Female();
    }
    std::vector<int> Shown(WColSortIterator& it)
    {
        std::vector<int> order;
        for (int p = 1; p <= it.GetCount(); ++p) order.push_back(it.GetIndividualAt(p));
        return order;
    }
    MemoryCollection file;
    int a, b, c;
};

TEST_F(ListColumnsSortTest, TitleClicksSortAndReverse)
{
    WListColumns set(&file, "List", nullptr);
    set.SetColumnList("1,7");
    WColSortIterator it(&file, 0);
    set.AttachIterator(&it);
    int state = 0;
    set.GetColumnTitle(2, false, state);
    EXPECT_EQ(state, kSortStateNone);

    set.SortByColumn(2);
    EXPECT_EQ(Shown(it), (std::vector<int>{a, b, c}));
    set.GetColumnTitle(2, false, state);
    EXPECT_EQ(state, kSortStateAscending);
    set.GetColumnTitle(1, false, state);
    EXPECT_EQ(state, kSortStateNone);

    // The second click on the same column turns the order round instead of starting again
    // ascending.
    set.SortByColumn(2);
    EXPECT_EQ(Shown(it), (std::vector<int>{c, b, a}));
    set.GetColumnTitle(2, false, state);
    EXPECT_EQ(state, kSortStateDescending);

    set.SetColumnList("1,7");  // the same text keeps the columns and the order
    EXPECT_EQ(set.GetSortColumn(), 2);
    EXPECT_EQ(Shown(it), (std::vector<int>{c, b, a}));

    // A newly attached list takes the same column and direction.
    WColSortIterator next(&file, 0);
    set.AttachIterator(&next);
    EXPECT_EQ(Shown(next), (std::vector<int>{c, b, a}));

    set.SortByColumn(1);  // another column sorts ascending
    // By index the order is c, a, b, that is 1, 2, 3. It is ascending although the sort before it
    // was descending, so the direction does not carry over to another column.
    EXPECT_EQ(Shown(next), (std::vector<int>{c, a, b}));
    EXPECT_TRUE(set.IsAscending());
}

TEST_F(ListColumnsSortTest, NewCollectionClearsTheSortAndTheReference)
{
    const int f = file.Person("Fred /Cole/").Male();
    // The 0 leaves the second partner out, so c has only a father here.
    file.Family(f, 0).Child(c);
    WListColumns set(&file, "List", nullptr);
    set.SetColumnList("7,38");
    WColSortIterator it(&file, 0);
    set.AttachIterator(&it);
    set.SortByColumn(1);
    // Kind 38 is worked out relative to this individual, so its cells depend on this call.
    set.SetReferenceIndividual(c);
    EXPECT_EQ(set.GetCellText(2, f), "Father");

    MemoryCollection other;
    const int of = other.Person("Fred /Cole/").Male();
    const int oc = other.Person("Cid /Cole/").Male();
    other.Family(of, 0).Child(oc);
    set.SetCollection(&other);
    int state = 0;
    set.GetColumnTitle(1, false, state);
    EXPECT_EQ(state, kSortStateNone);
    // -1 means no sort column, as real columns start at 1.
    EXPECT_EQ(set.GetSortColumn(), -1);
    // The old reference, c, had index 1, which is also the index of Fred in the new collection. A
    // reference carried over would mark him as the selected person, so the empty cell shows it was
    // dropped.
    EXPECT_EQ(set.GetCellText(2, of), "");
    set.SetReferenceIndividual(oc);
    EXPECT_EQ(set.GetCellText(2, of), "Father");
}

} // namespace
} // namespace kinloom::test
