// kinloom-cli family and pedigree: the built program on small GEDCOM files.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Ann's parents John and Mary; Ann married Bob (whose father is Carl) and
// then Dan; Ann and Bob's children Eve (christened only, married twice) and
// Fay. Gus is his own father.
constexpr const char* kFile =
    "0 HEAD\n1 CHAR ASCII\n"
    "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 BIRT\n2 DATE 1870\n1 FAMS @F1@\n"
    "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Ann /Smith/\n1 SEX F\n1 BIRT\n2 DATE 1 JAN 1900\n1 DEAT\n2 DATE 1970\n"
    "1 FAMC @F1@\n1 FAMS @F2@\n1 FAMS @F3@\n"
    "0 @I4@ INDI\n1 NAME Bob /Brown/\n1 SEX M\n1 FAMC @F4@\n1 FAMS @F2@\n"
    "0 @I5@ INDI\n1 NAME Carl /Brown/\n1 SEX M\n1 FAMS @F4@\n"
    "0 @I6@ INDI\n1 NAME Dan /Dale/\n1 SEX M\n1 FAMS @F3@\n"
    "0 @I7@ INDI\n1 NAME Eve /Brown/\n1 SEX F\n1 CHR\n2 DATE 3 MAR 1925\n1 FAMC @F2@\n1 FAMS @F5@\n1 FAMS @F6@\n"
    "0 @I8@ INDI\n1 NAME Fay /Brown/\n1 SEX F\n1 FAMC @F2@\n"
    "0 @I9@ INDI\n1 NAME Hal /Hill/\n1 SEX M\n1 FAMS @F5@\n"
    "0 @I10@ INDI\n1 NAME Gus /Loop/\n1 SEX M\n1 FAMC @F7@\n1 FAMS @F7@\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n"
    "0 @F2@ FAM\n1 HUSB @I4@\n1 WIFE @I3@\n1 MARR\n2 DATE 1922\n2 PLAC Leeds\n1 CHIL @I7@\n1 CHIL @I8@\n"
    "0 @F3@ FAM\n1 HUSB @I6@\n1 WIFE @I3@\n1 MARR\n2 DATE 1950\n"
    "0 @F4@ FAM\n1 HUSB @I5@\n1 CHIL @I4@\n"
    "0 @F5@ FAM\n1 HUSB @I9@\n1 WIFE @I7@\n1 MARR\n2 DATE 1945\n"
    "0 @F6@ FAM\n1 WIFE @I7@\n1 MARR\n2 DATE 1950\n"
    "0 @F7@ FAM\n1 HUSB @I10@\n1 CHIL @I10@\n"
    "0 TRLR\n";

// Marriages are numbered in the order of the person's FAMS lines: Ann has F2 and then F3, so Bob
// is 1 and Dan is 2.
TEST(FamilyCommandTest, FirstAndSecondMarriage)
{
    TempFile file(kFile);
    const CliRun first = RunCliWords({"family", file.Path(), "I3"});
    ASSERT_EQ(first.Exit, 0) << first.Err;
    // A missing person keeps the row with empty fields, as for Bob's mother, since F4 has no WIFE.
    // Child rows give identifier, name, sex, birth, death and the first spouse. Eve has no BIRT,
    // so her christening date stands in, in brackets; she is in two families, hence "1 of 2". Fay
    // has neither dates nor a spouse and ends in empty fields.
    EXPECT_EQ(first.Out,
              "Individual\tI3\tAnn /Smith/\n"
              "Father\tI1\tJohn /Smith/\n"
              "Mother\tI2\tMary /Jones/\n"
              "Marriage\t1 of 2\t1922, Leeds\n"
              "Spouse\tI4\tBob /Brown/\n"
              "Spouse's father\tI5\tCarl /Brown/\n"
              "Spouse's mother\t\t\n"
              "Children\t2\n"
              "Child\tI7\tEve /Brown/\tF\t[3 Mar 1925]\t\tI9\t(1 of 2) Hal /Hill/\n"
              "Child\tI8\tFay /Brown/\tF\t\t\t\t\n");
    // "#3" selects by position in the file and "I3" by identifier; both are Ann, the third
    // individual.
    const CliRun second = RunCliWords({"family", file.Path(), "#3", "--marriage", "2"});
    ASSERT_EQ(second.Exit, 0) << second.Err;
    // F3 has a date but no place, so the marriage shows the year alone, without a comma.
    EXPECT_NE(second.Out.find("Marriage\t2 of 2\t1950\nSpouse\tI6\tDan /Dale/\n"), std::string::npos) << second.Out;
    EXPECT_NE(second.Out.find("Children\t0\n"), std::string::npos);

    const CliRun json = RunCliWords({"family", file.Path(), "I3", "--format", "json"});
    ASSERT_EQ(json.Exit, 0);
    // In JSON a person carries index, identifier and name.
    EXPECT_NE(json.Out.find(R"("spouse":{"index":4,"id":"I4","name":"Bob /Brown/"})"), std::string::npos) << json.Out;
    EXPECT_NE(json.Out.find(R"("birth":"[3 Mar 1925]")"), std::string::npos);
    // The absent mother is null here, where the text form leaves the fields empty.
    EXPECT_NE(json.Out.find(R"("spouseMother":null)"), std::string::npos);
}

