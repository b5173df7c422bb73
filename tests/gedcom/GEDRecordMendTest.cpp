// Faults the GEDCOM record objects once had, each on the smallest file that
// shows it: empty values that read the next line, a sex taken from a line
// break, reads past the end of the mapping on the file's last line, and line
// offsets that wrapped in records of 64 KB or more.
#include "GEDRecordFixture.h"

#include "gedcom/GEDName.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "model/ABSVitEvent.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kinloom {
namespace {

using test::GedLines;
using test::LoadedGed;

// ---------------------------------------------------------------- at-signs

TEST(GEDRecordMendAtSign, DoubledAtSignsInValuesReadAsOneButRecordTextsKeepThem)
{
    LoadedGed g(GedLines({"0 HEAD", "1 CHAR UTF-8", "0 @I1@ INDI", "1 NAME Ann /Bell/", "1 EMAIL ann@@example.org",
                          "1 NOTE Write to ann@@example.org or @@@@bell", "1 BIRT", "2 PLAC Kirk @@ Hill",
                          "0 TRLR"},
                         "\n"));
    ASSERT_TRUE(g.Loaded);
    auto ind = g.Collection.GetIndividual(1);
    ASSERT_NE(ind, nullptr);
    auto note = ind->GetNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetText(" "), "Write to ann@example.org or @@bell");
    EXPECT_EQ(ind->GetEventPlaceText(kEventBirth, 1), "Kirk @ Hill");
    // The raw view shows the record as the file has it.
    EXPECT_NE(ind->GetRecordText().find("ann@@example.org"), std::string::npos);
}

// ---------------------------------------------------------------- empty values

class GEDRecordMendEmptyValue : public ::testing::TestWithParam<const char*> {};

TEST_P(GEDRecordMendEmptyValue, AnEmptyNameOrPlaceIsEmptyNotTheNextLine)
{
    const char* eol = GetParam();
    LoadedGed g(GedLines({"0 HEAD", "1 CHAR ASCII", "0 @I1@ INDI", "1 NAME", "2 GIVN John", "1 BIRT", "2 PLAC",
                          "2 DATE 1900", "1 DEAT", "2 PLAC ", "3 NOTE Nothing here", "1 FAMS @F1@",
                          "0 @F1@ FAM", "1 HUSB @I1@", "1 MARR", "2 PLAC", "2 DATE 1 JAN 1920", "0 TRLR"},
                         eol));
    ASSERT_TRUE(g.Loaded);
    auto ind = g.Collection.GetIndividual(1);
    ASSERT_NE(ind, nullptr);
    auto name = ind->GetName();
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(static_cast<WGEDName&>(*name).GetNameValue(), "");
    EXPECT_EQ(name->GetGivenName(), "");
    EXPECT_EQ(name->GetSurname(), "");
    EXPECT_EQ(ind->GetFullName(false), "//");

    auto birth = ind->GetEvent(kEventBirth, 1);
    ASSERT_NE(birth->GetPlace(), nullptr);
    EXPECT_EQ(birth->GetPlace()->GetPlaceText(), "");
    EXPECT_EQ(birth->GetDate()->GetYear(), 1900);  // the line after the empty PLAC is still read
    EXPECT_EQ(ind->GetEventPlaceText(kEventDeath, 1), "");
    EXPECT_EQ(ind->GetSex(), 'U');

    auto fam = g.Collection.GetMarriage(1);
    EXPECT_EQ(fam->GetMarriagePlaceText(), "");
    ASSERT_NE(fam->GetMarriageDate(), nullptr);  // the DATE after the empty PLAC is MARR's date
    EXPECT_EQ(fam->GetMarriageDate()->GetYear(), 1920);
}

INSTANTIATE_TEST_SUITE_P(GEDRecordMendLineBreaks, GEDRecordMendEmptyValue, ::testing::Values("\n", "\r", "\r\n"),
                         [](const auto& info) {
                             return std::string(info.param) == "\n" ? "LF" : std::string(info.param) == "\r" ? "CR" : "CRLF";
                         });

