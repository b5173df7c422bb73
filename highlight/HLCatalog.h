#pragma once
// The catalogue of single highlighting conditions: kinds 1..113 with their
// captions, option panels and classes. Kind 1 ("Select a Condition") and the
// reserved kind 101 have no class. The kind numbers are what combination
// texts store.
//
// Each table entry reads caption ":" negated caption ":" option count, then,
// with one option, ":" and the option panel layout (panel number,
// optionally "," and two numbers that configure the panel).
#include <memory>
#include <string>

namespace kinloom {

class WABSCollection;
class WABSHLInd;

inline constexpr int kConditionKindCount = 113;

// Option panels of the editors.
enum WHLOptionPanel : int {
    kPanelNone = 0,
    kPanelSex = 1,                 // "M", "F" or "U"
    kPanelIndividualGenerations = 2,  // "17^2"
    kPanelText = 3,                // match mode digit + text
    kPanelDate = 4,                // date, optionally after "BEF ", "ABT ", "AFT "
    kPanelNumber = 5,              // operator digit + number
    kPanelSoundex = 6,             // 1 name / 2 code + text
    kPanelIndividual = 7,          // individual index
    kPanelAgeLimit = 8,            // years
    kPanelLDSBaptismDate = 9,      // choice number
    kPanelLDSEndowmentDate = 10,
    kPanelLDSSealingToParentsDate = 11,
    kPanelLDSSealingToSpouseDate = 12,
};

// A new, unprepared condition of the kind's class with its kind set; none for
// kinds 1 and 101 and outside 1..113.
std::unique_ptr<WABSHLInd> CreateCondition(int kind, const WABSCollection* collection);
// The kind's whole table entry; empty for 101 and outside 1..113.
std::string GetConditionEntry(int kind);
// The caption, or the negated caption; empty for 101 and outside 1..113.
std::string GetConditionCaption(int kind, bool negated);
// The entry's third field as a number; 0 when the entry has fewer fields.
int GetOptionCount(int kind);
// Field 3 + i (i from 1): the panel layout; empty when absent.
std::string GetOptionLayout(int kind, int i);
// The number before the first "," of the panel layout; 0 when empty.
int GetOptionPanelKind(int kind, int i);

} // namespace kinloom
