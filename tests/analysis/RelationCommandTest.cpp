// kinloom-cli relation: the built program on the royal families file.
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace kinloom::test {
namespace {

struct CliResult {
    int Exit = -1;
    std::string Out;
};

std::string Quote(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

CliResult RunCli(const std::vector<std::string>& args)
{
    CliResult result;
    const std::filesystem::path cli = KINLOOM_CLI_PATH;
    if (!std::filesystem::exists(cli)) {
        ADD_FAILURE() << "kinloom-cli is not built at " << cli << " (build the kinloom-cli target first)";
        return result;
    }
    std::string command = Quote(cli.string());
    for (const std::string& a : args) command += " " + Quote(a);
    command += " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Out.append(buffer, n);
    const int status = pclose(pipe);
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

TEST(RelationCommandTest, RoyalFamilies)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string royal = TestDataPath("large/royal92.ged").string();
    struct Case {
        const char* Reference;
        const char* Other;
        const char* Output;
    };
    const Case cases[] = {
        // Victoria and her father Edward Augustus.
        {"I1", "I133", "Relationship: Father\nCommon ancestor: \n"},
        {"#1", "#4", "Relationship: Son\nCommon ancestor: \n"},
        // Edward VII and his sister Alice: through their father Albert, walked first.
        {"I4", "I5", "Relationship: Sister\nCommon ancestor: Albert Augustus Charles // [I2]\n"},
        // Victoria and Albert were first cousins.
        {"I1", "I2", "Relationship: 1st Cousin\nCommon ancestor: Francis Frederick of_Saxe-Coburg // [I2448]\n"},
    };
    for (const Case& c : cases) {
        const CliResult r = RunCli({"relation", royal, c.Reference, c.Other});
        EXPECT_EQ(r.Exit, 0) << c.Reference << " " << c.Other;
        EXPECT_EQ(r.Out, c.Output) << c.Reference << " " << c.Other;
    }

    const CliResult json = RunCli({"relation", royal, "I4", "I1", "--format", "json"});
    EXPECT_EQ(json.Exit, 0);
    EXPECT_EQ(json.Out,
              "{\"reference\":{\"index\":4,\"name\":\"Edward_VII /Wettin/ [I4]\"},"
              "\"other\":{\"index\":1,\"name\":\"Victoria /Hanover/ [I1]\"},\"relationship\":\"Mother\","
              "\"commonAncestor\":{\"index\":1,\"name\":\"Victoria /Hanover/ [I1]\"},"
              "\"referenceGenerations\":1,\"otherGenerations\":0}\n");

    EXPECT_EQ(RunCli({"relation", royal, "I1", "NOBODY"}).Exit, 1);
    EXPECT_EQ(RunCli({"relation", royal, "I1"}).Exit, 2);
}

} // namespace
} // namespace kinloom::test
