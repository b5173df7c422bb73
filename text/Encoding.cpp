/*
 * Turns bytes in one of several character sets into UTF-8, and picks the set from the name a file
 * gives. A name goes through EncodingFromCharName to an enum value, and DecodeText sends the bytes
 * to the decoder for it, or judges the bytes themselves when the set is unknown. The decoders
 * build their output through AppendUtf8, which replaces code points that UTF-8 cannot carry, and
 * most of them return pure ASCII unchanged after a quick scan. ANSEL needs more work, because its
 * marks come before their letter while Unicode wants them after it. The functions share constant
 * tables and keep no state between calls.
 */
#include "text/Encoding.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <utf8proc.h>

namespace kinloom {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// 0x80..0x9F are the only bytes where Windows-1252 differs from Latin-1; its
// five undefined bytes stay the C1 controls of the same value.
constexpr std::array<char16_t, 32> kWindows1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Code page 437, bytes 0x80..0xFF.
constexpr std::array<char16_t, 128> kCp437High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9, 0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248, 0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// ANSEL's graphic characters 0xA1..0xCF (0 = undefined), with the GEDCOM
// additions (empty and black box, ß) and the later MARC-8 ones (ß at 0xC7, €).
constexpr std::array<char16_t, 0x2F> kAnselSpecials = {
    /* A1 */ 0x0141, 0x00D8, 0x0110, 0x00DE, 0x00C6, 0x0152, 0x02B9, 0x00B7, 0x266D, 0x00AE, 0x00B1, 0x01A0, 0x01AF, 0x02BC, 0,
    /* B0 */ 0x02BB, 0x0142, 0x00F8, 0x0111, 0x00FE, 0x00E6, 0x0153, 0x02BA, 0x0131, 0x00A3, 0x00F0, 0, 0x01A1, 0x01B0, 0x25A1, 0x25A0,
    /* C0 */ 0x00B0, 0x2113, 0x2117, 0x00A9, 0x266F, 0x00BF, 0x00A1, 0x00DF, 0x20AC, 0, 0, 0, 0, 0x0065, 0x006F, 0x00DF};

// ANSEL's combining marks 0xE0..0xFE (0 = undefined).
constexpr std::array<char16_t, 0x1F> kAnselMarks = {
    /* E0 */ 0x0309, 0x0300, 0x0301, 0x0302, 0x0303, 0x0304, 0x0306, 0x0307,
    /* E8 */ 0x0308, 0x030C, 0x030A, 0xFE20, 0xFE21, 0x0315, 0x030B, 0x0310,
    /* F0 */ 0x0327, 0x0328, 0x0323, 0x0324, 0x0325, 0x0333, 0x0332, 0x0326,
    /* F8 */ 0x031C, 0x032E, 0xFE22, 0xFE23, 0, 0, 0x0313};

// Zero means "not a mark", for bytes outside the range as well as for the undefined 0xFC and 0xFD.
// DecodeAnsel uses the result as its condition, so those bytes go on to AnselChar and come out as
// U+FFFD.
char32_t AnselMark(unsigned char c)
{
    return c >= 0xE0 && c <= 0xFE ? kAnselMarks[c - 0xE0] : 0;
}

// A base character of ANSEL (anything but a mark) as a code point.
char32_t AnselChar(unsigned char c)
{
    if (c < 0x80) return c;
    if (c < 0xA0) return kWindows1252High[c - 0x80];
    if (c == 0xA0) return 0x00A0;
    if (c <= 0xCF) {
        // The table starts at 0xA1, so 0xA1 is index 0 and 0xCF the last, 0x2E. A zero entry must
        // be replaced here, or an undefined byte would put a NUL character into the text.
        const char32_t cp = kAnselSpecials[c - 0xA1];
        return cp ? cp : kReplacement;
    }
    return kReplacement;
}

// Appends a base character and the marks written before it, composed into
// one precomposed character where Unicode has one.
void AppendComposed(std::string& out, const std::string& decomposed)
{
    // utf8proc_map allocates the result with malloc and hands it over, hence the free below;
    // freeing null after a failure does nothing. The length is passed explicitly, so the input
    // needs no terminator.
    utf8proc_uint8_t* composed = nullptr;
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(decomposed.data()),
                     static_cast<utf8proc_ssize_t>(decomposed.size()), &composed,
                     static_cast<utf8proc_option_t>(UTF8PROC_STABLE | UTF8PROC_COMPOSE));
    // A negative count is an error code. The uncomposed text is then appended instead, so the
    // letter and its marks are not lost.
    if (n >= 0 && composed) out.append(reinterpret_cast<const char*>(composed), static_cast<std::size_t>(n));
    else out += decomposed;
    std::free(composed);
}

