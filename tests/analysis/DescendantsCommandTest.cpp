// kinloom-cli descendants: the built program on small GEDCOM files.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom::test {
namespace {

// The program's output; exit code in `exit`.
std::string OutputOf(const std::vector<std::string>& args, int& exit)
{
    const CliRun run = RunCliWords(args);
    // The exit code is stored before the output is returned, so a test may pass this call straight
    // to SplitRows and check the code on the next line.
    exit = run.Exit;
    return run.Out;
}

// The first field of every line, and the number of fields of each.
void SplitRows(const std::string& out, std::vector<std::string>& names, std::vector<int>& fields)
{
    // Results are appended to both vectors, so a caller that reuses them must clear them first.
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // In a line without a tab, find gives npos and the whole line becomes the name.
        names.push_back(line.substr(0, line.find('\t')));
        // Fields are one more than tabs: six tabs make seven fields.
        int count = 1;
        for (char c : line) count += c == '\t';
        fields.push_back(count);
    }
}

// John married twice. Tom, a grandson from the first marriage, married Eve,
// a granddaughter from the second, so their son Kit is reached through both.
constexpr const char* kFamily =
    "0 HEAD\n1 CHAR ASCII\n"
    "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Rose /Lee/\n1 SEX F\n1 FAMS @F2@\n"
    "0 @I4@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 FAMC @F1@\n1 FAMS @F3@\n"
    "0 @I5@ INDI\n1 NAME Bea /Smith/\n1 SEX F\n1 FAMC @F2@\n1 FAMS @F4@\n"
    "0 @I6@ INDI\n1 NAME Tom /Ward/\n1 SEX M\n1 FAMC @F3@\n1 FAMS @F5@\n"
    "0 @I7@ INDI\n1 NAME Eve /Hill/\n1 SEX F\n1 FAMC @F4@\n1 FAMS @F5@\n"
    "0 @I8@ INDI\n1 NAME Kit /Ward/\n1 SEX M\n1 FAMC @F5@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"
    "0 @F2@ FAM\n1 HUSB @I1@\n1 WIFE @I3@\n1 CHIL @I5@\n"
    "0 @F3@ FAM\n1 WIFE @I4@\n1 CHIL @I6@\n"
    "0 @F4@ FAM\n1 WIFE @I5@\n1 CHIL @I7@\n"
    "0 @F5@ FAM\n1 HUSB @I6@\n1 WIFE @I7@\n1 CHIL @I8@\n"
    "0 TRLR\n";

TEST(DescendantsCommandTest, RowsIndentedByGenerationWithTheDefaultColumns)
{
    TempFile file(kFamily);
    int exit = 0;
    const std::string out = OutputOf({"descendants", file.Path(), "I1"}, exit);
    EXPECT_EQ(exit, 0);
    std::vector<std::string> names;
    std::vector<int> fields;
    SplitRows(out, names, fields);
    // The heading counts Ann, Tom, Kit, Bea and Eve, and leaves out Kit's second row. Printed
    // generations start at 1 for the root, with two spaces of indent for each further one. Ann and
    // Bea have a family without a husband, so no "+" part follows, and "[k of n]" appears only for
    // John, who has more than one marriage.
    const std::vector<std::string> expected = {
        "Descendants (5 individuals)",
        "1 - John /Smith/ [I1] + Mary /Jones/ [I2] [1 of 2]",
        "  2 - Ann /Smith/ [I4]",
        "    3 - Tom /Ward/ [I6] + Eve /Hill/ [I7]",
        "      4 - Kit /Ward/ [I8]",
        "1 - John /Smith/ [I1] + Rose /Lee/ [I3] [2 of 2]",
        "  2 - Bea /Smith/ [I5]",
        "    3 - Eve /Hill/ [I7] + Tom /Ward/ [I6]",
        "      4 - Kit /Ward/ [I8] (DUPLICATED)",
    };
    EXPECT_EQ(names, expected) << out;
    // The heading line and the duplicated row must have seven fields as well, and a tab inside a
    // cell, such as the LDS one, would break the count.
    EXPECT_EQ(fields, std::vector<int>(expected.size(), 7)) << out;  // the name and six columns
    EXPECT_NE(out.find("\tBirth/[C] Date\tDeath/[B] Date\tAge\tF. Age\tM. Age\tLDS\n"), std::string::npos) << out;
}

TEST(DescendantsCommandTest, RepeatAndGenerationLimit)
{
    TempFile file(kFamily);
    int exit = 0;
    std::vector<std::string> names;
    std::vector<int> fields;
    SplitRows(OutputOf({"descendants", file.Path(), "#1", "--repeat"}, exit), names, fields);
    EXPECT_EQ(exit, 0);
    // This has to be an ASSERT, because names[8] is read below and a shorter output would put it
    // out of range.
    ASSERT_EQ(names.size(), 9u);
    EXPECT_EQ(names[0], "Descendants (6 individuals)");  // Kit twice
    // With --repeat the second Kit is an ordinary row without the "(DUPLICATED)" mark.
    EXPECT_EQ(names[8], "      4 - Kit /Ward/ [I8]");

    // Only the names are cleared; the field counts keep growing over both runs and are not checked
    // in this test.
    names.clear();
    // A limit of 1 keeps the children and drops the grandchildren. Tom and Eve are gone, and the
    // heading counts just the two individuals listed.
    SplitRows(OutputOf({"descendants", file.Path(), "I1", "--generations", "1"}, exit), names, fields);
    EXPECT_EQ(names, (std::vector<std::string>{"Descendants (2 individuals)",
                                                "1 - John /Smith/ [I1] + Mary /Jones/ [I2] [1 of 2]",
                                                "  2 - Ann /Smith/ [I4]",
                                                "1 - John /Smith/ [I1] + Rose /Lee/ [I3] [2 of 2]",
                                                "  2 - Bea /Smith/ [I5]"}));

    // The command refuses 256 with exit code 2, whereas WDesIterator::Start takes a limit above
    // 255 as no limit. An unknown individual gives exit code 1 instead.
    OutputOf({"descendants", file.Path(), "I1", "--generations", "256"}, exit);
    EXPECT_EQ(exit, 2);
    OutputOf({"descendants", file.Path(), "I99"}, exit);
    EXPECT_EQ(exit, 1);
}

TEST(DescendantsCommandTest, OwnGrandfatherEndsAtTheRepeat)
{
    // Paul is the father of Carl and Carl the father of Paul. Neither family has a wife, so the
    // rows carry no spouse.
    TempFile file("0 HEAD\n1 CHAR ASCII\n"
                  "0 @I1@ INDI\n1 NAME Paul /Loop/\n1 SEX M\n1 FAMS @F1@\n1 FAMC @F2@\n"
                  "0 @I2@ INDI\n1 NAME Carl /Loop/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F2@\n"
                  "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n"
                  "0 @F2@ FAM\n1 HUSB @I2@\n1 CHIL @I1@\n"
                  "0 TRLR\n");
    int exit = 0;
    std::vector<std::string> names;
    std::vector<int> fields;
    SplitRows(OutputOf({"descendants", file.Path(), "I1", "--repeat"}, exit), names, fields);
    EXPECT_EQ(exit, 0);
    // Paul is marked and not expanded although --repeat is given; otherwise the two would
    // alternate down to the generation limit. The count covers Carl alone.
    EXPECT_EQ(names, (std::vector<std::string>{"Descendants (1 individuals)", "1 - Paul /Loop/ [I1]",
                                                "  2 - Carl /Loop/ [I2]", "    3 - Paul /Loop/ [I1] (DUPLICATED)"}));
}

} // namespace
} // namespace kinloom::test
