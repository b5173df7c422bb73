// kinloom-cli date: how a user checks the reading of a date, run as the user
// runs it (the built program, arguments through the shell).
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>


#include <initializer_list>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom {
namespace {

// What kinloom-cli date printed, with its "label: value" lines.
struct DateRun : test::CliRun {
    std::map<std::string, std::string> Values;
};

// Runs the command and splits its text output into Values. The JSON output shown below has no ": "
// and does not end in a colon, so it leaves Values empty and is compared through Out.
DateRun RunDate(std::initializer_list<std::string> arguments)
{
    std::vector<std::string> words = {"date"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    DateRun run;
    // Only the base part is assigned; Values is filled from Out afterwards.
    static_cast<test::CliRun&>(run) = test::RunCliWords(words);

    std::istringstream lines(run.Out);
    std::string line;
    while (std::getline(lines, line)) {
        // The split is at the first ": ", so a value may itself contain a colon. A line that
        // merely ends in a colon is kept as a label with an empty value, so its presence can still
        // be tested.
        const auto colon = line.find(": ");
        if (colon != std::string::npos) run.Values[line.substr(0, colon)] = line.substr(colon + 2);
        else if (!line.empty() && line.back() == ':') run.Values[line.substr(0, line.size() - 1)] = "";
    }
    return run;
}

TEST(DateCommand, ShowsHowOneDateIsRead)
{
    const DateRun run = RunDate({"abt 1850"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const std::map<std::string, std::string> expected = {
        {"text", "ABT 1850"}, {"display", "Abt 1850"}, {"valid", "yes"}, {"exact", "yes"},
        {"qualifier", "6"}, {"letter", "c"}, {"year", "1850"}, {"month", "0"}, {"day", "0"},
    };
    // Comparing whole maps also fails on an extra or a missing label. A month or day that the date
    // does not give is printed as 0.
    EXPECT_EQ(run.Values, expected) << run.Out;
}

TEST(DateCommand, ComparesTwoDatesAndGivesTheirDifference)
{
    const DateRun later = RunDate({"25 DEC 1900", "DEC 1900"});
    ASSERT_EQ(later.Exit, 0) << later.Err;
    // The sign is that of the first date against the second: 25 December counts as later than a
    // December without a day. With that day unknown the difference is inexact, which the text
    // marks with "~".
    EXPECT_EQ(later.Values.at("compare"), "1") << later.Out;
    EXPECT_EQ(later.Values.at("other display"), "Dec 1900");
    EXPECT_EQ(later.Values.at("difference exact"), "no");
    EXPECT_EQ(later.Values.at("difference text"), "~0");

    // On the fiftieth birthday the age is 50, not 49.
    const DateRun fifty = RunDate({"1 JAN 1900", "1 JAN 1950"});
    ASSERT_EQ(fifty.Exit, 0) << fifty.Err;
    // The first date is the earlier one here, so the sign turns round.
    EXPECT_EQ(fifty.Values.at("compare"), "-1");
    EXPECT_EQ(fifty.Values.at("days"), "18261");
    EXPECT_EQ(fifty.Values.at("difference exact"), "yes");
    EXPECT_EQ(fifty.Values.at("years"), "50") << fifty.Out;
    EXPECT_EQ(fifty.Values.at("difference text"), "50");

    const DateRun none = RunDate({"1850", "UNKNOWN"});
    ASSERT_EQ(none.Exit, 0) << none.Err;
    // A known year sorts after an unknown date, but there is no difference to give, so the years
    // line is left out altogether. count() tests for that because at() would throw on a missing
    // label.
    EXPECT_EQ(none.Values.at("compare"), "1");
    EXPECT_EQ(none.Values.at("difference"), "none");
    EXPECT_EQ(none.Values.count("years"), 0u);
}

TEST(DateCommand, JsonIsOneObject)
{
    const DateRun run = RunDate({"1 JAN 1900", "1 JAN 1950", "--format", "json"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The whole output is compared, so member order and the final newline count too. Yes and no in
    // the text form are true and false here, and numbers stand without quotes.
    EXPECT_EQ(run.Out,
              "{\"date\":{\"text\":\"1 JAN 1900\",\"display\":\"1 Jan 1900\",\"valid\":true,\"exact\":true,"
              "\"qualifier\":0,\"letter\":\"\",\"year\":1900,\"month\":1,\"day\":1},"
              "\"other\":{\"text\":\"1 JAN 1950\",\"display\":\"1 Jan 1950\",\"valid\":true,\"exact\":true,"
              "\"qualifier\":0,\"letter\":\"\",\"year\":1950,\"month\":1,\"day\":1},"
              "\"compare\":-1,\"difference\":{\"days\":18261,\"exact\":true,\"years\":50,\"text\":\"50\"}}\n");

    // With a single date the other, compare and difference members are absent. The option is also
    // written as one word here, while the run above uses two.
    const DateRun single = RunDate({"", "--format=json"});
    ASSERT_EQ(single.Exit, 0) << single.Err;
    EXPECT_EQ(single.Out,
              "{\"date\":{\"text\":\"\",\"display\":\"\",\"valid\":false,\"exact\":true,"
              "\"qualifier\":0,\"letter\":\"\",\"year\":0,\"month\":0,\"day\":0}}\n");
}

TEST(DateCommand, TextTravelsAsUtf8)
{
    // e acute in, E acute out: upper-cased in the code page, printed as UTF-8.
    const DateRun run = RunDate({"n\xC3\xA9" "e 1900"});
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // Split for the same reason: E is a hex digit as well.
    EXPECT_EQ(run.Values.at("display"), "N\xC3\x89" "E 1900");
    EXPECT_EQ(run.Values.at("exact"), "no");
}

TEST(DateCommand, RefusesBadArguments)
{
    // Too few dates, too many dates, and a format this command does not offer.
    struct { std::initializer_list<std::string> Args; const char* Message; } cases[] = {
        {{}, "Usage: kinloom-cli date TEXT [OTHER]"},
        {{"1900", "1901", "1902"}, "Usage: kinloom-cli date TEXT [OTHER]"},
        {{"1900", "--format", "tsv"}, "format \"tsv\" is not supported"},
    };
    for (const auto& c : cases) {
        const DateRun run = RunDate(c.Args);
        // Bad arguments give exit code 2, with the message on stderr and nothing on stdout, so a
        // caller reading stdout never takes an error for a result.
        EXPECT_EQ(run.Exit, 2) << c.Message;
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << run.Err;
        EXPECT_EQ(run.Out, "");
    }
}

} // namespace
} // namespace kinloom
