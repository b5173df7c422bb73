// The pedigree chart: the 31 boxes against a separately built tree, the "+"
// step, siblings and children, the numbered ancestor list, loops, and the
// geometry of the chart.
#include "viewlogic/PedigreeChart.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace kinloom::test {
namespace {

// Six generations, each person named after their number in a full
// ancestor table: "P1" the subject, "P2k" the father of "Pk", "P2k+1" the
// mother. The expected box of each number is then the person of that name.
class PedigreeChartTest : public ::testing::Test {
protected:
    PedigreeChartTest()
    {
        for (int k = 1; k < 64; ++k) byNumber[k] = file.Person("P" + std::to_string(k) + " /X/").Sex(k % 2 ? 'F' : 'M');
        for (int k = 1; k < 32; ++k) file.Family(byNumber[2 * k], byNumber[2 * k + 1]).Child(byNumber[k]);
    }
    MemoryCollection file;
    std::map<int, int> byNumber;
};

TEST_F(PedigreeChartTest, BoxesHoldTheAncestorsByNumber)
{
    WPedigreeChart chart;
    chart.Build(&file, byNumber[1]);
    for (int k = 1; k <= 31; ++k) {
        const std::string name = file.GetIndividualName(chart.Box(k));
        EXPECT_EQ(name, "P" + std::to_string(k) + " /X/") << "box " << k;
    }
    for (int k = 16; k <= 31; ++k) EXPECT_TRUE(chart.HasPlus(k)) << k;
    EXPECT_EQ(chart.Box(0), 0);
    EXPECT_EQ(chart.Box(32), 0);
    EXPECT_EQ(chart.SiblingsCaption(), "Siblings (0)");
}

// Box 19 is the father's mother's father's mother: after the step to the
// father it is his mother's father's mother, box 11. Every box of the
// father's side moves eight places in.
TEST_F(PedigreeChartTest, PlusBesideBox19StepsToTheFatherWhereBox19BecomesBox11)
{
    WPedigreeChart chart;
    chart.Build(&file, byNumber[1]);
    std::map<int, int> before;
    for (int k = 16; k <= 23; ++k) before[k] = chart.Box(k);
    ASSERT_TRUE(chart.HasPlus(19));
    ASSERT_TRUE(WPedigreeChart::PlusGoesToFather(19));
    EXPECT_FALSE(WPedigreeChart::PlusGoesToFather(24));
    chart.Build(&file, file.GetFather(byNumber[1]));
    EXPECT_EQ(chart.Box(11), before[19]);
    for (int k = 16; k <= 23; ++k) EXPECT_EQ(chart.Box(k - 8), before[k]) << k;
    // The father's chart reaches generation six, where nobody has parents.
    for (int k = 16; k <= 31; ++k) EXPECT_FALSE(chart.HasPlus(k)) << k;
}

TEST_F(PedigreeChartTest, NumberedAncestorsMatchTheNames)
{
    const auto entries = NumberAncestors(file, byNumber[1], 4);
    ASSERT_EQ(entries.size(), 31u);
    for (const WAncestorEntry& e : entries) {
        EXPECT_EQ(file.GetIndividualName(e.Individual), "P" + std::to_string(e.Number) + " /X/");
        EXPECT_EQ(1ull << e.Generation, e.Number & ~((1ull << e.Generation) - 1)) << e.Number;
        EXPECT_EQ(e.SameAs, 0u);
    }
    EXPECT_EQ(NumberAncestors(file, byNumber[1], 0).size(), 1u);
    EXPECT_EQ(NumberAncestors(file, byNumber[1], 62).size(), 63u);
    EXPECT_TRUE(NumberAncestors(file, 0, 4).empty());
}

TEST(PedigreeLoopTest, OwnAncestorAndCousinMarriageStayFinite)
{
    MemoryCollection file;
    const int a = file.Person("Adam /Loop/").Male();
    const int b = file.Person("Beth /Loop/").Female();
    const int kid = file.Person("Kid /Loop/").Male();
    file.Family(a, b).Children({a, kid, kid});  // Adam is his own father; Kid listed twice
    WPedigreeChart chart;
    chart.Build(&file, a);
    for (int k : {1, 2, 4, 8, 16}) EXPECT_EQ(chart.Box(k), a) << k;
    EXPECT_EQ(chart.Box(3), b);
    EXPECT_TRUE(chart.HasPlus(16));
    EXPECT_EQ(chart.Siblings(), (std::vector<int>{kid, kid}));

    const auto entries = NumberAncestors(file, kid, 62);
    // Kid, Adam (2), Beth (3); then Adam again at 4 (his own father), listed as
    // the same person as number 2 and not followed further.
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[3].Number, 4u);
    EXPECT_EQ(entries[3].Individual, a);
    EXPECT_EQ(entries[3].SameAs, 2u);
    EXPECT_EQ(entries[4].Number, 5u);
    EXPECT_EQ(entries[4].SameAs, 3u);
}

