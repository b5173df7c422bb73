/*
 * Finds the lines under one NAME line in a single pass at construction, and cuts texts out only
 * when a getter asks. Given name, surname and fallback suffix are slices of the same NAME value,
 * split at its slashes. Each text is converted once and kept in an optional, so an empty result
 * also counts as computed. Citations and notes are built anew on each call from the stored line
 * pointers.
 */
#include "gedcom/GEDName.h"
#include "text/Trim.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDName::WGEDName(const WGEDCollection& owner, const char* nameLine)
    : WABSName(owner), Owner(owner), NameLine(nameLine), NameValue(ValueAfterTagOf(nameLine, owner.TextEnd()))
{
    // n NAME <NAME_PERSONAL> +1 NPFX +1 GIVN +1 SURN +1 NSFX +1 NOTE +1 SOUR
    const char* end = Owner.TextEnd();
    WGEDChildWalk walk(NameLine, end);
    while (const char* line = walk.Next()) {
        // A NOTE under a SOUR line lies two levels down and belongs to the citation, so it must
        // not be taken for the name's own.
        if (!walk.IsDirectChild()) continue;
        std::string_view tag = GetTag(line, end);
        // Of repeated tags the last line wins; only SOUR lines accumulate.
        if (tag == "NOTE") NoteLine = line;
        else if (tag == "SURN") SurnameValue = ValueAfterTagOf(line, end);
        else if (tag == "GIVN") GivenValue = ValueAfterTagOf(line, end);
        else if (tag == "NPFX") PrefixValue = ValueAfterTagOf(line, end);
        else if (tag == "NSFX") SuffixValue = ValueAfterTagOf(line, end);
        else if (tag == "SOUR") AddCitationLine(Citations, line);
    }
    CitationCount = static_cast<int>(Citations.size());
}

std::string_view WGEDName::GetNameValue() const
{
    return GetLineValueView(NameValue, Owner.TextEnd());
}

std::string WGEDName::GetGivenName()
{
    if (!Given) {
        std::string_view v = GetNameValue();
        std::string_view given;
        // Without a slash find gives npos, so the whole value becomes the given name.
        if (!v.empty() && v.front() != '/') {
            // John /Smith/ Jr.
            given = TrimBlanks(v.substr(0, v.find('/')));
        } else if (!v.empty()) {
            // /Smith/ John: the surname comes first
            const std::size_t second = v.find('/', 1);
            // In "/Smith/ John" second is 6 and the rest " John" is trimmed to "John"; with no
            // closing slash the given name stays empty.
            if (second != std::string_view::npos) given = TrimBlanks(v.substr(second + 1));
        }
        Given = Owner.ConvertText(given);
    }
    return *Given;
}

std::string WGEDName::GetSurname()
{
    if (!Surname) {
        std::string_view v = GetNameValue();
        std::string_view surname;
        const std::size_t first = v.find('/');
        if (first != std::string_view::npos) {
            const std::size_t second = v.find('/', first + 1);
            // For "John /Smith/ Jr." first is 5 and second 11, giving the 5 characters "Smith"; an
            // unclosed surname runs to the end of the value.
            surname = second == std::string_view::npos ? v.substr(first + 1)
                                                       : v.substr(first + 1, second - first - 1);
        }
        Surname = Owner.ConvertText(surname);
    }
    return *Surname;
}

std::string WGEDName::GetPrefix()
{
    if (!Prefix) Prefix = PrefixValue ? Owner.ConvertText(GetLineValueView(PrefixValue, Owner.TextEnd())) : std::string();
    return *Prefix;
}

std::string WGEDName::GetSuffix()
{
    if (!Suffix) {
        // An NSFX line takes precedence even when its value is empty.
        if (SuffixValue) {
            Suffix = Owner.ConvertText(GetLineValueView(SuffixValue, Owner.TextEnd()));
        } else {
            // The text after the surname, its leading space kept; with the
            // surname first that text is the given name instead.
            std::string_view v = GetNameValue();
            std::string_view suffix;
            const std::size_t first = v.find('/');
            if (!v.empty() && v.front() != '/' && first != std::string_view::npos) {
                const std::size_t second = v.find('/', first + 1);
                // A closing slash at the very end is fine: substr at the value's length yields an
                // empty suffix.
                if (second != std::string_view::npos) suffix = v.substr(second + 1);
            }
            Suffix = Owner.ConvertText(suffix);
        }
    }
    return *Suffix;
}

std::unique_ptr<WABSCitation> WGEDName::GetCitation(int n)
{
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

std::unique_ptr<WABSNote> WGEDName::GetNote() { return MakeNote(Owner, NoteLine); }

} // namespace kinloom
