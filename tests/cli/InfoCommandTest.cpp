// kinloom-cli info: what a user sees for a good file, and the failure texts
// on stderr with exit code 1 for files that cannot be opened.
#include "support/CliRun.h"
#include "support/PafFixtureWriter.h"
#include "support/TestData.h"

#include <gtest/gtest.h>


#include <regex>
#include <sstream>
#include <string>

namespace kinloom {
namespace {

using test::CliRun;
using test::Quote;
using test::RunCli;

TEST(InfoCommand, Royal92CountsHeaderAndLoadTime)
{
    KINLOOM_REQUIRE_TESTDATA();
    CliRun run = RunCli("info " + Quote(test::TestDataPath("large/royal92.ged").string()));
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("File type: GEDCOM\n"), std::string::npos) << run.Out;
    // The breaks on both sides make the match a whole line, so a count of 13010 or 30101 would not
    // pass for 3010.
    EXPECT_NE(run.Out.find("\nIndividuals: 3010\n"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\nFamilies: 1422\n"), std::string::npos);
    EXPECT_NE(run.Out.find("\nNotes: 0\n"), std::string::npos);
    EXPECT_NE(run.Out.find("\nSources: 0\n"), std::string::npos);
    EXPECT_NE(run.Out.find("\nApplication: PAF 2.2\n"), std::string::npos);
    // Two separate lines with different wording, so neither check can be met by the other's line.
    EXPECT_NE(run.Out.find("\nChar Set: ANSEL\n"), std::string::npos);
    EXPECT_NE(run.Out.find("\nCharacter set: ANSEL\n"), std::string::npos);
    // The time differs from run to run, so only its form is fixed: digits, a point and exactly
    // three decimals, as in 0.042, on the last line of the output.
    EXPECT_TRUE(std::regex_search(run.Out, std::regex("\nLoad time: [0-9]+\\.[0-9]{3} seconds\n$"))) << run.Out;
}

TEST(InfoCommand, APafFileNamesTheCharacterSetItsTextsAreReadIn)
{
    test::paf::PafTree tree;
    tree.people.resize(1);
    // The last letter is a two-byte UTF-8 character, so the name is not plain ASCII.
    tree.people[0].given = "Zo\xC3\xAB";
    // The same tree is written in each of the three versions, and UTF-8 must be reported for all
    // of them.
    for (int version : {300, 400, 500}) {
        test::TempFile file(test::paf::WritePaf(tree, version), ".paf");
        CliRun run = RunCli("info " + Quote(file.Path()));
        ASSERT_EQ(run.Exit, 0) << run.Err;
        EXPECT_NE(run.Out.find("\nCharacter set: UTF-8\n"), std::string::npos) << version << run.Out;
    }
}

TEST(InfoCommand, JsonAndUtf8Output)
{
    // Header values are ANSEL in the file and UTF-8 on output.
    test::TempFile file("0 HEAD\n1 CHAR ANSEL\n1 FILE Ren\xE2" "e.ged\n0 @I1@ INDI\n0 @N1@ NOTE x\n0 TRLR\n");
    CliRun run = RunCli("info " + Quote(file.Path()) + " --format json");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("\"individuals\":1"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("\"notes\":1"), std::string::npos) << run.Out;
    // ANSEL puts the accent before its letter, E2 and then 'e', while the output has the single
    // character C3 A9. The conversion therefore has to reorder as well as replace bytes.
    EXPECT_NE(run.Out.find("\"value\":\"Ren\xC3\xA9.ged\""), std::string::npos) << run.Out;  // UTF-8 é
    EXPECT_EQ(run.Out.front(), '{');

    CliRun text = RunCli("info " + Quote(file.Path()));
    EXPECT_NE(text.Out.find("File name: Ren\xC3\xA9.ged\n"), std::string::npos) << text.Out;
}

TEST(InfoCommand, FilesThatCannotBeOpenedGiveTheirTextOnStderr)
{
    // The content starts like a GEDCOM file, yet the .fdb ending is expected to get it refused.
    test::TempFile unknown("0 HEAD\n", ".fdb");
    // The length is given because the text holds zero bytes and would otherwise end at the first.
    // The literal is split after \xFE because the '0' that follows is a hex digit and would be
    // read as part of the escape.
    test::TempFile utf16(std::string("\xFF\xFE" "0\0 \0", 6));
    test::TempFile empty("");
    // Lines on stderr end in a bare \n, although the error that WTextMMF throws for an empty file
    // has \r\n inside its text.
    const std::pair<std::string, std::string> cases[] = {
        {unknown.Path(), "Unknown file format\n"},
        {utf16.Path(), "Error: Cannot read unicode GEDCOM file\n" + utf16.Path() + "\n"},
        {empty.Path(), "Error using the file " + empty.Path() +
                           "\nPlease check that this file is not being used by another application.\n"},
        {"/nonexistent/x.ged", "The file: /nonexistent/x.ged\ndoes not exist.  Please select another file.\n"},
    };
    for (const auto& [path, message] : cases) {
        CliRun run = RunCli("info " + Quote(path));
        EXPECT_EQ(run.Exit, 1) << path;
        // Compared whole, so an extra line or prefix on stderr fails too.
        EXPECT_EQ(run.Err, message);
        EXPECT_EQ(run.Out, "");
    }
}

} // namespace
} // namespace kinloom
