/*
 * Splits a combined condition text into condition pieces and AND/OR connectors, and joins them
 * back into text. Parse fills both stores, and the getters cut sign, kind and option out of the
 * stored piece on each call. A piece with a bad number therefore passes Parse and raises its error
 * when GetKind is asked. Format writes the stored pieces back unchanged, but any connector other
 * than "A" comes out as "O".
 */
#include "highlight/HLString.h"

#include "highlight/HighLighter.h"
#include "text/Error.h"

#include <cstdlib>
#include <limits>

namespace kinloom {

namespace {

std::string_view BeforeFirstColon(std::string_view piece)
{
    // Without a colon, find gives npos and substr then takes the whole piece.
    return piece.substr(0, piece.find(':'));
}

} // namespace

void WHLString::Clear()
{
    Conditions.clear();
    for (bool& connector : Connectors) connector = false;
}

void WHLString::Parse(std::string_view text)
{
    // Parse writes just the connectors the text has, so flags from an earlier text must be reset
    // first.
    Clear();
    if (text.empty()) return;
    std::size_t start = 0;
    for (int piece = 0;; ++piece) {
        const std::size_t semicolon = text.find(';', start);
        const std::string_view part = text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos
                                                                                             : semicolon - start);
        if (piece % 2 == 0) {
            // For "+13;A;-17:M" pieces 0 and 2 become conditions 0 and 1, and piece 1 sets
            // connector 0 to AND.
            Conditions.emplace_back(part);
        } else if (const int k = piece / 2; k < kMaxConnectors) {
            Connectors[k] = part == "A";
        }
        if (semicolon == std::string_view::npos) break;
        // After a trailing ";" start equals the text's length, which find and substr accept, so
        // one last empty piece is stored.
        start = semicolon + 1;
    }
}

bool WHLString::GetConnector(int i) const
{
    return i >= 0 && i < kMaxConnectors && Connectors[i];
}

std::string WHLString::GetConditionText(int i) const
{
    if (i < 0 || i >= GetCount()) return {};
    return Conditions[static_cast<std::size_t>(i)];
}

bool WHLString::IsNegated(int i) const
{
    const std::string piece = GetConditionText(i);
    return !piece.empty() && piece.front() == '-';
}

int WHLString::GetKind(int i) const
{
    const std::string piece = GetConditionText(i);
    const std::string_view number = BeforeFirstColon(piece);
    int kind = 0;
    if (!ParseDecimal(number, kind)) throw WError(ConversionErrorText(number));
    // No kind is that large; the absolute value of the smallest int does not exist.
    return kind == std::numeric_limits<int>::min() ? 0 : std::abs(kind);
}

std::string WHLString::GetOptionText(int i) const
{
    const std::string piece = GetConditionText(i);
    const std::size_t first = piece.find(':');
    if (first == std::string::npos) return {};
    const std::size_t second = piece.find(':', first + 1);
    return piece.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

std::string WHLString::FormatCondition(bool negated, int kind, std::string_view optionText)
{
    std::string text = (negated ? "-" : "+") + std::to_string(kind);
    if (!optionText.empty()) {
        text += ':';
        text += optionText;
    }
    return text;
}

std::string WHLString::Format() const
{
    std::string text;
    for (int i = 0; i < GetCount(); ++i) {
        if (i > 0) text += GetConnector(i - 1) ? ";A;" : ";O;";
        text += Conditions[static_cast<std::size_t>(i)];
    }
    return text;
}

} // namespace kinloom
