// The PAF record objects over generated files: names, events, places, LDS
// ordinances, families, notes, citations, sources, repositories and the
// submitter, in every layout (the documented sample tree of the fixture
// writer, and small trees for single rules).
#include "PafTestFile.h"

#include "model/ABSCitation.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSRepo.h"
#include "model/ABSAddress.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "model/ABSVitEvent.h"
#include "paf/PAFName.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloom::test {
namespace {

using namespace kinloom::test::paf;
using Lines = std::vector<std::string>;

// Runs its tests once per value of kPafVersions, with the parameter being 300, 400 or 500.
// GoogleTest builds a fresh fixture for each test, so a test may change its collection, as the
// SetOptions call in the sorting test does, without affecting another.
class PafRecords : public ::testing::TestWithParam<int> {
protected:
    // Writes the sample tree in the layout under test and opens it again. A fatal failure here
    // keeps GoogleTest from running the test body, so the tests may use C() without checking the
    // collection themselves.
    void SetUp() override
    {
        paf_ = OpenPaf(SampleTree(), V());
        ASSERT_TRUE(paf_.Collection) << paf_.Error;
    }
    int V() const { return GetParam(); }
    WPAFCollection& C() { return *paf_; }
    // Takes a RIN, the number of the stored record, while GetIndividual wants the position among
    // live individuals. The two drift apart after a deleted record: with RIN 6 deleted, RIN 7 is
    // individual 6. Passing a RIN straight to GetIndividual would fetch the wrong person from
    // there on.
    std::unique_ptr<WABSIndividual> Person(int rin) { return C().GetIndividual(C().RINToIndex(rin)); }
    // Gives a missing event its own text, so that a failed comparison tells "no event" from an
    // event whose place is empty.
    std::string Place(WABSEvent* e) { return e ? e->GetPlaceText() : "<none>"; }

