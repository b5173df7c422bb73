/*
 * Turns genealogical date text into a qualifier and up to two date parts, and compares, shifts and
 * subtracts such dates. Text is upper-cased, Tokenize splits it, and Parse hands the tokens to
 * ParsePart once per part. Two flags steer what follows: Invalid means no date was set, and
 * NotExact means a word was not understood, so the text itself is shown and compared. Arithmetic
 * works on the first part alone, through Stepper for days. WDateDiff measures the span between two
 * dates from their day numbers and needs Compute before its getters mean anything.
 */
#include "model/Date.h"

#include "text/TextKeys.h"

#include <algorithm>
#include <array>
#include <limits>
#include <cstdio>
#include <cstdlib>

namespace kinloom {

namespace {

// The largest year a 16-bit field holds; the casts to std::uint16_t would wrap anything above it.
constexpr int kMaxYear = 65535;
// Negating kMinInt overflows int, so the stepping methods put kMaxInt in its place.
constexpr int kMinInt = std::numeric_limits<int>::min();
constexpr int kMaxInt = std::numeric_limits<int>::max();

constexpr std::array<const char*, 12> kDisplayMonths = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Month lengths of a common year; the leap day is added separately.
constexpr std::array<int, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

// Month words by calendar, months 1..n. Three-letter words must be the whole
// word; longer ones are compared on the first four characters.
constexpr std::array<const char*, 24> kGregorianMonths = {
    "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC",
    "JANU", "FEBR", "MARC", "APRI", "MAY", "JUNE", "JULY", "AUGU", "SEPT", "OCTO", "NOVE", "DECE"};
constexpr std::array<const char*, 13> kHebrewMonths = {
    "TSH", "CSH", "KSL", "TVT", "SHV", "ADR", "ADS", "NSN", "IYR", "SVN", "TMZ", "AAV", "ELL"};
constexpr std::array<const char*, 13> kFrenchMonths = {
    "VEND", "BRUM", "FRIM", "NIVO", "PLUV", "VENT", "GERM", "FLOR", "PRAI", "MESS", "THER", "FRUC", "COMP"};

struct Keyword {
    const char* Word;
    std::uint8_t Code;
};

// Code 0 is kept free because it means "no qualifier". The dotted forms need entries of their own,
// since a three-letter word must match the whole token, while BEFO covers BEFORE.
constexpr Keyword kQualifiers[] = {
    {"BEF", 1}, {"BEF.", 1}, {"BEFO", 1},
    {"AFT", 2}, {"AFT.", 2}, {"AFTE", 2},
    {"BET", 3}, {"BET.", 3}, {"BETW", 3},
    {"FROM", 4},
    {"TO", 5},
    {"ABT", 6}, {"ABT.", 6}, {"ABOU", 6}, {"AROU", 6}, {"SAY", 6},
    {"EST", 7}, {"EST.", 7},
    {"CIR", 8}, {"CIR.", 8},
    {"CAL", 9}, {"CAL.", 9},
    {"INT", 10}, {"INT.", 10},
    {"AND", 11},
};

// Only the first four characters count, so "@#DGREGORIAN@", cut to the token length, still selects
// CalendarGregorian.
constexpr std::array<Keyword, 6> kCalendarEscapes = {{
    {"@#DH", CalendarHebrew}, {"@#DR", CalendarRoman}, {"@#DF", CalendarFrench},
    {"@#DG", CalendarGregorian}, {"@#DJ", CalendarJulian}, {"@#DU", CalendarUnknown},
}};

struct Token {
    std::string Text;       // at most WDate::MaxTokenLength characters
    // Tells ParsePart whether a token may take part in its month-first number forms. Tokenize
    // passes false for the day and month of a positional date even when they are digits.
    bool DigitsOnly = false;
};

struct Tokens {
    std::array<Token, WDate::MaxTokens> Items;
    int Count = 0;

