// GEDCOM record objects on small files: names, events, places, LDS
// ordinances, notes, citations, sources, repositories, addresses, submitter.
#include "GEDRecordFixture.h"

#include "gedcom/GEDName.h"
#include "gedcom/GEDVitEvent.h"
#include "model/ABSAddress.h"
#include "model/ABSCitation.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "model/ABSVitEvent.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinloom {
namespace {

using test::GedFile;
using test::GedLines;
using test::LoadedGed;

// Makes one INDI record. The body must consist of whole lines that each end in their own break,
// because the next record or the trailer is appended straight after it. Person("1 SEX M\r\n")
// gives "0 @I1@ INDI\r\n1 SEX M\r\n".
std::string Person(std::string_view body, std::string_view xref = "I1")
{
    return "0 @" + std::string(xref) + "@ INDI\r\n" + std::string(body);
}

// Gives the note's elements for comparison as one vector, so a wrong count and a wrong text show
// in the same failure. The parameter is a reference, so the caller needs an existing note. One
// element may itself hold line breaks.
std::vector<std::string> Lines(const WABSNote& note) { return note.GetLines(); }

// ---------------------------------------------------------------- names

struct NameCase {
    // The text after "1 NAME ", without a line break.
    const char* Value;
    const char* Given;
    const char* Surname;
    // Compared exactly, blanks included: text behind the closing slash keeps its leading blank, so
    // "John /Smith/ Jr." gives " Jr.".
    const char* Suffix;
};

class GEDRecordNameSplit : public ::testing::TestWithParam<NameCase> {};

TEST_P(GEDRecordNameSplit, GivenSurnameAndSuffixComeFromTheNameValue)
{
    const NameCase& c = GetParam();
    // Two character pointers cannot be added, hence the std::string. That temporary lives until
    // the whole expression ends, long enough for the views GedLines takes of it.
    LoadedGed g(GedFile(Person(GedLines({std::string("1 NAME ") + c.Value}))));
    // A failed load ends the test here, before the individual is dereferenced.
    ASSERT_TRUE(g.Loaded);
    auto name = g.Collection.GetIndividual(1)->GetName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetGivenName(), c.Given);
    EXPECT_EQ(name->GetSurname(), c.Surname);
    EXPECT_EQ(name->GetSuffix(), c.Suffix);
}

// The part after the closing slash is a suffix when a given name stands before the surname, but
// the given name when nothing does: "/Smith/ John" gives John. An unclosed slash takes the rest of
// the value as surname. Blanks inside a given name stay, those before the slash go, so "Anna
// Maria   /de Vries/" gives "Anna  Maria".
INSTANTIATE_TEST_SUITE_P(GEDRecordNames, GEDRecordNameSplit,
                         ::testing::Values(NameCase{"John /Smith/ Jr.", "John", "Smith", " Jr."},
                                           NameCase{"/Smith/ John", "John", "Smith", ""},
                                           NameCase{"J", "J", "", ""},
                                           NameCase{"John", "John", "", ""},
                                           NameCase{"John /Smith", "John", "Smith", ""},
                                           NameCase{"Anna  Maria   /de Vries/", "Anna  Maria", "de Vries", ""},
                                           NameCase{"/Smith/", "", "Smith", ""},
                                           NameCase{"/Smith", "", "Smith", ""},
                                           NameCase{"Albert Augustus Charles//", "Albert Augustus Charles", "", ""}));

// 255 and 256 lie on either side of the size named below, 300 and 5000 well past it. The given
// name is checked too, since it shares the value with the long surname.
TEST(GEDRecordName, LongSurnamesStayWhole)
{
    // Long compound surnames are kept whole rather than dropped at 256 characters.
    for (std::size_t length : {255u, 256u, 300u, 5000u}) {
        // Parentheses select the constructor that takes a count and a character; braces would be
        // read as a list of characters.
        const std::string surname(length, 'x');
        LoadedGed g(GedFile(Person(GedLines({"1 NAME Ann /" + surname + "/ Jr"}))));
        auto name = g.Collection.GetIndividual(1)->GetName();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetSurname(), surname) << length;
        EXPECT_EQ(name->GetGivenName(), "Ann") << length;
    }
}

