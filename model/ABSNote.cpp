/*
 * Collects a note's lines and joins them; only lines after the first are trimmed, so with
 * separator "|" the lines " a" and " b" give " a|b".
 */
#include "model/ABSNote.h"
#include "text/Trim.h"

namespace kinloom {

void WABSNote::AddLine(std::string_view text)
{
    if (!text.empty()) Lines.emplace_back(text);
}

std::string WABSNote::GetText(std::string_view separator) const
{
    std::string text;
    for (std::size_t i = 0; i < Lines.size(); ++i) {
        if (i == 0) {
            text = Lines[0];
        } else {
            text += separator;
            text += TrimBlanks(Lines[i]);
        }
    }
    return text;
}

} // namespace kinloom
