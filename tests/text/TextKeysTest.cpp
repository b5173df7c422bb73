/*
 * Pins down the text helpers behind sorting, cutting, case folding and Soundex with tables of
 * input and expected result. Sort keys are compared with each other rather than spelled out,
 * except where the exact key matters, and cut results are also run through IsValidUtf8.
 */
#include "text/TextKeys.h"

#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace kinloom {
namespace {

TEST(SortKeys, CaseAndAccentsFoldToOneKey)
{
    const std::pair<const char*, const char*> same[] = {
        {"Élise", "ELISE"},       {"élise", "Elise"},     {"Åström", "ASTROM"},   {"Zelníčková", "ZELNICKOVA"},
        {"Müller", "MULLER"},     {"Øster", "OSTER"},     {"Łódź", "lodz"},       {"Straße", "STRASSE"},
        {"Иванов", "ИВАНОВ"},     {"Ёлкин", "елкин"},     {"ﬁsher", "FISHER"},    {"D\u00ADavid", "DAVID"},
    };
    for (const auto& [a, b] : same) EXPECT_EQ(MakeSortKey(a), MakeSortKey(b)) << a << " / " << b;
    EXPECT_EQ(MakeSortKey("O'Hara-smith"), "O'HARA-SMITH");
}

TEST(SortKeys, LatinSortsAsBeforeAndOtherScriptsFollowInCodePointOrder)
{
    // Accented names sort among the plain ones: ANGSTROM, ASHBY, ASTROM, since H comes before T.
    // И, М and 李 follow by rising code point.
    std::vector<std::string> names = {"李", "Zelníčková", "Иванов", "Åström", "Østergaard", "abbott",
                                      "Ångström", "Oakes", "Ōno", "Zyx", "Мөнх", "Ashby"};
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return MakeSortKey(a) < MakeSortKey(b); });
    EXPECT_EQ(names, (std::vector<std::string>{"abbott", "Ångström", "Ashby", "Åström", "Oakes", "Ōno",
                                               "Østergaard", "Zelníčková", "Zyx", "Иванов", "Мөнх", "李"}));
}

TEST(SortKeys, KeysAreCutAtCharacterBoundaries)
{
    // The name starts with eight two-byte letters, so an odd limit falls inside one: limit 5 must
    // give a 4-byte key, which still passes 4 + 1 >= 5.
    for (std::size_t limit = 0; limit <= 14; ++limit) {
        const std::string key = MakeSortKey("Мөнхбаяр Łódź", limit);
        EXPECT_LE(key.size(), limit);
        EXPECT_TRUE(IsValidUtf8(key)) << limit;
        EXPECT_EQ(key, MakeSortKey("Мөнхбаяр Łódź").substr(0, key.size()));
        EXPECT_GE(key.size() + 1, limit) << "cut more than one character short";
    }
}

TEST(Cuts, NeverInsideACharacter)
{
    // Each case is text, byte limit and expected byte length. 中 takes 3 bytes, so limit 4 gives 3
    // and limit 2 gives 0.
    const std::pair<std::pair<const char*, std::size_t>, std::size_t> cases[] = {
        {{"abc", 2}, 2},   {{"abc", 9}, 3},  {{"aé", 2}, 1},      {{"aé", 3}, 3},  {{"中文", 4}, 3},
        {{"中文", 2}, 0},  {{"😀x", 3}, 0},  {{"😀x", 4}, 4},     {{"", 3}, 0},
        {{"\x80\x80\x80\x80\x80\x80", 5}, 5},  // not UTF-8: the byte limit holds
    };
    for (const auto& [input, length] : cases)
        EXPECT_EQ(CutLength(input.first, input.second), length) << input.first << " " << input.second;
    EXPECT_EQ(FirstCharacters("Łódź", 2), "Łó");
    EXPECT_EQ(FirstCharacters("Łódź", 9), "Łódź");
    EXPECT_EQ(FirstCharacters("abc", 0), "");
}

TEST(CaseAndAccents, UpperCaseRemoveAccentsAndCompare)
{
    // Unlike the sort key, upper-casing leaves ß alone.
    EXPECT_EQ(FastUpperCase("łódź straße a{z"), "ŁÓDŹ STRAßE A{Z");
    EXPECT_EQ(FastUpperCase("иванов"), "ИВАНОВ");
    EXPECT_EQ(FastUpperCase("bad\xFF"), "BAD\uFFFD");  // never hands out ill-formed text
    EXPECT_EQ(RemoveAccents("Zelníčková Åström"), "Zelnickova Astrom");
    EXPECT_EQ(RemoveAccents("Øre"), "Øre");  // no decomposition: the letter stays
    EXPECT_EQ(CompareNoCase("müller", "MÜLLER"), 0);
    EXPECT_EQ(CompareNoCase("Smith", "SMITH"), 0);
    EXPECT_LT(CompareNoCase("abc", "ABD"), 0);
    EXPECT_GT(CompareNoCase("Ölund", "Olund"), 0);  // case only: accents still count
}

TEST(Soundex, CodesLatinLettersAfterAccentRemoval)
{
    // The first letter's own code does not suppress the next one: Pfister keeps the 1 of f and
    // gives P123. After that, neighbours with one code count once, even across a hyphen (b-b-b-c
    // gives B120), but an h parts them, so Ashcraft is A226. Letters of other scripts are skipped,
    // and text with nothing left gives an empty code.
    const std::pair<const char*, const char*> cases[] = {
        {"Washington", "W252"}, {"O'Hara", "O600"},  {"1812", "1000"},     {"Pfister", "P123"},
        {"Lee", "L000"},        {"", ""},            {"smith", "S530"},    {"Tymczak", "T522"},
        {"Ashcraft", "A226"},   {"A", "A000"},       {"b-b-b-c", "B120"},  {"Jackson", "J250"},
        {"Müller", "M460"},     {"Östberg", "O231"}, {"Ébert", "E163"},    {"Łukasz", "L220"},
        {"Zelníčková", "Z452"}, {"Иванов", ""},      {"李", ""},           {"Мөнх Bat", "B300"},
    };
    for (const auto& [text, code] : cases) EXPECT_EQ(Soundex(text), code) << text;
}

} // namespace
} // namespace kinloom
