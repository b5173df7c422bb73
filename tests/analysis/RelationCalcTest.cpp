// Relationship wording and the common-ancestor search.
#include "analysis/RelationShipCalc.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloom::test {
namespace {

// The wording rule for a male other, up 0..7 by down 0..7.
TEST(RelationWordingTest, MaleTableRowByRow)
{
    const char* const expected[8][8] = {
        {"* Selected Person *", "Son", "Grand Son", "G Grand Son", "GG Grand Son", "GGG Grand Son", "4G Grand Son", "5G Grand Son"},
        {"Father", "Brother", "Nephew", "Grand Nephew", "G Grand Nephew", "GG Grand Nephew", "GGG Grand Nephew", "4G Grand Nephew"},
        {"Grand Father", "Uncle", "1st Cousin", "1C1R", "1C2R", "1C3R", "1C4R", "1C5R"},
        {"G Grand Father", "Great Uncle", "1C1R", "2C", "2C1R", "2C2R", "2C3R", "2C4R"},
        {"GG Grand Father", "G Great Uncle", "1C2R", "2C1R", "3C", "3C1R", "3C2R", "3C3R"},
        {"GGG Grand Father", "GG Great Uncle", "1C3R", "2C2R", "3C1R", "4C", "4C1R", "4C2R"},
        {"4G Grand Father", "GGG Great Uncle", "1C4R", "2C3R", "3C2R", "4C1R", "5C", "5C1R"},
        {"5G Grand Father", "4G Great Uncle", "1C5R", "2C4R", "3C3R", "4C2R", "5C1R", "6C"},
    };
    WRelCalc calc(nullptr);
    for (int up = 0; up < 8; ++up)
        for (int down = 0; down < 8; ++down)
            EXPECT_EQ(calc.NameRelationship(up, down, 'M'), expected[up][down]) << "up " << up << " down " << down;
}

TEST(RelationWordingTest, SexSelectsTheTermAndLeavesCousinsAlone)
{
    struct Case {
        int Up, Down;
        char Sex;
        const char* Text;
    };
    const Case cases[] = {
        {0, 1, 'F', "Daughter"},        {1, 1, 'F', "Sister"},          {1, 2, 'F', "Niece"},
        {1, 0, 'F', "Mother"},          {2, 1, 'F', "Aunt"},            {4, 1, 'F', "G Great Aunt"},
        {0, 2, 'U', "Grand Son or Daughter"}, {3, 0, 'U', "G Grand Parent"}, {3, 1, 'U', "Great Uncle or Aunt"},
        {1, 1, 'U', "Brother or Sister"}, {1, 4, '?', "G Grand Nephew or Niece"}, {1, 0, 'm', "Parent"},
        {2, 2, 'F', "1st Cousin"},      {3, 3, 'U', "2C"},              {0, 0, 'F', "* Selected Person *"},
        {9, 2, 'M', "1C7R"},            {12, 11, 'F', "10C1R"},         {14, 0, 'M', "12G Grand Father"},
    };
    WRelCalc calc(nullptr);
    for (const Case& c : cases)
        EXPECT_EQ(calc.NameRelationship(c.Up, c.Down, c.Sex), c.Text) << c.Up << "/" << c.Down << " " << c.Sex;
}

// Four generations around a reference person R:
//
//   ggf + ggm ........................... great-grandparents (father's side)
//     gf + gm,  greatUncle + guw ........ grandparents; the grandfather's brother
//       father + mother, uncle + uw, aunt + ah;  father + secondWife (half sister)
//         R + rw, brother + bw, sister;  cousin (uncle's), cousinU (aunt's, sex U);  sonOfGU (greatUncle's)
//           son, nephew;  cousinChild
//             grandson (F), grandNephew
class RelationFamilyTest : public ::testing::Test {
protected:
    RelationFamilyTest()
    {
        ggf = file.Person("Old /Root/").Male();
        ggm = file.Person("Olga /Root/").Female();
        gf = file.Person("John /Smith/").Male();
        gm = file.Person("Jane /Smith/").Female();
        greatUncle = file.Person("Gus /Smith/").Male();
        file.Family(ggf, ggm).Children({gf, greatUncle});
        guw = file.Person("Gina /Gray/").Female();
        sonOfGU = file.Person("Sid /Smith/").Male();
        file.Family(greatUncle, guw).Child(sonOfGU);

        father = file.Person("Frank /Smith/").Male();
        uncle = file.Person("Ulrich /Smith/").Male();
        aunt = file.Person("Anna /Smith/").Female();
        file.Family(gf, gm).Children({father, uncle, aunt});

        mother = file.Person("Mary /Mills/").Female();
        R = file.Person("Rob /Smith/").Male();
        brother = file.Person("Ben /Smith/").Male();
        sister = file.Person("Sue /Smith/").Female();
        file.Family(father, mother).Children({R, brother, sister});
        secondWife = file.Person("Sally /Stone/").Female();
        halfSister = file.Person("Hetty /Smith/").Female();
        file.Family(father, secondWife).Child(halfSister);

        uw = file.Person("Ursula /Ulm/").Female();
        cousin = file.Person("Carl /Smith/").Male();
        file.Family(uncle, uw).Child(cousin);
        ah = file.Person("Adam /Hart/").Male();
        cousinU = file.Person("Chris /Hart/");  // sex not recorded
        file.Family(ah, aunt).Child(cousinU);
        cw = file.Person("Cora /Cole/").Female();
        cousinChild = file.Person("Cleo /Smith/").Female();
        file.Family(cousin, cw).Child(cousinChild);

        rw = file.Person("Rita /Reed/").Female();
        son = file.Person("Sam /Smith/").Male();
        file.Family(R, rw).Child(son);
        sw = file.Person("Sara /Sand/").Female();
        grandson = file.Person("Gail /Smith/").Female();
        file.Family(son, sw).Child(grandson);

        bw = file.Person("Beth /Bell/").Female();
        nephew = file.Person("Ned /Smith/").Male();
        file.Family(brother, bw).Child(nephew);
        nw = file.Person("Nora /Nash/").Female();
        grandNephew = file.Person("Nick /Smith/").Male();
        file.Family(nephew, nw).Child(grandNephew);

        stranger = file.Person("Stan /Alone/").Male();
    }

