// The condition catalogue: every kind true for one individual and false for
// another of a small family file, the description texts, and the catalogue
// entries the editors read.
#include "analysis/RelationShipCalc.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLStr.h"
#include "highlight/HighLighter.h"
#include "model/ABSIndividual.h"
#include "text/Error.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kinloom {
namespace {

using test::MemoryCollection;

// The fixed date, 1 June 2024, keeps every condition that depends on age from changing with the
// day the tests run. Jane, born 1 JAN 2000, is 24 on that day, which puts her under both the limit
// of 50 and the default limit of 110 used in the kind 52 cases.
WModelOptions FixedDay()
{
    // Static because the options hold just the address of the clock. A plain local would be gone
    // once this function returns, while the collection still has the pointer.
    static const WFixedClock clock({2024, 6, 1});
    WModelOptions options;
    options.Clock = &clock;
    return options;
}

//  11 Old /Smith/
//   └ 7 George /Smith/ + 8 Alice /Green/          8 also mother of 15 Kid /Green/
//       └ 1 John /Smith/ + 2 Mary /Brown/ (married York 1874, sealed SLAKE)
//           ├ 3 Ann /Smith/     4 Ann /Smith/
//           └ 5 Tom /Smith/ + 6 Jane /Smith/
//               └ 18 Pat /Jones/
//  9 Lone /Wolf/ (no links), 10 Bob /Jones/ married to 12 and 13 (both Sue /Lee/),
//  14 Solo /Man/ (a family without a wife), 16 "Nameless", 17 "/Doe/".
class FamilyFile : public ::testing::Test {
protected:
    FamilyFile() : file(FixedDay()) {}

