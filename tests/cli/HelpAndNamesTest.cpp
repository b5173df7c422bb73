// kinloom-cli as a new user meets it: --help on every command with its exit
// codes, the columns and conditions catalogues, and names in place of
// numbers (a mistyped one is a usage error that names the nearest).
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::CliRun;
using test::RunCli;
using test::Quote;

// The line break is dropped and a final one adds no empty entry, so "a\nb\n" gives two lines and a
// row count needs no correction. Blank lines inside the text stay as empty strings; the callers
// use them as the end of a section.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The command names "kinloom-cli --help" lists.
std::vector<std::string> ListedCommands()
{
    const CliRun run = RunCli("--help");
    EXPECT_EQ(run.Exit, 0);
    std::vector<std::string> names;
    // Exactly two spaces, a lower-case word, then the end of the line or a space and more: "  list
    // FILE" gives "list". A line indented deeper does not match, because its third character is a
    // space and not a letter.
    const std::regex usage("^  ([a-z]+)( .*)?$");
    bool inCommands = false;
    for (const std::string& line : Lines(run.Out)) {
        // The heading has no indent, so it is not taken for a command itself. The first empty line
        // closes the section, which keeps indented lines further down the page out of the list.
        if (line == "Commands:") inCommands = true;
        else if (line.empty()) inCommands = false;
        std::smatch m;
        if (inCommands && std::regex_match(line, m, usage)) names.push_back(m[1]);
    }
    return names;
}

TEST(CliHelp, EveryCommandHasAHelpPageWithExamplesAndExitCodes)
{
    const std::vector<std::string> commands = ListedCommands();
    // The names come from the program's own output. Without this fixed set, a listing that parsed
    // to nothing would leave the loop below with no turns and the test would pass.
    for (const char* expected : {"columns", "conditions", "date", "highlight", "info", "list"})
        EXPECT_NE(std::find(commands.begin(), commands.end(), expected), commands.end()) << expected;
    for (const std::string& name : commands) {
        // The last form puts a file argument before --help. It must still print the page with exit
        // code 0 and an empty stderr, so the request for help wins over any work on x.ged.
        for (const std::string& form : {name + " --help", name + " -h", "help " + name, name + " x.ged --help"}) {
            const CliRun run = RunCli(form);
            EXPECT_EQ(run.Exit, 0) << form;
            EXPECT_EQ(run.Err, "") << form;
            // rfind with position 0 can match only at the very start, so this is a starts-with
            // test: it gives 0 or npos.
            EXPECT_EQ(run.Out.rfind("Usage: kinloom-cli " + name, 0), 0u) << form << ":\n" << run.Out;
            EXPECT_NE(run.Out.find("\n  0  success\n"), std::string::npos) << form;
            EXPECT_NE(run.Out.find("\n  2  a usage error"), std::string::npos) << form;
        }
        // Two examples of the command itself.
        const std::vector<std::string> lines = Lines(RunCli(name + " --help").Out);
        const auto examples = std::find(lines.begin(), lines.end(), "Examples:");
        // Has to stop the test here: the loop below starts at examples + 1, which is not a valid
        // iterator when the heading was not found.
        ASSERT_NE(examples, lines.end()) << name;
        int count = 0;
        // The section runs to the next blank line or the end of the page. The space after the name
        // in the prefix stops a longer command name from counting for a shorter one; the second
        // comparison accepts a command shown without arguments.
        for (auto it = examples + 1; it != lines.end() && !it->empty(); ++it)
            if (it->rfind("  kinloom-cli " + name + " ", 0) == 0 || *it == "  kinloom-cli " + name) ++count;
        EXPECT_GE(count, 2) << name;
    }
}

TEST(CliHelp, TheManualPageDescribesEveryCommand)
{
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation.
    std::ifstream in(KINLOOM_SOURCE_DIR "/docs/man/kinloom-cli.1");
    ASSERT_TRUE(in) << "docs/man/kinloom-cli.1";
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    // The page is searched as one string, so the line break before the macro ties it to the start
    // of a line. A name may stand alone after .B, or open a quoted .BI text with arguments after
    // it; the closing break or space keeps "list" from matching a longer name.
    for (const std::string& name : ListedCommands())
        EXPECT_TRUE(page.find("\n.B " + name + "\n") != std::string::npos ||
                    page.find("\n.BI \"" + name + " ") != std::string::npos)
            << name << " is not described in kinloom-cli(1)";
}