    void Add(std::string_view text, bool digitsOnly)
    {
        if (Count >= WDate::MaxTokens) return;
        Items[static_cast<std::size_t>(Count)].Text.assign(CutAtCharBoundary(text, WDate::MaxTokenLength));
        Items[static_cast<std::size_t>(Count)].DigitsOnly = digitsOnly;
        ++Count;
    }
    const Token& operator[](int i) const { return Items[static_cast<std::size_t>(i)]; }
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s)
{
    if (s.empty()) return false;
    for (char c : s)
        if (!IsDigit(c)) return false;
    return true;
}

// A keyword of fewer than four characters must be the whole token; a longer
// token matches a four-character keyword on its first four characters.
bool MatchesWord(std::string_view token, std::string_view word)
{
    if (word.size() < 4) return token == word;
    return token.substr(0, 4) == word;
}

int QualifierCode(std::string_view token)
{
    for (const auto& k : kQualifiers)
        if (MatchesWord(token, k.Word)) return k.Code;
    return 0;
}

bool CalendarEscape(std::string_view token, std::uint8_t& calendar)
{
    for (const auto& k : kCalendarEscapes)
        if (token.substr(0, 4) == k.Word) {
            calendar = k.Code;
            return true;
        }
    return false;
}

int MonthWord(std::string_view token, std::uint8_t calendar)
{
    switch (calendar) {
    case CalendarGregorian:
    case CalendarJulian:
        // The table lists the twelve months twice, short and long, hence i % 12: DECE sits at 23,
        // which gives 11 + 1 = 12.
        for (std::size_t i = 0; i < kGregorianMonths.size(); ++i)
            if (MatchesWord(token, kGregorianMonths[i])) return static_cast<int>(i % 12) + 1;
        return 0;
    case CalendarHebrew:
        for (std::size_t i = 0; i < kHebrewMonths.size(); ++i)
            if (MatchesWord(token, kHebrewMonths[i])) return static_cast<int>(i) + 1;
        return 0;
    case CalendarFrench:
        for (std::size_t i = 0; i < kFrenchMonths.size(); ++i)
            if (MatchesWord(token, kFrenchMonths[i])) return static_cast<int>(i) + 1;
        return 0;
    default:
        return 0;  // Roman and unknown calendars have no month words
    }
}

// The value of a token of digits; tokens are at most seven characters long,
// so the value always fits.
bool NumberValue(std::string_view token, int& value)
{
    if (!AllDigits(token)) return false;
    value = 0;
    for (char c : token) value = value * 10 + (c - '0');
    return true;
}

bool IsSeparator(char c) { return c == '.' || c == '/'; }

// Whole-text numeric forms (25/12/1900, 12/1900, 1750/1751, <1900>) are split
// by position and give the year first; everything else is split into words.
Tokens Tokenize(const std::string& text)
{
    Tokens t;
    const std::size_t n = text.size();
    auto at = [&](std::size_t i) { return IsSeparator(text[i]); };
    std::string_view s(text);

    // A year pair such as 1750/1751. Forms like 5/12/1900 and 25/1/1900 also have nine characters
    // with a separator at 4, so separators at 1 and 2 must be ruled out first.
    if (n == 9 && at(4) && !at(1) && !at(2)) {
        t.Add(s.substr(0, 4), AllDigits(s.substr(0, 4)));
        // The false flag keeps ParsePart from reading the pair as month and year. It takes 1750 as
        // the first part's year, stops at 1751 and leaves that to the second part.
        t.Add(s.substr(5, 4), false);
        return t;
    }
    if (n == 6 && text[0] == '<' && text[5] == '>') {
        t.Add(s.substr(1, 4), AllDigits(s.substr(1, 4)));
        return t;
    }
    // 25/12/1900 becomes 1900, 25, 12. With the year first and the others unmarked, ParsePart
    // fills year, then day, then month, so the day is read before the month.
    if (n == 10 && at(2) && at(5)) {
        t.Add(s.substr(6, 4), AllDigits(s.substr(6, 4)));
        t.Add(s.substr(0, 2), false);
        t.Add(s.substr(3, 2), false);
        return t;
    }
    if (n == 9 && at(2) && at(4)) {
        t.Add(s.substr(5, 4), AllDigits(s.substr(5, 4)));
        t.Add(s.substr(0, 2), false);
        t.Add(s.substr(3, 1), false);
        return t;
    }
    if (n == 9 && at(1) && at(4)) {
        t.Add(s.substr(5, 4), AllDigits(s.substr(5, 4)));
        t.Add(s.substr(0, 1), false);
        t.Add(s.substr(2, 2), false);
        return t;
    }
    if (n == 8 && at(1) && at(3)) {
        t.Add(s.substr(4, 4), AllDigits(s.substr(4, 4)));
        t.Add(s.substr(0, 1), false);
        t.Add(s.substr(2, 1), false);
        return t;
    }
    if (n == 7 && at(2)) {
        int month = 0;
        // 12/1900 becomes DEC and 1900, and the month word removes any doubt about which number is
        // which. With a first number outside 1 to 12 the text goes on to the word split.
        if (NumberValue(s.substr(0, 2), month) && month >= 1 && month <= 12) {
            std::string name = kDisplayMonths[static_cast<std::size_t>(month - 1)];
            name = FastUpperCase(name);
            t.Add(name, false);
            t.Add(s.substr(3, 4), false);
            return t;
        }
    }

    // Runs of separators split once, so no token is ever empty.
    auto isSplit = [](char c) { return c == ' ' || c == '/' || c == '-'; };
    // A dot does not split, which keeps "ABT." whole for the qualifier table.
    std::size_t i = 0;
    while (i < n && t.Count < WDate::MaxTokens) {
        while (i < n && isSplit(text[i])) ++i;
        if (i >= n) break;
        std::size_t start = i;
        while (i < n && !isSplit(text[i])) ++i;
        std::string_view word = CutAtCharBoundary(s.substr(start, i - start), WDate::MaxTokenLength);
        t.Add(word, AllDigits(word));
    }
    return t;
}

// Reads one date part from position p (0-based) and returns the position
// after it. notExact is set when a word of the part cannot be placed.
int ParsePart(const Tokens& t, int p, DateRec& part, bool& notExact)
{
    part = DateRec{};
    if (p < t.Count && CalendarEscape(t[p].Text, part.Calendar)) ++p;

    const int left = t.Count - p;
    // Three plain numbers read as month, day, year: "12 25 1900" is 25 December 1900.
    if (left >= 3 && t[p].DigitsOnly && t[p + 1].DigitsOnly && t[p + 2].DigitsOnly) {
        // month day year
        int month = 0, day = 0, year = 0;
        NumberValue(t[p].Text, month);
        NumberValue(t[p + 1].Text, day);
        NumberValue(t[p + 2].Text, year);
        bool found = false;
        if (month >= 1 && month <= 12) {
            part.Month = static_cast<std::uint16_t>(month);
            if (day >= 1 && day <= 31) {
                part.Day = static_cast<std::uint16_t>(day);
                // A year the part cannot hold makes the form fail like a bad day.
                if (year <= kMaxYear) {
                    part.Year = static_cast<std::uint16_t>(year);
                    found = true;
                }
            }
        }
        part.Present = found;
        return found ? p + 3 : p;
    }
    // Two plain numbers read as month and year: "12 1900" is December 1900. In "BET 1900 AND 1910"
    // the word AND separates the years, so this form does not apply.
    if (left >= 2 && t[p].DigitsOnly && t[p + 1].DigitsOnly) {
        // month year
        int month = 0, year = 0;
        NumberValue(t[p].Text, month);
        NumberValue(t[p + 1].Text, year);
        bool found = false;
        if (month >= 1 && month <= 12 && year <= kMaxYear) {
            part.Month = static_cast<std::uint16_t>(month);
            part.Year = static_cast<std::uint16_t>(year);
            found = true;
        }
        part.Present = found;
        return found ? p + 2 : p;
    }

    bool dayRead = false, monthRead = false, yearRead = false;
    // Everything else fills day, month and year by value and by what is still free. A qualifier
    // word ends the part, as does a value whose place is taken; p then points at the token where
    // the second part may begin.
    for (; p < t.Count && QualifierCode(t[p].Text) == 0; ++p) {
        part.Present = 1;
        int value = 0;
        const bool number = NumberValue(t[p].Text, value);
        // A number from 3000 up is not taken as a year in this loop; it goes to the month lookup,
        // which has no digits to match.
        if (!number || value >= 3000) {
            if (monthRead) break;
            int month = MonthWord(t[p].Text, part.Calendar);
            if (month == 0) {
                notExact = true;
                break;
            }
            part.Month = static_cast<std::uint16_t>(month);
            monthRead = true;
        } else if (value >= 32) {
            // A second year belongs to the next part: in "FEB 1750/51" the 51 stops this loop and
            // becomes the second part's year.
            if (yearRead) break;
            part.Year = static_cast<std::uint16_t>(value);
            yearRead = true;
        } else if (!dayRead) {
            part.Day = static_cast<std::uint16_t>(value);
            dayRead = true;
        } else if (monthRead || value >= 13) {
            // With day and month known, a small number is a year: "5 JAN 12" gives year 12.
            if (yearRead) break;
            part.Year = static_cast<std::uint16_t>(value);
            yearRead = true;
        } else {
            part.Month = static_cast<std::uint16_t>(value);
            monthRead = true;
        }
    }
    return p;
}

const char* QualifierPrefix(int code)
{
    switch (code) {
    case QualifierBefore: return "Bef ";
    case QualifierAfter: return "Aft ";
    case QualifierBetween: return "Bet ";
    case QualifierFrom: return "From ";
    case QualifierAbout: return "Abt ";
    case QualifierEstimated: return "Est ";
    case QualifierCirca: return "Cir ";
    case QualifierCalculated: return "Cal ";
    case QualifierSay: return "Say ";
    default: return "";
    }
}

// Ties between dates of the same day: row this date's qualifier, column the
// other's, in the order none, Bef, Aft, Abt, Est, Cir, Cal.
constexpr int kQualifierOrder[7][7] = {
    {0, 1, -1, 1, 1, 1, 1},
    {-1, 0, -1, -1, -1, -1, -1},
    {1, 1, 0, 1, 1, 1, 1},
    {-1, 1, -1, 0, 0, 0, 0},
    {-1, 1, -1, 0, 0, 1, 1},
    {-1, 1, -1, 0, -1, 0, 1},
    {-1, 1, -1, 0, -1, -1, 0},
};

// The slot is the row and column number in kQualifierOrder. Qualifiers outside the table give -1,
// which Compare treats as a tie.
int QualifierSlot(int code)
{
    switch (code) {
    case QualifierNone: return 0;
    case QualifierBefore: return 1;
    case QualifierAfter: return 2;
    case QualifierAbout: return 3;
    case QualifierEstimated: return 4;
    case QualifierCirca: return 5;
    case QualifierCalculated: return 6;
    default: return -1;
    }
}

// Plain char may be signed; the casts make bytes from 0x80 up sort after ASCII on every platform.
// A text that is the start of another comes first.
int CompareBytesUnsigned(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        auto x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

std::int64_t FloorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division rounds toward zero, so -1 / 12 is 0; the correction gives the -1 that AddMonths
    // and year 0 need.
    std::int64_t q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// Days before 1 January of a year, counting 1 January of year 1 as day 1.
std::int64_t DaysBeforeYear(std::int64_t year)
{
    // For 2001, y is 2000 and the sum is 730000 + 500 - 20 + 5 = 730485, so 1 January 2001 is day
    // 730486.
    const std::int64_t y = year - 1;
    return 365 * y + FloorDiv(y, 4) - FloorDiv(y, 100) + FloorDiv(y, 400);
}

// Year 0 counts as a leap year (0 % 400 == 0), so a date without a year wraps after 366 days.
int DaysInYear(std::int64_t year) { return WDate::IsLeapYear(static_cast<int>(year)) ? 366 : 365; }

} // namespace

// ---------------------------------------------------------------- WDate

WDate::WDate(std::string_view text, const WClock& clock)
{
    SetText(text, clock);
}

void WDate::Clear()
{
    Qualifier = 0;
    SecondQualifier = 0;
    FirstDate = DateRec{};
    SecondDate = DateRec{};
    Text.clear();
    Invalid = true;
    NotExact = false;
}

void WDate::SetText(std::string_view text, const WClock& clock)
{
    Clear();
    if (text.empty()) return;
    if (text == "TODAY") {
        const WCalendarDay today = clock.Today();
        // The clock's numbers are limited before the casts, since a negative or oversized value
        // would wrap in 16 bits.
        auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); };
        FirstDate.Day = static_cast<std::uint16_t>(clamp(today.Day, 0, 31));
        FirstDate.Month = static_cast<std::uint16_t>(clamp(today.Month, 0, 12));
        FirstDate.Year = static_cast<std::uint16_t>(clamp(today.Year, 0, kMaxYear));
        FirstDate.Present = 1;
        std::string month = DisplayMonthName(FirstDate.Month);
        month = FastUpperCase(month);
        char buffer[48];
        std::snprintf(buffer, sizeof buffer, "%d %s %04d", static_cast<int>(FirstDate.Day), month.c_str(),
                      static_cast<int>(FirstDate.Year));
        Text = buffer;
        Invalid = false;
        return;
    }
    // Readers hand dates over decoded; anything that is not UTF-8 becomes
    // U+FFFD here.
    // A zero byte ends the text.
    Text = FastUpperCase(text.substr(0, text.find('\0')));
    Parse();
}

