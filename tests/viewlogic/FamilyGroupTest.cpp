// The family group: one marriage at a time, the counter, the child rows with
// their stand-in dates and first spouses, and families that list a child twice.
#include "viewlogic/FamilyGroup.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Builds one family tree in memory and checks what WFamilyGroup shows for a chosen person in it.
// Build picks the subject and starts at the first marriage, NextMarriage moves to the next one,
// and the getters then describe the marriage currently selected. GoogleTest constructs a new
// fixture for each test, so a test may add children to the collection without affecting the
// others.
class FamilyGroupTest : public ::testing::Test {
protected:
    FamilyGroupTest()
    {
        gf = file.Person("Gus /Gray/").Male();
        gm = file.Person("Gina /Gray/").Female();
        sub = file.Person("Sam /Gray/").Male();
        w1 = file.Person("Wanda /One/").Female();
        w2 = file.Person("Willa /Two/").Female();
        w3 = file.Person("Wren /Three/").Female();
        wf = file.Person("Walt /One/").Male();
        file.Family(gf, gm).Child(sub);
        // A 0 partner means that side of the family is not recorded; this is why Wanda's mother is
        // expected to be 0 while her father is found.
        file.Family(wf, 0).Child(w1);
        kidA = file.Person("Abe /Gray/").Male().Born("1 JAN 1950").Buried("1990");
        kidB = file.Person("Bea /Gray/").Female().Christened("3 MAR 1952");
        kidC = file.Person("Cy /Gray/").Male();
        m1 = file.Family(sub, w1).Married("1949", "Hull").Children({kidA, kidB, kidC});
        file.Family(sub, w2).Child(kidA);
        file.Family(sub, w3);
        // Abe married twice; his first marriage has a child.
        const int abeWife = file.Person("Ava /Field/").Female();
        file.Family(kidA, abeWife).Child(file.Person("Grandkid /Gray/"));
        // A family without a spouse still counts as a marriage, so Abe has two although only the
        // first names a wife.
        file.Family(kidA, 0);
        spouseOfAbe = abeWife;
    }
    MemoryCollection file;
    int gf, gm, sub, w1, w2, w3, wf, kidA, kidB, kidC, m1, spouseOfAbe;
};

TEST_F(FamilyGroupTest, ShowsTheFirstMarriageWithBothSetsOfParents)
{
    WFamilyGroup group;
    group.Build(&file, sub, true);
    EXPECT_EQ(group.Subject(), sub);
    EXPECT_EQ(std::make_pair(group.Father(), group.Mother()), std::make_pair(gf, gm));
    EXPECT_EQ(group.Spouse(), w1);
    EXPECT_EQ(std::make_pair(group.SpouseFather(), group.SpouseMother()), std::make_pair(wf, 0));
    EXPECT_EQ(group.MarriageText(), "1949, Hull");
    EXPECT_EQ(group.CounterText(), "(1 of 3)");
    // An ASSERT rather than an EXPECT, because the indexing below would run past the end of a
    // shorter list.
    ASSERT_EQ(group.Children().size(), 3u);

    const ChildRow& abe = group.Children()[0];
    EXPECT_EQ(abe.Child, kidA);
    EXPECT_EQ(abe.SexText, "M");
    EXPECT_EQ(abe.BirthText, "1 Jan 1950");
    // Square brackets mark a date borrowed from another event: here the burial year, since Abe has
    // no death date.
    EXPECT_EQ(abe.DeathText, "[1990]");
    EXPECT_EQ(abe.FirstSpouse, spouseOfAbe);
    EXPECT_EQ(abe.MarriageCount, 2);
    EXPECT_TRUE(abe.HasGrandchildren);
    EXPECT_EQ(WFamilyGroup::SpousePrefix(abe), "(1 of 2) ");

    const ChildRow& bea = group.Children()[1];
    EXPECT_EQ(bea.BirthText, "[3 Mar 1952]");
    EXPECT_EQ(bea.FirstSpouse, 0);
    EXPECT_EQ(WFamilyGroup::SpousePrefix(bea), "");
}

TEST_F(FamilyGroupTest, WithoutStandInsOnlyTheOwnDatesShow)
{
    WFamilyGroup group;
    group.Build(&file, sub, false);
    // The same burial and christening are still in the collection; only the false flag keeps them
    // out of the row.
    EXPECT_EQ(group.Children()[0].DeathText, "");
    EXPECT_EQ(group.Children()[1].BirthText, "");
}

TEST_F(FamilyGroupTest, NextSpouseStepsRoundAndARebuildStartsAgain)
{
    WFamilyGroup group;
    group.Build(&file, sub, true);
    group.NextMarriage();
    EXPECT_EQ(group.CounterText(), "(2 of 3)");
    EXPECT_EQ(group.Spouse(), w2);
    ASSERT_EQ(group.Children().size(), 1u);  // five rows before, one now: nothing left over
    group.NextMarriage();
    EXPECT_EQ(group.Spouse(), w3);
    EXPECT_TRUE(group.Children().empty());
    // Stepping on from marriage 3 of 3 wraps to marriage 1.
    group.NextMarriage();
    EXPECT_EQ(group.CounterText(), "(1 of 3)");
    EXPECT_EQ(group.Spouse(), w1);
    group.NextMarriage();
    // The group stands at marriage 2 here, so the rebuild has a position to reset even though the
    // subject is unchanged.
    group.Build(&file, sub, true);
    EXPECT_EQ(group.CurrentMarriage(), 1);
}

TEST_F(FamilyGroupTest, UnmarriedAndNobody)
{
    WFamilyGroup group;
    group.Build(&file, kidC, true);
    EXPECT_EQ(group.Spouse(), 0);
    EXPECT_EQ(group.Family(), 0);
    EXPECT_TRUE(group.Children().empty());
    EXPECT_EQ(group.CounterText(), "");
    // Parents come from the family Cy is a child in, so they show even though he has no marriage.
    EXPECT_EQ(group.Father(), sub);
    group.NextMarriage();  // nothing to step to
    EXPECT_EQ(group.Family(), 0);
    // The same object last held Cy's father, so a 0 here shows that Build clears earlier results.
    group.Build(&file, 0, true);
    EXPECT_EQ(group.Father(), 0);
    group.Build(nullptr, sub, true);
    EXPECT_EQ(group.Subject(), 0);
}

TEST_F(FamilyGroupTest, AChildListedTwiceAndOneWhoIsTheirOwnParent)
{
    file.FamilyAt(m1).Child(kidB);  // the family lists Bea again
    file.FamilyAt(m1).Child(sub);   // and the father as his own child
    WFamilyGroup group;
    group.Build(&file, sub, true);
    // Three children from the fixture plus the two added above: a repeated child keeps its own row
    // instead of being merged.
    ASSERT_EQ(group.Children().size(), 5u);
    EXPECT_EQ(group.Children()[3].Child, kidB);
    EXPECT_EQ(group.Children()[4].Child, sub);
}

} // namespace
} // namespace kinloom::test
