// GEDCOM individuals and families: the record-level lines, links, the
// summary text built on them, and every record of the real files decoded.
#include "GEDRecordFixture.h"

#include "gedcom/GEDIndividual.h"
#include "gedcom/GEDMarriage.h"
#include "model/ABSAddress.h"
#include "model/ABSCitation.h"
#include "model/ABSRepo.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "text/Error.h"
#include "model/ABSVitEvent.h"
#include "readers/CollectionFactory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::GedLines;
using test::LoadedGed;

// Builds one GEDCOM text of three generations, with eol as the line break so the same records can
// be read as CRLF, LF or CR files. Indexes follow record order, not the digits of the ids: @F0@ is
// written first and is family 1, @F1@ is family 2, and @I1@ to @I4@ are individuals 1 to 4. Moving
// a record or adding one in between shifts the numbers the tests below expect.
std::string SmallFamily(const char* eol)
{
    return GedLines({"0 HEAD", "1 CHAR ASCII",
                     "0 @I1@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 REFN R-17", "1 AFN 12AB-3CD",
                     "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Boston", "1 DEAT", "2 DATE 1 JAN 1950",
                     "1 FAMS @F1@", "1 FAMC @F0@", "1 CHAN", "2 DATE 5 MAY 2001", "3 TIME 10:00",
                     "0 @I2@ INDI", "1 NAME Mary /Jones/", "1 SEX F", "1 FAMS @F1@",
                     "0 @I3@ INDI", "1 NAME Ann /Smith/", "1 SEX F", "1 BIRT", "2 DATE 1925", "1 FAMC @F1@",
                     "0 @I4@ INDI", "1 NAME Old /Smith/", "1 SEX M", "1 FAMS @F0@",
                     "0 @F0@ FAM", "1 HUSB @I4@", "1 CHIL @I1@",
                     "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 10 JUN 1922", "2 PLAC Salem",
                     "2 SOUR @S1@", "1 CHIL @I3@", "1 SOUR Family bible", "1 NOTE Married in church",
                     "1 NOTE Second family note",
                     "0 @S1@ SOUR", "1 TITL Marriages", "0 TRLR"},
                    eol);
}

TEST(GEDPersonIndividual, RecordLevelLinesAndLinks)
{
    LoadedGed g(SmallFamily("\r\n"));
    ASSERT_TRUE(g.Loaded);
    auto john = g.Collection.GetIndividual(1);
    EXPECT_EQ(john->GetIndex(), 1);
    EXPECT_EQ(john->GetIDText(), "I1");
    EXPECT_EQ(john->GetSex(), 'M');
    EXPECT_EQ(john->GetRefNumber(), "R-17");
    EXPECT_EQ(john->GetAFN(), "12AB-3CD");
    EXPECT_EQ(john->GetCreateDate(), nullptr);
    ASSERT_NE(john->GetChangeDate(), nullptr);
    EXPECT_EQ(john->GetChangeDate()->GetYear(), 2001);
    EXPECT_EQ(john->GetChangeDateText(), WDate("5 MAY 2001").GetDisplayText());
    EXPECT_EQ(john->GetEventCount(kEventBirth), 1);
    EXPECT_EQ(john->GetEventCount(kEventChristening), 0);
    // An event the record lacks comes back as a null pointer, so callers must test GetEvent before
    // using it.
    EXPECT_EQ(john->GetEvent(kEventChristening, 1), nullptr);
    EXPECT_EQ(john->GetEventCount(kEventOther), 0);
    EXPECT_EQ(john->GetReservedCount(), 0);
    // Asking for entry 1 of an empty list gives empty text, not an error.
    EXPECT_EQ(john->GetReservedText(1), "");
    EXPECT_EQ(john->GetReservedSummary(), "");
    // The NOTE and SOUR lines of the fixture stand in family F1. John is the husband there, but
    // they must not show up as his own note or citations.
    EXPECT_EQ(john->GetNote(), nullptr);
    EXPECT_EQ(john->GetCitationCount(), 0);

    EXPECT_EQ(john->GetParentFamilyCount(), 1);
    EXPECT_EQ(john->GetParentFamily(1), 1);
    // All three start at 0, a value none of the checks below expects, so they pass only if
    // GetParentFamilyEx really wrote its out parameters. F0 has a HUSB line but no WIFE line, and
    // the two relations come back different, 1 and 7.
    int fam = 0, fatherRel = 0, motherRel = 0;
    EXPECT_TRUE(john->GetParentFamilyEx(1, fam, fatherRel, motherRel));
    EXPECT_EQ(fam, 1);
    EXPECT_EQ(fatherRel, 1);
    EXPECT_EQ(motherRel, 7);
    EXPECT_EQ(john->GetMarriageCount(), 1);
    EXPECT_EQ(john->GetMarriage(1), 2);
    EXPECT_FALSE(john->HasNoParents());
    EXPECT_FALSE(john->HasNoMarriages());
    auto mary = g.Collection.GetIndividual(2);
    EXPECT_TRUE(mary->HasNoParents());
    EXPECT_EQ(mary->GetChangeDate(), nullptr);
    EXPECT_EQ(g.Collection.GetIndividual(3)->GetMarriageCount(), 0);
    EXPECT_TRUE(g.Collection.GetIndividual(3)->HasNoMarriages());
}

