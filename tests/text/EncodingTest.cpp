#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace kinloom {
namespace {

using namespace std::string_literals;

struct Case {
    std::string bytes;
    std::string utf8;
};

TEST(Ansel, EverySpecialCharacter)
{
    const Case cases[] = {
        {"\xA1", "Ł"}, {"\xA2", "Ø"}, {"\xA3", "Đ"}, {"\xA4", "Þ"}, {"\xA5", "Æ"}, {"\xA6", "Œ"}, {"\xA7", "ʹ"},
        {"\xA8", "·"}, {"\xA9", "♭"}, {"\xAA", "®"}, {"\xAB", "±"}, {"\xAC", "Ơ"}, {"\xAD", "Ư"}, {"\xAE", "ʼ"},
        {"\xB0", "ʻ"}, {"\xB1", "ł"}, {"\xB2", "ø"}, {"\xB3", "đ"}, {"\xB4", "þ"}, {"\xB5", "æ"}, {"\xB6", "œ"},
        {"\xB7", "ʺ"}, {"\xB8", "ı"}, {"\xB9", "£"}, {"\xBA", "ð"}, {"\xBC", "ơ"}, {"\xBD", "ư"}, {"\xBE", "□"},
        {"\xBF", "■"}, {"\xC0", "°"}, {"\xC1", "ℓ"}, {"\xC2", "℗"}, {"\xC3", "©"}, {"\xC4", "♯"}, {"\xC5", "¿"},
        {"\xC6", "¡"}, {"\xC7", "ß"}, {"\xC8", "€"}, {"\xCF", "ß"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAnsel(c.bytes), c.utf8) << std::hex << int(uint8_t(c.bytes[0]));
}

TEST(Ansel, EveryMarkComposesWithTheLetterAfterIt)
{
    // Marks with a precomposed letter become that letter; the others stay a
    // combining mark after their base letter.
    const Case cases[] = {
        {"\xE0" "a", "ả"}, {"\xE1" "e", "è"}, {"\xE2" "s", "ś"}, {"\xE3" "o", "ô"}, {"\xE4" "n", "ñ"},
        {"\xE5" "a", "ā"}, {"\xE6" "g", "ğ"}, {"\xE7" "z", "ż"}, {"\xE8" "u", "ü"}, {"\xE9" "c", "č"},
        {"\xEA" "u", "ů"}, {"\xEB" "t", "t\uFE20"}, {"\xEC" "s", "s\uFE21"}, {"\xED" "x", "x\u0315"},
        {"\xEE" "o", "ő"}, {"\xEF" "m", "m\u0310"}, {"\xF0" "c", "ç"}, {"\xF1" "e", "ę"}, {"\xF2" "d", "ḍ"},
        {"\xF3" "u", "ṳ"}, {"\xF4" "a", "ḁ"}, {"\xF5" "a", "a\u0333"}, {"\xF6" "b", "b\u0332"},
        {"\xF7" "s", "ș"}, {"\xF8" "x", "x\u031C"}, {"\xF9" "h", "ḫ"}, {"\xFA" "n", "n\uFE22"},
        {"\xFB" "n", "n\uFE23"}, {"\xFE" "x", "x\u0313"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAnsel(c.bytes), c.utf8) << std::hex << int(uint8_t(c.bytes[0]));
}

TEST(Ansel, MarksOnOtherLettersAndAtTheEdges)
{
    const Case cases[] = {
        // The faults of the old table: caron, breve, ring and cedilla on any
        // letter, a mark without a precomposed letter, the stroke letters.
        {"Wi\xE2sniewski /\xA1od\xE2z/", "Wiśniewski /Łodź/"},
        {"\xE9S\xE9s\xE9Z\xE9r", "ŠšŽř"},
        {"\xE6" "a\xE6u", "ăŭ"},
        {"\xEA" "A\xEA" "e", "Åe\u030A"},
        {"\xF0S\xF0t", "Şţ"},
        {"\xE9q", "q\u030C"},            // no precomposed q with caron: base letter kept
        {"\xF2\xE3" "e", "ệ"},           // two marks on one letter
        {"\xE2\xB8", "í"},                // a mark on ANSEL's dotless i is an accented i
        {"\xF2\xB8", "ị"},
        {"\xE9\xB8", "ǐ"},
        {"\xF5\xB8", "ı\u0333"},         // ... unless Unicode has no such i
        {"abc\xE2", "abc\u0301"},        // a mark with nothing after it
        {"ab\0\xE2" "e"s, "ab"},         // a zero byte ends the text
        {"\xAF\xBB\xD0\xFC", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // undefined in ANSEL
        {"\x80\x99", "€™"},              // C1 range: taken as Windows-1252
        {"plain ASCII", "plain ASCII"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeAnsel(c.bytes), c.utf8) << c.utf8;
    // An empty value often comes as a view with no data pointer at all; the
    // zero-byte scan must not hand that to memchr (the sanitizers see it).
    EXPECT_EQ(DecodeAnsel(std::string_view()), "");
}

TEST(CodePage437, HighHalfMatchesTheCodePage)
{
    std::string high;
    for (int c = 0x80; c <= 0xFF; ++c) high += static_cast<char>(c);
    EXPECT_EQ(DecodeCp437(high),
              "ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜ¢£¥₧ƒáíóúñÑªº¿⌐¬½¼¡«»░▒▓│┤╡╢╖╕╣║╗╝╜╛┐└┴┬├─┼╞╟╚╔╩╦╠═╬╧╨╤╥╙╘╒╓╫╪┘┌█"
              "▄▌▐▀αßΓπΣσµτΦΘΩδ∞φε∩≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0");
    EXPECT_EQ(DecodeCp437("Fr\x82mont"), "Frémont");
}

TEST(EightBitCodePages, WindowsAndLatin1DifferOnlyInTheC1Range)
{
    EXPECT_EQ(DecodeWindows1252("\x80\x8A\x9C\x9F\xE9\xFF"), "€ŠœŸéÿ");
    EXPECT_EQ(DecodeWindows1252("\x81\x8D"), "\u0081\u008D");  // undefined: the C1 control of that value
    EXPECT_EQ(DecodeLatin1("\x80\x8A\xE9\xFF"), "\u0080\u008Aéÿ");
    std::string all;
    for (int c = 0xA0; c <= 0xFF; ++c) all += static_cast<char>(c);
    EXPECT_EQ(DecodeWindows1252(all), DecodeLatin1(all));
}

TEST(Utf8, EveryIllFormedSequenceBecomesOneReplacementCharacter)
{
    const Case cases[] = {
        {"Zelníčková", "Zelníčková"},
        {"李 Мөнх 😀", "李 Мөнх 😀"},
        {"a\xC3", "a\uFFFD"},                              // cut by the end of the value
        {"\xE2\x82z", "\uFFFDz"},                          // cut inside: one U+FFFD, the letter kept
        {"\x80z", "\uFFFDz"},                              // stray continuation byte
        {"\xC0\xAF", "\uFFFD\uFFFD"},                      // overlong slash
        {"\xE0\x80\xAF", "\uFFFD\uFFFD\uFFFD"},            // overlong three-byte form
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"},            // a surrogate
        {"\xF4\x90\x80\x80", "\uFFFD\uFFFD\uFFFD\uFFFD"},  // above U+10FFFF
        {"\xFE\xFF", "\uFFFD\uFFFD"},
        {"Fr\xE9mont", "Fr\uFFFDmont"},                    // Windows-1252 in a UTF-8 file
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf8(c.bytes), c.utf8) << c.utf8;
        EXPECT_EQ(IsValidUtf8(c.bytes), c.bytes == c.utf8) << c.utf8;
    }
}

TEST(CharNames, EverySpellingNamesItsDecoder)
{
    const std::pair<const char*, WTextEncoding> cases[] = {
        {"ANSEL", WTextEncoding::Ansel},        {" ansel ", WTextEncoding::Ansel},
        {"UTF-8", WTextEncoding::Utf8},         {"UTF8", WTextEncoding::Utf8},
        {"utf-8\r", WTextEncoding::Utf8},       {"UNICODE", WTextEncoding::Utf8},
        {"ANSI", WTextEncoding::Windows1252},   {"WINDOWS", WTextEncoding::Windows1252},
        {"IBM WINDOWS", WTextEncoding::Windows1252}, {"IBMPC", WTextEncoding::Cp437},
        {"IBM PC", WTextEncoding::Cp437},       {"IBM DOS", WTextEncoding::Cp437},
        {"MSDOS", WTextEncoding::Cp437},        {"LATIN1", WTextEncoding::Latin1},
        {"ISO-8859-1", WTextEncoding::Latin1},  {"ASCII", WTextEncoding::Unknown},
        {"", WTextEncoding::Unknown},           {"MACINTOSH", WTextEncoding::Unknown},
    };
    for (const auto& [name, encoding] : cases) EXPECT_EQ(EncodingFromCharName(name), encoding) << name;
}

TEST(CharNames, UnnamedTextIsUtf8WhenValidElseWindows1252)
{
    EXPECT_EQ(DecodeText(WTextEncoding::Unknown, "Frémont"), "Frémont");
    EXPECT_EQ(DecodeText(WTextEncoding::Unknown, "Fr\xE9mont \x80"), "Frémont €");
    EXPECT_EQ(DecodeText(WTextEncoding::Cp437, "Fr\x82mont"), "Frémont");
    EXPECT_EQ(DecodeText(WTextEncoding::Ansel, "\xE2" "e"), "é");
}

} // namespace
} // namespace kinloom