    OpenedPaf paf_;
};

// Joins the note's lines with "|" so that line breaks stay visible in a comparison, and gives a
// null note a text of its own instead of dereferencing it.
std::string NoteText(const std::unique_ptr<WABSNote>& note) { return note ? note->GetText("|") : "<none>"; }

TEST_P(PafRecords, NamesAndIdentifiers)
{
    auto john = Person(1);
    ASSERT_TRUE(john);
    auto name = john->GetName();
    ASSERT_TRUE(name);
    EXPECT_EQ(name->GetGivenName(), "John Henry");
    EXPECT_EQ(name->GetSurname(), "Smith");
    EXPECT_EQ(name->GetSuffix(), "Sr");
    EXPECT_EQ(name->GetPrefix(), V() == 400 ? "Rev." : "");  // only the PAF 4 extension keeps a prefix
    EXPECT_EQ(name->GetCitationCount(), 0);
    EXPECT_EQ(name->GetNote(), nullptr);
    EXPECT_EQ(john->GetSex(), 'M');
    // The identifier shown is the RIN as text, not the position in the collection. For John both
    // are 1, so this line alone doesn't tell them apart.
    EXPECT_EQ(john->GetIDText(), "1");
    EXPECT_EQ(john->GetRefNumber(), "R1");
    EXPECT_EQ(john->GetAFN(), "1ABC-2DE");
    // PAF 5 keeps the two in chained records, here the reference number first.
    auto william = Person(4);
    EXPECT_EQ(william->GetRefNumber(), "R4");
    EXPECT_EQ(william->GetAFN(), "9XYZ-8WV");
    EXPECT_EQ(Person(2)->GetAFN(), "");
    EXPECT_EQ(Person(3)->GetFullName(false), "Zoë /Brown/");  // UTF-8 as stored
    EXPECT_EQ(Person(3)->GetSex(), 'F');
}

TEST_P(PafRecords, VitalEventsHaveTheirDatesAndPlaces)
{
    auto john = Person(1);
    auto birth = john->GetEvent(kEventBirth, 1);
    ASSERT_TRUE(birth);
    EXPECT_EQ(birth->GetKind(), kEventBirth);
    EXPECT_EQ(birth->GetDateText(), "15 Mar 1820");
    EXPECT_EQ(Place(birth.get()), "Leeds, Yorkshire, England");
    EXPECT_EQ(john->GetEventDateText(kEventChristening, 1), "1820/1821");
    EXPECT_EQ(john->GetEventDatePlaceText(kEventDeath, 1), "Abt 1890, York, Yorkshire, England");
    // An approximate date still yields its plain year for arithmetic. The qualifier is reported
    // apart from it, as the letter "c", though the date text spells it "Abt".
    EXPECT_EQ(john->GetEventYear(kEventDeath, 1), 1890);
    EXPECT_EQ(john->GetEventQualifierLetter(kEventDeath, 1), "c");
    // Place parts 1 and 3 present, 2 and 4 not.
    EXPECT_EQ(Person(2)->GetEventPlaceText(kEventDeath, 1), "Leeds, England");
    EXPECT_EQ(Person(5)->GetEventDateText(kEventBurial, 1), "Dec 1900");
    // A birth with a place and no date is an event without a date.
    auto george = Person(7)->GetEvent(kEventBirth, 1);
    ASSERT_TRUE(george);
    EXPECT_FALSE(george->HasDate());
    EXPECT_EQ(george->GetDateText(), "");
    EXPECT_EQ(Place(george.get()), "York, Yorkshire, England");
    EXPECT_EQ(Person(10)->GetEventDateText(kEventDeath, 1), "INFANT");
    // Every vital kind counts 1, whether or not there is an event.
    auto mary = Person(2);
    // A count of 1 is no promise of an event: Mary's christening counts 1 and still comes back
    // null. Callers have to test the pointer that GetEvent returns, not the count.
    EXPECT_EQ(mary->GetEventCount(kEventChristening), 1);
    EXPECT_EQ(mary->GetEvent(kEventChristening, 1), nullptr);
    EXPECT_EQ(mary->GetEvent(kEventBaptism, 1), nullptr);
    EXPECT_NE(mary->GetEvent(kEventDeath | 0x80, 1), nullptr) << "bit 7 of the kind is ignored";
    // Ages come out of the dates as for any reader.
    EXPECT_EQ(john->GetAge(), 70);
}

TEST_P(PafRecords, EventCitationsAndTheirTexts)
{
    auto birth = Person(4)->GetEvent(kEventBirth, 1);
    ASSERT_EQ(birth->GetCitationCount(), 2);
    auto place = birth->GetPlace();
    EXPECT_EQ(place->GetCitationCount(), 2);  // the place shares the event's chain
    EXPECT_EQ(place->GetNote(), nullptr);
    auto second = birth->GetCitation(2);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->GetPage(), "f. 13");
    EXPECT_EQ(NoteText(second->GetNote()), "Entry is faded; date read from the banns.");
    // Fixes the order of the parts: page, the citation's own note, then the source's author,
    // title, publication and call number. The source's note comes last when there is one, as
    // citation 1 shows further down. Absent parts leave no empty ", " behind.
    EXPECT_EQ(second->GetCitationText(),
              "f. 13, Entry is faded; date read from the banns., Great Britain. Census Office, 1851 census of England, "
              "London: Public Record Office, HO 107/2319");
    // Citations are numbered from 1 to the count. Both neighbours of that range, 3 and 0 for a
    // count of 2, must give null and not wrap round or clamp to a valid citation.
    EXPECT_EQ(birth->GetCitation(3), nullptr);
    EXPECT_EQ(birth->GetCitation(0), nullptr);
    // A citation without a note, of a source with a note.
    EXPECT_EQ(birth->GetCitation(1)->GetCitationText(),
              "p. 30, Church of England. St Peter's Parish (Leeds), Parish registers, 1800-1860, "
              "Leeds: West Yorkshire Archive Service, 1975, WYL/P/12, Registers deposited in 1970.");
    // The plural form numbers its entries with "1) " and so on, and joins the parts of each one in
    // the same order as GetCitationText.
    EXPECT_EQ(Person(1)->GetCitationsText(),
              "1) HO 107/2319 f. 12, Great Britain. Census Office, 1851 census of England, London: Public Record "
              "Office, HO 107/2319");
    EXPECT_TRUE(Person(1)->HasSources());
    EXPECT_FALSE(Person(3)->HasSources());
}