TEST(PedigreeFamilyTest, SiblingsSpouseAndChildrenOfTheMarriageShown)
{
    MemoryCollection file;
    const int dad = file.Person("Dad /D/").Male();
    const int sub = file.Person("Sub /D/").Male();
    const int sis = file.Person("Sis /D/").Female();
    file.Family(dad, 0).Children({sis, sub});
    const int w1 = file.Person("Wife /One/").Female();
    const int w2 = file.Person("Wife /Two/").Female();
    const int wDad = file.Person("Wdad /Two/").Male();
    file.Family(wDad, 0).Child(w2);
    const int c1 = file.Person("C1 /D/");
    const int c2 = file.Person("C2 /D/");
    file.Family(sub, w1).Child(c1);
    const int second = file.Family(sub, w2).Children({c2, sub});
    file.FamilyData(second).Children.push_back(0);  // a damaged child link
    WPedigreeChart chart;
    chart.Build(&file, sub);
    EXPECT_EQ(chart.Siblings(), std::vector<int>{sis});
    EXPECT_EQ(chart.Spouse(), w1);
    EXPECT_FALSE(chart.SpouseHasParents());
    EXPECT_EQ(chart.Children(), std::vector<int>{c1});
    chart.NextMarriage();
    EXPECT_EQ(chart.Spouse(), w2);
    EXPECT_TRUE(chart.SpouseHasParents());
    EXPECT_EQ(chart.Children(), std::vector<int>{c2});
    EXPECT_EQ(chart.ChildrenCaption(), "Children (1)");
    chart.NextMarriage();
    EXPECT_EQ(chart.Spouse(), w1);
    chart.Build(&file, 0);
    EXPECT_EQ(chart.SiblingsCaption(), "Siblings");
    EXPECT_EQ(chart.Box(1), 0);
}

TEST(PedigreeListTest, EntryTexts)
{
    MemoryCollection file;
    const int nameless = file.Person("/Only/").Born("ABT 1890").Ordinance(7, "1900").Ordinance(9, "1901");
    const int parent = file.Person("Pat /Only/");
    file.Family(parent, 0).Child(nameless);
    const WPedigreeListEntry a = PedigreeListEntry(file, nameless);
    EXPECT_EQ(a.GivenName, "<No Given Name>");
    EXPECT_EQ(a.Qualifier, "c");
    EXPECT_EQ(a.BirthYear, 1890);
    EXPECT_EQ(a.LDS, "B-P-");
    EXPECT_FALSE(a.HasChildren);
    EXPECT_TRUE(PedigreeListEntry(file, parent).HasChildren);
}

TEST(PedigreeLayoutTest, ColumnsStepRightAndBracketsJoinEachPair)
{
    const int three = 3 * 14 + 4, one = 14 + 2;
    const WPedigreeLayout l = LayOutPedigree(900, 600, three, one);
    ASSERT_TRUE(l.Valid);
    // Each generation's column starts right of the one before it, and the
    // last one ends inside the area with room for its "+" buttons.
    EXPECT_LT(l.Boxes[2].Left, l.Boxes[4].Left);
    EXPECT_LT(l.Boxes[4].Left, l.Boxes[8].Left);
    EXPECT_LT(l.Boxes[8].Right(), l.Boxes[16].Left);
    EXPECT_LE(l.Plus[15].Right(), 900);
    // Within a column, boxes go down in number order without overlapping.
    for (int k = 16; k < 31; ++k) EXPECT_LE(l.Boxes[k].Bottom(), l.Boxes[k + 1].Top) << k;
    for (int k = 8; k < 15; ++k) EXPECT_LE(l.Boxes[k].Bottom(), l.Boxes[k + 1].Top) << k;
    EXPECT_LE(l.Spouse.Bottom(), 600);
    EXPECT_EQ(l.Plus[3].Left, l.Boxes[19].Right());
    EXPECT_EQ(l.Plus[3].Top, l.Boxes[19].Top);
    // Every bracket: a line leaving the middle of box 2k's left edge and one
    // arriving at the middle of box 2k + 1's left edge.
    auto hasLine = [&l](int x1, int y1) {
        for (const WSegment& s : l.Lines)
            if (s.X1 == x1 && s.Y1 == y1) return true;
        return false;
    };
    for (int k = 1; k <= 15; ++k) {
        EXPECT_TRUE(hasLine(l.Boxes[2 * k].Left, l.Boxes[2 * k].MiddleY())) << k;
        bool arrives = false;
        for (const WSegment& s : l.Lines)
            arrives |= s.X2 == l.Boxes[2 * k + 1].Left && s.Y2 == l.Boxes[2 * k + 1].MiddleY();
        EXPECT_TRUE(arrives) << k;
    }
    EXPECT_FALSE(LayOutPedigree(0, 600, three, one).Valid);
    EXPECT_FALSE(LayOutPedigree(900, 5, three, one).Valid);
}

} // namespace
} // namespace kinloom::test