void WDate::SetDayMonthYear(int day, int month, int year)
{
    std::string text;
    if (day != 0) text += std::to_string(day) + " ";
    // The month goes in as a word because Parse would read plain numbers as month, day, year: 25,
    // 12, 1900 becomes "25 DEC 1900".
    if (month >= 1 && month <= 12) {
        std::string name = DisplayMonthName(month);
        name = FastUpperCase(name);
        text += name + " ";
    }
    text += std::to_string(year);
    Clear();
    Text = std::move(text);
    Parse();
}

void WDate::Parse()
{
    Qualifier = 0;
    SecondQualifier = 0;
    FirstDate = DateRec{};
    SecondDate = DateRec{};
    // Text that reaches this point counts as valid; a word that cannot be placed sets NotExact
    // instead.
    Invalid = false;
    NotExact = false;

    const Tokens t = Tokenize(Text);
    int p = 0;
    if (p < t.Count) {
        // "BET 1900 AND 1910" gives qualifier 3 and year 1900, then second qualifier 11 and year
        // 1910.
        if (int q = QualifierCode(t[p].Text)) {
            Qualifier = static_cast<std::uint8_t>(q);
            ++p;
        }
    }
    p = ParsePart(t, p, FirstDate, NotExact);
    if (p < t.Count) {
        if (int q = QualifierCode(t[p].Text)) {
            SecondQualifier = static_cast<std::uint8_t>(q);
            ++p;
        }
    }
    if (p < t.Count) ParsePart(t, p, SecondDate, NotExact);
}