TEST(GEDPersonIndividual, SummaryTextOfASmallFamily)
{
    // A fixed clock keeps the result the same on whatever day the test runs. The options hold only
    // a pointer to it, so it is declared before g and outlives the collection.
    WModelOptions options;
    WFixedClock clock({2024, 6, 1});
    options.Clock = &clock;
    LoadedGed g(SmallFamily("\r\n"), options);
    // Dates and the age are built with the same calls the library offers, so this pins the layout
    // and not the date format. Missing values keep their labels: Chr and Bur stay empty, and so
    // does Mother because F0 has no WIFE. The death has a DATE but no PLAC, which still leaves the
    // comma and space after the date. The child line shows only the year of birth, 1925.
    const std::string expected = "Name :John /Smith/ [I1]\r\nSex    :M\r\nBirth   :" + WDate("1 JAN 1900").GetDisplayText() +
                                 ", Boston\r\nChr     :\r\nDeath :" + WDate("1 JAN 1950").GetDisplayText() +
                                 ", \r\nBur     :\r\nAge     :" + g.Collection.GetIndividual(1)->GetAgeText() +
                                 "\r\nFather :Old /Smith/ [I4]\r\nMother :\r\nSpouse: Mary /Jones/ [I2]\r\n"
                                 "   Mar. Date: " + WDate("10 JUN 1922").GetDisplayText() +
                                 ", Salem\r\n      1925 Ann /Smith/ [I3]";
    EXPECT_EQ(g.Collection.GetSummaryText(1), expected);
    // Born 1 JAN 1900 and died 1 JAN 1950: the day of death is the 50th birthday and already
    // counts as a full year.
    EXPECT_EQ(g.Collection.GetIndividual(1)->GetAge(), 50);
}

