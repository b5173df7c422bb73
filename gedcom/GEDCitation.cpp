/*
 * Picks the PAGE and NOTE lines out of one SOUR structure at construction and turns them into text
 * or a note object on request. GetSource works from the SOUR line itself.
 */
#include "gedcom/GEDCitation.h"

#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDSource.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDCitation::WGEDCitation(const WGEDCollection& owner, const char* sourLine) : Owner(owner), CitationLine(sourLine)
{
    // n SOUR @<XREF:SOUR>@ +1 PAGE <WHERE_WITHIN_SOURCE> +1 NOTE
    const char* end = Owner.TextEnd();
    WGEDChildWalk walk(CitationLine, end);
    while (const char* line = walk.Next()) {
        // Deeper lines are skipped, so a NOTE nested under another child is not taken for the
        // citation's own.
        if (!walk.IsDirectChild()) continue;
        std::string_view tag = GetTag(line, end);
        // With several PAGE lines the last one is kept.
        if (tag == "PAGE") PageValue = ValueAfterTagOf(line, end);
        else if (tag == "NOTE") NoteLine = line;
    }
}

std::string WGEDCitation::GetPage()
{
    if (!PageValue) return {};
    return Owner.ConvertText(GetLineValueView(PageValue, Owner.TextEnd()));
}

std::unique_ptr<WABSNote> WGEDCitation::GetNote() { return MakeNote(Owner, NoteLine); }

std::unique_ptr<WABSSource> WGEDCitation::GetSource() { return MakeSource(Owner, CitationLine); }

} // namespace kinloom
