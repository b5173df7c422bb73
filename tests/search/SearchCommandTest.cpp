// kinloom-cli search: the whole shared test-data tree searched for a
// combination agrees, file by file, with kinloom-cli highlight, and every
// file it could not read is reported with the reason; and the command's
// errors and JSON form.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom {
namespace {

namespace fs = std::filesystem;
using test::Quote;
using test::RunCli;

// An empty text gives no lines, and a final newline adds no empty entry: "a\nb\n" and "a\nb" both
// give two. The test below relies on this when it drops the last line of the highlight output as
// the total.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Empty fields are kept, so a line with n tabs gives n + 1 fields: "a\t\tb" gives "a", "" and "b".
// The caller tells the kinds of line apart by this count, so a hit with an empty name must still
// give four.
std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        fields.push_back(line.substr(start, tab - start));
    // The rest after the last tab, or the whole line if it has none; it is added even when empty.
    fields.push_back(line.substr(start));
    return fields;
}

// The test's own rule for which files the search should take up, kept apart from the command so
// that the two can be compared. Case is ignored in the extension, and names starting with a dot
// are left out.
bool IsSearchedName(const fs::path& path)
{
    std::string ext = path.extension().string();
    // tolower is undefined for negative values, which a plain char can hold for non-ASCII bytes,
    // hence the cast.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return path.filename().string()[0] != '.' && (ext == ".ged" || ext == ".paf" || ext == ".sub" || ext == ".xxx");
}

TEST(SearchCommand, AgreesWithHighlightOnEveryFileOfTheTestData)
{
    KINLOOM_REQUIRE_TESTDATA();
    // Paths are compared as strings further down, so the command and the directory walk must start
    // from the same spelling of the root.
    const std::string root = fs::canonical(test::TestDataPath("")).string();
    const std::string combination = "no-birth-date;O;sex:F";
    const test::CliRun search = RunCli("search " + Quote(root) + " " + Quote(combination) + " --recursive --format tsv");
    ASSERT_EQ(search.Exit, 0) << search.Err;

    std::map<std::string, std::vector<std::string>> hits;  // file -> "index\tid\tname"
    std::map<std::string, std::string> skipped;            // file -> reason
    std::vector<std::string> summary;
    for (const std::string& line : Lines(search.Out)) {
        const std::vector<std::string> f = Fields(line);
        // The summary lines have no tabs, so they come back as one field and fall through to the
        // last branch.
        if (f.size() == 3 && f[0] == "Skipped") skipped[f[1]] = f[2];
        else if (f.size() == 4) hits[f[0]].push_back(f[1] + "\t" + f[2] + "\t" + f[3]);
        else summary.push_back(line);
    }

    std::set<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && IsSearchedName(entry.path())) files.insert(entry.path().string());
    // With an empty or misplaced tree the loop below would compare nothing and still pass.
    ASSERT_GT(files.size(), 40u);

    int hitCount = 0, searched = 0;
    for (const std::string& file : files) {
        const test::CliRun highlight = RunCli("highlight " + Quote(file) + " " + Quote(combination) + " --format tsv -q");
        std::vector<std::string> expected;
        // If highlight failed, the expected rows stay empty.
        if (highlight.Exit == 0) {
            const std::vector<std::string> lines = Lines(highlight.Out);
            // The description, the rows, "Highlighted: n".
            expected.assign(lines.begin() + 1, lines.end() - 1);
        }
        // Testing with count first keeps the lookups below from inserting an entry, which would
        // falsify the skipped total checked at the end.
        if (skipped.count(file)) {
            // Skipped: highlight could not read it either, or found nobody in it.
            EXPECT_TRUE(highlight.Exit != 0 || expected.empty()) << file << ": " << skipped[file];
            EXPECT_FALSE(skipped[file].empty()) << file;
            continue;
        }
        ++searched;
        EXPECT_EQ(highlight.Exit, 0) << file << highlight.Err;
        // A file without hits has no entry yet; the lookup creates an empty list, which equals an
        // empty expectation.
        EXPECT_EQ(hits[file], expected) << file;
        hitCount += static_cast<int>(expected.size());
    }
    // The other direction: no hit may name a file that the walk did not list.
    for (const auto& [file, rows] : hits) EXPECT_TRUE(files.count(file)) << file;
    EXPECT_GT(hitCount, 1000);
    // The refused UTF-16 samples and the web page are among the skipped, with why.
    // The UTF-16 samples are found by their file names, wherever the data keeps them.
    auto reasonFor = [&skipped](const std::string& name) {
        for (const auto& [file, reason] : skipped)
            if (fs::path(file).filename() == name) return reason;
        return std::string("(not skipped)");
    };
    EXPECT_EQ(reasonFor("555SAMPLE16LE.GED"), "Error: Cannot read unicode GEDCOM file");
    EXPECT_EQ(reasonFor("555SAMPLE16BE.GED"), "Error: Cannot read unicode GEDCOM file");
    EXPECT_EQ(skipped[root + "/negative/html-saved-as-ged.ged"], "not a GEDCOM file");
    // The totals are compared with the test's own counts, and in this order.
    EXPECT_EQ(summary, (std::vector<std::string>{"Files searched: " + std::to_string(searched),
                                                 "Files skipped: " + std::to_string(skipped.size()),
                                                 "Hits: " + std::to_string(hitCount)}));
}

