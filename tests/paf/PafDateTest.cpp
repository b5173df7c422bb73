// PAF dates: the six- and twelve-byte fields, Julian Day Numbers and the
// creation and change times of individuals.
#include "paf/PafDate.h"

#include "paf/PAFMMF.h"
#include "support/PafFixtureWriter.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>

namespace kinloom {
namespace {

using Six = std::array<unsigned char, 6>;
using Twelve = std::array<unsigned char, 12>;

// A twelve-byte field: form and encodings in c0, qualifier or status in c1,
// then the two parts.
Twelve DayNumbers(int form, int c1, std::uint32_t first, std::uint8_t firstFlags = 0, std::uint32_t second = 0,
                  std::uint8_t secondFlags = 0)
{
    Twelve c{};
    c[0] = static_cast<unsigned char>(form | (1 << 4) | (form >= 3 ? 1 << 6 : 0));
    c[1] = static_cast<unsigned char>(c1);
    c[3] = firstFlags;
    c[4] = first & 0xFF;
    c[5] = (first >> 8) & 0xFF;
    c[6] = (first >> 16) & 0xFF;
    c[8] = secondFlags;
    c[9] = second & 0xFF;
    c[10] = (second >> 8) & 0xFF;
    c[11] = (second >> 16) & 0xFF;
    return c;
}

std::string Shown(const WDate& d) { return d.IsValid() ? d.GetDisplayText() : "<invalid>"; }

TEST(PafDate, SixByteFieldsDecode)
{
    struct Case {
        Six bytes;
        const char* shown;
        bool exact;
    };
    const Case cases[] = {
        {{0x40, 0x3E, 0x18, 0x78, 0x00, 0x00}, "15 Mar 1992", true},   // 0x3E40 >> 3 = 1992; W = 0x7818: month 3, day 15
        {{0x47, 0x3E, 0x1F, 0x78, 0x00, 0x00}, "15 Mar 1992", true},   // bits 0..2 of both words are ignored
        {{0x40, 0x3E, 0x00, 0x00, 0x03, 0x02}, "Abt 1992/1994", true}, // b4 = 3 Abt, b5 = 2: second year
        {{0x40, 0x3E, 0x00, 0x00, 0x01, 0x00}, "Aft 1992", true},
        {{0x40, 0x3E, 0x00, 0x00, 0x02, 0x00}, "Bef 1992", true},
        {{0x40, 0x3E, 0x00, 0x00, 0x04, 0x00}, "Cal 1992", true},
        {{0x40, 0x3E, 0x00, 0x00, 0x06, 0x00}, "Est 1992", true},
        {{0x40, 0x3E, 0x00, 0x00, 0x05, 0x00}, "1992", true},          // 5 is no qualifier
        {{0x00, 0x00, 0x18, 0x00, 0x00, 0x00}, "Mar ", true},          // no year (WDate leaves the blank)
        {{0x12, 0x34, 120, 0, 0, 0}, "CHILD", false},                  // status, whatever b0 b1 hold
        {{0x00, 0x00, 104, 0, 0, 0}, "BIC", false},
        {{0x00, 0x00, 232, 0, 0, 0}, "SUBMITTED", false},
        {{0x07, 0x00, 0x07, 0x00, 0x03, 0x00}, "<invalid>", false},   // bits set, but no day, month or year
    };
    for (const Case& c : cases) {
        WPafDate date(c.bytes.data());
        EXPECT_EQ(Shown(date), c.shown);
        if (date.IsValid()) {
            EXPECT_EQ(date.IsExact(), c.exact) << c.shown;
        }
    }
    WPafDate date(Six{0x40, 0x3E, 0x18, 0x78, 0x00, 0x00}.data());
    EXPECT_EQ(date.GetYear(), 1992);
    EXPECT_EQ(date.GetMonth(), 3);
    EXPECT_EQ(date.GetDay(), 15);
    EXPECT_FALSE(date.HasSecondDate());
}

TEST(PafDate, TwelveByteDayNumbersDecode)
{
    struct Case {
        Twelve bytes;
        const char* shown;
    };
    const Case cases[] = {
        {DayNumbers(2, 0, 2299161), "15 Oct 1582"},            // first Gregorian day
        {DayNumbers(2, 0, 2299160), "4 Oct 1582"},             // last Julian day
        {DayNumbers(2, 0, 2451545), "1 Jan 2000"},
        {DayNumbers(2, 0, 2451545, 0x20), "Jan 2000"},         // day unknown
        {DayNumbers(2, 0, 2451545, 0x60), "2000"},             // day and month unknown
        {DayNumbers(2, 0, 1721423), "31 Dec 1 BC"},
        {DayNumbers(2, 0, 1721057), "31 Dec 2 BC"},
        {DayNumbers(2, 0, 0), "1 Jan 4713 BC"},
        {DayNumbers(2, 1, 2451545, 0x60), "Abt 2000"},
        {DayNumbers(2, 2, 2451545, 0x60), "Aft 2000"},
        {DayNumbers(2, 3, 2451545, 0x60), "Bef 2000"},
        {DayNumbers(2, 4, 2451545, 0x60), "Est 2000"},
        {DayNumbers(2, 5, 2451545, 0x60), "Cal 2000"},
        {DayNumbers(2, 9, 2451545, 0x60), "2000"},
        {DayNumbers(3, 0, 2451545, 0x60, 2451911, 0x60), "2000/2001"},
        {DayNumbers(4, 1, 2451545, 0x60, 2451911, 0x60), "Abt 2000/2001"},
        {DayNumbers(2, 0, 2451545, 0xE0), "<invalid>"},        // every part unknown: an empty date
        {DayNumbers(5, 0, 2451545), "<invalid>"},              // no such form
    };
    for (const Case& c : cases) EXPECT_EQ(Shown(WPafDate(nullptr, c.bytes.data())), c.shown);
}

TEST(PafDate, TwelveByteStatusCodes)
{
    const char* words[] = {"BIC", "CANCELLED", "CHILD", "CLEARED", "COMPLETED", "DEAD", "DECEASED", "DONE",
                           "DNS", "DNSCAN", "INFANT", "NOTMARRIED", "PRE-1970", "STILLBORN", "SUBMITTED",
                           "UNCLEARED", "QUALIFIED", "DONTDOIT", "INPROCESS"};
    for (int code = 1; code <= 19; ++code) {
        Twelve c{};
        c[0] = 1;
        c[1] = static_cast<unsigned char>(code);
        WPafDate date(nullptr, c.data());
        EXPECT_EQ(Shown(date), words[code - 1]);
        EXPECT_FALSE(date.IsExact());
    }
    // An unknown status code leaves an empty date, which is not a valid one.
    for (int code : {0, 20, 255}) {
        Twelve c{};
        c[0] = 1;
        c[1] = static_cast<unsigned char>(code);
        EXPECT_FALSE(WPafDate(nullptr, c.data()).IsValid()) << code;
    }
}

// Dates written as text point into the file: a small file with two plain
// text records.
TEST(PafDate, TwelveByteTextPartsReadTheFile)
{
    std::string bytes(1024, '\0');
    const std::string first = "ABOUT EASTER 1850", second = "caf\xC3\xA9 day";
    bytes.replace(100 + 13, first.size(), first);
    bytes.replace(300 + 13, second.size(), second);
    test::TempFile file(bytes, ".paf");
    WPAFMMF mmf(file.Path());

    auto field = [](int c0, std::uint32_t link1, std::uint32_t link2, std::uint32_t day2 = 0) {
        Twelve c{};
        c[0] = static_cast<unsigned char>(c0);
        for (int i = 0; i < 4; ++i) c[2 + i] = (link1 >> (8 * i)) & 0xFF;
        if (day2) {
            c[9] = day2 & 0xFF;
            c[10] = (day2 >> 8) & 0xFF;
            c[11] = (day2 >> 16) & 0xFF;
        } else {
            for (int i = 0; i < 4; ++i) c[7 + i] = (link2 >> (8 * i)) & 0xFF;
        }
        return c;
    };
    const Twelve text = field(2 | 2 << 4, 100, 0);
    EXPECT_EQ(Shown(WPafDate(&mmf, text.data())), first);
    EXPECT_FALSE(WPafDate(&mmf, text.data()).IsExact());
    // Both parts text: the second one's text stays; decoded from UTF-8.
    EXPECT_EQ(Shown(WPafDate(&mmf, field(3 | 2 << 4 | 2 << 6, 100, 300).data())), "café day");
    // First a day number, second a text: the date is the second text.
    Twelve mixed = field(3 | 1 << 4 | 2 << 6, 0, 300);
    mixed[4] = 0x59;  // 2451545 = 0x256859
    mixed[5] = 0x68;
    mixed[6] = 0x25;
    EXPECT_EQ(Shown(WPafDate(&mmf, mixed.data())), "café day");
    // A link of 0, of -1 or past the end, or no file at all: an empty, invalid date.
    for (std::uint32_t link : {0u, 0xFFFFFFFFu, 5000u, 1020u})
        EXPECT_FALSE(WPafDate(&mmf, field(2 | 2 << 4, link, 0).data()).IsValid()) << link;
    EXPECT_FALSE(WPafDate(nullptr, text.data()).IsValid());
}

// The Julian Day conversion against an integer algorithm of its own
// (E. G. Richards, "Calendars", in the Explanatory Supplement to the
// Astronomical Almanac): every day a 24-bit field can hold.
TEST(PafDate, JulianDayNumbersMatchAnIntegerAlgorithmOverTheWholeFieldRange)
{
    auto reference = [](std::int64_t j) {
        std::int64_t f = j + 1401;
        if (j >= 2299161) f += (((4 * j + 274277) / 146097) * 3) / 4 - 38;
        const std::int64_t e = 4 * f + 3;
        const std::int64_t g = (e % 1461) / 4;
        const std::int64_t h = 5 * g + 2;
        WPafCalendarDay out;
        out.Day = static_cast<int>((h % 153) / 5 + 1);
        out.Month = static_cast<int>((h / 153 + 2) % 12 + 1);
        std::int64_t year = e / 1461 - 4716 + (12 + 2 - out.Month) / 12;
        out.BC = year <= 0;
        out.Year = static_cast<int>(out.BC ? 1 - year : year);
        return out;
    };
    int mismatches = 0;
    for (std::int64_t j = 0; j <= 0xFFFFFF && mismatches < 5; ++j) {
        const WPafCalendarDay got = JulianDayToCalendar(j), want = reference(j);
        if (got.Day != want.Day || got.Month != want.Month || got.Year != want.Year || got.BC != want.BC) {
            ADD_FAILURE() << "day " << j << ": " << got.Day << "." << got.Month << "." << got.Year << (got.BC ? " BC" : "")
                          << ", expected " << want.Day << "." << want.Month << "." << want.Year << (want.BC ? " BC" : "");
            ++mismatches;
        }
    }
    // And the fixture writer's own day numbers (a third computation) come back as the same dates.
    for (int year : {1, 4, 100, 1582, 1583, 1600, 1700, 1900, 2000, 2024, 9999})
        for (int month : {1, 2, 3, 10, 12}) {
            const int day = month == 10 && year == 1582 ? 15 : 28;
            const WPafCalendarDay back = JulianDayToCalendar(test::paf::JulianDayNumber(year, month, day));
            EXPECT_EQ(back.Year * 10000 + back.Month * 100 + back.Day, year * 10000 + month * 100 + day);
            EXPECT_FALSE(back.BC);
        }
    const WPafCalendarDay bc = JulianDayToCalendar(test::paf::JulianDayNumber(44, 3, 15, true));
    EXPECT_TRUE(bc.BC);
    EXPECT_EQ(bc.Year * 10000 + bc.Month * 100 + bc.Day, 440315);
}

TEST(PafDate, CreationAndChangeTimesAreTheDayOfTheSecondCount)
{
    EXPECT_EQ(PafTimeText(86399), "1 Jan 1970");
    EXPECT_EQ(PafTimeText(86400), "2 Jan 1970");
    EXPECT_EQ(PafTimeText(1000000000), "9 Sep 2001");
    EXPECT_EQ(PafTimeText(951782400), "29 Feb 2000");
    EXPECT_EQ(PafTimeText(2147483647), "19 Jan 2038");
    EXPECT_EQ(PafTimeText(-86400), "31 Dec 1969");
    EXPECT_EQ(PafTimeText(-1), "1 Jan 1970");  // whole days count toward zero
    EXPECT_EQ(PafTimeText(0), "");
    EXPECT_EQ(MakePafTimeDate(0, SystemClock()), nullptr);
    const auto date = MakePafTimeDate(1000000000, SystemClock());
    ASSERT_NE(date, nullptr);
    EXPECT_TRUE(date->IsValid());
    EXPECT_EQ(date->GetYear(), 2001);
    EXPECT_EQ(date->GetMonth(), 9);
    EXPECT_EQ(date->GetDay(), 9);
}

} // namespace
} // namespace kinloom
