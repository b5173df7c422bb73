// Islands: groups of individuals connected through families, ranked by size,
// and the view restricted to one of them.
#include "analysis/IslandIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "model/ValueArrays.h"
#include "model/ABSIndividual.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSCitation.h"
#include "readers/CollectionFactory.h"
#include "support/MemoryCollection.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

// Members of an island in view order.
std::vector<int> Members(WABSCollection& file, int rank)
{
    // A rank that has no island gives a null iterator, and the result is then an empty vector.
    // Positions run from 1 to GetCount() and their order is kept, so a comparison with the result
    // also checks the order of the view.
    std::vector<int> members;
    auto list = AnalysisOf(file).CreateIslandIterator(rank);
    if (!list) return members;
    for (int p = 1; p <= list->GetCount(); ++p) members.push_back(list->GetIndividualAt(p));
    return members;
}

// Island A (individuals 1..3, one family) is found first, island B
// (individuals 4..10, two families) second, so B must rank first.
class IslandFixture : public ::testing::Test {
protected:
    // Persons are numbered from 1 in the order they are added, and the tests count on these
    // numbers: the Ash family takes 1 to 3, the others 4 to 10. A person added in between would
    // shift the expected values.
    void SetUp() override
    {
        const int a1 = file.Person("A1 /Ash/").Male();
        const int a2 = file.Person("A2 /Ash/").Female();
        const int a3 = file.Person("A3 /Ash/");
        file.Family(a1, a2).Child(a3);
        // A braced list is evaluated from left to right, so b[0] is individual 4 and b[6] is
        // individual 10.
        const int b[7] = {file.Person("B4 /Birch/").Male(), file.Person("B5 /Birch/").Female(),
                          file.Person("B6 /Birch/"), file.Person("B7 /Birch/"),
                          file.Person("B8 /Cedar/").Female(), file.Person("B9 /Birch/"),
                          file.Person("B10 /Birch/")};
        file.Family(b[0], b[1]).Children({b[2], b[3]});
        // b[3], individual 7, is a child in the family above and a parent here, which joins the
        // two families into one island: 2 parents and 2 children, then 1 new parent and 2 new
        // children, 7 members.
        file.Family(b[3], b[4]).Children({b[5], b[6]});
    }
    MemoryCollection file;
};

TEST_F(IslandFixture, IslandsRankBySizeWhileIdsFollowTheOrderFound)
{
    EXPECT_FALSE(AnalysisOf(file).IslandsComputed());
    ASSERT_EQ(AnalysisOf(file).GetIslandCount(), 2);
    EXPECT_TRUE(AnalysisOf(file).IslandsComputed());
    EXPECT_FALSE(AnalysisOf(file).IsComputingIslands());

    EXPECT_EQ(AnalysisOf(file).GetIslandSize(1), 7);
    EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(1), 2);
    EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(1), 4);
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(2), 3);
    EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(2), 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(2), 1);

    for (int ind = 1; ind <= 3; ++ind) EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(ind), 2) << ind;
    for (int ind = 4; ind <= 10; ++ind) EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(ind), 1) << ind;
    // The internal ids keep the order the islands were found in.
    EXPECT_EQ(AnalysisOf(file).GetIndividualIslands()->GetValue(1), 1);
    // Individual 4 has internal id 2 although its island has rank 1, and individual 1 has id 1
    // with rank 2, so the values of this table cannot be used as ranks.
    EXPECT_EQ(AnalysisOf(file).GetIndividualIslands()->GetValue(4), 2);

    // With two islands the valid ranks are 1 and 2. Outside them the number queries answer 0 and
    // the iterator is null.
    for (int rank : {0, -1, 3}) {
        EXPECT_EQ(AnalysisOf(file).GetIslandSize(rank), 0) << rank;
        EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(rank), 0) << rank;
        EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(rank), 0) << rank;
        EXPECT_EQ(AnalysisOf(file).CreateIslandIterator(rank), nullptr) << rank;
    }
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(0), 0);
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(11), 0);
    EXPECT_EQ(Members(file, 2), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(Members(file, 1), (std::vector<int>{4, 5, 6, 7, 8, 9, 10}));
}

