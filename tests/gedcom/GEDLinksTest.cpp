// How the two sides of a GEDCOM family link are reconciled while loading,
// and the order of parent families, own families and children.
#include "gedcom/GEDCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::TempFile;

// Writes the text to a temporary file and loads it once, in the constructor. The helpers turn a
// record identifier into its number and read out a whole link list, so tests can compare plain
// vectors; operator-> gives the collection itself for the rest.
struct Loaded {
    explicit Loaded(std::string_view text) : file(text), collection(std::make_unique<WGEDCollection>(file.Path()))
    {
        // The result is stored, not asserted, because a fatal gtest assertion returns from its
        // function and cannot be used in a constructor. A test that depends on it asserts ok
        // itself.
        ok = collection->Load(SilentProgress());
    }
    WGEDCollection* operator->() const { return collection.get(); }

    int Ind(std::string_view xref) const { return collection->FindIndividual(xref); }
    int Fam(std::string_view xref) const { return collection->FindMarriage(xref); }
    std::vector<int> Children(std::string_view fam) const
    {
        std::vector<int> out;
        const WFamLinks* links = collection->GetFamilyLinks();
        // Positions start at 1 and run up to and including the count; the other list helpers walk
        // the same way.
        for (int n = 1; n <= links->GetChildCount(Fam(fam)); ++n) out.push_back(links->GetChild(Fam(fam), n));
        return out;
    }
    // Entry n belongs to the same child as entry n of Children, because both walk the same
    // positions, so the two vectors can be read side by side.
    std::vector<int> SortKeys(std::string_view fam) const
    {
        std::vector<int> out;
        const WFamLinks* links = collection->GetFamilyLinks();
        for (int n = 1; n <= links->GetChildCount(Fam(fam)); ++n) out.push_back(links->GetChildSortKey(Fam(fam), n));
        return out;
    }
    std::vector<int> ParentFamilies(std::string_view ind) const
    {
        std::vector<int> out;
        const WIndLinks* links = collection->GetIndividualLinks();
        for (int n = 1; n <= links->GetParentFamilyCount(Ind(ind)); ++n) out.push_back(links->GetParentFamily(Ind(ind), n));
        return out;
    }
    std::vector<int> Marriages(std::string_view ind) const
    {
        std::vector<int> out;
        const WIndLinks* links = collection->GetIndividualLinks();
        for (int n = 1; n <= links->GetMarriageCount(Ind(ind)); ++n) out.push_back(links->GetMarriage(Ind(ind), n));
        return out;
    }

    // Must stay declared before collection: members are initialised in declaration order, and the
    // collection is built from file.Path(). Destruction runs in reverse, so the file outlives the
    // collection.
    TempFile file;
    std::unique_ptr<WGEDCollection> collection;
    bool ok = false;
};

TEST(GEDLinks, OneSidedLinksWorkBothWays)
{
    Loaded c("0 HEAD\n"
             "0 @H@ INDI\n"                      // husband only by HUSB
             "0 @W@ INDI\n1 FAMS @F1@\n"         // wife by both sides
             "0 @C1@ INDI\n1 FAMC @F1@\n"        // child only by FAMC
             "0 @C2@ INDI\n"                     // child only by CHIL
             "0 @F1@ FAM\n1 HUSB @H@\n1 WIFE @W@\n1 CHIL @C2@\n"
             "0 TRLR\n");
    ASSERT_TRUE(c.ok);
    // The text has a single FAM record, so its number can be written as 1.
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), c.Ind("H"));
    EXPECT_EQ(c->GetFamilyLinks()->GetWife(1), c.Ind("W"));
    EXPECT_EQ(c.Marriages("H"), std::vector<int>{1});
    EXPECT_EQ(c.Marriages("W"), std::vector<int>{1});
    EXPECT_EQ(c.ParentFamilies("C1"), std::vector<int>{1});
    EXPECT_EQ(c.ParentFamilies("C2"), std::vector<int>{1});
    EXPECT_EQ(c.Children("F1"), (std::vector<int>{c.Ind("C1"), c.Ind("C2")}));
}

TEST(GEDLinks, FamsAloneMakesAnOwnFamilyButNoSpouse)
{
    Loaded c("0 HEAD\n0 @P@ INDI\n1 FAMS @F1@\n1 FAMS @F1@\n0 @F1@ FAM\n0 TRLR\n");
    EXPECT_EQ(c.Marriages("P"), std::vector<int>{1});  // two FAMS lines, one family
    // FAMS does not say whether the person is husband or wife, so both places stay 0, which stands
    // for nobody.
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), 0);
    EXPECT_EQ(c->GetFamilyLinks()->GetWife(1), 0);
}