// ---------------------------------------------------------------- sex

struct SexCase {
    const char* Line;
    bool LastLine;  // the SEX line ends the file without a line break
    char Expected;
};

class GEDRecordMendSex : public ::testing::TestWithParam<SexCase> {};

TEST_P(GEDRecordMendSex, AMissingOrEmptySexIsU)
{
    const SexCase& c = GetParam();
    std::string file = "0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n";
    file += c.Line;
    if (!c.LastLine) file += "\n1 BIRT\n0 TRLR\n";
    LoadedGed g(file);
    ASSERT_TRUE(g.Loaded);
    EXPECT_EQ(g.Collection.GetIndividual(1)->GetSex(), c.Expected);
}

INSTANTIATE_TEST_SUITE_P(GEDRecordMendSexValues, GEDRecordMendSex,
                         ::testing::Values(SexCase{"1 SEX M", false, 'M'}, SexCase{"1 SEX F", false, 'F'},
                                           SexCase{"1 SEX", false, 'U'}, SexCase{"1 SEX ", false, 'U'},
                                           SexCase{"1 SEX   ", false, 'U'}, SexCase{"1 SEXX M", false, 'U'},
                                           SexCase{"", false, 'U'}, SexCase{"1 SEX", true, 'U'},
                                           SexCase{"1 SEX ", true, 'U'}, SexCase{"1 SEX F", true, 'F'}));

TEST(GEDRecordMendSex, AnEmptySexLineDoesNotUndoAnEarlierOne)
{
    LoadedGed g("0 HEAD\r\n0 @I1@ INDI\r\n1 SEX F\r\n1 SEX \r\n0 TRLR\r\n");
    EXPECT_EQ(g.Collection.GetIndividual(1)->GetSex(), 'F');
}

// ---------------------------------------------------------------- the file's last line

struct NoteRecordCase {
    const char* File;
    std::vector<std::string> Lines;  // of note record 1
};

class GEDRecordMendNoteRecord : public ::testing::TestWithParam<NoteRecordCase> {};

TEST_P(GEDRecordMendNoteRecord, AnEmptyNoteRecordReadsNothingBeyondItsRecord)
{
    LoadedGed g(GetParam().File);
    ASSERT_TRUE(g.Loaded);
    ASSERT_GE(g.Collection.GetNoteCount(), 1);
    EXPECT_EQ(g.Collection.GetNote(1)->GetLines(), GetParam().Lines);
}

INSTANTIATE_TEST_SUITE_P(
    GEDRecordMendNoteRecords, GEDRecordMendNoteRecord,
    ::testing::Values(NoteRecordCase{"0 HEAD\n0 @N1@ NOTE", {}},                 // last line, no break
                      NoteRecordCase{"0 HEAD\n0 @N1@ NOTE ", {}},                // a space, then the end
                      NoteRecordCase{"0 HEAD\r\n0 @N1@ NOTE\r\n", {}},           // last line with its break
                      NoteRecordCase{"0 HEAD\r\n0 @N1@ NOTE\r\n0 TRLR\r\n", {}},  // followed by the trailer
                      NoteRecordCase{"0 HEAD\r0 @N1@ NOTE\r0 @N2@ NOTE Next\r0 TRLR\r", {}},
                      NoteRecordCase{"0 HEAD\n0 @N1@ NOTE\n1 CONT Only", {"Only"}},
                      NoteRecordCase{"0 HEAD\n0 @N1@ NOTE\n1 CONC Starts\n1 CONT here\n0 TRLR\n", {"Starts", "here"}},
                      // A first line without text takes the next line's value, whatever its tag.
                      NoteRecordCase{"0 HEAD\n0 @N1@ NOTE\n1 REFN 12\n0 TRLR\n", {"12"}}));

