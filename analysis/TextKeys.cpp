#include "analysis/TextKeys.h"

#include <array>

namespace kinloom {

namespace {

constexpr std::array<unsigned char, 256> MakeUpperTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    for (int c = 'a'; c <= 'z'; ++c) t[c] = static_cast<unsigned char>(c - 0x20);
    for (int c = 0xE0; c <= 0xFE; ++c)
        if (c != 0xF7) t[c] = static_cast<unsigned char>(c - 0x20);  // not the division sign
    t[0x9A] = 0x8A;  // s caron
    t[0x9C] = 0x8C;  // oe
    t[0x9E] = 0x8E;  // z caron
    t[0xFF] = 0x9F;  // y diaeresis
    return t;
}

constexpr std::array<unsigned char, 256> MakeAccentTable()
{
    std::array<unsigned char, 256> t{};
    for (int c = 0; c < 256; ++c) t[c] = static_cast<unsigned char>(c);
    auto range = [&t](int from, int to, char plain) {
        for (int c = from; c <= to; ++c) t[c] = static_cast<unsigned char>(plain);
    };
    range(0xC0, 0xC6, 'A');
    range(0xC7, 0xC7, 'C');
    range(0xC8, 0xCB, 'E');
    range(0xCC, 0xCF, 'I');
    range(0xD0, 0xD0, 'D');
    range(0xD1, 0xD1, 'N');
    range(0xD2, 0xD6, 'O');
    range(0xD8, 0xD8, 'O');
    range(0xD9, 0xDC, 'U');
    range(0xDD, 0xDD, 'Y');
    range(0xDF, 0xDF, 'B');
    range(0xE0, 0xE6, 'a');
    range(0xE7, 0xE7, 'c');
    range(0xE8, 0xEB, 'e');
    range(0xEC, 0xEF, 'i');
    range(0xF1, 0xF1, 'n');
    range(0xF2, 0xF6, 'o');
    range(0xF8, 0xF8, 'o');
    range(0xF9, 0xFC, 'u');
    range(0xFD, 0xFD, 'y');
    range(0xFF, 0xFF, 'y');
    range(0xAF, 0xAF, 'y');
    return t;
}

constexpr auto kUpper = MakeUpperTable();
constexpr auto kAccents = MakeAccentTable();

//                              A  B  C  D  E  F  G  H  I  J  K  L  M  N  O  P  Q  R  S  T  U  V  W  X  Y  Z
constexpr char kSoundexCodes[] = "01230120022455012623010202";

} // namespace

unsigned char FastUpperCaseChar(unsigned char c) { return kUpper[c]; }
unsigned char RemoveAccentsChar(unsigned char c) { return kAccents[c]; }

std::string FastUpperCase(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kUpper[static_cast<unsigned char>(c)]);
    return out;
}

std::string RemoveAccents(std::string_view text)
{
    std::string out(text);
    for (char& c : out) c = static_cast<char>(kAccents[static_cast<unsigned char>(c)]);
    return out;
}

std::string Soundex(std::string_view text)
{
    if (text.empty()) return {};
    auto upperAZ = [](char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 0x20) : c; };
    std::string result = "A000";
    result[0] = upperAZ(text[0]);
    char previous = 0;  // no code yet
    char current = 0;
    std::size_t next = 1;
    for (std::size_t i = 1; i < text.size() && next < 4; ++i) {
        const char c = upperAZ(text[i]);
        // Anything but A..Z leaves the current code as it was, so it neither
        // writes nor separates two letters of the same code.
        if (c >= 'A' && c <= 'Z') current = kSoundexCodes[c - 'A'];
        if (current != previous && current != 0 && current != '0') result[next++] = current;
        previous = current;
    }
    return result;
}

} // namespace kinloom