// Loads the same bytes under two sets of options, so a difference between the two full names can
// come from the options alone.
TEST(GEDRecordName, PrefixAndSuffixLinesAndTheDisplaySettings)
{
    // Prefix and suffix come here from lines below NAME. A suffix read from NSFX has no leading
    // blank, unlike one taken from the NAME value itself.
    const std::string file = GedFile(Person(GedLines({"1 NAME John /Smith/", "2 NPFX Dr.", "2 NSFX Jr.",
                                                      "2 GIVN Jonathan", "2 SURN Smythe"})));
    LoadedGed g(file);
    auto name = g.Collection.GetIndividual(1)->GetName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetPrefix(), "Dr.");
    EXPECT_EQ(name->GetSuffix(), "Jr.");
    // GIVN and SURN are not used: the name reads as the file writes it.
    EXPECT_EQ(name->GetGivenName(), "John");
    EXPECT_EQ(name->GetSurname(), "Smith");
    // The argument asks for prefix and suffix: true puts them around the name, false leaves the
    // name as on its NAME line.
    EXPECT_EQ(name->GetFullName(true), "Dr. John /Smith/ Jr.");
    EXPECT_EQ(name->GetFullName(false), "John /Smith/");

    WModelOptions plain;
    plain.SurnameSlashes = false;
    plain.SurnameUpperCase = true;
    // This setting outranks the argument: GetFullName(true) below still leaves out Dr. and Jr.
    plain.ShowNamePrefixSuffix = false;
    LoadedGed p(file, plain);
    EXPECT_EQ(p.Collection.GetIndividual(1)->GetName()->GetFullName(true), "John SMITH");
}

TEST(GEDRecordName, TheFirstNameLineIsTheNameAndItsNoteAndCitationsBelongToIt)
{
    // The SOUR and NOTE lines stand at level 2 under the first NAME, with PAGE and CONT one level
    // deeper. The source record is added outside Person because it starts a level-0 record of its
    // own.
    LoadedGed g(GedFile(Person(GedLines({"1 NAME First /One/", "2 SOUR @S1@", "3 PAGE p. 4", "2 SOUR Family bible",
                                         "2 NOTE Spelled Won in", "3 CONT the census", "1 NAME Second /Two/"})) +
                        GedLines({"0 @S1@ SOUR", "1 TITL Parish book"})));
    auto ind = g.Collection.GetIndividual(1);
    auto name = ind->GetName();
    EXPECT_EQ(name->GetGivenName(), "First");
    EXPECT_EQ(name->GetCitationCount(), 2);
    // Citations are numbered from 1 and separated by an empty line. In each, the page comes before
    // the source text, and @S1@ is replaced by the title of the record it names.
    EXPECT_EQ(name->GetCitationsText(), "1) p. 4, Parish book\r\n\r\n2) Family bible");
    EXPECT_EQ(name->GetNoteText(), "Spelled Won in\r\nthe census");
    // The person has no SOUR or NOTE at level 1; those below the name are enough to make both
    // answers true.
    EXPECT_TRUE(ind->HasSources());
    EXPECT_TRUE(ind->HasNotes());
    // Citation numbers start at 1, so 3 is one past the last and gives null instead of failing.
    EXPECT_EQ(name->GetCitation(3), nullptr);
}

TEST(GEDRecordName, TextsAreConvertedByTheFileCharacterSet)
{
    // ANSEL writes the combining acute before its letter; UTF-8 writes é as C3 A9.
    LoadedGed ansel(GedFile(Person("1 NAME Ren\xE2" "e /Dupr\xE2" "e/\r\n"), "ANSEL"));
    // The ANSEL literals are split after \xE2 because a hex escape takes in every hex digit that
    // follows, and e is one. In "Mu\xF1oz" below, the o is no hex digit and ends the escape by
    // itself.
    EXPECT_EQ(ansel.Collection.GetIndividual(1)->GetName()->GetFullName(false), "René /Dupré/");
    LoadedGed utf8(GedFile(Person("1 NAME Jos\xC3\xA9 /Mu\xC3\xB1oz/\r\n"), "UTF-8"));
    EXPECT_EQ(utf8.Collection.GetIndividual(1)->GetName()->GetFullName(false), "José /Muñoz/");
    // Here é and ñ are the single bytes E9 and F1, as in the Windows Latin code page. Read as
    // UTF-8 these bytes would be malformed.
    LoadedGed none(GedFile(Person("1 NAME Jos\xE9 /Mu\xF1oz/\r\n"), "ANSI"));
    EXPECT_EQ(none.Collection.GetIndividual(1)->GetName()->GetFullName(false), "José /Muñoz/");
}

