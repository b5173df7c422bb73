// The combination of highlighting conditions: its text form, AND before OR,
// short-circuit evaluation and the per-individual caches.
#include "analysis/ColHLIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "bench/support/HostileShapes.h"
#include "gedcom/GEDCollection.h"
#include "highlight/HLGroup.h"
#include "highlight/HLString.h"
#include "model/ABSIndividual.h"
#include "text/Error.h"
#include "support/CancellingSink.h"
#include "support/MemoryCollection.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

TEST(HLString, SplitsConditionsConnectorsSignsKindsAndOptions)
{
    WHLString text;
    text.Parse("+13;A;-17:M;O;+24:1SMITH");
    ASSERT_EQ(text.GetCount(), 3);
    EXPECT_TRUE(text.GetConnector(0));
    EXPECT_FALSE(text.GetConnector(1));
    EXPECT_FALSE(text.GetConnector(2));
    EXPECT_EQ(text.GetConditionText(1), "-17:M");
    EXPECT_EQ(text.GetConditionText(3), "");
    EXPECT_FALSE(text.IsNegated(0));
    EXPECT_TRUE(text.IsNegated(1));
    EXPECT_EQ(text.GetKind(0), 13);
    EXPECT_EQ(text.GetKind(1), 17);
    EXPECT_EQ(text.GetOptionText(0), "");
    EXPECT_EQ(text.GetOptionText(1), "M");
    EXPECT_EQ(text.GetOptionText(2), "1SMITH");
    EXPECT_EQ(text.Format(), "+13;A;-17:M;O;+24:1SMITH");

    // Only "A" means AND; what follows a second ":" is dropped.
    text.Parse("2;a;3;X;24:1LON:DON");
    ASSERT_EQ(text.GetCount(), 3);
    EXPECT_FALSE(text.GetConnector(0));
    EXPECT_FALSE(text.GetConnector(1));
    EXPECT_EQ(text.GetOptionText(2), "1LON");

    text.Parse("");
    EXPECT_EQ(text.GetCount(), 0);
    text.Parse("5;A;");  // empty pieces count
    EXPECT_EQ(text.GetCount(), 2);
    EXPECT_EQ(text.GetConditionText(1), "");
}

TEST(HLString, AKindThatIsNoNumberRaisesTheConversionError)
{
    WHLString text;
    text.Parse("x:1;A;;O;2");
    for (int i : {0, 1}) {
        try {
            text.GetKind(i);
            FAIL() << "no error for piece " << i;
        } catch (const WError& e) {
            EXPECT_EQ(std::string(e.what()), i == 0 ? "'x' is not a valid integer value" : "'' is not a valid integer value");
        }
    }
    EXPECT_EQ(text.GetKind(2), 2);
}

TEST(HLString, KeepsTwelveConnectorsAndReadsTheRestAsOr)
{
    std::string combination = "2";
    for (int i = 0; i < 14; ++i) combination += ";A;2";
    WHLString text;
    text.Parse(combination);
    EXPECT_EQ(text.GetCount(), 15);
    for (int i = 0; i < 12; ++i) EXPECT_TRUE(text.GetConnector(i)) << i;
    EXPECT_FALSE(text.GetConnector(12));
    EXPECT_FALSE(text.GetConnector(13));
}

// 1 John /Smith/ (father 3, mother 4); 2 Mary, no surname, no parents;
// 3 George /Smith/, 4 Alice /Green/, no parents; 5 Kid /Green/, mother 4 only.
//
//   ind   13 no surname   15 no father   16 no mother
//    1         F               F              F
//    2         T               T              T
//    3         F               T              T
//    4         F               T              T
//    5         F               T              F
class GroupFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const int john = file.Person("John /Smith/").Male();
        file.Person("Mary").Female();
        const int george = file.Person("George /Smith/").Male();
        const int alice = file.Person("Alice /Green/").Female();
        const int kid = file.Person("Kid /Green/");
        file.Family(george, alice).Child(john);
        file.Family(0, alice).Child(kid);
    }

    // The group prepared for the combination.
    WHLGroup& Group(const std::string& combination)
    {
        group = std::make_unique<WHLGroup>(&file);
        group->SetConditionString(combination);
        group->Recalculate();
        return *group;
    }

    std::vector<int> Highlighted()
    {
        std::vector<int> result;
        for (int ind = 1; ind <= file.GetIndividualCount(); ++ind)
            if (group->IsHighlighted(ind)) result.push_back(ind);
        return result;
    }

    MemoryCollection file;
    std::unique_ptr<WHLGroup> group;
};