TEST(SearchCommand, JsonAndErrors)
{
    test::TempDir dir;
    // The temporary stream is closed at the end of the statement, so the file is complete before
    // the command runs. Bo has no SEX line, so sex:F finds only Ann.
    std::ofstream(dir.Path() / "a.ged") << "0 HEAD\n0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n0 @I2@ INDI\n1 NAME Bo /Lee/\n0 TRLR\n";
    // Creates a file of zero bytes. It is reported as skipped, yet the exit code stays 0.
    std::ofstream(dir.Path() / "b.ged") << "";
    const test::CliRun run = RunCli("search " + Quote(dir.Path().string()) + " sex:F --format json");
    EXPECT_EQ(run.Exit, 0) << run.Err;
    const std::string a = (dir.Path() / "a.ged").string(), b = (dir.Path() / "b.ged").string();
    EXPECT_EQ(run.Out, "{\"directory\":\"" + dir.Path().string() +
                           "\",\"combination\":\"sex:F\",\"recursive\":false,\"individuals\":[{\"file\":\"" + a +
                           "\",\"index\":1,\"id\":\"I1\",\"name\":\"Ann /Lee/\"}],\"skipped\":[{\"file\":\"" + b +
                           "\",\"reason\":\"the file is empty\"}],\"filesSearched\":1,\"filesSkipped\":1,\"hits\":1}\n");

    // Mistakes in the command line itself exit with 2; a well-formed command whose folder does not
    // exist exits with 1. InErr need only occur somewhere in the error output.
    const struct {
        std::string Arguments;
        int ExitCode;
        const char* InErr;
    } cases[] = {
        {"search " + Quote(dir.Path().string()), 2, "usage: kinloom-cli search"},
        {"search " + Quote(dir.Path().string()) + " nosuch-condition", 2, "nosuch-condition"},
        {"search " + Quote((dir.Path() / "missing").string()) + " sex:F", 1, "no folder"},
        {"search " + Quote(dir.Path().string()) + " sex:F --recurse", 2, "unknown option --recurse"},
    };
    for (const auto& c : cases) {
        const test::CliRun failed = RunCli(c.Arguments);
        EXPECT_EQ(failed.Exit, c.ExitCode) << c.Arguments;
        EXPECT_NE(failed.Err.find(c.InErr), std::string::npos) << c.Arguments << ": " << failed.Err;
    }
}

} // namespace
} // namespace kinloom
