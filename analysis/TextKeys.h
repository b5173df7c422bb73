#pragma once
// Text keys for sorting and matching names: fixed 256-entry byte tables for
// upper case and accent removal, and the Soundex code. Pure functions on
// Windows-1252 text; the tables are constant, so they need no start-up step.
#include <string>
#include <string_view>

namespace kinloom {

// One byte through the Windows-1252 upper-case table (a-z, the accented
// lower-case letters, š, œ, ž and ÿ; ß and µ stay as they are).
unsigned char FastUpperCaseChar(unsigned char c);
// One byte through the accent table: accented letters become their plain
// letter (À..Æ to A, ç to c, ß to B, ...); every other byte stays.
unsigned char RemoveAccentsChar(unsigned char c);

std::string FastUpperCase(std::string_view text);
std::string RemoveAccents(std::string_view text);

// The four-character Soundex code ("P123" for Pfister, "L000" for Lee); the
// first character is kept (upper-cased when it is a..z), letters after it
// add their codes, and characters outside A..Z are passed over. Empty for an
// empty text.
std::string Soundex(std::string_view text);

} // namespace kinloom
