// kinloom-cli person: run the built program on real and small files and
// compare what it prints.
#include "support/CliRun.h"
#include "GEDRecordFixture.h"

#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace kinloom {
namespace {

using test::CliRun;
using test::RunCliWords;

TEST(GEDPersonCommand, AnselPersonPrintsAccentedTextsInUtf8)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string file = test::TestDataPath("encodings/gramps-ansel-lf.ged").string();
    // CHILD6 tests the acute accent: its birth place holds A..Z, its death
    // place a..z under the mark; the letters Windows-1252 has come out accented.
    CliRun r = RunCliWords({"person", file, "CHILD6"});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // The number after # is the person's position in the file, and the brackets hold the
    // identifier.
    EXPECT_NE(r.Out.find("Individual: #9 [CHILD6]\n"), std::string::npos) << r.Out;
    EXPECT_NE(r.Out.find("Name: code: E2 (Unicode: acute, 0301) /acute accent/\n"), std::string::npos) << r.Out;
    // ANSEL writes the accent before its letter, so the decoder has to join the two into one
    // character. Capital A with acute is U+00C1, in UTF-8 the bytes C3 81; a plain A followed by a
    // separate combining mark (41 CC 81) would not match.
    for (const char* accented : {"\xC3\x81", "\xC3\x89", "\xC3\x8D", "\xC3\x93", "\xC3\x9A", "\xC3\x9D",    // ÁÉÍÓÚÝ
                                 "\xC3\xA1", "\xC3\xA9", "\xC3\xAD", "\xC3\xB3", "\xC3\xBA", "\xC3\xBD"}) {  // áéíóúý
        EXPECT_NE(r.Out.find(accented), std::string::npos) << accented;
    }
    // The special characters of CHILD2 and CHILD3: thorn, ae ligature, pound, es-zet, copyright.
    CliRun special = RunCliWords({"person", file, "CHILD2"});
    EXPECT_NE(special.Out.find("thorn - lowercase (\xC3\xBE)"), std::string::npos) << special.Out;
    EXPECT_NE(special.Out.find("ligature ae - lowercase (\xC3\xA6)"), std::string::npos);
    EXPECT_NE(special.Out.find("british pound (\xC2\xA3)"), std::string::npos);
    CliRun more = RunCliWords({"person", file, "#6"});
    EXPECT_NE(more.Out.find("es zet (\xC3\x9F)"), std::string::npos) << more.Out;
    EXPECT_NE(more.Out.find("copyright symbol (\xC2\xA9)"), std::string::npos);
}

TEST(GEDPersonCommand, NamesInEveryScriptPrintAsWritten)
{
    KINLOOM_REQUIRE_TESTDATA();
    // The name keeps the slashes of the NAME line, as the person command prints it; the surname is
    // the part between them, as the list command prints it.
    struct RealName {
        const char* file;
        const char* id;
        const char* name;  // as the file writes it
        const char* surname;
    };
    const RealName names[] = {
        {"large/gramps-example-export.ged", "I0029", "John /Зыков/", "Зыков"},
        {"vendors/paf5-utf8-cjk-yuan.ged", "I3", "Temüjin /Činggis Qaɣan/", "Činggis Qaɣan"},
        {"vendors/paf5-utf8-cjk-yuan.ged", "I8", "/ĵöĉi/", "ĵöĉi"},
        {"large/pres2020.ged", "I2186", "Ivana /Zelníčková/", "Zelníčková"},
    };
    for (const RealName& n : names) {
        const std::string file = test::TestDataPath(n.file).string();
        CliRun person = RunCliWords({"person", file, n.id});
        ASSERT_EQ(person.Exit, 0) << person.Err;
        EXPECT_NE(person.Out.find(n.name), std::string::npos) << n.file << "\n" << person.Out.substr(0, 300);
        // Columns 2 and 4 are the identifier and the surname. The surname ends the row, so the tab
        // before it and the line break after it pin down the whole value.
        CliRun list = RunCliWords({"list", file, "--columns", "2,4"});
        ASSERT_EQ(list.Exit, 0) << list.Err;
        EXPECT_NE(list.Out.find(std::string(n.id) + "\t" + n.surname + "\n"), std::string::npos) << n.file;
        CliRun json = RunCliWords({"list", file, "--columns", "2,4", "--format", "json"});
        EXPECT_NE(json.Out.find(std::string("\"") + n.surname + "\""), std::string::npos) << n.file;
    }
}