// ---------------------------------------------------------------- events and places

TEST(GEDRecordEvent, VitalEventsWithDatesPlacesAndDescriptions)
{
    // BURI has to stay the last line of the person, so that no line below it can supply a date or
    // place.
    LoadedGed g(GedFile(Person(GedLines({"1 NAME A /B/", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC First, Place",
                                         "1 BIRT", "2 DATE 2 FEB 1901", "2 PLAC Boston, Suffolk, MA",
                                         "1 DEAT Y", "2 CAUS Heart failure", "2 DATE ABT 1950",
                                         "1 CHR", "2 PLAC , , Ohio", "1 BURI"}))));
    auto ind = g.Collection.GetIndividual(1);
    // The second BIRT replaces the first.
    auto birth = ind->GetEvent(kEventBirth, 1);
    ASSERT_NE(birth, nullptr);
    EXPECT_EQ(birth->GetKind(), kEventBirth);
    // A birth is identified by its kind and has no label, unlike the events listed under
    // kEventOther.
    EXPECT_EQ(birth->GetEventName(), "");
    // The expected text is made by WDate from the same value, so this test does not depend on how
    // dates are displayed.
    EXPECT_EQ(birth->GetDateText(), WDate("2 FEB 1901").GetDisplayText());
    EXPECT_EQ(birth->GetDate()->GetYear(), 1901);
    EXPECT_EQ(birth->GetPlaceText(), "Boston, Suffolk, MA");
    EXPECT_EQ(ind->GetEventDatePlaceText(kEventBirth, 1), WDate("2 FEB 1901").GetDisplayText() + ", Boston, Suffolk, MA");

    auto death = ind->GetEvent(kEventDeath, 1);
    // The value on the DEAT line and the CAUS line are joined with a comma, giving "Y, Heart
    // failure".
    EXPECT_EQ(death->GetDescription(), "Y, Heart failure");
    EXPECT_EQ(death->GetDateText(), WDate("ABT 1950").GetDisplayText());
    // Without a PLAC line there is no place object, so callers must check for null before reading
    // it.
    EXPECT_EQ(death->GetPlace(), nullptr);

    // PlaceCommas drops the empty leading jurisdictions.
    EXPECT_EQ(ind->GetEventPlaceText(kEventChristening, 1), "Ohio");
    auto chr = ind->GetEvent(kEventChristening, 1);
    // The place object still has the text as written. The commas are dropped in the individual's
    // GetEventPlaceText, so the two calls differ for the same event.
    EXPECT_EQ(chr->GetPlace()->GetPlaceText(), ", , Ohio");

    // A BURI without lines below is an event without date or place.
    EXPECT_EQ(ind->GetEventCount(kEventBurial), 1);
    auto burial = ind->GetEvent(kEventBurial, 1);
    ASSERT_NE(burial, nullptr);
    EXPECT_EQ(burial->GetDate(), nullptr);
    // GetDateText copes with the missing date and gives an empty text, while GetDate itself is
    // null.
    EXPECT_EQ(burial->GetDateText(), "");
    // No line of this person yields kind 5; asking for it gives a count of 0 and a null event.
    EXPECT_EQ(ind->GetEventCount(5), 0);
    EXPECT_EQ(ind->GetEvent(5, 1), nullptr);
}