TEST_F(IslandFixture, RankQueriesDoNotStartTheComputation)
{
    // Before the islands are computed a rank query answers 0, the same as for a rank that does not
    // exist. GetIslandOfIndividual fills the tables, so it has to stay the last call of this test.
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(1), 0);
    EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(1), 0);
    EXPECT_FALSE(AnalysisOf(file).IslandsComputed());
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(1), 2);  // this one computes first
}

TEST_F(IslandFixture, EveryIndividualAndFamilyIsFetchedOnce)
{
    // One pass takes 10 individuals and 3 families from the collection. If the second
    // ComputeIslands or GetIslandCount walked the file again, the count of 10 checked at the end
    // would have risen.
    AnalysisOf(file).ComputeIslands();
    EXPECT_EQ(file.IndividualsBuilt(), 10);
    EXPECT_EQ(file.MarriagesBuilt(), 3);
    AnalysisOf(file).ComputeIslands();  // computed once per collection
    AnalysisOf(file).GetIslandCount();
    EXPECT_EQ(file.IndividualsBuilt(), 10);
}

TEST_F(IslandFixture, SelectedIslandRestrictsTheView)
{
    // Nothing has been computed yet, so SelectIsland has to bring about the computation itself.
    // Island 2 holds individuals 1 to 3: position 4 has no individual and individual 5 has no
    // position, and both are answered with 0.
    AnalysisOf(file).SelectIsland(2);
    EXPECT_EQ(AnalysisOf(file).GetSelectedIsland(), 2);
    EXPECT_EQ(AnalysisOf(file).GetViewCount(), 3);
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(1), 1);
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(3), 3);
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(4), 0);
    EXPECT_EQ(AnalysisOf(file).IndividualToView(2), 2);
    EXPECT_EQ(AnalysisOf(file).IndividualToView(5), 0);

    AnalysisOf(file).SelectIsland(1);  // a selection replaces the previous one
    EXPECT_EQ(AnalysisOf(file).GetViewCount(), 7);
    // Position and individual now differ by 3: position 1 is individual 4, and individual 10 is at
    // position 7.
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(1), 4);
    EXPECT_EQ(AnalysisOf(file).IndividualToView(10), 7);
    EXPECT_EQ(AnalysisOf(file).IndividualToView(3), 0);

    AnalysisOf(file).ClearIslandSelection();
    EXPECT_EQ(AnalysisOf(file).GetSelectedIsland(), 0);
    EXPECT_EQ(AnalysisOf(file).GetViewCount(), 10);
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(5), 5);
    EXPECT_EQ(AnalysisOf(file).IndividualToView(3), 3);

    // A valid selection comes first so that the invalid one has something to undo. Without it, a
    // SelectIsland that merely ignored rank 3 would pass as well.
    AnalysisOf(file).SelectIsland(1);
    AnalysisOf(file).SelectIsland(3);  // beyond the count: back to the whole file
    EXPECT_EQ(AnalysisOf(file).GetSelectedIsland(), 0);
    EXPECT_EQ(AnalysisOf(file).GetViewCount(), 10);
    EXPECT_EQ(AnalysisOf(file).ViewToIndividual(2), 2);
}

TEST(Islands, UnlinkedIndividualsAreIslandsOfOneWithoutFamilies)
{
    MemoryCollection file;
    file.Person("One");
    file.Person("Two");
    file.Person("Three");
    ASSERT_EQ(AnalysisOf(file).GetIslandCount(), 3);
    // All three islands have size 1, so ranking by size does not say which comes first. The first
    // members are collected and sorted before the comparison, which keeps the test independent of
    // how ties are broken.
    std::vector<int> firsts;
    for (int rank = 1; rank <= 3; ++rank) {
        EXPECT_EQ(AnalysisOf(file).GetIslandSize(rank), 1);
        EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(rank), 0);
        firsts.push_back(AnalysisOf(file).GetIslandFirstIndividual(rank));
    }
    std::sort(firsts.begin(), firsts.end());
    EXPECT_EQ(firsts, (std::vector<int>{1, 2, 3}));
}