TEST(GEDPersonCommand, JsonStaysValidUtf8WhateverTheFileHolds)
{
    // Bad UTF-8 in a name and bytes of every value in an identifier.
    std::string id = "I";
    // Adds the 128 byte values from 80 to FF after the I, a run that is not valid UTF-8.
    for (int c = 0x80; c <= 0xFF; ++c) id += static_cast<char>(c);
    // FF can never occur in UTF-8, and C3 opens a two-byte sequence that the blank after it breaks
    // off. Byte 01 is valid UTF-8 but is a control character, which JSON does not allow unescaped
    // in a string.
    test::TempFile file("0 HEAD\n1 CHAR UTF-8\n0 @" + id + "@ INDI\n1 NAME Bad\xFF\xC3 /Name\x01/\n0 TRLR\n");
    CliRun json = RunCliWords({"list", file.Path(), "--columns", "2,6", "--format", "json"});
    ASSERT_EQ(json.Exit, 0) << json.Err;
    EXPECT_TRUE(IsValidUtf8(json.Out)) << json.Out;
    // Each of the two bad bytes becomes its own replacement character; they are not merged into
    // one.
    EXPECT_NE(json.Out.find("Bad\uFFFD\uFFFD"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("Name\\u0001"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find("I\uFFFD"), std::string::npos) << json.Out;  // the identifier, made valid
    // TSV prints the texts as they are: the decoded name, the identifier's own bytes.
    CliRun tsv = RunCliWords({"list", file.Path(), "--columns", "2,5"});
    EXPECT_NE(tsv.Out.find(id + "\tBad\uFFFD\uFFFD\n"), std::string::npos) << tsv.Out;
}

TEST(GEDPersonCommand, TextOutputOfASmallFamily)
{
    // I1 is the person shown: a child of F0, whose husband is I4, and the husband of F1, with wife
    // I2 and child I3. I4 has no FAMS line and F0 no WIFE line, so the father is found through
    // HUSB and the mother stays blank.
    const std::string ged = test::GedLines(
        {"0 HEAD", "1 CHAR ASCII",
         "0 @I1@ INDI", "1 NAME John /Smith/", "1 SEX M", "1 BIRT", "2 DATE 1 JAN 1900", "2 PLAC Boston",
         "1 DEAT", "2 DATE 1 JAN 1950", "2 CAUS Fever", "1 OCCU Smith", "2 PLAC Salem",
         "1 BAPL", "2 TEMP SLAKE", "2 STAT COMPLETED", "1 FAMC @F0@", "1 FAMS @F1@", "1 NOTE Kind man",
         "2 CONT and strong", "1 SOUR Bible",
         "0 @I2@ INDI", "1 NAME Mary /Jones/", "1 SEX F", "1 FAMS @F1@",
         "0 @I3@ INDI", "1 NAME Ann /Smith/", "1 SEX F", "1 FAMC @F1@",
         "0 @I4@ INDI", "1 NAME Old /Smith/", "1 SEX M",
         "0 @F0@ FAM", "1 HUSB @I4@", "1 CHIL @I1@",
         "0 @F1@ FAM", "1 HUSB @I1@", "1 WIFE @I2@", "1 MARR", "2 DATE 10 JUN 1922", "2 PLAC Salem", "1 CHIL @I3@",
         "0 TRLR"},
        "\n");
    test::TempFile file(ged);
    CliRun byId = RunCliWords({"person", file.Path(), "I1"});
    ASSERT_EQ(byId.Exit, 0) << byId.Err;
    EXPECT_EQ(byId.Err, "");
    // Spaces count, since the whole output is compared. An event without a place keeps its comma
    // and blank ("1 Jan 1950, "), and one without a date starts with the comma (", Salem"). The
    // age of 50 is 1900 to 1950, and family numbers follow record order, so F0 is #1 and F1 is #2.
    const std::string expected =
        "Individual: #1 [I1]\n"
        "Name: John /Smith/\n"
        "Sex: M\n"
        "Summary:\n"
        "  Name :John /Smith/ [I1]\n"
        "  Sex    :M\n"
        "  Birth   :1 Jan 1900, Boston\n"
        "  Chr     :\n"
        "  Death :1 Jan 1950, \n"
        "  Bur     :\n"
        "  Age     :50\n"
        "  Father :Old /Smith/ [I4]\n"
        "  Mother :\n"
        "  Spouse: Mary /Jones/ [I2]\n"
        "     Mar. Date: 10 Jun 1922, Salem\n"
        "                Ann /Smith/ [I3]\n"
        "Events:\n"
        "  Birth: 1 Jan 1900, Boston\n"
        "  Death: 1 Jan 1950,  (Fever)\n"
        "  Occupation: , Salem (Smith)\n"
        "LDS ordinances:\n"
        "  LDS Baptism: COMPLETED, SLAKE (temple)\n"
        "Parents:\n"
        "  Family #1 [F0]: father Old /Smith/ [I4], mother \n"
        "Families:\n"
        "  Family #2 [F1]: spouse Mary /Jones/ [I2]\n"
        "    Marriage: 10 Jun 1922, Salem\n"
        "    Child: Ann /Smith/ [I3]\n"
        "Note:\n"
        "  Kind man\n"
        "  and strong\n"
        "Citations:\n"
        "  1) Bible\n";
    EXPECT_EQ(byId.Out, expected);
    // "#1" names the same person; "@I1@" is taken too.
    EXPECT_EQ(RunCliWords({"person", file.Path(), "#1"}).Out, expected);
    EXPECT_EQ(RunCliWords({"person", file.Path(), "@I1@"}).Out, expected);

    CliRun json = RunCliWords({"person", file.Path(), "I1", "--format", "json"});
    ASSERT_EQ(json.Exit, 0) << json.Err;
    // Guards the next check, because front() on an empty string is undefined.
    ASSERT_FALSE(json.Out.empty());
    EXPECT_EQ(json.Out.front(), '{');
    // Spot checks, not a full comparison. The CONT line must join the note with a line break,
    // which JSON writes as a backslash and an n.
    for (const char* part : {"\"id\"", "\"I1\"", "\"events\"", "\"Occupation\"", "\"ldsOrdinances\"", "\"COMPLETED\"",
                             "\"parents\"", "\"families\"", "\"F1\"", "\"Kind man\\nand strong\"", "\"1) Bible\""}) {
        EXPECT_NE(json.Out.find(part), std::string::npos) << part << "\n" << json.Out;
    }
}

// Every column of the List tab, 1 to 68.
std::string AllColumns()
{
    std::string columns;
    // The comma goes before each number except the first, so the result reads 1,2,3 and so on up
    // to 68, with no comma at either end.
    for (int k = 1; k <= 68; ++k) columns += (k > 1 ? "," : "") + std::to_string(k);
    return columns;
}

TEST(GEDLooseLinesCommand, TheIndentedRoyalFileListsAsItsUnindentedCopy)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::filesystem::path indented = test::TestDataPath("encodings/perl-gedcom-royal-indented.ged");
    // Binary mode keeps a carriage return before the line feed, if there is one, so the copy
    // differs only in the blanks taken out.
    std::ifstream in(indented, std::ios::binary);
    // The copy: each line's level, identifier and tag one blank apart.
    const std::regex loose(R"(^[ \t]*([0-9]+)[ \t]+(@[^@]*@)?[ \t]*)");
    std::string copy, line;
    int changed = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        // Group 1 is the level, group 2 the optional identifier, and the suffix everything from
        // the tag on. "   0  @I1@  INDI" becomes "0 @I1@ INDI", while in "  1 HUSB @I1@" the
        // pointer follows the tag and stays in the suffix untouched. A line without a leading
        // level is copied as it is.
        if (std::regex_search(line, m, loose)) {
            std::string tight = m[1].str() + " " + (m[2].matched ? m[2].str() + " " : "") + m.suffix().str();
            changed += tight != line;
            line = tight;
        }
        copy += line + "\n";
    }
    // Shows that the source really is indented; otherwise two equal files would be compared and
    // the test would prove nothing. A file that failed to open gives 0 here and stops the test
    // too.
    ASSERT_GT(changed, 1000);
    test::TempFile unindented(copy);

    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"list", "", "--columns", AllColumns()}, {"list", "", "--sort", "3"},
          {"person", "", "I1"}, {"person", "", "I3"}, {"info", ""}}) {
        // The empty second word of each command is the place for the file path, filled in
        // separately for the two runs.
        std::vector<std::string> a = args, b = args;
        a[1] = indented.string();
        b[1] = unindented.Path();
        CliRun x = RunCliWords(a), y = RunCliWords(b);
        SCOPED_TRACE(args[0] + " " + args.back());
        ASSERT_EQ(x.Exit, 0) << x.Err;
        // The info output names the file and its load time, which differ between the runs, so
        // selected rows are looked for in both instead of comparing the whole text.
        if (args[0] == "info") {
            // All but the file's name, size and load time.
            for (const char* row : {"Individuals: 93\n", "Families: 47\n", "Char Set: ANSEL\n", "Application: PAF 2.2\n"}) {
                EXPECT_NE(x.Out.find(row), std::string::npos) << row << x.Out;
                EXPECT_NE(y.Out.find(row), std::string::npos) << row << y.Out;
            }
            continue;
        }
        EXPECT_EQ(x.Out, y.Out);
    }
    // Names and dates are there at all (the indented file once had none).
    CliRun list = RunCliWords({"list", indented.string(), "--columns", "1,4,42"});
    // The line break and tabs enclose a complete row, so number, surname and marriage date must
    // all belong to the same person.
    EXPECT_NE(list.Out.find("\n1\tWettin\tTUESDAY, 10TH MARCH 1863\n"), std::string::npos) << list.Out;
}

