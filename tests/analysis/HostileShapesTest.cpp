// Files of hostile shape load and answer correctly: the shapes the benchmarks
// time large, here small enough for a test, with the counts a user sees.
#include "analysis/Attrib.h"
#include "analysis/CollectionAnalysis.h"
#include "bench/support/HostileShapes.h"
#include "gedcom/GEDCollection.h"
#include "model/ABSIndividual.h"
#include "model/Progress.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using bench::MakeShape;
using bench::WShape;

struct Loaded {
    explicit Loaded(const std::string& text) : File(text)
    {
        Collection = std::make_unique<WGEDCollection>(File.Path());
        EXPECT_TRUE(Collection->Load(SilentProgress()));
        Collection->SortMarriages();
    }
    int Ind(const std::string& xref) const { return Collection->FindIndividual(xref); }
    WGEDCollection* operator->() const { return Collection.get(); }
    test::TempFile File;
    std::unique_ptr<WGEDCollection> Collection;
};

std::string Cell(WABSCollection* collection, int kind, int ind)
{
    auto attrib = CreateAttribute(kind, collection);
    return attrib ? attrib->GetValueText(ind, 0) : "(no attribute)";
}

TEST(HostileShapes, OneManInManyFamiliesAndOneFamilyOfManyChildrenCountInFull)
{
    // 70,000 children: a count kept in 16 bits read 4,464.
    Loaded wide(MakeShape(WShape::WideFamily, 70000));
    ASSERT_EQ(wide->GetIndividualCount(), 70002);
    EXPECT_EQ(wide->CountChildren(wide.Ind("H")), 70000);
    EXPECT_EQ(Cell(wide.Collection.get(), 26, wide.Ind("H")), "70000");
    EXPECT_EQ(wide->GetFamilyLinks()->GetChild(1, 70000), wide.Ind("C70000"));
    auto last = wide->GetIndividual(wide.Ind("C69999"));
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetParentFamily(1), 1);
    EXPECT_EQ(wide->GetFamilyLinks()->GetHusband(1), wide.Ind("H"));

    Loaded many(MakeShape(WShape::ManyFamilies, 20000));
    const int man = many.Ind("I1");
    EXPECT_EQ(many->GetIndividualLinks()->GetMarriageCount(man), 20000);
    EXPECT_EQ(many->GetIndividualLinks()->GetMarriage(man, 20000), many->FindMarriage("F20000"));
    EXPECT_EQ(many->GetIndividualLinks()->GetMarriageCount(many.Ind("W123")), 1);
}

TEST(HostileShapes, IdentifiersAimedAtTheOldHashStillFindTheirRecords)
{
    const std::string text = MakeShape(WShape::CollidingXrefs, 3000);
    Loaded colliding(text);
    ASSERT_EQ(colliding->GetIndividualCount(), 3000);
    ASSERT_EQ(colliding->GetMarriageCount(), 1500);
    for (int ind = 1; ind <= 3000; ind += 7) {
        const std::string xref(colliding->GetXrefText(kTableIndividual, ind));
        ASSERT_EQ(colliding->FindIndividual(xref), ind) << xref;
        // Each pair married: both sides of every link were resolved.
        EXPECT_EQ(colliding->GetIndividualLinks()->GetMarriageCount(ind), 1) << xref;
    }
    // A repeated identifier still finds the first record carrying it.
    const std::string first(colliding->GetXrefText(kTableIndividual, 1));
    const std::string again = text.substr(0, text.rfind("0 TRLR")) + "0 @" + first + "@ INDI\n0 TRLR\n";
    Loaded repeated(again);
    EXPECT_EQ(repeated->GetIndividualCount(), 3001);
    EXPECT_EQ(repeated->FindIndividual(first), 1);
}

TEST(HostileShapes, ADeepLineCountsEveryGeneration)
{
    const int n = 3000;
    Loaded line(MakeShape(WShape::DeepLine, n));
    const int youngest = line.Ind("M" + std::to_string(n));
    const int oldest = line.Ind("M1");
    // Every man above and every wife above: 2 (n - 1).
    EXPECT_EQ(AnalysisOf(*line.Collection).CountAncestors(youngest), 2 * (n - 1));
    EXPECT_EQ(AnalysisOf(*line.Collection).CountDescendants(oldest), n - 1);
    EXPECT_EQ(AnalysisOf(*line.Collection).CountDescendants(line.Ind("W1")), n - 1);
    EXPECT_EQ(AnalysisOf(*line.Collection).CountAncestors(line.Ind("M1000")), 2 * 999);
    EXPECT_EQ(AnalysisOf(*line.Collection).GetAncestorGenerations(youngest), n - 1);
    EXPECT_EQ(AnalysisOf(*line.Collection).GetDescendantGenerations(oldest), n);
    EXPECT_EQ(Cell(line.Collection.get(), 43, youngest), Cell(line.Collection.get(), 6, line.Ind("M" + std::to_string(n - 1))));
}