TEST(GEDRecordEvent, OtherEventsAreTheListedTagsInFileOrderWithTheirLabels)
{
    // Nine level-1 lines follow the NAME. _MILT is not a listed tag and BIRT is a vital event,
    // which leaves seven. The DATE and PLAC below OCCU must stay with that event.
    LoadedGed g(GedFile(Person(GedLines({"1 NAME A /B/", "1 OCCU Farmer", "2 DATE 1920", "2 PLAC Iowa",
                                         "1 _MILT Army", "1 BAPM", "1 BIRT", "1 EVEN", "2 TYPE Military service",
                                         "1 RESI", "2 ADDR 1 Main St", "1 DSCR Tall", "1 SSN 123", "1 CHRA"}))));
    auto ind = g.Collection.GetIndividual(1);
    ASSERT_EQ(ind->GetEventCount(kEventOther), 7);
    struct Expected { int Kind; const char* Label; const char* Description; };
    // BAPM reports kind 5 and the others 6. EVEN takes its label from its TYPE line, and the ADDR
    // below RESI does not become a description.
    const Expected expected[] = {{6, "Occupation", "Farmer"}, {5, "Baptism", ""}, {6, "Military service", ""},
                                 {6, "Residence", ""}, {6, "Phyical Description", "Tall"}, {6, "SSN", "123"},
                                 {6, "Adult Christening", ""}};
    // Events are numbered from 1 and the table from 0, hence n - 1. The streamed n shows which
    // event failed.
    for (int n = 1; n <= 7; ++n) {
        auto e = ind->GetEvent(kEventOther, n);
        ASSERT_NE(e, nullptr) << n;
        EXPECT_EQ(e->GetKind(), expected[n - 1].Kind) << n;
        EXPECT_EQ(e->GetEventName(), expected[n - 1].Label) << n;
        EXPECT_EQ(e->GetDescription(), expected[n - 1].Description) << n;
    }
    EXPECT_EQ(ind->GetEvent(kEventOther, 1)->GetPlaceText(), "Iowa");
    EXPECT_EQ(ind->GetEvent(kEventOther, 1)->GetDate()->GetYear(), 1920);
    // 0 and 8 lie just outside the valid numbers 1 to 7, and both give null.
    EXPECT_EQ(ind->GetEvent(kEventOther, 0), nullptr);
    EXPECT_EQ(ind->GetEvent(kEventOther, 8), nullptr);
    // The tag test agrees with the list above: CHRA was counted, BIRT and _MILT were not.
    EXPECT_TRUE(IsGEDOtherEventTag("CHRA"));
    EXPECT_FALSE(IsGEDOtherEventTag("BIRT"));
    EXPECT_FALSE(IsGEDOtherEventTag("_MILT"));
}

TEST(GEDRecordEvent, AnIndividualKeepsAtMost999OtherEvents)
{
    std::string body = "1 NAME Busy /Worker/\r\n";
    // One line more than the limit. Numbering from 1 makes "Job n" the nth event, so the checks
    // below show that the first 999 are kept and the last one is dropped.
    for (int i = 0; i < 1000; ++i) body += "1 OCCU Job " + std::to_string(i + 1) + "\r\n";
    LoadedGed g(GedFile(Person(body)));
    auto ind = g.Collection.GetIndividual(1);
    EXPECT_EQ(ind->GetEventCount(kEventOther), 999);
    EXPECT_EQ(ind->GetEvent(kEventOther, 999)->GetDescription(), "Job 999");
    EXPECT_EQ(ind->GetEvent(kEventOther, 1000), nullptr);
}

TEST(GEDRecordEvent, EventAndPlaceNotesAndCitations)
{
    // The level decides the owner: the level-3 NOTE and SOUR belong to the place, and the
    // following level-2 lines belong to the birth again. Each owner has its own note and citation,
    // so a mix-up shows in the counts and texts.
    LoadedGed g(GedFile(Person(GedLines({"1 BIRT", "2 PLAC Salem", "3 NOTE Now Danvers", "3 SOUR Town map",
                                         "2 NOTE Born at home", "2 SOUR @S1@", "3 PAGE folio 7"})) +
                        GedLines({"0 @S1@ SOUR", "1 AUTH Clerk", "1 TITL Births"})));
    auto birth = g.Collection.GetIndividual(1)->GetEvent(kEventBirth, 1);
    EXPECT_TRUE(birth->HasNote());
    EXPECT_EQ(birth->GetNoteText(), "Born at home");
    // Town map is cited by the place and must not be counted here.
    EXPECT_EQ(birth->GetCitationCount(), 1);
    EXPECT_EQ(birth->GetCitationsText(), "1) folio 7, Clerk, Births");
    auto place = birth->GetPlace();
    EXPECT_EQ(place->GetCitationCount(), 1);
    // The SOUR line has plain text instead of a cross-reference, and that text serves as the
    // source's title.
    EXPECT_EQ(place->GetCitation(1)->GetSource()->GetTitle(), "Town map");
    EXPECT_EQ(place->GetNote()->GetText("\r\n"), "Now Danvers");
    // The person has no level-1 SOUR; the citations below the birth are found as well.
    EXPECT_TRUE(g.Collection.GetIndividual(1)->HasSources());
}

// ---------------------------------------------------------------- LDS ordinances

