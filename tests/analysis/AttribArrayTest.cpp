// The value arrays and the six comparison rules: what each key holds, how two
// keys compare, and that a date key parsed once compares exactly as parsing
// the stored text in every comparison would.
#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "analysis/ColSortIterator.h"
#include "model/Date.h"
#include "support/MemoryCollection.h"
#include "text/TextKeys.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

// An attribute whose texts and numbers are set per individual by the test.
class TableAttrib : public WAttrib {
public:
    TableAttrib(WABSCollection* collection, int valueType) : WAttrib(99, collection) { ValueType = valueType; }
    // operator[] adds a missing entry, so an individual the test did not set reads as an empty
    // text here and as 0 in the two number getters.
    std::string GetValueText(int ind, int) override { return Texts[ind]; }
    std::string GetSortText(int ind) override { return Texts[ind]; }
    std::int32_t GetIntValue(int ind) override { return Ints[ind]; }
    long double GetFloatValue(int ind) override { return Floats[ind]; }
    std::map<int, std::string> Texts;
    std::map<int, std::int32_t> Ints;
    std::map<int, long double> Floats;
};

// A file of n unnamed people and a list over it.
struct People {
    // The people are added after both members exist, so List is constructed while File has none of
    // them yet.
    explicit People(int n, WModelOptions options = {}) : File(options)
    {
        for (int i = 0; i < n; ++i) File.Person();
    }
    // Must stay declared before List, whose initializer takes its address.
    MemoryCollection File;
    WColSortIterator List{&File, 0};
};

// Reduces a comparison result to -1, 0 or 1, so the tests depend on its sign and not on its size.
int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

// Two individual indices as the iterator records a comparison receives.
int Compare(int (*compare)(const void*, const void*, void*), const WAttribArray& values, std::int32_t a,
            std::int32_t b)
{
    // The indices go in by address and the key array as the untyped third argument, which is not
    // const and therefore needs the cast.
    return Sign(compare(&a, &b, const_cast<WAttribArray*>(&values)));
}

TEST(AttribStrArray, KeysAreAccentFreeUpperCaseAndCut)
{
    People people(6);
    TableAttrib names(&people.File, vtString);
    // Both keys become 47 capital A's once upper-cased and cut; the differing tails "xyz" and
    // "abc" fall outside the key, which makes 4 and 5 equal below.
    const std::string longA(47, 'a'), longB(47, 'A');
    names.Texts = {{1, "Élise"}, {2, "ELISE"}, {3, "Eli"}, {4, longA + "xyz"}, {5, longB + "abc"}, {6, "æon"}};
    WAttribStrArray keys(people.List, kStringKeyCapacity, names);
    EXPECT_STREQ(keys.GetKey(1), "ELISE");
    // The ligature folds to a single A, so this key sorts ahead of ELISE in the last check.
    EXPECT_STREQ(keys.GetKey(6), "AON");
    EXPECT_EQ(std::string(keys.GetKey(4)).size(), 47u);
    EXPECT_STREQ(keys.GetKey(7), "");  // outside the file

    EXPECT_EQ(Compare(CompareStringKeys, keys, 1, 2), 0);   // accents and case do not count
    EXPECT_EQ(Compare(CompareStringKeys, keys, 3, 1), -1);  // a prefix sorts first
    EXPECT_EQ(Compare(CompareStringKeys, keys, 1, 3), 1);
    EXPECT_EQ(Compare(CompareStringKeys, keys, 4, 5), 0);   // differ only after 47 bytes
    EXPECT_EQ(Compare(CompareStringKeys, keys, 6, 1), -1);
}