// The length of the well-formed UTF-8 sequence at i, or 0 when it is not one;
// then bad is the number of bytes the ill-formed part takes (at least one).
std::size_t Utf8SequenceLength(std::string_view s, std::size_t i, std::size_t& bad)
{
    // Plain char may be signed, so bytes are compared as unsigned; otherwise 0xC3 would be
    // negative and match none of the ranges.
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    std::size_t need = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // range of the first continuation byte
    // The lead byte fixes how many bytes follow, and lo and hi narrow the first of them. 0xC0 and
    // 0xC1 are left out because they could only start overlong forms. After 0xE0 and 0xF0 the
    // raised lo bars overlong forms, after 0xED the lowered hi bars surrogates, and after 0xF4 it
    // bars values above U+10FFFF.
    if (c >= 0xC2 && c <= 0xDF) need = 1;
    else if (c == 0xE0) { need = 2; lo = 0xA0; }
    else if (c == 0xED) { need = 2; hi = 0x9F; }
    else if (c >= 0xE1 && c <= 0xEF) need = 2;
    else if (c == 0xF0) { need = 3; lo = 0x90; }
    else if (c == 0xF4) { need = 3; hi = 0x8F; }
    else if (c >= 0xF1 && c <= 0xF3) need = 3;
    else { bad = 1; return 0; }
    std::size_t k = 1;
    for (; k <= need; ++k) {
        if (i + k >= s.size()) break;
        const unsigned char cc = byte(i + k);
        const bool ok = k == 1 ? (cc >= lo && cc <= hi) : (cc >= 0x80 && cc <= 0xBF);
        if (!ok) break;
    }
    // k passes need only when all continuation bytes fitted. For E2 82 41 the loop stops at k = 2
    // on 0x41, so bad is 2 and the letter A is left for the next step.
    if (k > need) return need + 1;
    bad = k;  // the lead byte and the continuation bytes that fitted
    return 0;
}

// A code page whose upper half is the table.
std::string DecodeByTable(std::string_view bytes, const std::array<char16_t, 128>& high)
{
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char c : bytes) {
        if (c < 0x80) out += static_cast<char>(c);
        else AppendUtf8(out, high[c - 0x80]);
    }
    return out;
}

// Strips blanks at both ends, plus a CR at the end, and raises ASCII letters to capitals without
// using the locale: " ansel\r" becomes "ANSEL". Blanks inside the name stay, which is why
// EncodingFromCharName lists "IBM PC" and "IBMPC" separately.
std::string Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
    return out;
}

} // namespace

bool IsAscii(std::string_view bytes)
{
    const char* p = bytes.data();
    std::size_t n = bytes.size();
    // Tests eight bytes at once: the mask picks the top bit of each, so byte order does not
    // matter. memcpy is used because p need not be aligned for a 64-bit read. The loop after it
    // handles the up to seven bytes left.
    while (n >= 8) {
        std::uint64_t w;
        std::memcpy(&w, p, 8);
        if (w & 0x8080808080808080ull) return false;
        p += 8;
        n -= 8;
    }
    while (n--)
        if (static_cast<unsigned char>(*p++) >= 0x80) return false;
    return true;
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) { ++i; continue; }
        std::size_t bad = 0;
        const std::size_t len = Utf8SequenceLength(bytes, i, bad);
        if (len == 0) return false;
        i += len;
    }
    return true;
}

