// Files of hostile shape load and answer correctly: the shapes the benchmarks
// time large, here small enough for a test, with the counts a user sees.
#include "analysis/Attrib.h"
#include "bench/support/HostileShapes.h"
#include "gedcom/GEDCollection.h"
#include "model/ABSIndividual.h"
#include "model/Progress.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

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
    EXPECT_EQ(line->CountAncestors(youngest), 2 * (n - 1));
    EXPECT_EQ(line->CountDescendants(oldest), n - 1);
    EXPECT_EQ(line->CountDescendants(line.Ind("W1")), n - 1);
    EXPECT_EQ(line->CountAncestors(line.Ind("M1000")), 2 * 999);
    EXPECT_EQ(line->GetAncestorGenerations(youngest), n - 1);
    EXPECT_EQ(line->GetDescendantGenerations(oldest), n);
    EXPECT_EQ(Cell(line.Collection.get(), 43, youngest), Cell(line.Collection.get(), 6, line.Ind("M" + std::to_string(n - 1))));
}

TEST(HostileShapes, ALadderOfSiblingMarriagesKeepsFiniteAverages)
{
    // Lines of descent double each generation: 2^17000 overflows any float.
    const int n = 17000;
    Loaded ladder(MakeShape(WShape::SiblingLadder, n));
    const int bottom = ladder.Ind("B" + std::to_string(n));
    const int top = ladder.Ind("B1");
    const long double up = ladder->GetAverageAncestorGenerations(bottom);
    const long double down = ladder->GetAverageDescendantGenerations(top);
    ASSERT_TRUE(std::isfinite(static_cast<double>(up)));
    ASSERT_TRUE(std::isfinite(static_cast<double>(down)));
    // Nearly all lines run the whole height: the mean is within a few of it.
    EXPECT_GT(up, n - 5);
    EXPECT_LE(up, n - 1);
    EXPECT_GT(down, n - 5);
    // A small ladder by hand: B3's parents B2, S2 (1 each), their parents
    // B1, S1 twice over (2 each): N = 6, S = 2 + 8 = 10.
    Loaded small(MakeShape(WShape::SiblingLadder, 3));
    EXPECT_NEAR(static_cast<double>(small->GetAverageAncestorGenerations(small.Ind("B3"))), 10.0 / 6.0, 1e-12);
    EXPECT_EQ(small->CountAncestors(small.Ind("B3")), 4);
}

} // namespace
} // namespace kinloom
