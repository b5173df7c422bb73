// kinloom-cli islands on the real files: every individual lies in exactly one
// island, so the sizes of the rows add up to the file's individual count.
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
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
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile.Path(), std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    return run;
}

// The number after "Individuals: " in `kinloom-cli info`.
long InfoIndividuals(const std::string& path)
{
    const CliRun info = RunCli("info " + Quote(path));
    const std::size_t at = info.out.find("\nIndividuals: ");
    return at == std::string::npos ? -1 : std::stol(info.out.substr(at + 14));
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
        ASSERT_EQ(run.exitCode, 0) << path << ": " << run.err;
        std::istringstream lines(run.out);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, "Island\tIndividuals\tFamilies\tFirst individual") << path;
        long total = 0, previous = -1;
        int rank = 0;
        while (std::getline(lines, line)) {
            std::istringstream cells(line);
            long number = 0, individuals = 0, families = 0;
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
    EXPECT_EQ(files, 3);
}

TEST(IslandsCommand, JsonAndFailures)
{
    KINLOOM_REQUIRE_TESTDATA();
    const CliRun json = RunCli("islands " + Quote(test::TestDataPath("large/royal92.ged").string()) + " --format json");
    ASSERT_EQ(json.exitCode, 0) << json.err;
    EXPECT_NE(json.out.find("\"individuals\":3010"), std::string::npos) << json.out.substr(0, 200);
    EXPECT_NE(json.out.find("{\"number\":1,\"individuals\":2939,\"families\":1394,\"first\":1,\"name\":\"Victoria /Hanover/\"}"),
              std::string::npos)
        << json.out.substr(0, 400);

    const CliRun missing = RunCli("islands /no/such/file.ged");
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.err.find("does not exist"), std::string::npos) << missing.err;
    EXPECT_EQ(RunCli("islands").exitCode, 2);
}

TEST(IslandsCommand, ListOfOneIslandHoldsExactlyItsMembersInIndexOrder)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string royal = Quote(test::TestDataPath("large/royal92.ged").string());
    const CliRun run = RunCli("list " + royal + " --columns 1,58 --island 2");
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::istringstream lines(run.out);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "Index\tIsland #");
    int rows = 0, previous = 0;
    while (std::getline(lines, line)) {
        std::istringstream cells(line);
        int index = 0, island = 0;
        cells >> index >> island;
        EXPECT_EQ(island, 2) << line;
        EXPECT_GT(index, previous) << line;
        previous = index;
        ++rows;
    }
    EXPECT_EQ(rows, 68);  // the second island of "kinloom-cli islands"

    for (const char* bad : {"0", "6", "x", "-1"}) {
        const CliRun wrong = RunCli("list " + royal + " --island " + Quote(bad));
        EXPECT_EQ(wrong.exitCode, 1) << bad;
        EXPECT_NE(wrong.err.find("there is no island \"" + std::string(bad) + "\" (1..5)"), std::string::npos)
            << wrong.err;
    }
}

} // namespace
} // namespace kinloom