    MemoryCollection file;
    int ggf, ggm, gf, gm, greatUncle, guw, sonOfGU, father, uncle, aunt, mother, R, brother, sister, secondWife,
        halfSister, uw, cousin, ah, cousinU, cw, cousinChild, rw, son, sw, grandson, bw, nephew, nw, grandNephew,
        stranger;
};

TEST_F(RelationFamilyTest, EveryoneAgainstTheReference)
{
    struct Case {
        const char* Who;
        int Other;
        const char* Text;
    };
    const std::vector<Case> cases = {
        {"self", R, "* Selected Person *"},
        {"father", father, "Father"},
        {"mother", mother, "Mother"},
        {"grandfather", gf, "Grand Father"},
        {"great-grandmother", ggm, "G Grand Mother"},
        {"brother", brother, "Brother"},
        {"sister", sister, "Sister"},
        {"half sister (one shared parent)", halfSister, "Sister"},
        {"uncle", uncle, "Uncle"},
        {"aunt", aunt, "Aunt"},
        {"great uncle", greatUncle, "Great Uncle"},
        {"first cousin", cousin, "1st Cousin"},
        {"first cousin of unknown sex", cousinU, "1st Cousin"},
        {"first cousin once removed, below", cousinChild, "1C1R"},
        {"first cousin once removed, above", sonOfGU, "1C1R"},
        {"son", son, "Son"},
        {"granddaughter", grandson, "Grand Daughter"},
        {"nephew", nephew, "Nephew"},
        {"grand nephew", grandNephew, "Grand Nephew"},
        {"no shared ancestor, no parents", stranger, ""},
        {"married in, not blood", rw, ""},
        {"uncle's wife", uw, ""},
    };
    WRelCalc calc(&file);
    for (const Case& c : cases) EXPECT_EQ(calc.GetRelationship(R, c.Other), c.Text) << c.Who;
}

TEST_F(RelationFamilyTest, ReferenceBelowTheOtherGivesParentTerms)
{
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(son, R), "Father");
    EXPECT_EQ(calc.GetRelationship(grandson, R), "Grand Father");
    EXPECT_EQ(calc.GetRelationship(grandson, rw), "Grand Mother");
}

TEST_F(RelationFamilyTest, ParentOfUnknownSex)
{
    file.PersonData(rw).Sex = 'U';
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(grandson, rw), "Grand Parent");
    EXPECT_EQ(calc.GetRelationship(son, rw), "Parent");
}

TEST_F(RelationFamilyTest, CommonAncestorAndItsName)
{
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(R, cousin), "1st Cousin");
    EXPECT_EQ(calc.GetCommonAncestor(), gf);  // husband before wife
    EXPECT_EQ(calc.GetReferenceGenerations(), 2);
    EXPECT_EQ(calc.GetOtherGenerations(), 2);
    EXPECT_EQ(calc.GetCommonAncestorName(R, cousin, false), "Smith, John");
    EXPECT_EQ(calc.GetCommonAncestorName(R, cousin, true), file.GetIndividualDisplayName(gf));

    // The common ancestor is one of the two: no name.
    EXPECT_EQ(calc.GetRelationship(R, R), "* Selected Person *");
    EXPECT_EQ(calc.GetCommonAncestor(), R);
    EXPECT_EQ(calc.GetCommonAncestorName(R, R, true), "");
    EXPECT_EQ(calc.GetRelationship(R, father), "Father");
    EXPECT_EQ(calc.GetCommonAncestorName(R, father, true), "");

    EXPECT_EQ(calc.GetRelationship(R, stranger), "");
    EXPECT_EQ(calc.GetCommonAncestor(), 0);
    EXPECT_EQ(calc.GetReferenceGenerations(), WRelCalc::kNoGenerations);
    EXPECT_EQ(calc.GetOtherGenerations(), WRelCalc::kNoGenerations);
    EXPECT_EQ(calc.GetCommonAncestorName(R, stranger, true), "");
}

