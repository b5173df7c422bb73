#include "paf/PafDate.h"

#include "text/Encoding.h"
#include "paf/PAFLayout.h"
#include "paf/PAFMMF.h"

#include <cmath>
#include <iterator>

namespace kinloom {

namespace {

using paf::IsLive;
using paf::U16;
using paf::U32;

// Six-byte form, bytes b0..b5:
//   b0 b1  16-bit word; bits 3..15 the year (0 = unknown)
//   b2 b3  16-bit word W; month = bits 3..7, day = bits 11..15 (0 = unknown)
//   b4     qualifier: 1 Aft, 2 Bef, 3 Abt, 4 Cal, 6 Est; anything else none
//   b5     years from the first year to a second year (0 = no second date)
// A status word instead of a date when b2..b5, read as one 32-bit number, is
// one of these:
struct SixByteStatus {
    std::uint32_t Value;
    const char* Word;
};
constexpr SixByteStatus kSixByteStatus[] = {
    {104, "BIC"},      {120, "CHILD"},    {128, "CLEARED"},   {136, "COMPLETED"}, {184, "INFANT"},
    {200, "PRE-1970"}, {208, "STILLBORN"}, {216, "UNCLEARED"}, {232, "SUBMITTED"},
};

std::uint8_t SixByteQualifier(std::uint8_t b4)
{
    switch (b4) {
    case 1: return QualifierAfter;
    case 2: return QualifierBefore;
    case 3: return QualifierAbout;
    case 4: return QualifierCalculated;
    case 6: return QualifierEstimated;
    default: return QualifierNone;
    }
}

// Twelve-byte form, bytes c0..c11:
//   c0 bits 0..3  form: 1 status, 2 one date, 3 and 4 two dates, other: no date
//   c0 bits 4..5  encoding of the first date: 1 day number, 2 text, other: nothing
//   c0 bits 6..7  encoding of the second date (forms 3 and 4), same codes
//   c1            form 1: status code; forms 2..4: qualifier 1 Abt, 2 Aft, 3 Bef, 4 Est, 5 Cal
//   c2..c5        first date as text: text link to a plain text record
//   c3            first date as day number: bit 7 year, bit 6 month, bit 5 day unknown
//   c4..c6        first date as day number: 24-bit Julian Day Number
//   c7..c10       second date as text: text link
//   c8            second date as day number: unknown-part flags as c3
//   c9..c11       second date as day number: 24-bit Julian Day Number
constexpr const char* kTwelveByteStatus[] = {
    nullptr,     "BIC",    "CANCELLED", "CHILD",  "CLEARED",    "COMPLETED", "DEAD",
    "DECEASED",  "DONE",   "DNS",       "DNSCAN", "INFANT",     "NOTMARRIED", "PRE-1970",
    "STILLBORN", "SUBMITTED", "UNCLEARED", "QUALIFIED", "DONTDOIT", "INPROCESS",
};

std::uint8_t TwelveByteQualifier(std::uint8_t c1)
{
    switch (c1) {
    case 1: return QualifierAbout;
    case 2: return QualifierAfter;
    case 3: return QualifierBefore;
    case 4: return QualifierEstimated;
    case 5: return QualifierCalculated;
    default: return QualifierNone;
    }
}

bool HasValues(const DateRec& part)
{
    return part.Day != 0 || part.Month != 0 || part.Year != 0;
}

// One part in day-number encoding: flags byte, then the 24-bit day number.
DateRec DayNumberPart(const unsigned char* p)
{
    const std::uint8_t flags = p[0];
    const std::int64_t n = p[1] | (p[2] << 8) | (p[3] << 16);
    const WPafCalendarDay day = JulianDayToCalendar(n);
    DateRec part;
    part.BC = day.BC ? 1 : 0;
    part.Year = (flags & 0x80) ? 0 : static_cast<std::uint16_t>(day.Year);
    part.Month = (flags & 0x40) ? 0 : static_cast<std::uint16_t>(day.Month);
    part.Day = (flags & 0x20) ? 0 : static_cast<std::uint16_t>(day.Day);
    part.Present = 1;
    return part;
}

} // namespace

WPafCalendarDay JulianDayToCalendar(std::int64_t dayNumber)
{
    // The classic floating-point conversion; trunc cuts toward zero.
    const double z = std::trunc(static_cast<double>(dayNumber) + 0.5);
    double a = z;
    if (z > 2299160) {
        const double alpha = std::trunc((z - 1867216.25) / 36524.25);
        a = z + alpha + 1 - std::trunc(alpha / 4);
    }
    const double b = a + 1524;
    const double c = std::trunc((b - 122.1) / 365.25);
    const double d = std::trunc(365.25 * c);
    const double e = std::trunc((b - d) / 30.6001);
    WPafCalendarDay out;
    out.Day = static_cast<int>(std::trunc(b - d - 30.6001 * e + 1.0));
    const int ei = static_cast<int>(e);
    out.Month = ei < 14 ? ei - 1 : (ei <= 15 ? ei - 13 : 1);
    int year = static_cast<int>(out.Month > 2 ? c - 4716 : c - 4715);
    if (year <= 0) {
        out.BC = true;
        year = 1 - year;
    }
    out.Year = year;
    return out;
}

std::string PafTimeText(std::int32_t seconds)
{
    if (seconds == 0) return {};
    // Whole days toward zero, then the civil date of that day.
    std::int64_t z = seconds / 86400 + 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const int year = static_cast<int>(yoe + era * 400 + (month <= 2 ? 1 : 0));
    return std::to_string(day) + " " + WDate::DisplayMonthName(month) + " " + std::to_string(year);
}

std::unique_ptr<WDate> MakePafTimeDate(std::int32_t seconds, const WClock& clock)
{
    if (seconds == 0) return nullptr;
    return std::make_unique<WDate>(PafTimeText(seconds), clock);
}

WPafDate::WPafDate(const unsigned char* six)
{
    if (six) DecodeSix(six);
}

WPafDate::WPafDate(const WPAFMMF* file, const unsigned char* twelve)
{
    if (twelve) DecodeTwelve(file, twelve);
}

void WPafDate::DecodeSix(const unsigned char* b)
{
    const std::uint32_t status = U32(b + 2);
    for (const SixByteStatus& s : kSixByteStatus) {
        if (s.Value == status) {
            SetTextOnly(s.Word);
            return;
        }
    }
    DateRec first;
    first.Year = static_cast<std::uint16_t>(U16(b) >> 3);
    const std::uint16_t w = U16(b + 2);
    first.Month = static_cast<std::uint16_t>((w >> 3) & 0x1F);
    first.Day = static_cast<std::uint16_t>((w >> 11) & 0x1F);
    first.Present = 1;
    DateRec second;
    if (b[5] != 0) {
        second.Year = static_cast<std::uint16_t>(first.Year + b[5]);
        second.Present = 1;
    }
    if (!HasValues(first) && !HasValues(second)) return;  // empty: stays invalid
    SetParts(SixByteQualifier(b[4]), first, second);
}

void WPafDate::DecodeTwelve(const WPAFMMF* file, const unsigned char* c)
{
    const int form = c[0] & 0x0F;
    if (form == 1) {
        if (c[1] >= 1 && c[1] < std::size(kTwelveByteStatus)) SetTextOnly(kTwelveByteStatus[c[1]]);
        return;  // an unknown status code is an empty date
    }
    if (form < 2 || form > 4) return;

    bool textOnly = false;
    std::string text;
    auto decode = [&](int encoding, const unsigned char* linkAt, const unsigned char* dayAt, DateRec& part) {
        if (encoding == 1) {
            part = DayNumberPart(dayAt);
        } else if (encoding == 2) {
            textOnly = true;
            text.clear();
            const std::uint32_t link = U32(linkAt);
            if (file && IsLive(link))
                text = DecodeUtf8(file->TextAt(std::uint64_t(link) + paf::WPAFLayout::kTextStart, paf::WPAFLayout::kTextMax));
        }
    };
    DateRec first, second;
    decode((c[0] >> 4) & 3, c + 2, c + 3, first);
    if (form >= 3) decode((c[0] >> 6) & 3, c + 7, c + 8, second);
    if (textOnly) {
        if (!text.empty()) SetTextOnly(text);
        return;
    }
    if (!HasValues(first) && !HasValues(second)) return;
    SetParts(TwelveByteQualifier(c[1]), first, second);
}

} // namespace kinloom