TEST(GEDLinks, ALaterHusbandLineReplacesAnEarlierOne)
{
    Loaded c("0 HEAD\n0 @A@ INDI\n0 @B@ INDI\n0 @F1@ FAM\n1 HUSB @A@\n1 HUSB @B@\n0 TRLR\n");
    // The husband place holds one person, and the last HUSB line that is read fills it.
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), c.Ind("B"));
    // Both remain linked to the family from the individual's side.
    EXPECT_EQ(c.Marriages("A"), std::vector<int>{1});
    EXPECT_EQ(c.Marriages("B"), std::vector<int>{1});
}

TEST(GEDLinks, DanglingAndMalformedPointersLinkNothing)
{
    // On the person's side: a family without a record, pointers lacking one or both at signs, an
    // identifier that is no family, a FAMC at level 2, and a line broken after its level. On the
    // family's side: an unknown child, a husband pointer to a family, and a WIFE line without a
    // value.
    Loaded c("0 HEAD\n"
             "0 @P@ INDI\n1 FAMC @F9@\n1 FAMS F1\n1 FAMC @F1\n1 FAMS @I1@\n2 FAMC @F1@\n1\nFAMC @F1@\n  1 FAMS @F1@\n"
             "0 @F1@ FAM\n1 CHIL @NOBODY@\n1 HUSB @F1@\n1 WIFE\n"
             "0 TRLR\n");
    ASSERT_TRUE(c.ok);
    // Only the indented level-1 line counts: blank space before a level is skipped.
    EXPECT_EQ(c.Marriages("P"), std::vector<int>{1});
    EXPECT_TRUE(c.ParentFamilies("P").empty());
    EXPECT_EQ(c->GetFamilyLinks()->GetChildCount(1), 0);
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), 0);
}

TEST(GEDLinks, LinesOfOtherRecordsAndBeyondTheTrailerAreNotLinks)
{
    Loaded c("0 HEAD\n1 FAMS @F1@\n"
             "0 @P@ INDI\n"
             "0 @N1@ NOTE\n1 FAMS @F1@\n"
             "0 @F1@ FAM\n"
             "  0 @X@ INDI\n1 FAMS @F1@\n"      // an indented level-0 line starts a record
             "0 TRLR\n"
             "0 @Q@ INDI\n1 FAMS @F1@\n");
    ASSERT_TRUE(c.ok);
    EXPECT_TRUE(c.Marriages("P").empty());
    // P and X are counted; Q comes after the TRLR line and is not.
    EXPECT_EQ(c->GetIndividualCount(), 2);
    EXPECT_EQ(c.Marriages("X"), std::vector<int>{1});
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), 0);
}

TEST(GEDLinks, ChildOrderAndSortKeys)
{
    // FAMC children first in individual order, then CHIL-only children; each
    // sort key is the position among the family's resolved CHIL lines.
    Loaded c("0 HEAD\n"
             "0 @A@ INDI\n1 FAMC @F1@\n"
             "0 @B@ INDI\n"
             "0 @C@ INDI\n1 FAMC @F1@\n"
             "0 @D@ INDI\n1 FAMC @F1@\n"
             "0 @F1@ FAM\n1 CHIL @C@\n1 CHIL @GONE@\n1 CHIL @B@\n1 CHIL @A@\n"
             "0 TRLR\n");
    ASSERT_TRUE(c.ok);
    const int a = c.Ind("A"), b = c.Ind("B"), cc = c.Ind("C"), d = c.Ind("D");
    // A, C and D have FAMC lines and come first, in record order; B is known from CHIL alone and
    // is appended.
    EXPECT_EQ(c.Children("F1"), (std::vector<int>{a, cc, d, b}));
    // GONE does not resolve and takes no position, so the CHIL lines give C 0, B 1 and A 2. D has
    // no CHIL line and also gets 0, hence 2, 0, 0, 1 for A, C, D, B.
    EXPECT_EQ(c.SortKeys("F1"), (std::vector<int>{2, 0, 0, 1}));
    // Sorting by the keys gives the CHIL order, FAMC-only children in front.
    std::unique_ptr<WABSMarriage> fam = c->GetMarriage(1);
    fam->SortChildren();
    std::vector<int> sorted;
    for (int n = 1; n <= fam->GetChildCount(); ++n) sorted.push_back(fam->GetChild(n));
    // C and D share key 0, so their order is left open; the vector counts from 0, which puts B
    // (key 1) third and A (key 2) fourth.
    EXPECT_EQ(sorted[2], b);
    EXPECT_EQ(sorted[3], a);
}

