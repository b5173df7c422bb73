// Damaged PAF files: every corruptor of the fixture library either loads
// (and then every record decodes without a read outside the file and without
// an index outside its range) or fails with the one message. Also the faults
// mended in the reader: unchecked header counts, unguarded chains, deleted
// RINs reaching the model, marriages that cannot be located.
#include "PafDecodeAll.h"
#include "PafTestFile.h"

#include "analysis/CollectionAnalysis.h"
#include "paf/PAFIndividual.h"
#include "paf/PAFMarriage.h"
#include "support/PafCorruptors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kinloom::test {
namespace {

using namespace kinloom::test::paf;

class PafDamage : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { image_ = BuildPaf(SampleTree(), V()); }
    int V() const { return GetParam(); }
    std::string Message() const { return "Invalid PAF " + std::to_string(V() / 100) + " File"; }
    const PafLayout& L() const { return image_.layout; }
    const std::string& Bytes() const { return image_.bytes; }

    // Loads the bytes; when they load, decodes everything and checks that no
    // count is larger than the file has room for.
    OpenedPaf LoadAndDecode(const std::string& bytes, const std::string& what)
    {
        OpenedPaf paf = OpenPaf(bytes);
        if (!paf.Collection) return paf;
        const DecodeReport report = DecodeAll(*paf);
        for (const std::string& p : report.Problems) ADD_FAILURE() << what << ": " << p;
        const std::uint64_t size = bytes.size();
        EXPECT_LE(std::uint64_t(paf->GetHighestRIN()) * paf->Shape(kinloom::paf::kTypeIndividual).Size, size) << what;
        EXPECT_LE(std::uint64_t(paf->GetMarriageCount()) * paf->Shape(kinloom::paf::kTypeMarriage).Size, size) << what;
        EXPECT_LE(std::uint64_t(paf->GetNoteCount()) * 256, size) << what;
        EXPECT_LE(std::uint64_t(paf->GetSourceCount()) * paf->Shape(kinloom::paf::kTypeSource).Size, size) << what;
        return paf;
    }

    // Applies a link corruption and loads the result.
    OpenedPaf WithLink(PafLink link, int number, std::uint32_t value)
    {
        const std::string what = "link " + std::to_string(int(link)) + " of " + std::to_string(number) + " = " + std::to_string(value);
        OpenedPaf paf = LoadAndDecode(SetLink(L(), Bytes(), link, number, value).bytes, what);
        EXPECT_TRUE(paf.Collection) << what << ": " << paf.Error;
        return paf;
    }

    PafImage image_;
};

TEST_P(PafDamage, EveryCutOfTheFileLoadsOrFailsWithTheMessage)
{
    int loaded = 0, failed = 0;
    for (std::uint64_t cut : CutPoints(L())) {
        OpenedPaf paf = LoadAndDecode(Truncate(Bytes(), cut).bytes, "cut at " + std::to_string(cut));
        if (paf.Collection) {
            ++loaded;
            continue;
        }
        ++failed;
        // The version text ends at byte 11 at the latest; a shorter file names no layout.
        EXPECT_EQ(paf.Error, cut < 11 ? "Unknown PAF file format" : Message()) << "cut at " << cut;
    }
    EXPECT_GT(loaded, 0);
    EXPECT_GT(failed, 0);
}

