// kinloom-cli list: the whole of royal92 sorted by birth date, and the
// formats, options and refusals on a small file.
#include "support/CliRun.h"
#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "support/TestData.h"

#include <gtest/gtest.h>


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace kinloom {
namespace {

using test::TempFile;

using test::CliRun;

// kinloom-cli list with the arguments (already quoted where needed).
CliRun RunList(const std::string& arguments)
{
    return test::RunCli("list " + arguments);
}

// Splits plain text into lines and cells. Empty cells are kept, so two tabs in a row give one and
// a line with n separators has n + 1 cells. Quotes have no meaning here, so CSV output with quoted
// separators would be cut in the wrong places.
std::vector<std::vector<std::string>> Rows(const std::string& text, char separator = '\t')
{
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::size_t start = 0;
        for (;;) {
            const std::size_t end = line.find(separator, start);
            // For the last cell end is npos; the count is then far too large and substr clips it
            // to the end of the line. The cell must be stored before the break, or it would be
            // lost.
            cells.push_back(line.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// The part of a date key's order that every sort keeps: empty, then
// text-only dates by text, then dates by day (qualifiers only break ties,
// and not transitively, so they are left out).
std::tuple<int, int, int, int, std::string> Coarse(const WDateKey& key)
{
    // Display is compared only for text-only dates. Two dates on the same day but with different
    // qualifiers give equal tuples, so either order passes.
    return {key.State, key.Year, key.Month, key.Day, key.State == WDateKey::TextOnly ? key.Display : ""};
}

TEST(ListCommand, Royal92SortedByBirthDate)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string path = test::TestDataPath("large/royal92.ged").string();
    const CliRun run = RunList("'" + path + "' --sort 10");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    const auto rows = Rows(run.Out);
    // One title row and 3010 individuals.
    ASSERT_EQ(rows.size(), 3011u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Index", "REF", "Surname, Given", "Birth/[C] Date", "Death/[B] Date",
                                                 "LDS", "LDS B", "LDS E", "LDS SP", "LDS SS"}));

    // Each row's birth date, read from the file, in the printed order.
    WGEDCollection file(path);
    ASSERT_TRUE(file.Load(SilentProgress()));
    auto birth = CreateAttribute(10, &file);
    std::vector<int> seen;
    std::vector<std::tuple<int, int, int, int, std::string>> dates;
    for (std::size_t r = 1; r < rows.size(); ++r) {
        ASSERT_EQ(rows[r].size(), 10u) << "row " << r;
        // The first default column is the index, which leads from a printed row back to the
        // individual in the separately loaded file.
        const int ind = std::stoi(rows[r][0]);
        seen.push_back(ind);
        dates.push_back(Coarse(MakeDateKey(birth->GetSortText(ind), &file)));
    }
    // is_sorted accepts equal neighbours and fails only where a later date is smaller than the one
    // before it.
    EXPECT_TRUE(std::is_sorted(dates.begin(), dates.end()));
    // People without a date come first and exact dates last, so the check above has covered more
    // than one state.
    EXPECT_EQ(std::get<0>(dates.front()), WDateKey::Empty);
    EXPECT_EQ(std::get<0>(dates.back()), WDateKey::Exact);
    // Put in order, the printed indices must be exactly 1 to 3010, so nobody is missing or listed
    // twice. The dates were collected in their own list and are not disturbed.
    std::sort(seen.begin(), seen.end());
    for (int i = 1; i <= 3010; ++i) ASSERT_EQ(seen[static_cast<std::size_t>(i - 1)], i);
}

// The first surname holds a comma and the second has quotes, which the CSV case needs. Only
// individuals 1 and 3 have birth dates, 1900 and 1930. The literal is split after \xED because the
// following "a" would otherwise be read as another hex digit.
constexpr const char* kSmallFile =
    "0 HEAD\r\n1 CHAR ANSI\r\n"
    "0 @I1@ INDI\r\n1 NAME Jos\xE9 /Garc\xED" "a, Jr/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1900\r\n1 ENDL\r\n"
    "2 DATE 1950\r\n1 FAMS @F1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Ann /Say \"Quote\"/\r\n1 SEX F\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME Bea /Zed/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1930\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n"
    "0 TRLR\r\n";

TEST(ListCommand, FormatsAndOptions)
{
    TempFile file(kSmallFile);
    const std::string path = "'" + file.Path() + "'";

    // Tab-separated by default; the LDS column's parts are kept apart by spaces; UTF-8.
    CliRun run = RunList(path + " --columns 1,7,29");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // The single bytes E9 and ED of the ANSI file come out as the two-byte UTF-8 forms C3 A9 and
    // C3 AD.
    EXPECT_EQ(run.Out, "Index\tSurname, Given\tLDS\n"
                       "1\tGarc\xC3\xAD" "a, Jr, Jos\xC3\xA9\t- E - -\n"
                       "2\tSay \"Quote\", Ann\t- - - -\n"
                       "3\tZed, Bea\t- - - -\n");

    run = RunList(path + " --columns 7,9 --format csv --sort 4:desc");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    // Only cells with a comma or a quote are quoted, and inner quotes are doubled. Lines end in
    // \r\n here, but in \n in the tab format. The sort kind, 4, need not be among the columns
    // shown.
    EXPECT_EQ(run.Out, "\"Surname, Given\",Sex\r\n"
                       "\"Zed, Bea\",F\r\n"
                       "\"Say \"\"Quote\"\", Ann\",F\r\n"
                       "\"Garc\xC3\xAD" "a, Jr, Jos\xC3\xA9\",M\r\n");

    run = RunList(path + " --columns 1,38 --reference I3 --format json --sort 10");
    ASSERT_EQ(run.Exit, 0) << run.Err;
    EXPECT_NE(run.Out.find("\"count\":3"), std::string::npos) << run.Out;
    EXPECT_NE(run.Out.find("{\"kind\":38,\"title\":\"Relationship\"}"), std::string::npos) << run.Out;
    // Sorted by birth date, the undated mother (2) comes first, then the father from 1900 and the
    // child from 1930. Index cells are JSON strings, not numbers.
    EXPECT_NE(run.Out.find("\"rows\":[[\"2\",\"Mother\"],[\"1\",\"Father\"],[\"3\",\"* Selected Person *\"]]"),
              std::string::npos)
        << run.Out;
}

TEST(ListCommand, RefusesWhatItCannotList)
{
    TempFile file(kSmallFile);
    const std::string path = "'" + file.Path() + "'";
    struct Case {
        std::string Arguments;
        int ExitCode;
        const char* Message;
    };
    // Exit code 2 stands for a command line that cannot be understood, 1 for a well-formed one
    // whose file or individual does not exist. The value 69 is one past the last kind.
    const Case cases[] = {
        {path + " --columns 1,69", 2, "\"69\" is not a column name or number"},
        {path + " --columns 1,,2", 2, "\"\" is not a column name or number"},
        {path + " --sort 10:up", 2, "the sort direction is asc or desc"},
        {path + " --sort x", 2, "\"x\" is not a column name or number"},
        {path + " --reference I99", 1, "no individual \"I99\""},
        {"/no/such/file.ged", 1, "does not exist"},
        {"", 2, "usage: kinloom-cli list FILE"},
    };
    for (const Case& c : cases) {
        const CliRun run = RunList(c.Arguments);
        EXPECT_EQ(run.Exit, c.ExitCode) << c.Arguments;
        // The message may stand anywhere in the error output, so text around it does not matter.
        EXPECT_NE(run.Err.find(c.Message), std::string::npos) << c.Arguments << ": " << run.Err;
        // A refused command must print nothing on standard output, not even a title row that could
        // pass for an empty list.
        EXPECT_TRUE(run.Out.empty()) << c.Arguments;
    }
}

} // namespace
} // namespace kinloom
