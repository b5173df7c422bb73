// The Individual tab's rows: order, labels, ages, links, notes and sources,
// the chronological order, and people with more rows than a screen.
#include "viewlogic/IndividualRows.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace kinloom::test {
namespace {

// (type, date, information, age, link) of every row.
using Shown = std::tuple<std::string, std::string, std::string, std::string, int>;

std::vector<Shown> ShownRows(const WIndividualRows& built)
{
    std::vector<Shown> rows;
    for (const IndividualRow& r : built.Rows) rows.emplace_back(r.TypeText, r.DateText, r.InfoText, r.AgeText, r.Link);
    return rows;
}

std::vector<std::string> Types(const WIndividualRows& built)
{
    std::vector<std::string> types;
    for (const IndividualRow& r : built.Rows) types.push_back(r.TypeText);
    return types;
}

class IndividualRowsTest : public ::testing::Test {
protected:
    IndividualRowsTest()
    {
        dad = file.Person("Tom /Smith/").Male().Born("1870");
        mum = file.Person("Eve /Brown/").Female();
        john = file.Person("John /Smith/").Male().Id("I7").Ref("R1").AFN("A9").Note("Record note.")
                   .Born("1 JAN 1900", "Leeds").NoteEvent("Born at home.").CiteEvent(0, "p. 4")
                   .Died("3 MAR 1950").Event("Occupation", "1920", "York").DescribeEvent("Miner")
                   .NameNote("Called Jack.");
        mary = file.Person("Mary /Jones/").Female().Born("1902");
        ann = file.Person("Ann /Smith/").Female().Born("5 MAY 1930");
        adopted = file.Person("Ada /Smith/").Female();
        file.Family(dad, mum).Child(john);
        file.Family(john, mary).Married("12 MAY 1925", "York").Children({ann, adopted});
        file.PersonAt(adopted).Data().Parents.back().FatherRelation = 2;  // adopted by the father
        file.Family(john, 0);
    }
    MemoryCollection file;
    int dad, mum, john, mary, ann, adopted;
};

TEST_F(IndividualRowsTest, RowsInTheirOrderWithAgesAndLinks)
{
    const WIndividualRows built = BuildIndividualRows(file, john, {});
    const std::vector<Shown> expected = {
        {"REF/AFN/Custom", "", "I7 / A9 / R1", "", 0},
        {"Name", "", "John /Smith/", "", john},
        {"Birth", "1 Jan 1900", "Leeds", "-----", 0},
        {"Christening", "", "", "", 0},
        {"Death", "3 Mar 1950", "", "50", 0},
        {"Burial", "", "", "", 0},
        {"LDS Baptism", "", "", "", 0},
        {"LDS Endowment", "", "", "", 0},
        {"LDS SP", "", "", "", 0},
        {"Occupation", "1920", "Miner, York", "20", 0},
        {"Father", "1870", "Tom /Smith/ [I1], (b. 1870, ), (d. , )", "-30", dad},
        {"Mother", "", "Eve /Brown/ [I2], (b. , ), (d. , )", "", mum},
        {"Marriage (2)", "12 May 1925", "Mary /Jones/, m. 12 May 1925, York", "25", mary},
        {"     Daughter", "5 May 1930", "Ann /Smith/ [I5], (b. 5 May 1930, ), (d. , )", "30", ann},
        {"     Dau-Ado", "", "Ada /Smith/ [I6], (b. , ), (d. , )", "", adopted},
        {"Marriage 2 (0)", "", "", "", 0},
    };
    EXPECT_EQ(ShownRows(built), expected);
    EXPECT_EQ(built.SexText, "M");
    // Notes and sources travel with their row: the record's on the identifier
    // row, the name's on the Name row, the event's on the event row.
    EXPECT_EQ(built.Rows[0].NotesText, "Record note.");
    EXPECT_EQ(built.Rows[1].NotesText, "Called Jack.");
    EXPECT_EQ(built.Rows[2].NotesText, "Born at home.");
    EXPECT_NE(built.Rows[2].SourcesText.find("p. 4"), std::string::npos);
    EXPECT_TRUE(built.Rows[3].NotesText.empty());
    // Person rows take the person's highlight colours, event rows do not.
    EXPECT_TRUE(built.Rows[1].PersonColours && built.Rows[10].PersonColours && built.Rows[12].PersonColours);
    EXPECT_FALSE(built.Rows[2].PersonColours || built.Rows[15].PersonColours);
}

TEST_F(IndividualRowsTest, WithoutLdsTheOrdinanceRowsGo)
{
    const auto types = Types(BuildIndividualRows(file, john, {false, false}));
    EXPECT_EQ(std::count(types.begin(), types.end(), "LDS Baptism"), 0);
    EXPECT_EQ(types[6], "Occupation");
}

TEST_F(IndividualRowsTest, TwoParentFamiliesMarkTheFirst)
{
    const int step = file.Person("Sam /Step/").Male();
    file.Family(step, 0).Child(john);
    const auto types = Types(BuildIndividualRows(file, john, {false, false}));
    const std::vector<std::string> parents(types.begin() + 7, types.begin() + 10);
    EXPECT_EQ(parents, (std::vector<std::string>{"Father (P)", "Mother (P)", "Father"}));
}

TEST_F(IndividualRowsTest, ChristeningStandsInForBirthInBrackets)
{
    const int kid = file.Person("Kit /Smith/").Christened("1 JUN 1901").Died("1 JUN 1960");
    const WIndividualRows built = BuildIndividualRows(file, kid, {false, false});
    EXPECT_EQ(built.Rows[3].AgeText, "-----");   // christening: the same date, no number to bracket
    EXPECT_EQ(built.Rows[4].AgeText, "[59]");     // death
}

TEST_F(IndividualRowsTest, NobodyGivesNoRows)
{
    EXPECT_TRUE(BuildIndividualRows(file, 0, {}).Rows.empty());
    EXPECT_TRUE(BuildIndividualRows(file, 999, {}).Rows.empty());
}

TEST_F(IndividualRowsTest, ChronologicalDropsLabelOnlyRowsAndOrdersByDate)
{
    const int kid = file.Person("Kit /Smith/").Born("1 JAN 1900").Event("Census", "").Event("Will", "1899")
                        .Event("Residence", "ABT 1880").Event("Graduation", "1 JUN 1920").Event("Arrival", "1 JUN 1920");
    const WIndividualRows built = BuildIndividualRows(file, kid, {true, false});
    // No label-only vital rows; undated rows first by date text then type;
    // dated rows ascending, equal dates by type.
    const std::vector<std::string> expected = {"REF/AFN/Custom", "Name",  "Census",  "Residence",
                                               "Will",           "Birth", "Arrival", "Graduation"};
    EXPECT_EQ(Types(built), expected);
}

TEST_F(IndividualRowsTest, ChronologicalMarriageRowsLoseTheirIndent)
{
    const auto types = Types(BuildIndividualRows(file, john, {true, true}));
    EXPECT_NE(std::find(types.begin(), types.end(), "Daughter"), types.end());
    EXPECT_NE(std::find(types.begin(), types.end(), "Marriage"), types.end());
    EXPECT_EQ(std::find(types.begin(), types.end(), "Christening"), types.end());
}

// No row limit: every child of a very large family is listed, and a child the
// family lists twice gets two rows without the build looping.
TEST(IndividualRowsLargeTest, EveryChildListedWithoutACap)
{
    MemoryCollection file;
    const int dad = file.Person("Big /Dad/").Male();
    auto family = file.Family(dad, 0);
    std::vector<int> kids;
    for (int i = 0; i < 1500; ++i) {
        kids.push_back(file.Person("Kid /Dad/"));
        family.Child(kids.back());
    }
    family.Child(kids.front());
    const WIndividualRows built = BuildIndividualRows(file, dad, {});
    ASSERT_EQ(built.Rows.size(), 9u + 1u + 1501u);
    EXPECT_EQ(built.Rows.back().Link, kids.front());
    EXPECT_EQ(built.Rows[built.Rows.size() - 2].Link, kids.back());
}

} // namespace
} // namespace kinloom::test
