// The memoised ancestor and descendant statistics of the collection, and the
// walks on a pedigree far deeper than any machine stack.
#include "analysis/DesIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/RelationShipCalc.h"
#include "gedcom/GEDCollection.h"
#include "model/ABSCollection.h"
#include "model/Progress.h"
#include "support/MemoryCollection.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>

namespace kinloom::test {
namespace {

// Builds small pedigrees in memory or loads generated GEDCOM text, then checks the ancestor and
// descendant statistics that AnalysisOf gives for the collection. The in-memory cases cover shared
// ancestors, incomplete families and a loop; people are created first because a family is built
// from the numbers that Person returned. The memo cases check that a repeated question builds no
// further records and that a load replaces answers given before it. The last group shares one very
// long father-son chain, loaded once, so values memoised by one of its tests are still there for
// the next.
TEST(StatsCountTest, ParentsWhoAreSiblingsShareTheirParents)
{
    MemoryCollection file;
    const int gp = file.Person("G /P/").Male();
    const int gm = file.Person("G /M/").Female();
    const int f = file.Person("F /P/").Male();
    const int m = file.Person("M /P/").Female();
    file.Family(gp, gm).Children({f, m});
    const int x = file.Person("X /P/").Male();
    file.Family(f, m).Child(x);
    // The four are f, m, gp and gm. The grandparents are reached through both f and m, so counting
    // per line of descent would give 6.
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 4);
    EXPECT_EQ(AnalysisOf(file).CountDescendants(gp), 3);  // f, m and x once
    EXPECT_EQ(AnalysisOf(file).CountDescendants(x), 0);
    EXPECT_EQ(AnalysisOf(file).CountAncestors(gp), 0);
    // Number 0 and the unused number 99 count as nobody and give 0. The generation queries below
    // differ: they answer -1 for number 0.
    EXPECT_EQ(AnalysisOf(file).CountAncestors(0), 0);
    EXPECT_EQ(AnalysisOf(file).CountDescendants(0), 0);
    EXPECT_EQ(AnalysisOf(file).CountAncestors(99), 0);
}

TEST(StatsCountTest, AnAncestorWithTwoParentFamiliesBringsBoth)
{
    MemoryCollection file;
    const int b1 = file.Person("Birth /Father/").Male();
    const int b2 = file.Person("Birth /Mother/").Female();
    const int a1 = file.Person("Adoptive /Father/").Male();
    const int a2 = file.Person("Adoptive /Mother/").Female();
    const int f = file.Person("F /X/").Male();
    file.Family(b1, b2).Child(f);
    // f is now a child in two families, and both must be followed upwards from him.
    file.Family(a1, a2).Child(f);
    const int x = file.Person("X /X/").Male();
    file.Family(f, 0).Child(x);  // mother unknown
    // f, b1, b2, a1 and a2 make 5; the missing mother, passed as 0, is not counted as a person.
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 5);
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(x), 2);
    // The second parent family also counts downwards: a2 has f and, through him, x.
    EXPECT_EQ(AnalysisOf(file).CountDescendants(a2), 2);
}

TEST(StatsGenerationsTest, ValuesAndAverages)
{
    MemoryCollection file;
    const int ff = file.Person("FF /A/").Male();
    const int fm = file.Person("FM /A/").Female();
    const int f = file.Person("F /A/").Male();
    const int m = file.Person("M /B/").Female();
    const int x = file.Person("X /A/").Male();
    const int lone = file.Person("Lone /C/").Male();
    const int w = file.Person("W /D/").Female();
    file.Family(ff, fm).Child(f);
    file.Family(f, m).Child(x);
    file.Family(lone, w);  // married, no children

    // f and m are one generation up, ff and fm two, and the deepest line decides the result.
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(x), 2);
    // A known person without a parent family gives 0, which keeps "no ancestors" apart from the -1
    // for an unknown person.
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(m), 0);
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(0), -1);
    // Lines F, M, FF, FM: S = 1 + 1 + 2 + 2, N = 4.
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageAncestorGenerations(x)), 1.5);
    // With no ancestor lines N is 0, so the average has to be a plain 0 and not the quotient 0 /
    // 0.
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageAncestorGenerations(m)), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageAncestorGenerations(0)), -1.0);

    EXPECT_EQ(AnalysisOf(file).GetDescendantGenerations(ff), 2);
    EXPECT_EQ(AnalysisOf(file).GetDescendantGenerations(x), 0);     // no marriages
    EXPECT_EQ(AnalysisOf(file).GetDescendantGenerations(lone), 1);  // a marriage, no children
    EXPECT_EQ(AnalysisOf(file).GetDescendantGenerations(0), -1);
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageDescendantGenerations(ff)), 1.5);  // f 1, x 2
    // The childless marriage counts as a generation for the depth above, but it adds no descendant
    // to average, so the two results differ here.
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageDescendantGenerations(lone)), 0.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageDescendantGenerations(0)), -1.0);
}