struct EvaluationCase {
    const char* Combination;
    int Individual;
    bool Expected;
    std::set<int> Evaluated;  // 0-based conditions that looked at the individual
};

class GroupEvaluation : public GroupFixture, public ::testing::WithParamInterface<EvaluationCase> {};

TEST_P(GroupEvaluation, AndBindsTighterAndShortCircuits)
{
    const EvaluationCase& c = GetParam();
    WHLGroup& g = Group(c.Combination);
    EXPECT_EQ(g.IsHighlighted(c.Individual), c.Expected);
    std::set<int> evaluated;
    for (int i = 0; i < g.GetConditionCount(); ++i)
        if (g.GetCondition(i)->IsEvaluated(c.Individual)) evaluated.insert(i);
    EXPECT_EQ(evaluated, c.Evaluated);
    // Nobody else was looked at.
    for (int i = 0; i < g.GetConditionCount(); ++i)
        for (int other = 1; other <= file.GetIndividualCount(); ++other)
            if (other != c.Individual) {
                EXPECT_FALSE(g.GetCondition(i)->IsEvaluated(other)) << i << " " << other;
            }
}

INSTANTIATE_TEST_SUITE_P(
    Combinations, GroupEvaluation,
    ::testing::Values(
        // (13 AND 15) OR 16: a false left side of AND skips 15, OR still asks 16.
        EvaluationCase{"+13;A;+15;O;+16", 1, false, {0, 2}}, EvaluationCase{"+13;A;+15;O;+16", 2, true, {0, 1}},
        EvaluationCase{"+13;A;+15;O;+16", 3, true, {0, 2}}, EvaluationCase{"+13;A;+15;O;+16", 5, false, {0, 2}},
        // 15 OR (16 AND 13): a true left side of OR decides alone. Read from
        // left to right without precedence, individual 3 would be false.
        EvaluationCase{"15;O;16;A;13", 3, true, {0}}, EvaluationCase{"15;O;16;A;13", 5, true, {0}},
        EvaluationCase{"15;O;16;A;13", 1, false, {0, 1}}, EvaluationCase{"15;O;13;A;16", 1, false, {0, 1}},
        // A run of ANDs stops at the first false condition.
        EvaluationCase{"16;A;13;A;15", 1, false, {0}}, EvaluationCase{"16;A;13;A;15", 3, false, {0, 1}},
        EvaluationCase{"16;A;13;A;15", 2, true, {0, 1, 2}},
        // Negation belongs to the condition, inside the tree.
        EvaluationCase{"-13;A;-16", 5, true, {0, 1}}, EvaluationCase{"-13;A;-16", 3, false, {0, 1}},
        EvaluationCase{"-15;O;-13", 2, false, {0, 1}}));

TEST_F(GroupFixture, AnswersAreCachedPerIndividualUntilRecalculated)
{
    WHLGroup& g = Group("+13;A;+15;O;+16");
    EXPECT_EQ(Highlighted(), (std::vector<int>{2, 3, 4}));
    const int built = file.IndividualsBuilt();
    EXPECT_EQ(Highlighted(), (std::vector<int>{2, 3, 4}));
    EXPECT_EQ(g.GetBackgroundColor(2), kDefaultHighlightColor);
    EXPECT_EQ(file.IndividualsBuilt(), built);
    for (int ind = 1; ind <= 5; ++ind) EXPECT_TRUE(g.IsEvaluated(ind));

    g.Recalculate();
    for (int ind = 1; ind <= 5; ++ind) EXPECT_FALSE(g.IsEvaluated(ind));
    EXPECT_TRUE(g.IsHighlighted(2));
    EXPECT_GT(file.IndividualsBuilt(), built);
}

TEST_F(GroupFixture, NegatedConditionAndEmptyCombination)
{
    Group("-13");
    EXPECT_EQ(Highlighted(), (std::vector<int>{1, 3, 4, 5}));
    EXPECT_EQ(group->GetDescription(), "with a surname");

    WHLGroup& empty = Group("");
    EXPECT_EQ(empty.GetConditionCount(), 0);
    EXPECT_EQ(empty.GetNodeCount(), 0);
    EXPECT_EQ(Highlighted(), std::vector<int>{});
    EXPECT_EQ(empty.GetDescription(), "");
}

