/*
 * Reads a place line and its direct NOTE and SOUR children at construction, keeping only pointers.
 * The getters convert the text, or build a citation or note, afresh on each call.
 */
#include "gedcom/GEDPlace.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDPlace::WGEDPlace(const WGEDCollection& owner, const char* placeLine)
    : WABSPlace(owner), Owner(owner), PlaceLine(placeLine)
{
    // Without a line the pointers stay null and the citation list empty, so the getters give an
    // empty text, no citation and no note.
    if (!PlaceLine) return;
    // n PLAC <PLACE_NAME> +1 SOUR +1 NOTE
    const char* end = Owner.TextEnd();
    PlaceValue = ValueAfterTagOf(PlaceLine, end);
    WGEDChildWalk walk(PlaceLine, end);
    while (const char* line = walk.Next()) {
        if (!walk.IsDirectChild()) continue;
        std::string_view tag = GetTag(line, end);
        if (tag == "NOTE") NoteLine = line;
        else if (tag == "SOUR") AddCitationLine(Citations, line);
    }
    CitationCount = static_cast<int>(Citations.size());
}

std::string WGEDPlace::GetPlaceText()
{
    if (!PlaceValue) return {};
    return Owner.ConvertText(GetLineValueView(PlaceValue, Owner.TextEnd()));
}

std::unique_ptr<WABSCitation> WGEDPlace::GetCitation(int n)
{
    // n counts from 1, so citation 1 is element 0.
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

std::unique_ptr<WABSNote> WGEDPlace::GetNote() { return MakeNote(Owner, NoteLine); }

} // namespace kinloom