TEST(GEDRecordMendLastLine, AnIndividualReferringToAnEmptyLastNoteRecordHasAnEmptyNote)
{
    LoadedGed g("0 HEAD\n0 @I1@ INDI\n1 NOTE @N1@\n0 @N1@ NOTE");
    auto ind = g.Collection.GetIndividual(1);
    auto note = ind->GetNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetLineCount(), 0);
    EXPECT_EQ(ind->GetNoteText(), "");
    EXPECT_FALSE(ind->HasNotes());
}

struct MarriageCase {
    const char* Tail;   // the family's lines after "0 @F1@ FAM"
    int Year;           // of the marriage date; 0: no date
    const char* Place;
};

class GEDRecordMendMarriage : public ::testing::TestWithParam<MarriageCase> {};

TEST_P(GEDRecordMendMarriage, MarriageDateAndPlaceStayInsideTheMapping)
{
    const MarriageCase& c = GetParam();
    LoadedGed g(std::string("0 HEAD\n0 @F1@ FAM\n") + c.Tail);
    ASSERT_GE(g.Collection.GetMarriageCount(), 1);
    auto fam = g.Collection.GetMarriage(1);
    const WDate* date = fam->GetMarriageDate();
    if (c.Year == 0) {
        EXPECT_EQ(date, nullptr);
    } else {
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->GetYear(), c.Year);
    }
    EXPECT_EQ(fam->GetMarriagePlaceText(), c.Place);
}

INSTANTIATE_TEST_SUITE_P(GEDRecordMendMarriages, GEDRecordMendMarriage,
                         ::testing::Values(MarriageCase{"1 MARR", 0, ""}, MarriageCase{"1 MARR\n", 0, ""},
                                           MarriageCase{"1 MARR ", 0, ""},
                                           MarriageCase{"1 MARR\n2 DATE 1 JAN 1900", 1900, ""},
                                           MarriageCase{"1 MARR\n2 PLAC Rome", 0, "Rome"},
                                           MarriageCase{"1 MARR\n2 DATE 1900\n2 PLAC Rome\n0 TRLR\n", 1900, "Rome"},
                                           MarriageCase{"1 MARR\n2 PLAC Rome\n2 DATE 1900\n0 TRLR\n", 1900, "Rome"},
                                           MarriageCase{"1 MARR\n0 @F2@ FAM\n1 MARR\n2 DATE 1800\n", 0, ""},
                                           // what writers put before DATE and PLAC
                                           MarriageCase{"1 MARR\n2 TYPE Religious\n3 CONC  rite\n2 DATE OCT 1860\n"
                                                        "2 PLAC Bennington\n2 ADDR\n3 CITY Bennington\n",
                                                        1860, "Bennington"},
                                           MarriageCase{"1 MARR\n2 _UID 4F2A\n2 RIN 12\n2 DATE 1777\n", 1777, ""},
                                           // the last DATE wins, the first PLAC
                                           MarriageCase{"1 MARR\n2 DATE 1514\n2 PLAC Paris\n3 NOTE Privately\n"
                                                        "2 DATE 1515\n2 PLAC Greenwich\n",
                                                        1515, "Paris"},
                                           // a DATE below another child is not MARR's
                                           MarriageCase{"1 MARR\n2 SOUR @S1@\n3 DATE 1701\n", 0, ""},
                                           MarriageCase{"1 MARR\n1 DATE 1702\n", 0, ""}));

TEST(GEDRecordMendLastLine, ValuesOnTheLastLineWithoutBreakAreComplete)
{
    LoadedGed name("0 HEAD\n0 @I1@ INDI\n1 NAME John /Smith/");
    EXPECT_EQ(name.Collection.GetIndividual(1)->GetFullName(false), "John /Smith/");
    LoadedGed place("0 HEAD\r0 @I1@ INDI\r1 BIRT\r2 PLAC Boston");
    EXPECT_EQ(place.Collection.GetIndividual(1)->GetEventPlaceText(kEventBirth, 1), "Boston");
    LoadedGed citation("0 HEAD\n0 @I1@ INDI\n1 SOUR Register\n2 PAGE 7");
    EXPECT_EQ(citation.Collection.GetIndividual(1)->GetCitationsText(), "1) 7, Register");
}

