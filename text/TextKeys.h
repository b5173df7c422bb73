#pragma once
// Keys for sorting, matching and cutting UTF-8 text: case and accent folding
// (Unicode case folding, normalisation and mark removal come from utf8proc),
// Soundex over the Latin letters, and cuts that never split a character.
// Pure functions; ASCII text takes a fast path that touches no table.
#include <cstddef>
#include <string>
#include <string_view>

namespace kinloom {

// Upper case, character by character (simple Unicode upper-case mapping).
std::string FastUpperCase(std::string_view text);

// The text without its accents and other combining marks ("Åström" gives
// "Astrom"); letters without a decomposition stay as they are.
std::string RemoveAccents(std::string_view text);

// The key a text column sorts by: case folded (ß gives SS), compatibility
// forms and accents removed, the Latin letters in upper case, then compared
// byte by byte, that is in code point order. Latin names sort as before among
// the A..Z letters (Åström with the A's, Øster with the O's); other scripts
// sort after Latin in code point order. Cut to at most maxBytes bytes at a
// character boundary.
std::string MakeSortKey(std::string_view text, std::size_t maxBytes = std::string::npos);

// Equal, less or greater (0, -1, 1) without regard to case.
int CompareNoCase(std::string_view a, std::string_view b);

// The four-character Soundex code of the Latin letters after accent removal:
// "Pfister" P123, "Lee" L000, "Müller" M460, "O'Hara" O600. The first
// character is kept (a text led by digits keeps its digit: "1812" gives
// 1000); a name with no Latin letter, in another script, gives the empty code,
// as does an empty text.
std::string Soundex(std::string_view text);

// The length of the longest prefix of text that is at most maxBytes long and
// does not end inside a UTF-8 sequence.
std::size_t CutLength(std::string_view text, std::size_t maxBytes);
inline std::string_view CutAtCharBoundary(std::string_view text, std::size_t maxBytes)
{
    return text.substr(0, CutLength(text, maxBytes));
}

// The first count characters (code points) of text.
std::string_view FirstCharacters(std::string_view text, std::size_t count);

} // namespace kinloom