TEST_P(PafRecords, OtherEventsCarryTheirTypeAndDescription)
{
    auto thomas = Person(9);
    // PAF 3 stores no such events, so the rest of the test has nothing to read there. Unlike the
    // vital kinds, which count 1 even without an event, this kind counts what is really stored,
    // here 0.
    if (V() == 300) {
        EXPECT_EQ(thomas->GetEventCount(kEventOther), 0);
        EXPECT_EQ(thomas->GetEvent(kEventOther, 1), nullptr);
        return;
    }
    ASSERT_EQ(thomas->GetEventCount(kEventOther), 2);
    auto occupation = thomas->GetEvent(kEventOther, 1);
    ASSERT_TRUE(occupation);
    EXPECT_EQ(occupation->GetKind(), kEventOther);
    EXPECT_EQ(occupation->GetEventName(), "Occupation");
    EXPECT_EQ(occupation->GetDateText(), "5 Apr 1891");
    EXPECT_EQ(Place(occupation.get()), "Bradford, Yorkshire, England");
    EXPECT_EQ(occupation->GetCitationCount(), 1);
    EXPECT_TRUE(occupation->HasNote());
    // The event's description is delivered as its note. The residence below has no description and
    // therefore no note at all: HasNote is false and GetNote is null, not an empty note.
    EXPECT_EQ(occupation->GetNoteText(), "Wool sorter");
    auto residence = thomas->GetEvent(kEventOther, 2);
    EXPECT_EQ(residence->GetEventName(), "Residence");
    EXPECT_EQ(residence->GetDateText(), "1895/1900");
    EXPECT_FALSE(residence->HasNote());
    EXPECT_EQ(residence->GetNote(), nullptr);
    EXPECT_EQ(thomas->GetEvent(kEventOther, 3), nullptr);
    EXPECT_EQ(Person(8)->GetEvent(kEventOther, 1)->GetNoteText(), "Dressmaker");
    EXPECT_TRUE(thomas->HasSources());
}

TEST_P(PafRecords, LdsOrdinances)
{
    auto william = Person(4);
    auto baptism = william->GetLDSEvent(kLDSBaptism);
    ASSERT_TRUE(baptism);
    EXPECT_EQ(baptism->GetKind(), kLDSBaptism);
    // PAF 3/4 parse the date text; PAF 5 keeps it as a text-only date.
    EXPECT_EQ(baptism->GetDateText(), V() == 500 ? "JUN 1955" : "Jun 1955");
    // With a temple, its code stands in for the place text. The place of an ordinance carries no
    // citations although the event has one, whereas the place of a vital event shares the event's
    // chain.
    EXPECT_EQ(baptism->GetPlaceText(), "LONDO");
    EXPECT_EQ(baptism->GetCitationCount(), 1);
    EXPECT_EQ(baptism->GetPlace()->GetCitationCount(), 0);
    // HasTemple: PAF 3/4 a temple link; PAF 5 the done-after-death byte.
    EXPECT_EQ(baptism->HasTemple(), V() != 500);
    auto endowment = william->GetLDSEvent(kLDSEndowment);
    ASSERT_TRUE(endowment);
    EXPECT_EQ(endowment->GetDateText(), "12 Apr 1956");
    // Without a temple only PAF 4 has a place: the extension's place parts.
    EXPECT_EQ(endowment->GetPlaceText(), V() == 400 ? "London, England" : "");
    EXPECT_EQ(endowment->HasTemple(), V() == 500);
    // The answer goes with HasTemple. PAF 3 and 4 say there is no temple, and the text becomes
    // "Live". PAF 5 says there is one but has no name for it, so the text stays empty.
    EXPECT_EQ(william->GetLDSEventPlaceText(kLDSEndowment, true), V() == 500 ? "" : "Live");  // no temple named
    EXPECT_EQ(william->GetLDSEvent(kLDSSealingToParents), nullptr) << "William's child link has no sealing";
    EXPECT_EQ(william->GetLDSEvent(6), nullptr);
    auto emma = Person(10)->GetLDSEvent(kLDSSealingToParents);
    ASSERT_TRUE(emma);
    // A status such as "BIC" travels through the date: it is returned as the date text, unchanged,
    // and the event exists even though no calendar date was stored.
    EXPECT_EQ(emma->GetDateText(), "BIC");
    EXPECT_EQ(Person(1)->GetLDSEvent(kLDSBaptism), nullptr);

    auto family = C().GetMarriage(1);
    ASSERT_TRUE(family->HasSealing());
    auto sealing = family->GetSealing();
    ASSERT_TRUE(sealing);
    // The couple's sealing belongs to the marriage and is fetched from it, not from an individual
    // through GetLDSEvent. It reports kind 0.
    EXPECT_EQ(sealing->GetKind(), 0);
    EXPECT_EQ(sealing->GetDateText(), "21 Sep 1960");
    EXPECT_EQ(sealing->GetPlaceText(), "LONDO");
    EXPECT_FALSE(C().GetMarriage(2)->HasSealing());
    EXPECT_EQ(C().GetMarriage(2)->GetSealing(), nullptr);
}

