// kinloom-cli highlight: the individuals a combination picks out on a real
// file, and a clear error for every malformed combination.
#include "support/CliRun.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "support/TestData.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::CliRun;
using test::Quote;
using test::RunCli;

// Runs the command-line program on a large sample file and checks its exit code, output and error
// text. The first test loads the same file through the library and works out the answer itself,
// and the list test compares two commands with each other, so neither needs a stored list of
// results. Successful highlight output is read as a description line, one row per individual and a
// count line, which is why the loops skip the first and last lines. Each test first calls the
// macro that requires the test data.
std::string Royal92() { return test::TestDataPath("large/royal92.ged").string(); }

// The lines of the output: description, rows, count line.
std::vector<std::string> Lines(const std::string& text)
{
    // getline yields no extra element after a final newline, so the count line is the last
    // element, and empty text gives an empty vector.
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

TEST(HighlightCommand, NoFatherListsExactlyTheIndividualsWithoutAFather)
{
    KINLOOM_REQUIRE_TESTDATA();
    // Stops here when the program has not been built, since every later check would fail with a
    // less helpful message.
    ASSERT_TRUE(std::filesystem::exists(KINLOOM_CLI_PATH)) << "build kinloom-cli first";
    const CliRun run = RunCli("highlight " + Quote(Royal92()) + " 15");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::vector<std::string> lines = Lines(run.Out);
    // With at least two lines the description and the count line are separate elements, even when
    // no one is highlighted.
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines.front(), "without a father");

    WCreateResult created = CreateCollection(Royal92());
    ASSERT_TRUE(created.Collection);
    WABSCollection& file = *created.Collection;
    ASSERT_TRUE(file.Load(SilentProgress()));
    // The expected list is built in index order, so the comparison below checks the order of the
    // rows as well as their content.
    std::vector<int> expected;
    for (int ind = 1; ind <= file.GetIndividualCount(); ++ind)
        if (file.GetFather(ind) == 0) expected.push_back(ind);

    std::vector<int> listed;
    // Writing the bound as i + 1 < size avoids subtracting from an unsigned size, which would wrap
    // round for an empty vector.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) {
        std::istringstream row(lines[i]);
        int index = 0;
        std::string id;
        row >> index >> id;
        listed.push_back(index);
        EXPECT_EQ(id, "I" + std::to_string(index)) << lines[i];
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(lines.back(), "Highlighted: " + std::to_string(expected.size()));
    // Guards against a pass in which both lists are empty or nearly so.
    EXPECT_GT(expected.size(), 100u);
}

TEST(HighlightCommand, CombinationAndJson)
{
    KINLOOM_REQUIRE_TESTDATA();
    // Hanover men without a father, or anyone named Victoria.
    const CliRun run = RunCli("highlight " + Quote(Royal92()) + " '15;A;29:2HANOVER;A;17:M;O;30:3Victoria' --format json");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The description shows names in capitals whatever was typed: 3Victoria appears as VICTORIA.
    // The first digit of the option picks the comparison, 2 for equal and 3 for beginning with.
    EXPECT_NE(run.Out.find("\"description\":\"without a father AND with surname equal to \\\"HANOVER\\\" AND male OR "
                           "with name begining with \\\"VICTORIA\\\"\""),
              std::string::npos)
        << run.Out.substr(0, 400);
    EXPECT_NE(run.Out.find("{\"index\":1,\"id\":\"I1\",\"name\":\"Victoria /Hanover/\"}"), std::string::npos);
}

TEST(HighlightCommand, MalformedCombinationsAreErrorsNotEmptyResults)
{
    KINLOOM_REQUIRE_TESTDATA();
    // A mistake in the combination is a usage error (2); an individual the
    // file does not hold is not (1).
    struct {
        const char* Combination;
        const char* Message;
        int ExitCode;
    } cases[] = {
        {"", "the combination is empty", 2},
        {"2;A", "the combination ends with a connector", 2},
        {"2;A;;O;3", "condition 2 of the combination is empty", 2},
        {"2;X;3", "\"X\" is not a connector (A for AND, O for OR)", 2},
        {"abc", "\"abc\" is not a condition name", 2},
        {"2;A;999", "\"999\" is not a condition kind (2..113, not 101)", 2},
        {"1", "\"1\" is not a condition kind (2..113, not 101)", 2},
        {"-101", "\"-101\" is not a condition kind (2..113, not 101)", 2},
        {"21:5000^2", "condition \"21:5000^2\" names individual 5000, which is not in the file (1..3010)", 1},
        {"60:John", "'John' is not a valid integer value", 2},
        {"2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2", "Error: Too many high lighting options", 2},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli("highlight " + Quote(Royal92()) + " " + Quote(c.Combination));
        EXPECT_EQ(run.Exit, c.ExitCode) << c.Combination;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Combination << ": " << run.Err;
        // A rejected combination must print nothing on standard output, so a script cannot take
        // the error for an empty result.
        EXPECT_EQ(run.Out, "") << c.Combination;
    }
    // Leaving the combination out altogether is a usage error too, like passing an empty one.
    EXPECT_EQ(RunCli("highlight " + Quote(Royal92())).Exit, 2);
}

TEST(HighlightCommand, ListOfHighlightedIndividualsMatchesTheHighlightCommand)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string combination = Quote("15;A;17:F;O;-13");
    const CliRun highlight = RunCli("highlight " + Quote(Royal92()) + " " + combination);
    ASSERT_EQ(highlight.Exit, 0) << highlight.Err;
    std::vector<std::string> expected;
    const std::vector<std::string> lines = Lines(highlight.Out);
    // Keeps the text before the first tab, the index, which is what list prints for column 1.
    for (std::size_t i = 1; i + 1 < lines.size(); ++i) expected.push_back(lines[i].substr(0, lines[i].find('\t')));

    const CliRun list = RunCli("list " + Quote(Royal92()) + " --columns 1 --highlighted " + combination);
    ASSERT_EQ(list.Exit, 0) << list.Err;
    std::vector<std::string> listed = Lines(list.Out);
    // erase on begin() of an empty vector is undefined, so this check has to stop the test first.
    ASSERT_FALSE(listed.empty());
    listed.erase(listed.begin());  // the column titles
    EXPECT_EQ(listed, expected);
    EXPECT_GT(expected.size(), 10u);

    // Within one island, and sorted.
    const CliRun island = RunCli("list " + Quote(Royal92()) + " --columns 1,58 --island 2 --highlighted 16 --sort 1:desc");
    ASSERT_EQ(island.Exit, 0) << island.Err;
    const std::vector<std::string> rows = Lines(island.Out);
    ASSERT_GT(rows.size(), 2u);
    // The comparison runs from the tab to the end of the row, so island 12 or 21 would not pass
    // for 2. A row without a tab makes substr throw.
    for (std::size_t i = 1; i < rows.size(); ++i) EXPECT_EQ(rows[i].substr(rows[i].find('\t')), "\t2") << rows[i];
    // stoi stops at the tab, so this compares the indices as numbers; as text, 9 would sort above
    // 10.
    EXPECT_GT(std::stoi(rows[1]), std::stoi(rows[2]));

    // list must refuse a bad combination just as highlight does, with the same message and exit
    // code.
    const CliRun bad = RunCli("list " + Quote(Royal92()) + " --highlighted " + Quote("2;Q;3"));
    EXPECT_EQ(bad.Exit, 2);
    EXPECT_NE(bad.Err.find("\"Q\" is not a connector"), std::string::npos) << bad.Err;
    EXPECT_EQ(bad.Out, "");
}

} // namespace
} // namespace kinloom