TEST_F(GroupFixture, DescriptionAndTextFollowTheConnectors)
{
    WHLGroup& g = Group("+13;A;+15;O;+16");
    EXPECT_EQ(g.GetDescription(), "without a surname AND without a father OR without a mother");
    EXPECT_EQ(g.GetConditionString(), "+13;A;+15;O;+16");
    EXPECT_EQ(Group("15;O;-17:F").GetConditionString(), "+15;O;-17:F");
    EXPECT_EQ(group->GetDescription(), "without a father OR not female");
}

TEST_F(GroupFixture, KindsWithoutAConditionAreSkippedSilently)
{
    std::vector<std::string> messages;
    group = std::make_unique<WHLGroup>(&file);
    group->SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    group->SetConditionString("1;A;13;O;101;O;999;A;16;O;0");
    group->Recalculate();
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(group->GetConditionCount(), 2);
    EXPECT_EQ(group->GetCondition(0)->GetConditionKind(), 13);
    EXPECT_EQ(group->GetCondition(1)->GetConditionKind(), 16);
    // Each added condition keeps the connector written after it.
    EXPECT_EQ(group->GetConditionString(), "+13;O;+16");
}

TEST_F(GroupFixture, MoreThanTenConditionsShowTheMessageForEachExtraOne)
{
    std::vector<std::string> messages;
    group = std::make_unique<WHLGroup>(&file);
    group->SetMessageHandler([&](const std::string& m) { messages.push_back(m); });
    std::string combination = "13";
    for (int i = 0; i < 11; ++i) combination += ";A;16";
    group->SetConditionString(combination);
    EXPECT_EQ(group->GetConditionCount(), 10);
    EXPECT_EQ(messages, (std::vector<std::string>{"Error: Too many high lighting options",
                                                  "Error: Too many high lighting options"}));
    EXPECT_FALSE(group->AddCondition(false, 15, ""));
    EXPECT_EQ(messages.size(), 3u);
    group->Recalculate();
    EXPECT_EQ(group->GetNodeCount(), 19);
    EXPECT_EQ(Highlighted(), (std::vector<int>{2}));
}

TEST_F(GroupFixture, APieceThatIsNoNumberStopsTheParseKeepingEarlierConditions)
{
    group = std::make_unique<WHLGroup>(&file);
    try {
        group->SetConditionString("13;A;16;O;x:2;O;15");
        FAIL() << "no conversion error";
    } catch (const WError& e) {
        EXPECT_EQ(std::string(e.what()), "'x' is not a valid integer value");
    }
    EXPECT_EQ(group->GetConditionCount(), 2);
}

TEST_F(GroupFixture, HighlightedListAndColours)
{
    WHLGroup& g = Group("13;A;15;O;16");
    WColHLIterator list(&g, &file, 0);
    ASSERT_EQ(list.GetCount(), 3);
    EXPECT_EQ(list.GetIndividualAt(1), 2);
    EXPECT_EQ(list.GetIndividualAt(3), 4);

    EXPECT_EQ(g.GetBackgroundColor(2), 65535u);
    EXPECT_EQ(g.GetTextColor(2), 0u);
    EXPECT_EQ(g.GetBackgroundColor(1), 16777215u);
    EXPECT_EQ(g.GetTextColor(1), 0u);
    g.SetHighlightColors(0x00FF00, 0x0000FF);
    EXPECT_EQ(g.GetBackgroundColor(3), 0x00FF00u);
    EXPECT_EQ(g.GetTextColor(3), 0x0000FFu);
    EXPECT_EQ(g.GetTextColor(5), 0u);
    // Outside the file: plain colours, never an evaluation.
    EXPECT_FALSE(g.IsHighlighted(0));
    EXPECT_FALSE(g.IsHighlighted(6));
    EXPECT_EQ(g.GetBackgroundColor(6), 16777215u);
}

// A collection that cannot supply one of its individuals.
class HoleCollection : public MemoryCollection {
public:
    std::unique_ptr<WABSIndividual> GetIndividual(int ind) const override
    {
        return ind == hole ? nullptr : MemoryCollection::GetIndividual(ind);
    }
    int hole = 0;
};

