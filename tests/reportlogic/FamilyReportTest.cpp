// The family group report: who is printed as husband and wife, the couple's
// blocks and the children's.
#include "ReportTestSupport.h"
#include "model/ABSIndividual.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

using Texts = std::vector<std::string>;

// The marriage is a number from 1 among the individual's own marriages, and 0 chooses none. The
// request keeps only the address of the file, so the file must outlive the reading of the report.
WReportRequest FamilyRequest(const WABSCollection& file, int ind, int marriage, bool lds)
{
    WReportRequest request;
    request.Kind = WReportKind::Family;
    request.Collection = &file;
    request.Individual = ind;
    request.Marriage = marriage;
    request.UseLDS = lds;
    return request;
}

// The subject is printed as husband unless she is female, or of unknown sex with a male spouse.
// Two people of unknown sex, or two men, leave the subject in the husband's place.
TEST(FamilyReportTest, SpouseRolesBySex)
{
    struct Case {
        char Subject, Spouse;
        bool SubjectIsHusband;
    };
    const Case cases[] = {
        {'M', 'F', true}, {'F', 'M', false}, {'F', 'U', false}, {'U', 'M', false},
        {'U', 'F', true}, {'U', 'U', true},  {'M', 'M', true},
    };
    for (const Case& c : cases) {
        MemoryCollection file;
        const int subject = file.Person("Sub /Ject/").Sex(c.Subject);
        const int spouse = file.Person("Spo /Use/").Sex(c.Spouse);
        // The subject goes in first whatever the sex, so the roles cannot simply follow the places
        // in the family: in the F/M case the first partner must still come out as wife.
        file.Family(subject, spouse);
        const auto bands = AllBands(FamilyRequest(file, subject, 1, false));
        // The bands are indexed below, so the test has to stop here if the couple's two blocks are
        // not both there.
        ASSERT_GE(bands.size(), 2u);
        const Texts husband = {bands[0].Cells[0].Text, bands[0].Cells[1].Text};
        const Texts wife = {bands[1].Cells[0].Text, bands[1].Cells[1].Text};
        const std::string sub = "Sub /Ject/", spo = "Spo /Use/";
        EXPECT_EQ(husband, (Texts{"Husband", c.SubjectIsHusband ? sub : spo})) << c.Subject << c.Spouse;
        EXPECT_EQ(wife, (Texts{"Wife", c.SubjectIsHusband ? spo : sub})) << c.Subject << c.Spouse;
    }
}

class FamilyBlocksTest : public ::testing::Test {
protected:
    // Builds three generations around one couple: Dan with his parents, Meg without any, and two
    // children of whom only Ada has a marriage. The gaps matter as much as the data, because the
    // tests check that empty fields keep their captions.
    FamilyBlocksTest()
    {
        dad = file.Person("Dan /Dale/").Male().Born("1 JAN 1900", "Derby").Christened("5 JAN 1900", "Derby Ch")
                  .Died("1970", "Dover").Buried("1970", "Dover Yard").Ordinance(7, "1910", "SLAKE").Ordinance(8, "1911");
        mum = file.Person("Meg /Moss/").Female().Born("1902");
        const int gp = file.Person("Gus /Dale/").Male();
        const int gm = file.Person("Gay /Gill/").Female();
        file.Family(gp, gm).Child(dad);
        first = file.Person("Ada /Dale/").Female().Born("1930", "Leeds");
        second = file.Person("Bob /Dale/").Male();
        file.Family(0, file.Person("Lone /Wolf/").Female());  // another family, not shown
        // The two orders contradict each other on purpose: the children are entered as Bob, Ada
        // but recorded as Ada, Bob. Only a report that follows the recorded order prints Ada
        // first.
        fam = file.Family(dad, mum).Married("2 FEB 1925", "Ripon").Children({second, first})
                  .RecordedOrder({first, second}).Sealed("1926", "LOGAN");
        const int inLaw = file.Person("Ian /Law/").Male();
        file.Family(inLaw, first).Married("1955", "Selby");
    }

    MemoryCollection file;
    int dad, mum, first, second, fam;
};

TEST_F(FamilyBlocksTest, CoupleThenChildrenInRecordedOrder)
{
    // Asked for from the wife's side, yet the husband's block must still come first. The five
    // bands are husband, wife, the children's heading, Ada and Bob.
    const auto bands = AllBands(FamilyRequest(file, mum, 1, true));
    ASSERT_EQ(bands.size(), 5u);
    // Cells are joined with a bar, so two bars in a row mark an empty cell. The temple texts come
    // from the model itself; this checks where they land, not how they are worded.
    EXPECT_EQ(BandText(bands[0]),
              "Husband|Dan /Dale/|Born|1 Jan 1900|Place|Derby|Christened|5 Jan 1900|Place|Derby Ch|Died|1970|Place|"
              "Dover|Buried|1970|Place|Dover Yard|LDS Ordinance Dates||Temple||B|1910||" +
                  file.GetIndividual(dad)->GetLDSEventPlaceText(7, true) + "|E|1911||" +
                  file.GetIndividual(dad)->GetLDSEventPlaceText(8, false) + "|SP||||SS|1926||" +
                  file.GetMarriageSealingPlaceText(dad, 1, false) +
                  "|Married|2 Feb 1925|Place|Ripon|Father|Gus /Dale/|Mother|Gay /Gill/");
    // The wife's block has no sealing to spouse and no marriage line.
    const std::string wife = BandText(bands[1]);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix.
    EXPECT_EQ(wife.rfind("Wife|Meg /Moss/|Born|1902|Place||", 0), 0u) << wife;
    EXPECT_EQ(wife.find("|SS|"), std::string::npos);
    EXPECT_EQ(wife.find("Married"), std::string::npos);
    EXPECT_NE(wife.find("|Father||Mother|"), std::string::npos);
    EXPECT_EQ(bands[2].Kind, WReportBandKind::GroupHeader);
    EXPECT_EQ(BandText(bands[2]), "Children");
    const std::string ada = BandText(bands[3]);
    EXPECT_EQ(ada.rfind("Ada /Dale/|F|Born|1930|Place|Leeds|", 0), 0u) << ada;
    // A child's own marriage belongs to the child's band, with the spouse's name, the date and the
    // place.
    EXPECT_NE(ada.find("|Spouse|Ian /Law/|Married|1955|Place|Selby"), std::string::npos) << ada;
    EXPECT_EQ(BandText(bands[4]).rfind("Bob /Dale/|M|", 0), 0u);

    // Without LDS the ordinance lines are gone.
    for (const auto& band : AllBands(FamilyRequest(file, dad, 1, false)))
        EXPECT_EQ(BandText(band).find("LDS Ordinance Dates"), std::string::npos);
}

// With no marriage chosen both blocks keep their layout: the wife's name is blank and the
// husband's marriage line is there but empty, although the file does hold a marriage for him. The
// children's heading goes as well, which leaves two bands.
TEST_F(FamilyBlocksTest, NoMarriageChosenMeansNoSpouseAndNoChildren)
{
    const auto bands = AllBands(FamilyRequest(file, dad, 0, false));
    ASSERT_EQ(bands.size(), 2u);
    EXPECT_EQ(BandText(bands[1]).rfind("Wife||Born||", 0), 0u);
    EXPECT_NE(BandText(bands[0]).find("|Married||Place||"), std::string::npos);
    // A marriage number beyond the individual's marriages chooses nothing.
    EXPECT_EQ(AllBands(FamilyRequest(file, dad, 9, false)).size(), 2u);
}

}  // namespace
}  // namespace kinloom::test