TEST(CliHelp, ExitCodesOfTheToolItself)
{
    // Code 1 is for well-formed arguments whose file cannot be used, 2 for arguments that are
    // wrong themselves. The rows with x.ged expect the mistyped word to be reported, not trouble
    // with the file; one of them puts a valid --sort=surname ahead of the mistake.
    const struct {
        const char* Arguments;
        int ExitCode;
        const char* InErr;
    } cases[] = {
        {"", 2, "Usage: kinloom-cli COMMAND"},
        {"--help", 0, ""},
        {"help", 0, ""},
        {"lsit x.ged", 2, "unknown command \"lsit\"; nearest: list"},
        {"help nosuch", 2, "unknown command \"nosuch\""},
        {"columns extra", 2, "usage: kinloom-cli columns"},
        {"columns --format xml", 2, "unknown format"},
        {"info /no/such/file.ged", 1, "does not exist"},
        {"list", 2, "usage: kinloom-cli list"},
        {"descendants x.ged I1 --repaet", 2, "unknown option --repaet; nearest: --repeat"},
        {"list x.ged --colums 1", 2, "unknown option --colums; nearest: --columns"},
        {"list x.ged --sort=surname --formt json", 2, "unknown option --formt; nearest: --format"},
    };
    for (const auto& c : cases) {
        const CliRun run = RunCli(c.Arguments);
        EXPECT_EQ(run.Exit, c.ExitCode) << c.Arguments << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.InErr), std::string::npos) << c.Arguments << ": " << run.Err;
    }
}

TEST(CliCatalogues, ColumnsAndConditionsListEveryKindByName)
{
    const CliRun columns = RunCli("columns --format tsv");
    ASSERT_EQ(columns.Exit, 0) << columns.Err;
    const std::vector<std::string> rows = Lines(columns.Out);
    // One heading row and 68 columns, so rows[n] is column n, as the checks of 10 and 27 below
    // rely on.
    ASSERT_EQ(rows.size(), 69u);
    EXPECT_EQ(rows[0], "kind\tname\ttitle\tlong title");
    EXPECT_EQ(rows[10], "10\tbirth-date\tBirth Date\tBirth Date");
    EXPECT_EQ(rows[27], "27\tancestors\t#Anc\tNumber of Ancestors");

    const CliRun conditions = RunCli("conditions --format tsv");
    ASSERT_EQ(conditions.Exit, 0) << conditions.Err;
    const std::vector<std::string> kinds = Lines(conditions.Out);
    ASSERT_EQ(kinds.size(), 1u + 111u);  // kinds 2..113 but 101
    // Kinds start at 2 and the heading takes row 0, so here a kind stands at its number less one:
    // kind 2 in row 1, kind 17 in row 16. The skipped 101 would shift the rows after it. The tab
    // at the end closes the title fields even when no option text follows.
    EXPECT_EQ(kinds[1], "2\tno-birth-date\tHas No Birth Date\tHas a Birth Date\t");
    EXPECT_EQ(kinds[16].rfind("17\tsex\tSex Type\tIs Not of Sex Type\tM, F or U", 0), 0u) << kinds[16];

    const CliRun text = RunCli("conditions");
    ASSERT_EQ(text.Exit, 0);
    EXPECT_NE(text.Out.find(" 44 age"), std::string::npos);
    EXPECT_NE(text.Out.find("option: OPERATOR and NUMBER: 1 =, 2 <, 3 <=, 4 >, 5 >="), std::string::npos);
}

class CliNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test sees file_ unset.
        if (!test::HasTestData()) GTEST_SKIP() << "shared test data not found";
        file_ = Quote(test::TestDataPath("large/royal92.ged").string());
    }
    std::string file_;
};

