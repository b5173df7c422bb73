/*
 * Decides whether one individual meets a condition on their own record or families: missing data,
 * sex, age, sources, notes and LDS ordinances. Several classes serve a number of condition kinds,
 * and their Test and GetDescription both branch on ConditionKind, so the two must be changed
 * together. Test gives the plain answer and does not look at Negated; in this code only the
 * descriptions do. Where a condition has an option, ReadOption turns ConditionText into the
 * SexCode or AgeLimit that Test and GetDescription then use, so it has to come first.
 */
#include "highlight/HLRecordConditions.h"

#include "model/ABSCollection.h"
#include "model/ABSEvent.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSVitEvent.h"

namespace kinloom {

int VitalEventOfKind(int kind, int birthKind, int christeningKind, int deathKind, int burialKind)
{
    // Each caller passes its own four kind numbers in the order birth, christening, death, burial.
    // With 2, 4, 6, 8, kind 6 gives kEventDeath. The arguments are all plain ints, so a swapped
    // pair would compile and test the wrong event.
    if (kind == birthKind) return kEventBirth;
    if (kind == christeningKind) return kEventChristening;
    if (kind == deathKind) return kEventDeath;
    if (kind == burialKind) return kEventBurial;
    return 0;
}

std::string VitalEventWord(int eventKind)
{
    switch (eventKind) {
    case kEventBirth: return "birth";
    case kEventChristening: return "christening";
    case kEventDeath: return "death";
    case kEventBurial: return "burial";
    default: return {};
    }
}

namespace {

// Any own family for which the test holds.
template <class Test>
bool AnyMarriage(const WABSCollection& collection, WABSIndividual& person, Test&& test)
{
    // Families count from 1, and the search stops at the first hit. Invalid indexes and families
    // that cannot be fetched are skipped. A person without families gives false.
    const int count = person.GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        const int fam = person.GetMarriage(n);
        if (!collection.IsMarriageIndex(fam)) continue;
        if (auto family = collection.GetMarriage(fam); family && test(*family)) return true;
    }
    return false;
}

} // namespace

// ---------------------------------------------------------------- missing data

bool WHLNoDate::Test(int, WABSIndividual& person)
{
    // One family with a date is enough to fail the condition, while a person with no family at all
    // meets it.
    if (ConditionKind == 10)
        return !AnyMarriage(*Collection, person, [](WABSMarriage& family) { return !family.GetMarriageDateText().empty(); });
    const int event = VitalEventOfKind(ConditionKind, 2, 4, 6, 8);
    // A kind that maps to no event gives false before the record is asked.
    return event != 0 && !person.HasEventDate(event, 1);
}

std::string WHLNoDate::GetDescription()
{
    const std::string what = ConditionKind == 10 ? "marriage" : VitalEventWord(VitalEventOfKind(ConditionKind, 2, 4, 6, 8));
    return (Negated ? "with " : "with no ") + what + " date";
}

bool WHLNoPlace::Test(int, WABSIndividual& person)
{
    if (ConditionKind == 11)
        return !AnyMarriage(*Collection, person, [](WABSMarriage& family) { return !family.GetMarriagePlaceText().empty(); });
    if (ConditionKind == 12) {
        // Kind 12 holds only when all four places are empty; marriage places are left to kind 11.
        for (int event : {kEventBirth, kEventDeath, kEventBurial, kEventChristening})
            if (!person.GetEventPlaceText(event, 1).empty()) return false;
        return true;
    }
    const int event = VitalEventOfKind(ConditionKind, 3, 5, 7, 9);
    return event != 0 && person.GetEventPlaceText(event, 1).empty();
}

std::string WHLNoPlace::GetDescription()
{
    std::string what = "place";
    // Kind 12 keeps the bare "place", as it stands for no single event.
    if (ConditionKind == 11) what = "marriage place";
    else if (ConditionKind != 12) what = VitalEventWord(VitalEventOfKind(ConditionKind, 3, 5, 7, 9)) + " place";
    // The condition is about something absent, so the negated wording is the one that says "with".
    return (Negated ? "with a " : "without a ") + what;
}

bool WHLNoSurname::Test(int, WABSIndividual& person)
{
    return person.GetSurname().empty();
}

std::string WHLNoSurname::GetDescription()
{
    return Negated ? "with a surname" : "without a surname";
}

bool WHLNoGivenName::Test(int, WABSIndividual& person)
{
    return person.GetGivenName().empty();
}