TEST(GEDMarriageDateCommand, GrampsMarriageDatesAfterTypeReachListAndPerson)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string gramps = test::TestDataPath("large/gramps-example-export.ged").string();
    CliRun list = RunCliWords({"list", gramps, "--columns", "2,42"});
    ASSERT_EQ(list.Exit, 0) << list.Err;
    EXPECT_EQ(list.Out.substr(0, list.Out.find('\n')), "REF\tMar Date");
    // The leading line break ties the match to the start of a row, and the trailing one to the end
    // of the date.
    EXPECT_NE(list.Out.find("\nI0044\t1 Apr 1875\n"), std::string::npos);
    // The date is the last column, so a row without one ends in a tab and is not counted. The
    // header has a tab and ends in a letter, so it adds one to the total. Reading the last
    // character needs a row that is not empty.
    int dated = 0;
    std::istringstream rows(list.Out);
    std::string row;
    while (std::getline(rows, row)) dated += row.back() != '\t' && row.find('\t') != std::string::npos;
    EXPECT_GT(dated, 500);  // every person whose first family has a date (none before)
    CliRun person = RunCliWords({"person", gramps, "I0044"});
    EXPECT_NE(person.Out.find("Mar. Date: 1 Apr 1875, Paragould, Greene, AR, USA\n"), std::string::npos) << person.Out;
}

