#pragma once
// The core keeps every text as 8-bit Windows-1252. These fixed tables convert
// at the edges: Unicode code points from UTF-8 files into the code page ('?'
// for what it cannot hold), and code-page text into UTF-8 for the command-line
// tool and the desktop program.
#include <string>
#include <string_view>

namespace kinloom {

// The code point of one Windows-1252 byte (undefined bytes map to themselves).
char32_t Windows1252ToUnicode(unsigned char c);

// The Windows-1252 byte for a code point, or '?' when the code page has none.
char UnicodeToWindows1252(char32_t cp);

// Whole-text conversion of Windows-1252 text to UTF-8.
std::string Windows1252ToUtf8(std::string_view text);

// Whole-text conversion of UTF-8 to Windows-1252; malformed or cut
// sequences become '?'.
std::string Utf8ToWindows1252(std::string_view text);

} // namespace kinloom
