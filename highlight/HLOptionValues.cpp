/*
 * Converts between the state of a condition editor's option panel and the option text stored in a
 * combination. OptionText picks a writer function by panel kind; ReadOptionText goes the other
 * way, starting from DefaultOptionValues and overwriting only what the text validly gives. Choices
 * count from 1 while the tables and lists here count from 0, so writers subtract 1 and readers add
 * it. No state is kept between calls.
 */
#include "highlight/HLOptionValues.h"

#include "highlight/HLCatalog.h"
#include "highlight/HighLighter.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSLDSEvent.h"

#include <algorithm>
#include <array>

namespace kinloom {

namespace {

// Same order as the kPanelSex entries in OptionItems: choice n is element n - 1, so the two lists
// must change together.
constexpr std::array<const char*, 3> kSexCodes = {"M", "F", "U"};
// The trailing blank belongs to the prefix, so stripping "ABT " from "ABT 1850" leaves exactly
// "1850".
constexpr std::array<const char*, 4> kDatePrefixes = {"", "BEF ", "ABT ", "AFT "};

int Clamp(int value, int low, int high)
{
    return std::max(low, std::min(value, high));
}

bool IsLDSDatePanel(int panelKind)
{
    // Relies on the LDS date panel kinds being consecutive values.
    return panelKind >= kPanelLDSBaptismDate && panelKind <= kPanelLDSSealingToSpouseDate;
}

// The status list of an LDS-date panel: baptism, endowment, sealing to
// parents, sealing to spouse.
int OrdinanceOfPanel(int panelKind)
{
    // Panel kinds and ordinance kinds must run in the same order, since only the distance from the
    // first one is carried over.
    return kLDSBaptism + (panelKind - kPanelLDSBaptismDate);
}

// How many choices the panel's list or selection button offers.
int ChoiceCount(int panelKind)
{
    // Gives 0 for a panel without a list.
    return static_cast<int>(OptionItems(panelKind).size());
}

// "12,0,0" -> the fields after the first comma.
std::vector<std::string> LayoutFields(std::string_view optionLayout)
{
    // Element 0 is the field before the first comma: "5,10,90" gives "5", "10", "90". An empty
    // layout still gives one empty field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = optionLayout.find(',', start);
        fields.emplace_back(optionLayout.substr(start, comma == std::string_view::npos ? optionLayout.size() - start : comma - start));
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
    return fields;
}

// A leading choice digit: true with the digit when the text starts with one.
bool LeadingDigit(std::string_view text, int& digit)
{
    // 0 passes as a digit here, so callers check the lower bound themselves.
    if (text.empty() || text.front() < '0' || text.front() > '9') return false;
    digit = text.front() - '0';
    return true;
}

} // namespace

WHLNumberRange NumberRangeOf(std::string_view optionLayout)
{
    WHLNumberRange range;
    const std::vector<std::string> fields = LayoutFields(optionLayout);
    int value = 0;
    // Fields that are missing, unreadable or out of bounds keep the defaults, so "5,0,0" gives 0
    // to 65535.
    if (fields.size() > 1 && ParseDecimal(fields[1], value) && value >= 0) range.Minimum = value;
    if (fields.size() > 2 && ParseDecimal(fields[2], value) && value > 0) range.Maximum = value;
    // Keeps the range valid for Clamp: "5,10,3" becomes 10 to 10.
    if (range.Maximum < range.Minimum) range.Maximum = range.Minimum;
    return range;
}

std::vector<std::string> OptionItems(int panelKind)
{
    // The order of the entries is part of the stored format, because position + 1 is the number
    // written to the option text.
    switch (panelKind) {
    case kPanelSex: return {"Male", "Female", "Unknown"};
    case kPanelText: return {"Contains", "Equals", "Begins", "Ends"};
    case kPanelSoundex: return {"Text", "Code"};
    case kPanelDate: return {"=", "BEF", "ABT", "AFT"};
    case kPanelNumber: return {"=", "<", "<=", ">", ">="};
    default: break;
    }
    if (IsLDSDatePanel(panelKind)) {
        std::vector<std::string> items{"A Date"};
        const int ordinance = OrdinanceOfPanel(panelKind);
        // Keywords count from 1 and "A Date" holds position 0, so keyword n lands at index n and
        // is choice n + 1.
        for (int n = 1; n <= WABSLDSEvent::GetStatusKeywordCount(ordinance); ++n)
            items.push_back(WABSLDSEvent::GetStatusKeyword(ordinance, n));
        return items;
    }
    return {};
}

std::string CleanOptionText(std::string_view text)
{
    std::string clean;
    clean.reserve(text.size());
    // Separators go before the trimming, so blanks they were shielding are trimmed too: "LON ;"
    // becomes "LON".
    for (const char c : text)
        if (c != ':' && c != ';') clean += c;
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto first = std::find_if_not(clean.begin(), clean.end(), blank);
    const auto last = std::find_if_not(clean.rbegin(), clean.rend(), blank).base();
    // In a text of blanks only, first is the end and last the beginning, hence the comparison.
    return first < last ? std::string(first, last) : std::string();
}

std::string SexOptionText(int choice)
{
    // Clamping first keeps the index inside the table for any int: 0 gives "M", 9 gives "U".
    return kSexCodes[static_cast<std::size_t>(Clamp(choice, 1, 3) - 1)];
}

std::string IndividualGenerationsOptionText(int individual, int generations)
{
    return std::to_string(std::max(individual, 0)) + "^" + std::to_string(Clamp(generations, 0, kGenerationsMaximum));
}

std::string IndividualOptionText(int individual)
{
    return std::to_string(std::max(individual, 0));
}

std::string MatchOptionText(int mode, std::string_view text)
{
    // The mode must stay a single digit, because ReadOptionText takes just the first character as
    // the mode.
    return std::to_string(Clamp(mode, 1, 9)) + CleanOptionText(text);
}

std::string DateOptionText(int qualifier, std::string_view dateText)
{
    return kDatePrefixes[static_cast<std::size_t>(Clamp(qualifier, 1, 4) - 1)] + CleanOptionText(dateText);
}

std::string NumberOptionText(int op, int number)
{
    // Operator and number join without a separator: 2 and 18 give "218". The number is not clamped
    // here; the layout's range is applied on reading.
    return std::to_string(Clamp(op, 1, 5)) + std::to_string(number);
}

std::string AgeLimitOptionText(int years)
{
    return std::to_string(years);
}

std::string LDSDateOptionText(int choice)
{
    // Only the lower bound is checked, as the length of the status list depends on a panel kind
    // not passed in.
    return std::to_string(std::max(choice, 1));
}

WHLOptionValues DefaultOptionValues(int panelKind, std::string_view optionLayout, std::string_view dateToday)
{
    // Fields not set below keep their initial values, notably Choice 1, the first list entry.
    WHLOptionValues values;
    switch (panelKind) {
    case kPanelIndividualGenerations:
    case kPanelIndividual: values.Individual = 1; break;
    case kPanelDate: values.Text = std::string(dateToday); break;
    case kPanelNumber: values.Number = NumberRangeOf(optionLayout).Minimum; break;
    case kPanelAgeLimit: values.Number = kAgeLimitDefault; break;
    default: break;
    }
    return values;
}

std::string OptionText(int panelKind, const WHLOptionValues& values)
{
    switch (panelKind) {
    case kPanelSex: return SexOptionText(values.Choice);
    case kPanelIndividualGenerations: return IndividualGenerationsOptionText(values.Individual, values.Generations);
    case kPanelText:
    case kPanelSoundex: return MatchOptionText(values.Choice, values.Text);
    case kPanelDate: return DateOptionText(values.Choice, values.Text);
    case kPanelNumber: return NumberOptionText(values.Choice, values.Number);
    case kPanelIndividual: return IndividualOptionText(values.Individual);
    case kPanelAgeLimit: return AgeLimitOptionText(values.Number);
    default: break;
    }
    if (IsLDSDatePanel(panelKind)) return LDSDateOptionText(values.Choice);
    return {};
}

WHLOptionValues ReadOptionText(int panelKind, std::string_view optionLayout, std::string_view text,
                               std::string_view dateToday)
{
    WHLOptionValues values = DefaultOptionValues(panelKind, optionLayout, dateToday);
    int number = 0;
    switch (panelKind) {
    case kPanelSex:
        // Only the first character counts, and case matters; an unknown letter leaves Choice at 1.
        for (std::size_t i = 0; i < kSexCodes.size(); ++i)
            if (!text.empty() && text.front() == kSexCodes[i][0]) values.Choice = static_cast<int>(i) + 1;
        break;
    case kPanelIndividualGenerations: {
        int individual = 0, generations = 0;
        // Both results are copied whatever the parse reports, so the default individual of 1 does
        // not carry over.
        WABSHLInd::ParseIndividualOption(text, individual, generations);
        values.Individual = std::max(individual, 0);
        values.Generations = Clamp(generations, 0, kGenerationsMaximum);
        break;
    }
    case kPanelIndividual:
        if (ParseDecimal(text, number) && number >= 0) values.Individual = number;
        break;
    case kPanelText:
    case kPanelSoundex: {
        int mode = 0;
        // The limit depends on the panel: "3LON" sets mode 3 for text, but soundex offers two
        // entries and keeps mode 1.
        if (LeadingDigit(text, mode) && mode >= 1 && mode <= ChoiceCount(panelKind)) values.Choice = mode;
        if (!text.empty()) values.Text = CleanOptionText(text.substr(1));
        break;
    }
    case kPanelDate: {
        std::string_view date = text;
        // Starts at 1 because the empty prefix of "=" would match every text; Choice is already 1
        // in that case.
        for (std::size_t i = 1; i < kDatePrefixes.size(); ++i) {
            const std::string_view prefix = kDatePrefixes[i];
            if (date.substr(0, prefix.size()) == prefix) {
                values.Choice = static_cast<int>(i) + 1;
                date.remove_prefix(prefix.size());
                break;
            }
        }
        const std::string clean = CleanOptionText(date);
        // A qualifier without a date, such as "ABT ", sets Choice 3 and leaves today's date in
        // place.
        if (!clean.empty()) values.Text = clean;
        break;
    }
    case kPanelNumber: {
        const WHLNumberRange range = NumberRangeOf(optionLayout);
        int op = 0;
        if (LeadingDigit(text, op) && op >= 1 && op <= 5) values.Choice = op;
        // "218" gives operator 2 and number 18, which is then pulled into the layout's range. A
        // lone operator leaves the number at the minimum.
        if (text.size() > 1 && ParseDecimal(text.substr(1), number))
            values.Number = Clamp(number, range.Minimum, range.Maximum);
        break;
    }
    case kPanelAgeLimit:
        if (ParseDecimal(text, number)) values.Number = Clamp(number, kAgeLimitMinimum, kAgeLimitMaximum);
        break;
    default:
        // A position beyond the ordinance's status list is ignored and leaves "A Date" selected.
        if (IsLDSDatePanel(panelKind) && ParseDecimal(text, number) && number >= 1 &&
            number <= ChoiceCount(panelKind))
            values.Choice = number;
        break;
    }
    return values;
}

} // namespace kinloom