TEST_P(PafDamage, AbsurdHeaderCountsFailTheLoadOrAreCutToTheRecordsPresent)
{
    const std::uint32_t huge = 0x7FFFFFFF;
    struct Case {
        PafHeaderField field;
        std::uint32_t value;
        bool fails;
        int individuals = 9;
    };
    std::vector<Case> cases = {
        {PafHeaderField::HighestRin, huge, true},
        {PafHeaderField::HighestRin, 0xFFFFFFFF, true},
        {PafHeaderField::HighestRin, 1000, true},
        {PafHeaderField::MarriageCount, huge, false},
        {PafHeaderField::NoteCount, 0xFFFFFFFF, false},
        {PafHeaderField::SourceCount, huge, false},
        {PafHeaderField::FirstDeletedRin, huge, false, 11},  // no deleted chain any more
        {PafHeaderField::FirstDeletedMrin, 0xFFFFFFFF, false},
        // PAF 3 has no group count; PAF 4/5 bound it by the layout and by the groups present.
        {PafHeaderField::GroupCount, 1000000, V() != 300},
        {PafHeaderField::GroupCount, 2, V() != 300},
        {PafHeaderField::GroupCount, 0, V() != 300},
    };
    if (V() == 400) {
        cases.push_back({PafHeaderField::TypeCountBlock, 0, true});
        cases.push_back({PafHeaderField::TypeCountBlock, 1, true});  // the map, not a type-count block
        cases.push_back({PafHeaderField::TypeCountBlock, 3, true});
        cases.push_back({PafHeaderField::TypeCountBlock, 0xFFFFFFFF, true});
    }
    for (const Case& c : cases) {
        const std::string what = "field " + std::to_string(int(c.field)) + " = " + std::to_string(c.value);
        OpenedPaf paf = LoadAndDecode(SetHeaderField(L(), Bytes(), c.field, c.value).bytes, what);
        if (c.fails) {
            EXPECT_EQ(paf.Error, Message()) << what;
        } else {
            ASSERT_TRUE(paf.Collection) << what << ": " << paf.Error;
            EXPECT_EQ(paf->GetIndividualCount(), c.individuals) << what;
        }
    }
    // A cut count leaves the records that exist: the marriage slots of one block.
    OpenedPaf cut = OpenPaf(SetHeaderField(L(), Bytes(), PafHeaderField::MarriageCount, huge).bytes);
    ASSERT_TRUE(cut.Collection);
    EXPECT_EQ(cut->GetMarriageCount(), cut->Shape(kinloom::paf::kTypeMarriage).PerBlock);
    EXPECT_EQ(cut->GetMarriage(1)->GetHusband(), 1);
    EXPECT_EQ(cut->GetMarriage(cut->GetMarriageCount())->GetSpouseCount(), 0);
}

TEST_P(PafDamage, CyclicChainsEndWhereTheyComeBack)
{
    struct Case {
        const char* chain;
        PafLink link;
        std::size_t backTo;
        std::function<void(WPAFCollection&)> check;
    };
    std::vector<Case> cases = {
        {"citations:I4.birth", PafLink::CitationNext, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(4)->GetEvent(kEventBirth, 1)->GetCitationCount(), 2); }},
        {"deleted:I", PafLink::DeletedIndividualNext, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetDeletedIndividualCount(), 2); }},
        {"deleted:F", PafLink::DeletedMarriageNext, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetDeletedMarriageCount(), 1); }},
        {"marriages:I1", PafLink::MarriageHusbandNext, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(1)->GetMarriageCount(), 2); }},
        {"children:F1", PafLink::ChildLinkNextInFamily, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetMarriage(1)->GetChildCount(), 2); }},
        {"parents:I4", PafLink::ChildLinkNextOfChild, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(4)->GetParentFamilyCount(), 1); }},
        {"note:1", PafLink::NotePieceNext, 0,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetNote(1)->GetLineCount(), 5); }},
        {"note:1", PafLink::NotePieceNext, 1,
         [](WPAFCollection& c) { EXPECT_EQ(c.GetNote(1)->GetLineCount(), 5); }},
    };
    if (V() != 300)
        cases.push_back({"otherEvents:I9", PafLink::OtherEventNext, 0,
                         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(8)->GetEventCount(kEventOther), 2); }});
    if (V() == 500) {
        cases.push_back({"nameText:I4", PafLink::ChainedTextNext, 0,
                         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(4)->GetAFN(), "9XYZ-8WV"); }});
        cases.push_back({"nameText:I2", PafLink::ChainedTextNext, 0,
                         [](WPAFCollection& c) { EXPECT_EQ(c.GetIndividual(2)->GetRefNumber(), ""); }});
    }
    for (const Case& c : cases) {
        const std::string what = std::string(c.chain) + " back to " + std::to_string(c.backTo);
        OpenedPaf paf = LoadAndDecode(CloseChain(L(), Bytes(), c.chain, c.link, c.backTo).bytes, what);
        ASSERT_TRUE(paf.Collection) << what << ": " << paf.Error;
        SCOPED_TRACE(what);
        c.check(*paf);
    }
}

