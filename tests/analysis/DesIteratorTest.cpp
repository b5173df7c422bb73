// The descendants chart: row order, generation limit, repeats and loops.
#include "analysis/DesIterator.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace kinloom {

// (generation, marriage number, marriage count, individual, spouse, repeated)
bool operator==(const WDesRecord& a, const WDesRecord& b)
{
    // These operators sit in the namespace of WDesRecord, outside the test namespaces, so that
    // argument-dependent lookup finds them from inside std::vector's comparison and from gtest.
    // All six fields take part, so a row with the right individual but a wrong marriage number
    // still fails.
    return a.Generation == b.Generation && a.MarriageNumber == b.MarriageNumber &&
           a.MarriageCount == b.MarriageCount && a.Individual == b.Individual && a.Spouse == b.Spouse &&
           a.Repeated == b.Repeated;
}

std::ostream& operator<<(std::ostream& out, const WDesRecord& r)
{
    // The one-byte fields are converted to int because a std::uint8_t is streamed as a character,
    // and marriage number 1 would print as a control code.
    return out << "(" << r.Generation << ", " << int(r.MarriageNumber) << ", " << int(r.MarriageCount) << ", "
               << r.Individual << ", " << r.Spouse << ", " << int(r.Repeated) << ")";
}

namespace test {
namespace {

WDesRecord Row(int g, int k, int n, int ind, int spouse, int repeated = 0)
{
    // The casts narrow without a check, so marriage numbers and counts above 255 would wrap. Zero
    // stands for no marriage or no spouse.
    WDesRecord r;
    r.Generation = static_cast<std::int16_t>(g);
    r.MarriageNumber = static_cast<std::uint8_t>(k);
    r.MarriageCount = static_cast<std::uint8_t>(n);
    r.Individual = ind;
    r.Spouse = spouse;
    r.Repeated = static_cast<std::uint8_t>(repeated);
    return r;
}

std::vector<WDesRecord> Rows(WDesIterator& it)
{
    std::vector<WDesRecord> rows;
    WDesRecord row;
    // Positions start at 1, and the only end of the loop is GetRow refusing a position, so GetRow
    // must return false just past the last row.
    for (int p = 1; it.GetRow(p, row); ++p) rows.push_back(row);
    return rows;
}

TEST(DesIteratorTest, RefusesWithoutRootOrCollection)
{
    MemoryCollection file;
    const int a = file.Person("A /X/");
    WDesIterator it;
    EXPECT_FALSE(it.Start(a, 0, true));  // no collection yet
    EXPECT_FALSE(it.SetCollection(nullptr));
    EXPECT_TRUE(it.SetCollection(&file));
    EXPECT_FALSE(it.Start(0, 0, true));
    EXPECT_FALSE(it.Start(-3, 0, true));
    // After refused starts the count is -1, which keeps "no chart" apart from the 0 of a root
    // without descendants, checked below.
    EXPECT_EQ(it.GetDescendantCount(), -1);
    ASSERT_TRUE(it.Start(a, 0, true));
    // An unmarried root still gets one row, with marriage 0 of 0 and no spouse.
    EXPECT_EQ(Rows(it), std::vector<WDesRecord>{Row(0, 0, 0, a, 0)});
    EXPECT_EQ(it.GetDescendantCount(), 0);
}

// A root with two marriages, two children in the first and none in the second.
class DesTwoMarriagesTest : public ::testing::Test {
protected:
    DesTwoMarriagesTest()
    {
        root = file.Person("Root /R/").Male();
        s1 = file.Person("First /W/").Female();
        s2 = file.Person("Second /W/").Female();
        c1 = file.Person("Carl /R/").Male();
        c2 = file.Person("Cora /R/").Female();
        c1w = file.Person("Cwen /Q/").Female();
        g1 = file.Person("Gil /R/").Male();
        // Link order c2, c1; the recorded order (what SortChildren gives) c1, c2.
        file.Family(root, s1).Children({c2, c1}).RecordedOrder({c1, c2});
        file.Family(root, s2);
        file.Family(c1, c1w).Child(g1);
        it.SetCollection(&file);
    }
    // The iterator is declared after the collection it is given, so it is destroyed first, while
    // the collection still exists.
    MemoryCollection file;
    int root, s1, s2, c1, c2, c1w, g1;
    WDesIterator it;
};

TEST_F(DesTwoMarriagesTest, GenerationLimitOneListsChildrenButNotGrandchildren)
{
    ASSERT_TRUE(it.Start(root, 1, true));
    // The root has one row per marriage, and the children of a marriage stand between its row and
    // the next one. Carl is at the limit and still shows his wife; only his son Gil is left out.
    // Carl comes before Cora, so the recorded order wins over the link order.
    const std::vector<WDesRecord> expected = {
        Row(0, 1, 2, root, s1), Row(1, 1, 1, c1, c1w), Row(1, 0, 0, c2, 0), Row(0, 2, 2, root, s2),
    };
    EXPECT_EQ(Rows(it), expected);
    EXPECT_EQ(it.GetDescendantCount(), 2);
}

TEST_F(DesTwoMarriagesTest, LimitZeroOrAbove255MeansAll)
{
    const std::vector<WDesRecord> expected = {
        Row(0, 1, 2, root, s1), Row(1, 1, 1, c1, c1w), Row(2, 0, 0, g1, 0), Row(1, 0, 0, c2, 0),
        Row(0, 2, 2, root, s2),
    };
    for (int limit : {0, 300, -1, 255}) {
        ASSERT_TRUE(it.Start(root, limit, true));
        EXPECT_EQ(it.GetGenerationLimit(), 255) << limit;
        EXPECT_EQ(Rows(it), expected) << limit;
        // Carl, Gil and Cora make 3. Spouses and the root's second row add nothing.
        EXPECT_EQ(it.GetDescendantCount(), 3) << limit;
    }
    // Generations are counted from the new root, so Carl moves from 1 to 0 and Gil from 2 to 1.
    ASSERT_TRUE(it.Start(c1, 0, true));  // a new start replaces every row
    EXPECT_EQ(Rows(it), (std::vector<WDesRecord>{Row(0, 1, 1, c1, c1w), Row(1, 0, 0, g1, 0)}));
}

TEST_F(DesTwoMarriagesTest, SpouseIsTheOtherOneEvenWhenTheRootIsTheWife)
{
    // The marriage count belongs to the individual of the row: this wife has 1 of 1, although her
    // husband has two marriages.
    ASSERT_TRUE(it.Start(s1, 1, true));
    EXPECT_EQ(Rows(it).front(), Row(0, 1, 1, s1, root));
}

// First cousins who married each other: their child is reached through both
// of the grandparents' children.
class DesCousinMarriageTest : public ::testing::Test {
protected:
    DesCousinMarriageTest()
    {
        gp = file.Person("Grand /P/").Male();
        gm = file.Person("Grand /M/").Female();
        a = file.Person("Al /P/").Male();
        b = file.Person("Bea /P/").Female();
        file.Family(gp, gm).Children({a, b});
        sa = file.Person("Sia /S/").Female();
        sb = file.Person("Sam /T/").Male();
        c1 = file.Person("Cal /P/").Male();
        c2 = file.Person("Cat /T/").Female();
        file.Family(a, sa).Child(c1);
        // Bea is the wife here while her brother Al is the husband in his family, so the two lines
        // down to the cousins run through both sides of a marriage.
        file.Family(sb, b).Child(c2);
        k = file.Person("Kid /P/").Male();
        file.Family(c1, c2).Child(k);
        kw = file.Person("Kay /W/").Female();
        kk = file.Person("Kit /P/").Male();
        file.Family(k, kw).Child(kk);
        it.SetCollection(&file);
    }
    MemoryCollection file;
    int gp, gm, a, b, sa, sb, c1, c2, k, kw, kk;
    WDesIterator it;
};

TEST_F(DesCousinMarriageTest, WithoutRepeatsTheSecondArrivalIsOneRepeatedRow)
{
    ASSERT_TRUE(it.Start(gp, 0, false));
    // The walk goes depth first, so Kid is first reached through Al and Cal and is expanded there.
    // The second arrival, through Bea and Cat, gives a bare row: no marriage, no spouse, Repeated
    // set, and Kit not listed again. Cat already stood in Cal's row as his spouse, but that does
    // not count as an arrival, so she is still expanded under Bea.
    const std::vector<WDesRecord> expected = {
        Row(0, 1, 1, gp, gm), Row(1, 1, 1, a, sa), Row(2, 1, 1, c1, c2), Row(3, 1, 1, k, kw), Row(4, 0, 0, kk, 0),
        Row(1, 1, 1, b, sb), Row(2, 1, 1, c2, c1), Row(3, 0, 0, k, 0, 1),
    };
    EXPECT_EQ(Rows(it), expected);
    EXPECT_EQ(it.GetDescendantCount(), 6);  // a, c1, k, kk, b, c2
}

TEST_F(DesCousinMarriageTest, WithRepeatsTheWholeBranchIsListedTwice)
{
    ASSERT_TRUE(it.Start(gp, 0, true));
    const std::vector<WDesRecord> expected = {
        Row(0, 1, 1, gp, gm), Row(1, 1, 1, a, sa), Row(2, 1, 1, c1, c2), Row(3, 1, 1, k, kw), Row(4, 0, 0, kk, 0),
        Row(1, 1, 1, b, sb), Row(2, 1, 1, c2, c1), Row(3, 1, 1, k, kw), Row(4, 0, 0, kk, 0),
    };
    EXPECT_EQ(Rows(it), expected);
    // Each listing counts here, so Kid and Kit add two each: 4 + 4 = 8. None of these rows is
    // marked as repeated.
    EXPECT_EQ(it.GetDescendantCount(), 8);
}

// A man recorded as his own grandfather, in both of his son's marriages: each
// expansion of him would double the chart up to the generation limit.
TEST(DesDamagedTest, OwnGrandfatherIsShownOnceAsARepeatAndNotExpanded)
{
    MemoryCollection file;
    const int p = file.Person("Paul /Loop/").Male();
    const int w = file.Person("Wen /Loop/").Female();
    const int c = file.Person("Carl /Loop/").Male();
    file.Family(p, w).Child(c);
    const int x = file.Person("Xia /A/").Female();
    const int y = file.Person("Yan /B/").Female();
    file.Family(c, x).Child(p);
    file.Family(c, y).Child(p);
    WDesIterator it;
    it.SetCollection(&file);
    const std::vector<WDesRecord> expected = {
        Row(0, 1, 1, p, w), Row(1, 1, 2, c, x), Row(2, 0, 0, p, 0, 1), Row(1, 2, 2, c, y), Row(2, 0, 0, p, 0, 1),
    };
    // Repeats make no difference here: Paul is the root of the line being walked, so he is cut off
    // even when repeats are allowed. The count stays 1, for Carl alone, because neither his second
    // marriage row nor the marked rows of Paul are counted.
    for (bool repeat : {true, false}) {
        ASSERT_TRUE(it.Start(p, 0, repeat));
        EXPECT_EQ(Rows(it), expected) << "repeat " << repeat;
        EXPECT_EQ(it.GetDescendantCount(), 1) << "repeat " << repeat;
        EXPECT_FALSE(it.IsTruncated());
    }
}

} // namespace
} // namespace test
} // namespace kinloom