TEST_F(CliNames, NamesGiveTheSameOutputAsNumbers)
{
    // The numbers are those of the catalogues: birth-date is column 10 and ancestors column 27,
    // while sex is condition 17. Column names match in any letter case, and a leading '-' or an
    // option after ':' is written the same way around a name as around a number.
    const struct {
        const char* Named;
        const char* Numbered;
    } pairs[] = {
        {"list F --columns surname-given,birth-date,ancestors --sort birth-date:desc",
         "list F --columns 7,10,27 --sort 10:desc"},
        {"list F --columns INDEX,Island --sort island", "list F --columns 1,58 --sort 58"},
        {"list F --columns index --highlighted 'no-father;A;-sex:M'", "list F --columns 1 --highlighted '15;A;-17:M'"},
        {"highlight F 'surname:3Sax;O;ancestors-of:1^2'", "highlight F '29:3Sax;O;21:1^2'"},
    };
    for (const auto& p : pairs) {
        // Swaps the first " F" for a space and the quoted path. Each row must contain it: with no
        // match, find gives npos and replace throws.
        auto withFile = [&](std::string text) { return text.replace(text.find(" F"), 2, " " + file_); };
        const CliRun named = RunCli(withFile(p.Named));
        const CliRun numbered = RunCli(withFile(p.Numbered));
        // Both runs must succeed before they are compared, as two failed runs could agree on the
        // same output.
        ASSERT_EQ(named.Exit, 0) << p.Named << ": " << named.Err;
        ASSERT_EQ(numbered.Exit, 0) << p.Numbered << ": " << numbered.Err;
        // Rules out two outputs that are equal only because next to nothing was listed.
        EXPECT_GT(Lines(named.Out).size(), 3u) << p.Named;
        EXPECT_EQ(named.Out, numbered.Out) << p.Named;
    }
}

TEST_F(CliNames, UnknownNamesAreUsageErrorsWithTheNearestNames)
{
    // 69 is the first number past the last column. --sort takes a single column, so "4,5" is
    // looked up whole, and "ancestor" is not accepted as a short form of "ancestors". In '60:John'
    // the kind is known and only its option fails to parse.
    const struct {
        const char* Arguments;
        const char* InErr;
    } cases[] = {
        {"list F --columns surname,brith-date", "\"brith-date\" is not a column name or number (1..68; kinloom-cli "
                                               "columns lists them); nearest: birth-date"},
        {"list F --columns 4,69", "\"69\" is not a column name or number"},
        {"list F --columns 4,,5", "\"\" is not a column name or number"},
        {"list F --sort ancestor", "--sort: \"ancestor\" is not a column name or number (1..68; kinloom-cli "
                                  "columns lists them); nearest: ancestors"},
        {"list F --sort 4,5", "--sort: \"4,5\" is not a column name or number"},
        {"list F --sort surname:down", "the sort direction is asc or desc"},
        {"list F --highlighted 'no-fathr'", "\"no-fathr\" is not a condition name (kinloom-cli conditions lists "
                                           "them); nearest: no-father"},
        {"highlight F 'sex:M;A;brith-date:1900'", "\"brith-date:1900\" is not a condition name"},
        {"highlight F '2;A;999'", "\"999\" is not a condition kind (2..113, not 101)"},
        {"highlight F '60:John'", "condition \"60:John\": 'John' is not a valid integer value"},
        // Checked before the file is read: a missing file does not hide the mistake.
        {"highlight /no/such.ged 'no-fathr'", "nearest: no-father"},
    };
    for (const auto& c : cases) {
        std::string arguments = c.Arguments;
        // Unlike withFile above, this allows a row without " F": the one that names its own
        // missing file is run as it stands.
        if (const auto f = arguments.find(" F"); f != std::string::npos) arguments.replace(f, 2, " " + file_);
        const CliRun run = RunCli(arguments);
        EXPECT_EQ(run.Exit, 2) << c.Arguments << ": " << run.Err;
        EXPECT_NE(run.Err.find(c.InErr), std::string::npos) << c.Arguments << ": " << run.Err;
        EXPECT_EQ(run.Out, "") << c.Arguments;
    }
    // What the file does not hold is not a usage error.
    const CliRun missing = RunCli("highlight " + file_ + " 'ancestors-of:5000^2'");
    // The condition is well formed, so only reading the file can show that it has no individual
    // 5000; hence 1 and not 2.
    EXPECT_EQ(missing.Exit, 1) << missing.Err;
    EXPECT_NE(missing.Err.find("names individual 5000, which is not in the file"), std::string::npos);
}

} // namespace
} // namespace kinloom