TEST(AttribStrArray, KeysInOtherScriptsAreCutBetweenCharacters)
{
    People people(3);
    TableAttrib names(&people.File, vtString);
    std::string longCyrillic;
    for (int i = 0; i < 30; ++i) longCyrillic += "Д";  // two bytes each
    names.Texts = {{1, longCyrillic}, {2, "Zyx"}, {3, "Иванов"}};
    WAttribStrArray keys(people.List, kStringKeyCapacity, names);
    const std::string key = keys.GetKey(1);
    EXPECT_EQ(key.size(), 46u);  // 23 letters: the 24th would need byte 48
    // The key equals the start of the full sort key, so cutting drops the tail without altering
    // the letters that remain.
    EXPECT_EQ(key, MakeSortKey(longCyrillic).substr(0, 46));
    // This agrees with UTF-8 byte order: Z is 5A, while these Cyrillic letters begin with D0.
    EXPECT_EQ(Compare(CompareStringKeys, keys, 2, 3), -1);  // Latin before Cyrillic
    EXPECT_EQ(Compare(CompareStringKeys, keys, 3, 1), 1);   // И after Д
}

TEST(AttribStrArray, IdentifiersSortShorterFirst)
{
    People people(5);
    TableAttrib ids(&people.File, vtIdentifier);
    // Individuals 4 and 5 have 32 characters and differ in the last one. Cut to 23, both are X
    // followed by 22 ones.
    ids.Texts = {{1, "I9"}, {2, "I10"}, {3, "i10"}, {4, "X" + std::string(30, '1') + "2"},
                 {5, "X" + std::string(30, '1') + "3"}};
    WAttribStrArray keys(people.List, kIdentifierKeyCapacity, ids);
    EXPECT_EQ(keys.GetKeyType(), vtIdentifier);
    // Length decides before the characters do: two characters against three. The plain text
    // comparison at the end of this test gives the opposite answer, because 9 is greater than 1 at
    // the second character.
    EXPECT_EQ(Compare(CompareIdentifierKeys, keys, 1, 2), -1);  // I9 before I10
    EXPECT_EQ(Compare(CompareIdentifierKeys, keys, 2, 1), 1);
    EXPECT_EQ(Compare(CompareIdentifierKeys, keys, 2, 3), 0);
    EXPECT_EQ(Compare(CompareIdentifierKeys, keys, 4, 5), 0);   // cut to 23 bytes
    EXPECT_EQ(Compare(CompareStringKeys, keys, 1, 2), 1);       // as plain text I9 would follow I10
}

TEST(AttribIntArray, ZeroIndexIsEqualAndExtremesDoNotOverflow)
{
    People people(3);
    TableAttrib numbers(&people.File, vtInteger);
    // The extremes catch a comparison done by subtraction: INT_MIN - INT_MAX does not fit an int
    // and, where it wraps, gives 1, the wrong sign.
    numbers.Ints = {{1, INT_MIN}, {2, INT_MAX}, {3, 5}};
    WAttribIntArray keys(people.List, numbers);
    EXPECT_EQ(keys.GetValue(1), INT_MIN);
    EXPECT_EQ(keys.GetValue(0), 0);
    // Index 4 is one past the last person and reads as 0, just as index 0 does.
    EXPECT_EQ(keys.GetValue(4), 0);
    EXPECT_EQ(Compare(CompareIntegerKeys, keys, 1, 2), -1);
    EXPECT_EQ(Compare(CompareIntegerKeys, keys, 2, 1), 1);
    EXPECT_EQ(Compare(CompareIntegerKeys, keys, 3, 3), 0);
    // By value, 0 against INT_MAX would give -1, so the equality comes from the index and not from
    // the stored 0. It is not transitive: 1 sorts before 2, yet both equal individual 0.
    EXPECT_EQ(Compare(CompareIntegerKeys, keys, 0, 2), 0);  // individual 0 compares equal to anyone
    EXPECT_EQ(Compare(CompareIntegerKeys, keys, 1, 0), 0);
}

TEST(AttribFloatArray, OrderAndZeroIndex)
{
    People people(3);
    TableAttrib averages(&people.File, vtFloat);
    // 2.5 and 0.25 are exact in binary, so the value can be checked with plain equality.
    averages.Floats = {{1, 2.5L}, {2, 0.25L}, {3, 2.5L}};
    WAttribFloatArray keys(people.List, averages);
    EXPECT_EQ(keys.GetValue(1), 2.5L);
    EXPECT_EQ(Compare(CompareFloatKeys, keys, 2, 1), -1);
    EXPECT_EQ(Compare(CompareFloatKeys, keys, 1, 2), 1);
    EXPECT_EQ(Compare(CompareFloatKeys, keys, 1, 3), 0);
    // As with integers, index 0 ties with anyone; by value, 0 against 0.25 would give -1.
    EXPECT_EQ(Compare(CompareFloatKeys, keys, 0, 2), 0);
}