TEST(GEDRecordLDS, OrdinancesTakeTempleStatusAndDate)
{
    // The three ordinances cover different shapes: temple with status, date with temple, and a
    // plain place without temple.
    LoadedGed g(GedFile(Person(GedLines({"1 NAME A /B/", "1 BAPL", "2 TEMP SLAKE", "2 STAT COMPLETED",
                                         "1 ENDL", "2 DATE 1 JAN 1950", "2 TEMP LOGAN",
                                         "1 SLGC", "2 PLAC Boston", "2 FAMC @F1@"}))));
    auto ind = g.Collection.GetIndividual(1);
    auto baptism = ind->GetLDSEvent(kLDSBaptism);
    ASSERT_NE(baptism, nullptr);
    EXPECT_EQ(baptism->GetKind(), kLDSBaptism);
    EXPECT_TRUE(baptism->HasTemple());
    // With no PLAC line, the temple code is given as the place.
    EXPECT_EQ(baptism->GetPlaceText(), "SLAKE");
    EXPECT_EQ(baptism->GetDateText(), "COMPLETED");  // the status stands in for the date
    EXPECT_EQ(baptism->GetDescription(), "");

    auto endowment = ind->GetLDSEvent(kLDSEndowment);
    EXPECT_EQ(endowment->GetKind(), kLDSEndowment);
    EXPECT_EQ(endowment->GetDate()->GetYear(), 1950);
    EXPECT_EQ(ind->GetLDSEventPlaceText(kLDSEndowment, true), "LOGAN");

    auto sealing = ind->GetLDSEvent(kLDSSealingToParents);
    EXPECT_EQ(sealing->GetKind(), kLDSSealingToParents);
    EXPECT_FALSE(sealing->HasTemple());
    EXPECT_EQ(sealing->GetPlaceText(), "Boston");
    // With true, an ordinance without a temple reads "Live" even though it has a PLAC line; with
    // false, the PLAC text is given.
    EXPECT_EQ(ind->GetLDSEventPlaceText(kLDSSealingToParents, true), "Live");
    EXPECT_EQ(ind->GetLDSEventPlaceText(kLDSSealingToParents, false), "Boston");
    // An unknown ordinance kind gives null.
    EXPECT_EQ(ind->GetLDSEvent(10), nullptr);
}

TEST(GEDRecordLDS, ConsAndQualifierFallbackAndAnOrdinanceWithoutPlace)
{
    // CONS is read as the LDS baptism. With neither DATE nor STAT below it, the QUAL line is left
    // to supply the date text.
    LoadedGed g(GedFile(Person(GedLines({"1 CONS", "2 QUAL CHILD"}))));
    auto baptism = g.Collection.GetIndividual(1)->GetLDSEvent(kLDSBaptism);
    ASSERT_NE(baptism, nullptr);
    // The qualifier line's text from its tag on.
    EXPECT_EQ(baptism->GetDateText(), "QUAL CHILD");
    // An ordinance always has a place object, empty here.
    auto place = baptism->GetPlace();
    // This differs from ordinary events, where a missing PLAC line gives a null place.
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(place->GetPlaceText(), "");
}

TEST(GEDRecordLDS, FamilySealingToSpouse)
{
    // SLGS stands in the family record, not under the person. FAMS and HUSB link the two records
    // in both directions.
    LoadedGed g(GedFile(Person(GedLines({"1 SEX M", "1 FAMS @F1@"})) +
                        GedLines({"0 @F1@ FAM", "1 HUSB @I1@", "1 SLGS", "2 DATE 3 MAR 1960", "2 TEMP MANTI"})));
    auto fam = g.Collection.GetMarriage(1);
    EXPECT_TRUE(fam->HasSealing());
    auto sealing = fam->GetSealing();
    EXPECT_EQ(sealing->GetKind(), 0);
    EXPECT_TRUE(sealing->HasTemple());
    // The collection gives the temple and date directly, without the caller fetching the family
    // and its sealing first.
    EXPECT_EQ(g.Collection.GetMarriageSealingPlaceText(1, 1, true), "MANTI");
    EXPECT_EQ(g.Collection.GetMarriageSealingDateText(1, 1), WDate("3 MAR 1960").GetDisplayText());
}

// ---------------------------------------------------------------- notes

TEST(GEDRecordNote, InlineNotesJoinConcAndSplitCont)
{
    // One blank after CONC is the delimiter and the other two belong to the text, so "first" and "
    // part" join as "first  part".
    LoadedGed g(GedFile(Person(GedLines({"1 NOTE first", "2 CONC   part", "2 CONT second", "2 CONT", "2 CONT third"}))));
    auto note = g.Collection.GetIndividual(1)->GetNote();
    ASSERT_NE(note, nullptr);
    // Empty CONT lines are dropped; a CONC part keeps its own blanks.
    EXPECT_EQ(Lines(*note), (std::vector<std::string>{"first  part", "second", "third"}));
}