TEST_P(PafRecords, FamiliesLinkSpousesParentsAndChildren)
{
    // The collection speaks of people by index, so the RINs are converted once here and the links
    // below are compared with these values. Comparing with raw RINs would happen to pass for 1 to
    // 4 and fail for people behind a deleted record.
    const int john = C().RINToIndex(1), mary = C().RINToIndex(2), zoe = C().RINToIndex(3), william = C().RINToIndex(4);
    EXPECT_EQ(C().GetFather(william), john);
    EXPECT_EQ(C().GetMother(william), mary);
    auto j = Person(1);
    ASSERT_EQ(j->GetMarriageCount(), 2);
    EXPECT_EQ(j->GetMarriage(1), 1);
    EXPECT_EQ(j->GetMarriage(2), 2);
    // Zero means "none" for marriages, spouses and children alike. Asking past the end returns it,
    // so a caller can stop at 0, and 0 must never be used as an index.
    EXPECT_EQ(j->GetMarriage(3), 0);
    EXPECT_FALSE(j->HasNoMarriages());
    EXPECT_TRUE(j->HasNoParents());
    EXPECT_EQ(C().GetSpouse(john, 1), mary);
    EXPECT_EQ(C().GetSpouse(john, 2), zoe);
    EXPECT_EQ(C().GetSpouse(zoe, 1), john);
    auto w = Person(4);
    ASSERT_EQ(w->GetParentFamilyCount(), 1);
    int fam = 0, father = 0, mother = 0;
    EXPECT_TRUE(w->GetParentFamilyEx(1, fam, father, mother));
    EXPECT_EQ(fam, 1);
    EXPECT_EQ(father, 1);
    EXPECT_EQ(mother, 7);
    EXPECT_EQ(w->GetParentFamily(2), 0);

    auto f1 = C().GetMarriage(1);
    EXPECT_EQ(f1->GetIndex(), 1);
    EXPECT_EQ(f1->GetHusband(), john);
    EXPECT_EQ(f1->GetWife(), mary);
    EXPECT_EQ(f1->GetSpouseCount(), 2);
    EXPECT_EQ(f1->GetMarriageDatePlaceText(), "10 Jun 1843, St Peter, Leeds, Yorkshire, England");
    EXPECT_EQ(f1->GetCitationCount(), 1);
    EXPECT_EQ(f1->GetCitation(1)->GetPage(), "p. 40");
    EXPECT_EQ(f1->GetEventName(), "Marriage");
    ASSERT_EQ(f1->GetChildCount(), 2);
    EXPECT_EQ(f1->GetChild(1), william);
    EXPECT_EQ(f1->GetChild(3), 0);
    // The deleted family: a record without anyone in it.
    auto deleted = C().GetMarriage(3);
    // A deleted family keeps its number, unlike a deleted individual, which drops out of the
    // count. That is why the family after this one is still GetMarriage(4). Code that walks the
    // marriages has to cope with a valid object without spouses, children or date.
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->GetHusband(), 0);
    EXPECT_EQ(deleted->GetSpouseCount(), 0);
    EXPECT_EQ(deleted->GetChildCount(), 0);
    EXPECT_EQ(deleted->GetMarriageDate(), nullptr);
}

TEST_P(PafRecords, ChildrenAreSortedByBirthOnlyWithTheSetting)
{
    // Family 4's chain holds Emma (1872) before Thomas (1870).
    const int thomas = C().RINToIndex(9), emma = C().RINToIndex(10);
    auto family = C().GetMarriage(4);
    // Before SortChildren is called the children come in chain order, even with sorting enabled.
    // The setting permits the sort, and the call performs it.
    EXPECT_EQ(family->GetChild(1), emma);
    family->SortChildren();
    EXPECT_EQ(family->GetChild(1), thomas);
    EXPECT_EQ(family->GetChild(2), emma);

    WModelOptions options;
    // Sorting is on by default, as the first half of the test shows. With it off the same call
    // leaves the chain alone. The family is fetched anew after SetOptions because the earlier
    // object has already been reordered.
    options.SortChildren = false;
    C().SetOptions(options);
    auto unsorted = C().GetMarriage(4);
    unsorted->SortChildren();
    EXPECT_EQ(unsorted->GetChild(1), emma);
}

TEST(PafChildren, UndatedChildrenMoveBehindDatedOnes)
{
    for (int v : kPafVersions) {
        PafTree tree;
        // Persons 1 and 2 are the couple, 3 to 5 the children. Their births are 1850, undated and
        // 1848, so the chain 3, 4, 5 has to become 5, 3, 4.
        tree.people.resize(5);
        tree.people[2].birth.date = PafDate::Day(1850);
        // Person 4 does have a birth event, only no date in it. It must be treated as undated;
        // taking the missing date for year 0 would put this child first.
        tree.people[3].birth.place = {"Nowhere", "", "", ""};  // a birth without a date
        tree.people[4].birth.date = PafDate::Day(1848);
        tree.families.push_back({1, 2, {{3, {}}, {4, {}}, {5, {}}}, {}, {}, 0, false});
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        auto family = paf->GetMarriage(1);
        family->SortChildren();
        EXPECT_EQ(family->GetChild(1), 5) << v;
        EXPECT_EQ(family->GetChild(2), 3) << v;
        EXPECT_EQ(family->GetChild(3), 4) << v;
    }
}