std::string WHLNoGivenName::GetDescription()
{
    return Negated ? "with a given name" : "without a given name";
}

bool WHLNoFather::Test(int ind, WABSIndividual&)
{
    // Parents are looked up by the individual's index in the collection, where 0 stands for no
    // father, so the record itself is not needed.
    return Collection->GetFather(ind) == 0;
}

std::string WHLNoFather::GetDescription()
{
    return Negated ? "with a father" : "without a father";
}

bool WHLNoMother::Test(int ind, WABSIndividual&)
{
    return Collection->GetMother(ind) == 0;
}

std::string WHLNoMother::GetDescription()
{
    return Negated ? "with a mother" : "without a mother";
}

bool WHLAFN::Test(int, WABSIndividual& person)
{
    // Holds when the value is present, unlike the conditions above it, so the wording in
    // GetDescription is the other way round as well.
    return !person.GetAFN().empty();
}

std::string WHLAFN::GetDescription()
{
    return Negated ? "without AFN" : "with AFN";
}

// ---------------------------------------------------------------- sex

void WHLSex::ReadOption()
{
    // Only the first character is kept, as it stands; an empty option means male.
    SexCode = ConditionText.empty() ? 'M' : ConditionText.front();
}

bool WHLSex::Test(int, WABSIndividual& person)
{
    // An unknown code, including a lower-case "m", gives false for everybody, whatever GetSex
    // returns.
    if (SexCode != 'M' && SexCode != 'F' && SexCode != 'U') return false;
    return person.GetSex() == SexCode;
}

std::string WHLSex::GetDescription()
{
    switch (SexCode) {
    case 'M': return Negated ? "not male" : "male";
    case 'F': return Negated ? "not female" : "female";
    case 'U': return Negated ? "with known sex type" : "with unknown sex type";
    default: return {};
    }
}

// ---------------------------------------------------------------- flags with a limit

void WHLAgeLimitCondition::ReadOption()
{
    int limit = 0;
    // Text that does not parse falls back to 110, the same number as kAgeLimitDefault in
    // highlight/HLOptionValues.h but written separately, so change both together. A parsed limit
    // is used without a range check.
    AgeLimit = ParseDecimal(ConditionText, limit) ? limit : 110;
}

bool WHLHas::Test(int ind, WABSIndividual& person)
{
    // Kind 18 is about notes and returns before the age limit plays a part.
    if (ConditionKind == 18) return Collection->HasNotesIncludingMarriages(ind);
    const int age = person.GetAge();
    // The limit is exclusive: with 110, an age of 109 holds and 110 does not. A negative age never
    // counts as having one.
    return age >= 0 && age < AgeLimit;
}

std::string WHLHas::GetDescription()
{
    std::string text = Negated ? "without " : "with ";
    if (ConditionKind == 18) return text + "notes";
    return text + "an age (limit = " + std::to_string(AgeLimit) + ")";
}

bool WHLALive::Test(int, WABSIndividual& person)
{
    // The limit is handed on, so the decision itself lies with the individual's record.
    return person.IsPossiblyLiving(AgeLimit);
}

std::string WHLALive::GetDescription()
{
    return std::string(Negated ? "are not alive" : "are alive") + " (Age limit = " + std::to_string(AgeLimit) + ")";
}

// ---------------------------------------------------------------- sources and notes

bool WHLHasSource::Test(int ind, WABSIndividual& person)
{
    switch (ConditionKind) {
    case 66: return Collection->HasSourcesIncludingMarriages(ind);
    case 67: {
        auto name = person.GetName();
        // The name may be null, which counts as having no source.
        return name && name->GetCitationCount() > 0;
    }
    case 99: return Collection->MarriagesHaveSources(ind);
    default: {
        // Kinds 68 to 71 stand for birth, christening, death and burial in that order; a null
        // event counts as having no source.
        auto event = person.GetEvent(VitalEventOfKind(ConditionKind, 68, 69, 70, 71), 1);
        return event && event->GetCitationCount() > 0;
    }
    }
}

std::string WHLHasSource::GetDescription()
{
    std::string what;
    switch (ConditionKind) {
    case 66: what = "a source"; break;
    case 67: what = "name source"; break;
    case 99: what = "marriage source"; break;
    default: what = VitalEventWord(VitalEventOfKind(ConditionKind, 68, 69, 70, 71)) + " source"; break;
    }
    return (Negated ? "without " : "with ") + what;
}

