#pragma once
// Cutting blanks off the ends of a text. The result views the argument.
#include <string_view>

namespace kinloom {

// Without the blanks and control characters (any byte up to the space) at
// either end.
inline std::string_view TrimBlanks(std::string_view text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && static_cast<unsigned char>(text[begin]) <= ' ') ++begin;
    while (end > begin && static_cast<unsigned char>(text[end - 1]) <= ' ') --end;
    return text.substr(begin, end - begin);
}

// Without the spaces (only ' ') at either end: the padding of fixed-width fields.
inline std::string_view TrimSpaces(std::string_view text)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    return text;
}

} // namespace kinloom