TEST_P(PafRecords, NotesJoinTheirPiecesBeforeDecodingAndKeepEmptyLines)
{
    auto note = Person(1)->GetNote();
    // The wanted result has five lines, the third of them empty: two CRs in a row make an empty
    // line, which must survive so that paragraphs stay apart.
    ASSERT_TRUE(note);
    // The two bytes of é end piece 1 and start piece 2.
    EXPECT_EQ(note->GetLines(), (Lines{"John Henry Smith was a wool merchant in Leeds.",
                                       "His first wife Mary Jones (née Taylor) died in 1849.", "",
                                       "He married again in 1850.", "Source: family bible."}));
    // Text after the last CR counts only when there is some.
    EXPECT_EQ(C().GetNote(3)->GetLines(), (Lines{"Entry is faded; date read from the banns."}));
    EXPECT_EQ(Person(2)->GetNote(), nullptr);
    EXPECT_TRUE(Person(1)->HasNotes());
    EXPECT_FALSE(Person(3)->HasNotes());
}

TEST(PafNotes, LinesSplitAtCarriageReturnsAndPaf5DropsLineFeeds)
{
    for (int v : kPafVersions) {
        PafTree tree;
        tree.people.resize(1);
        tree.people[0].note = 1;
        // The CR ends a line and does not begin one. "a", an empty line and "b" are three lines,
        // and the final CR adds no fourth.
        tree.notes.push_back({"a\r\rb\r", {}});
        // Splitting at CR alone leaves the LF at the start of the next line: "x", "\ny", "\n". PAF
        // 5 drops the LFs, so nothing remains after the last CR and there are just two lines. No
        // record links to this note, yet it can be read by its number.
        tree.notes.push_back({"x\r\ny\r\n", {}});
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        EXPECT_EQ(paf->GetNote(1)->GetLines(), (Lines{"a", "", "b"})) << v;
        if (v == 500) EXPECT_EQ(paf->GetNote(2)->GetLines(), (Lines{"x", "y"}));
        else EXPECT_EQ(paf->GetNote(2)->GetLines(), (Lines{"x", "\ny", "\n"}));
    }
}

TEST_P(PafRecords, SourcesRepositoriesAndTheSubmitter)
{
    auto source = C().GetSource(1);
    ASSERT_TRUE(source);
    EXPECT_EQ(source->GetAuthor(), "Church of England. St Peter's Parish (Leeds)");
    EXPECT_EQ(source->GetTitle(), "Parish registers, 1800-1860");
    EXPECT_EQ(source->GetPublication(), "Leeds: West Yorkshire Archive Service, 1975");
    EXPECT_EQ(source->GetCallNumber(), "WYL/P/12");
    EXPECT_EQ(source->GetAbbreviation(), "");
    // Repositories are numbered from 1, and 0 means the source has none, as with the census below.
    EXPECT_EQ(source->GetRepoIndex(), 1);
    EXPECT_TRUE(source->HasRepo());
    EXPECT_TRUE(source->HasNote());
    EXPECT_EQ(NoteText(source->GetNote()), "Registers deposited in 1970.");
    // The quoted text: PAF 4 in the source extension, PAF 5 in the record, PAF 3 none.
    EXPECT_EQ(source->HasText(), V() != 300);
    EXPECT_EQ(NoteText(source->GetText()), V() == 300 ? "<none>" : "Baptisms 1800-1850, marriages 1800-1860.");
    auto census = C().GetSource(2);
    EXPECT_EQ(census->GetRepoIndex(), 0);
    EXPECT_FALSE(census->HasRepo());
    EXPECT_FALSE(census->HasNote());
    EXPECT_EQ(census->GetNote(), nullptr);
    EXPECT_FALSE(census->HasText());

    auto repo = C().GetRepo(1);
    ASSERT_TRUE(repo);
    EXPECT_EQ(repo->GetRepoName(), "West Yorkshire Archive Service");
    EXPECT_EQ(repo->GetNote(), nullptr);
    auto address = repo->GetAddress();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->GetAddress(), "Nepshaw Lane South");
    EXPECT_EQ(address->GetAddressLine1(), "Morley");
    EXPECT_EQ(address->GetAddressLine2(), "Leeds LS27 7JQ");
    EXPECT_EQ(address->GetPhone(), "+44 113 535 0150");
    // Joining the four texts checks in one comparison that each of them is empty. The town stays
    // in the address lines and is not parsed into city, state, code or country.
    EXPECT_EQ(address->GetCity() + address->GetState() + address->GetPostalCode() + address->GetCountry(), "");

    auto submitter = C().GetSubmitter();
    ASSERT_TRUE(submitter);
    EXPECT_EQ(submitter->GetSubmitterName(), "Orvelle Pellam");
    EXPECT_EQ(submitter->GetAddressLine1(), "1 Loom Street");
    EXPECT_EQ(submitter->GetAddressLine2(), "Kinross");
    EXPECT_EQ(submitter->GetAddressLine3(), "");
    EXPECT_EQ(submitter->GetCountry(), "Scotland");
    EXPECT_EQ(submitter->GetPhone(), "01577 000000");
    EXPECT_EQ(submitter->GetEmail(), V() == 300 ? "" : "orvelle@example.org");
    EXPECT_EQ(submitter->GetRecordText(), "");
}

