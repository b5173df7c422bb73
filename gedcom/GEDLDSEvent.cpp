/*
 * Turns one ordinance line of the mapped file and the lines below it into an event object. The
 * constructor walks the direct children once and keeps only pointers into the mapping, so the
 * owner collection has to outlive the event. Places, citations and notes are built from those
 * pointers anew on each request, while the date is built by LoadDate and then kept.
 */
#include "gedcom/GEDLDSEvent.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDPlace.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDLDSEvent::WGEDLDSEvent(const WGEDCollection& owner, const char* eventLine)
    : WABSLDSEvent(owner), Owner(owner), EventLine(eventLine)
{
    const char* end = Owner.TextEnd();
    // Only the first four characters decide the kind, so a longer tag that begins with SLGC still
    // counts as SLGC.
    std::string_view eventTag = GetTag(EventLine, end).substr(0, 4);
    Kind = eventTag == "SLGC" ? kLDSSealingToParents
         : eventTag == "ENDL" ? kLDSEndowment
         : (eventTag == "BAPL" || eventTag == "CONS") ? kLDSBaptism
         : 0;  // SLGS, sealing to spouse
    // n BAPL|ENDL|SLGC|SLGS +1 STAT +1 DATE +1 TEMP +1 PLAC +1 FAMC +1 SOUR +1 NOTE
    WGEDChildWalk walk(EventLine, end);
    while (const char* line = walk.Next()) {
        // Deeper lines belong to a child: a DATE or NOTE below a SOUR line would otherwise replace
        // the ordinance's own.
        if (!walk.IsDirectChild()) continue;
        std::string_view tag = GetTag(line, end);
        if (tag == "PLAC") PlaceLine = line;
        else if (tag == "TEMP") {
            PlaceLine = line;
            HasTempleFlag = true;
        }
        else if (tag == "TYPE") TypeValue = ValueAfterTagOf(line, end);
        else if (tag == "DATE") DateLine = line;
        else if (tag == "NOTE") NoteLine = line;
        else if (tag == "QUAL") QualLine = line;
        else if (tag == "ADDR") AddressLine = line;
        else if (tag == "CAUS") CauseLine = line;
        else if (tag == "STAT") StatusValue = ValueAfterTagOf(line, end);
        else if (tag == "SOUR") AddCitationLine(Citations, line);
    }
    if (TypeValue) EventName = Owner.ConvertText(GetLineValueView(TypeValue, end));
    CitationCount = static_cast<int>(Citations.size());
}

void WGEDLDSEvent::LoadDate()
{
    if (DateLoaded) return;
    // Set before the lookup, so an ordinance with nothing to show as a date is not searched again.
    DateLoaded = true;
    const char* end = Owner.TextEnd();
    const WClock& clock = *Options().Clock;
    // Without a date the status word ("COMPLETED", "CHILD") stands in, shown as it is.
    if (DateLine) Date = std::make_unique<WDate>(Owner.ConvertText(GetLineValueView(ValueAfterTagOf(DateLine, end), end)), clock);
    else if (StatusValue) Date = std::make_unique<WDate>(Owner.ConvertText(GetShortValue(StatusValue, end)), clock);
    else if (QualLine) Date = std::make_unique<WDate>(Owner.ConvertText(GetShortValue(TagStartOf(QualLine, end), end)), clock);
}

std::unique_ptr<WABSPlace> WGEDLDSEvent::GetPlace()
{
    return std::make_unique<WGEDPlace>(Owner, PlaceLine);
}

int WGEDLDSEvent::GetCitationCount() { return static_cast<int>(Citations.size()); }

std::unique_ptr<WABSCitation> WGEDLDSEvent::GetCitation(int n)
{
    // Citations are numbered from 1; 0 or a number past the count gives nullptr.
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

// Builds a whole note and drops it, so the answer comes from the same call as GetNote.
bool WGEDLDSEvent::HasNote() { return MakeNote(Owner, NoteLine) != nullptr; }

std::unique_ptr<WABSNote> WGEDLDSEvent::GetNote() { return MakeNote(Owner, NoteLine); }

std::string WGEDLDSEvent::GetStatusText()
{
    if (!StatusValue) return {};
    return Owner.ConvertText(GetLineValueView(StatusValue, Owner.TextEnd()));
}

} // namespace kinloom