TEST(GEDPersonFamily, LinesOfTheFamilyRecord)
{
    LoadedGed g(SmallFamily("\r\n"));
    auto fam = g.Collection.GetMarriage(2);
    ASSERT_NE(fam, nullptr);
    EXPECT_EQ(fam->GetIndex(), 2);
    EXPECT_EQ(fam->GetHusband(), 1);
    EXPECT_EQ(fam->GetWife(), 2);
    EXPECT_EQ(fam->GetSpouseCount(), 2);
    EXPECT_EQ(fam->GetChildCount(), 1);
    fam->SortChildren();
    EXPECT_EQ(fam->GetChild(1), 3);
    // The argument is an individual's index, not a position in the family: given John (1) it
    // answers Mary (2).
    EXPECT_EQ(fam->GetOtherSpouse(1), 2);
    EXPECT_EQ(fam->GetMarriageDate()->GetYear(), 1922);
    EXPECT_EQ(fam->GetMarriagePlaceText(), "Salem");
    EXPECT_EQ(fam->GetMarriageDatePlaceText(), WDate("10 JUN 1922").GetDisplayText() + ", Salem");
    // The SOUR under MARR counts for the family, before the level-1 one.
    EXPECT_EQ(fam->GetCitationCount(), 2);
    // Citations are numbered from 1 and parted by a blank line. The first points at a record and
    // shows its TITL, found through @S1@; the second has no record and shows the text of its own
    // SOUR line.
    EXPECT_EQ(fam->GetCitationsText(), "1) Marriages\r\n\r\n2) Family bible");
    // The first NOTE is the family's note.
    EXPECT_EQ(fam->GetNoteText(), "Married in church");
    EXPECT_FALSE(fam->HasSealing());
    EXPECT_EQ(fam->GetSealing(), nullptr);
    // Twelve characters are the ten of the record line plus CR and LF, so this also checks that
    // the line break is kept.
    EXPECT_EQ(fam->GetRecordText().substr(0, 12), "0 @F1@ FAM\r\n");
    EXPECT_EQ(fam->GetEventName(), "Marriage");
    EXPECT_TRUE(g.Collection.HasSourcesIncludingMarriages(2));

    // F0 has only a husband and no MARR, SOUR or NOTE. Absent objects (date, note, citation) are
    // null pointers, an absent wife is index 0, and absent text is an empty string.
    auto parents = g.Collection.GetMarriage(1);
    EXPECT_EQ(parents->GetHusband(), 4);
    EXPECT_EQ(parents->GetWife(), 0);
    EXPECT_EQ(parents->GetSpouseCount(), 1);
    EXPECT_EQ(parents->GetMarriageDate(), nullptr);
    EXPECT_EQ(parents->GetMarriagePlaceText(), "");
    EXPECT_EQ(parents->GetNote(), nullptr);
    EXPECT_EQ(parents->GetCitation(1), nullptr);
}

// The text of an individual and that of a family treat line breaks differently. In an LF file the
// individual's lines end in CR LF while the family's keep the bare LF; in a CR file the
// individual's keep the CR.
TEST(GEDPersonIndividual, RecordTextTakesCrLfOnlyInLfFiles)
{
    LoadedGed lf(SmallFamily("\n"));
    EXPECT_EQ(lf.Collection.GetIndividual(2)->GetRecordText(),
              "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 FAMS @F1@\r\n");
    LoadedGed cr(SmallFamily("\r"));
    EXPECT_EQ(cr.Collection.GetIndividual(2)->GetRecordText(), "0 @I2@ INDI\r1 NAME Mary /Jones/\r1 SEX F\r1 FAMS @F1@\r");
    // A family's record text keeps the file's line breaks.
    EXPECT_EQ(lf.Collection.GetMarriage(1)->GetRecordText(), "0 @F0@ FAM\n1 HUSB @I4@\n1 CHIL @I1@\n");
    // Converted by the character set.
    LoadedGed ansel("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Ren\xE2" "e\n0 TRLR\n");
    // ANSEL puts an accent before its letter, so byte E2 followed by e becomes the single letter
    // é. The literal above is split after \xE2 because e is itself a hex digit and would otherwise
    // be read as part of the escape. The text stops before the TRLR record.
    EXPECT_EQ(ansel.Collection.GetIndividual(1)->GetRecordText(), "0 @I1@ INDI\r\n1 NAME René\r\n");
}