TEST(GEDRecordNote, NoteRecordsByCrossReference)
{
    // The person refers to the second note record and the birth to the first, so a lookup by
    // position instead of cross-reference would swap their texts. @N9@ has no record.
    LoadedGed g(GedFile(Person(GedLines({"1 NOTE @N2@", "1 BIRT", "2 NOTE @N1@", "1 DEAT", "2 NOTE @N9@"})) +
                        GedLines({"0 @N1@ NOTE Record text", "1 CONC  goes on", "1 CONT and on",
                                  "0 @N2@ NOTE", "1 CONT line one", "1 CONT line two"})));
    ASSERT_EQ(g.Collection.GetNoteCount(), 2);
    auto ind = g.Collection.GetIndividual(1);
    // The level-0 line ends after NOTE: the text is on the CONT lines.
    EXPECT_EQ(Lines(*ind->GetNote()), (std::vector<std::string>{"line one", "line two"}));
    // CONC adds directly to the line before, with its second blank kept, while CONT starts a new
    // line; the full text joins the lines with CR LF.
    EXPECT_EQ(ind->GetEvent(kEventBirth, 1)->GetNoteText(), "Record text goes on\r\nand on");
    // A reference to a record the file does not have gives no note.
    EXPECT_FALSE(ind->GetEvent(kEventDeath, 1)->HasNote());
    EXPECT_EQ(ind->GetEvent(kEventDeath, 1)->GetNote(), nullptr);
    // Note numbers follow file order, so 1 is the record @N1@.
    EXPECT_EQ(Lines(*g.Collection.GetNote(1)), (std::vector<std::string>{"Record text goes on", "and on"}));
}

TEST(GEDRecordNote, FurtherLevelOneNotesJoinTheFirstAsOneLineEach)
{
    // The SEX line between the notes shows that further notes are found past other level-1 lines.
    LoadedGed g(GedFile(Person(GedLines({"1 NOTE One", "1 SEX F", "1 NOTE Two", "2 CONT lines", "1 NOTE @N1@"})) +
                        GedLines({"0 @N1@ NOTE Three"})));
    auto ind = g.Collection.GetIndividual(1);
    // The first note gives one element per line, but a further note stays in one element with its
    // breaks inside. The count is therefore 3, although the joined text below has four lines.
    EXPECT_EQ(Lines(*ind->GetNote()), (std::vector<std::string>{"One", "Two\r\nlines", "Three"}));
    EXPECT_EQ(ind->GetNoteText(), "One\r\nTwo\r\nlines\r\nThree");
}

TEST(GEDRecordNote, NoteLinesOneLevelBelowAddTheirText)
{
    // The family's first NOTE is its note; NOTE lines one level below add
    // their text, a NOTE at the same level is passed over (its own notes
    // below still count), and the first other line at that level ends it.
    LoadedGed g(GedFile(GedLines({"0 @F1@ FAM", "1 NOTE Main", "2 NOTE Sub one", "3 CONT more", "2 SOUR x",
                                  "1 NOTE Passed over", "2 NOTE Sub two", "1 MARR", "2 NOTE After the end"})));
    auto note = g.Collection.GetMarriage(1)->GetNote();
    ASSERT_NE(note, nullptr);
    // "Passed over" is absent while the sub-note below it is present. "After the end" is absent
    // because the MARR line has already closed the note. The SOUR line at level 2 does not close
    // it.
    EXPECT_EQ(Lines(*note), (std::vector<std::string>{"Main", "Sub one", "more", "Sub two"}));
}

// ---------------------------------------------------------------- citations and sources

