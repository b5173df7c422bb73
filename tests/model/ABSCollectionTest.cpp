// Family navigation, counts, labels and the summary text that the abstract
// collection builds for every reader, checked on an in-memory file.
#include <gtest/gtest.h>

#include <climits>

#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "support/MemoryCollection.h"

namespace kinloom {
namespace {

using test::MemoryCollection;

// Builds small families in memory and asks the collection about them: relatives, counts,
// relationship labels, sealings, sources, notes and the summary text. Most tests share a fixture
// of eight people and two families, rebuilt for each test, so a test may damage links or add
// people without affecting the others. People and families are named by the numbers returned when
// they are added, counted from 1, with 0 meaning none. The fixture's clock stands still at 15 June
// 2024, because the age of a living person depends on today's date.
WModelOptions FixedOptions()
{
    // The options hold only a pointer to the clock, so it must outlive them; a plain local would
    // leave that pointer dangling on return.
    static const WFixedClock clock({2024, 6, 15});
    WModelOptions options;
    options.Clock = &clock;
    return options;
}

// Three generations: John and Mary with Tom, Ann and Pat; Tom and Lucy with Sam.
class SmallFamily : public ::testing::Test {
protected:
    // Members are initialised in the order they are declared, so the file comes first, then the
    // people, then the families that use their numbers. John is 1 and the loner 8, and the
    // expected texts contain these as [I1] and so on. Insert new people after the loner, or those
    // texts change.
    MemoryCollection file{FixedOptions()};
    int john = file.Person("John /Smith/").Male().Born("1 JAN 1900", "Leeds").Died("1 JAN 1970", "York");
    int mary = file.Person("Mary /Jones/").Female().Born("ABT 1902");
    int tom = file.Person("Tom /Smith/").Male().Born("3 MAR 1925");
    int ann = file.Person("Ann /Smith/").Female().Born("1927");
    int pat = file.Person("Pat /Smith/");
    int lucy = file.Person("Lucy /Brown/").Female();
    int sam = file.Person("Sam /Smith/").Male().Born("1950");
    int loner = file.Person("Lone /Wolf/").Male();
    int parents = file.Family(john, mary).Married("12 MAY 1924", "York").Children({tom, ann, pat});
    int young = file.Family(tom, lucy).Child(sam);
};

TEST_F(SmallFamily, NavigatesParentsSpousesAndChildren)
{
    EXPECT_EQ(file.GetFather(tom), john);
    EXPECT_EQ(file.GetMother(tom), mary);
    EXPECT_EQ(file.GetFather(john), 0);
    EXPECT_EQ(file.GetSpouse(john, 1), mary);
    EXPECT_EQ(file.GetSpouse(mary, 1), john);
    EXPECT_EQ(file.GetSpouse(john, 2), 0);
    // A person's families are numbered from 1. John has one, so both 2 and 0 give no spouse.
    EXPECT_EQ(file.GetSpouse(john, 0), 0);
    // The order of the two people does not matter; the result is the family's number, or 0 when
    // they share none.
    EXPECT_EQ(file.GetCommonMarriage(mary, john), parents);
    EXPECT_EQ(file.GetCommonMarriage(john, lucy), 0);

    EXPECT_TRUE(file.HasChildren(john));
    EXPECT_TRUE(file.HasChildren(tom));
    EXPECT_FALSE(file.HasChildren(ann));
    EXPECT_EQ(file.CountChildren(mary), 3);
    EXPECT_EQ(file.CountSons(john), 1);
    EXPECT_EQ(file.CountDaughters(john), 1);  // Pat's sex is unknown
    EXPECT_EQ(file.CountParents(tom), 2);
    EXPECT_EQ(file.CountParents(lucy), 0);

    // One link of either sort is enough: Lucy has a spouse but no parents, Sam has parents but no
    // family of his own, and the loner has neither.
    EXPECT_TRUE(file.IsConnected(lucy));
    EXPECT_TRUE(file.IsConnected(sam));
    EXPECT_FALSE(file.IsConnected(loner));
}

TEST_F(SmallFamily, NearestRelativeOrder)
{
    // Starts at -1, which is no valid answer, so the checks prove that the call sets it. The
    // values are 1 for father, 2 for mother, 3 for spouse and 0 for nobody.
    int kind = -1;
    EXPECT_EQ(file.GetNearestRelative(tom, kind, 1), john);
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(file.GetNearestRelativeSpouseFirst(tom, kind, 1), lucy);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(file.GetNearestRelative(lucy, kind, 0), tom);  // n < 1 means the first family
    EXPECT_EQ(kind, 3);
    // Sam has no spouse, so the spouse-first search falls back to his father.
    EXPECT_EQ(file.GetNearestRelativeSpouseFirst(sam, kind, 1), file.GetFather(sam));
    EXPECT_EQ(kind, 1);
    EXPECT_EQ(file.GetNearestRelative(loner, kind, 1), 0);
    EXPECT_EQ(kind, 0);

    file.PersonData(mary).Parents.clear();
    file.FamilyData(parents).Husband = 0;  // fatherless: the mother comes next
    EXPECT_EQ(file.GetNearestRelative(tom, kind, 1), mary);
    EXPECT_EQ(kind, 2);
}

TEST(ABSCollection, FatherComesFromTheFirstParentFamilyButParentsCountAll)
{
    MemoryCollection file;
    int father = file.Person("Natural /Father/").Male();
    int mother = file.Person("Natural /Mother/").Female();
    int adoptive = file.Person("Adoptive /Father/").Male();
    int child = file.Person("Child /Father/");
    int natural = file.Family(father, mother);
    int adopted = file.Family(adoptive, 0);
    // The child now belongs to two parent families, and the order of these calls decides which is
    // first.
    file.PersonAt(child).ChildOf(natural).ChildOf(adopted, 2, 8);

    EXPECT_EQ(file.GetFather(child), father);
    EXPECT_EQ(file.GetMother(child), mother);
    // Two natural parents and the adoptive father make 3; the second family has no wife to count.
    EXPECT_EQ(file.CountParents(child), 3);
}

TEST(ABSCollection, SpouseRulesForMalformedLinks)
{
    MemoryCollection file;
    int both = file.Person("Both /Sides/");
    int other = file.Person("Other /Person/");
    int husband = file.Person("The /Husband/").Male();
    int wife = file.Person("The /Wife/").Female();
    // Recorded as both husband and wife of one family: the wife (himself) is the spouse.
    int odd = file.Family(both, both);
    // The husband's spouse is the wife, and anyone else's is the husband. This person matches the
    // husband first, so the wife's place answers, which is the same person.
    EXPECT_EQ(file.GetSpouse(both, 1), both);
    EXPECT_EQ(file.GetCommonMarriage(both, both), odd);

    // A one-sided link: the family does not name `other`, so the husband is the spouse.
    int family = file.Family(husband, wife);
    // Adds the link on the person's side only; the family record still lists just the husband and
    // the wife.
    file.PersonData(other).Families.push_back(family);
    EXPECT_EQ(file.GetSpouse(other, 1), husband);
    auto marriage = file.GetMarriage(family);
    EXPECT_EQ(marriage->GetOtherSpouse(husband), wife);
    EXPECT_EQ(marriage->GetOtherSpouse(wife), husband);
    // Someone who is neither husband nor wife gets the husband, in line with GetSpouse above.
    EXPECT_EQ(marriage->GetOtherSpouse(other), husband);
}

// After 0 the codes run in blocks of six: father from 1, mother from 7, parent from 13, son from
// 19, daughter from 25 and child from 31. The place in the block picks the ending, so 29 is the
// fifth daughter code and gives Dau-Fst. Codes outside 0 to 36 give an empty label.
TEST(ABSCollection, RelationshipLabels)
{
    MemoryCollection file;
    const struct {
        int code;
        const char* label;
    } cases[] = {
        {0, "Unknown"},   {1, "Father"},     {6, "Father-Oth"}, {8, "Mother-Ado"}, {13, "Parent"},
        {18, "Parent-Oth"}, {19, "Son"},     {21, "Son-Ste"},   {26, "Dau-Ado"},   {29, "Dau-Fst"},
        {31, "Child"},    {36, "Child-Oth"}, {37, ""},          {-1, ""},          {INT_MAX, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(file.GetRelationText(c.code), c.label) << "code " << c.code;
}

// Only the place within the parent's block carries over to the child. Code 11 is the fifth mother
// code, so with an unknown sex it gives Child-Fst. The sex letter may be in either case, and a
// letter other than M or F gives Child. A code that is not a parent code, such as 19, gives an
// empty label.
TEST(ABSCollection, ChildLabelsFollowTheParentKindAndTheSex)
{
    MemoryCollection file;
    const struct {
        int parentCode;
        char sex;
        const char* label;
    } cases[] = {
        {14, 'm', "Son-Ado"},  {0, 'M', "Unknown"},  {19, 'M', ""},        {8, 'F', "Dau-Ado"},
        {8, 'f', "Dau-Ado"},   {1, 'U', "Child"},    {18, 'M', "Son-Oth"}, {4, 'F', "Dau-God"},
        {11, 'x', "Child-Fst"}, {-3, 'M', ""},       {7, 'M', "Son"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(file.GetChildRelationText(c.parentCode, c.sex), c.label) << c.parentCode << " " << c.sex;
}

// Indices outside 1..count used to reach the readers' tables; every base
// operation must answer none, 0, false or empty instead.
TEST_F(SmallFamily, IndicesOutsideTheRangeGiveNothing)
{
    // Takes the values next to the valid range and the extremes of int, where careless index
    // arithmetic would overflow. With eight people the upper neighbour is 9, which is also beyond
    // the two families, so the same values serve as bad family numbers.
    for (int bad : {INT_MIN, -1, 0, file.GetIndividualCount() + 1, INT_MAX}) {
        SCOPED_TRACE(bad);
        // Must be reset to 0 even when the index is bad, so a caller never reads a leftover kind.
        int kind = -1;
        EXPECT_EQ(file.GetFather(bad), 0);
        EXPECT_EQ(file.GetMother(bad), 0);
        EXPECT_EQ(file.GetSpouse(bad, 1), 0);
        EXPECT_EQ(file.GetCommonMarriage(bad, john), 0);
        EXPECT_EQ(file.GetCommonMarriage(john, bad), 0);
        EXPECT_FALSE(file.HasChildren(bad));
        EXPECT_EQ(file.CountChildren(bad), 0);
        EXPECT_EQ(file.CountSons(bad), 0);
        EXPECT_EQ(file.CountDaughters(bad), 0);
        EXPECT_EQ(file.CountParents(bad), 0);
        EXPECT_FALSE(file.HasSealing(bad, 1));
        EXPECT_EQ(file.GetMarriageSealingEvent(bad, 1), nullptr);
        EXPECT_EQ(file.GetMarriageSealingPlaceText(bad, 1, true), "");
        EXPECT_EQ(file.GetIndividualName(bad), "");
        EXPECT_EQ(file.GetIndividualDisplayName(bad), "");
        EXPECT_EQ(file.GetNameAndBirth(bad), "");
        EXPECT_EQ(file.GetNearestRelative(bad, kind, 1), 0);
        EXPECT_EQ(kind, 0);
        EXPECT_EQ(file.GetNearestRelativeSpouseFirst(bad, kind, 1), 0);
        EXPECT_FALSE(file.IsConnected(bad));
        EXPECT_FALSE(file.HasSourcesIncludingMarriages(bad));
        EXPECT_FALSE(file.HasNotesIncludingMarriages(bad));
        EXPECT_EQ(file.GetSummaryText(bad), "");
        EXPECT_FALSE(file.IsIndividualIndex(bad));
        EXPECT_FALSE(file.IsMarriageIndex(bad));
        // Family numbers of a valid person out of range.
        EXPECT_EQ(file.GetSpouse(john, bad), 0);
        EXPECT_EQ(file.GetMarriageSealingEvent(john, bad), nullptr);
    }
}

// A damaged link table may name a family or person beyond the tables (the
// in-memory reader raises for such a family, as the GEDCOM reader does) or a
// deleted PAF record (-1). The base operations skip them.
TEST_F(SmallFamily, DamagedLinksAreSkippedWithoutRaising)
{
    // Each line breaks a different link: an own family beyond the table, a negative parent family,
    // a parent family beyond the table, a child who does not exist and a deleted husband.
    file.PersonData(lucy).Families.push_back(99);
    file.PersonData(lucy).Parents.push_back({-4});
    file.PersonData(loner).Parents.push_back({99});
    file.FamilyData(young).Children.push_back(500);
    file.FamilyData(parents).Husband = -1;

    // The whole group sits inside one no-throw check, because skipping a bad link must not rely on
    // the caller catching anything. CountChildren counts links, while CountSons has to read the
    // person, so the link to 500 counts only in the first. Tom keeps one parent, Mary.
    EXPECT_NO_THROW({
        EXPECT_EQ(file.GetSpouse(lucy, 2), 0);
        EXPECT_EQ(file.CountChildren(lucy), 2);  // Sam, and a child link to nobody
        EXPECT_EQ(file.CountSons(lucy), 1);
        EXPECT_EQ(file.GetFather(loner), 0);
        EXPECT_EQ(file.GetFather(tom), 0);
        EXPECT_EQ(file.CountParents(tom), 1);
        EXPECT_EQ(file.CountParents(lucy), 0);
        EXPECT_FALSE(file.HasSealing(lucy, 0));
        EXPECT_FALSE(file.MarriagesHaveSources(lucy));
        EXPECT_FALSE(file.MarriagesHaveNotes(lucy));
        EXPECT_FALSE(file.GetSummaryText(lucy).empty());
        EXPECT_FALSE(file.GetSummaryText(tom).empty());
    });
}

// A family number in range asks about that family alone; any other number asks about all of the
// person's own families. The man's first family has no sealing, yet 0 and 9 still answer true
// because of the other two.
TEST(ABSCollection, SealingsOfOwnFamilies)
{
    MemoryCollection file;
    int man = file.Person("Adam /Lee/").Male();
    int first = file.Person("Beth /Ray/").Female();
    int second = file.Person("Cora /Fox/").Female();
    file.Family(man, first);
    file.Family(man, second).Sealed("5 JUN 1950");  // no temple: "Live" when asked for it
    int third = file.Person("Dora /Kay/").Female();
    file.Family(man, third).Sealed("1 JAN 1960", "SLAKE");

    EXPECT_FALSE(file.HasSealing(man, 1));
    EXPECT_TRUE(file.HasSealing(man, 2));
    EXPECT_TRUE(file.HasSealing(man, 0));   // out of range: any own family
    EXPECT_TRUE(file.HasSealing(man, 9));
    EXPECT_FALSE(file.HasSealing(first, 0));
    EXPECT_EQ(file.GetMarriageSealingEvent(man, 1), nullptr);
    // The texts below mean little without an event, so the test stops here if there is none.
    ASSERT_NE(file.GetMarriageSealingEvent(man, 2), nullptr);
    EXPECT_EQ(file.GetMarriageSealingDateText(man, 2), "5 Jun 1950");
    EXPECT_EQ(file.GetMarriageSealingPlaceText(man, 2, true), "Live");
    EXPECT_EQ(file.GetMarriageSealingPlaceText(man, 2, false), "");
    EXPECT_EQ(file.GetMarriageSealingPlaceText(man, 3, true), "SLAKE");
    EXPECT_EQ(file.GetMarriageSealingPlaceText(man, 1, true), "");
}

TEST(ABSCollection, SourcesAndNotesIncludingMarriages)
{
    MemoryCollection file;
    int source = file.Source("Parish register");
    int plain = file.Person("Plain /Person/");
    int wife = file.Person("His /Wife/");
    int family = file.Family(plain, wife);
    // Checked before anything is attached, so the later answers can come only from the citation
    // and the notes added below.
    EXPECT_FALSE(file.HasSourcesIncludingMarriages(plain));
    EXPECT_FALSE(file.HasNotesIncludingMarriages(plain));

    file.FamilyAt(family).Cite(source, "p. 9");
    EXPECT_TRUE(file.MarriagesHaveSources(plain));
    // The citation belongs to the family, so it counts for both spouses. It does not count as a
    // note, which the next check confirms.
    EXPECT_TRUE(file.HasSourcesIncludingMarriages(wife));
    EXPECT_FALSE(file.MarriagesHaveNotes(plain));

    file.FamilyAt(family).Note("Married in secret");
    EXPECT_TRUE(file.MarriagesHaveNotes(wife));
    EXPECT_TRUE(file.HasNotesIncludingMarriages(plain));

    int single = file.Person("Single /Soul/").Note("Kept a diary");
    // A person's own note counts in the combined question but not in the one about marriages, here
    // for someone with no family at all.
    EXPECT_TRUE(file.HasNotesIncludingMarriages(single));
    EXPECT_FALSE(file.MarriagesHaveNotes(single));
}

TEST_F(SmallFamily, NameTexts)
{
    EXPECT_EQ(file.GetIndividualName(john), "John /Smith/");
    EXPECT_EQ(file.GetIndividualDisplayName(john), "John /Smith/ [I1]");
    EXPECT_EQ(file.GetNameAndBirth(john), "John /Smith/ [I1], 1 Jan 1900, Leeds");
    // The comma after the name stays even when no birth is recorded.
    EXPECT_EQ(file.GetNameAndBirth(pat), "Pat /Smith/ [I5], ");
}

TEST_F(SmallFamily, SummaryTextOfAPersonWithFamilies)
{
    file.FamilyAt(parents).RecordedOrder({ann, pat, tom});  // the summary sorts the children first
    // The text is compared character for character, including the uneven spaces after the labels.
    // Lines are joined with a carriage return and line feed, with none after the last. The age of
    // 70 runs from birth in 1900 to death in 1970, and unknown parents leave their labels empty.
    EXPECT_EQ(file.GetSummaryText(john),
              "Name :John /Smith/ [I1]\r\n"
              "Sex    :M\r\n"
              "Birth   :1 Jan 1900, Leeds\r\n"
              "Chr     :\r\n"
              "Death :1 Jan 1970, York\r\n"
              "Bur     :\r\n"
              "Age     :70\r\n"
              "Father :\r\n"
              "Mother :\r\n"
              "Spouse: Mary /Jones/ [I2]\r\n"
              "   Mar. Date: 12 May 1924, York\r\n"
              "      1927 Ann /Smith/ [I4]\r\n"
              "              Pat /Smith/ [I5]\r\n"
              "   < 1925 Tom /Smith/ [I3]");
}

TEST_F(SmallFamily, SummaryTextNamesAMissingSpouse)
{
    // The ninth person added to the fixture, hence [I9] in the expected text.
    int widow = file.Person("Lone /Parent/").Female();
    // With 0 as husband the family still gets its block: a placeholder replaces the name, and the
    // marriage line keeps its comma between an empty date and an empty place.
    file.Family(0, widow);
    EXPECT_EQ(file.GetSummaryText(widow),
              "Name :Lone /Parent/ [I9]\r\nSex    :F\r\nBirth   :\r\nChr     :\r\nDeath :\r\nBur     :\r\n"
              "Age     :\r\nFather :\r\nMother :\r\n"
              "Spouse: <No Given Name>\r\n"
              "   Mar. Date: , ");
}

TEST_F(SmallFamily, SummaryTextOfAPersonWithoutFamiliesEndsWithTheMother)
{
    // Sam has no death date, so his age is counted to the fixed clock: 2024 less 1950 is 74, shown
    // with marks for an uncertain figure. Without a family of his own there is no spouse block,
    // and no line break follows the mother.
    EXPECT_EQ(file.GetSummaryText(sam),
              "Name :Sam /Smith/ [I7]\r\n"
              "Sex    :M\r\n"
              "Birth   :1950, \r\n"
              "Chr     :\r\n"
              "Death :\r\n"
              "Bur     :\r\n"
              "Age     :~74?\r\n"
              "Father :Tom /Smith/ [I3]\r\n"
              "Mother :Lucy /Brown/ [I6]");
}

TEST(ABSCollection, BaseDefaultsAndOptions)
{
    MemoryCollection file;
    EXPECT_EQ(file.GetFileName(), "memory.ged");
    // The base class maps record numbers and indices one to one without looking anything up: 7
    // comes back although the file holds nobody yet.
    EXPECT_EQ(file.IndexToRIN(7), 7);
    EXPECT_EQ(file.RINToIndex(7), 7);
    EXPECT_EQ(file.FindNote("N1"), 0);

    int person = file.Person("Ann /Lee/");
    // Works on a copy, changes one setting and hands the whole set back, so the other options keep
    // their values.
    WModelOptions options = file.GetOptions();
    options.ShowIdentifierSuffix = false;
    file.SetOptions(options);
    EXPECT_EQ(file.GetIndividualDisplayName(person), "Ann /Lee/");  // records read the options when asked
}

} // namespace
} // namespace kinloom
