/*
 * Picks the strip's text by priority: a pending Apply outranks the condition's description, and an
 * empty text leaves the strip hidden with height 0.
 */
#include "app/HighlightStrip.h"

#include <algorithm>

namespace kinloom {

WHighlightStrip ComputeHighlightStrip(const WHighlightStripFacts& facts)
{
    WHighlightStrip strip;
    if (!facts.ShowSetting) return strip;
    std::string text;
    if (facts.ApplyPending) {
        text = "Please press the Apply button";
    } else if (facts.HasHighlighter) {
        text = facts.Description;
        if (text.empty() && facts.ConditionRows > 1) text = "Please select a condition";
    }
    if (text.empty()) return strip;
    strip.Visible = true;
    strip.Text = "Highlight Individuals: " + text;
    const int lines = 1 + static_cast<int>(std::count(text.begin(), text.end(), '\n'));
    // A description with one line feed has two lines and gives 14 * 2 + 5 = 33.
    strip.Height = lines == 1 ? 19 : 14 * lines + 5;
    return strip;
}

} // namespace kinloom