TEST(Islands, ChildrenOfAFamilyWithoutParentsShareAnIsland)
{
    MemoryCollection file;
    const int a = file.Person("Sib /One/");
    const int stranger = file.Person("Stranger");
    const int b = file.Person("Sib /Two/");
    file.Family(0, 0).Children({a, b});
    file.Family(0, 0);  // no member at all: in no island
    // The two islands are {1, 3} and {2}. The empty family adds no third one and is missing from
    // the family counts below, which are 1 and 0.
    ASSERT_EQ(AnalysisOf(file).GetIslandCount(), 2);
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(1), 2);
    EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(1), 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(1), a);
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(b), 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(stranger), 2);
    EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(2), 0);
}

// Cancels at the n-th tick; may also look at the collection from inside a
// tick, as the desktop program's event processing can.
class TickSink : public WProgressSink {
public:
    explicit TickSink(int cancelAt) : cancelAt_(cancelAt) {}
    void Tick() override
    {
        ++ticks;
        // With file set, a tick calls back into the collection in the middle of its own
        // computation. The three Seen flags keep a true once they have found one, while
        // nestedComputed holds the answer of the latest tick.
        if (file) {
            nestedComputed = AnalysisOf(*file).ComputeIslands();
            computingSeen = computingSeen || AnalysisOf(*file).IsComputingIslands();
            computedSeen = computedSeen || AnalysisOf(*file).IslandsComputed();
            // Taken at the first tick alone, with -1 for not yet taken, because the number of
            // islands found can grow between ticks.
            if (firstCountSeen < 0) firstCountSeen = AnalysisOf(*file).GetIslandCount();
            AnalysisOf(*file).SelectIsland(1);
            selectedSeen = selectedSeen || AnalysisOf(*file).GetSelectedIsland() != 0;
        }
    }
    // A cancelAt of 0 never cancels. Otherwise the answer stays true from the tick with that
    // number on, however often it is asked.
    bool IsCancelled() const override { return cancelAt_ > 0 && ticks >= cancelAt_; }

    WABSCollection* file = nullptr;
    int ticks = 0;
    // Starts with the answer the test does not expect, so the check for false cannot pass unless a
    // tick ran and ComputeIslands refused.
    bool nestedComputed = true;
    bool computingSeen = false;
    bool computedSeen = false;
    bool selectedSeen = false;
    int firstCountSeen = -1;

private:
    int cancelAt_;
};

// 300 unlinked individuals: 300 islands, enough steps for several ticks.
void AddLoners(MemoryCollection& file, int count)
{
    for (int i = 0; i < count; ++i) file.Person("Loner");
}

TEST(Islands, CancellingLeavesNoPartialTables)
{
    MemoryCollection file;
    AddLoners(file, 300);
    // The sink cancels at its second tick and the count is still 2 afterwards, so the computation
    // stops there without ticking again.
    TickSink sink(2);
    EXPECT_FALSE(AnalysisOf(file).ComputeIslands(sink));
    EXPECT_EQ(sink.ticks, 2);
    EXPECT_FALSE(AnalysisOf(file).IslandsComputed());
    EXPECT_FALSE(AnalysisOf(file).IsComputingIslands());
    // After a cancelled run the collection answers as if none had been started: no table here, and
    // 0 from the rank query.
    EXPECT_EQ(AnalysisOf(file).GetIndividualIslands(), nullptr);
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(1), 0);

    // The next request starts afresh and completes.
    EXPECT_EQ(AnalysisOf(file).GetIslandCount(), 300);
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(300), 1);
}

