/*
 * Derives names, event texts, ages and source or note checks from the record data a reader's
 * subclass supplies. Each request builds a temporary name, event or note object, takes a text or
 * number from it and drops it, so repeated calls repeat that work. Age texts and whole-year ages
 * share one calculation, which picks the start and end events and reports whether a substitute was
 * used. Missing data mostly gives an empty text, 0 or false.
 */
#include "model/ABSIndividual.h"

#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"

namespace kinloom {

namespace {

// Ages above this many years are taken for missing death data and not shown.
constexpr int kMaxShownAge = 110;

} // namespace

WABSIndividual::~WABSIndividual() = default;

void WABSIndividual::ResetCache() {}

int WABSIndividual::GetLinkCount()
{
    return LinkCount;
}

int WABSIndividual::GetLink(int)
{
    return 0;
}

bool WABSIndividual::IsPossiblyLiving(int years)
{
    // A valid death or burial date settles the answer; a death event without one does not, and the
    // birth year is still tested.
    for (int kind : {kEventDeath, kEventBurial}) {
        if (HasEventDate(kind, 1)) return false;
    }
    int year = GetEventYear(kEventBirth, 1);
    // Christening is consulted only when the birth year is 0, which GetEventYear also gives for a
    // missing or invalid date.
    if (year == 0) year = GetEventYear(kEventChristening, 1);
    if (year <= 0) return false;
    // The comparison is strict and uses years alone: with years 110 and a current year of 2020, a
    // birth in 1911 gives 109 and true, one in 1910 gives 110 and false.
    return Options().Clock->Today().Year - year < years;
}

std::string WABSIndividual::GetFullName(bool withTitles)
{
    auto name = GetName();
    return name ? name->GetFullName(withTitles) : std::string();
}

std::string WABSIndividual::GetDisplayName()
{
    std::string text = GetFullName(true);
    const WModelOptions& options = Options();
    if (!options.ShowIdentifierSuffix) return text;
    switch (options.IdentifierSuffixKind) {
    case 2: text += " (" + std::to_string(Index) + ")"; break;
    case 3: text += " {" + GetRefNumber() + "}"; break;
    // Any kind other than 2 or 3 shows the record identifier, so an unknown setting still yields a
    // suffix, such as " [I12]".
    default: text += " [" + GetIDText() + "]"; break;
    }
    return text;
}

std::string WABSIndividual::GetNameWithDates(bool useDisplayName)
{
    std::string text = useDisplayName ? GetDisplayName() : GetFullName(false);
    // The punctuation is fixed, so a person without birth and death data gets ", (b. , ), (d. , )"
    // after the name.
    text += ", (b. " + GetEventDateText(kEventBirth, 1) + ", " + GetEventPlaceText(kEventBirth, 1);
    text += "), (d. " + GetEventDateText(kEventDeath, 1) + ", " + GetEventPlaceText(kEventDeath, 1) + ")";
    return text;
}

std::string WABSIndividual::GetEventDateText(int kind, int n)
{
    auto event = GetEvent(kind, n);
    return event ? event->GetDateText() : std::string();
}

std::string WABSIndividual::GetEventPlaceText(int kind, int n)
{
    auto event = GetEvent(kind, n);
    return event ? event->GetPlaceText() : std::string();
}

std::string WABSIndividual::GetEventDatePlaceText(int kind, int n)
{
    auto event = GetEvent(kind, n);
    if (!event) return {};
    return event->GetDateText() + ", " + event->GetPlaceText();
}

bool WABSIndividual::HasEventDate(int kind, int n)
{
    auto event = GetEvent(kind, n);
    return event && event->HasDate();
}

int WABSIndividual::GetEventYear(int kind, int n)
{
    auto event = GetEvent(kind, n);
    // The validity test comes first because an event can hold a date that is present but invalid;
    // that counts as year 0 here.
    if (!event || !event->HasDate()) return 0;
    return event->GetDate()->GetYear();
}

std::string WABSIndividual::GetEventQualifierLetter(int kind, int n)
{
    auto event = GetEvent(kind, n);
    // The date belongs to the event, so the event must stay in scope until the letter has been
    // copied out. An invalid date is still asked for its letter.
    const WDate* date = event ? event->GetDate() : nullptr;
    return date ? date->GetQualifierLetter() : std::string();
}

bool WABSIndividual::HasLDSEvent(int kind)
{
    return GetLDSEvent(kind) != nullptr;
}

std::string WABSIndividual::GetLDSEventDateText(int kind)
{
    auto event = GetLDSEvent(kind);
    return event ? event->GetDateText() : std::string();
}

std::string WABSIndividual::GetLDSEventPlaceText(int kind, bool liveFlag)
{
    auto event = GetLDSEvent(kind);
    if (!event) return {};
    // "Live" needs an existing ordinance; without one the text is empty even when liveFlag is set.
    if (liveFlag && !event->HasTemple()) return "Live";
    return event->GetPlaceText();
}

std::unique_ptr<WDateDiff> WABSIndividual::GetAgeDiff(bool& estimated, std::string& suffix)
{
    estimated = false;
    suffix.clear();
    const bool standIns = Options().AgesFromChristeningBurial;

    // The events own their dates, so they stay alive until the difference is taken.
    std::unique_ptr<WABSVitEvent> startEvent = GetEvent(kEventBirth, 1);
    // A christening replaces the birth only when the setting allows it and the birth has no valid
    // date.
    if ((!startEvent || !startEvent->HasDate()) && standIns) {
        if (auto christening = GetEvent(kEventChristening, 1)) {
            startEvent = std::move(christening);
            estimated = true;
        }
    }
    const WDate* start = startEvent ? startEvent->GetDate() : nullptr;
    if (!start) {
        // Without a start date there is no age, so the mark set for a christening that has no date
        // is taken back.
        estimated = false;
        return nullptr;
    }

    std::unique_ptr<WABSVitEvent> endEvent = GetEvent(kEventDeath, 1);
    if (!endEvent || !endEvent->HasDate()) {
        // An undated death is dropped here, so that the end falls to a dated burial, if allowed,
        // or else to today.
        endEvent.reset();
        if (standIns) {
            auto burial = GetEvent(kEventBurial, 1);
            if (burial && burial->HasDate()) {
                endEvent = std::move(burial);
                estimated = true;
            }
        }
    }
    // Declared outside the branch because end may point to it until Compute has run.
    WDate today;
    const WDate* end = nullptr;
    if (endEvent) {
        end = endEvent->GetDate();
    } else {
        today.SetText("TODAY", *Options().Clock);
        end = &today;
        suffix = "?";
    }

    auto diff = std::make_unique<WDateDiff>();
    // Both outputs may already be set when this fails, so callers must test the returned pointer
    // before using them.
    if (!diff->Compute(start, end)) return nullptr;
    return diff;
}

int WABSIndividual::GetAge()
{
    bool estimated = false;
    std::string suffix;
    auto diff = GetAgeDiff(estimated, suffix);
    return diff ? diff->GetYears() : -1;
}

std::string WABSIndividual::GetAgeText()
{
    bool estimated = false;
    std::string suffix;
    auto diff = GetAgeDiff(estimated, suffix);
    // The limit applies to the text only: 110 years is still shown and 111 gives an empty text,
    // while GetAge returns 111.
    if (!diff || diff->GetYears() > kMaxShownAge) return {};
    std::string text = estimated ? "[" : "";
    text += diff->GetText();
    text += suffix;
    // The suffix goes inside the brackets, so an age from a christening to today reads as "[", the
    // difference, then "?]".
    if (estimated) text += "]";
    return text;
}

std::string WABSIndividual::GetCitationsText()
{
    return NumberedCitationsText(*this);
}

std::string WABSIndividual::GetNoteText()
{
    auto note = GetNote();
    return note ? note->GetText("\r\n") : std::string();
}

std::string WABSIndividual::GetGivenName()
{
    auto name = GetName();
    return name ? name->GetGivenName() : std::string();
}

std::string WABSIndividual::GetSurname()
{
    auto name = GetName();
    return name ? name->GetSurnameText() : std::string();
}

std::string WABSIndividual::GetChangeDateText()
{
    const WDate* date = GetChangeDate();
    return date ? date->GetDisplayText() : std::string();
}

namespace {

// The vital events and every other event, one at a time, until the test holds.
template <typename Test>
bool AnyEvent(WABSIndividual& person, Test test)
{
    for (int kind : {kEventBirth, kEventChristening, kEventDeath, kEventBurial}) {
        auto event = person.GetEvent(kind, 1);
        // The pointer is tested even after a positive count, since a reader may count an event and
        // still return none.
        if (event && test(*event)) return true;
    }
    const int others = person.GetEventCount(kEventOther);
    for (int n = 1; n <= others; ++n) {
        auto event = person.GetEvent(kEventOther, n);
        if (event && test(*event)) return true;
    }
    return false;
}

} // namespace

bool WABSIndividual::HasSources()
{
    if (GetCitationCount() > 0) return true;
    // The checks run from record to name to events and stop at the first hit, so events are built
    // only when the first two find nothing.
    if (auto name = GetName(); name && name->GetCitationCount() > 0) return true;
    return AnyEvent(*this, [](WABSVitEvent& event) { return event.GetCitationCount() > 0; });
}

bool WABSIndividual::HasNotes()
{
    // A record note counts only when its text is not empty, whereas a name's note counts by merely
    // existing.
    if (!GetNoteText().empty()) return true;
    if (auto name = GetName(); name && name->GetNote()) return true;
    return AnyEvent(*this, [](WABSVitEvent& event) { return event.HasNote(); });
}

} // namespace kinloom