void WDate::SetParts(std::uint8_t qualifier, const DateRec& first, const DateRec& second)
{
    Clear();
    // Must precede GetDisplayText, which returns the still empty Text while Invalid is set.
    Invalid = false;
    Qualifier = qualifier;
    FirstDate = first;
    SecondDate = second;
    Text = GetDisplayText();
}

void WDate::SetTextOnly(std::string text)
{
    Clear();
    Invalid = false;
    NotExact = true;
    Text = std::move(text);
}

std::string WDate::DisplayMonthName(int month)
{
    if (month < 1 || month > 12) return {};
    return kDisplayMonths[static_cast<std::size_t>(month - 1)];
}

bool WDate::IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int WDate::DaysInMonth(int month, int year)
{
    if (month < 1 || month > 12) return 31;
    if (month == 2 && IsLeapYear(year)) return 29;
    return kMonthDays[static_cast<std::size_t>(month - 1)];
}

std::string WDate::PartText(const DateRec& part)
{
    std::string s;
    if (part.Day != 0) s += std::to_string(part.Day) + " ";
    if (part.Month >= 1 && part.Month <= 12) s += DisplayMonthName(part.Month) + " ";
    if (part.Year != 0) s += std::to_string(part.Year);
    return s;
}

std::string WDate::GetDisplayText() const
{
    if (Invalid || NotExact) return Text;
    std::string s = QualifierPrefix(Qualifier);
    s += PartText(FirstDate);
    // These qualifiers join two dates into a range or choice, so the second part is written out in
    // full; for the others only its year follows, as in "Feb 1750/51".
    if (Qualifier == QualifierBetween || Qualifier == QualifierFrom || Qualifier == QualifierOr) {
        if (SecondDate.Present) {
            s += Qualifier == QualifierFrom ? " to " : (Qualifier == QualifierBetween ? " and " : " or ");
            s += PartText(SecondDate);
        }
        return s;
    }
    if (FirstDate.BC) s += " BC";
    if (SecondDate.Year != 0) s += "/" + std::to_string(SecondDate.Year);
    if (SecondDate.BC) s += " BC";
    return s;
}