// Exit code 1 means a well-formed request for something the file does not hold; 2 means an
// argument that is wrong for any file. So for Ann, marriage 3 gives 1 but marriage 0 gives 2.
TEST(FamilyCommandTest, RefusesWhatIsNotThere)
{
    TempFile file(kFile);
    struct Case {
        std::vector<std::string> Args;
        int Exit;
        const char* Message;
    };
    // Fay has no FAMS line, so asking for her first marriage by number is refused too. 63
    // generations is one past the highest accepted, and "#0" finds nobody because positions start
    // at 1.
    const Case cases[] = {
        {{"family", file.Path(), "I3", "--marriage", "3"}, 1, "has 2 marriages, not 3"},
        {{"family", file.Path(), "I3", "--marriage", "0"}, 2, "--marriage is a number from 1"},
        {{"family", file.Path(), "I99"}, 1, "no individual \"I99\""},
        {{"family", file.Path(), "I8", "--marriage", "1"}, 1, "has 0 marriages, not 1"},
        {{"pedigree", file.Path(), "I3", "--generations", "63"}, 2, "from 1 to 62"},
        {{"pedigree", file.Path(), "#0"}, 1, "no individual \"#0\""},
    };
    for (const Case& c : cases) {
        const CliRun r = RunCliWords(c.Args);
        // Args[2] is the individual and the last word the option's value, enough to tell which
        // case failed.
        EXPECT_EQ(r.Exit, c.Exit) << c.Args[2] << ' ' << c.Args.back();
        EXPECT_NE(r.Err.find(c.Message), std::string::npos) << r.Err;
        EXPECT_TRUE(r.Out.empty());
    }
}

TEST(PedigreeCommandTest, NumbersGenerationsAndLoops)
{
    TempFile file(kFile);
    const CliRun r = RunCliWords({"pedigree", file.Path(), "I7"});
    ASSERT_EQ(r.Exit, 0) << r.Err;
    // Numbers follow the tree: the father of n is 2n and the mother 2n + 1. Ann is 3, so John is 6
    // and Mary 7. Bob is 2 and has no recorded mother, so 5 is skipped and the later numbers do
    // not move up.
    EXPECT_EQ(r.Out,
              "Number\tGeneration\tID\tName\tBorn\tDied\tSame as\n"
              "1\t0\tI7\tEve /Brown/\t[3 Mar 1925]\t\t\n"
              "2\t1\tI4\tBob /Brown/\t\t\t\n"
              "3\t1\tI3\tAnn /Smith/\t1 Jan 1900\t1970\t\n"
              "4\t2\tI5\tCarl /Brown/\t\t\t\n"
              "6\t2\tI1\tJohn /Smith/\t1870\t\t\n"
              "7\t2\tI2\tMary /Jones/\t\t\t\n");
    const CliRun one = RunCliWords({"pedigree", file.Path(), "I7", "--generations", "1"});
    // The starting person is generation 0 and is not counted in the limit: the header and the rows
    // 1, 2 and 3 make four lines.
    EXPECT_EQ(std::count(one.Out.begin(), one.Out.end(), '\n'), 4);

    // Gus is his own father: listed again at 2 as the same person as 1, and the walk ends.
    const CliRun loop = RunCliWords({"pedigree", file.Path(), "I10", "--generations", "62", "--format", "json"});
    ASSERT_EQ(loop.Exit, 0) << loop.Err;
    // F7 names Gus as both husband and child, so his father, number 2, is Gus again and sameAs
    // points back to 1.
    EXPECT_NE(loop.Out.find(R"({"number":2,"generation":1,"index":10,"id":"I10","name":"Gus /Loop/","born":"","died":"","sameAs":1})"),
              std::string::npos)
        << loop.Out;
    // Number 4 would be the father of number 2. With 62 generations allowed, only the recognised
    // repeat can end the walk this early.
    EXPECT_EQ(loop.Out.find(R"("number":4)"), std::string::npos);
}

} // namespace
} // namespace kinloom::test
