#pragma once
// Stable names for the highlighting condition kinds ("no-birth-date", "sex",
// "surname", "ancestors-of"), the form each kind's option text takes, and the
// reading of a combination written with names instead of numbers. A name
// never changes once published; the combination text the group stores keeps
// the numbers, so files and settings are unaffected.
//
// A name stands for the plain (not negated) caption: "no-father" is "Has No
// Father", and "-no-father" is "Has a Father".
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// The condition kind's name; empty for 1, 101 and outside 1..113.
std::string GetConditionName(int kind);
// The kind a name or a decimal number stands for (2..113, not 101); 0 for
// neither. Case-insensitive; "_" reads as "-".
int FindConditionKind(std::string_view nameOrNumber);
// Every name in kind order (for completion and "did you mean").
std::vector<std::string> ConditionNames();

// What the kind's option text holds, in words with an example
// ("M, F or U (F)"); empty for a kind without an option.
std::string GetOptionForm(int kind);

struct WCombinationError {
    std::string Message;
    std::vector<std::string> Nearest;  // known names close to a mistyped one
};

// Checks a combination as typed ("no-birth-date;A;-sex:M", "2;A;-17:M") and
// gives it back with every kind written as its number, ready for the group.
// On a mistake returns false with the reason: an empty text, a connector
// other than A or O, an empty condition, a trailing connector, more
// conditions than a group holds, or a kind that is neither a name nor one of
// the numbers 2..113 (not 101).
bool ResolveCombination(std::string_view text, std::string& numbered, WCombinationError& error);

} // namespace kinloom
