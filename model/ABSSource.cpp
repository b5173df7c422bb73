#include "model/ABSSource.h"

#include "model/ABSNote.h"

namespace kinloom {

WABSSource::~WABSSource() = default;

std::string WABSSource::GetRecordText()
{
    return {};
}

std::unique_ptr<WABSNote> WABSSource::GetNoteObject()
{
    return GetNote();
}

std::string WABSSource::GetSummaryText()
{
    // Each part goes on one line: line feeds vanish, carriage returns become spaces.
    std::string text;
    for (const std::string& value :
         {GetAuthor(), GetTitle(), GetPublication(), GetCallNumber(), GetAbbreviation()}) {
        if (value.empty()) continue;
        text += ", ";
        for (char c : value) {
            if (c == '\n') continue;
            text += (c == '\r') ? ' ' : c;
        }
    }
    return text.size() >= 2 ? text.substr(2) : std::string();
}

} // namespace kinloom