TEST(GEDPersonIndividual, OnlyLevelOneLinesFillTheSummary)
{
    // Each decoy line would be taken by a looser test: NAME, SEX and BIRT at level 2 under EVEN, a
    // level 10 that also begins with the digit 1, and the tag CHRA that begins with CHR. Repeated
    // tags differ too: the first NAME wins, but the last BIRT does.
    LoadedGed g(GedLines({"0 HEAD", "0 @I1@ INDI", "1 EVEN", "2 NAME Not the name", "2 SEX F", "2 BIRT",
                          "1  NAME Two spaces", "10 NAME Level ten", "1 NAME Real /One/", "1 NAME Later /Two/",
                          "1 BIRT", "2 DATE 1800", "1 BIRT", "2 DATE 1801", "1 CHR", "2 DATE 1802", "1 CHRA",
                          "2 DATE 1803", "0 TRLR"}));
    auto ind = g.Collection.GetIndividual(1);
    // "1  NAME" reads as "1 NAME" does, and is the first NAME of level 1.
    EXPECT_EQ(ind->GetFullName(false), "Two spaces //");
    // The only SEX line is at level 2, so the sex stays at U, the value for unknown.
    EXPECT_EQ(ind->GetSex(), 'U');
    EXPECT_EQ(ind->GetEventYear(kEventBirth, 1), 1801);  // the later BIRT replaces the earlier
    EXPECT_EQ(ind->GetEventYear(kEventChristening, 1), 1802);  // CHRA is not CHR
}

TEST(GEDPersonIndividual, AnObjectForIndexZeroHasNoRecord)
{
    LoadedGed g(SmallFamily("\r\n"));
    // Index 0 may be constructed directly and gives an object without a record, whose getters
    // answer with null, zero, empty text or U. The collection itself never hands out such an
    // object: its GetIndividual(0) returns null.
    WGEDIndividual none(g.Collection, 0);
    EXPECT_EQ(none.GetRecordLine(), nullptr);
    EXPECT_EQ(none.GetIDText(), "");
    EXPECT_EQ(none.GetSex(), 'U');
    EXPECT_EQ(none.GetName(), nullptr);
    EXPECT_EQ(none.GetFullName(true), "");
    EXPECT_EQ(none.GetEventCount(kEventBirth), 0);
    EXPECT_EQ(none.GetEventCount(kEventOther), 0);
    EXPECT_EQ(none.GetLDSEvent(kLDSBaptism), nullptr);
    EXPECT_EQ(none.GetCitationCount(), 0);
    EXPECT_EQ(none.GetNote(), nullptr);
    EXPECT_EQ(none.GetChangeDate(), nullptr);
    EXPECT_EQ(none.GetRecordText(), "");
    EXPECT_EQ(none.GetParentFamilyCount(), 0);
    EXPECT_EQ(none.GetMarriage(1), 0);
    EXPECT_EQ(g.Collection.GetIndividual(0), nullptr);
    EXPECT_EQ(g.Collection.GetIndividual(5), nullptr);
    // The file has four individuals, so 5 is the first index out of range. The constructor throws
    // for it, while GetIndividual(5) above returns null.
    EXPECT_THROW(WGEDIndividual beyond(g.Collection, 5), WError);
}

TEST(GEDPersonIndividual, ResetCacheMakesTheNextLoadParseTheRecordAgain)
{
    LoadedGed g(SmallFamily("\r\n"));
    WGEDIndividual john(g.Collection, 1);
    EXPECT_EQ(john.GetSex(), 'M');
    // Resetting does not trigger a new parse by itself. GetSex answers U until LoadRecord is
    // called, so a reset must be followed by a load before the getters are used again.
    john.ResetCache();
    EXPECT_EQ(john.GetSex(), 'U');  // the shared summary is cleared
    john.LoadRecord(1);
    EXPECT_EQ(john.GetSex(), 'M');
    EXPECT_EQ(john.GetFullName(false), "John /Smith/");
}

// ---------------------------------------------------------------- real files

void DecodeSource(WABSSource& source)
{
    (void)source.GetSummaryText(), (void)source.GetRepoIndex(), (void)source.GetRecordText();
    (void)source.HasNote(), (void)source.HasText(), (void)source.HasRepo();
    // The decode helpers cast results to void because the calls themselves are the test: they must
    // finish on whatever the files contain. Pointers that may be null are tested first.
    if (auto note = source.GetNote()) (void)note->GetText("\r\n");
    if (auto text = source.GetText()) (void)text->GetText("\r\n");
}