// ---------------------------------------------------------------- records of 64 KB and more

std::string LongText(std::size_t length)
{
    std::string text;
    text.reserve(length);
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>('a' + i % 26);
    return text;
}

TEST(GEDRecordMendLargeRecord, LinesBeyond64KBOfTheRecordStartAreFound)
{
    // 400 CONC lines of 200 characters: the NAME, SEX, BIRT and NOTE lines
    // after them lie about 82 KB from the record's first line.
    const std::string part = LongText(200);
    std::string file = "0 HEAD\r\n0 @I1@ INDI\r\n1 _LONG start\r\n";
    for (int i = 0; i < 400; ++i) file += "2 CONC " + part + "\r\n";
    file += "1 NAME Late /Comer/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 3 MAR 1833\r\n1 NOTE @N1@\r\n1 FAMS @F1@\r\n";
    file += "0 @I2@ INDI\r\n1 NAME Second /Person/\r\n";
    file += "0 @F1@ FAM\r\n1 HUSB @I2@\r\n1 WIFE @I1@\r\n";
    for (int i = 0; i < 400; ++i) file += "1 _X " + part + "\r\n";
    file += "1 MARR\r\n2 DATE 1850\r\n2 PLAC Far Down\r\n";
    const std::string longValue = LongText(100000);
    file += "0 @N1@ NOTE " + longValue + "\r\n1 CONT tail\r\n0 TRLR\r\n";

    LoadedGed g(file);
    ASSERT_TRUE(g.Loaded);
    for (int pass = 0; pass < 2; ++pass) {  // the second object reads the cached summary
        auto ind = g.Collection.GetIndividual(1);
        EXPECT_EQ(ind->GetFullName(false), "Late /Comer/") << pass;
        EXPECT_EQ(ind->GetSex(), 'F') << pass;
        EXPECT_EQ(ind->GetEventYear(kEventBirth, 1), 1833) << pass;
        auto note = ind->GetNote();
        ASSERT_NE(note, nullptr);
        ASSERT_EQ(note->GetLineCount(), 2);
        EXPECT_EQ(note->GetLines()[0], longValue);
        EXPECT_EQ(note->GetLines()[1], "tail");
    }
    const std::string record = g.Collection.GetIndividual(1)->GetRecordText();
    EXPECT_GT(record.size(), 80000u);
    EXPECT_EQ(record.substr(0, 13), "0 @I1@ INDI\r\n");
    EXPECT_EQ(record.substr(record.size() - 13), "1 FAMS @F1@\r\n");
    EXPECT_EQ(g.Collection.GetIndividual(2)->GetFullName(false), "Second /Person/");

    auto fam = g.Collection.GetMarriage(1);
    EXPECT_EQ(fam->GetMarriageDate()->GetYear(), 1850);
    EXPECT_EQ(fam->GetMarriagePlaceText(), "Far Down");
    EXPECT_GT(fam->GetRecordText().size(), 80000u);
}

TEST(GEDRecordMendFurtherNotes, EachFurtherNoteIsReadAsTheFirstOne)
{
    // A note takes the sub-notes of its run of NOTE lines (up to a level-1
    // line that is not a NOTE), the further notes as the first one.
    LoadedGed g(GedLines({"0 HEAD", "0 @I1@ INDI", "1 NOTE first", "1 NOTE second", "1 NOTE third", "2 NOTE nested",
                          "1 SEX M", "1 NOTE fourth", "2 CONT line two", "1 NOTE @N1@", "2 NOTE under N1", "1 NOTE @N9@",
                          "2 NOTE under a missing record", "0 @N1@ NOTE record", "0 TRLR"}));
    auto note = g.Collection.GetIndividual(1)->GetNote();
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->GetLines(),
              (std::vector<std::string>{"first", "nested", "second\r\nnested", "third\r\nnested",
                                        "fourth\r\nline two\r\nunder N1\r\nunder a missing record",
                                        "record\r\nunder N1\r\nunder a missing record"}));
}

