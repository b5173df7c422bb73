/*
 * Names the kind of an event and gives access to the details below its line. The constructor
 * classifies the tag, then walks the event's subordinate lines once and keeps pointers to the ones
 * it knows. Places, notes, citations and the description are built from those pointers on each
 * request, whereas the date is made once, by the first LoadDate call.
 */
#include "gedcom/GEDVitEvent.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDPlace.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

namespace {

struct EventTag {
    std::string_view Tag;
    int Kind;
    const char* Label;
};

// The vital events first, then the other events in the order the views list them.
constexpr EventTag kEventTags[] = {
    {"BIRT", kEventBirth, ""},
    {"DEAT", kEventDeath, ""},
    {"CHR", kEventChristening, ""},
    {"BURI", kEventBurial, ""},
    {"BAPM", kEventBaptism, "Baptism"},
    {"EVEN", kEventOther, "Event"},
    {"SSN", kEventOther, "SSN"},
    {"DIV", kEventOther, "Divorce"},
    {"ENGA", kEventOther, "Engagement"},
    {"CHRA", kEventOther, "Adult Christening"},
    {"PROB", kEventOther, "Probate"},
    {"MARB", kEventOther, "Marriage Banns"},
    {"MARC", kEventOther, "Marriage Contract"},
    {"EDUC", kEventOther, "Education"},
    {"GRAD", kEventOther, "Graduation"},
    {"CONF", kEventOther, "Confirmation"},
    {"EMIG", kEventOther, "Emigration"},
    {"NCHI", kEventOther, "Children Count"},
    {"RELI", kEventOther, "Religion"},
    {"IMMI", kEventOther, "Immigration"},
    {"RESI", kEventOther, "Residence"},
    {"NATI", kEventOther, "Nationality"},
    {"RETI", kEventOther, "Retirement"},
    {"WILL", kEventOther, "Will"},
    {"CONL", kEventOther, "Confirmation LDS"},
    {"TITL", kEventOther, "Nobility Title"},
    {"ANUL", kEventOther, "Annulment"},
    {"CREM", kEventOther, "Cremation"},
    {"FCOM", kEventOther, "First Communion"},
    {"ORDN", kEventOther, "Ordinance"},
    {"ASSO", kEventOther, "Associates"},
    {"ADOP", kEventOther, "Adoption"},
    {"PROP", kEventOther, "Property"},
    {"DSCR", kEventOther, "Phyical Description"},
    {"BLES", kEventOther, "Blessing"},
    {"CENS", kEventOther, "Census"},
    {"MARS", kEventOther, "Marriage Settlement"},
    {"CAST", kEventOther, "Caste"},
    {"OCCU", kEventOther, "Occupation"},
    {"NATU", kEventOther, "Naturalization"},
};
// Index into kEventTags. The four vital rows before it are skipped by IsGEDOtherEventTag, so a row
// inserted ahead of BAPM must move this number too.
constexpr int kFirstOtherEvent = 4;  // BAPM

// Event tags are compared as the record-level tests read them: at most four letters.
std::string_view ShortTag(std::string_view tag)
{
    // A long spelling such as "OCCUPATION" becomes "OCCU" and finds its row; "CHR" stays as it is.
    // A table tag of more than four letters could not match.
    return tag.substr(0, 4);
}

} // namespace

int GEDEventKind(std::string_view tag, std::string& label)
{
    tag = ShortTag(tag);
    for (const EventTag& e : kEventTags) {
        if (e.Tag == tag) {
            label = e.Label;
            return e.Kind;
        }
    }
    // The caller may pass a string already in use, so an unknown tag must wipe it rather than
    // leave an earlier label.
    label.clear();
    return kEventOther;
}

bool IsGEDOtherEventTag(std::string_view tag)
{
    tag = ShortTag(tag);
    for (int i = kFirstOtherEvent; i < static_cast<int>(std::size(kEventTags)); ++i)
        if (kEventTags[i].Tag == tag) return true;
    return false;
}

WGEDVitEvent::WGEDVitEvent(const WGEDCollection& owner, const char* eventLine)
    : WABSVitEvent(owner), Owner(owner), EventLine(eventLine)
{
    const char* end = Owner.TextEnd();
    // The table's label serves as the default name until the TYPE line, if there is one, replaces
    // it after the walk.
    Kind = GEDEventKind(GetTag(EventLine, end), EventName);
    // n <EVENT> [Y|<NULL>] +1 TYPE +1 DATE +1 PLAC +1 ADDR +1 CAUS +1 NOTE +1 SOUR
    WGEDChildWalk walk(EventLine, end);
    while (const char* line = walk.Next()) {
        // Deeper lines belong to a child: without this test a DATE below a SOUR line would replace
        // the event's own date.
        if (!walk.IsDirectChild()) continue;
        std::string_view tag = GetTag(line, end);
        // A repeated tag overwrites the pointer, so the last PLAC, DATE or NOTE line counts. SOUR
        // lines are collected instead.
        if (tag == "PLAC") PlaceLine = line;
        else if (tag == "TYPE") TypeValue = ValueAfterTagOf(line, end);
        else if (tag == "DATE") DateLine = line;
        else if (tag == "NOTE") NoteLine = line;
        else if (tag == "ADDR") AddressLine = line;
        else if (tag == "CAUS") CauseLine = line;
        else if (tag == "SOUR") AddCitationLine(Citations, line);
    }
    // An EVEN line with TYPE "Military" is thus named "Military" instead of "Event".
    if (TypeValue) EventName = Owner.ConvertText(GetLineValueView(TypeValue, end));
    CitationCount = static_cast<int>(Citations.size());
}

void WGEDVitEvent::LoadDate()
{
    if (DateLoaded) return;
    // Set before the test for a DATE line, so an undated event is settled by the first call as
    // well and Date is left untouched.
    DateLoaded = true;
    if (!DateLine) return;
    const char* end = Owner.TextEnd();
    Date = std::make_unique<WDate>(Owner.ConvertText(GetLineValueView(ValueAfterTagOf(DateLine, end), end)),
                                   *Options().Clock);
}

std::string WGEDVitEvent::GetDescription()
{
    const char* end = Owner.TextEnd();
    // Value and cause are joined as the file's raw bytes and converted together at the end;
    // converting a part earlier would convert it twice.
    std::string text(GetLineValueView(ValueAfterTag(EventLine, end), end));
    if (CauseLine) {
        std::string_view cause = GetLineValueView(ValueAfterTagOf(CauseLine, end), end);
        // "Y, Cancer"; a death without a value reads "Cancer", not ", Cancer".
        if (!cause.empty()) {
            if (!text.empty()) text += ", ";
            text += cause;
        }
    }
    return Owner.ConvertText(text);
}

std::unique_ptr<WABSPlace> WGEDVitEvent::GetPlace()
{
    if (!PlaceLine) return nullptr;
    return std::make_unique<WGEDPlace>(Owner, PlaceLine);
}

int WGEDVitEvent::GetCitationCount() { return static_cast<int>(Citations.size()); }

std::unique_ptr<WABSCitation> WGEDVitEvent::GetCitation(int n)
{
    // n is 1-based: with three citations, n = 3 reads Citations[2], while 0 and 4 give nullptr.
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

// Builds the note and drops it, so the answer agrees with GetNote, at the cost of making the note.
bool WGEDVitEvent::HasNote() { return MakeNote(Owner, NoteLine) != nullptr; }

std::unique_ptr<WABSNote> WGEDVitEvent::GetNote() { return MakeNote(Owner, NoteLine); }

} // namespace kinloom