bool WHLHasNote::Test(int ind, WABSIndividual& person)
{
    switch (ConditionKind) {
    case 72: {
        auto name = person.GetName();
        return name && !name->GetNoteText().empty();
    }
    // Makes the same call as kind 18 in WHLHas, so the two agree on who has notes and differ only
    // in the description.
    case 77: return Collection->HasNotesIncludingMarriages(ind);
    case 100: return Collection->MarriagesHaveNotes(ind);
    default: {
        // Kinds 73 to 76 follow the same event order as the source kinds.
        auto event = person.GetEvent(VitalEventOfKind(ConditionKind, 73, 74, 75, 76), 1);
        return event && event->HasNote();
    }
    }
}

std::string WHLHasNote::GetDescription()
{
    std::string what;
    switch (ConditionKind) {
    case 72: what = "name note"; break;
    case 77: what = "any note"; break;
    case 100: what = "marriage note"; break;
    default: what = VitalEventWord(VitalEventOfKind(ConditionKind, 73, 74, 75, 76)) + " note"; break;
    }
    return (Negated ? "without " : "with ") + what;
}

// ---------------------------------------------------------------- LDS ordinances

namespace {

// The ordinance kind (7, 8, 9) of kinds whose three first members stand for
// baptism, endowment and sealing to parents; 0 for the sealing to spouse.
int OrdinanceOf(int kind, int first)
{
    // With first 79, kind 80 has offset 1 and gives kLDSBaptism + 1, the endowment. Offset 3 gives
    // 0 because Test asks the collection about sealings to a spouse.
    const int offset = kind - first;
    return offset >= 0 && offset <= 2 ? kLDSBaptism + offset : 0;
}

const char* OrdinanceWord(int offset)
{
    // Covers offset 3 too, unlike OrdinanceOf, since the descriptions need a word for all four.
    // The order must match each run of kinds.
    static const char* const words[] = {"Baptism", "Endowment", "Sealed to Parents", "Sealed to Spouse"};
    return offset >= 0 && offset <= 3 ? words[offset] : "";
}

} // namespace

bool WHLHasLDS::Test(int ind, WABSIndividual& person)
{
    // The kinds form three runs of four: 31 to 34 for the event, 79 to 82 for its date, 83 to 86
    // for its place. The fourth of each run is the sealing to spouse, asked of the collection by
    // index instead of the person's record. Kind 81 is 79 + 2, so it checks the date of the
    // sealing to parents.
    const int kind = ConditionKind;
    if (kind >= 31 && kind <= 33) return person.HasLDSEvent(OrdinanceOf(kind, 31));
    if (kind == 34) return Collection->HasSealing(ind, 0);
    if (kind >= 79 && kind <= 81) return !person.GetLDSEventDateText(OrdinanceOf(kind, 79)).empty();
    if (kind == 82) return !Collection->GetMarriageSealingDateText(ind, 1).empty();
    if (kind >= 83 && kind <= 85) return !person.GetLDSEventPlaceText(OrdinanceOf(kind, 83), false).empty();
    if (kind == 86) return !Collection->GetMarriageSealingPlaceText(ind, 1, false).empty();
    return false;
}

std::string WHLHasLDS::GetDescription()
{
    const int kind = ConditionKind;
    std::string what;
    // Uses the same three runs as Test: kind 84 is 83 + 1 and reads "with LDS Endowment Place".
    if (kind >= 31 && kind <= 34) what = OrdinanceWord(kind - 31);
    else if (kind >= 79 && kind <= 82) what = std::string(OrdinanceWord(kind - 79)) + " Date";
    else if (kind >= 83 && kind <= 86) what = std::string(OrdinanceWord(kind - 83)) + " Place";
    return (Negated ? "without LDS " : "with LDS ") + what;
}

bool WHLLDS::Test(int ind, WABSIndividual& person)
{
    // Holds as soon as one of the four ordinances is found, using the same calls as kinds 31 to
    // 34; the collection is asked only when the person's own three are absent.
    return person.HasLDSEvent(kLDSBaptism) || person.HasLDSEvent(kLDSEndowment) ||
           person.HasLDSEvent(kLDSSealingToParents) || Collection->HasSealing(ind, 0);
}

std::string WHLLDS::GetDescription()
{
    return Negated ? "Individuals without LDS Events" : "Individuals with LDS Events";
}

} // namespace kinloom