TEST(GEDPersonCommand, UnknownIdentifiersAndBadArgumentsFail)
{
    test::TempFile file("0 HEAD\n0 @I1@ INDI\n1 NAME A /B/\n0 @F1@ FAM\n0 TRLR\n");
    // Err holds the exact message expected, or null where it is enough that some message is
    // printed.
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        const char* Err;
    };
    // Exit code 1 is for a request that cannot be met: an unknown person or a file that is not
    // there. Code 2 is for a malformed command line, here a missing identifier and a format that
    // person does not take. F1 exists but is a family, so it is no match for an individual; with
    // one person in the file, #0 and #2 lie on either side of the valid #1.
    const Case cases[] = {
        {{"person", file.Path(), "I9"}, 1, "kinloom-cli: no individual with the identifier \"I9\"\n"},
        {{"person", file.Path(), "F1"}, 1, "kinloom-cli: no individual with the identifier \"F1\"\n"},
        {{"person", file.Path(), "#0"}, 1, "kinloom-cli: no individual #0 (the file has 1 individuals)\n"},
        {{"person", file.Path(), "#2"}, 1, "kinloom-cli: no individual #2 (the file has 1 individuals)\n"},
        {{"person", file.Path(), "#x"}, 1, "kinloom-cli: no individual #x (the file has 1 individuals)\n"},
        {{"person", file.Path()}, 2, nullptr},
        {{"person", file.Path(), "I1", "--format", "csv"}, 2, nullptr},
        {{"person", "/nonexistent/file.ged", "I1"}, 1, nullptr},
    };
    for (const Case& c : cases) {
        CliRun r = RunCliWords(c.Args);
        // Names the failing case by its last word, since all cases share the same checks.
        SCOPED_TRACE(c.Args.back());
        EXPECT_EQ(r.Exit, c.Exit);
        // A failed command prints nothing to standard output; the message goes to the error stream
        // alone.
        EXPECT_EQ(r.Out, "");
        if (c.Err) EXPECT_EQ(r.Err, c.Err);
        else EXPECT_FALSE(r.Err.empty());
    }
}

} // namespace
} // namespace kinloom