int WDate::GetYear() const { return Invalid ? 0 : FirstDate.Year; }
int WDate::GetMonth() const { return Invalid ? 0 : FirstDate.Month; }
int WDate::GetDay() const { return Invalid ? 0 : FirstDate.Day; }
std::string WDate::GetMonthName() const { return DisplayMonthName(GetMonth()); }
int WDate::GetQualifier() const { return Invalid ? 0 : Qualifier; }

std::string WDate::GetQualifierLetter() const
{
    switch (GetQualifier()) {
    case QualifierBefore: return "b";
    case QualifierAfter: return "a";
    case QualifierAbout:
    case QualifierCirca: return "c";
    case QualifierEstimated: return "e";
    default: return {};
    }
}

int WDate::Compare(const WDate* other) const
{
    // -2 lies outside the usual -1, 0 and 1, so a caller can tell "not comparable" from "earlier".
    if (Invalid || other == nullptr) return -2;
    if (!NotExact) {
        if (other->NotExact) return 1;  // understood dates sort after text-only ones
        auto three = [](int a, int b) { return a < b ? -1 : (a > b ? 1 : 0); };
        if (int c = three(GetYear(), other->GetYear())) return c;
        if (int c = three(GetMonth(), other->GetMonth())) return c;
        if (int c = three(GetDay(), other->GetDay())) return c;
        // On the same day the qualifier decides: row 1, column 0 is -1, so "Bef 1900" sorts before
        // "1900", and "Aft 1900" sorts after it.
        const int row = QualifierSlot(GetQualifier()), column = QualifierSlot(other->GetQualifier());
        if (row < 0 || column < 0) return 0;
        return kQualifierOrder[row][column];
    }
    if (!other->NotExact) return -1;
    return CompareBytesUnsigned(GetDisplayText(), other->GetDisplayText());
}