TEST(GEDLinks, ParentFamiliesKeepFamcOrderThenChilOnlyFamilies)
{
    Loaded c("0 HEAD\n"
             "0 @P@ INDI\n1 FAMC @F3@\n1 FAMC @F1@\n1 FAMC @F3@\n"
             "0 @F1@ FAM\n1 CHIL @P@\n"
             "0 @F2@ FAM\n1 CHIL @P@\n"
             "0 @F3@ FAM\n"
             "0 @F4@ FAM\n1 CHIL @P@\n1 CHIL @P@\n"
             "0 TRLR\n");
    // The FAMC lines give F3 and F1, and the repeated F3 adds nothing. Of the CHIL lines, F1's is
    // already known, so F2 and F4 follow in record order.
    EXPECT_EQ(c.ParentFamilies("P"), (std::vector<int>{c.Fam("F3"), c.Fam("F1"), c.Fam("F2"), c.Fam("F4")}));
    EXPECT_EQ(c->GetFamilyLinks()->GetChildCount(c.Fam("F4")), 1);
    // F3 has no HUSB or WIFE line, so the two parent values expected below do not come from
    // spouses in the text. Starting all three at 0 shows that the call writes them.
    int fam = 0, father = 0, mother = 0;
    EXPECT_TRUE(c->GetIndividualLinks()->GetParentFamilyEx(c.Ind("P"), 1, fam, father, mother));
    EXPECT_EQ(fam, c.Fam("F3"));
    EXPECT_EQ(father, 1);
    EXPECT_EQ(mother, 7);
    // P has four parent families, so positions 5 and 0 lie just outside the range, and there is no
    // individual 99. Each call answers 0.
    EXPECT_EQ(c->GetIndividualLinks()->GetParentFamily(c.Ind("P"), 5), 0);
    EXPECT_EQ(c->GetIndividualLinks()->GetParentFamily(c.Ind("P"), 0), 0);
    EXPECT_EQ(c->GetIndividualLinks()->GetParentFamily(99, 1), 0);
}

TEST(GEDLinks, OwnFamiliesKeepFamsOrderThenSpouseOnlyFamilies)
{
    Loaded c("0 HEAD\n"
             "0 @F1@ FAM\n1 WIFE @P@\n"
             "0 @P@ INDI\n1 FAMS @F4@\n1 FAMS @F2@\n"
             "0 @F2@ FAM\n1 HUSB @P@\n"
             "0 @F3@ FAM\n1 HUSB @P@\n1 WIFE @P@\n"
             "0 @F4@ FAM\n"
             "0 TRLR\n");
    // F4 and F2 come from the FAMS lines in their written order. F1, read before P's own record,
    // is known only by its WIFE line and still comes after them; F3 names P twice but is listed
    // once.
    EXPECT_EQ(c.Marriages("P"), (std::vector<int>{c.Fam("F4"), c.Fam("F2"), c.Fam("F1"), c.Fam("F3")}));
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(c.Fam("F3")), c.Ind("P"));
    EXPECT_EQ(c->GetFamilyLinks()->GetWife(c.Fam("F3")), c.Ind("P"));
}

TEST(GEDLinks, SortMarriagesPutsUndatedFirstThenByDateThenBySpouseName)
{
    Loaded c("0 HEAD\n"
             "0 @P@ INDI\n1 FAMS @F1850@\n1 FAMS @FNONE@\n1 FAMS @F1840@\n1 FAMS @FBOB@\n1 FAMS @FALAN@\n"
             "0 @ALAN@ INDI\n1 NAME alan /Smith/\n"
             "0 @BOB@ INDI\n1 NAME Bob /Smith/\n"
             "0 @F1850@ FAM\n1 HUSB @P@\n1 MARR\n2 DATE 1850\n"
             "0 @FNONE@ FAM\n1 HUSB @P@\n"
             "0 @F1840@ FAM\n1 HUSB @P@\n1 MARR\n2 DATE 1840\n"
             "0 @FBOB@ FAM\n1 HUSB @P@\n1 WIFE @BOB@\n1 MARR\n2 DATE 1845\n"
             "0 @FALAN@ FAM\n1 HUSB @P@\n1 WIFE @ALAN@\n1 MARR\n2 DATE 1845\n"
             "0 TRLR\n");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c.Marriages("P"), (std::vector<int>{c.Fam("F1850"), c.Fam("FNONE"), c.Fam("F1840"), c.Fam("FBOB"),
                                                 c.Fam("FALAN")}));
    c->SortMarriages();
    // The undated family leads, then 1840, the two of 1845 and 1850. The tie goes by spouse name
    // without regard to case: by byte value "Bob" would come before "alan". FBOB stands ahead of
    // FALAN before the sort, so keeping the old order would not pass.
    EXPECT_EQ(c.Marriages("P"), (std::vector<int>{c.Fam("FNONE"), c.Fam("F1840"), c.Fam("FALAN"), c.Fam("FBOB"),
                                                 c.Fam("F1850")}));
    EXPECT_TRUE(c->GetIndividualLinks()->GetLinkFlags(c.Ind("P")) & WIndLinks::kMarriageOrderFinal);
    // Fetched after the sort, so the individual object must show the sorted order too, not just
    // the link table.
    std::unique_ptr<WABSIndividual> p = c->GetIndividual(c.Ind("P"));
    EXPECT_EQ(p->GetMarriage(1), c.Fam("FNONE"));
    EXPECT_EQ(p->GetMarriage(5), c.Fam("F1850"));
}

} // namespace
} // namespace kinloom