TEST(Islands, RequestsFromAProgressTickDoNotStartASecondComputation)
{
    MemoryCollection file;
    AddLoners(file, 300);
    TickSink sink(0);
    sink.file = &file;
    EXPECT_TRUE(AnalysisOf(file).ComputeIslands(sink));
    EXPECT_GT(sink.ticks, 0);
    EXPECT_FALSE(sink.nestedComputed);
    EXPECT_TRUE(sink.computingSeen);
    // IslandsComputed already answers true during a tick, while the nested ComputeIslands returns
    // false. Code that can run inside a tick must therefore ask IsComputingIslands too before it
    // relies on the tables.
    EXPECT_TRUE(sink.computedSeen);
    EXPECT_FALSE(sink.selectedSeen);  // no selection over half-built tables
    EXPECT_GT(sink.firstCountSeen, 0);  // the islands found so far
    EXPECT_LT(sink.firstCountSeen, 300);
    EXPECT_EQ(file.IndividualsBuilt(), 300);
    EXPECT_EQ(AnalysisOf(file).GetIslandCount(), 300);
}

// A chain of generations as a GEDCOM file: individual n is the only child of
// the family whose husband is individual n + 1.
std::string ChainFile(int generations)
{
    // With 3 generations, I1 is the child in F1, I2 the husband in F1 and the child in F2, and I3
    // the husband in F2. The two conditions leave out FAMC for the oldest and FAMS for the
    // youngest, who would otherwise point to families that are not written.
    std::string text = "0 HEAD\n1 CHAR ASCII\n";
    for (int n = 1; n <= generations; ++n) {
        text += "0 @I" + std::to_string(n) + "@ INDI\n1 NAME Gen" + std::to_string(n) + " /Chain/\n";
        if (n < generations) text += "1 FAMC @F" + std::to_string(n) + "@\n";
        if (n > 1) text += "1 FAMS @F" + std::to_string(n - 1) + "@\n";
    }
    for (int n = 1; n < generations; ++n)
        text += "0 @F" + std::to_string(n) + "@ FAM\n1 HUSB @I" + std::to_string(n + 1) + "@\n1 CHIL @I" +
                std::to_string(n) + "@\n";
    return text + "0 TRLR\n";
}

TEST(Islands, ChainOf200000GenerationsNeedsNoDeepCallStack)
{
    // A search that called itself once per generation could nest 200000 calls and exhaust the
    // stack. A chain of n individuals has n - 1 families, hence the 199999 expected below.
    constexpr int kGenerations = 200000;
    // Declared before the collection and so destroyed after it, which keeps the temporary file's
    // object alive as long as the collection read from it.
    test::TempFile gedcom(ChainFile(kGenerations), ".ged");
    WCreateResult created = CreateCollection(gedcom.Path());
    ASSERT_TRUE(created.Collection) << created.ErrorText;
    WABSCollection& file = *created.Collection;
    ASSERT_TRUE(file.Load(SilentProgress()));
    ASSERT_EQ(file.GetIndividualCount(), kGenerations);

    EXPECT_TRUE(AnalysisOf(file).ComputeIslands());
    ASSERT_EQ(AnalysisOf(file).GetIslandCount(), 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandSize(1), kGenerations);
    EXPECT_EQ(AnalysisOf(file).GetIslandFamilyCount(1), kGenerations - 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(1), 1);
    EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(kGenerations), 1);
}

// An individual that forwards everything to another and adds person-to-person
// links, which no reader of the program supplies.
class LinkedIndividual : public WABSIndividual {
public:
    LinkedIndividual(const WABSCollection& owner, std::unique_ptr<WABSIndividual> inner, std::vector<int> links)
        : WABSIndividual(owner), inner_(std::move(inner)), links_(std::move(links))
    {
        // Index belongs to the base class and is not forwarded like the methods below, so it is
        // copied once. It must be read through inner_, because the parameter inner is null after
        // the move.
        Index = inner_->GetIndex();
    }
    int GetLinkCount() override { return static_cast<int>(links_.size()); }
    // Links are numbered from 1, and a number outside the list gives 0. With the links {1, 99, 4},
    // GetLink(2) is 99 and GetLink(4) is 0. The stored values are passed on unchecked, so the
    // caller has to deal with 99 itself.
    int GetLink(int n) override { return n >= 1 && n <= GetLinkCount() ? links_[static_cast<std::size_t>(n - 1)] : 0; }