int WDate::DayNumber(int precision) const
{
    if (Invalid) return 0;
    const int year = FirstDate.Year, month = FirstDate.Month;
    std::int64_t days = DaysBeforeYear(year);
    // kMonthDays holds common-year lengths, so the leap day is added once here. At precision 2, 1
    // March 2000 is 730119 + 1 + 31 + 28 + 1 = 730180.
    if (month >= 3 && IsLeapYear(year)) ++days;
    if (precision >= 1)
        for (int m = 1; m < month && m <= 12; ++m) days += kMonthDays[static_cast<std::size_t>(m - 1)];
    if (precision >= 2) days += FirstDate.Day;
    return static_cast<int>(days);
}

namespace {

// One date part being stepped; a part without a year keeps year 0 and
// wraps within it.
struct Stepper {
    std::int64_t Year, Month, Day;
    bool HasYear;

    // Without a year there is nothing to carry, so the step goes on; with one, leaving 1 to 65535
    // makes the whole step fail.
    bool CarryYear(int direction)
    {
        if (!HasYear) return true;
        Year += direction;
        return Year >= 1 && Year <= kMaxYear;
    }
    int MonthDays() const { return WDate::DaysInMonth(static_cast<int>(Month), static_cast<int>(Year)); }

    bool Forward(std::int64_t n)
    {
        while (n > 0) {
            const int last = MonthDays();
            // A stored day can exceed the month, such as 31 in February; it then counts as the
            // last day and moves on to the 1st.
            if (Day < last && n <= last - Day) {
                Day += n;
                return true;
            }
            // Past the last day: the 1st of the next month.
            n -= (Day < last ? last - Day : 0) + 1;
            // 30 January plus 3: two days reach 1 February, and the remaining one gives 2
            // February.
            Day = 1;
            if (Month >= 12) {
                Month = 1;
                if (!CarryYear(1)) return false;
            } else {
                ++Month;
            }
            if (Month == 1) {
                // On 1 January whole years can be skipped at once, so a large n is not walked
                // month by month. Without a year the remainder after 366 is enough.
                if (!HasYear) n %= DaysInYear(0);
                while (n >= DaysInYear(Year)) {
                    n -= DaysInYear(Year);
                    if (!CarryYear(1)) return false;
                }
            }
        }
        return true;
    }