TEST(StatsGenerationsTest, AParentFamilyWithoutParentsStillCountsAGeneration)
{
    MemoryCollection file;
    const int x = file.Person("X /A/").Male();
    file.Family(0, 0).Child(x);
    // Depth counts the parent family itself, not the people in it. That is why it is 1 while the
    // count and the average, which need actual ancestors, stay 0.
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(x), 1);
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageAncestorGenerations(x)), 0.0);
}

// P is recorded as his own grandfather: P + W -> C, C + W2 -> P.
TEST(StatsDamagedTest, OwnGrandfatherGivesFiniteValuesCutWhereTheLoopCloses)
{
    MemoryCollection file;
    const int p = file.Person("P /Loop/").Male();
    const int w = file.Person("W /Loop/").Female();
    const int c = file.Person("C /Loop/").Male();
    const int w2 = file.Person("W2 /Loop/").Female();
    file.Family(p, w).Child(c);
    file.Family(c, w2).Child(p);

    EXPECT_EQ(AnalysisOf(file).CountAncestors(p), 3);    // C, W2, W
    EXPECT_EQ(AnalysisOf(file).CountDescendants(p), 1);  // C (P himself is not his own descendant)
    EXPECT_EQ(AnalysisOf(file).CountAncestors(c), 3);    // P, W, W2
    // P's walk: C -> (P on the path: 0, W: 0) = 1, so P = 2; C's value is
    // memoised on the way.
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(p), 2);
    // This depends on the query for p coming first. Asked on its own, C would reach P at 1 and
    // give 2; here the value is the one cut short during P's walk. Swapping the two checks would
    // change the expected numbers.
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(c), 1);
    // C's lines: P (cut: S 0, N 0) and W give S 2, N 2; P: C (2 + 2 + 1) and W2 (1).
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(file).GetAverageAncestorGenerations(p)), 1.5);
    EXPECT_EQ(AnalysisOf(file).GetDescendantGenerations(w), 3);  // C 2 (P below him 1, C cut), W 3
    // Only a lower bound is checked. It also fails for a NaN, since any ordered comparison with
    // NaN is false.
    EXPECT_GE(AnalysisOf(file).GetAverageDescendantGenerations(w), 0.0L);
}

TEST(StatsMemoTest, AValueIsComputedOnceAndKept)
{
    MemoryCollection file;
    const int f = file.Person("F /A/").Male();
    const int m = file.Person("M /A/").Female();
    const int x = file.Person("X /A/").Male();
    const int fam = file.Family(f, m).Child(x);
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 2);
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(x), 1);
    // Taken after both first queries, so the total includes every record they had to build; the
    // repeats below must leave it unchanged.
    const int built = file.IndividualsBuilt() + file.MarriagesBuilt();
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 2);
    EXPECT_EQ(AnalysisOf(file).GetAncestorGenerations(x), 1);
    EXPECT_EQ(file.IndividualsBuilt() + file.MarriagesBuilt(), built);
    // The results reflect the collection as first read.
    file.FamilyData(fam).Husband = 0;
    // A fresh walk would now find only the mother and give 1, so 2 shows that the stored value
    // answered.
    EXPECT_EQ(AnalysisOf(file).CountAncestors(x), 2);
}

TEST(StatsMemoTest, AskedBeforeLoadThenLoadedGivesTheLoadedValues)
{
    TempFile file("0 HEAD\n1 CHAR ASCII\n"
                  "0 @I1@ INDI\n1 NAME F /A/\n1 SEX M\n1 FAMS @F1@\n"
                  "0 @I2@ INDI\n1 NAME X /A/\n1 SEX M\n1 FAMC @F1@\n"
                  "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n0 TRLR\n");
    WGEDCollection collection(file.Path());
    // The calculator is created before the load and used again after it, so it must not hold on to
    // what it saw in the empty collection.
    WRelCalc calc(&collection);
    // This early 0 must not survive as a memoised value: after Load the same question has to give
    // 1.
    EXPECT_EQ(AnalysisOf(collection).CountAncestors(2), 0);
    EXPECT_EQ(calc.GetRelationship(2, 1), "");
    ASSERT_TRUE(collection.Load(SilentProgress()));
    EXPECT_EQ(AnalysisOf(collection).CountAncestors(2), 1);
    EXPECT_EQ(AnalysisOf(collection).GetAncestorGenerations(2), 1);
    EXPECT_EQ(calc.GetRelationship(2, 1), "Father");
}