TEST(HLGroup, AnIndividualThatCannotBeFetchedIsHighlightedByNeitherSide)
{
    HoleCollection file;
    file.Person("A");
    file.Person("B /Surname/");
    file.hole = 1;
    for (const char* combination : {"13", "-13", "13;O;-13"}) {
        WHLGroup group(&file);
        group.SetConditionString(combination);
        group.Recalculate();
        EXPECT_FALSE(group.IsHighlighted(1)) << combination;
        EXPECT_EQ(group.GetCondition(0)->GetState(1), WABSHighLighter::kStateUnknown) << combination;
        EXPECT_EQ(group.IsHighlighted(2), std::string(combination) != "13") << combination;
    }
}

TEST(HLGroupRecalculateAll, CountConditionsCountTheFileWhilePreparingAndStopOnCancel)
{
    // A ladder of n generations: brother and sister of generation k have
    // 2(k - 1) ancestors and 2(n - k) descendants.
    const int n = 5000;
    test::TempFile file(bench::MakeShape(bench::WShape::SiblingLadder, n));
    WGEDCollection ladder(file.Path());
    ASSERT_TRUE(ladder.Load(SilentProgress()));
    for (const int kind : {50, 51}) {
        WHLGroup group(&ladder);
        group.SetConditionString("+" + std::to_string(kind) + ":5" + std::to_string(2 * (n - 1)));
        test::CancellingSink cancel(1);
        EXPECT_FALSE(group.RecalculateAll(cancel)) << kind;
        // The count pass itself stopped, before anyone was evaluated, and kept nothing.
        EXPECT_EQ(cancel.ticks, 1) << kind;
        EXPECT_FALSE(group.IsEvaluated(1)) << kind;
        test::CancellingSink again(1);
        EXPECT_FALSE(AnalysisOf(ladder).PrepareRelativeCounts(kind == 50, again)) << kind;

        WProgressSink quiet;
        ASSERT_TRUE(group.RecalculateAll(quiet)) << kind;
        const std::string generation = std::to_string(kind == 50 ? n : 1);
        const std::set<int> expected = {ladder.FindIndividual("B" + generation),
                                        ladder.FindIndividual("S" + generation)};
        std::set<int> highlighted;
        for (int ind = 1; ind <= ladder.GetIndividualCount(); ++ind)
            if (group.IsHighlighted(ind)) highlighted.insert(ind);
        EXPECT_EQ(highlighted, expected) << kind;
    }
}

TEST(HLGroupRecalculateAll, MarkingWalksDownALongLineTickAndStopOnCancel)
{
    // A line of n generations: son k of man k - 1 and his wife; M1 the oldest.
    const int n = 20000;
    test::TempFile file(bench::MakeShape(bench::WShape::DeepLine, n));
    WGEDCollection line(file.Path());
    ASSERT_TRUE(line.Load(SilentProgress()));
    const int oldest = line.FindIndividual("M1");
    const int youngest = line.FindIndividual("M" + std::to_string(n));
    ASSERT_GT(oldest, 0);
    ASSERT_GT(youngest, 0);
    struct Case {
        int Kind;
        int From;
        int Marked;  // how many a finished walk highlights
    } cases[] = {
        {21, youngest, 2 * (n - 1)},  // ancestors: every older man and his wife
        {22, oldest, n - 1},          // descendants: the younger men
        {23, oldest, n},              // related: every man of the line, M1 too
        {95, youngest, n},            // longest ancestor line: the men, X first
        {96, oldest, n},              // longest descendant line
    };
    for (const Case& c : cases) {
        WHLGroup group(&line);
        group.SetConditionString("+" + std::to_string(c.Kind) + ":" + std::to_string(c.From));
        test::CancellingSink cancel(1);
        EXPECT_FALSE(group.RecalculateAll(cancel)) << c.Kind;
        // The walk itself ticked and stopped, before anyone was evaluated.
        EXPECT_EQ(cancel.ticks, 1) << c.Kind;
        EXPECT_FALSE(group.IsEvaluated(1)) << c.Kind;

        WProgressSink quiet;
        ASSERT_TRUE(group.RecalculateAll(quiet)) << c.Kind;
        int highlighted = 0;
        for (int ind = 1; ind <= line.GetIndividualCount(); ++ind) highlighted += group.IsHighlighted(ind);
        EXPECT_EQ(highlighted, c.Marked) << c.Kind;
    }
}

} // namespace
} // namespace kinloom
