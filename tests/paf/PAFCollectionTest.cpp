// The PAF collection: layout detection through the factory, the header rows,
// counts, RIN numbering and record location in every layout, on files made by
// the fixture writer.
#include "PafTestFile.h"

#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kinloom::test {
namespace {

using namespace kinloom::test::paf;

// n people "Given<i> /Surname/", one family per two of them with the next as child.
PafTree People(int n)
{
    PafTree tree;
    for (int i = 1; i <= n; ++i) {
        PafPerson p;
        p.sex = i % 2 ? 'M' : 'F';
        p.given = "Given" + std::to_string(i);
        p.surname = "Surname";
        // The day stays within 1 to 28, so it exists in whichever month comes up: i = 30 gives
        // year 1830, month 7, day 3.
        p.birth.date = PafDate::Day(1800 + i, 1 + i % 12, 1 + i % 28);
        tree.people.push_back(p);
    }
    // Steps by three, since each family uses up husband, wife and child. The bound keeps the child
    // inside the tree, so with n = 50 the last family is 46, 47, 48 and persons 49 and 50 stay
    // without one.
    for (int i = 1; i + 2 <= n; i += 3) {
        PafFamily f;
        f.husband = i;
        f.wife = i + 1;
        f.children = {{i + 2, {}}};
        tree.families.push_back(f);
    }
    return tree;
}

// The parameter is the layout version, such as 500. It is passed to the writer and also picks the
// expected values where the layouts differ.
class PafCollectionLayouts : public ::testing::TestWithParam<int> {
protected:
    int V() const { return GetParam(); }
};

// Flattens the header records to label and value pairs, so that one comparison covers the texts,
// their order and the number of rows.
std::vector<std::pair<std::string, std::string>> Rows(const WPAFCollection& c)
{
    std::vector<std::pair<std::string, std::string>> rows;
    for (const GenHeaderRec& r : c.GetHeaderInfo()) rows.emplace_back(r.Label, r.Value);
    return rows;
}

TEST_P(PafCollectionLayouts, TheSampleTreeOpensWithItsCountsAndHeaderRows)
{
    OpenedPaf paf = OpenPaf(SampleTree(), V());
    // The arrow below reaches through to the collection, so the test must stop here when there is
    // none; Error then tells why.
    ASSERT_TRUE(paf.Collection) << paf.Error;
    EXPECT_EQ(paf->GetVersion(), V());
    EXPECT_EQ(paf->GetFileType(), kFileTypePAF);
    // Deleted people are left out here and counted separately below, while the marriage count
    // keeps its deleted record.
    EXPECT_EQ(paf->GetIndividualCount(), 9);
    EXPECT_EQ(paf->GetMarriageCount(), 4);  // the highest MRIN, the deleted one included
    EXPECT_EQ(paf->GetNoteCount(), 4);
    EXPECT_EQ(paf->GetSourceCount(), 2);
    EXPECT_EQ(paf->GetDeletedIndividualCount(), 2);
    EXPECT_EQ(paf->GetDeletedMarriageCount(), 1);
    EXPECT_EQ(paf->GetHeaderText(), "");
    EXPECT_EQ(paf->GetDatabaseInfo(), "N/A/");
    // The size varies with the layout written, so only the characters are checked: digits and
    // grouping commas.
    EXPECT_EQ(paf->GetFileSizeText().find_first_not_of("0123456789,"), std::string::npos);
    EXPECT_FALSE(paf->GetFileDateText().empty());

    using R = std::vector<std::pair<std::string, std::string>>;
    const std::string v = std::to_string(V());
    // Version 500 gives five rows, without title, print identifier or flags, and shows its version
    // as "5.2". The other layouts give twelve rows and repeat the plain version number.
    if (V() == 500) {
        EXPECT_EQ(Rows(*paf), (R{{"Source", "PAF"}, {"Oldest Version", "500"}, {"Version", "5.2"},
                                 {"Deleted Individuals", "2"}, {"Deleted Marriages", "1"}}));
    } else {
        EXPECT_EQ(Rows(*paf), (R{{"Source", "PAF"}, {"Oldest Version", v}, {"Version", v},
                                 {"Title", "Smith family of Leeds"}, {"Print Identifier", "RIN/MRIN"},
                                 {"Deleted Individuals", "2"}, {"Deleted Marriages", "1"},
                                 {"Verify names", "Yes"}, {"Exact Match", "No"}, {"Display LDS", "Yes"},
                                 {"Force Uppercase", "No"}, {"Auto Cap", "Yes"}}));
    }
}

TEST(PafHeader, FlagsAndPrintIdentifierRows)
{
    // A letter with no known meaning, here 'X', still yields its row, but with an empty value, so
    // the row count stays at twelve.
    const std::pair<std::uint8_t, const char*> identifiers[] = {{'A', "AFN"}, {'I', "ID"}, {'N', "None"},
                                                                {'R', "RIN/MRIN"}, {'X', ""}};
    for (auto [flag, text] : identifiers) {
        PafTree tree = People(3);
        // In order the bytes feed verify names, exact match, display LDS, print identifier, force
        // uppercase and auto cap. The identifier is the fourth byte but comes out earlier, as row
        // 4, ahead of the yes/no rows 7 to 11.
        tree.header.flags = {0, 1, 2, flag, 1, 0};
        tree.header.title = "Caf\xC3\xA9";
        OpenedPaf paf = OpenPaf(tree, 400);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        const auto rows = Rows(*paf);
        ASSERT_EQ(rows.size(), 12u);
        EXPECT_EQ(rows[3].second, "Café");  // checked UTF-8
        EXPECT_EQ(rows[4].second, text);
        EXPECT_EQ(rows[7].second, "No");   // verify names 0
        EXPECT_EQ(rows[8].second, "Yes");  // exact match 1
        EXPECT_EQ(rows[9].second, "No");   // display LDS 2: only 1 is yes
        EXPECT_EQ(rows[10].second, "Yes");
        EXPECT_EQ(rows[11].second, "No");
    }
}

TEST_P(PafCollectionLayouts, IndividualsAreNumberedInRINOrderWithoutTheDeleted)
{
    PafTree tree = People(6);
    // The two families would name RINs 2 and 5 as wives; without them the deletions affect nothing
    // but the numbering.
    tree.families.clear();
    tree.people[1].deleted = tree.people[4].deleted = true;  // RINs 2 and 5
    OpenedPaf paf = OpenPaf(tree, V());
    ASSERT_TRUE(paf.Collection) << paf.Error;
    EXPECT_EQ(paf->GetIndividualCount(), 4);
    // The highest RIN still spans the deleted records, so it can exceed the count of individuals.
    EXPECT_EQ(paf->GetHighestRIN(), 6);
    // Indices run from 1 without gaps over the live people: index 3 is RIN 4 because RIN 2 is
    // skipped. Indices 0 and 5 lie outside and give 0.
    const int rins[] = {0, 1, 3, 4, 6, 0};
    for (int ind = 0; ind <= 5; ++ind) EXPECT_EQ(paf->IndexToRIN(ind), rins[ind]) << ind;
    const int indices[] = {0, 1, 0, 2, 3, 0, 4, 0};  // RIN 0..7; a deleted RIN is no individual
    for (int rin = 0; rin <= 7; ++rin) EXPECT_EQ(paf->RINToIndex(rin), indices[rin]) << rin;
    EXPECT_EQ(paf->RINToIndex(-1), 0);
    // The text is a RIN and the answer an index, so "6" gives 4. A leading space or plus sign is
    // accepted; trailing letters, deleted RINs and numbers too large for an int give 0.
    const std::pair<const char*, int> ids[] = {{"6", 4}, {" 3", 2}, {"+4", 3}, {"5", 0}, {"2", 0}, {"x", 0},
                                               {"0", 0}, {"-1", 0}, {"", 0}, {"3x", 0}, {"99999999999", 0}};
    for (auto [text, index] : ids) EXPECT_EQ(paf->FindIndividual(text), index) << '"' << text << '"';

    auto fourth = paf->GetIndividual(4);
    ASSERT_TRUE(fourth);
    EXPECT_EQ(fourth->GetIDText(), "6");
    // The object's own GetIndex is the RIN, not the running index 4 it was fetched with.
    EXPECT_EQ(fourth->GetIndex(), 6);
    EXPECT_EQ(fourth->GetFullName(false), "Given6 /Surname/");
    for (int ind : {-1, 0, 5, 6}) EXPECT_EQ(paf->GetIndividual(ind), nullptr) << ind;
}

TEST_P(PafCollectionLayouts, RecordsOutsideTheirRangesAreNone)
{
    OpenedPaf paf = OpenPaf(SampleTree(), V());
    ASSERT_TRUE(paf.Collection) << paf.Error;
    // The sample has 4 marriages, 4 notes and 2 sources, so 5, 5 and 3 are the first numbers past
    // the end.
    for (int fam : {-1, 0, 5}) EXPECT_EQ(paf->GetMarriage(fam), nullptr) << fam;
    for (int n : {-1, 0, 5}) EXPECT_EQ(paf->GetNote(n), nullptr) << n;
    for (int n : {-1, 0, 3}) EXPECT_EQ(paf->GetSource(n), nullptr) << n;
    for (int n : {-1, 0, 1000}) EXPECT_EQ(paf->GetRepo(n), nullptr) << n;
    EXPECT_NE(paf->GetMarriage(3), nullptr) << "a deleted MRIN stays addressable";
    EXPECT_NE(paf->GetRepo(1), nullptr);
    // Offset 0 stands for "not located". These type numbers and record numbers below 1 both end
    // there instead of raising an error.
    for (int type : {0, 9, 40, 99}) EXPECT_EQ(paf->LocateRecord(1, type), 0u) << type;
    EXPECT_EQ(paf->LocateRecord(0, kinloom::paf::kTypeIndividual), 0u);
    EXPECT_EQ(paf->LocateRecord(-3, kinloom::paf::kTypeIndividual), 0u);
}

TEST_P(PafCollectionLayouts, NothingIsLocatedBeforeLoad)
{
    // The false leaves the collection unloaded: the layout is already chosen and the object
    // exists, but no record can be reached yet.
    OpenedPaf paf = OpenPaf(WritePaf(SampleTree(), V()), false);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    EXPECT_EQ(paf->GetIndividualCount(), 0);
    EXPECT_EQ(paf->GetMarriageCount(), 0);
    EXPECT_EQ(paf->GetIndividual(1), nullptr);
    EXPECT_EQ(paf->GetSubmitter(), nullptr);
    EXPECT_TRUE(paf->GetHeaderInfo().empty());
    EXPECT_EQ(paf->LocateRecord(1, kinloom::paf::kTypeIndividual), 0u);
    // Counting loads a copy and leaves this one as it is.
    EXPECT_EQ(paf->CountIndividualRecords(), 9);
    EXPECT_FALSE(paf->IsLoaded());
    EXPECT_TRUE(paf->Load(SilentProgress()));
    EXPECT_EQ(paf->CountIndividualRecords(), 9);
}

// Every record the writer placed is found where it put it, with the blocks of
// the types interleaved, free blocks between them, and several groups.
TEST_P(PafCollectionLayouts, LocateRecordFindsEverySlotTheWriterFilled)
{
    PafTree tree = People(50);
    for (int i = 0; i < 40; ++i) tree.notes.push_back({std::string(300 + i, 'n'), {}});
    for (int i = 0; i < 20; ++i) tree.sources.push_back({"Author", "Title " + std::to_string(i), "", "", 0, 0, 0});
    // The 70 citations, like the 50 people, need a second block, which the limit of one block per
    // group then moves to another group.
    tree.people[0].citations.resize(70, {1, "page", 0});
    tree.people[1].otherEvents = {{"Occupation", "Weaver", {}}, {"Residence", "", {}}};
    PafWriteOptions options;
    options.interleaveTypes = true;
    options.freeBlockGaps = true;
    options.maxBlocksPerGroup = {{kIndividual, 1}, {kCitation, 1}};  // the second block of each goes to group 1
    // The image keeps the offsets the writer used, and these serve as expected values independent
    // of the reader's own block arithmetic.
    const PafImage image = BuildPaf(tree, V(), options);
    ASSERT_EQ(image.layout.groups, 2);
    OpenedPaf paf = OpenPaf(image.bytes);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    int checked = 0;
    for (const auto& [type, offsets] : image.layout.records) {
        // Record numbers start at 1 and the offset list at 0, hence n - 1.
        for (std::size_t n = 1; n <= offsets.size(); ++n, ++checked)
            ASSERT_EQ(paf->LocateRecord(static_cast<int>(n), type), offsets[n - 1]) << "type " << type << " record " << n;
        // Past the slots of the type's blocks nothing is located.
        const auto& blocks = image.layout.blocks.at(type);
        // The limit is the room in the blocks, not the number of records written: two blocks of p
        // slots make 2p + 1 the first number that must fail.
        const int slots = static_cast<int>(blocks.size()) * paf->Shape(type).PerBlock;
        EXPECT_EQ(paf->LocateRecord(slots + 1, type), 0u) << "type " << type;
    }
    // Guards against a layout with few or no records, with which the loops above would pass
    // without proving much.
    EXPECT_GT(checked, 200);
    // The first record of the second block: slot 0 of that block.
    const int perBlock = paf->Shape(kinloom::paf::kTypeIndividual).PerBlock;
    EXPECT_EQ(paf->GetIndividualOffset(perBlock + 1), image.layout.blocks.at(kIndividual)[1].offset);
    EXPECT_EQ(image.layout.blocks.at(kIndividual)[1].group, 1);
    EXPECT_EQ(paf->GetIndividualCount(), 50);
    // Nobody is deleted, so index 50 is RIN 50. It lies in the second block, which shows that the
    // model also reads across groups.
    auto last = paf->GetIndividual(50);
    ASSERT_TRUE(last);
    EXPECT_EQ(last->GetFullName(false), "Given50 /Surname/");
}

TEST_P(PafCollectionLayouts, FilesTooShortForTheirHeaderAndFirstMapFailWithTheMessage)
{
    const std::string bytes = WritePaf(SampleTree(), V());
    const std::string message = "Invalid PAF " + std::to_string(V() / 100) + " File";
    // Header plus one map of 8192 bytes: 20480 for version 500, 12288 for the others. The last
    // size tried is one byte short of that.
    const std::uint64_t needed = (V() == 500 ? 12288 : 4096) + 8192;
    // Even 12 bytes hold the whole version text, so the layout is recognised and the error is its
    // own message, not the one for an unknown format.
    for (std::uint64_t size : {std::uint64_t(12), std::uint64_t(300), std::uint64_t(4096), needed - 1}) {
        OpenedPaf paf = OpenPaf(bytes.substr(0, size));
        EXPECT_EQ(paf.Error, message) << size;
    }
}

TEST_P(PafCollectionLayouts, LoadStopsWhenTheSinkCancels)
{
    struct Cancel : WProgressSink {
        bool IsCancelled() const override { return true; }
    } cancel;
    OpenedPaf paf = OpenPaf(WritePaf(People(2500), V()), false);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    // A cancelled load returns false and leaves no partly filled counts or records. The same
    // object can then be loaded again in full.
    EXPECT_FALSE(paf->Load(cancel));
    EXPECT_EQ(paf->GetIndividualCount(), 0);
    EXPECT_EQ(paf->GetIndividual(1), nullptr);
    EXPECT_TRUE(paf->Load(SilentProgress()));
    EXPECT_EQ(paf->GetIndividualCount(), 2500);
}

// The suite has no prefix, and the lambda names each run by its major version, so 500 becomes
// PAF5.
INSTANTIATE_TEST_SUITE_P(, PafCollectionLayouts, ::testing::ValuesIn(kPafVersions),
                         [](const auto& info) { return "PAF" + std::to_string(info.param / 100); });

} // namespace
} // namespace kinloom::test