TEST_P(PafDamage, LinksOfMinusOneAndBeyondTheFileReadAsAbsent)
{
    const std::uint32_t none = kLinkMinusOne;
    {
        OpenedPaf paf = WithLink(PafLink::IndividualFirstMarriage, 1, none);
        EXPECT_EQ(paf->GetIndividual(1)->GetMarriageCount(), 0);
        EXPECT_TRUE(paf->GetIndividual(1)->HasNoMarriages());
    }
    {
        OpenedPaf paf = WithLink(PafLink::IndividualFirstParentLink, 10, RecordNumberBeyondBlocks(L(), kChildLink));
        auto emma = paf->GetIndividual(9);
        EXPECT_EQ(emma->GetParentFamilyCount(), 0);
        EXPECT_EQ(emma->GetLDSEvent(kLDSSealingToParents), nullptr);
        EXPECT_EQ(paf->GetFather(9), 0);
    }
    for (std::uint32_t v : {none, RecordNumberBeyondBlocks(L(), kNotePiece)})
        EXPECT_EQ(WithLink(PafLink::IndividualNote, 1, v)->GetIndividual(1)->GetNote(), nullptr);
    for (std::uint32_t v : {none, RecordNumberBeyondBlocks(L(), kCitation)}) {
        EXPECT_EQ(WithLink(PafLink::IndividualFirstCitation, 1, v)->GetIndividual(1)->GetCitationCount(), 0);
        EXPECT_EQ(WithLink(PafLink::BirthFirstCitation, 4, v)->GetIndividual(4)->GetEvent(kEventBirth, 1)->GetCitationCount(), 0);
        EXPECT_EQ(WithLink(PafLink::CitationNext, 1, v)->GetIndividual(1)->GetEvent(kEventBirth, 1)->GetCitationCount(), 1);
    }
    // The first place part of PAF 3/4 (the whole place of PAF 5).
    for (std::uint32_t v : {none, TextOffsetBeyondFile(L())})
        EXPECT_EQ(WithLink(PafLink::BirthPlace, 1, v)->GetIndividual(1)->GetEventPlaceText(kEventBirth, 1),
                  V() == 500 ? "" : "Yorkshire, England");
    {
        OpenedPaf paf = WithLink(PafLink::IndividualFirstText, 2, TextOffsetBeyondFile(L()));
        EXPECT_EQ(paf->GetIndividual(2)->GetSurname(), "");
    }
    for (std::uint32_t v : {none, 9999u}) {
        OpenedPaf paf = WithLink(PafLink::MarriageHusband, 1, v);
        EXPECT_EQ(paf->GetMarriage(1)->GetHusband(), 0);
        EXPECT_EQ(paf->GetMarriage(1)->GetSpouseCount(), 1);
    }
    EXPECT_EQ(WithLink(PafLink::MarriageFirstChildLink, 1, none)->GetMarriage(1)->GetChildCount(), 0);
    // A child link naming no family, or no individual, is left out.
    EXPECT_EQ(WithLink(PafLink::ChildLinkFamily, 1, none)->GetIndividual(4)->GetParentFamilyCount(), 0);
    EXPECT_EQ(WithLink(PafLink::ChildLinkFamily, 1, 99)->GetIndividual(4)->GetParentFamilyCount(), 0);
    EXPECT_EQ(WithLink(PafLink::ChildLinkChild, 1, none)->GetMarriage(1)->GetChildCount(), 1);
    EXPECT_EQ(WithLink(PafLink::ChildLinkChild, 1, 12345)->GetMarriage(1)->GetChildCount(), 1);
    {
        OpenedPaf paf = WithLink(PafLink::CitationSource, 1, none);  // citation 1: John's record citation
        EXPECT_EQ(paf->GetIndividual(1)->GetCitation(1)->GetSource(), nullptr);
        EXPECT_EQ(paf->GetIndividual(1)->GetCitationsText(), "1) HO 107/2319 f. 12");
    }
    EXPECT_EQ(WithLink(PafLink::SourceRepository, 1, RecordNumberBeyondBlocks(L(), kRepository))->GetSource(1)->GetRepoIndex(), 0);
    EXPECT_EQ(WithLink(PafLink::SourceNote, 1, none)->GetSource(1)->GetNote(), nullptr);
    // The deleted chain ends early: RIN 11 becomes a (nameless) live individual.
    EXPECT_EQ(WithLink(PafLink::DeletedIndividualNext, 6, none)->GetIndividualCount(), 10);
    if (V() != 300) {
        OpenedPaf paf = WithLink(PafLink::OtherEventType, 1, none);
        EXPECT_EQ(paf->GetIndividual(7)->GetEvent(kEventOther, 1)->GetEventName(), "");
        OpenedPaf noText = WithLink(PafLink::OtherEventDescription, 1, TextOffsetBeyondFile(L()));
        EXPECT_EQ(noText->GetIndividual(7)->GetEvent(kEventOther, 1)->GetNoteText(), "");
        EXPECT_EQ(WithLink(PafLink::IndividualFirstOtherEvent, 9, none)->GetIndividual(8)->GetEventCount(kEventOther), 0);
    }
}

