#include "text/TextKeys.h"

#include "text/Encoding.h"

#include <algorithm>
#include <cstdlib>

#include <utf8proc.h>

namespace kinloom {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; }

void UpperAsciiInPlace(std::string& s)
{
    for (char& c : s) c = UpperAscii(c);
}

// utf8proc wants well-formed input; record texts are, but a caller may hand
// in anything.
std::string WellFormed(std::string_view text)
{
    return IsValidUtf8(text) ? std::string(text) : DecodeUtf8(text);
}

std::string Map(std::string_view text, int options, utf8proc_custom_func custom = nullptr)
{
    const std::string input = WellFormed(text);
    utf8proc_uint8_t* mapped = nullptr;
    const utf8proc_ssize_t n = utf8proc_map_custom(reinterpret_cast<const utf8proc_uint8_t*>(input.data()),
                                                   static_cast<utf8proc_ssize_t>(input.size()), &mapped,
                                                   static_cast<utf8proc_option_t>(options), custom, nullptr);
    std::string out = (n >= 0 && mapped) ? std::string(reinterpret_cast<const char*>(mapped), static_cast<std::size_t>(n))
                                         : input;
    std::free(mapped);
    return out;
}

// The Latin letters with a stroke or a ligature have no decomposition in
// Unicode, so removing marks keeps them; sorting has always put them with
// their plain letter (Østergaard with the O's), and ANSEL's own letters of
// this kind (Ł, Đ) go the same way.
utf8proc_int32_t PlainLetter(utf8proc_int32_t cp, void*)
{
    switch (cp) {
    case 0x00C6: return 'A';  // Æ
    case 0x00E6: return 'a';  // æ
    case 0x00D0: return 'D';  // Ð
    case 0x00F0: return 'd';  // ð
    case 0x0110: return 'D';  // Đ
    case 0x0111: return 'd';  // đ
    case 0x00D8: return 'O';  // Ø
    case 0x00F8: return 'o';  // ø
    case 0x0141: return 'L';  // Ł
    case 0x0142: return 'l';  // ł
    default: return cp;
    }
}

constexpr int kSortKeyOptions = UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_COMPAT | UTF8PROC_CASEFOLD |
                                UTF8PROC_STRIPMARK | UTF8PROC_IGNORE;

//                              A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W  X  Y  Z
constexpr char kSoundexCodes[] = "01230120022455012623010202";

} // namespace

std::string FastUpperCase(std::string_view text)
{
    std::string out(text);
    if (IsAscii(text)) {
        UpperAsciiInPlace(out);
        return out;
    }
    const std::string input = WellFormed(text);
    out.clear();
    out.reserve(input.size());
    const auto* p = reinterpret_cast<const utf8proc_uint8_t*>(input.data());
    utf8proc_ssize_t left = static_cast<utf8proc_ssize_t>(input.size());
    while (left > 0) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t len = utf8proc_iterate(p, left, &cp);
        if (len <= 0) break;  // cannot happen on well-formed text
        // ß has no single upper-case letter in everyday writing; the rare
        // capital sharp s is not what a user typing a name expects.
        AppendUtf8(out, cp == 0xDF ? char32_t(cp) : static_cast<char32_t>(utf8proc_toupper(cp)));
        p += len;
        left -= len;
    }
    return out;
}

std::string RemoveAccents(std::string_view text)
{
    if (IsAscii(text)) return std::string(text);
    return Map(text, UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_STRIPMARK);
}

std::string MakeSortKey(std::string_view text, std::size_t maxBytes)
{
    std::string key;
    if (IsAscii(text)) {
        key.assign(text.substr(0, std::min(maxBytes, text.size())));
        UpperAsciiInPlace(key);
        return key;
    }
    key = Map(text, kSortKeyOptions, PlainLetter);
    UpperAsciiInPlace(key);
    key.resize(CutLength(key, maxBytes));
    return key;
}

int CompareNoCase(std::string_view a, std::string_view b)
{
    if (IsAscii(a) && IsAscii(b)) {
        const std::size_t n = std::min(a.size(), b.size());
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned char x = static_cast<unsigned char>(UpperAscii(a[i]));
            const unsigned char y = static_cast<unsigned char>(UpperAscii(b[i]));
            if (x != y) return x < y ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    constexpr int kFold = UTF8PROC_STABLE | UTF8PROC_COMPOSE | UTF8PROC_CASEFOLD;
    std::string x = Map(a, kFold);
    std::string y = Map(b, kFold);
    UpperAsciiInPlace(x);
    UpperAsciiInPlace(y);
    const int c = x.compare(y);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::string Soundex(std::string_view text)
{
    if (text.empty()) return {};
    const std::string key = MakeSortKey(text);
    if (key.empty()) return {};
    const auto isLatin = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::size_t start = 0;
    if (static_cast<unsigned char>(key[0]) >= 0x80) {
        // Led by a letter of another script: the code starts at the first
        // Latin letter, and a name without one has no code.
        start = static_cast<std::size_t>(std::find_if(key.begin(), key.end(), isLatin) - key.begin());
        if (start == key.size()) return {};
    }
    std::string result = "A000";
    result[0] = key[start];
    char previous = 0;  // no code yet
    char current = 0;
    std::size_t next = 1;
    for (std::size_t i = start + 1; i < key.size() && next < 4; ++i) {
        const char c = key[i];
        // Anything but A..Z leaves the current code as it was, so it neither
        // writes nor separates two letters of the same code.
        if (isLatin(c)) current = kSoundexCodes[c - 'A'];
        if (current != previous && current != 0 && current != '0') result[next++] = current;
        previous = current;
    }
    return result;
}

std::size_t CutLength(std::string_view text, std::size_t maxBytes)
{
    if (maxBytes >= text.size()) return text.size();
    std::size_t n = maxBytes;
    // Step back over at most three continuation bytes to the start of the
    // character that the cut would split.
    for (int k = 0; k < 3 && n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80; ++k) --n;
    if ((static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) return maxBytes;  // not UTF-8 here anyway
    return n;
}

std::string_view FirstCharacters(std::string_view text, std::size_t count)
{
    std::size_t i = 0, chars = 0;
    while (i < text.size()) {
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count) break;
            ++chars;
        }
        ++i;
    }
    return text.substr(0, i);
}

} // namespace kinloom