    // Runs before each test, so every test gets its own copy of the family file and may add to it.
    // Individuals are numbered from 1 in the order of the Person calls, and the case tables, the
    // families and the expected names below rely on those numbers. Add new people at the end;
    // inserting one earlier shifts everyone after it.
    void SetUp() override
    {
        const int source = file.Source("Parish register");
        // CiteEvent and NoteEvent belong to the event written just before them, here the birth.
        // That is why kind 69, the christening source, is expected to be false for John although
        // he has both a christening and a cited event.
        file.Person("John /Smith/")
            .Male()
            .Born("1 JAN 1850", "London, England")
            .CiteEvent(source)
            .NoteEvent("born at home")
            .Christened("5 JAN 1850", "St Paul, London")
            .Died("3 MAR 1920", "Leeds")
            .Buried("6 MAR 1920", "Leeds Cemetery")
            .Event("Occupation", "1880", "Sheffield")
            .Note("Farmer and miller")
            .AFN("AFN-1")
            .Ref("R100")
            .CiteName(source)
            .NameNote("called Jack")
            .Ordinance(kLDSBaptism, "1 JUN 1900", "SLAKE")
            .Ordinance(kLDSEndowment, "COMPLETED")
            .Ordinance(kLDSSealingToParents, "");                                  // 1
        // Mary has dates but no places, so she is the true case of the missing place kinds. Kind
        // 12 must hold for her too, although her marriage was in York. Her birth, ABT 1852, has to
        // match the option ABT 1850, while Ann's 1875 must not.
        file.Person("Mary /Brown/").Female().Born("ABT 1852").Died("1900");         // 2
        // Here the source and note follow the christening instead of the birth, which makes her
        // the true case for kinds 69 and 74 and a false one for kind 68. With a birth in 1875 and
        // no death she would be 149 on the fixed day, so kind 65 must not count her as alive.
        file.Person("Ann /Smith/")
            .Female()
            .Born("1875")
            .Christened("1875", "Leeds")
            .CiteEvent(source)
            .NoteEvent("christened")
            .Ordinance(kLDSBaptism, "CHILD")
            .Ordinance(kLDSEndowment, "1 MAY 1890", "", "Salt Lake")
            .Ordinance(kLDSSealingToParents, "BIC", "LOGAN");                       // 3
        // She shares her full name with individual 3, which makes kind 38 true for both parents.
        // Her birth in 1877 falls after the limit in AFT 1876 and her sister's in 1875 does not,
        // so the two also separate that date case.
        file.Person("Ann /Smith/").Female().Born("1877").Died("1950").CiteEvent(source).NoteEvent("died young");  // 4
        file.Person("Tom /Smith/").Male().Born("1880").Buried("1950").CiteEvent(source).NoteEvent("buried");       // 5
        // Her surname equals her husband's for kind 56. The late birth year does not fit her
        // marriage of 1905, but the age cases need someone this young, so leave it as it is.
        file.Person("Jane /Smith/").Female().Born("1 JAN 2000");                   // 6
        file.Person("George /Smith/").Male().Born("1820");                         // 7
        file.Person("Alice /Green/").Female();                                     // 8
        file.Person("Lone /Wolf/");                                                // 9
        file.Person("Bob /Jones/").Male();                                         // 10
        file.Person("Old /Smith/").Male();                                         // 11
        // Two separate people with one name, both married to Bob. Kind 37 needs the pair: it
        // compares spouses by name, not by number.
        file.Person("Sue /Lee/").Female();                                         // 12
        file.Person("Sue /Lee/").Female();                                         // 13
        file.Person("Solo /Man/").Male();                                          // 14
        file.Person("Kid /Green/");                                                // 15
        file.Person("Nameless");                                                   // 16
        file.Person("/Doe/");                                                      // 17
        // Both parents are Smith, so Pat's surname differs from the father's for kind 53 and from
        // both parents' for kind 54.
        file.Person("Pat /Jones/").Born("1906");                                   // 18

        // The first argument is the husband and the second the wife, with 0 for a spouse who is
        // not entered.
        file.Family(7, 8).Child(1);
        // Mary has no source and no ordinance of her own, so kinds 66 and 35 can hold for her only
        // through the source and sealing on this marriage. Removing either from the family breaks
        // her cases, not just those about marriages.
        file.Family(1, 2).Married("10 JUN 1874", "York").Sealed("1 JUL 1901", "SLAKE").Cite(source).Note("wedding feast").Children({3, 4, 5});
        // The marriage has a date but no place, source or note. Tom is therefore the true case of
        // kind 11 and the false one of kinds 99 and 100.
        file.Family(5, 6).Married("1905").Child(18);
        file.Family(10, 12);
        file.Family(11, 0).Child(7);
        file.Family(10, 13);
        file.Family(14, 0);
        // Alice's second family makes Kid a half-brother of John. Kind 23 must therefore find 15
        // related to Ann (3), by way of John and the shared mother.
        file.Family(0, 8).Child(15);
    }

    // Builds a condition that is ready to be asked. It returns null for a kind that has no class,
    // and lets the WError from Recalculate through when the option must be an individual's number
    // and is not.
    std::unique_ptr<WABSHLInd> Condition(int kind, const std::string& option, bool negated = false)
    {
        auto condition = CreateCondition(kind, &file);
        if (!condition) return nullptr;
        condition->SetText(option);
        condition->SetNegated(negated);
        // Comes last because this is the step that interprets the option. SetText accepts even a
        // name where a number is needed, and the error appears here.
        condition->Recalculate();
        return condition;
    }