// A deleted or out-of-range RIN never reaches the model as -1: as a spouse it
// is 0, as a child it is left out, and nobody gains a deleted parent.
TEST_P(PafDamage, DeletedAndOutOfRangeRINsNeverReachTheModel)
{
    PafTree tree;
    tree.people.resize(5);
    for (int i = 0; i < 5; ++i) tree.people[static_cast<std::size_t>(i)].given = "P" + std::to_string(i + 1);
    tree.people[1].deleted = true;  // RIN 2
    tree.families.push_back({2, 99, {{2, {}}, {3, {}}, {77, {}}, {-1, {}}}, {}, {}, 0, false});
    tree.families.push_back({1, 2, {{4, {}}}, {}, {}, 0, false});
    OpenedPaf paf = LoadAndDecode(WritePaf(tree, V()), "deleted spouses");
    ASSERT_TRUE(paf.Collection) << paf.Error;
    ASSERT_EQ(paf->GetIndividualCount(), 4);
    auto f1 = paf->GetMarriage(1);
    EXPECT_EQ(f1->GetHusband(), 0);
    EXPECT_EQ(f1->GetWife(), 0);
    EXPECT_EQ(f1->GetSpouseCount(), 0);
    ASSERT_EQ(f1->GetChildCount(), 1);
    EXPECT_EQ(f1->GetChild(1), 2);  // RIN 3
    auto f2 = paf->GetMarriage(2);
    EXPECT_EQ(f2->GetHusband(), 1);
    EXPECT_EQ(f2->GetWife(), 0);
    EXPECT_EQ(f2->GetOtherSpouse(1), 0);
    const int child = paf->RINToIndex(4);
    EXPECT_EQ(paf->GetFather(child), 1);
    EXPECT_EQ(paf->GetMother(child), 0);
    EXPECT_EQ(paf->CountParents(child), 1);
    EXPECT_EQ(paf->CountParents(2), 0);
    EXPECT_EQ(AnalysisOf(*paf).CountAncestors(2), 0);
    EXPECT_EQ(AnalysisOf(*paf).CountDescendants(1), 1);
    EXPECT_EQ(paf->GetSpouse(1, 1), 0);
    for (int rin : {2, 77, 99}) EXPECT_EQ(paf->FindIndividual(std::to_string(rin)), 0) << rin;
}

TEST_P(PafDamage, MarriagesThatCannotBeLocatedAreNone)
{
    // No marriage block is counted in group 0: no MRIN can be located.
    const std::string bytes = SetTypeCount(L(), Bytes(), 0, kMarriage, 0).bytes;
    OpenedPaf paf = LoadAndDecode(V() == 400 ? SetHeaderTypeCount(L(), bytes, 0, kMarriage, 0).bytes : bytes, "no marriages");
    ASSERT_TRUE(paf.Collection) << paf.Error;
    for (int fam = 1; fam <= paf->GetMarriageCount(); ++fam) EXPECT_EQ(paf->GetMarriage(fam), nullptr) << fam;
    EXPECT_EQ(paf->GetIndividual(1)->GetMarriageCount(), 0);
    EXPECT_EQ(paf->GetFather(4), 0);
    EXPECT_EQ(paf->GetDeletedMarriageCount(), 0);
    EXPECT_EQ(paf->GetSummaryText(1).find("Spouse"), std::string::npos);
}

