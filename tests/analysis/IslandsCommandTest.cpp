// kinloom-cli islands on the real files: every individual lies in exactly one
// island, so the sizes of the rows add up to the file's individual count.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>


#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>

namespace kinloom {
namespace {

using test::CliRun;
using test::Quote;
using test::RunCli;

// The number after "Individuals: " in `kinloom-cli info`.
long InfoIndividuals(const std::string& path)
{
    const CliRun info = RunCli("info " + Quote(path));
    // The newline ties the match to the start of a line and counts as one of the 14 characters
    // skipped below. The -1 for a missing line cannot equal a sum of island sizes, so the
    // comparison then fails.
    const std::size_t at = info.Out.find("\nIndividuals: ");
    return at == std::string::npos ? -1 : std::stol(info.Out.substr(at + 14));
}

TEST(IslandsCommand, IslandSizesAddUpToTheIndividualsOfEveryLargeFile)
{
    KINLOOM_REQUIRE_TESTDATA();
    ASSERT_TRUE(std::filesystem::exists(KINLOOM_CLI_PATH)) << "build kinloom-cli first";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(test::TestDataPath("large"))) {
        if (entry.path().extension() != ".ged") continue;
        ++files;
        const std::string path = entry.path().string();
        const CliRun run = RunCli("islands " + Quote(path));
        ASSERT_EQ(run.Exit, 0) << path << ": " << run.Err;
        std::istringstream lines(run.Out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Island\tIndividuals\tFamilies\tFirst individual") << path;
        long total = 0, previous = -1;
        int rank = 0;
        while (std::getline(lines, line)) {
            std::istringstream cells(line);
            long number = 0, individuals = 0, families = 0;
            // Reads the first three cells and leaves the rest of the row alone. A row that cannot
            // be read leaves zeros, which fail the checks on number and individuals.
            cells >> number >> individuals >> families;
            EXPECT_EQ(number, ++rank) << path << ": " << line;
            EXPECT_GE(individuals, 1) << path << ": " << line;
            if (previous >= 0) {
                EXPECT_LE(individuals, previous) << path << ": " << line;
            }
            previous = individuals;
            total += individuals;
        }
        EXPECT_GT(rank, 0) << path;
        EXPECT_EQ(total, InfoIndividuals(path)) << path;
    }
    // The directory must hold exactly three .ged files, so adding one means changing this number.
    // The check also keeps an empty directory from passing without a single comparison.
    EXPECT_EQ(files, 3);
}

TEST(IslandsCommand, JsonAndFailures)
{
    KINLOOM_REQUIRE_TESTDATA();
    const CliRun json = RunCli("islands " + Quote(test::TestDataPath("large/royal92.ged").string()) + " --format json");
    ASSERT_EQ(json.Exit, 0) << json.Err;
    EXPECT_NE(json.Out.find("\"individuals\":3010"), std::string::npos) << json.Out.substr(0, 200);
    EXPECT_NE(json.Out.find("{\"number\":1,\"individuals\":2939,\"families\":1394,\"first\":1,\"name\":\"Victoria /Hanover/\"}"),
              std::string::npos)
        << json.Out.substr(0, 400);

    const CliRun missing = RunCli("islands /no/such/file.ged");
    EXPECT_EQ(missing.Exit, 1);
    EXPECT_NE(missing.Err.find("does not exist"), std::string::npos) << missing.Err;
    // A missing argument exits with 2, a file that cannot be found with 1.
    EXPECT_EQ(RunCli("islands").Exit, 2);
}

TEST(IslandsCommand, ListOfOneIslandHoldsExactlyItsMembersInIndexOrder)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string royal = Quote(test::TestDataPath("large/royal92.ged").string());
    const CliRun run = RunCli("list " + royal + " --columns 1,58 --island 2");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    std::istringstream lines(run.Out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Index\tIsland #");
    int rows = 0, previous = 0;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        int index = 0, island = 0;
        cells >> index >> island;
        EXPECT_EQ(island, 2) << line;
        // Strictly increasing, so a member listed twice would fail here as well as one out of
        // order.
        EXPECT_GT(index, previous) << line;
        previous = index;
        ++rows;
    }
    // Ranks 1 and 2 hold 2939 + 68 = 3007 of the file's 3010 individuals, which leaves 3 for ranks
    // 3 to 5, one each.
    EXPECT_EQ(rows, 68);  // the second island of "kinloom-cli islands"

    // 0 and 6 lie just outside the ranks 1 to 5, "x" is no number and "-1" is negative. The
    // message must repeat the argument as it was given.
    for (const char* bad : {"0", "6", "x", "-1"}) {
        const CliRun wrong = RunCli("list " + royal + " --island " + Quote(bad));
        EXPECT_EQ(wrong.Exit, 1) << bad;
        EXPECT_NE(wrong.Err.find("there is no island \"" + std::string(bad) + "\" (1..5)"), std::string::npos)
            << wrong.Err;
    }
}

} // namespace
} // namespace kinloom
