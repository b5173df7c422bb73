// The individual's base operations: display names, event and LDS shortcuts,
// ages against a fixed "today", the possibly-living rule, citations and notes.
#include <gtest/gtest.h>

#include <cctype>

#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "support/MemoryCollection.h"

namespace kinloom {
namespace {

using test::MemoryCollection;

// Builds small family records in memory, reads them back as individual and marriage objects, and
// compares the texts, ages and flags these give. Tests fill their own MemoryCollection through
// chained builder calls and then hand the builder over where a record number is expected, so
// creating and fetching often share one expression. Ages and the living rule depend on today, so
// those tests pass Options(), which fixes today at 15 June 2024. The age rows all run through one
// parameterised body, while the other tests state their records inline.
const WFixedClock kMidsummer2024({2024, 6, 15});

// The options hold only the address of the clock, so the clock must outlive every collection made
// with them; a namespace-scope constant does. Passing false stops christening and burial from
// standing in for birth and death.
WModelOptions Options(bool ageCalc = true)
{
    WModelOptions options;
    options.Clock = &kMidsummer2024;
    options.AgesFromChristeningBurial = ageCalc;
    return options;
}

TEST(ABSIndividual, DisplayNameSuffixFollowsTheIdentifierSetting)
{
    // With the flag off the kind does not matter. Kinds 2 and 3 select the number and the
    // reference; 0 and 9 are not known kinds and give the same suffix as kind 1.
    const struct {
        bool flag;
        int value;
        const char* expected;
    } cases[] = {
        {false, 1, "John /Smith/"},
        {true, 1, "John /Smith/ [I2]"},
        {true, 2, "John /Smith/ (2)"},
        {true, 3, "John /Smith/ {R42}"},
        {true, 0, "John /Smith/ [I2]"},
        {true, 9, "John /Smith/ [I2]"},
    };
    for (const auto& c : cases) {
        WModelOptions options = Options();
        options.ShowIdentifierSuffix = c.flag;
        options.IdentifierSuffixKind = c.value;
        MemoryCollection file(options);
        // This extra person takes number 1, so John becomes number 2 and a suffix that always
        // printed 1 would fail.
        file.Person("Someone /Else/");
        int john = file.Person("John /Smith/").Ref("R42");
        EXPECT_EQ(file.GetIndividual(john)->GetDisplayName(), c.expected) << c.flag << " " << c.value;
    }
}

TEST(ABSIndividual, NamelessPersonHasEmptyNamesButAnIdentifier)
{
    MemoryCollection file;
    auto person = file.GetIndividual(file.Person().Id("X7"));
    // No name at all gives an empty text, not the "//" that a name with only empty parts gives
    // when slashes are on.
    EXPECT_EQ(person->GetFullName(true), "");
    // The suffix brings its own leading space, which stays even with nothing in front of it.
    EXPECT_EQ(person->GetDisplayName(), " [X7]");
    EXPECT_EQ(person->GetGivenName(), "");
    EXPECT_EQ(person->GetSurname(), "");
}

TEST(ABSIndividual, NameParts)
{
    WModelOptions options = Options();
    options.SurnameUpperCase = true;
    MemoryCollection file(options);
    auto person = file.GetIndividual(file.Person("Anna /de Vries/"));
    EXPECT_EQ(person->GetGivenName(), "Anna");
    // The individual's shortcut applies the upper-case setting, whereas GetSurname on the name
    // object returns the surname as recorded.
    EXPECT_EQ(person->GetSurname(), "DE VRIES");
    EXPECT_EQ(person->GetFullName(false), "Anna /DE VRIES/");
}

TEST(ABSIndividual, EventShortcuts)
{
    MemoryCollection file(Options());
    int id = file.Person("John /Smith/")
                 .Born("ABT 1850", "Leeds")
                 .Died("", "York")          // an event without a date
                 .Event("Occupation", "1880", "Hull");
    auto person = file.GetIndividual(id);

    EXPECT_EQ(person->GetEventDatePlaceText(kEventBirth, 1), "Abt 1850, Leeds");
    // The separator is written even without a date, so a place alone starts with a comma. Only a
    // missing event, like the burial on the next line, gives an empty text.
    EXPECT_EQ(person->GetEventDatePlaceText(kEventDeath, 1), ", York");
    EXPECT_EQ(person->GetEventDatePlaceText(kEventBurial, 1), "");
    EXPECT_EQ(person->GetEventDateText(kEventOther, 1), "1880");
    EXPECT_EQ(person->GetEventPlaceText(kEventOther, 1), "Hull");
    // Events of one kind are counted from 1; asking for a second one where only one exists gives
    // an empty text, not an error.
    EXPECT_EQ(person->GetEventPlaceText(kEventOther, 2), "");
    EXPECT_TRUE(person->HasEventDate(kEventBirth, 1));
    EXPECT_FALSE(person->HasEventDate(kEventDeath, 1));
    EXPECT_EQ(person->GetEventYear(kEventBirth, 1), 1850);
    // Year 0 means that the event has no date, so callers must not take it for a real year.
    EXPECT_EQ(person->GetEventYear(kEventDeath, 1), 0);
    EXPECT_EQ(person->GetEventQualifierLetter(kEventBirth, 1), "c");
    EXPECT_EQ(person->GetEventQualifierLetter(kEventOther, 1), "");
    // The event texts are put in as they are, so the undated death keeps its leading comma. The
    // occupation is left out.
    EXPECT_EQ(person->GetNameWithDates(false), "John /Smith/, (b. Abt 1850, Leeds), (d. , York)");
    EXPECT_EQ(person->GetNameWithDates(true), "John /Smith/ [I1], (b. Abt 1850, Leeds), (d. , York)");
}

TEST(ABSIndividual, LDSShortcutsShowLiveWithoutATemple)
{
    MemoryCollection file(Options());
    int id = file.Person("Ann /Lee/")
                 .Ordinance(kLDSBaptism, "COMPLETED", "SLAKE")
                 .Ordinance(kLDSEndowment, "1 JAN 1960", "", "Salt Lake City");
    auto person = file.GetIndividual(id);
    EXPECT_TRUE(person->HasLDSEvent(kLDSBaptism));
    EXPECT_FALSE(person->HasLDSEvent(kLDSSealingToParents));
    // A status keyword is recorded in the place of the date and comes back unchanged.
    EXPECT_EQ(person->GetLDSEventDateText(kLDSBaptism), "COMPLETED");
    EXPECT_EQ(person->GetLDSEventPlaceText(kLDSBaptism, true), "SLAKE");
    // With true the temple is wanted, and an ordinance without one reads "Live"; with false the
    // recorded place is given. The last check shows that "Live" needs a recorded ordinance: an
    // absent one gives an empty text.
    EXPECT_EQ(person->GetLDSEventPlaceText(kLDSEndowment, true), "Live");
    EXPECT_EQ(person->GetLDSEventPlaceText(kLDSEndowment, false), "Salt Lake City");
    EXPECT_EQ(person->GetLDSEventPlaceText(kLDSSealingToParents, true), "");
}

// Ages against 15 Jun 2024. Each row: events given (empty = absent), whether
// christening and burial may stand in, and the expected age and text.
struct AgeCase {
    // Describes the row and also becomes part of the test's name.
    const char* what;
    const char* birth;
    const char* christening;
    const char* death;
    const char* burial;
    bool ageCalc;
    // -1 means that no age can be worked out, because there is no usable start date.
    int age;
    // Brackets mark an age resting on christening or burial, "~" an approximate date, and "?" an
    // age counted up to today for lack of an end date.
    const char* text;
    // Compared only when an age exists; in rows with age -1 this value and the suffix have no
    // effect.
    bool estimated;
    const char* suffix;
};

// Empty on purpose: it only ties the parameter type to the test body.
class AgeTest : public ::testing::TestWithParam<AgeCase> {};

TEST_P(AgeTest, AgeAndText)
{
    const AgeCase& c = GetParam();
    MemoryCollection file(Options(c.ageCalc));
    test::PersonBuilder person = file.Person("Some /One/");
    // "-" marks an event recorded without a date.
    auto add = [&](const char* date, auto adder) {
        // The comparison goes through string_view because == on two char pointers would compare
        // addresses. The empty place is passed explicitly, since default arguments do not apply in
        // a call through a member pointer.
        if (*date) (person.*adder)(std::string_view(date) == "-" ? "" : date, "");
    };
    add(c.birth, &test::PersonBuilder::Born);
    add(c.christening, &test::PersonBuilder::Christened);
    add(c.death, &test::PersonBuilder::Died);
    add(c.burial, &test::PersonBuilder::Buried);

    auto individual = file.GetIndividual(person);
    EXPECT_EQ(individual->GetAge(), c.age);
    EXPECT_EQ(individual->GetAgeText(), c.text);
    // Both output arguments start with wrong values, so a GetAgeDiff that returned a result
    // without setting them would fail.
    bool estimated = !c.estimated;
    std::string suffix = "x";
    auto diff = individual->GetAgeDiff(estimated, suffix);
    // The difference object must be missing exactly when GetAge gives -1, which keeps the two
    // methods in step.
    EXPECT_EQ(diff != nullptr, c.age >= 0);
    if (diff) {
        EXPECT_EQ(estimated, c.estimated);
        EXPECT_EQ(suffix, c.suffix);
    }
}

// Ages are completed years: 1 Jan 1900 to 31 Dec 1949 gives 49, and 16 Jun 2000 to 15 Jun 2024
// gives 23. Without a usable end date the count runs to today, so the ignored burial gives 2024 -
// 1900 = 124. GetAgeText goes blank above 110, while GetAge still returns the number.
INSTANTIATE_TEST_SUITE_P(
    ABSIndividual, AgeTest,
    ::testing::Values(
        AgeCase{"birth to death", "1 JAN 1900", "", "1 JAN 1950", "", true, 50, "50", false, ""},
        AgeCase{"the day before the birthday", "1 JAN 1900", "", "31 DEC 1949", "", true, 49, "49", false, ""},
        AgeCase{"christening stands in", "", "1 JAN 1900", "1 JAN 1950", "", true, 50, "[50]", true, ""},
        AgeCase{"undated birth, christening stands in", "-", "1 JAN 1900", "1 JAN 1950", "", true, 50, "[50]", true, ""},
        AgeCase{"christening ignored without AgeCalcCB", "", "1 JAN 1900", "1 JAN 1950", "", false, -1, "", false, ""},
        AgeCase{"burial stands in", "1 JAN 1900", "", "", "1 JAN 1950", true, 50, "[50]", true, ""},
        AgeCase{"burial ignored without AgeCalcCB", "1 JAN 1900", "", "", "1 JAN 1950", false, 124, "", false, "?"},
        AgeCase{"undated death counts as none", "15 JUN 2000", "", "-", "", true, 24, "24?", false, "?"},
        AgeCase{"living, a day short", "16 JUN 2000", "", "", "", true, 23, "23?", false, "?"},
        AgeCase{"year only is approximate", "1980", "", "", "", true, 44, "~44?", false, "?"},
        AgeCase{"110 years is shown", "1 JAN 1900", "", "1 JAN 2010", "", true, 110, "110", false, ""},
        AgeCase{"111 years is not shown", "1 JAN 1900", "", "1 JAN 2011", "", true, 111, "", false, ""},
        AgeCase{"no start date", "", "", "1 JAN 1950", "", true, -1, "", false, ""},
        AgeCase{"text-only birth", "UNKNOWN", "", "1 JAN 1950", "", true, -1, "", false, ""}),
    [](const ::testing::TestParamInfo<AgeCase>& info) {
        std::string name;
        // GoogleTest accepts only letters, digits and underscores here, and names must be unique,
        // so two descriptions may not differ in punctuation alone. The cast is needed because
        // isalnum is undefined for negative char values.
        for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

TEST(ABSIndividual, PossiblyLivingComparesTheYearsSinceBirthWithTheLimit)
{
    MemoryCollection file(Options());
    auto living = [&](test::PersonBuilder person, int years) { return file.GetIndividual(person)->IsPossiblyLiving(years); };

    EXPECT_TRUE(living(file.Person().Born("1950"), 100));
    EXPECT_TRUE(living(file.Person().Born("3 MAR 1950"), 75));    // 2024 - 1950 = 74
    // The limit itself no longer counts as living: 74 years is not below 74.
    EXPECT_FALSE(living(file.Person().Born("1950"), 74));
    EXPECT_FALSE(living(file.Person().Born("1950").Died("1960"), 100));
    // A dated burial rules out living just as a dated death does.
    EXPECT_FALSE(living(file.Person().Born("1950").Buried("1960"), 100));
    EXPECT_TRUE(living(file.Person().Born("1950").Died(""), 100));  // a death without a date is no death date
    // A christening serves as the start when there is no birth: 2024 - 1990 = 34, below 100.
    EXPECT_TRUE(living(file.Person().Christened("1990"), 100));
    // Without a usable year the answer is no, both for a text-only birth and for a person with no
    // dates at all.
    EXPECT_FALSE(living(file.Person().Born("UNKNOWN"), 100));
    EXPECT_FALSE(living(file.Person("No /Dates/"), 100));
}

TEST(ABSIndividual, CitationsTextNumbersEachCitation)
{
    MemoryCollection file(Options());
    int census = file.Source().Author("HMSO").Title("Census 1881");
    // The trailing underscore is needed because register is a reserved word in C++.
    int register_ = file.Source("Parish register");
    auto person = file.GetIndividual(
        file.Person("Ann /Lee/").Cite(census, "RG11/123", {"Listed as Anne"}).Cite(register_).Cite(0, "family bible"));
    // Each entry joins its filled parts with commas, and a blank line separates entries without
    // following the last. The third citation has source 0, meaning no source, so only its own text
    // appears.
    EXPECT_EQ(person->GetCitationsText(),
              "1) RG11/123, Listed as Anne, HMSO, Census 1881\r\n\r\n"
              "2) Parish register\r\n\r\n"
              "3) family bible");
    EXPECT_EQ(file.GetIndividual(file.Person())->GetCitationsText(), "");
}

TEST(ABSIndividual, NoteTextAndChangeDate)
{
    MemoryCollection file(Options());
    auto person = file.GetIndividual(file.Person().Note("Emigrated").Note("  to Canada  ").Changed("2 FEB 2003"));
    // Each Note call adds a line; the second loses its outer spaces when the lines are joined.
    EXPECT_EQ(person->GetNoteText(), "Emigrated\r\nto Canada");
    EXPECT_EQ(person->GetChangeDateText(), "2 Feb 2003");
    auto plain = file.GetIndividual(file.Person());
    EXPECT_EQ(plain->GetNoteText(), "");
    EXPECT_EQ(plain->GetChangeDateText(), "");
}

TEST(ABSIndividual, HasSourcesAndHasNotesLookAtNameAndEventsButNotOrdinances)
{
    MemoryCollection file(Options());
    int source = file.Source("Register");
    auto sources = [&](test::PersonBuilder person) { return file.GetIndividual(person)->HasSources(); };
    auto notes = [&](test::PersonBuilder person) { return file.GetIndividual(person)->HasNotes(); };

    EXPECT_FALSE(sources(file.Person("A /B/").Born("1900")));
    EXPECT_TRUE(sources(file.Person("A /B/").Cite(source)));
    EXPECT_TRUE(sources(file.Person("A /B/").CiteName(source)));
    EXPECT_TRUE(sources(file.Person("A /B/").Buried("1950").CiteEvent(source)));
    // A citation on one of several events of the same kind is enough.
    EXPECT_TRUE(sources(file.Person("A /B/").Event("Census", "1881").Event("Census", "1891").CiteEvent(source)));
    // A citation on an ordinance alone does not count, and neither does a note in the last check
    // below.
    EXPECT_FALSE(sources(file.Person("A /B/").Ordinance(kLDSBaptism, "1950").CiteEvent(source)));

    EXPECT_FALSE(notes(file.Person("A /B/").Born("1900")));
    EXPECT_TRUE(notes(file.Person("A /B/").Note("text")));
    EXPECT_TRUE(notes(file.Person("A /B/").NameNote("called Nan")));
    EXPECT_TRUE(notes(file.Person("A /B/").Christened("1900").NoteEvent("at home")));
    EXPECT_TRUE(notes(file.Person("A /B/").Event("Residence", "1900").NoteEvent("rented")));
    EXPECT_FALSE(notes(file.Person("A /B/").Ordinance(kLDSEndowment, "1950").NoteEvent("text")));
}

TEST(ABSIndividual, ExtraLinksAreNeverFilled)
{
    MemoryCollection file;
    auto person = file.GetIndividual(file.Person());
    EXPECT_EQ(person->GetLinkCount(), 0);
    // Link 1 lies past the count of 0, and reading it gives 0 instead of an error.
    EXPECT_EQ(person->GetLink(1), 0);
}

TEST(ABSMarriage, DateAndPlaceTexts)
{
    MemoryCollection file(Options());
    int a = file.Person("A /B/");
    int b = file.Person("C /D/");
    auto dated = file.GetMarriage(file.Family(a, b).Married("12 MAY 1924", "York"));
    EXPECT_EQ(dated->GetMarriageDateText(), "12 May 1924");
    EXPECT_EQ(dated->GetMarriageDatePlaceText(), "12 May 1924, York");
    EXPECT_EQ(dated->GetEventName(), "Marriage");
    const WDate* date = dated->GetMarriageDate();
    // Stops here on null, because two missing dates would also compare equal below.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(dated->GetSecondDate(), date);  // shared, not copied
    EXPECT_EQ(dated->GetSecondDateText(), "12 May 1924");

    // The same couple can have several families, each with its own marriage details.
    auto undated = file.GetMarriage(file.Family(a, b).Married("", "Hull"));
    EXPECT_EQ(undated->GetMarriageDate(), nullptr);
    EXPECT_EQ(undated->GetSecondDate(), nullptr);
    EXPECT_EQ(undated->GetMarriageDatePlaceText(), ", Hull");
    auto bare = file.GetMarriage(file.Family(a, 0));
    // Without any marriage event even the separator is dropped, unlike the undated marriage above.
    EXPECT_EQ(bare->GetMarriageDatePlaceText(), "");
    EXPECT_FALSE(bare->IsSuppressed());
}

} // namespace
} // namespace kinloom
