// The find box's logic: searching as the user types, stepping through the
// run of matches, and what the box shows for the active individual.
#include "search/FindController.h"

#include "analysis/ColSortIterator.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

// Records every individual made active.
struct RecordingHost : WFindHost {
    std::vector<int> Activated;
    int Busy = 0;
    void SetActiveIndividual(int ind) override { Activated.push_back(ind); }
    void BeginBusy() override { ++Busy; }
    void EndBusy() override { --Busy; }
    int Last() const { return Activated.empty() ? 0 : Activated.back(); }
};

// "Surname, Given" order of the people below:
//   Adams,Bob(3) Baker,Dan(6) Smith,Ann(2) smith,Ann(5) Smith,Eve(7) Smithson,Cid(4) Young,Zed(1)
// and in full-name order: Ann Smith(2) Ann smith(5) Bob(3) Cid(4) Dan(6) Eve(7) Zed(1).
class FindBoxTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Zed /Young/", "Ann /Smith/", "Bob /Adams/", "Cid /Smithson/", "Ann /smith/",
                                 "Dan /Baker/", "Eve /Smith/"})
            file.Person(name);
        find.SetCollection(&file);
    }
    void Type(const std::string& text)
    {
        // One change per keystroke, as the box reports them.
        for (std::size_t n = 1; n <= text.size(); ++n) find.TextChanged(text.substr(0, n));
    }
    std::vector<int> Steps(int count, bool next)
    {
        std::vector<int> seen;
        for (int i = 0; i < count; ++i) {
            next ? find.FindNext() : find.FindPrevious();
            seen.push_back(host.Last());
        }
        return seen;
    }
    MemoryCollection file;
    RecordingHost host;
    WFindController find{host};
};

TEST_F(FindBoxTest, SurnamePrefixActivatesTheFirstMatchAndNextCyclesThroughTheRun)
{
    find.SetFindKind(kFindSurname);
    Type("sM");
    EXPECT_EQ(host.Last(), 2);  // Smith, Ann: the first surname starting with Sm in any case
    EXPECT_TRUE(find.IsFindEnabled());
    EXPECT_EQ(Steps(5, true), (std::vector<int>{5, 7, 4, 2, 5}));  // ... Smithson, then back to the first
    EXPECT_EQ(host.Busy, 0);
}

TEST_F(FindBoxTest, PreviousOnTheFirstMatchJumpsToTheLastOfTheRun)
{
    find.SetFindKind(kFindSurname);
    Type("Smith");
    ASSERT_EQ(host.Last(), 2);
    EXPECT_EQ(Steps(3, false), (std::vector<int>{4, 7, 5}));
}

TEST_F(FindBoxTest, SurnameAndGivenParts)
{
    struct Case {
        const char* Text;
        std::vector<int> Run;  // first match, then each Find Next until it wraps
    };
    const Case cases[] = {
        {"Smith, E", {7}},             // surname, comma, start of the given names
        {"smith ,ann", {2, 5}},        // parts are trimmed, case is ignored
        {"Smith,", {2, 5, 7}},         // a comma alone: everyone with that surname (not Smithson)
        {"Smiths", {4}},
        {"Baker, D, x", {6}},          // text after a second comma is ignored
    };
    for (const Case& c : cases) {
        host.Activated.clear();
        find.SetFindKind(kFindSurname);
        find.TextChanged(c.Text);
        std::vector<int> run{host.Last()};
        for (std::size_t i = 1; i <= c.Run.size(); ++i) {
            find.FindNext();
            run.push_back(host.Last());
        }
        std::vector<int> expected = c.Run;
        expected.push_back(c.Run.front());  // wrapped
        EXPECT_EQ(run, expected) << c.Text;
        EXPECT_EQ(WFindController::ListMatches(file, kFindSurname, c.Text), c.Run) << c.Text;
    }
}