TEST_P(PafRecords, CreationAndChangeDates)
{
    auto john = Person(1);
    const WDate* change = john->GetChangeDate();
    ASSERT_NE(change, nullptr);
    EXPECT_EQ(change->GetDisplayText(), "9 Sep 2001");
    EXPECT_EQ(john->GetChangeDateText(), "9 Sep 2001");
    const WDate* created = john->GetCreateDate();
    // PAF 5 yields no creation date, so the pointer is null there, while the older layouts give 1
    // Jan 2000. The change date is present in all three.
    if (V() == 500) {
        EXPECT_EQ(created, nullptr);
    } else {
        ASSERT_NE(created, nullptr);
        EXPECT_EQ(created->GetDisplayText(), "1 Jan 2000");
    }
    // A person without a stored change date gives null, not an empty date object, so the pointer
    // must be tested before use.
    EXPECT_EQ(Person(2)->GetChangeDate(), nullptr);
    EXPECT_EQ(john->GetReservedCount(), 0);
    EXPECT_EQ(john->GetRecordText(), "");
}

// The empty prefix leaves the suite name bare, and the generator turns 300, 400 and 500 into PAF3,
// PAF4 and PAF5. GoogleTest needs these suffixes to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(, PafRecords, ::testing::ValuesIn(kPafVersions),
                         [](const auto& info) { return "PAF" + std::to_string(info.param / 100); });

// What PAF stores for sex is not fixed by the layout: M and F in either case
// are read as such, anything else as unknown.
TEST(PafSex, AnyByteButMAndFIsUnknown)
{
    const std::pair<char, char> cases[] = {{'M', 'M'}, {'m', 'M'}, {'F', 'F'}, {'f', 'F'},
                                           {'U', 'U'}, {' ', 'U'}, {'\0', 'U'}, {'?', 'U'}};
    for (int v : kPafVersions) {
        PafTree tree;
        // People are added in the order of the cases and none is deleted, so individual i + 1
        // belongs to cases[i]. The loop below relies on this. It prints the stored byte as a
        // number, since a zero byte or blank would be unreadable in a message.
        for (auto [stored, shown] : cases) {
            PafPerson p;
            p.sex = stored;
            p.given = "X";
            tree.people.push_back(p);
        }
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        for (int i = 0; i < static_cast<int>(std::size(cases)); ++i)
            EXPECT_EQ(paf->GetIndividual(i + 1)->GetSex(), cases[i].second) << v << " byte " << int(cases[i].first);
    }
}

TEST(PafName, Paf5NameTextsSplitAtSlashes)
{
    struct Case {
        const char* text;
        const char* given;
        const char* surname;
        const char* suffix;
    };
    // The first slash opens the surname and the second closes it; what follows is suffix, further
    // slashes included, so "a /b/ c /d" gives "c /d". Without a closing slash the surname runs to
    // the end, as in "/de la Mare". Given name and suffix lose their outer blanks.
    const Case cases[] = {
        {"John Henry /Smith/ Sr", "John Henry", "Smith", "Sr"},
        {"/Smith/", "", "Smith", ""},
        {"Mary", "Mary", "", ""},
        {"  Ann  /de la Mare", "Ann", "de la Mare", ""},
        {"Jo / Smith /  Jr ", "Jo", " Smith ", "Jr"},  // the surname keeps its blanks
        {"a /b/ c /d", "a", "b", "c /d"},
        {"Zo\xC3\xAB /Br\xC3\xB8wn/", "Zoë", "Brøwn", ""},
        {"", "", "", ""},
    };
    for (const Case& c : cases) {
        // Split works on the bare text, so these cases need no file. The text is UTF-8 already,
        // and the slashes are ASCII bytes, which never occur inside a multi-byte UTF-8 character.
        const WPAF5Name::Parts parts = WPAF5Name::Split(c.text);
        EXPECT_EQ(parts.Given, c.given) << c.text;
        EXPECT_EQ(parts.Surname, c.surname) << c.text;
        EXPECT_EQ(parts.Suffix, c.suffix) << c.text;
    }
    // And through a file.
    PafTree tree;
    tree.people.resize(1);
    tree.people[0].paf5NameText = "Anna Maria /Jones/ III";
    OpenedPaf paf = OpenPaf(tree, 500);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    // The full name is put together again from the split parts, so getting the stored text back
    // shows that given name, surname and suffix all came through the file.
    EXPECT_EQ(paf->GetIndividual(1)->GetFullName(true), "Anna Maria /Jones/ III");
}