    bool Back(std::int64_t n)
    {
        while (n > 0) {
            if (n < Day) {
                Day -= n;
                return true;
            }
            // Back past the 1st: the last day of the previous month.
            n -= Day;
            if (Month <= 1) {
                Month = 12;
                if (!CarryYear(-1)) return false;
            } else {
                --Month;
            }
            // Taken after month and year have changed, because the length is that of the new
            // month. 3 March 1900 minus 5: three days reach 28 February, and the other two give 26
            // February.
            Day = MonthDays();
            if (Month == 12) {
                // From 31 December, a whole year back is 31 December of the year before.
                if (!HasYear) n %= DaysInYear(0);
                while (n >= DaysInYear(Year)) {
                    n -= DaysInYear(Year);
                    if (!CarryYear(-1)) return false;
                }
            }
        }
        return true;
    }
};

} // namespace

bool WDate::AddDays(int n)
{
    if (n < 0) return SubtractDays(n == kMinInt ? kMaxInt : -n);
    if (Invalid || FirstDate.Day == 0) return false;
    // Stepper works on a copy, so a failed step leaves FirstDate as it was. Year 0 means the date
    // has no year.
    Stepper s{FirstDate.Year, FirstDate.Month, FirstDate.Day, FirstDate.Year != 0};
    if (!s.Forward(n)) return false;
    FirstDate.Year = static_cast<std::uint16_t>(s.Year);
    FirstDate.Month = static_cast<std::uint16_t>(s.Month);
    FirstDate.Day = static_cast<std::uint16_t>(s.Day);
    return true;
}

bool WDate::SubtractDays(int n)
{
    if (n < 0) return AddDays(n == kMinInt ? kMaxInt : -n);
    if (Invalid || FirstDate.Day == 0) return false;
    Stepper s{FirstDate.Year, FirstDate.Month, FirstDate.Day, FirstDate.Year != 0};
    if (!s.Back(n)) return false;
    FirstDate.Year = static_cast<std::uint16_t>(s.Year);
    FirstDate.Month = static_cast<std::uint16_t>(s.Month);
    FirstDate.Day = static_cast<std::uint16_t>(s.Day);
    return true;
}

bool WDate::AddMonths(int n)
{
    if (Invalid || FirstDate.Month == 0) return false;
    // Counting months from 0 makes the year carry a floor division: January minus 1 gives total
    // -1, years -1 and month -1 + 12 + 1 = 12.
    const std::int64_t total = static_cast<std::int64_t>(FirstDate.Month) - 1 + n;
    const std::int64_t years = FloorDiv(total, 12);
    std::int64_t year = FirstDate.Year;
    if (year != 0) {
        year += years;
        if (year < 1 || year > kMaxYear) return false;
    }
    const int month = static_cast<int>(total - years * 12 + 1);
    FirstDate.Year = static_cast<std::uint16_t>(year);
    FirstDate.Month = static_cast<std::uint16_t>(month);
    const int last = DaysInMonth(month, static_cast<int>(year));
    // The day is cut to the new month, so 31 January plus 1 month is 28 or 29 February, and going
    // back gives that day in January, not the 31st.
    if (FirstDate.Day > last) FirstDate.Day = static_cast<std::uint16_t>(last);
    return true;
}

