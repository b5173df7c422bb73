#pragma once
// Character sets of genealogy files and their decoders. Every reader decodes
// its file's bytes once, where a record hands a text out, and the rest of the
// program sees UTF-8 only. Each decoder takes any bytes and returns valid
// UTF-8: nothing is cut off and nothing is read past the text given.
//
// This folder sits at the bottom of the core and includes nothing else of it.
#include <cstddef>
#include <string>
#include <string_view>

namespace kinloom {

enum class WTextEncoding {
    Unknown,      // no or an unrecognised CHAR: UTF-8 when a text is valid UTF-8, else Windows-1252
    Ansel,        // ANSEL (ANSI Z39.47) as GEDCOM uses it
    Utf8,
    Windows1252,  // "ANSI"
    Cp437,        // IBM PC / MS-DOS code page 437
    Latin1,       // ISO-8859-1
};

// The encoding a GEDCOM CHAR value names ("ANSEL", "UTF-8", "UTF8",
// "UNICODE", "ANSI", "WINDOWS", "IBM WINDOWS", "IBMPC", "IBM PC", "IBM DOS",
// "MSDOS", "LATIN1", "ISO-8859-1", ...); case and surrounding blanks do not
// matter. Unknown for anything else (ASCII included: its bytes are valid
// UTF-8, and an 8-bit byte in a file that says ASCII is most likely ANSI).
WTextEncoding EncodingFromCharName(std::string_view name);

// A short name for the encoding, as the file information shows it.
const char* EncodingName(WTextEncoding encoding);

// The text in UTF-8, decoded from the given encoding.
std::string DecodeText(WTextEncoding encoding, std::string_view bytes);

// ANSEL: the single-byte letters and signs, and combining marks (written
// before their base letter) composed with that letter into the precomposed
// character where Unicode has one, else kept as combining marks after it. A
// zero byte ends the text. Bytes ANSEL leaves undefined in 0x80..0xA0 are
// taken as Windows-1252 (files that say ANSEL and hold ANSI); the others
// become U+FFFD.
std::string DecodeAnsel(std::string_view bytes);

// UTF-8, checked: every ill-formed sequence (a stray continuation byte, a
// sequence cut short, an overlong form, a surrogate, a value above
// U+10FFFF) becomes one U+FFFD. Valid text comes back unchanged.
std::string DecodeUtf8(std::string_view bytes);

std::string DecodeWindows1252(std::string_view bytes);
std::string DecodeCp437(std::string_view bytes);
std::string DecodeLatin1(std::string_view bytes);

// True when every byte is below 0x80.
bool IsAscii(std::string_view bytes);
// True when the bytes are well-formed UTF-8.
bool IsValidUtf8(std::string_view bytes);

// Appends the UTF-8 form of a code point (U+FFFD for a surrogate or a value
// above U+10FFFF).
void AppendUtf8(std::string& out, char32_t cp);

} // namespace kinloom