TEST(HostileShapes, ALadderOfSiblingMarriagesKeepsFiniteAverages)
{
    // Lines of descent double each generation: 2^17000 overflows any float.
    const int n = 17000;
    Loaded ladder(MakeShape(WShape::SiblingLadder, n));
    const int bottom = ladder.Ind("B" + std::to_string(n));
    const int top = ladder.Ind("B1");
    const long double up = AnalysisOf(*ladder.Collection).GetAverageAncestorGenerations(bottom);
    const long double down = AnalysisOf(*ladder.Collection).GetAverageDescendantGenerations(top);
    ASSERT_TRUE(std::isfinite(static_cast<double>(up)));
    ASSERT_TRUE(std::isfinite(static_cast<double>(down)));
    // Nearly all lines run the whole height: the mean is within a few of it.
    EXPECT_GT(up, n - 5);
    EXPECT_LE(up, n - 1);
    EXPECT_GT(down, n - 5);
    // A small ladder by hand: B3's parents B2, S2 (1 each), their parents
    // B1, S1 twice over (2 each): N = 6, S = 2 + 8 = 10.
    Loaded small(MakeShape(WShape::SiblingLadder, 3));
    EXPECT_NEAR(static_cast<double>(AnalysisOf(*small.Collection).GetAverageAncestorGenerations(small.Ind("B3"))), 10.0 / 6.0, 1e-12);
    EXPECT_EQ(AnalysisOf(*small.Collection).CountAncestors(small.Ind("B3")), 4);
}

TEST(HostileShapes, CollapsedPedigreesCountEveryRelativeOnce)
{
    // The ladder and the line with daughters, as a user sees them in the
    // "#Anc" and "#Des" columns (27 and 28).
    const int n = 400;
    Loaded ladder(MakeShape(WShape::SiblingLadder, n));
    for (int k : {1, 2, 3, 200, n}) {
        const std::string b = "B" + std::to_string(k), s = "S" + std::to_string(k);
        EXPECT_EQ(Cell(ladder.Collection.get(), 27, ladder.Ind(b)), std::to_string(2 * (k - 1))) << b;
        EXPECT_EQ(Cell(ladder.Collection.get(), 28, ladder.Ind(s)), std::to_string(2 * (n - k))) << s;
    }
    Loaded line(MakeShape(WShape::BranchingLine, n));
    for (int k : {1, 2, 77, n}) {
        const std::string m = "M" + std::to_string(k), d = "D" + std::to_string(k);
        // Above D k: the men and wives of generations 1..k.
        EXPECT_EQ(AnalysisOf(*line.Collection).CountAncestors(line.Ind(d)), 2 * k) << d;
        EXPECT_EQ(AnalysisOf(*line.Collection).CountAncestors(line.Ind(m)), 2 * (k - 1)) << m;
        // Below M k: three children in generations k..n-1, two in generation n.
        EXPECT_EQ(AnalysisOf(*line.Collection).CountDescendants(line.Ind(m)), 3 * (n - k) + 2) << m;
        EXPECT_EQ(AnalysisOf(*line.Collection).CountDescendants(line.Ind("W" + std::to_string(k))), 3 * (n - k) + 2) << m;
    }
}