TEST_P(PafDamage, TypeCountsAndMapsThatDisagreeNeverLeadOutsideTheLists)
{
    PafTree tree;
    tree.people.resize(40);
    tree.people[39].given = "Last";
    const PafImage image = BuildPaf(tree, V());
    const auto& blocks = image.layout.blocks.at(kIndividual);
    ASSERT_EQ(blocks.size(), 2u);
    // The table claims 50 individual blocks where the map lists 2: the 40 located, nothing past them.
    std::string more = SetTypeCount(image.layout, image.bytes, 0, kIndividual, 50).bytes;
    if (V() == 400) more = SetHeaderTypeCount(image.layout, more, 0, kIndividual, 50).bytes;
    OpenedPaf paf = LoadAndDecode(more, "type count 50");
    ASSERT_TRUE(paf.Collection) << paf.Error;
    EXPECT_EQ(paf->GetIndividual(40)->GetFullName(false), "Last //");
    EXPECT_EQ(paf->LocateRecord(2 * paf->Shape(kinloom::paf::kTypeIndividual).PerBlock + 1, kinloom::paf::kTypeIndividual), 0u);
    EXPECT_EQ(paf->LocateRecord(1000, kinloom::paf::kTypeIndividual), 0u);
    // The table counts one block: the individuals of the second are absent.
    std::string fewer = SetTypeCount(image.layout, image.bytes, 0, kIndividual, 1).bytes;
    if (V() == 400) fewer = SetHeaderTypeCount(image.layout, fewer, 0, kIndividual, 1).bytes;
    OpenedPaf one = LoadAndDecode(fewer, "type count 1");
    ASSERT_TRUE(one.Collection) << one.Error;
    const int perBlock = one->Shape(kinloom::paf::kTypeIndividual).PerBlock;
    EXPECT_NE(one->GetIndividual(perBlock), nullptr);
    EXPECT_EQ(one->GetIndividual(perBlock + 1), nullptr);
    // The map loses the second block: more individuals than slots, the file is not read.
    OpenedPaf lost = OpenPaf(SetMapByte(image.layout, image.bytes, blocks[1].group, blocks[1].block, 0).bytes);
    EXPECT_EQ(lost.Error, Message());
    // A group map that does not mark itself: PAF 4/5 refuse the file, PAF 3 reads no map marks.
    OpenedPaf unmarked = LoadAndDecode(SetMapByte(image.layout, image.bytes, 0, 0, 0).bytes, "unmarked map");
    if (V() == 300) EXPECT_TRUE(unmarked.Collection) << unmarked.Error;
    else EXPECT_EQ(unmarked.Error, Message());
}

// Text records are reached by offset only: the block a text link points into
// is not asked for its type.
TEST_P(PafDamage, TextLinksAreFollowedWhateverTheTypeOfTheirBlock)
{
    const PafBlockRef text = L().blocks.at(kText).front();
    OpenedPaf paf = LoadAndDecode(SetMapByte(L(), Bytes(), text.group, text.block, 0).bytes, "text block freed");
    ASSERT_TRUE(paf.Collection) << paf.Error;
    EXPECT_EQ(paf->GetIndividual(1)->GetFullName(false), "John Henry /Smith/");
}

TEST(PafDamage5, ANameLongerThanTheFileIsCutAtItsEnd)
{
    PafTree tree;
    tree.people.resize(2);
    tree.people[1].given = "Zed";
    tree.people[1].surname = "Last";
    const PafImage image = BuildPaf(tree, 500);
    const std::uint64_t name = static_cast<std::uint64_t>(image.layout.Chain("nameText:I2").front());
    std::string bytes = PatchU16(image.bytes, name + 13, 0xFFFF).bytes;
    // The text blocks come last: cut the file 30 bytes into the name record.
    bytes.resize(name + 30);
    OpenedPaf paf = OpenPaf(bytes);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    auto person = paf->GetIndividual(2);
    ASSERT_TRUE(person);
    EXPECT_EQ(person->GetGivenName(), "Zed");
    EXPECT_EQ(person->GetSurname(), "Last");
    EXPECT_EQ(person->GetName()->GetSuffix(), "");
}

TEST(PafDamage5, RecordObjectsOverABadOffsetRaiseTheirMessage)
{
    OpenedPaf paf = OpenPaf(SampleTree(), 500);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    const std::uint64_t size = paf->GetFile().FileSize();
    try {
        WPAF5Individual individual(*paf, size - 10, 1);
        ADD_FAILURE() << "no exception";
    } catch (const WError& e) {
        EXPECT_EQ(std::string(e.what()), "Error getting pointer to individual " + std::to_string(size - 10));
    }
    try {
        WPAF5Marriage marriage(*paf, size + 100, 1);
        ADD_FAILURE() << "no exception";
    } catch (const WError& e) {
        EXPECT_EQ(std::string(e.what()), "Error getting pointer to marriage " + std::to_string(size + 100));
    }
    // Offset 0 is no record: an empty object, no exception.
    WPAF5Marriage none(*paf, 0, 1);
    EXPECT_EQ(none.GetHusband(), 0);
    EXPECT_EQ(none.GetChildCount(), 0);
    EXPECT_EQ(none.GetMarriagePlaceText(), "");
}

INSTANTIATE_TEST_SUITE_P(, PafDamage, ::testing::ValuesIn(kPafVersions),
                         [](const auto& info) { return "PAF" + std::to_string(info.param / 100); });

} // namespace
} // namespace kinloom::test