bool WDate::SubtractMonths(int n)
{
    return AddMonths(n == kMinInt ? kMaxInt : -n);
}

bool WDate::AddYears(int n)
{
    if (Invalid || FirstDate.Year == 0) return false;
    const std::int64_t year = static_cast<std::int64_t>(FirstDate.Year) + n;
    if (year < 1 || year > kMaxYear) return false;
    FirstDate.Year = static_cast<std::uint16_t>(year);
    return true;
}

bool WDate::SubtractYears(int n)
{
    if (Invalid || FirstDate.Year == 0) return false;
    // 64 bits hold the difference for every int, so kMinInt needs no special case here, unlike in
    // SubtractMonths.
    const std::int64_t year = static_cast<std::int64_t>(FirstDate.Year) - n;
    if (year < 1 || year > kMaxYear) return false;
    FirstDate.Year = static_cast<std::uint16_t>(year);
    return true;
}

void WDate::SetDay(std::uint16_t day)
{
    if (!Invalid) FirstDate.Day = day;
}

void WDate::SetMonth(std::uint16_t month)
{
    if (!Invalid) FirstDate.Month = month;
}

// ---------------------------------------------------------------- WDateDiff

bool WDateDiff::Compute(const WDate* a, const WDate* b)
{
    // Cleared first, so a failed call leaves no earlier result behind.
    Days = 0;
    Exact = false;
    From = To = DateRec{};
    if (a == nullptr || b == nullptr || !a->IsValid() || !b->IsValid() || !a->IsExact() || !b->IsExact())
        return false;
    // Only two full single dates without qualifiers take the exact path; any other pair gets the
    // approximate one below.
    if (a->GetDay() != 0 && b->GetDay() != 0 && a->GetQualifier() == 0 && b->GetQualifier() == 0 &&
        !a->HasSecondDate() && !b->HasSecondDate()) {
        Exact = true;
        const int da = a->DayNumber(2), db = b->DayNumber(2);
        Days = std::abs(da - db) - 1;
        // The order of a and b does not matter: the earlier date lands in From, which GetYears
        // relies on.
        From = da <= db ? a->GetFirstDate() : b->GetFirstDate();
        To = da <= db ? b->GetFirstDate() : a->GetFirstDate();
        return true;
    }
    // Months are used only when both dates have one, so a year-only date is not compared as if it
    // were in January.
    const int precision = (a->GetMonth() != 0 && b->GetMonth() != 0) ? 1 : 0;
    // With the extra day, 1900 to 1950 gives 18262 + 1 = 18263, which GetYears divides by 365.25
    // and truncates to 50; without it the result would be 49.
    Days = std::abs(a->DayNumber(precision) - b->DayNumber(precision)) + 1;
    return true;
}

int WDateDiff::GetYears() const
{
    if (Exact) {
        // Count anniversaries: the later date has reached the earlier one's
        // month and day in its own year, or not yet.
        int years = static_cast<int>(To.Year) - static_cast<int>(From.Year);
        // 25 December 1900 to 24 December 1950: 50 years less the anniversary not yet reached, so
        // 49.
        if (To.Month < From.Month || (To.Month == From.Month && To.Day < From.Day)) --years;
        return years < 0 ? 0 : years;
    }
    return static_cast<int>(std::abs(Days) / 365.25);
}

std::string WDateDiff::GetText() const
{
    // A "~" marks an approximate span. After a failed Compute the text is "~0", so its return
    // value has to be looked at first.
    return (Exact ? "" : "~") + std::to_string(GetYears());
}

} // namespace kinloom