TEST_F(RelationFamilyTest, ReferenceZeroGivesEmptyTextsEvenOnTheFirstComputation)
{
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(0, father), "");
    EXPECT_EQ(calc.GetRelationship(0, R), "");
    EXPECT_EQ(calc.GetRelationship(R, 0), "");
    EXPECT_EQ(calc.GetRelationship(R, 99999), "");
    WRelCalc none(nullptr);
    EXPECT_EQ(none.GetRelationship(R, father), "");
    EXPECT_EQ(none.GetCommonAncestorName(R, father, true), "");
}

TEST_F(RelationFamilyTest, SwitchingReferencesRebuildsTheCachedAncestors)
{
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(R, uncle), "Uncle");
    EXPECT_EQ(calc.GetRelationship(cousin, uncle), "Father");
    EXPECT_EQ(calc.GetRelationship(R, uncle), "Uncle");
    EXPECT_EQ(calc.GetRelationship(nephew, R), "Uncle");
    EXPECT_EQ(calc.GetRelationship(R, nephew), "Nephew");
}

// Pedigree collapse: both of X's lines reach the reference's ancestors.
// (The collection is read-only once in use, so each case is built in full
// before the first computation.)
TEST_F(RelationFamilyTest, PedigreeCollapseTheCloserAncestorWins)
{
    // X's father is R's first cousin (meets R's line at gf, 2 up from R);
    // X's mother is R's sister (meets it at father, 1 up): the closer wins
    // although the father's side is walked first.
    const int x = file.Person("Xavier /Smith/").Male();
    file.Family(cousin, sister).Child(x);
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(R, x), "Nephew");
    EXPECT_EQ(calc.GetCommonAncestor(), father);
}

TEST_F(RelationFamilyTest, PedigreeCollapseAtEqualClosenessTheFathersSideWins)
{
    // R's maternal grandparents, and their other daughter.
    const int mgf = file.Person("Max /Mills/").Male();
    const int mgm = file.Person("Mia /Mills/").Female();
    const int maternalAunt = file.Person("May /Mills/").Female();
    const int maternal = file.Family(mgf, mgm).Child(maternalAunt);
    file.PersonAt(mother).ChildOf(maternal);
    // Y: father the uncle's son (gf 3 up), mother the maternal aunt (mgf 2 up).
    const int y = file.Person("Yves /Smith/").Male();
    file.Family(cousin, maternalAunt).Child(y);
    // Z: father the uncle (gf 2 up), mother the maternal aunt (mgf 2 up).
    const int z = file.Person("Zoe /Smith/").Female();
    file.Family(uncle, maternalAunt).Child(z);

    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(R, y), "1C1R");  // through the father: up 2, down 3
    EXPECT_EQ(calc.GetCommonAncestor(), gf);
    EXPECT_EQ(calc.GetRelationship(R, z), "1st Cousin");
    EXPECT_EQ(calc.GetCommonAncestor(), gf);  // not mgf, reached later at the same distance
}

// The depth is that of the first arrival in the depth-first walk, not the
// shortest line: X reaches gf through the father (3 up) before through the
// mother (2 up).
TEST_F(RelationFamilyTest, OtherGenerationsIsTheFirstArrivalDepth)
{
    const int x = file.Person("Xena /Smith/").Female();
    file.Family(cousin, aunt).Child(x);
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(R, x), "1C1R");
    EXPECT_EQ(calc.GetCommonAncestor(), gf);
    EXPECT_EQ(calc.GetOtherGenerations(), 3);
}

TEST(RelationDamagedTest, CyclicParentLinksEndWithoutLooping)
{
    MemoryCollection file;
    const int a = file.Person("A /Loop/").Male();
    const int b = file.Person("B /Loop/").Male();
    const int c = file.Person("C /Loop/").Female();
    file.Family(a, 0).Child(b);
    file.Family(b, 0).Child(a);  // a is his own grandfather
    file.Family(b, 0).Child(c);
    WRelCalc calc(&file);
    EXPECT_EQ(calc.GetRelationship(a, b), "Father");
    EXPECT_EQ(calc.GetRelationship(a, c), "Sister");
    EXPECT_EQ(calc.GetRelationship(c, a), "Grand Father");  // a is also c's grandfather
    const int d = file.Person("D /Else/").Male();
    WRelCalc calc2(&file);
    EXPECT_EQ(calc2.GetRelationship(a, d), "");
}

} // namespace
} // namespace kinloom::test
