#pragma once
// Genealogical dates. A WDate keeps the date text as stored (upper-cased) and
// the one or two date parts the parser could place in it; a text it cannot
// place is kept and shown as it stands. Every reader hands its dates out as
// WDate objects (the GEDCOM reader from DATE texts, the PAF reader from binary
// fields via SetParts/SetTextOnly), so display, comparison, ages and sorting
// behave the same whatever the file format.
//
// Ownership: a WDate is a plain value; the record object that builds one owns
// it. It holds no reference to a file or a collection.
#include "model/ModelOptions.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace kinloom {

// Calendar codes of a date part.
enum : std::uint8_t {
    CalendarGregorian = 0,
    CalendarJulian = 1,
    CalendarHebrew = 2,
    CalendarFrench = 3,
    CalendarRoman = 4,
    CalendarUnknown = 5,
};

// Qualifier codes: the leading keyword of a date (Qualifier) or the keyword
// between its two parts (SecondQualifier).
enum : std::uint8_t {
    QualifierNone = 0,
    QualifierBefore = 1,    // "Bef "
    QualifierAfter = 2,     // "Aft "
    QualifierBetween = 3,   // "Bet " ... " and "
    QualifierFrom = 4,      // "From " ... " to "
    QualifierTo = 5,
    QualifierAbout = 6,     // "Abt "
    QualifierEstimated = 7, // "Est "
    QualifierCirca = 8,     // "Cir "
    QualifierCalculated = 9,// "Cal "
    QualifierInterpreted = 10,
    QualifierAnd = 11,
    QualifierSay = 12,      // "Say " (readers only)
    QualifierOr = 13,       // second part joined with " or " (readers only)
};

// One date part. 0 in Day, Month or Year means "not given".
struct DateRec {
    std::uint8_t BC = 0;        // 1 = before Christ; set by readers, never by the text parser
    std::uint8_t Calendar = 0;  // Calendar* code
    std::uint16_t Day = 0;
    std::uint16_t Month = 0;
    std::uint16_t Year = 0;
    std::uint8_t Present = 0;   // the part was found
};

class WDate {
public:
    // At most this many words of a date text take part in parsing, each cut
    // to MaxTokenLength characters.
    static constexpr int MaxTokens = 14;
    static constexpr int MaxTokenLength = 7;

    // An empty, invalid date.
    WDate() = default;
    // SetText(text, clock).
    explicit WDate(std::string_view text, const WClock& clock = SystemClock());
    virtual ~WDate() = default;
    WDate(const WDate&) = default;
    WDate& operator=(const WDate&) = default;

    // Replaces everything. Empty text: invalid. "TODAY": the clock's day.
    // Anything else is upper-cased, ANSEL-decoded and parsed.
    void SetText(std::string_view text, const WClock& clock = SystemClock());
    // Builds the text "D MMM YYYY" (day and month left out when 0) and parses it.
    void SetDayMonthYear(int day, int month, int year);
    // Re-reads the parts from the stored text.
    void Parse();

    // Reader entry points for dates that do not come from a text (PAF fields).
    // SetParts: a structured date with the given parts; its text becomes its
    // display text. SetTextOnly: a date that is only the given text (a status
    // word such as "CHILD"); it is valid but not exact.
    void SetParts(std::uint8_t qualifier, const DateRec& first, const DateRec& second = {});
    void SetTextOnly(std::string text);

    const std::string& GetText() const { return Text; }
    std::string GetDisplayText() const;

    // The first part's values; 0 when invalid.
    int GetYear() const;
    int GetMonth() const;
    int GetDay() const;
    // "Jan".."Dec" for the first part's month; empty outside 1..12 or when invalid.
    std::string GetMonthName() const;

    int GetQualifier() const;
    int GetSecondQualifier() const { return Invalid ? 0 : SecondQualifier; }
    // "b" before, "a" after, "c" about/circa, "e" estimated; otherwise empty.
    std::string GetQualifierLetter() const;

    const DateRec& GetFirstDate() const { return FirstDate; }
    const DateRec& GetSecondDate() const { return SecondDate; }

    bool IsValid() const { return !Invalid; }
    bool IsExact() const { return !NotExact; }
    bool HasSecondDate() const { return SecondDate.Year != 0; }

    // -2 not comparable (this date invalid, or other missing), else -1, 0, 1.
    // Only the first part takes part; ties on the day go by qualifier.
    int Compare(const WDate* other) const;
    int Compare(const WDate& other) const { return Compare(&other); }

    // Days from the start of the calendar to the first part: precision 0 the
    // year, 1 the month, 2 the day (1 Jan of year 1 is day 1). 0 when invalid.
    int DayNumber(int precision) const;

    // Calendar steps on the first part. Each returns false and changes nothing
    // when the date is invalid, the part it needs is 0, or the result would
    // leave the years 1..65535. A date without a year steps within its year.
    // The stored text is not updated, so GetDisplayText shows the change and
    // GetText does not.
    bool AddDays(int n);
    bool SubtractDays(int n);
    bool AddMonths(int n);
    bool SubtractMonths(int n);
    bool AddYears(int n);
    bool SubtractYears(int n);
    // Overwrite the first part's day or month of a valid date, unchecked.
    void SetDay(std::uint16_t day);
    void SetMonth(std::uint16_t month);

    // "Jan".."Dec" for 1..12, else empty.
    static std::string DisplayMonthName(int month);
    static bool IsLeapYear(int year);
    // Days of a month (1..12) in a year; months outside 1..12 count 31.
    static int DaysInMonth(int month, int year);

protected:
    std::uint8_t Qualifier = 0;
    std::uint8_t SecondQualifier = 0;
    DateRec FirstDate;
    DateRec SecondDate;
    std::string Text;
    bool Invalid = true;
    bool NotExact = false;

private:
    void Clear();
    static std::string PartText(const DateRec& part);
};

// The distance between two dates and the age in whole years it gives.
class WDateDiff {
public:
    // False (Days 0) when either date is missing, invalid or text-only.
    // Exact when both dates have a day and neither has a qualifier or a second date.
    bool Compute(const WDate* a, const WDate* b);
    bool Compute(const WDate& a, const WDate& b) { return Compute(&a, &b); }

    int GetDays() const { return Days; }
    bool IsExact() const { return Exact; }
    // Whole years: for an exact difference the calendar anniversaries passed,
    // otherwise |Days| / 365.25.
    int GetYears() const;
    // GetYears in decimal, after "~" when not exact.
    std::string GetText() const;

private:
    int Days = 0;
    bool Exact = false;
    // The earlier and the later date of an exact difference.
    DateRec From;
    DateRec To;
};

} // namespace kinloom
