// kinloom-cli info: what a user sees for a good file, and the failure texts
// on stderr with exit code 1 for files that cannot be opened.
#include "support/PafFixtureWriter.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace kinloom {
namespace {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliRun RunCli(const std::string& arguments)
{
    test::TempFile errFile("", ".txt");
    const std::string command = Quote(KINLOOM_CLI_PATH) + " " + arguments + " 2>" + Quote(errFile.Path());
    CliRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile.Path(), std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

TEST(InfoCommand, Royal92CountsHeaderAndLoadTime)
{
    KINLOOM_REQUIRE_TESTDATA();
    CliRun run = RunCli("info " + Quote(test::TestDataPath("large/royal92.ged").string()));
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("File type: GEDCOM\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nIndividuals: 3010\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\nFamilies: 1422\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nNotes: 0\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nSources: 0\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nApplication: PAF 2.2\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nChar Set: ANSEL\n"), std::string::npos);
    EXPECT_NE(run.out.find("\nCharacter set: ANSEL\n"), std::string::npos);
    EXPECT_TRUE(std::regex_search(run.out, std::regex("\nLoad time: [0-9]+\\.[0-9]{3} seconds\n$"))) << run.out;
}

TEST(InfoCommand, APafFileNamesTheCharacterSetItsTextsAreReadIn)
{
    test::paf::PafTree tree;
    tree.people.resize(1);
    tree.people[0].given = "Zo\xC3\xAB";
    for (int version : {300, 400, 500}) {
        test::TempFile file(test::paf::WritePaf(tree, version), ".paf");
        CliRun run = RunCli("info " + Quote(file.Path()));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_NE(run.out.find("\nCharacter set: UTF-8\n"), std::string::npos) << version << run.out;
    }
}

TEST(InfoCommand, JsonAndUtf8Output)
{
    // Header values are ANSEL in the file and UTF-8 on output.
    test::TempFile file("0 HEAD\n1 CHAR ANSEL\n1 FILE Ren\xE2" "e.ged\n0 @I1@ INDI\n0 @N1@ NOTE x\n0 TRLR\n");
    CliRun run = RunCli("info " + Quote(file.Path()) + " --format json");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"individuals\":1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"notes\":1"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find("\"value\":\"Ren\xC3\xA9.ged\""), std::string::npos) << run.out;  // UTF-8 é
    EXPECT_EQ(run.out.front(), '{');

    CliRun text = RunCli("info " + Quote(file.Path()));
    EXPECT_NE(text.out.find("File name: Ren\xC3\xA9.ged\n"), std::string::npos) << text.out;
}

TEST(InfoCommand, FilesThatCannotBeOpenedGiveTheirTextOnStderr)
{
    test::TempFile unknown("0 HEAD\n", ".fdb");
    test::TempFile utf16(std::string("\xFF\xFE" "0\0 \0", 6));
    test::TempFile empty("");
    const std::pair<std::string, std::string> cases[] = {
        {unknown.Path(), "Unknown file format\n"},
        {utf16.Path(), "Error: Cannot read unicode GEDCOM file\n" + utf16.Path() + "\n"},
        {empty.Path(), "Error using the file " + empty.Path() +
                           "\nPlease check that this file is not being used by another application.\n"},
        {"/nonexistent/x.ged", "The file: /nonexistent/x.ged\ndoes not exist.  Please select another file.\n"},
    };
    for (const auto& [path, message] : cases) {
        CliRun run = RunCli("info " + Quote(path));
        EXPECT_EQ(run.exitCode, 1) << path;
        EXPECT_EQ(run.err, message);
        EXPECT_EQ(run.out, "");
    }
}

} // namespace
} // namespace kinloom
