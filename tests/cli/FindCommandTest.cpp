// kinloom-cli find: the matches of the find box in stepping order, as rows
// of index, identifier and name, and the refusals of bad arguments.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace kinloom {
namespace {

using test::CliRun;
using test::Quote;
using test::RunCli;

// Sorted by "Surname, Given": Baker(I4) Smith,Ann(I2) Smith,John(I5) Smithson(I1) Young(I3).
constexpr const char* kFile =
    "0 HEAD\n1 CHAR ANSI\n"
    "0 @I1@ INDI\n1 NAME Cid /Smithson/\n"
    "0 @I2@ INDI\n1 NAME Ann /Smith/\n"
    "0 @I3@ INDI\n1 NAME Zo\xEB /Young/\n"
    "0 @I4@ INDI\n1 NAME Dan /Baker/\n"
    "0 @I5@ INDI\n1 NAME John /Smith/\n"
    "0 TRLR\n";

TEST(FindCommand, RowsInStepOrderForEachKind)
{
    test::TempFile file(kFile);
    struct Case {
        const char* Arguments;
        const char* Out;
    };
    // A surname search ignores case and matches the beginning of "Surname, Given", so "smi" also
    // finds Smithson, and the rows come in sorted order, not file order. No match is still a
    // success: the header alone and exit code 0. An identifier can be given without its letter, as
    // "3" for I3. CSV rows end in a carriage return and newline, the default rows in a newline
    // only.
    const Case cases[] = {
        {"smi", "Index\tID\tName\n2\tI2\tAnn /Smith/\n5\tI5\tJohn /Smith/\n1\tI1\tCid /Smithson/\n"},
        {"'Smith, j' --by surname", "Index\tID\tName\n5\tI5\tJohn /Smith/\n"},
        {"Jones", "Index\tID\tName\n"},
        {"zo --by given", "Index\tID\tName\n3\tI3\tZo\xC3\xAB /Young/\n"},  // UTF-8 out
        {"4 --by index", "Index\tID\tName\n4\tI4\tDan /Baker/\n"},
        {"9 --by index", "Index\tID\tName\n"},
        {"3 --by id", "Index\tID\tName\n3\tI3\tZo\xC3\xAB /Young/\n"},
        {"smithson --format csv", "Index,ID,Name\r\n1,I1,Cid /Smithson/\r\n"},
    };
    for (const Case& c : cases) {
        // The arguments are not quoted here, so the shell splits them into words; a text with a
        // space, such as 'Smith, j', brings its own quotes.
        const CliRun run = RunCli("find " + Quote(file.Path()) + " " + c.Arguments);
        EXPECT_EQ(run.Exit, 0) << c.Arguments << run.Err;
        EXPECT_EQ(run.Out, c.Out) << c.Arguments;
    }
    // The comma ends the surname, which leaves Smithson out and gives a count of 2. Without --by
    // the search is by surname.
    const CliRun json = RunCli("find " + Quote(file.Path()) + " 'smith,' --format json");
    EXPECT_EQ(json.Out, "{\"file\":\"" + file.Path() +
                            "\",\"by\":\"surname\",\"text\":\"smith,\",\"count\":2,\"matches\":["
                            "{\"index\":2,\"id\":\"I2\",\"name\":\"Ann /Smith/\"},"
                            "{\"index\":5,\"id\":\"I5\",\"name\":\"John /Smith/\"}]}\n");
}

TEST(FindCommand, RefusesBadArgumentsAndMissingFiles)
{
    test::TempFile file(kFile);
    // The first command lacks the text and the second names an unknown kind of search; both get
    // the usage line.
    for (const std::string arguments : {"find " + Quote(file.Path()), "find " + Quote(file.Path()) + " x --by name"}) {
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.Exit, 2) << arguments;
        EXPECT_NE(run.Err.find("usage: kinloom-cli find FILE TEXT"), std::string::npos) << run.Err;
    }
    const CliRun missing = RunCli("find /nonexistent/x.ged Smith");
    // A file that cannot be found gives 1, not the 2 of wrong usage.
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_FALSE(missing.Err.empty());
}

TEST(FindCommand, Royal92SurnameRun)
{
    KINLOOM_REQUIRE_TESTDATA();
    const CliRun run = RunCli("find " + Quote(test::TestDataPath("large/royal92.ged").string()) + " 'Tudor,'");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // Every row is a Tudor.
    std::istringstream lines(run.Out);
    std::string line;
    // Drops the header row, which would fail the name check below.
    std::getline(lines, line);
    int rows = 0;
    while (std::getline(lines, line)) {
        ++rows;
        EXPECT_NE(line.find("Tudor"), std::string::npos) << line;
    }
    // Without this, output holding only the header would pass, as the loop would check nothing.
    EXPECT_GT(rows, 3);
}

} // namespace
} // namespace kinloom