void DecodeCitation(WABSCitation& citation)
{
    (void)citation.GetCitationText();
    if (auto source = citation.GetSource()) DecodeSource(*source);
}

// Every getter of an individual and of everything it hands out.
void DecodeIndividual(const WABSCollection& c, int index, int& names, int& events)
{
    auto ind = c.GetIndividual(index);
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's loop
    // goes on with the next index. The index in the message tells which person failed.
    ASSERT_NE(ind, nullptr) << index;
    (void)ind->GetIDText(), (void)ind->GetRefNumber(), (void)ind->GetAFN(), (void)ind->GetSex();
    (void)ind->GetChangeDateText(), (void)ind->GetRecordText(), (void)ind->GetAgeText();
    (void)ind->IsPossiblyLiving(110), (void)ind->HasSources(), (void)ind->HasNotes();
    (void)ind->GetCitationsText(), (void)ind->GetNoteText(), (void)ind->GetDisplayName();
    (void)ind->GetNameWithDates(true);
    if (auto name = ind->GetName()) {
        ++names;
        (void)name->GetFullName(true), (void)name->GetPrefix(), (void)name->GetSuffix();
        (void)name->GetCitationsText(), (void)name->GetNoteText();
        for (int n = 1; n <= name->GetCitationCount(); ++n) DecodeCitation(*name->GetCitation(n));
    }
    // The loop walks the event kinds as consecutive numbers, so kEventOther must stay the last of
    // them and no kind may lie outside the range.
    for (int kind = kEventBirth; kind <= kEventOther; ++kind) {
        // Only kEventOther is asked for its count. The other kinds are tried once with n = 1, and
        // a null result means the person has no such event.
        const int count = kind == kEventOther ? ind->GetEventCount(kind) : 1;
        for (int n = 1; n <= count; ++n) {
            auto e = ind->GetEvent(kind, n);
            if (!e) continue;
            ++events;
            (void)e->GetDateText(), (void)e->GetDescription(), (void)e->GetEventName(), (void)e->GetNoteText();
            (void)e->GetCitationsText(), (void)e->GetSecondDateText();
            // This n hides the outer one, so the event loop keeps its own position while the
            // citations are walked.
            for (int n = 1; n <= e->GetCitationCount(); ++n) DecodeCitation(*e->GetCitation(n));
            if (auto place = e->GetPlace()) {
                (void)place->GetPlaceDisplayText(), (void)place->GetNote();
                for (int n = 1; n <= place->GetCitationCount(); ++n) DecodeCitation(*place->GetCitation(n));
            }
        }
    }
    for (int kind = kLDSBaptism; kind <= kLDSSealingToParents; ++kind) {
        if (auto lds = ind->GetLDSEvent(kind)) {
            (void)lds->GetDateText(), (void)lds->GetPlaceText(), (void)lds->GetNoteText(), (void)lds->GetCitationsText();
        }
    }
    for (int n = 1; n <= ind->GetCitationCount(); ++n) {
        auto citation = ind->GetCitation(n);
        ASSERT_NE(citation, nullptr);
        DecodeCitation(*citation);
    }
    (void)ind->GetCreateDate(), (void)ind->HasNoParents(), (void)ind->HasNoMarriages();
    (void)ind->GetReservedCount(), (void)ind->GetReservedText(1), (void)ind->GetReservedSummary();
    for (int n = 1; n <= ind->GetParentFamilyCount(); ++n) {
        int fam = 0, father = 0, mother = 0;
        EXPECT_TRUE(ind->GetParentFamilyEx(n, fam, father, mother));
        // A link must lead to an existing family. Index 0, which stands for none elsewhere, fails
        // here because n stays within the person's own count.
        EXPECT_TRUE(fam >= 1 && fam <= c.GetMarriageCount()) << fam;
    }
    for (int n = 1; n <= ind->GetMarriageCount(); ++n) {
        const int fam = ind->GetMarriage(n);
        EXPECT_TRUE(fam >= 1 && fam <= c.GetMarriageCount()) << fam;
    }
    (void)c.GetSummaryText(index);
}

