// The individual report: identity, events, ordinances, parents (with the
// "(P)" captions of several parent families), marriages and children, notes.
#include "ReportTestSupport.h"
#include "model/ABSIndividual.h"
#include "reportlogic/IndividualReport.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

using Texts = std::vector<std::string>;

// Parts that are empty are left out together with their separator. A description of nothing but
// commas and blanks counts as empty, so " , " gives an empty summary and not a stray comma.
TEST(EventSummaryTest, JoinsWhatIsThere)
{
    struct Case {
        const char *Description, *Date, *Place, *Expected;
    };
    const Case cases[] = {
        {"", "1 Jan 1900", "York", "1 Jan 1900, York"},
        {"Farmer", "", "Leeds", "Farmer, Leeds"},
        {"", "", "", ""},
        {",", "", "", ""},
        {" , ", "", "", ""},
        {"Stillborn", "1900", "", "Stillborn, 1900"},
    };
    for (const Case& c : cases) EXPECT_EQ(EventSummaryText(c.Description, c.Date, c.Place), c.Expected) << c.Description;
}

class IndividualReportTest : public ::testing::Test {
protected:
    // Numbers follow the order of creation, and the tests rely on it: Ivy is 1, her parents 2 and
    // 3, the foster father 4. In the chain each note or description belongs to the event named
    // just before it, so "born at home" goes with the birth and "Weaver" with the occupation.
    IndividualReportTest()
    {
        subject = file.Person("Ivy /Ives/").Female().Id("I7").Ref("R-1").AFN("AF9").Born("3 MAR 1901", "Ely")
                      .NoteEvent("born at home").Died("1980").Event("Occupation", "1920", "Mill")
                      .DescribeEvent("Weaver").Ordinance(7, "1910", "", "Hall").Note("First line").Note("Second line");
        const int f1 = file.Person("Fay /Ives/").Male();
        const int m1 = file.Person("Mae /Ray/").Female();
        const int f2 = file.Person("Foster /Kent/").Male();
        file.Family(f1, m1).Child(subject);
        file.Family(f2, 0);
        // Makes her a child of the second family too. Having two sets of parents is what brings
        // out the "(P)" captions.
        file.PersonAt(subject).ChildOf(2, 3, 9);
        husband = file.Person("Hal /Hart/").Male();
        son = file.Person("Sid /Hart/").Male().Born("1925");
        daughter = file.Person("Dot /Hart/").Female();
        file.Family(husband, subject).Married("4 APR 1924", "Ely").Children({son, daughter});
        // A second marriage without a husband, which must still get its numbered line, with
        // nothing after the caption.
        file.Family(0, subject);
    }

    std::vector<WReportBand> Report(bool notes, bool lds)
    {
        WReportRequest request;
        request.Kind = WReportKind::Individual;
        request.Collection = &file;
        request.Individual = subject;
        request.IncludeNotes = notes;
        request.UseLDS = lds;
        return AllBands(request);
    }

    // Takes the text from the model, so the expected lines follow its way of writing names and
    // dates.
    std::string Dated(int ind) { return file.GetIndividual(ind)->GetNameWithDates(true); }

    MemoryCollection file;
    int subject, husband, son, daughter;
};

TEST_F(IndividualReportTest, EveryGroupInOrder)
{
    const Texts texts = BandTexts(Report(false, true));
    const std::string child = "   " + file.GetChildRelationText(1, 'M');
    const std::string kid2 = "   " + file.GetChildRelationText(1, 'F');
    // Birth, christening, death and burial have a line each even when empty, whereas the user's
    // own events appear only as recorded. The marriage line gives the date but not the place, and
    // its children follow it, indented by three blanks.
    const Texts expected = {
        "REF/AFN/Cust ID|I7 / AF9 / R-1|Name|Ivy /Ives/|Sex|F",
        "Birth|3 Mar 1901, Ely",
        "Chr|",
        "Death|1980",
        "Burial|",
        "User Events",
        "Occupation|Weaver, 1920, Mill",
        "LDS Events",
        "Baptism|1910, Hall|Endowment||Sealed to Par.|",
        "Parents",
        "Father (P)|" + Dated(2),
        "Mother (P)|" + Dated(3),
        "Father|" + Dated(4),
        "Mother|",
        "Marriages",
        "Marriage 1|Hal /Hart/, m. 4 Apr 1924",
        "   " + file.GetChildRelationText(7, 'M') + "|" + Dated(son),
        "   " + file.GetChildRelationText(7, 'F') + "|" + Dated(daughter),
        "Marriage 2|",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(texts[16].rfind("   Son", 0), 0u);
}

TEST_F(IndividualReportTest, NotesAndOneParentFamily)
{
    // Takes away the second family and leaves Fay and Mae as the only parents; it has to happen
    // before the report is made.
    file.PersonData(subject).Parents.pop_back();
    const auto bands = Report(true, false);
    const Texts texts = BandTexts(bands);
    // The birth line carries its note; the notes close the report.
    EXPECT_EQ(texts[1], "Birth|3 Mar 1901, Ely||born at home");
    // Guards the step back of three from the end in the next check.
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ((Texts{texts.end() - 3, texts.end()}), (Texts{"Notes", "First line", "Second line"}));
    EXPECT_EQ(bands.back().Kind, WReportBandKind::Text);
    // No LDS group; the single parent family's lines have no "(P)".
    for (const auto& text : texts) EXPECT_EQ(text.find("LDS Events"), std::string::npos);
    // The whole line is compared, so one with a "(P)" caption would not be found.
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Father|" + Dated(2)), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Mother|" + Dated(3)), texts.end());
}

}  // namespace
}  // namespace kinloom::test