TEST(GEDRecordMendManyNotes, ARecordOfManyNotesReadsEachFurtherNoteOnlyUpToItsNextSibling)
{
    // Each further NOTE once walked on over all its later siblings, which
    // made a record of n notes take n * n steps; and repeating every later
    // sub-note under each note would make n * n lines. Past a size bound a
    // note keeps only its own sub-notes.
    std::string file = "0 HEAD\n0 @I1@ INDI\n";
    const int notes = 20000;
    for (int i = 0; i < notes; ++i) file += "1 NOTE n" + std::to_string(i) + "\n2 NOTE s" + std::to_string(i) + "\n";
    file += "1 SEX M\n0 TRLR\n";
    LoadedGed g(file);
    auto note = g.Collection.GetIndividual(1)->GetNote();
    ASSERT_NE(note, nullptr);
    // The first note with every sub-note of its run of NOTE lines, then one
    // line per further note with its own sub-note.
    ASSERT_EQ(note->GetLineCount(), 1 + notes + (notes - 1));
    const std::vector<std::string> lines = note->GetLines();
    EXPECT_EQ(lines[0], "n0");
    EXPECT_EQ(lines[notes], "s19999");
    EXPECT_EQ(lines[notes + 1], "n1\r\ns1");
    EXPECT_EQ(lines.back(), "n19999\r\ns19999");
}

// ---------------------------------------------------------------- loose line shapes

// Every line of the single-blank file with its delimiters made loose: blanks
// before the level on every other line, and several blanks or tabs after the
// level and after a record's own cross-reference.
std::string LooseTwin(const std::vector<std::string>& lines)
{
    static const char* const kGaps[] = {"   ", "\t", " \t ", "  "};
    std::string out;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string line = lines[i];
        const std::size_t level = line.find(' ');
        line.replace(level, 1, kGaps[i % 4]);
        const std::size_t close = line[0] == '0' ? line.find("@ ", line.find('@') + 1) : std::string::npos;
        if (close != std::string::npos) line.replace(close + 1, 1, kGaps[(i + 1) % 4]);
        out += (i % 2 ? "  " : "") + line + "\r\n";
    }
    return out;
}

