/*
 * Keeps the result lines, their count text and the searching and stop flags in step from Begin
 * through each Add to End.
 */
#include "search/FileSearchPanel.h"

#include "model/FormatCount.h"

namespace kinloom {

std::string WFileSearchPanel::CountLabel(int count)
{
    return FormatCount(count) + " Items";
}

void WFileSearchPanel::Begin()
{
    Lines.Clear();
    Count = CountLabel(0);
    Searching = true;
    StopAsked = false;
}

void WFileSearchPanel::Add(const WFileSearchLine& line, int count)
{
    Lines.AddResult(line);
    Count = CountLabel(count);
}

void WFileSearchPanel::End()
{
    Searching = false;
    StopAsked = false;
}

WResultChoice WFileSearchPanel::Choose(int row, const std::string& currentFile) const
{
    WResultChoice choice;
    // Result entries count from 1, so row 0 asks for entry 1, and row -1 becomes entry 0, which
    // yields null and an empty choice.
    const WFileSearchLine* line = Lines.GetResult(row + 1);
    if (!line) return choice;
    if (line->Path != currentFile) choice.OpenPath = line->Path;
    if (line->Individual > 0) choice.Activate = line->Individual;
    return choice;
}

} // namespace kinloom