TEST_F(FindBoxTest, TextStartingWithACommaMatchesNothing)
{
    find.SetFindKind(kFindSurname);
    find.TextChanged(", Ann");
    EXPECT_TRUE(host.Activated.empty());
    EXPECT_FALSE(find.IsFindEnabled());
    find.FindNext();
    EXPECT_TRUE(host.Activated.empty());
    EXPECT_TRUE(WFindController::ListMatches(file, kFindSurname, ", Ann").empty());
}

TEST_F(FindBoxTest, NoSurnameMatchLandsNearWhereItWouldBe)
{
    find.SetFindKind(kFindSurname);
    find.TextChanged("Jones");
    EXPECT_EQ(host.Last(), 6);  // Baker, just before where Jones would sort
    EXPECT_TRUE(WFindController::ListMatches(file, kFindSurname, "Jones").empty());
}

TEST_F(FindBoxTest, GivenNamesFindTheWholeRun)
{
    find.SetFindKind(kFindGiven);
    Type("an");
    EXPECT_EQ(host.Last(), 2);
    EXPECT_EQ(Steps(2, true), (std::vector<int>{5, 2}));
    EXPECT_EQ(WFindController::ListMatches(file, kFindGiven, "ANN"), (std::vector<int>{2, 5}));
    EXPECT_EQ(WFindController::ListMatches(file, kFindGiven, "Eve"), (std::vector<int>{7}));
    EXPECT_TRUE(WFindController::ListMatches(file, kFindGiven, "Xavier").empty());
}

TEST_F(FindBoxTest, IndexAndIdKindsActivateOnePersonAndDoNotStep)
{
    find.SetFindKind(kFindIndex);
    for (const char* text : {"abc", "2.5", "0", ""}) find.TextChanged(text);
    EXPECT_TRUE(host.Activated.empty());
    find.TextChanged("4");
    EXPECT_EQ(host.Last(), 4);
    find.TextChanged("+6.0");  // signs and a decimal point, read as a whole number
    EXPECT_EQ(host.Last(), 6);
    find.FindNext();
    find.FindPrevious();
    EXPECT_EQ(host.Activated, (std::vector<int>{4, 6}));
    EXPECT_FALSE(find.IsFindEnabled());

    find.SetFindKind(kFindId);
    find.TextChanged("3");  // GEDCOM: I3
    EXPECT_EQ(host.Last(), 3);
    find.TextChanged("I5");  // already an identifier
    EXPECT_EQ(host.Last(), 5);
    find.FindNext();
    EXPECT_EQ(host.Last(), 5);
    // The box stays usable after a Find Next that does nothing.
    find.TextChanged("7");
    EXPECT_EQ(host.Last(), 7);

    EXPECT_EQ(WFindController::ListMatches(file, kFindIndex, "7"), (std::vector<int>{7}));
    EXPECT_TRUE(WFindController::ListMatches(file, kFindIndex, "8").empty());
    EXPECT_EQ(WFindController::ListMatches(file, kFindId, "2"), (std::vector<int>{2}));
    EXPECT_TRUE(WFindController::ListMatches(file, kFindId, "I99").empty());
}

TEST_F(FindBoxTest, ChangingTheKindForgetsTheFindAndShowsTheActiveKey)
{
    find.SetFindKind(kFindSurname);
    find.TextChanged("Smith");
    ASSERT_TRUE(find.IsFindEnabled());
    find.SetFindKind(kFindGiven);
    EXPECT_FALSE(find.IsFindEnabled());
    EXPECT_EQ(find.GetText(), "");
    EXPECT_EQ(find.ActiveKeyText(7), "Eve");
    EXPECT_TRUE(find.IsFindEnabled());
    // From the shown key, Find Next finds again: Eve is the whole run.
    find.FindNext();
    EXPECT_EQ(host.Last(), 7);

    const struct {
        int Kind;
        const char* Key;
    } keys[] = {{kFindIndex, "4"}, {kFindId, "I4"}, {kFindSurname, "Smithson"}, {kFindGiven, "Cid"}};
    for (const auto& k : keys) {
        find.SetFindKind(k.Kind);
        EXPECT_EQ(find.ActiveKeyText(4), k.Key) << k.Kind;
    }
    EXPECT_EQ(find.ActiveKeyText(0), std::nullopt);
    EXPECT_EQ(find.ActiveKeyText(99), std::nullopt);
}