TEST(GEDRecordMendLooseLines, AFileWithSeveralBlanksOrTabsReadsAsItsSingleBlankTwin)
{
    const std::vector<std::string> lines = {
        "0 HEAD", "1 SOUR PAF", "2 NAME Personal Ancestral File", "2 VERS 2.2", "1 DATE 20 NOV 1992", "2 TIME 10:00",
        "1 SUBM @U1@", "1 CHAR ANSEL", "1 GEDC", "2 VERS 5.5", "2 FORM LINEAGE-LINKED",
        "0 @U1@ SUBM", "1 NAME Denis R. Reid",
        "0 @I1@ INDI", "1 NAME Edward_VII  /Wettin/", "1 SEX M", "1 AFN 1234", "1 BIRT", "2 DATE 9 NOV 1841",
        "2 PLAC Buckingham Palace", "1 CHR", "2 DATE 25 JAN 1842", "1 NOTE A long", "2 CONC  reign", "2 CONT second line",
        "1 NOTE @N1@", "1 SOUR @S1@", "2 PAGE 12", "1 FAMS @F1@", "1 CHAN", "2 DATE 1 JAN 1990",
        "0 @I2@ INDI", "1 NAME Alexandra /of_Denmark/", "1 SEX F", "1 DEAT", "2 DATE 20 NOV 1925", "1 FAMS @F1@",
        "0 @I3@ INDI", "1 NAME George_V /Windsor/", "1 SEX M", "1 FAMC @F1@",
        "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 CHIL @I3@", "1 MARR", "2 TYPE Religious", "2 DATE 10 MAR 1863",
        "2 PLAC St George's Chapel", "1 NOTE Family note",
        "0 @N1@ NOTE Shared", "1 CONT note",
        "0 @S1@ SOUR", "1 TITL Royal Genealogies", "1 AUTH Anderson",
        "0 TRLR"};
    std::string single;
    for (const std::string& line : lines) single += line + "\r\n";
    LoadedGed twin(single);
    LoadedGed loose(LooseTwin(lines));
    ASSERT_TRUE(twin.Loaded);
    ASSERT_TRUE(loose.Loaded);
    EXPECT_FALSE(twin.Collection.HasTightenedText());  // the usual shape is read in place
    EXPECT_TRUE(loose.Collection.HasTightenedText());

    const WGEDCollection& a = twin.Collection;
    const WGEDCollection& b = loose.Collection;
    ASSERT_EQ(b.GetIndividualCount(), 3);
    ASSERT_EQ(b.GetMarriageCount(), 1);
    EXPECT_EQ(b.GetNoteCount(), 1);
    EXPECT_EQ(b.GetSourceCount(), 1);
    EXPECT_EQ(b.GetCharSet(), kCharSetANSEL);
    ASSERT_EQ(b.GetHeaderInfo().size(), a.GetHeaderInfo().size());
    for (std::size_t i = 0; i < a.GetHeaderInfo().size(); ++i) {
        EXPECT_EQ(b.GetHeaderInfo()[i].Label, a.GetHeaderInfo()[i].Label);
        EXPECT_EQ(b.GetHeaderInfo()[i].Value, a.GetHeaderInfo()[i].Value);
    }
    EXPECT_EQ(b.GetHeaderText(), a.GetHeaderText());
    ASSERT_NE(b.GetSubmitter(), nullptr);
    EXPECT_EQ(b.GetSubmitter()->GetSubmitterName(), "Denis R. Reid");
    for (int i = 1; i <= 3; ++i) {
        auto x = a.GetIndividual(i), y = b.GetIndividual(i);
        EXPECT_EQ(b.GetSummaryText(i), a.GetSummaryText(i)) << i;
        EXPECT_EQ(y->GetFullName(true), x->GetFullName(true)) << i;
        EXPECT_EQ(y->GetAFN(), x->GetAFN()) << i;
        EXPECT_EQ(y->GetNoteText(), x->GetNoteText()) << i;
        EXPECT_EQ(y->GetCitationsText(), x->GetCitationsText()) << i;
        EXPECT_EQ(y->GetRecordText(), x->GetRecordText()) << i;
        EXPECT_EQ(y->GetEventDatePlaceText(kEventChristening, 1), x->GetEventDatePlaceText(kEventChristening, 1)) << i;
        ASSERT_EQ(y->GetChangeDate() != nullptr, x->GetChangeDate() != nullptr) << i;
    }
    EXPECT_EQ(b.GetIndividual(1)->GetFullName(true), "Edward_VII /Wettin/");
    EXPECT_EQ(b.GetFather(3), 1);
    EXPECT_EQ(b.GetMother(3), 2);
    auto fx = a.GetMarriage(1), fy = b.GetMarriage(1);
    EXPECT_EQ(fy->GetMarriageDatePlaceText(), fx->GetMarriageDatePlaceText());
    EXPECT_EQ(fy->GetMarriagePlaceText(), "St George's Chapel");
    EXPECT_EQ(fy->GetNoteText(), "Family note");
    EXPECT_EQ(b.GetNote(1)->GetText("|"), "Shared|note");
    EXPECT_EQ(b.GetSource(1)->GetTitle(), "Royal Genealogies");
    EXPECT_EQ(b.GetSource(1)->GetAuthor(), "Anderson");
}

} // namespace
} // namespace kinloom