// I1 -> I2 -> ... -> In, one father-son family per generation, as a GEDCOM file.
std::string ChainFile(int n)
{
    std::string text = "0 HEAD\n1 CHAR ASCII\n";
    // Only a size hint to spare repeated copying while the text grows; longer records would still
    // fit.
    text.reserve(static_cast<std::size_t>(n) * 64);
    for (int i = 1; i <= n; ++i) {
        const std::string id = std::to_string(i);
        text += "0 @I" + id + "@ INDI\n1 NAME Gen" + id + " /Chain/\n1 SEX M\n";
        // Family i joins person i to person i + 1, so a person is a child in family i - 1 and a
        // husband in family i. For n = 3, F1 holds I1 and I2, F2 holds I2 and I3. The first person
        // has no parents and the last no family.
        if (i > 1) text += "1 FAMC @F" + std::to_string(i - 1) + "@\n";
        if (i < n) text += "1 FAMS @F" + id + "@\n";
    }
    for (int i = 1; i < n; ++i) {
        const std::string id = std::to_string(i);
        text += "0 @F" + id + "@ FAM\n1 HUSB @I" + id + "@\n1 CHIL @I" + std::to_string(i + 1) + "@\n";
    }
    text += "0 TRLR\n";
    return text;
}

// googletest calls the static set-up once before the first test of this suite and the tear-down
// once after the last, so the 200000 people are loaded a single time. The tests share the
// collection and its memo, so none may alter the collection, and each expectation must hold in
// whatever order they run.
class StatsDeepChainTest : public ::testing::Test {
protected:
    static constexpr int kGenerations = 200000;
    static void SetUpTestSuite()
    {
        file_ = new TempFile(ChainFile(kGenerations));
        chain_ = new WGEDCollection(file_->Path());
        ASSERT_TRUE(chain_->Load(SilentProgress()));
        ASSERT_EQ(chain_->GetIndividualCount(), kGenerations);
    }
    static void TearDownTestSuite()
    {
        // The collection goes first, so the temporary file it was opened on outlives it.
        delete chain_;
        delete file_;
        chain_ = nullptr;
        file_ = nullptr;
    }
    static TempFile* file_;
    static WGEDCollection* chain_;
};
TempFile* StatsDeepChainTest::file_ = nullptr;
WGEDCollection* StatsDeepChainTest::chain_ = nullptr;

TEST_F(StatsDeepChainTest, CountsAndGenerationsWithoutStackOverflow)
{
    const int n = kGenerations;
    // A walk that used one nested call per generation would need nearly 200000 stack frames here.
    EXPECT_EQ(AnalysisOf(*chain_).CountAncestors(n), n - 1);
    EXPECT_EQ(AnalysisOf(*chain_).CountDescendants(1), n - 1);
    EXPECT_EQ(AnalysisOf(*chain_).GetAncestorGenerations(n), n - 1);
    EXPECT_EQ(AnalysisOf(*chain_).GetDescendantGenerations(1), n - 1);
    // Depths 1..n-1, one line each: the mean is n / 2.
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(*chain_).GetAverageAncestorGenerations(n)), n / 2.0);
    EXPECT_DOUBLE_EQ(static_cast<double>(AnalysisOf(*chain_).GetAverageDescendantGenerations(1)), n / 2.0);
}

// Every individual in turn, from the top: each value reuses the one above it,
// where recomputing would walk the whole chain each time.
TEST_F(StatsDeepChainTest, GenerationsOfEveryIndividualReuseTheMemo)
{
    // Going down from the top, person i needs only the stored value of person i - 1. For i = 3 the
    // depths are 1 and 2, giving a mean of 3 / 2; person 1 has no lines and gives 0.
    for (int i = 1; i <= kGenerations; ++i) {
        ASSERT_EQ(AnalysisOf(*chain_).GetAncestorGenerations(i), i - 1);
        ASSERT_DOUBLE_EQ(static_cast<double>(AnalysisOf(*chain_).GetAverageAncestorGenerations(i)), i == 1 ? 0.0 : i / 2.0);
    }
    // Descendant values build on the child's, so this pass runs from the last person, who gives 0,
    // up to the first.
    for (int i = kGenerations; i >= 1; --i) ASSERT_EQ(AnalysisOf(*chain_).GetDescendantGenerations(i), kGenerations - i);
}

TEST_F(StatsDeepChainTest, RelationshipAndDescendantsChartAcrossTheChain)
{
    WRelCalc calc(chain_);
    // The result says what the second person is to the first. The number before G is the distance
    // less two: the ends are 199999 generations apart, which gives 199997G.
    EXPECT_EQ(calc.GetRelationship(1, kGenerations), std::to_string(kGenerations - 3) + "G Grand Son");
    EXPECT_EQ(calc.GetRelationship(kGenerations, 1), std::to_string(kGenerations - 3) + "G Grand Father");
    EXPECT_EQ(calc.GetRelationship(kGenerations, kGenerations - 1), "Father");

    WDesIterator it;
    it.SetCollection(chain_);
    ASSERT_TRUE(it.Start(1, 0, true));
    // The chart stops after 256 generations although the chain goes on; the descendant count below
    // is one less because it leaves out the starting person.
    EXPECT_EQ(it.GetCount(), 256);  // generations 0..255
    EXPECT_EQ(it.GetDescendantCount(), 255);
}

} // namespace
} // namespace kinloom::test
