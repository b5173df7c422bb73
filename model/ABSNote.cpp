#include "model/ABSNote.h"

namespace kinloom {

namespace {

// Blanks and control characters (any byte up to the space) at either end go.
std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

} // namespace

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