TEST(AttribAgeArray, AgeTextsParse)
{
    struct Case {
        const char* Text;
        bool Valid, Approximate;
        int Years;
        bool Uncertain;
    };
    // A leading ~ sets Approximate and a ? after it sets Uncertain, but inside brackets neither
    // counts. Digits are joined across a space, so "1 2" is 12. Without digits the age is invalid,
    // though "~?" still reports both flags and -1 years.
    const Case cases[] = {
        {"45", true, false, 45, false},   {"~45", true, true, 45, false},  {"~45?", true, true, 45, true},
        {"[~45?]", true, false, 45, false}, {"[69]", true, false, 69, false}, {"", false, false, 0, false},
        {"~?", false, true, -1, true},    {"1 2", true, false, 12, false},
    };
    for (const Case& c : cases) {
        const WAgeRecord r = ParseAgeText(c.Text);
        EXPECT_EQ(r.Valid, c.Valid) << c.Text;
        EXPECT_EQ(r.Approximate, c.Approximate) << c.Text;
        EXPECT_EQ(r.Uncertain, c.Uncertain) << c.Text;
        // The 0 in the empty text's row is a filler: Years is left unchecked for it.
        if (c.Text[0] != '\0') {
            EXPECT_EQ(r.Years, c.Years) << c.Text;
        }
    }
}

TEST(AttribAgeArray, AgesOrderEmptyExactApproximateUncertain)
{
    // Ascending: empty, 45, ~45, ~45?, then 46; exact ages ignore "?".
    const std::vector<std::string> ascending = {"", "45", "~45", "~45?", "46"};
    // Each pair is compared in both directions and each text with itself, so a rule that is right
    // one way round but not the other fails.
    for (std::size_t i = 0; i < ascending.size(); ++i)
        for (std::size_t j = 0; j < ascending.size(); ++j) {
            const int expected = i < j ? -1 : (i > j ? 1 : 0);
            EXPECT_EQ(Sign(CompareAgeRecords(ParseAgeText(ascending[i]), ParseAgeText(ascending[j]))), expected)
                << '"' << ascending[i] << "\" against \"" << ascending[j] << '"';
        }
    // Without ~ the question mark has no effect on the order, so these two tie.
    EXPECT_EQ(CompareAgeRecords(ParseAgeText("45"), ParseAgeText("45?")), 0);
    EXPECT_EQ(CompareAgeRecords(ParseAgeText(""), ParseAgeText("x")), 0);  // two invalid ages

    People people(5);
    TableAttrib ages(&people.File, vtAge);
    ages.Texts = {{1, "~45?"}, {2, "46"}, {3, "~45"}, {4, ""}, {5, "45"}};
    // The same order reached through a real sort: positions 1 to 5 hold the empty text, 45, ~45,
    // ~45? and 46, which are individuals 4, 5, 3, 1 and 2.
    people.List.SortBy(&ages, true);
    std::vector<int> order;
    for (int p = 1; p <= 5; ++p) order.push_back(people.List.GetIndividualAt(p));
    EXPECT_EQ(order, (std::vector<int>{4, 5, 3, 1, 2}));
}

// The rule the date keys stand for: empty keys first, then the whole texts
// parsed and compared as dates, invalid before valid. (Keys once parsed only
// their stored first 15 bytes: "FROM 12 SEP 1850 TO 1851" sorted as 185.)
int DateRule(const std::string& a, const std::string& b, const WClock& clock)
{
    const std::string& x = a;
    const std::string& y = b;
    // Two empty texts tie; otherwise the empty one comes first. This is settled before parsing, so
    // an empty text also precedes one that is not a date.
    if (x.empty() || y.empty()) return x.empty() == y.empty() ? 0 : (x.empty() ? -1 : 1);
    const WDate dx(x, clock), dy(y, clock);
    // Two texts that do not parse tie whatever their letters, so "abc" and "UNKNOWN" count as
    // equal.
    if (!dx.IsValid() || !dy.IsValid()) return dx.IsValid() == dy.IsValid() ? 0 : (dx.IsValid() ? 1 : -1);
    return Sign(dx.Compare(dy));
}