TEST(PafName, APaf5NameEndsAtItsZeroByteNotAtItsCountedLength)
{
    // PAF 5 writes a shorter name over a longer one and keeps the record's
    // length, so the old name's tail follows the zero byte.
    const struct {
        const char* text;
        const char* leftover;
        const char* fullName;
    } cases[] = {
        {"Ann /Lee/", "abella /Worthington/ Jr", "Ann /Lee/"},
        {"Mary", "Margaret /Oldname/", "Mary //"},
        {"Jo /Li", "ndqvist/ III", "Jo /Li/"},
    };
    PafTree tree;
    for (const auto& c : cases) {
        PafPerson p;
        p.paf5NameText = c.text;
        p.paf5NameLeftover = c.leftover;
        tree.people.push_back(p);
    }
    OpenedPaf paf = OpenPaf(tree, 500);
    ASSERT_TRUE(paf.Collection) << paf.Error;
    for (int i = 0; i < 3; ++i) {
        auto person = paf->GetIndividual(i + 1);
        EXPECT_EQ(person->GetFullName(true), cases[i].fullName) << cases[i].text;
        // The first and third leftovers end in "Jr" and "III". An empty suffix shows that nothing
        // behind the zero byte was taken for part of the name.
        EXPECT_EQ(person->GetName()->GetSuffix(), "") << cases[i].text;
        EXPECT_EQ(person->GetFullName(true).find('\0'), std::string::npos) << cases[i].text;
    }
}

// PAF 4 other-event names and descriptions are ANSEL, PAF 5 ones UTF-8; the
// note made of a description is not decoded a second time.
TEST(PafOtherEvents, DescriptionsAreDecodedOnce)
{
    // Both rows spell "Café". ANSEL puts the accent byte E2 before its letter, UTF-8 uses C3 A9
    // for the finished character. The literals are split after the escape because "\xE2e" would be
    // read as one longer hex number. Decoding the finished UTF-8 as ANSEL again would garble the
    // é.
    const struct {
        int version;
        const char* type;
        const char* description;
    } cases[] = {{400, "Caf\xE2" "e", "Caf\xE2" "e au lait"}, {500, "Caf\xC3\xA9", "Caf\xC3\xA9 au lait"}};
    for (const auto& c : cases) {
        PafTree tree;
        tree.people.resize(1);
        tree.people[0].otherEvents = {{c.type, c.description, {}}};
        OpenedPaf paf = OpenPaf(tree, c.version);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        auto event = paf->GetIndividual(1)->GetEvent(kEventOther, 1);
        ASSERT_TRUE(event) << c.version;
        EXPECT_EQ(event->GetEventName(), "Café") << c.version;
        EXPECT_EQ(event->GetNoteText(), "Café au lait") << c.version;
    }
}