    MemoryCollection file;
};

// One row of the truth table. The same kind may appear in several rows, with different options or
// with other individuals.
struct KindCase {
    int Kind;
    const char* Option;
    int True;   // an individual the condition holds for (0 = none to show)
    int False;  // one it does not hold for
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of KindCase.
// Without it a failing case would be printed as raw bytes instead of, say, 24:3lon.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.Kind << ":" << c.Option; }

class ConditionKinds : public FamilyFile, public ::testing::WithParamInterface<KindCase> {};

TEST_P(ConditionKinds, TrueForOneIndividualFalseForAnother)
{
    const KindCase& c = GetParam();
    auto condition = Condition(c.Kind, c.Option);
    // ASSERT rather than EXPECT, since the lines below dereference the pointer.
    ASSERT_NE(condition, nullptr);
    EXPECT_EQ(condition->GetConditionKind(), c.Kind);
    if (c.True) {
        EXPECT_TRUE(condition->IsTrue(c.True)) << "individual " << c.True;
        // Asked after IsTrue for the same individual, so the answer has to hold on a repeated
        // question as well. Without negation the two calls must agree.
        EXPECT_TRUE(condition->IsHighlighted(c.True));
    }
    EXPECT_FALSE(condition->IsTrue(c.False)) << "individual " << c.False;
    EXPECT_FALSE(condition->IsHighlighted(c.False));

    // The negated condition, asked in the other order.
    auto negated = Condition(c.Kind, c.Option, true);
    // This is a second, fresh condition, so no answer stored by the first one can help it. Asking
    // about the false individual first shows that the result does not depend on who is asked about
    // earlier.
    EXPECT_TRUE(negated->IsHighlighted(c.False)) << "individual " << c.False;
    if (c.True) {
        EXPECT_FALSE(negated->IsHighlighted(c.True)) << "individual " << c.True;
    }
}

// For texts the first digit is the mode: 1 contains, 2 equals, 3 begins with, 4 ends with. For
// numbers it is the comparison, so 5100 on kind 44 means an age of at least 100 and 170 means
// exactly 70, John's age from 1850 to 1920. In 1^1 the number after the caret limits the
// generations: father 7 counts and grandfather 11 does not, while 1^0 has no limit. The chosen
// individual is not his own ancestor, descendant or sibling.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ConditionKinds,
    ::testing::Values(
        // missing data
        KindCase{2, "", 9, 1}, KindCase{3, "", 2, 1}, KindCase{4, "", 2, 1}, KindCase{5, "", 2, 1},
        KindCase{6, "", 3, 1}, KindCase{7, "", 2, 1}, KindCase{8, "", 2, 1}, KindCase{9, "", 2, 1},
        KindCase{10, "", 10, 1}, KindCase{11, "", 5, 1}, KindCase{12, "", 2, 1}, KindCase{13, "", 16, 1},
        KindCase{14, "", 17, 1}, KindCase{15, "", 2, 1}, KindCase{16, "", 7, 1}, KindCase{20, "", 1, 2},
        // sex
        KindCase{17, "F", 2, 1}, KindCase{17, "M", 1, 2}, KindCase{17, "", 1, 2}, KindCase{17, "U", 9, 1},
        KindCase{17, "X", 0, 9},
        // notes, sources, ages
        KindCase{18, "", 1, 9}, KindCase{52, "", 1, 3}, KindCase{52, "50", 6, 1}, KindCase{52, "", 1, 9},
        KindCase{65, "", 6, 1}, KindCase{65, "", 6, 3}, KindCase{66, "", 1, 9}, KindCase{66, "", 2, 9},
        KindCase{67, "", 1, 2}, KindCase{68, "", 1, 3}, KindCase{69, "", 3, 1}, KindCase{70, "", 4, 1},
        KindCase{71, "", 5, 1}, KindCase{99, "", 1, 5}, KindCase{72, "", 1, 2}, KindCase{73, "", 1, 3},
        KindCase{74, "", 3, 1}, KindCase{75, "", 4, 1}, KindCase{76, "", 5, 1}, KindCase{77, "", 1, 9},
        KindCase{100, "", 1, 5},
        // LDS ordinances
        KindCase{31, "", 1, 2}, KindCase{32, "", 1, 2}, KindCase{33, "", 1, 2}, KindCase{34, "", 2, 5},
        KindCase{35, "", 1, 9}, KindCase{35, "", 2, 9}, KindCase{79, "", 1, 2}, KindCase{80, "", 1, 2},
        KindCase{81, "", 3, 1}, KindCase{82, "", 1, 5}, KindCase{83, "", 1, 2}, KindCase{84, "", 3, 1},
        KindCase{85, "", 3, 1}, KindCase{86, "", 1, 5}, KindCase{87, "1", 1, 3}, KindCase{87, "5", 3, 1},
        KindCase{88, "4", 1, 3}, KindCase{88, "1", 3, 1}, KindCase{89, "5", 3, 1}, KindCase{90, "1", 1, 5},
        KindCase{91, "1LAKE", 1, 2}, KindCase{92, "1SALT", 3, 1}, KindCase{93, "2LOGAN", 3, 1},
        KindCase{94, "2SLAKE", 1, 5},
        // texts of the individual
        KindCase{19, "1MILLER", 1, 2}, KindCase{19, "2BORN AT HOME", 1, 3}, KindCase{24, "3lon", 1, 2},
        KindCase{25, "1PAUL", 1, 2}, KindCase{26, "2LEEDS", 1, 2}, KindCase{27, "4CEMETERY", 1, 2},
        KindCase{28, "1SHEFFIELD", 1, 2}, KindCase{28, "4DON", 1, 3}, KindCase{29, "2SMITH", 1, 2},
        KindCase{30, "3JO", 1, 2}, KindCase{43, "1YORK", 1, 5}, KindCase{43, "1YORK", 2, 5},
        KindCase{57, "1SMYTHE", 1, 2}, KindCase{57, "2B650", 2, 1}, KindCase{58, "1JON", 1, 2},
        KindCase{59, "2R100", 1, 2}, KindCase{97, "2AFN-1", 1, 2}, KindCase{98, "2I1", 1, 2},
        KindCase{24, "", 0, 1},
        // texts of relatives
        KindCase{102, "2ANN", 5, 1}, KindCase{102, "2ANN", 3, 18}, KindCase{103, "2TOM", 1, 5},
        KindCase{104, "2GEORGE", 1, 3}, KindCase{105, "2MARY", 1, 5}, KindCase{106, "2OLD", 1, 11},
        KindCase{106, "2OLD", 18, 2}, KindCase{107, "2PAT", 11, 18}, KindCase{107, "2PAT", 1, 12},
        KindCase{108, "2GREEN", 1, 7}, KindCase{109, "2JONES", 5, 18}, KindCase{109, "2JONES", 1, 10},
        KindCase{110, "2SMITH", 3, 1}, KindCase{111, "2JONES", 5, 1}, KindCase{112, "2GREEN", 1, 5},
        KindCase{113, "2BROWN", 1, 5},
        // dates and numbers
        KindCase{39, "1 JAN 1850", 1, 3}, KindCase{39, "BEF 1851", 1, 3}, KindCase{39, "AFT 1876", 4, 3},
        KindCase{39, "ABT 1850", 2, 3}, KindCase{40, "5 JAN 1850", 1, 2}, KindCase{41, "3 MAR 1920", 1, 2},
        KindCase{42, "ABT 1921", 1, 3}, KindCase{44, "170", 1, 2}, KindCase{44, "5100", 3, 1},
        KindCase{44, "218", 0, 9}, KindCase{45, "12", 10, 1}, KindCase{46, "12", 1, 15},
        KindCase{46, "11", 15, 1}, KindCase{47, "13", 1, 5}, KindCase{48, "11", 1, 10}, KindCase{49, "12", 1, 5},
        KindCase{50, "13", 1, 7}, KindCase{51, "53", 1, 5}, KindCase{78, "11", 1, 2}, KindCase{47, "1x", 0, 1},
        // surnames and families
        KindCase{53, "", 18, 5}, KindCase{54, "", 18, 3}, KindCase{55, "", 15, 1}, KindCase{56, "", 5, 1},
        KindCase{56, "", 6, 2}, KindCase{36, "", 14, 1}, KindCase{37, "", 10, 1}, KindCase{38, "", 1, 5},
        KindCase{38, "", 2, 10}, KindCase{64, "", 9, 1},
        // relatives of a chosen individual
        KindCase{21, "1^0", 11, 1}, KindCase{21, "1^0", 8, 5}, KindCase{21, "1^1", 7, 11},
        KindCase{22, "1^0", 18, 1}, KindCase{22, "7^1", 1, 3}, KindCase{23, "3", 4, 6}, KindCase{23, "3", 11, 9},
        KindCase{23, "3", 15, 12}, KindCase{60, "1", 3, 1}, KindCase{61, "1", 2, 3}, KindCase{62, "3", 4, 3},
        KindCase{62, "3", 5, 1}, KindCase{63, "1", 7, 1}, KindCase{63, "1", 8, 3}, KindCase{95, "5", 7, 8},
        KindCase{95, "5", 11, 2}, KindCase{96, "11", 5, 3}, KindCase{96, "11", 18, 4}, KindCase{60, "0", 0, 3}));

TEST_F(FamilyFile, KindsWithoutAClassCreateNothing)
{
    // 101 is a gap inside the range and 114 lies just past its end. A class added for either
    // number must be taken out of this list.
    for (int kind : {-1, 0, 1, 101, 114}) EXPECT_EQ(CreateCondition(kind, &file), nullptr) << kind;
    // The upper bound comes from the catalogue constant, so raising it makes this loop demand a
    // class for each new kind.
    for (int kind = 2; kind <= kConditionKindCount; ++kind)
        if (kind != 101) {
            EXPECT_NE(CreateCondition(kind, &file), nullptr) << kind;
        }
}

TEST_F(FamilyFile, TextPatternsMatchByMode)
{
    auto condition = Condition(24, "3LON");
    // The cast is unchecked and relies on kind 24 creating a WHLStr. It gives access to Matches,
    // which tests the pattern on a plain string without any individual.
    auto& text = static_cast<WHLStr&>(*condition);
    EXPECT_EQ(text.GetPattern(), "LON");
    EXPECT_TRUE(text.Matches("LONDON"));
    EXPECT_TRUE(text.Matches("London Bridge"));
    EXPECT_FALSE(text.Matches("LO"));
    EXPECT_FALSE(text.Matches("Old London"));
    // Letter case is ignored in both the option and the candidate. A digit that is no mode, as in
    // 9LON, matches nothing, and neither does a mode with no pattern after it. TO is shorter than
    // the pattern TON, so the ending test must cope with a candidate that is too short.
    struct {
        const char* Option;
        const char* Candidate;
        bool Expected;
    } cases[] = {{"1don", "Old London", true}, {"1don", "Dover", false}, {"2york", "York", true},
                 {"2york", "New York", false}, {"4ton", "Boston", true}, {"4ton", "TO", false},
                 {"4ton", "Tonbridge", false}, {"xLON", "London", true},  // no digit: contains, pattern after it
                 {"9LON", "LON", false}, {"1", "anything", false}};
    for (const auto& c : cases) {
        auto other = Condition(24, c.Option);
        EXPECT_EQ(static_cast<WHLStr&>(*other).Matches(c.Candidate), c.Expected) << c.Option << " " << c.Candidate;
    }
}

TEST_F(FamilyFile, SoundexOfEachGivenNamePiece)
{
    // The piece that matches JON comes after the empty one, so an empty piece must neither end the
    // search nor count as a match.
    file.Person("Mary  Jon Ellen /Smith/");  // 19: two spaces make an empty piece
    auto condition = Condition(58, "1JON");
    EXPECT_EQ(static_cast<WHLStr&>(*condition).GetSoundexCode(), "J500");
    EXPECT_TRUE(condition->IsTrue(19));
    EXPECT_FALSE(Condition(58, "1ELLA")->IsTrue(1));
    // ELLEN codes to E450 and is the last piece, so the search has to go through all of them.
    EXPECT_TRUE(Condition(58, "1ELLEN")->IsTrue(19));
    EXPECT_FALSE(Condition(58, "1JON")->IsTrue(17));  // empty given names
}

// Compares both ways of deciding kinship for every ordered pair, 18 times 18, including each
// person with himself. A change to the rules in one of them has to be made in the other too.
TEST_F(FamilyFile, RelationAgreesWithTheRelationshipCalculator)
{
    WRelCalc calc(&file);
    for (int x = 1; x <= file.GetIndividualCount(); ++x) {
        auto condition = Condition(23, std::to_string(x));
        for (int ind = 1; ind <= file.GetIndividualCount(); ++ind)
            EXPECT_EQ(condition->IsTrue(ind), !calc.GetRelationship(x, ind).empty()) << x << " " << ind;
    }
}

TEST_F(FamilyFile, MarriagePlaceAndCoupleSurnameAnswerForTheOtherSpouse)
{
    auto place = Condition(43, "1YORK");
    // This question must come first. It is asked about the husband alone, and the next two lines
    // check that the wife's answer was stored along with it.
    EXPECT_TRUE(place->IsTrue(1));
    EXPECT_TRUE(place->IsEvaluated(2));
    EXPECT_TRUE(place->IsTrueNoEvaluate(2));
    auto surname = Condition(56, "");
    // The same check in the other direction: the wife is asked and the husband's stored answer is
    // read.
    EXPECT_TRUE(surname->IsTrue(6));
    EXPECT_TRUE(surname->IsTrueNoEvaluate(5));
}

TEST_F(FamilyFile, IndividualOptionsThatAreNoNumberStopPrepare)
{
    for (int kind : {23, 60, 61, 62, 63, 95, 96}) {
        // Built by hand because the Condition helper calls Recalculate itself, and the error has
        // to be pinned to that call alone.
        auto condition = CreateCondition(kind, &file);
        condition->SetText("John");
        EXPECT_THROW(condition->Recalculate(), WError) << kind;
    }
    // An empty option is individual 0 for kind 23 only; kinds 21 and 22 read 1.
    EXPECT_NO_THROW(Condition(23, ""));
    EXPECT_THROW(Condition(60, ""), WError);
    // The text x is no number, so kind 21 falls back to individual 1, whose father is 7.
    EXPECT_TRUE(Condition(21, "x")->IsTrue(7));
}

// One expected wording. It is compared character by character, so spelling, capitals and spacing
// in the description texts cannot change without changing the row here.
struct DescriptionCase {
    int Kind;
    const char* Option;
    bool Negated;
    const char* Expected;
};

// Adds the negation because the same kind and option often appear twice, once for each sign.
void PrintTo(const DescriptionCase& c, std::ostream* os) { *os << c.Kind << ":" << c.Option << (c.Negated ? " negated" : ""); }

class ConditionDescriptions : public FamilyFile, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(ConditionDescriptions, WordTheConditionAndItsNegation)
{
    const DescriptionCase& c = GetParam();
    EXPECT_EQ(Condition(c.Kind, c.Option, c.Negated)->GetDescription(), c.Expected);
}

// Patterns are shown in capitals, so 3lon gives LON. On kind 44 the option 218 reads as < 18, and
// negated as >= 18. Kind 49 with a bare 4 shows > -1, the value used when the number is missing.
// An empty option on kinds 52 and 65 shows the default limit of 110. Individual 0 has no name to
// show, so the whole description is empty. The names come from SetUp.
INSTANTIATE_TEST_SUITE_P(
    Catalogue, ConditionDescriptions,
    ::testing::Values(
        DescriptionCase{2, "", false, "with no birth date"}, DescriptionCase{8, "", true, "with burial date"},
        DescriptionCase{10, "", false, "with no marriage date"}, DescriptionCase{3, "", false, "without a birth place"},
        DescriptionCase{5, "", true, "with a christening place"}, DescriptionCase{11, "", false, "without a marriage place"},
        DescriptionCase{12, "", true, "with a place"}, DescriptionCase{13, "", false, "without a surname"},
        DescriptionCase{14, "", true, "with a given name"}, DescriptionCase{15, "", false, "without a father"},
        DescriptionCase{16, "", true, "with a mother"}, DescriptionCase{20, "", false, "with AFN"},
        DescriptionCase{20, "", true, "without AFN"}, DescriptionCase{17, "M", false, "male"},
        DescriptionCase{17, "F", true, "not female"}, DescriptionCase{17, "U", false, "with unknown sex type"},
        DescriptionCase{17, "U", true, "with known sex type"}, DescriptionCase{18, "", false, "with notes"},
        DescriptionCase{18, "", true, "without notes"}, DescriptionCase{52, "", false, "with an age (limit = 110)"},
        DescriptionCase{52, "50", true, "without an age (limit = 50)"},
        DescriptionCase{65, "", false, "are alive (Age limit = 110)"},
        DescriptionCase{65, "90", true, "are not alive (Age limit = 90)"},
        DescriptionCase{66, "", false, "with a source"}, DescriptionCase{67, "", true, "without name source"},
        DescriptionCase{69, "", true, "without christening source"}, DescriptionCase{99, "", false, "with marriage source"},
        DescriptionCase{72, "", false, "with name note"}, DescriptionCase{76, "", false, "with burial note"},
        DescriptionCase{77, "", false, "with any note"}, DescriptionCase{100, "", true, "without marriage note"},
        DescriptionCase{31, "", false, "with LDS Baptism"}, DescriptionCase{34, "", true, "without LDS Sealed to Spouse"},
        DescriptionCase{81, "", false, "with LDS Sealed to Parents Date"},
        DescriptionCase{86, "", true, "without LDS Sealed to Spouse Place"},
        DescriptionCase{35, "", false, "Individuals with LDS Events"},
        DescriptionCase{35, "", true, "Individuals without LDS Events"},
        DescriptionCase{24, "3lon", false, "with birth place begining with \"LON\""},
        DescriptionCase{24, "3lon", true, "with birth place not begining with \"LON\""},
        DescriptionCase{29, "2smith", false, "with surname equal to \"SMITH\""},
        DescriptionCase{19, "1x", false, "with note containing \"X\""},
        DescriptionCase{30, "4son", true, "with name not ending with \"SON\""},
        DescriptionCase{98, "9x", false, "with Reference ID\"X\""},
        DescriptionCase{43, "1york", false, "with marriage place containing \"YORK\""},
        DescriptionCase{94, "1slake", false, "with LDS Sealed to Spouse place containing \"SLAKE\""},
        DescriptionCase{109, "2jones", false, "with descendant surname equal to \"JONES\""},
        DescriptionCase{57, "1smith", false, "with surname soundex text = \"SMITH\" (S530)"},
        DescriptionCase{57, "1smith", true, "with surname soundex text = \"SMITH\" (S530)"},
        DescriptionCase{58, "2J500", false, "with given name soundex code = \"J500\""},
        DescriptionCase{39, "ABT 1850", false, "with birth date Abt 1850"},
        DescriptionCase{41, "1 JAN 1900", false, "with death date = 1 Jan 1900"},
        DescriptionCase{42, "BEF 1900", true, "with not burial date Bef 1900"},
        DescriptionCase{44, "218", false, "with age < 18"}, DescriptionCase{44, "218", true, "with age >= 18"},
        DescriptionCase{51, "53", false, "with # descendants >= 3"},
        DescriptionCase{78, "11", true, "with # families <> 1"}, DescriptionCase{49, "4", false, "with # daughters > -1"},
        DescriptionCase{53, "", false, "with surname different than father"},
        DescriptionCase{54, "", true, "with surname not different than parents"},
        DescriptionCase{55, "", false, "with surname same as mother"},
        DescriptionCase{56, "", true, "with surname not same as spouse"},
        DescriptionCase{36, "", false, "married with no spouse entered"},
        DescriptionCase{36, "", true, "married with spouse entered"},
        DescriptionCase{37, "", true, "married with spouses with different names"},
        DescriptionCase{38, "", false, "with children having the same name"},
        DescriptionCase{64, "", false, "who are unlinked"}, DescriptionCase{64, "", true, "who are linked"},
        DescriptionCase{21, "1^2", false, "Ancestors of John /Smith/ (2 generations)"},
        DescriptionCase{21, "1^0", true, "Not Ancestors of John /Smith/"},
        DescriptionCase{22, "1", false, "Descendants of John /Smith/"},
        DescriptionCase{22, "1^3", true, "Not descendants of John /Smith/ (3 generations)"},
        DescriptionCase{60, "1", false, "where parent is John /Smith/"},
        DescriptionCase{61, "1", true, "where spouse is not John /Smith/"},
        DescriptionCase{62, "3", false, "where sibling is Ann /Smith/"},
        DescriptionCase{63, "1", false, "where child is John /Smith/"}, DescriptionCase{60, "0", false, ""},
        DescriptionCase{95, "1", false, "Longest ancestor path of John /Smith/"},
        DescriptionCase{95, "1", true, "Not longest Ancestor path of John /Smith/"},
        DescriptionCase{96, "1", true, "Not longest descendant path of John /Smith/"},
        DescriptionCase{23, "1", false, "related to John /Smith/"},
        DescriptionCase{23, "1", true, "not related to John /Smith/"}, DescriptionCase{23, "", false, ""},
        DescriptionCase{87, "1", false, "where LDS Baptism date is a date"},
        DescriptionCase{90, "4", true, "where LDS Sealed to Spouse date is not COMPLETED"},
        DescriptionCase{89, "5", false, "where LDS Sealed to Parents date is BIC"}));

// Needs no family file, since the catalogue is looked up by kind number alone.
TEST(HLCatalog, EntriesCaptionsAndOptionPanels)
{
    // An entry packs three parts separated by colons: the caption, the caption of the negated
    // condition and a number.
    EXPECT_EQ(GetConditionEntry(6), "Has No Death Date:Has a Death Date:0");
    EXPECT_EQ(GetConditionCaption(13, false), "Has No Surname");
    EXPECT_EQ(GetConditionCaption(13, true), "Has a Surname");
    EXPECT_EQ(GetConditionCaption(51, false), "# Decendants");
    // Kind 1 is the prompt of the list. It has a caption but no condition class.
    EXPECT_EQ(GetConditionCaption(1, true), "Select a Condition");
    EXPECT_EQ(GetConditionCaption(101, false), "");
    EXPECT_EQ(GetConditionCaption(114, false), "");
    EXPECT_EQ(GetOptionCount(2), 0);
    EXPECT_EQ(GetOptionCount(21), 1);
    EXPECT_EQ(GetOptionCount(101), 0);
    EXPECT_EQ(GetOptionLayout(44, 1), "5,0,0");
    EXPECT_EQ(GetOptionPanelKind(44, 1), kPanelNumber);
    EXPECT_EQ(GetOptionPanelKind(21, 1), kPanelIndividualGenerations);
    EXPECT_EQ(GetOptionPanelKind(90, 1), kPanelLDSSealingToSpouseDate);
    EXPECT_EQ(GetOptionPanelKind(13, 1), 0);
    // Options are counted from 1. Position 0 and a position past the last option both give an
    // empty layout instead of an error.
    EXPECT_EQ(GetOptionLayout(44, 0), "");
    EXPECT_EQ(GetOptionLayout(44, 2), "");
    for (int kind = 2; kind <= kConditionKindCount; ++kind) {
        // The gap at 101 has no captions, so the checks below would fail for it.
        if (kind == 101) continue;
        EXPECT_FALSE(GetConditionCaption(kind, false).empty()) << kind;
        EXPECT_FALSE(GetConditionCaption(kind, true).empty()) << kind;
        // One option exactly when the panel is named.
        EXPECT_EQ(GetOptionCount(kind) == 1, GetOptionPanelKind(kind, 1) != 0) << kind;
    }
}

} // namespace
} // namespace kinloom