TEST(AttribDateArray, ParsedKeysCompareAsTheParsedTexts)
{
    // A fixed day makes "TODAY" comparable with "1 Jun 2024" whenever the test runs. The clock is
    // declared before the file that is given its address, so it is destroyed after it.
    const WFixedClock clock({2024, 6, 1});
    WModelOptions options;
    options.Clock = &clock;
    MemoryCollection file(options);
    // Covers qualifiers, ranges, mixed case, other calendars, impossible days and plain words. The
    // two entries with hex escapes are single-byte accented letters that are not valid UTF-8, so
    // the parser meets malformed text as well.
    const std::vector<std::string> texts = {
        "", "1900", "JAN 1900", "1 JAN 1900", "Jan 1900", "ABT 1900", "EST 1900", "CIR 1900", "CAL 1900",
        "BEF 1900", "AFT 1900", "INT 1900", "FROM 1900", "BET 1900 AND 1910", "Bet 1 Jan 1700 and 1710",
        "From 1850 to 1860", "UNKNOWN", "Unknown", "abc", "DEC. 1900", "25 DEC 1900", "12/1900", "1750/1751",
        "@#DHEBREW@ 1 TSH", "TODAY", "today", "1 Jun 2024", "\xE9t\xE9 1900", "\xC9T\xC9", "a date text of thirty bytes",
        "0", "1 2 3", "31 FEB 1900", "<1900>", "FROM 12 SEP 1850 TO 1851", "1200", "ABT 12 SEPTEMBER 1850",
    };
    for (const std::string& a : texts) {
        const WDateKey ka = MakeDateKey(a, &file);
        // The stored text is the raw beginning of the input, with case and bytes unchanged, unlike
        // the folded string keys.
        EXPECT_EQ(std::string(ka.Text), a.substr(0, kDateKeyCapacity));
        for (const std::string& b : texts) {
            const WDateKey kb = MakeDateKey(b, &file);
            // The keys were parsed once each, while DateRule parses both texts anew for every
            // pair; equal signs show that nothing the order needs was lost in the key.
            EXPECT_EQ(Sign(CompareDateKey(ka, kb)), DateRule(a, b, clock)) << '"' << a << "\" against \"" << b << '"';
        }
    }
}

TEST(AttribDateArray, EmptyThenTextOnlyThenDates)
{
    People people(6);
    TableAttrib dates(&people.File, vtDate);
    // The expected order is 3, 2, 6, 5, 4, 1: empty, then the word, then 1850, 1899, before 1
    // January 1900, and that day itself.
    dates.Texts = {{1, "1 Jan 1900"}, {2, "UNKNOWN"}, {3, ""}, {4, "Bef 1 Jan 1900"}, {5, "1899"}, {6, "12 Mar 1850"}};
    WAttribDateArray keys(people.List, dates);
    EXPECT_STREQ(keys.GetKey(6), "12 Mar 1850");
    // The year comes from parsing, while GetKey returns the text as written, with its lower-case
    // letters.
    EXPECT_EQ(keys.GetDateKey(6).Year, 1850);
    EXPECT_EQ(keys.GetDateKey(2).State, WDateKey::TextOnly);
    EXPECT_EQ(keys.GetDateKey(3).State, WDateKey::Empty);
    EXPECT_EQ(keys.GetDateKey(7).State, WDateKey::Empty);  // outside the file
    EXPECT_EQ(Compare(CompareDateKeys, keys, 3, 2), -1);
    // A text that is not a date precedes even the earliest real date here.
    EXPECT_EQ(Compare(CompareDateKeys, keys, 2, 6), -1);
    EXPECT_EQ(Compare(CompareDateKeys, keys, 4, 1), -1);  // "Bef" sorts before the plain day
    EXPECT_EQ(Compare(CompareDateKeys, keys, 5, 4), -1);
}

} // namespace
} // namespace kinloom