    void ReleaseData() override {}
    void LoadRecord(int) override {}
    std::string GetIDText() override { return inner_->GetIDText(); }
    std::string GetRefNumber() override { return inner_->GetRefNumber(); }
    std::string GetAFN() override { return inner_->GetAFN(); }
    char GetSex() override { return inner_->GetSex(); }
    const WDate* GetCreateDate() override { return inner_->GetCreateDate(); }
    const WDate* GetChangeDate() override { return inner_->GetChangeDate(); }
    std::unique_ptr<WABSName> GetName() override { return inner_->GetName(); }
    int GetEventCount(int kind) override { return inner_->GetEventCount(kind); }
    std::unique_ptr<WABSVitEvent> GetEvent(int kind, int n) override { return inner_->GetEvent(kind, n); }
    std::unique_ptr<WABSLDSEvent> GetLDSEvent(int kind) override { return inner_->GetLDSEvent(kind); }
    int GetParentFamilyCount() override { return inner_->GetParentFamilyCount(); }
    int GetParentFamily(int n) override { return inner_->GetParentFamily(n); }
    bool GetParentFamilyEx(int n, int& fam, int& f, int& m) override { return inner_->GetParentFamilyEx(n, fam, f, m); }
    int GetMarriageCount() override { return inner_->GetMarriageCount(); }
    int GetMarriage(int n) override { return inner_->GetMarriage(n); }
    bool HasNoParents() override { return inner_->HasNoParents(); }
    bool HasNoMarriages() override { return inner_->HasNoMarriages(); }
    int GetCitationCount() override { return inner_->GetCitationCount(); }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return inner_->GetCitation(n); }
    std::unique_ptr<WABSNote> GetNote() override { return inner_->GetNote(); }
    // The reserved values are an exception to the forwarding: they are reported as absent whatever
    // inner_ holds.
    int GetReservedCount() override { return 0; }
    std::string GetReservedText(int) override { return {}; }
    std::string GetReservedSummary() override { return {}; }
    std::string GetRecordText() override { return inner_->GetRecordText(); }

private:
    std::unique_ptr<WABSIndividual> inner_;
    std::vector<int> links_;
};

class LinkedCollection : public MemoryCollection {
public:
    using MemoryCollection::MemoryCollection;
    // Wraps an individual as it is fetched, so the analysis meets the links through the ordinary
    // interface. The wrapper receives a copy of the list, so links must be filled in before the
    // islands are computed. An individual without an entry gets an empty list.
    std::unique_ptr<WABSIndividual> GetIndividual(int ind) const override
    {
        auto inner = MemoryCollection::GetIndividual(ind);
        if (!inner) return nullptr;
        auto it = links.find(ind);
        return std::make_unique<LinkedIndividual>(*this, std::move(inner),
                                                  it == links.end() ? std::vector<int>{} : it->second);
    }
    std::map<int, std::vector<int>> links;
};