// Random files with shared ancestors, repeated links and loops (someone who
// is their own ancestor): every count equals a plain walk over the links
// written into the file.
TEST(HostileShapes, CountsEqualAWalkOnTangledFiles)
{
    std::mt19937 random(2112);
    for (int round = 0; round < 12; ++round) {
        const int people = 30 + round * 25;
        const int families = people / 2;
        std::vector<std::vector<int>> up(static_cast<std::size_t>(people) + 1);
        std::vector<std::vector<int>> down(static_cast<std::size_t>(people) + 1);
        std::vector<std::vector<std::string>> famc(static_cast<std::size_t>(people) + 1);
        std::vector<std::vector<std::string>> fams(static_cast<std::size_t>(people) + 1);
        std::string fam;
        auto pick = [&] { return std::uniform_int_distribution<int>(1, people)(random); };
        for (int f = 1; f <= families; ++f) {
            const std::string id = "F" + std::to_string(f);
            fam += "0 @" + id + "@ FAM\n";
            // Mostly later people as children, so most of a file is a
            // pedigree; the rest closes loops.
            const int husband = random() % 8 ? pick() : 0;
            int wife = random() % 8 ? pick() : 0;
            if (wife == husband) wife = 0;
            std::vector<int> parents;
            for (int p : {husband, wife}) {
                if (!p) continue;
                fam += std::string("1 ") + (p == husband ? "HUSB" : "WIFE") + " @I" + std::to_string(p) + "@\n";
                fams[static_cast<std::size_t>(p)].push_back(id);
                parents.push_back(p);
            }
            const int children = static_cast<int>(random() % 4);
            for (int c = 0; c < children; ++c) {
                const int child = pick();
                fam += "1 CHIL @I" + std::to_string(child) + "@\n";
                famc[static_cast<std::size_t>(child)].push_back(id);
                for (int p : parents) {
                    up[static_cast<std::size_t>(child)].push_back(p);
                    down[static_cast<std::size_t>(p)].push_back(child);
                }
            }
        }
        std::string text = "0 HEAD\n1 CHAR UTF-8\n";
        for (int i = 1; i <= people; ++i) {
            text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME P" + std::to_string(i) + " /Tangle/\n";
            for (const std::string& f : famc[static_cast<std::size_t>(i)]) text += "1 FAMC @" + f + "@\n";
            for (const std::string& f : fams[static_cast<std::size_t>(i)]) text += "1 FAMS @" + f + "@\n";
        }
        text += fam + "0 TRLR\n";
        Loaded file(text);
        ASSERT_EQ(file->GetIndividualCount(), people);
        auto walk = [&](const std::vector<std::vector<int>>& links, int from) {
            std::vector<char> seen(static_cast<std::size_t>(people) + 1, 0);
            std::vector<int> pending{from};
            int reached = 0;
            while (!pending.empty()) {
                const int x = pending.back();
                pending.pop_back();
                for (int r : links[static_cast<std::size_t>(x)])
                    if (!seen[static_cast<std::size_t>(r)]) {
                        seen[static_cast<std::size_t>(r)] = 1;
                        if (r != from) ++reached;
                        pending.push_back(r);
                    }
            }
            return reached;
        };
        for (int i = 1; i <= people; ++i) {
            const int ind = file.Ind("I" + std::to_string(i));
            ASSERT_EQ(AnalysisOf(*file.Collection).CountAncestors(ind), walk(up, i)) << "round " << round << " I" << i;
            ASSERT_EQ(AnalysisOf(*file.Collection).CountDescendants(ind), walk(down, i)) << "round " << round << " I" << i;
        }
    }
}

// Stops at the first tick: the counts are not kept, and a later request
// computes them in full.
struct CancelAtOnce : WProgressSink {
    void Tick() override { ++Ticks; }
    bool IsCancelled() const override { return Ticks > 0; }
    int Ticks = 0;
};

TEST(HostileShapes, CountingTheWholeFileTicksAndStopsOnCancel)
{
    const int n = 5000;
    Loaded ladder(MakeShape(WShape::SiblingLadder, n));
    CancelAtOnce cancel;
    EXPECT_FALSE(AnalysisOf(*ladder.Collection).PrepareRelativeCounts(true, cancel));
    EXPECT_EQ(cancel.Ticks, 1);
    auto column = CreateAttribute(28, ladder.Collection.get());
    CancelAtOnce again;
    EXPECT_FALSE(column->Prepare(again));
    EXPECT_EQ(again.Ticks, 1);
    EXPECT_EQ(AnalysisOf(*ladder.Collection).CountAncestors(ladder.Ind("S" + std::to_string(n))), 2 * (n - 1));
    EXPECT_EQ(column->GetValueText(ladder.Ind("B1"), 1), std::to_string(2 * (n - 1)));
    WProgressSink quiet;
    EXPECT_TRUE(AnalysisOf(*ladder.Collection).PrepareRelativeCounts(false, quiet));
}

} // namespace
} // namespace kinloom
