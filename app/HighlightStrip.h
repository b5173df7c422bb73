#pragma once
// What the highlighting description strip at the bottom of the view area
// shows: nothing when the setting HLText is off or there is nothing to say;
// otherwise "Highlight Individuals: " and the condition's description, a
// reminder to press Apply, or a request to pick a condition.
#include <string>

namespace kinloom {

struct WHighlightStripFacts {
    bool ShowSetting = true;      // the setting HLText
    bool HasHighlighter = false;  // a highlighting condition exists
    bool ApplyPending = false;    // manual mode with changes not yet applied
    std::string Description;      // the condition's own description
    int ConditionRows = 0;        // rows in the highlighting panel
};

struct WHighlightStrip {
    bool Visible = false;
    std::string Text;
    int Height = 0;  // 19 for one line, 14 per line plus 5 for more
};

WHighlightStrip ComputeHighlightStrip(const WHighlightStripFacts& facts);

} // namespace kinloom