TEST(Islands, WitnessLinksJoinIslandsBothWaysWhenIslandWitIsOn)
{
    for (const bool witnesses : {true, false}) {
        WModelOptions options;
        options.IslandsFollowWitnesses = witnesses;
        LinkedCollection file(options);
        for (int i = 1; i <= 5; ++i) file.Person("P" + std::to_string(i));
        // Only the higher-numbered individual names the link, so the island
        // started at individual 1 must follow it backwards.
        file.links[4] = {1, 99, 4};  // beyond the count and itself: ignored
        file.links[5] = {3};
        if (witnesses) {
            // The islands are {1, 4}, {3, 5} and {2}. The first two tie at size 2 and either may
            // have rank 1, so the checks compare individuals with each other. Rank 3 is certain:
            // individual 2 on its own.
            ASSERT_EQ(AnalysisOf(file).GetIslandCount(), 3);
            EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(1), AnalysisOf(file).GetIslandOfIndividual(4));
            EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(3), AnalysisOf(file).GetIslandOfIndividual(5));
            EXPECT_NE(AnalysisOf(file).GetIslandOfIndividual(1), AnalysisOf(file).GetIslandOfIndividual(3));
            EXPECT_EQ(AnalysisOf(file).GetIslandSize(3), 1);
            EXPECT_EQ(AnalysisOf(file).GetIslandFirstIndividual(3), 2);
        } else {
            // The same links are in place but not followed, and without families the 5 individuals
            // stay apart.
            EXPECT_EQ(AnalysisOf(file).GetIslandCount(), 5);
        }
    }
}

TEST(Islands, RealFilesPartitionEveryIndividualAndRankBySize)
{
    KINLOOM_REQUIRE_TESTDATA();
    for (const char* name : {"large/royal92.ged", "large/pres2020.ged", "large/gramps-example-export.ged"}) {
        WCreateResult created = CreateCollection(test::TestDataPath(name).string());
        ASSERT_TRUE(created.Collection) << name;
        WABSCollection& file = *created.Collection;
        ASSERT_TRUE(file.Load(SilentProgress())) << name;
        const int count = AnalysisOf(file).GetIslandCount();
        // One slot more than there are islands, so that a rank from 1 to count is itself the
        // index. Slot 0 stays unused.
        std::vector<int> members(static_cast<std::size_t>(count) + 1, 0);
        for (int ind = 1; ind <= file.GetIndividualCount(); ++ind) {
            const int rank = AnalysisOf(file).GetIslandOfIndividual(ind);
            // These two checks must end the test on failure, because a rank out of range would
            // index outside members in the increment below.
            ASSERT_GE(rank, 1) << name << " " << ind;
            ASSERT_LE(rank, count) << name << " " << ind;
            ++members[static_cast<std::size_t>(rank)];
        }
        int families = 0;
        for (int rank = 1; rank <= count; ++rank) {
            EXPECT_EQ(members[static_cast<std::size_t>(rank)], AnalysisOf(file).GetIslandSize(rank)) << name << " " << rank;
            if (rank > 1) {
                EXPECT_LE(AnalysisOf(file).GetIslandSize(rank), AnalysisOf(file).GetIslandSize(rank - 1)) << name << " " << rank;
            }
            EXPECT_EQ(AnalysisOf(file).GetIslandOfIndividual(AnalysisOf(file).GetIslandFirstIndividual(rank)), rank) << name;
            families += AnalysisOf(file).GetIslandFamilyCount(rank);
        }
        // The sum may be smaller than the file's number of families, since a family without
        // members lies in no island. Families counted in two islands could push it above.
        EXPECT_LE(families, file.GetMarriageCount()) << name;
    }
    // royal92: one large connected island, hand-checked.
    WCreateResult royal = CreateCollection(test::TestDataPath("large/royal92.ged").string());
    ASSERT_TRUE(royal.Collection->Load(SilentProgress()));
    // The exact numbers belong to this one file. The tests of the islands command expect the same
    // 2939 individuals and 1394 families for rank 1.
    ASSERT_EQ(AnalysisOf(*royal.Collection).GetIslandCount(), 5);
    EXPECT_EQ(AnalysisOf(*royal.Collection).GetIslandSize(1), 2939);
    EXPECT_EQ(AnalysisOf(*royal.Collection).GetIslandFamilyCount(1), 1394);
    EXPECT_EQ(AnalysisOf(*royal.Collection).GetIslandFirstIndividual(1), 1);
}

} // namespace
} // namespace kinloom
