/*
 * Joins a citation's page, its note, the source's summary and the source's note into one text,
 * skipping a note or source that is absent.
 */
#include "model/ABSCitation.h"

#include "model/ABSNote.h"
#include "model/ABSSource.h"

namespace kinloom {

WABSCitation::~WABSCitation() = default;

namespace {

void AppendPart(std::string& text, const std::string& part)
{
    // The separator waits for earlier text, so an empty page leaves no leading comma.
    if (!text.empty()) text += ", ";
    text += part;
}

} // namespace

std::string WABSCitation::GetCitationText()
{
    std::string text = GetPage();
    if (auto note = GetNote()) AppendPart(text, note->GetText("\r\n"));
    if (auto source = GetSource()) {
        AppendPart(text, source->GetSummaryText());
        if (auto sourceNote = source->GetNote()) AppendPart(text, sourceNote->GetText("\r\n"));
    }
    return text;
}

} // namespace kinloom