void AppendUtf8(std::string& out, char32_t cp)
{
    // Replacing bad values first keeps the output valid UTF-8 whatever a caller passes, and bounds
    // the four-byte branch below.
    if ((cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) cp = kReplacement;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Six bits go into each continuation byte and the rest into the lead byte. U+20AC gives E0
        // | 2, 80 | 02 and 80 | 2C, which is E2 82 AC.
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

WTextEncoding EncodingFromCharName(std::string_view name)
{
    const std::string n = Trimmed(name);
    if (n == "ANSEL") return WTextEncoding::Ansel;
    if (n == "UTF-8" || n == "UTF8" || n == "UNICODE") return WTextEncoding::Utf8;
    if (n == "ANSI" || n == "WINDOWS" || n == "IBM WINDOWS" || n == "IBMWINDOWS" || n == "WINDOWS-1252" ||
        n == "CP1252" || n == "CP-1252")
        return WTextEncoding::Windows1252;
    if (n == "IBMPC" || n == "IBM PC" || n == "IBM DOS" || n == "IBMDOS" || n == "MSDOS" || n == "MS-DOS" ||
        n == "CP437" || n == "IBM437")
        return WTextEncoding::Cp437;
    if (n == "LATIN1" || n == "LATIN-1" || n == "ISO-8859-1" || n == "ISO8859-1" || n == "ISO-LATIN-1")
        return WTextEncoding::Latin1;
    return WTextEncoding::Unknown;
}

const char* EncodingName(WTextEncoding encoding)
{
    // With no default label, compilers can warn when a new enum value is not handled. Unknown
    // leaves the switch and gets the text below, which names the two sets DecodeText chooses
    // between.
    switch (encoding) {
    case WTextEncoding::Ansel: return "ANSEL";
    case WTextEncoding::Utf8: return "UTF-8";
    case WTextEncoding::Windows1252: return "Windows-1252";
    case WTextEncoding::Cp437: return "IBM PC (code page 437)";
    case WTextEncoding::Latin1: return "ISO-8859-1";
    case WTextEncoding::Unknown: break;
    }
    return "UTF-8 or Windows-1252";
}

std::string DecodeText(WTextEncoding encoding, std::string_view bytes)
{
    switch (encoding) {
    case WTextEncoding::Ansel: return DecodeAnsel(bytes);
    case WTextEncoding::Utf8: return DecodeUtf8(bytes);
    case WTextEncoding::Windows1252: return DecodeWindows1252(bytes);
    case WTextEncoding::Cp437: return DecodeCp437(bytes);
    case WTextEncoding::Latin1: return DecodeLatin1(bytes);
    case WTextEncoding::Unknown: break;
    }
    // The choice is made afresh for each text, so two texts of one file may be read differently. A
    // Windows-1252 text whose high bytes happen to form valid UTF-8 is taken as UTF-8.
    return IsValidUtf8(bytes) ? std::string(bytes) : DecodeWindows1252(bytes);
}

std::string DecodeAnsel(std::string_view bytes)
{
    // An empty view may have no data pointer at all, which memchr must not see.
    if (const void* zero = bytes.empty() ? nullptr : std::memchr(bytes.data(), 0, bytes.size()))
        bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(zero) - bytes.data()));
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 2);
    std::string marks;  // marks waiting for their base letter, as UTF-8
    const std::size_t n = bytes.size();
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        // Marks pile up in file order until a base character arrives. For E2 65 the acute U+0301
        // waits, then "e" is put before it and the pair composes to é.
        if (const char32_t mark = AnselMark(c)) {
            AppendUtf8(marks, mark);
            continue;
        }
        if (marks.empty()) {
            AppendUtf8(out, AnselChar(c));
            continue;
        }
        if (c == 0xB8) {
            // Writers put a mark over the dotless i to get an accented i.
            std::string sequence = "i" + marks;
            std::string composed;
            AppendComposed(composed, sequence);
            // If the first byte is still "i", nothing was composed with it. The marks are then
            // left in place and the code below attaches them to the dotless i that the file really
            // holds.
            if (composed[0] != 'i') {
                out += composed;
                marks.clear();
                continue;
            }
        }
        std::string sequence;
        AppendUtf8(sequence, AnselChar(c));
        sequence += marks;
        marks.clear();
        AppendComposed(out, sequence);
    }
    out += marks;  // marks with no letter after them stay as they are
    return out;
}

std::string DecodeUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    const std::size_t n = bytes.size();
    // Most texts are valid: copy them whole.
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) { ++i; continue; }
        std::size_t bad = 0;
        const std::size_t len = Utf8SequenceLength(bytes, i, bad);
        if (len == 0) break;
        i += len;
    }
    // When the scan reached the end, the input is returned as it is. Otherwise i stands on the
    // first ill-formed byte, and the valid part before it is copied without being checked again.
    if (i == n) return std::string(bytes);
    std::string out(bytes.substr(0, i));
    while (i < n) {
        if (static_cast<unsigned char>(bytes[i]) < 0x80) { out += bytes[i++]; continue; }
        std::size_t bad = 0;
        const std::size_t len = Utf8SequenceLength(bytes, i, bad);
        if (len) {
            out.append(bytes.substr(i, len));
            i += len;
        } else {
            AppendUtf8(out, kReplacement);
            // bad is at least 1, so the loop moves forward on any input.
            i += bad;
        }
    }
    return out;
}

std::string DecodeWindows1252(std::string_view bytes)
{
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    for (unsigned char c : bytes) {
        if (c < 0x80) out += static_cast<char>(c);
        else AppendUtf8(out, c < 0xA0 ? kWindows1252High[c - 0x80] : char32_t(c));  // Latin-1 above
    }
    return out;
}

std::string DecodeCp437(std::string_view bytes)
{
    return DecodeByTable(bytes, kCp437High);
}

std::string DecodeLatin1(std::string_view bytes)
{
    if (IsAscii(bytes)) return std::string(bytes);
    std::string out;
    out.reserve(bytes.size() + bytes.size() / 4);
    // Latin-1 byte values equal their code points, so no table is needed. Unlike
    // DecodeWindows1252, this turns 0x80 to 0x9F into control characters: 0x80 becomes U+0080, not
    // the euro sign.
    for (unsigned char c : bytes) AppendUtf8(out, c);
    return out;
}

} // namespace kinloom
