// Conditions that walk the family tree: damaged files whose links loop, deep
// pedigrees, pedigree collapse, and answers that must not depend on the order
// in which individuals are asked.
#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "highlight/HighLighter.h"
#include "model/ABSIndividual.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

namespace kinloom {
namespace {

using test::MemoryCollection;

std::unique_ptr<WABSHLInd> Prepared(const WABSCollection& file, int kind, const std::string& option)
{
    auto condition = CreateCondition(kind, &file);
    condition->SetText(option);
    condition->Recalculate();
    return condition;
}

std::set<int> TrueFor(WABSHLInd& condition, const WABSCollection& file)
{
    std::set<int> result;
    for (int ind = 1; ind <= file.GetIndividualCount(); ++ind)
        if (condition.IsTrue(ind)) result.insert(ind);
    return result;
}

// 1 and 2 are each other's parent (a damaged file); 3 is a child of 1 and 4 a child of 3.
class LoopFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        file.Person("Loop /One/").Male();
        file.Person("Loop /Two/").Male();
        file.Person("Child /Three/");
        file.Person("Grandchild /Four/");
        file.Family(1, 0).Children({2, 3});
        file.Family(2, 0).Child(1);
        file.Family(3, 0).Child(4);
    }
    MemoryCollection file;
};

TEST_F(LoopFile, LongestPathKindsEndWhenTheLinksLoop)
{
    auto up = Prepared(file, 95, "4");
    EXPECT_EQ(TrueFor(*up, file), (std::set<int>{1, 2, 3, 4}));
    auto down = Prepared(file, 96, "2");
    const std::set<int> line = TrueFor(*down, file);
    EXPECT_TRUE(line.count(2) && line.count(1)) << "the line starts at 2 and its child 1";
    EXPECT_FALSE(line.count(4) && !line.count(3));
}

TEST_F(LoopFile, AncestorAndDescendantWalksEndWhenTheLinksLoop)
{
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "4^0"), file), (std::set<int>{1, 2, 3}));
    EXPECT_EQ(TrueFor(*Prepared(file, 22, "1^0"), file), (std::set<int>{2, 3, 4}));
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "1^5"), file), (std::set<int>{2}));  // 1 itself stays false
    EXPECT_EQ(TrueFor(*Prepared(file, 23, "4"), file), (std::set<int>{1, 2, 3, 4}));
    // Names along a loop: the memo closes it. Inside the loop the answer may
    // depend on who was asked first; below it, it may not.
    const std::set<int> belowOne = TrueFor(*Prepared(file, 108, "2ONE"), file);
    EXPECT_TRUE(belowOne.count(2) && belowOne.count(3) && belowOne.count(4));
    const std::set<int> aboveFour = TrueFor(*Prepared(file, 109, "2FOUR"), file);
    EXPECT_TRUE(aboveFour.count(1) && aboveFour.count(3));
    EXPECT_FALSE(aboveFour.count(4));
}

// X (1) has father A (2) and mother B (3). A's father is C (4), whose father
// is D (5); D is also B's father, and E (6) is D's father. Walked father's
// side first, D is reached on the long path (X-A-C-D) with no generation
// left before the short one (X-B-D) reaches it with one to spare.
TEST(HLLineage, GenerationLimitKeepsAncestorsReachedAgainOnAShorterPath)
{
    MemoryCollection file;
    for (const char* name : {"X", "A", "B", "C", "D", "E"}) file.Person(name);
    file.Family(2, 3).Child(1);
    file.Family(4, 0).Child(2);
    file.Family(5, 0).Children({4, 3});
    file.Family(6, 0).Child(5);
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "1^3"), file), (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "1^2"), file), (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "1^1"), file), (std::set<int>{2, 3}));
    EXPECT_EQ(TrueFor(*Prepared(file, 21, "1^0"), file), (std::set<int>{2, 3, 4, 5, 6}));
}

// The same shape downwards: X's children A and B; A's child C; C and B are
// the parents of D, whose child is E.
TEST(HLLineage, GenerationLimitKeepsDescendantsReachedAgainOnAShorterPath)
{
    MemoryCollection file;
    for (const char* name : {"X", "A", "B", "C", "D", "E"}) file.Person(name);
    file.Family(1, 0).Children({2, 3});
    file.Family(2, 0).Child(4);
    file.Family(4, 3).Child(5);
    file.Family(5, 0).Child(6);
    EXPECT_EQ(TrueFor(*Prepared(file, 22, "1^3"), file), (std::set<int>{2, 3, 4, 5, 6}));
    EXPECT_EQ(TrueFor(*Prepared(file, 22, "1^2"), file), (std::set<int>{2, 3, 4, 5}));
    EXPECT_EQ(TrueFor(*Prepared(file, 22, "1^1"), file), (std::set<int>{2, 3}));
}