void DecodeFamily(const WABSCollection& c, int index)
{
    auto fam = c.GetMarriage(index);
    ASSERT_NE(fam, nullptr) << index;
    fam->SortChildren();
    for (int n = 1; n <= fam->GetChildCount(); ++n) EXPECT_GE(fam->GetChild(n), 0);
    (void)fam->GetMarriageDatePlaceText(), (void)fam->GetRecordText(), (void)fam->GetCitationsText();
    (void)fam->GetNoteText(), (void)fam->GetSpouseCount(), (void)fam->GetSecondDateText();
    // The comma joins both calls into one statement, so both depend on the sealing being there
    // even without braces.
    if (auto sealing = fam->GetSealing()) (void)sealing->GetDateText(), (void)sealing->GetPlaceText();
    for (int n = 1; n <= fam->GetCitationCount(); ++n) DecodeCitation(*fam->GetCitation(n));
    // Each comparison adds 0 or 1, so the count must be 0, 1 or 2. F0 of the small family has
    // husband 4 and wife 0, which gives 1.
    EXPECT_EQ(fam->GetSpouseCount(), (fam->GetHusband() != 0) + (fam->GetWife() != 0));
    (void)fam->HasSealing(), (void)fam->GetMarriagePlaceText();
}

TEST(GEDPersonRealFiles, EveryIndividualAndFamilyOfEveryFileDecodes)
{
    KINLOOM_REQUIRE_TESTDATA();
    int files = 0, individuals = 0, names = 0, events = 0;
    std::vector<std::filesystem::path> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::TestDataPath("")))
        if (entry.is_regular_file()) paths.push_back(entry.path());
    // A directory iterator gives no fixed order, so the paths are sorted to make each run visit
    // the files in the same sequence.
    std::sort(paths.begin(), paths.end());
    for (const auto& path : paths) {
        std::string ext = path.extension().string();
        // The extension is lowered so that .GED files are read as well. The parameter is an
        // unsigned char because tolower is undefined for negative values other than EOF.
        std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char ch) { return std::tolower(ch); });
        if (ext != ".ged") continue;
        SCOPED_TRACE(path.string());
        WCreateResult created = CreateCollection(path.string());
        if (!created.Collection) continue;  // the UTF-16 files are refused
        WABSCollection& c = *created.Collection;
        ASSERT_TRUE(c.Load(SilentProgress()));
        // Marriages are sorted after loading and before any record is decoded, so the helpers see
        // the links in their final order.
        c.SortMarriages();
        ++files;
        for (int i = 1; i <= c.GetIndividualCount(); ++i) DecodeIndividual(c, i, names, events);
        for (int f = 1; f <= c.GetMarriageCount(); ++f) DecodeFamily(c, f);
        for (int n = 1; n <= c.GetNoteCount(); ++n) ASSERT_NE(c.GetNote(n), nullptr);
        for (int n = 1; n <= c.GetSourceCount(); ++n) DecodeSource(*c.GetSource(n));
        // The number of repositories is asked through the GEDCOM class. Casting to a reference
        // throws if the factory made another kind of collection, so a wrong type cannot pass
        // unnoticed.
        const auto& ged = dynamic_cast<const WGEDCollection&>(c);
        for (int n = 1; n <= ged.GetRecordCount(kTableRepo); ++n) {
            auto repo = c.GetRepo(n);
            (void)repo->GetRepoName(), (void)repo->GetRecordText();
            if (auto address = repo->GetAddress()) (void)address->GetAddress(), (void)address->GetCity();
        }
        if (auto submitter = c.GetSubmitter()) {
            (void)submitter->GetSubmitterName(), (void)submitter->GetEmail(), (void)submitter->GetAddressLine3();
            (void)submitter->GetRecordText();
        }
        individuals += c.GetIndividualCount();
    }
    // The lower bounds keep the test from passing on an empty or mostly skipped folder, where the
    // loops above would check nothing.
    EXPECT_GE(files, 50);
    EXPECT_GT(individuals, 9000);
    // Nearly everyone has a name; the indented file writes "1   NAME", which
    // the record-level tag test does not read.
    EXPECT_GT(names, individuals - 200);
    EXPECT_GT(events, individuals);
}