TEST(GEDRecordSource, CitationOfASourceRecordWithPageAndNotes)
{
    // The first citation points to a record and the second holds its source inline, so both ways
    // of reading a source run side by side. TITL is continued by CONC, and TEXT refers to a note
    // record.
    LoadedGed g(GedFile(Person(GedLines({"1 NAME A /B/", "1 SOUR @S1@", "2 PAGE p. 12", "2 NOTE Seen 1990",
                                         "1 SOUR Letter from aunt", "2 CONT dated 1901", "2 NOTE Private",
                                         "2 TEXT Dear all"})) +
                        GedLines({"0 @S1@ SOUR", "1 TITL Vital records", "2 CONC  of Essex", "1 AUTH State",
                                  "1 PUBL Salem, 1910", "1 ABBR VR", "1 CALN 974.45", "1 REPO @R1@",
                                  "1 NOTE Indexed", "1 TEXT @N1@",
                                  "0 @R1@ REPO", "1 NAME Library",
                                  "0 @N1@ NOTE Quoted"})));
    auto ind = g.Collection.GetIndividual(1);
    ASSERT_EQ(ind->GetCitationCount(), 2);
    auto citation = ind->GetCitation(1);
    EXPECT_EQ(citation->GetPage(), "p. 12");
    EXPECT_EQ(citation->GetNote()->GetText("\r\n"), "Seen 1990");
    auto source = citation->GetSource();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->GetTitle(), "Vital records of Essex");
    EXPECT_EQ(source->GetAuthor(), "State");
    EXPECT_EQ(source->GetPublication(), "Salem, 1910");
    EXPECT_EQ(source->GetAbbreviation(), "VR");
    EXPECT_EQ(source->GetCallNumber(), "974.45");
    EXPECT_TRUE(source->HasRepo());
    // The cross-reference @R1@ is turned into the record's number, counted from 1.
    EXPECT_EQ(source->GetRepoIndex(), 1);
    EXPECT_TRUE(source->HasNote());
    EXPECT_TRUE(source->HasText());
    // A TEXT value that is a cross-reference is followed to its note record; the reference itself
    // is not returned.
    EXPECT_EQ(source->GetText()->GetText("\r\n"), "Quoted");
    // The order is fixed, not that of the file: author, title, publication, call number,
    // abbreviation. In the record, TITL comes before AUTH and ABBR before CALN.
    EXPECT_EQ(source->GetSummaryText(), "State, Vital records of Essex, Salem, 1910, 974.45, VR");
    // The page and the citation's own note come first, then the source summary, then the source's
    // note. The quoted TEXT is left out.
    EXPECT_EQ(citation->GetCitationText(), "p. 12, Seen 1990, State, Vital records of Essex, Salem, 1910, 974.45, VR, Indexed");
    EXPECT_NE(source->GetRecordText().find("1 CALN 974.45"), std::string::npos);

    // Inline: the SOUR line's own text (with its CONT lines) is the title.
    auto inlineSource = ind->GetCitation(2)->GetSource();
    EXPECT_EQ(inlineSource->GetTitle(), "Letter from aunt\r\ndated 1901");
    // The title keeps its line break, while the summary turns it into a blank to stay on one line.
    EXPECT_EQ(inlineSource->GetSummaryText(), "Letter from aunt dated 1901");
    // An inline source has no record of its own, so its record text is empty.
    EXPECT_EQ(inlineSource->GetRecordText(), "");
    EXPECT_FALSE(inlineSource->HasRepo());
    EXPECT_EQ(inlineSource->GetText()->GetText("\r\n"), "Dear all");
    // "Private" appears twice because the one NOTE below the inline SOUR serves both as the
    // citation's note and as the source's note.
    EXPECT_EQ(ind->GetCitationsText(),
              "1) p. 12, Seen 1990, State, Vital records of Essex, Salem, 1910, 974.45, VR, Indexed\r\n\r\n"
              "2) Private, Letter from aunt dated 1901, Private");
    EXPECT_EQ(ind->GetCitation(3), nullptr);
    EXPECT_EQ(ind->GetCitation(0), nullptr);

    // Collection access to the same source record.
    EXPECT_EQ(g.Collection.GetSource(1)->GetTitle(), "Vital records of Essex");
}

TEST(GEDRecordSource, AMissingSourceRecordGivesNoSourceAndCitationsStopAt99)
{
    // With the unresolved reference there are 121 SOUR lines, well above the limit of 99.
    std::string body = "1 SOUR @S404@\r\n2 PAGE 5\r\n";
    for (int i = 0; i < 120; ++i) body += "1 SOUR Book " + std::to_string(i) + "\r\n";
    LoadedGed g(GedFile(Person(body)));
    auto ind = g.Collection.GetIndividual(1);
    EXPECT_EQ(ind->GetCitationCount(), 99);
    auto missing = ind->GetCitation(1);
    // The citation itself survives a missing source record, so callers must check its source for
    // null. Its text is then just the page.
    EXPECT_EQ(missing->GetSource(), nullptr);
    EXPECT_EQ(missing->GetCitationText(), "5");
    // The unresolved reference is citation 1 and "Book 0" is citation 2, so citation n is Book n -
    // 2 and the 99th is Book 97.
    EXPECT_EQ(ind->GetCitation(99)->GetSource()->GetTitle(), "Book 97");
}