TEST(PafEvents, AnEventBlockWhosePlaceLinksAreAllMinusOneIsNoEvent)
{
    // The test overwrites bytes at fixed places in the individual record, and these offsets are
    // used for PAF 3 and 4 alone.
    for (int v : {300, 400}) {
        PafTree tree;
        tree.people.resize(2);
        tree.people[0].birth.date = PafDate::Day(1900);
        tree.people[1].birth.date = PafDate::Day(1901);
        const PafImage image = BuildPaf(tree, v);
        std::string bytes = image.bytes;
        const std::uint64_t rec = image.layout.RecordOffset(kIndividual, 1);
        // Sets the four place links of the birth, at record offsets 28, 32, 36 and 40, to -1. Each
        // replacement is exactly as long as what it replaces, so no later record moves and the
        // layout's offsets stay valid for the second patch.
        for (int i = 0; i < 4; ++i) bytes.replace(rec + 22 + 6 + 4 * i, 4, "\xFF\xFF\xFF\xFF");
        const std::uint64_t rec2 = image.layout.RecordOffset(kIndividual, 2);
        bytes.replace(rec2 + 22 + 6, 4, "\xFF\xFF\xFF\xFF");  // one -1 among zeros: still an event
        OpenedPaf paf = OpenPaf(bytes);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        // The date 1900 is still in the record. The four -1 links alone make the reader treat the
        // whole block as no event.
        EXPECT_EQ(paf->GetIndividual(1)->GetEvent(kEventBirth, 1), nullptr) << v;
        auto second = paf->GetIndividual(2)->GetEvent(kEventBirth, 1);
        ASSERT_TRUE(second) << v;
        EXPECT_EQ(second->GetDateText(), "1901");
        // A single -1 link is read as an absent part, just like the zeros beside it, so the place
        // is empty and the date survives.
        EXPECT_EQ(second->GetPlaceText(), "");
    }
}

// Chains can be shared between records: every walk stops at a length no
// sound record comes near, so whole-file work stays linear in the file.
TEST(PafChains, WalksStopAtTheirLimits)
{
    for (int v : kPafVersions) {
        PafTree tree;
        // Person 1 is the husband, person 2 is not used, and 3 to 2103 are 2101 children, of whom
        // just the last is live.
        tree.people.resize(2103);
        tree.sources.push_back({"A", "T", "", "", 0, 0, 0});
        // 1200 citations and, below, 1100 note pieces both exceed the limit of 1000. The reader
        // must cut them there: citation 1000 exists, 1001 is null, and the note has 1000 letters.
        tree.people[0].citations.assign(1200, {1, "p", 0});
        tree.people[0].note = 1;
        PafNote note;
        note.pieces.assign(1100, "x");
        tree.notes.push_back(note);
        PafFamily family;
        family.husband = 1;
        for (int rin = 3; rin <= 2103; ++rin) {
            tree.people[static_cast<std::size_t>(rin) - 1].deleted = rin < 2103;
            family.children.push_back({rin, {}});
        }
        tree.families.push_back(family);
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        auto first = paf->GetIndividual(1);
        EXPECT_EQ(first->GetCitationCount(), 1000) << v;
        EXPECT_NE(first->GetCitation(1000), nullptr) << v;
        EXPECT_EQ(first->GetCitation(1001), nullptr) << v;
        EXPECT_EQ(first->GetNoteText(), std::string(1000, 'x')) << v;
        // 2100 deleted children before the live one: the walk ends first.
        EXPECT_EQ(paf->GetMarriage(1)->GetChildCount(), 0) << v;
    }
}

TEST(PafMarriages, AnIndividualListsAtMost255OwnMarriages)
{
    for (int v : kPafVersions) {
        PafTree tree;
        tree.people.resize(301);
        // Wives are persons 2 to 301, one per family, so person 1 is the husband in all 300 and
        // each wife has one marriage.
        for (int i = 0; i < 300; ++i) tree.families.push_back({1, i + 2, {}, {}, {}, 0, false});
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        auto person = paf->GetIndividual(1);
        EXPECT_EQ(person->GetMarriageCount(), 255) << v;
        // The cut keeps the first 255 families in file order. Family 300 is not lost, merely not
        // listed under person 1: its wife, person 301, still finds it.
        EXPECT_EQ(person->GetMarriage(255), 255) << v;
        EXPECT_EQ(paf->GetIndividual(301)->GetMarriageCount(), 1) << v;
    }
}

TEST(PafMarriages, AFamilyListsAtMost501Children)
{
    PafTree tree;
    tree.people.resize(602);
    PafFamily family;
    family.husband = 1;
    // Children are persons 3 to 602, 600 in all, and nobody is deleted, so index and RIN agree.
    // Child n is person n + 2, which makes the last one listed, child 501, person 503.
    for (int i = 3; i <= 602; ++i) family.children.push_back({i, {}});
    tree.families.push_back(family);
    // The tree is not changed by writing it, so one tree serves the three layouts.
    for (int v : kPafVersions) {
        OpenedPaf paf = OpenPaf(tree, v);
        ASSERT_TRUE(paf.Collection) << paf.Error;
        auto f = paf->GetMarriage(1);
        EXPECT_EQ(f->GetChildCount(), 501) << v;
        EXPECT_EQ(f->GetChild(501), 503) << v;
        EXPECT_EQ(f->GetSpouseCount(), 1) << v;
    }
}

} // namespace
} // namespace kinloom::test
