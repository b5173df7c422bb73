// Names, places and events: the full-name rule under the display settings,
// the place display text, shared second dates and the LDS status keywords.
#include <gtest/gtest.h>

#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSName.h"
#include "model/ABSPlace.h"
#include "model/ABSVitEvent.h"
#include "support/MemoryCollection.h"

namespace kinloom {
namespace {

using test::MemoryCollection;

// Checks how recorded names, places, events and LDS status keywords become display text. The name
// and place tests walk a table and build a new MemoryCollection for each row, because the display
// options are given to its constructor. A row here holds three display switches, four recorded
// name parts and the two full names expected from them. The event tests follow dates, notes and
// citations through a person, while the keyword test calls static functions and needs no
// collection.
struct FullNameCase {
    bool slash, preSuf, upper;
    const char* prefix;
    const char* given;
    const char* surname;
    const char* suffix;
    // Expected from GetFullName(true). Prefix and suffix still appear only if preSuf is on as
    // well, so the row with titles recorded but preSuf off has two equal texts.
    const char* withTitles;
    const char* withoutTitles;
};

TEST(ABSName, FullNameRule)
{
    // Spacing is kept exactly. A given name without a surname leaves a trailing space, "John ". An
    // empty given name leaves two spaces after a prefix, "Dr.  Smith", but none in front when
    // titles are off. Upper case touches the surname alone and must handle accented letters and
    // ligatures, not just ASCII.
    const FullNameCase cases[] = {
        {true, true, false, "Dr.", "John", "Smith", "Jr.", "Dr. John /Smith/ Jr.", "John /Smith/"},
        {false, false, true, "", "Anna", "de Vries", "", "Anna DE VRIES", "Anna DE VRIES"},
        {true, true, false, "", "", "", "", "//", "//"},
        {false, true, false, "", "John", "", "", "John ", "John "},
        {false, true, false, "Dr.", "", "Smith", "", "Dr.  Smith", "Smith"},
        {true, false, false, "Dr.", "John", "Smith", "Jr.", "John /Smith/", "John /Smith/"},
        {false, true, false, "", "", "", "Jr.", "Jr.", ""},
        {false, false, true, "", "émile", "étienne-ÿœuvre", "", "émile ÉTIENNE-ŸŒUVRE", "émile ÉTIENNE-ŸŒUVRE"},
    };
    for (const FullNameCase& c : cases) {
        WModelOptions options;
        options.SurnameSlashes = c.slash;
        options.ShowNamePrefixSuffix = c.preSuf;
        options.SurnameUpperCase = c.upper;
        MemoryCollection file(options);
        int id = file.Person().Prefix(c.prefix).Suffix(c.suffix);
        // Given name and surname go straight into the record, so each part is exactly what the row
        // says and no slashed name text has to be parsed.
        file.PersonData(id).Name->Given = c.given;
        file.PersonData(id).Name->Surname = c.surname;
        auto name = file.GetIndividual(id)->GetName();
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->GetFullName(true), c.withTitles) << c.given << "|" << c.surname;
        EXPECT_EQ(name->GetFullName(false), c.withoutTitles) << c.given << "|" << c.surname;
        EXPECT_EQ(name->GetSurname(), c.surname);  // as recorded, whatever the display
    }
}

TEST(ABSName, CitationsAndNote)
{
    MemoryCollection file;
    int source = file.Source().Author("Kelly").Title("Directory");
    auto name = file.GetIndividual(file.Person("A /B/").CiteName(source, "p. 3").CiteName(0).NameNote("Also Bee"))
                    ->GetName();
    EXPECT_EQ(name->GetCitationCount(), 2);
    // A citation with neither source nor text still counts and keeps its number, leaving "2) "
    // with nothing behind it.
    EXPECT_EQ(name->GetCitationsText(), "1) p. 3, Kelly, Directory\r\n\r\n2) ");
    EXPECT_EQ(name->GetNoteText(), "Also Bee");
}

TEST(ABSPlace, DisplayTextDropsEmptyLeadingJurisdictions)
{
    // With the setting on, leading commas and blanks are removed together, but a trailing comma
    // stays: "  ,,  Leeds ,  " becomes "Leeds ,". With it off, only the white space at both ends
    // goes, including tabs and line breaks.
    const struct {
        const char* recorded;
        bool commas;
        const char* shown;
    } cases[] = {
        {", , Leeds, Yorkshire", true, "Leeds, Yorkshire"},
        {", , Leeds, Yorkshire", false, ", , Leeds, Yorkshire"},
        {"  ,,  Leeds ,  ", true, "Leeds ,"},
        {"\t Leeds, England\r\n", false, "Leeds, England"},
        {" , , ", true, ""},
        {"", true, ""},
    };
    for (const auto& c : cases) {
        WModelOptions options;
        options.PlaceCommas = c.commas;
        MemoryCollection file(options);
        auto person = file.GetIndividual(file.Person().Born("1900", c.recorded));
        auto place = person->GetEvent(kEventBirth, 1)->GetPlace();
        // For an empty place only the shortcut below is checked; whether the event then has a
        // place object is left open.
        if (*c.recorded) {
            ASSERT_NE(place, nullptr);
            // The recorded text must stay untouched, since the cleaning belongs to the display
            // text alone.
            EXPECT_EQ(place->GetPlaceText(), c.recorded);
            EXPECT_EQ(place->GetPlaceDisplayText(), c.shown) << '"' << c.recorded << '"';
        }
        EXPECT_EQ(person->GetEventPlaceText(kEventBirth, 1), c.shown) << '"' << c.recorded << '"';
    }
}

TEST(ABSEvent, SecondDateIsTheSameObjectAsTheDate)
{
    MemoryCollection file;
    auto person = file.GetIndividual(file.Person().Born("5 APR 1901").Died(""));
    auto birth = person->GetEvent(kEventBirth, 1);
    const WDate* date = birth->GetDate();
    // Without this stop, two null pointers would pass the identity check below.
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(birth->GetSecondDate(), date);
    EXPECT_EQ(birth->GetSecondDateText(), "5 Apr 1901");
    EXPECT_EQ(birth->GetDate(), date);  // asking again keeps the one object

    auto death = person->GetEvent(kEventDeath, 1);
    // The second date is asked for first here, so it must give null by itself and not depend on an
    // earlier GetDate call.
    EXPECT_EQ(death->GetSecondDate(), nullptr);
    EXPECT_EQ(death->GetDate(), nullptr);
    EXPECT_FALSE(death->HasDate());
    EXPECT_EQ(death->GetDateText(), "");
    EXPECT_EQ(death->GetSecondDateText(), "");
}

TEST(ABSEvent, DescriptiveTexts)
{
    MemoryCollection file;
    int source = file.Source("Ledger");
    auto person = file.GetIndividual(
        file.Person().Event("Occupation", "1881", "Hull").DescribeEvent("Cooper").CiteEvent(source, "f. 2").NoteEvent("Master"));
    auto event = person->GetEvent(kEventOther, 1);
    EXPECT_EQ(event->GetKind(), kEventOther);
    EXPECT_EQ(event->GetEventName(), "Occupation");
    EXPECT_EQ(event->GetDescription(), "Cooper");
    EXPECT_EQ(event->GetIndividualRef(), 0);
    EXPECT_EQ(event->GetCitationsText(), "1) f. 2, Ledger");
    EXPECT_EQ(event->GetNoteText(), "Master");
    // The citation was added to the event and must not turn up on its place.
    EXPECT_EQ(person->GetEvent(kEventOther, 1)->GetPlace()->GetCitationCount(), 0);
}

TEST(ABSLDSEvent, StatusKeywordLists)
{
    // The kinds differ in the middle of the list: 9 has BIC and DNS where 7 and 8 have CHILD and
    // INFANT, and 10 drops STILLBORN but adds CANCELED and DNS/CAN. Semicolons separate entries,
    // so DNS/CAN is one keyword and each list has ten.
    EXPECT_EQ(WABSLDSEvent::GetStatusKeywordList(9),
              "SUBMITTED;CLEARED;COMPLETED;BIC;DNS;QUALIFIED;PRE-1970;STILLBORN;UNCLEARED;DONTDOIT");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeywordList(7),
              "SUBMITTED;CLEARED;COMPLETED;CHILD;INFANT;QUALIFIED;PRE-1970;STILLBORN;UNCLEARED;DONTDOIT");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeywordList(8), WABSLDSEvent::GetStatusKeywordList(7));
    EXPECT_EQ(WABSLDSEvent::GetStatusKeywordList(10),
              "SUBMITTED;CLEARED;COMPLETED;CANCELED;DNS;DNS/CAN;QUALIFIED;PRE-1970;UNCLEARED;DONTDOIT");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeywordList(6), "");
    for (int kind : {7, 8, 9, 10}) EXPECT_EQ(WABSLDSEvent::GetStatusKeywordCount(kind), 10);
    // 6 and 11 lie just outside the kinds that have keywords.
    for (int kind : {0, 6, 11}) EXPECT_EQ(WABSLDSEvent::GetStatusKeywordCount(kind), 0);
    // Keywords count from 1, so the fourth of kind 10 is CANCELED. Positions 0 and 11, just
    // outside the ten, give an empty text, as does a kind without a list.
    EXPECT_EQ(WABSLDSEvent::GetStatusKeyword(10, 4), "CANCELED");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeyword(9, 10), "DONTDOIT");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeyword(7, 0), "");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeyword(7, 11), "");
    EXPECT_EQ(WABSLDSEvent::GetStatusKeyword(5, 1), "");
}

} // namespace
} // namespace kinloom