// F (1) has a child Ann with W1 (2) and another Ann with W2 (3).
TEST(HLChildSameName, AnswerDependsOnlyOnTheIndividualNotOnWhoWasAskedFirst)
{
    MemoryCollection file;
    file.Person("F /Smith/").Male();
    file.Person("W1 /Brown/").Female();
    file.Person("W2 /Green/").Female();
    file.Person("Ann /Smith/");
    file.Person("Ann /Smith/");
    file.Family(1, 2).Child(4);
    file.Family(1, 3).Child(5);
    for (const bool fatherFirst : {true, false}) {
        auto condition = Prepared(file, 38, "");
        if (fatherFirst) {
            EXPECT_TRUE(condition->IsTrue(1));
        }
        EXPECT_FALSE(condition->IsTrue(2)) << fatherFirst;
        EXPECT_FALSE(condition->IsTrue(3)) << fatherFirst;
        EXPECT_TRUE(condition->IsTrue(1)) << fatherFirst;
    }
}

// Two marriages, a spouse of the same surname in only one of them.
TEST(HLWarning, CoupleSurnameMarksOnlyTheMatchingSpouseWhateverTheOrder)
{
    MemoryCollection file;
    file.Person("Pat /Smith/");
    file.Person("Sam /Smith/");
    file.Person("Lee /Jones/");
    file.Family(1, 2);
    file.Family(1, 3);
    for (int first = 1; first <= 3; ++first) {
        auto condition = Prepared(file, 56, "");
        condition->IsTrue(first);
        EXPECT_EQ(TrueFor(*condition, file), (std::set<int>{1, 2})) << "asked " << first << " first";
    }
}

// Kind 39 with ABT 1850: births strictly within five years either side,
// whatever precision the birth date has.
TEST(HLDate, AboutWindowIsSymmetric)
{
    struct {
        const char* Birth;
        bool Expected;
    } cases[] = {{"1845", false}, {"1846", true}, {"1850", true}, {"1854", true}, {"1855", false},
                 {"ABT 1845", false}, {"ABT 1846", true}, {"BEF 1855", false}, {"AFT 1854", true},
                 {"3 MAR 1845", false}, {"JAN 1846", true}, {"31 DEC 1854", true}, {"MAR 1855", false},
                 {"CHILD", false}, {"", false}};
    MemoryCollection file;
    for (const auto& c : cases) file.Person("P").Born(c.Birth);
    auto condition = Prepared(file, 39, "ABT 1850");
    for (int ind = 1; ind <= file.GetIndividualCount(); ++ind)
        EXPECT_EQ(condition->IsTrue(ind), cases[ind - 1].Expected) << cases[ind - 1].Birth;

    // With a month in the option, the window counts months.
    auto month = Prepared(file, 39, "ABT MAR 1850");
    EXPECT_FALSE(month->IsTrue(10));  // 3 MAR 1845: five years to the month
    EXPECT_TRUE(month->IsTrue(12));   // 31 DEC 1854
    EXPECT_FALSE(month->IsTrue(13));  // MAR 1855
    EXPECT_FALSE(month->IsTrue(1));   // 1845 counts as a year: 1850 is not within it
}

// Ancestors' names over a pedigree far deeper than any call stack allows.
TEST(HLStr, AncestorNamesOverADeepPedigreeNeedNoDeepCallStack)
{
    constexpr int kGenerations = 100000;
    MemoryCollection file;
    file.Person("Founder /Root/");
    for (int n = 2; n <= kGenerations; ++n) {
        file.Person("Heir /Line/");
        file.Family(n - 1, 0).Child(n);
    }
    auto ancestors = Prepared(file, 108, "2ROOT");
    EXPECT_TRUE(ancestors->IsTrue(kGenerations));
    EXPECT_FALSE(ancestors->IsTrue(1));
    EXPECT_TRUE(ancestors->IsTrueNoEvaluate(2));  // the memo answered the whole line
    auto descendants = Prepared(file, 107, "2HEIR");
    EXPECT_TRUE(descendants->IsTrue(1));
    EXPECT_FALSE(descendants->IsTrue(kGenerations));
    auto lineage = Prepared(file, 22, "1^0");
    EXPECT_TRUE(lineage->IsTrue(kGenerations));
    auto path = Prepared(file, 96, "1");
    EXPECT_TRUE(path->IsTrue(kGenerations));
}

} // namespace
} // namespace kinloom