// ---------------------------------------------------------------- repositories, addresses, submitter

TEST(GEDRecordRepo, NameAddressAndNoNote)
{
    LoadedGed g(GedFile(GedLines({"0 @R1@ REPO", "1 NAME Library of", "2 CONT Congress", "1 ADDR 101 Main St",
                                  "2 CONT Suite 5", "2 CONT Box 9", "2 ADR1 101 Main St", "2 CITY Springfield",
                                  "2 STAE IL", "2 POST 62701", "2 CTRY USA", "1 PHON 555-1234", "1 NOTE Closed Mondays"})));
    auto repo = g.Collection.GetRepo(1);
    ASSERT_NE(repo, nullptr);
    // A continued name is joined with a single CR, whereas the address below uses CR LF. Code that
    // splits the name at CR LF would not find the break.
    EXPECT_EQ(repo->GetRepoName(), "Library of\rCongress");
    // The record does have a NOTE line, yet the repository gives no note object for it.
    EXPECT_EQ(repo->GetNote(), nullptr);
    EXPECT_NE(repo->GetRecordText().find("1 PHON 555-1234"), std::string::npos);
    auto address = repo->GetAddress();
    ASSERT_NE(address, nullptr);
    EXPECT_EQ(address->GetAddress(), "101 Main St\r\nSuite 5\r\nBox 9");
    EXPECT_EQ(address->GetAddressLine1(), "101 Main St");
    EXPECT_EQ(address->GetAddressLine2(), "");
    EXPECT_EQ(address->GetCity(), "Springfield");
    EXPECT_EQ(address->GetState(), "IL");
    EXPECT_EQ(address->GetPostalCode(), "62701");
    EXPECT_EQ(address->GetCountry(), "USA");
    // PHON stands beside ADDR at level 1, not below it, but is read through the address object.
    EXPECT_EQ(address->GetPhone(), "555-1234");
}

TEST(GEDRecordSubmitter, FieldsOfTheHeaderSubmitter)
{
    // The header's SUBM line decides which submitter record is used. The address has no ADR1, so
    // its lines must come from ADDR and its CONT lines.
    const std::string file = GedLines({"0 HEAD", "1 SUBM @U1@", "1 CHAR ANSEL", "0 @U1@ SUBM", "1 NAME Ren\xE2" "e Doe",
                                       "1 ADDR 1 Road", "2 CONT Town", "2 CONT County", "2 CONT Extra", "2 CTRY UK",
                                       "1 PHON 123", "1 EMAIL plain@example.org", "1 _EMAIL vendor@example.org",
                                       "0 TRLR"});
    LoadedGed g(file);
    auto submitter = g.Collection.GetSubmitter();
    ASSERT_NE(submitter, nullptr);
    EXPECT_EQ(submitter->GetSubmitterName(), "René Doe");
    EXPECT_EQ(submitter->GetAddressLine1(), "1 Road");
    EXPECT_EQ(submitter->GetAddressLine2(), "Town");
    // The first three address lines have a field each; the fourth, "Extra", does not run on into
    // the third.
    EXPECT_EQ(submitter->GetAddressLine3(), "County");
    EXPECT_EQ(submitter->GetCountry(), "UK");
    EXPECT_EQ(submitter->GetPhone(), "123");
    // With both tags present the _EMAIL value is returned. The second file below shows that EMAIL
    // serves when it is alone.
    EXPECT_EQ(submitter->GetEmail(), "vendor@example.org");
    // The first line has 11 characters and its break 2, which makes 13.
    EXPECT_EQ(submitter->GetRecordText().substr(0, 13), "0 @U1@ SUBM\r\n");

    LoadedGed plain(GedLines({"0 HEAD", "1 SUBM @U1@", "0 @U1@ SUBM", "1 EMAIL plain@example.org", "0 TRLR"}));
    EXPECT_EQ(plain.Collection.GetSubmitter()->GetEmail(), "plain@example.org");
    // Without an ADDR line the address fields are empty texts.
    EXPECT_EQ(plain.Collection.GetSubmitter()->GetAddressLine1(), "");
}

} // namespace
} // namespace kinloom
