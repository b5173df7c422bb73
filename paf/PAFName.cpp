/*
 * Reads the parts of a PAF individual's name through its text links. The PAF 3/4 class stores only
 * pointers and follows the links again on each call, so its record must stay mapped while the name
 * is in use. The PAF 5 class does its work in the constructor: it locates the chained text record,
 * cuts the text to size, runs Split and keeps the parts as copies for the getters.
 */
#include "paf/PAFName.h"
#include "text/Trim.h"

#include "text/Encoding.h"
#include "paf/PAFCollection.h"

#include <algorithm>

namespace kinloom {

using namespace paf;

WPAFName::WPAFName(const WPAFCollection& owner) : WABSName(owner), Owner(owner) {}

WPAF34Name::WPAF34Name(const WPAFCollection& owner, const unsigned char* record, const unsigned char* extension)
    : WPAFName(owner), Record(record), Extension(extension)
{
}

std::string WPAF34Name::GetSurname()
{
    return DecodeUtf8(Owner.GetText(U32(Record + kInd34Surname)));
}

std::string WPAF34Name::GetGivenName()
{
    // Empty parts add no blank: "Ann", "" and "Lee" give "Ann Lee".
    std::string raw;
    for (int at : kInd34Given) {
        const std::string_view part = Owner.GetText(U32(Record + at));
        if (part.empty()) continue;
        if (!raw.empty()) raw += ' ';
        raw += part;
    }
    return DecodeUtf8(raw);
}

std::string WPAF34Name::GetPrefix()
{
    return Extension ? DecodeUtf8(Owner.GetText(U32(Extension + kExtPrefix))) : std::string();
}

std::string WPAF34Name::GetSuffix()
{
    return DecodeUtf8(Owner.GetText(U32(Record + kInd34Suffix)));
}

WPAF5Name::WPAF5Name(const WPAFCollection& owner, std::uint32_t nameLink) : WPAFName(owner)
{
    // With a dead link, or a head that cannot be located, all three parts stay empty strings.
    if (!IsLive(nameLink)) return;
    const WPAFMMF& file = owner.GetFile();
    const unsigned char* head = file.Span(nameLink, WPAFLayout::kChainText);
    if (!head) return;
    // The text is as long as the record says, cut at the end of the file.
    const std::uint64_t start = std::uint64_t(nameLink) + WPAFLayout::kChainText;
    // The subtraction is unsigned, so it must come after the head check. A stored length of 40
    // with 25 bytes left in the file gives 25.
    const std::uint64_t length = std::min<std::uint64_t>(U16(head + WPAFLayout::kChainLength), file.FileSize() - start);
    const unsigned char* text = length ? file.Span(start, length) : nullptr;
    std::string_view name = text ? std::string_view(reinterpret_cast<const char*>(text), length) : std::string_view();
    // PAF 5 rewrites a shorter name over a longer one and keeps the old
    // length: the name ends at its first zero byte, whatever the count says.
    name = name.substr(0, name.find('\0'));
    Parts parts = Split(name);
    Given = std::move(parts.Given);
    Surname = std::move(parts.Surname);
    Suffix = std::move(parts.Suffix);
}

// For "John /Smith/ Jr" the slashes are at 5 and 11, which gives "John", "Smith" and "Jr". Text
// without a slash is all given names; a third slash stays in the suffix.
WPAF5Name::Parts WPAF5Name::Split(std::string_view text)
{
    Parts parts;
    const std::size_t first = text.find('/');
    if (first == std::string_view::npos) {
        parts.Given = std::string(TrimBlanks(DecodeUtf8(text)));
        return parts;
    }
    parts.Given = std::string(TrimBlanks(DecodeUtf8(text.substr(0, first))));
    const std::size_t second = text.find('/', first + 1);
    if (second == std::string_view::npos) {
        parts.Surname = DecodeUtf8(text.substr(first + 1));
        return parts;
    }
    parts.Surname = DecodeUtf8(text.substr(first + 1, second - first - 1));
    parts.Suffix = std::string(TrimBlanks(DecodeUtf8(text.substr(second + 1))));
    return parts;
}

} // namespace kinloom
