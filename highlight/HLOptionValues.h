#pragma once
// The values of the condition editors' option panels and the option texts
// they stand for. Each panel kind (highlight/HLCatalog.h) has one pure
// function from its values to its option text, and ReadOptionText reads an
// option text back into the values of the panel that wrote it, so a
// combination written into an editor shows the options it carries.
//
// Option texts end at ":" and conditions at ";" in a combination text, so
// the free texts a user types lose those two characters.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// What one option panel shows. Which fields count depends on the panel:
//   sex            Choice 1 "Male", 2 "Female", 3 "Unknown"
//   individual(s)  Individual (0 = none), Generations (0 = unlimited)
//   text, soundex  Choice = the match mode (1..4, soundex 1..2), Text
//   date           Choice 1 "=", 2 "BEF", 3 "ABT", 4 "AFT"; Text = the date
//   number         Choice = the operator 1..5, Number
//   age limit      Number (years)
//   LDS date       Choice = the list position + 1 (1 = "A Date")
struct WHLOptionValues {
    int Choice = 1;
    int Individual = 0;
    int Generations = 0;
    int Number = 0;
    std::string Text;

    bool operator==(const WHLOptionValues&) const = default;
};

// The number panel's range: the second and third fields of its layout
// ("5,0,0"); a maximum of 0 means 65535.
struct WHLNumberRange {
    int Minimum = 0;
    int Maximum = 65535;
};
WHLNumberRange NumberRangeOf(std::string_view optionLayout);

inline constexpr int kAgeLimitMinimum = 1;
inline constexpr int kAgeLimitMaximum = 150;
inline constexpr int kAgeLimitDefault = 110;
inline constexpr int kGenerationsMaximum = 999;

// The entries of the panel's list or selection button: sex names, match
// modes, date qualifiers, operators, "A Date" and the ordinance's status
// words. Empty for panels without one.
std::vector<std::string> OptionItems(int panelKind);

// One function per panel: its values to its option text.
std::string SexOptionText(int choice);                                  // "M", "F", "U"
std::string IndividualGenerationsOptionText(int individual, int generations);  // "17^2"
std::string IndividualOptionText(int individual);                       // "17"
std::string MatchOptionText(int mode, std::string_view text);           // "3LON"
std::string DateOptionText(int qualifier, std::string_view dateText);   // "ABT 1850"
std::string NumberOptionText(int op, int number);                       // "218"
std::string AgeLimitOptionText(int years);                              // "110"
std::string LDSDateOptionText(int choice);                              // "1"

// A panel's values as a new panel starts with them. The date panel starts
// on today's date (dateToday, the display text of "TODAY").
WHLOptionValues DefaultOptionValues(int panelKind, std::string_view optionLayout, std::string_view dateToday);
// The option text of the panel with these values; empty for no panel.
std::string OptionText(int panelKind, const WHLOptionValues& values);
// The values a panel of this kind shows for an option text: what the text
// does not give, or gives outside the panel's range, keeps the default.
WHLOptionValues ReadOptionText(int panelKind, std::string_view optionLayout, std::string_view text,
                               std::string_view dateToday);

// The text as it may stand in an option: without leading and trailing
// blanks and without ":" and ";".
std::string CleanOptionText(std::string_view text);

} // namespace kinloom
