/*
 * Translates between the condition names a user types and the kind numbers that combination texts
 * store. One table indexed by kind serves both directions: a number reads its slot, a name is
 * searched for among the entries. GetOptionForm describes what a kind's option looks like, going
 * by its panel in the catalogue. ResolveCombination splits a text at semicolons, checks its shape
 * and rewrites each name through FindConditionKind, so that the numbered result can go to the
 * group's parser; options are copied as typed and not checked.
 */
#include "highlight/HLNames.h"

#include "analysis/KindNames.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "model/ABSLDSEvent.h"

#include <array>
#include <charconv>

namespace kinloom {

namespace {

// By kind; index 0 unused, 1 ("Select a Condition") and 101 (reserved) empty.
constexpr std::array<const char*, kConditionKindCount + 1> kNames = {
    "", "",
    "no-birth-date",                   // 2
    "no-birth-place",                  // 3
    "no-christening-date",             // 4
    "no-christening-place",            // 5
    "no-death-date",                   // 6
    "no-death-place",                  // 7
    "no-burial-date",                  // 8
    "no-burial-place",                 // 9
    "no-marriage-date",                // 10
    "no-marriage-place",               // 11
    "no-places",                       // 12
    "no-surname",                      // 13
    "no-given-name",                   // 14
    "no-father",                       // 15
    "no-mother",                       // 16
    "sex",                             // 17
    "has-note",                        // 18
    "note-text",                       // 19
    "has-afn",                         // 20
    "ancestors-of",                    // 21
    "descendants-of",                  // 22
    "related-to",                      // 23
    "birth-place",                     // 24
    "christening-place",               // 25
    "death-place",                     // 26
    "burial-place",                    // 27
    "any-place",                       // 28
    "surname",                         // 29
    "given-names",                     // 30
    "has-lds-baptism",                 // 31
    "has-lds-endowment",               // 32
    "has-lds-sealed-to-parents",       // 33
    "has-lds-sealed-to-spouse",        // 34
    "has-lds-events",                  // 35
    "married-no-spouse",               // 36
    "married-same-name",               // 37
    "children-same-name",              // 38
    "birth-date",                      // 39
    "christening-date",                // 40
    "death-date",                      // 41
    "burial-date",                     // 42
    "marriage-place",                  // 43
    "age",                             // 44
    "marriages",                       // 45
    "parents",                         // 46
    "children",                        // 47
    "sons",                            // 48
    "daughters",                       // 49
    "ancestors",                       // 50
    "descendants",                     // 51
    "has-age",                         // 52
    "surname-not-fathers",             // 53
    "surname-not-parents",             // 54
    "surname-is-mothers",              // 55
    "couple-same-surname",             // 56
    "surname-soundex",                 // 57
    "given-soundex",                   // 58
    "custom-id",                       // 59
    "parent-is",                       // 60
    "spouse-is",                       // 61
    "sibling-is",                      // 62
    "child-is",                        // 63
    "unlinked",                        // 64
    "alive",                           // 65
    "has-source",                      // 66
    "has-name-source",                 // 67
    "has-birth-source",                // 68
    "has-christening-source",          // 69
    "has-death-source",                // 70
    "has-burial-source",               // 71
    "has-name-note",                   // 72
    "has-birth-note",                  // 73
    "has-christening-note",            // 74
    "has-death-note",                  // 75
    "has-burial-note",                 // 76
    "has-any-note",                    // 77
    "families",                        // 78
    "has-lds-baptism-date",            // 79
    "has-lds-endowment-date",          // 80
    "has-lds-sealed-to-parents-date",  // 81
    "has-lds-sealed-to-spouse-date",   // 82
    "has-lds-baptism-place",           // 83
    "has-lds-endowment-place",         // 84
    "has-lds-sealed-to-parents-place", // 85
    "has-lds-sealed-to-spouse-place",  // 86
    "lds-baptism-date",                // 87
    "lds-endowment-date",              // 88
    "lds-sealed-to-parents-date",      // 89
    "lds-sealed-to-spouse-date",       // 90
    "lds-baptism-place",               // 91
    "lds-endowment-place",             // 92
    "lds-sealed-to-parents-place",     // 93
    "lds-sealed-to-spouse-place",      // 94
    "longest-ancestor-path",           // 95
    "longest-descendant-path",         // 96
    "afn",                             // 97
    "reference-id",                    // 98
    "has-marriage-source",             // 99
    "has-marriage-note",               // 100
    "",                                // 101 reserved
    "sibling-name",                    // 102
    "child-name",                      // 103
    "parent-name",                     // 104
    "spouse-name",                     // 105
    "ancestor-name",                   // 106
    "descendant-name",                 // 107
    "ancestor-surname",                // 108
    "descendant-surname",              // 109
    "sibling-surname",                 // 110
    "child-surname",                   // 111
    "parent-surname",                  // 112
    "spouse-surname",                  // 113
};

bool IsConditionKind(int kind)
{
    // A kind that passes is a valid index into kNames and has a name there; the lookups by number
    // rely on this test.
    return kind >= 2 && kind <= kConditionKindCount && kind != 101;
}

// The example a text option shows, by what the kind matches.
const char* TextExample(int kind)
{
    // The leading digit is the match mode from the option form: 1will finds notes containing
    // "will", 2I17 an identifier equal to I17, 3London places beginning with "London". The default
    // serves the surname kinds.
    switch (kind) {
    case 19: return "1will";
    case 24: case 25: case 26: case 27: case 28: case 43: return "3London";
    case 59: case 97: case 98: return "2I17";
    case 91: case 92: case 93: case 94: return "1SLAKE";
    case 30: case 102: case 103: case 104: case 105: case 106: case 107: return "3Mary";
    default: return "3Smi";
    }
}

// The LDS ordinance kind (7..10) whose status words a date option chooses.
int LdsKindOf(int panel)
{
    // This relies on the four LDS panels having consecutive values in the same order as the
    // ordinance kinds: panel 9 gives 7 and panel 12 gives 10. Renumbering the panels would pick
    // the wrong status words.
    return panel - kPanelLDSBaptismDate + 7;
}

} // namespace

std::string GetConditionName(int kind)
{
    if (!IsConditionKind(kind)) return {};
    return kNames[static_cast<std::size_t>(kind)];
}

int FindConditionKind(std::string_view nameOrNumber)
{
    int number = 0;
    const auto [end, error] = std::from_chars(nameOrNumber.data(), nameOrNumber.data() + nameOrNumber.size(), number);
    // Only a text that is a number to its last character is taken as one. 29 gives kind 29, while
    // 101 and 500 give 0 without a search by name. A text such as 29x, or a number too large for
    // int, goes on to the name search.
    if (!nameOrNumber.empty() && error == std::errc() && end == nameOrNumber.data() + nameOrNumber.size())
        return IsConditionKind(number) ? number : 0;
    const std::string wanted = NormaliseName(nameOrNumber);
    // The loop below also passes the empty slot of kind 101, so an empty name would be found there
    // and returned as a valid kind.
    if (wanted.empty()) return 0;
    for (int kind = 2; kind <= kConditionKindCount; ++kind)
        if (wanted == kNames[static_cast<std::size_t>(kind)]) return kind;
    return 0;
}

std::vector<std::string> ConditionNames()
{
    std::vector<std::string> names;
    // The names come out in kind order, without the reserved kind, whose empty text would
    // otherwise be offered as a suggestion.
    for (int kind = 2; kind <= kConditionKindCount; ++kind)
        if (IsConditionKind(kind)) names.push_back(kNames[static_cast<std::size_t>(kind)]);
    return names;
}

std::string GetOptionForm(int kind)
{
    // An empty result means that the kind takes no option or does not exist; a panel unknown to
    // the switch gives the same.
    if (!IsConditionKind(kind) || GetOptionCount(kind) < 1) return {};
    // Layouts are counted from 1, and only the first option's panel is described.
    const int panel = GetOptionPanelKind(kind, 1);
    switch (panel) {
    case kPanelSex: return "M, F or U (F)";
    case kPanelIndividualGenerations:
        return "INDEX^GENERATIONS: the individual's index and how many generations, 0 for all (17^2)";
    case kPanelText:
        return std::string("MODE and TEXT: 1 contains, 2 equal to, 3 begins with, 4 ends with; "
                           "case is ignored (") + TextExample(kind) + ")";
    case kPanelDate: return "a DATE, or BEF, ABT or AFT and a DATE; ABT is within 5 years (ABT 1850)";
    case kPanelNumber: return "OPERATOR and NUMBER: 1 =, 2 <, 3 <=, 4 >, 5 >= (218 for under 18)";
    case kPanelSoundex: return "1 and a NAME whose code is wanted, or 2 and a CODE (1Smith, 2S530)";
    case kPanelIndividual: return "INDEX: the individual's index (17)";
    case kPanelAgeLimit: return "YEARS: the age limit, 110 when empty (100)";
    case kPanelLDSBaptismDate:
    case kPanelLDSEndowmentDate:
    case kPanelLDSSealingToParentsDate:
    case kPanelLDSSealingToSpouseDate: {
        const int lds = LdsKindOf(panel);
        std::string form = "CHOICE: 1 a date";
        // Choice 1 is the date, so status word n is offered as choice n + 1: the first word is 2,
        // and the 4 shown as the example is the third.
        for (int n = 1; n <= WABSLDSEvent::GetStatusKeywordCount(lds); ++n)
            form += ", " + std::to_string(n + 1) + " " + WABSLDSEvent::GetStatusKeyword(lds, n);
        return form + " (4)";
    }
    default: return {};
    }
}

// The shape of the whole text is checked first, then its pieces from left to right, and the first
// mistake ends the work. For example, surname:3Smi;A;-alive becomes 29:3Smi;A;-65.
bool ResolveCombination(std::string_view text, std::string& numbered, WCombinationError& error)
{
    // Both results are cleared so that nothing from an earlier call remains. After a failure
    // numbered may hold the part converted so far, so it is of use only when the call returns
    // true.
    error = {};
    numbered.clear();
    if (text.empty()) {
        error.Message = "the combination is empty";
        return false;
    }
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        // Each semicolon separates, even inside an option, so an option text cannot contain one. A
        // semicolon at the end adds an empty last piece: 2;A; has three pieces and is reported
        // below as an empty condition 2.
        const std::size_t semicolon = text.find(';', start);
        pieces.push_back(text.substr(start, semicolon == std::string_view::npos ? std::string_view::npos
                                                                                : semicolon - start));
        if (semicolon == std::string_view::npos) break;
        start = semicolon + 1;
    }
    // Conditions and connectors alternate, so n pieces hold (n + 1) / 2 conditions: 19 pieces make
    // ten and pass, 21 make eleven. Checking here reports the excess before any group is built.
    if ((pieces.size() + 1) / 2 > static_cast<std::size_t>(WHLGroup::kMaxConditions)) {
        error.Message = kTooManyConditionsMessage;
        return false;
    }
    // A valid text has one connector fewer than conditions and so an odd number of pieces; 2;A has
    // two and stops here.
    if (pieces.size() % 2 == 0) {
        error.Message = "the combination ends with a connector";
        return false;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const std::string_view piece = pieces[i];
        if (i % 2 == 1) {
            // Connectors must be exactly these capitals; a lower-case letter or a space beside one
            // is refused.
            if (piece != "A" && piece != "O") {
                error.Message = "\"" + std::string(piece) + "\" is not a connector (A for AND, O for OR)";
                return false;
            }
            numbered += ";" + std::string(piece) + ";";
            continue;
        }
        if (piece.empty()) {
            // Conditions sit at the even positions, so the piece at position 4 is reported as
            // condition 3.
            error.Message = "condition " + std::to_string(i / 2 + 1) + " of the combination is empty";
            return false;
        }
        // Only the first colon separates the name from the option; later ones stay in the option
        // text. Without a colon the whole piece is the head.
        const std::size_t colon = piece.find(':');
        std::string_view head = piece.substr(0, colon);
        std::string sign;
        // The sign must come off before the lookup, which would otherwise read -29 as a negative
        // number. A minus is put back in front of the kind, while a plus means the same as no sign
        // and is dropped.
        if (!head.empty() && (head[0] == '-' || head[0] == '+')) {
            sign = head[0] == '-' ? "-" : "";
            head.remove_prefix(1);
        }
        const int kind = FindConditionKind(head);
        if (kind == 0) {
            // Digits alone mean that a kind number was intended, so 500 is answered with the valid
            // range, and a misspelt name with a pointer to the list of names.
            const bool number = !head.empty() && head.find_first_not_of("0123456789") == std::string_view::npos;
            error.Message = "\"" + std::string(piece) + "\" is not a condition " +
                            (number ? "kind (2.." + std::to_string(kConditionKindCount) + ", not 101)"
                                    : std::string("name (kinloom-cli conditions lists them)"));
            // The head is compared without its sign and option, which would only make the known
            // names look further away.
            if (!number) error.Nearest = NearestNames(head, ConditionNames());
            return false;
        }
        numbered += sign + std::to_string(kind);
        // The copy starts at the colon itself, so an option that is present but empty keeps its
        // colon.
        if (colon != std::string_view::npos) numbered += piece.substr(colon);
    }
    return true;
}

} // namespace kinloom