TEST(GEDPersonRealFiles, Royal92QueenVictoria)
{
    KINLOOM_REQUIRE_TESTDATA();
    WGEDCollection c(test::TestDataPath("large/royal92.ged").string());
    ASSERT_TRUE(c.Load(SilentProgress()));
    const int index = c.FindIndividual("I1");
    // FindIndividual turns the id in the file into an index. It must be above 0 before use, since
    // GetIndividual(0) gives null and the next lines use the pointer directly.
    ASSERT_GT(index, 0);
    auto victoria = c.GetIndividual(index);
    auto name = victoria->GetName();
    EXPECT_EQ(name->GetGivenName(), "Victoria");
    EXPECT_EQ(name->GetSurname(), "Hanover");
    EXPECT_EQ(victoria->GetSex(), 'F');
    EXPECT_EQ(victoria->GetRefNumber(), "1");
    EXPECT_EQ(victoria->GetEventYear(kEventBirth, 1), 1819);
    EXPECT_EQ(victoria->GetEvent(kEventDeath, 1)->GetPlace()->GetPlaceText(), "Osborne House,Isle of Wight,England");
    EXPECT_EQ(victoria->GetEventPlaceText(kEventBurial, 1), "Royal Mausoleum,Frogmore,Berkshire,England");
    ASSERT_EQ(victoria->GetMarriageCount(), 1);
    auto fam = c.GetMarriage(victoria->GetMarriage(1));
    // The husband has no surname in the file, and the full name still carries the two slashes with
    // nothing between them.
    EXPECT_EQ(c.GetIndividualName(fam->GetOtherSpouse(index)), "Albert Augustus Charles //");
    EXPECT_EQ(fam->GetChildCount(), 9);
}

TEST(GEDPersonRealFiles, TortureTestPersonWithTwoNamesInAnAnselCrOnlyFile)
{
    KINLOOM_REQUIRE_TESTDATA();
    WGEDCollection c(test::TestDataPath("torture55/TGC55C.ged").string());
    ASSERT_TRUE(c.Load(SilentProgress()));
    ASSERT_EQ(c.GetCharSet(), kCharSetANSEL);
    auto person = c.GetIndividual(c.FindIndividual("PERSON1"));
    ASSERT_NE(person, nullptr);
    auto name = person->GetName();
    EXPECT_EQ(name->GetFullName(true), "Prof. Joseph Tag /Torture/ Jr.");
    EXPECT_EQ(name->GetCitationCount(), 1);
    // Only the first 47 characters are compared, since the note goes on after them.
    EXPECT_EQ(name->GetNoteText().substr(0, 47), "These are notes about the first NAME structure ");
    auto birth = person->GetEvent(kEventBirth, 1);
    // An event's name need not follow from its kind: this birth is called Normal and the death
    // below slow, whereas the plain MARR of the small family reads Marriage.
    EXPECT_EQ(birth->GetEventName(), "Normal");
    EXPECT_EQ(birth->GetPlaceText(), "Salt Lake City, UT, USA");
    EXPECT_EQ(birth->GetCitationCount(), 1);
    auto death = person->GetEvent(kEventDeath, 1);
    EXPECT_EQ(death->GetDescription(), "Cancer");
    EXPECT_EQ(death->GetEventName(), "slow");
    EXPECT_EQ(death->GetNoteText(), "A death event note.");
    EXPECT_EQ(death->GetPlace()->GetCitationCount(), 1);
    auto baptism = person->GetEvent(kEventOther, 1);
    // kEventOther is the list the event is fetched from, not the kind it reports. Entry 1 of that
    // list says for itself that it is a baptism.
    EXPECT_EQ(baptism->GetKind(), kEventBaptism);
    EXPECT_EQ(baptism->GetDescription(), "Y, Birth");
}

} // namespace
} // namespace kinloom