TEST_F(FindBoxTest, OrderingsAreSortedOnlyWhenFirstUsed)
{
    ASSERT_NE(find.Orders(), nullptr);
    for (int kind = kOrderIndex; kind <= kOrderCustomId; ++kind) EXPECT_EQ(find.Orders()->Existing(kind), nullptr);
    find.SetFindKind(kFindSurname);
    find.TextChanged("B");
    WColSortIterator* surnames = find.Orders()->Existing(kOrderSurname);
    ASSERT_NE(surnames, nullptr);
    EXPECT_TRUE(surnames->IsSorted());
    EXPECT_EQ(find.Orders()->Existing(kOrderFullName), nullptr);
    find.TextChanged("Ba");
    EXPECT_EQ(find.Orders()->Existing(kOrderSurname), surnames);  // the same ordering, not sorted again
    find.SetCollection(nullptr);
    find.TextChanged("Smith");
    find.FindNext();
    EXPECT_EQ(host.Last(), 6);  // nothing searched without a file
}

TEST(FindNames, AccentsAndCaseFoldAsTheSortKeysDo)
{
    MemoryCollection file;
    for (const char* name : {"Anna /Zorn/", "Per /Ångström/", "Ida /Abel/", "Eva /Andersson/", "Jon /Aq/",
                             "Lis /René/", "Ola /Renner/"})
        file.Person(name);
    EXPECT_EQ(WFindController::ListMatches(file, kFindSurname, "ang"), (std::vector<int>{2}));
    EXPECT_EQ(WFindController::ListMatches(file, kFindSurname, "åNG"), (std::vector<int>{2}));
    EXPECT_EQ(WFindController::ListMatches(file, kFindSurname, "rene"), (std::vector<int>{6}));
    EXPECT_EQ(WFindController::ListMatches(file, kFindSurname, "A"), (std::vector<int>{3, 4, 2, 5}));
}

// Typing goes on while the first search of a kind sorts its ordering: the
// sort lets the window process input, so keystrokes arrive in the middle of
// it. They must neither start a nested search nor get lost.
TEST(FindWhileSorting, TextTypedDuringTheSortIsSearchedWhenItEnds)
{
    MemoryCollection file;
    for (int i = 0; i < 300; ++i) file.Person(i % 3 == 0 ? "Al /Smith/" : (i % 3 == 1 ? "Bo /Sand/" : "Cy /Stone/"));
    struct TypingHost : RecordingHost {
        struct Sink : WProgressSink {
            std::function<void()> OnTick;
            void Tick() override
            {
                if (OnTick) std::exchange(OnTick, nullptr)();
            }
        } sink;
        WProgressSink& SortProgress() override { return sink; }
    } host;
    WFindController find(host);
    find.SetCollection(&file);
    find.SetFindKind(kFindSurname);
    int nested = 0;
    host.sink.OnTick = [&] {
        nested += find.IsBusy() ? 1 : 0;
        find.TextChanged("St");  // the key pressed while the sort runs
        find.FindNext();         // and a click on Find Next: ignored while busy
    };
    find.TextChanged("S");
    EXPECT_EQ(nested, 1);
    ASSERT_EQ(host.Activated.size(), 1u) << "the half-typed text was searched too";
    const int first = host.Activated[0];
    EXPECT_EQ(first % 3, 0) << first << " is no Stone";
    EXPECT_EQ(find.GetText(), "St");
    EXPECT_FALSE(find.IsBusy());
    find.FindNext();
    EXPECT_EQ(host.Last() % 3, 0);
    EXPECT_NE(host.Last(), first);
}

} // namespace
} // namespace kinloom
