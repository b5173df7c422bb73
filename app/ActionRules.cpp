/*
 * Works out the enabled state of each command from the given facts alone, keeping nothing between
 * calls; without a loaded document only Open, the directory and file search panels and, if
 * available, the update check are enabled.
 */
#include "app/ActionRules.h"

#include "model/ABSCollection.h"

namespace kinloom {

WActionEnables ComputeActionEnables(const WActionFacts& facts)
{
    WActionEnables e;
    const bool loaded = facts.Loaded;
    e.Open = true;  // always: a second open during a load returns at once
    e.Back = loaded && facts.CanGoBack;
    e.Forward = loaded && facts.CanGoForward;
    e.Print = loaded && facts.PrintAvailable;
    e.DirectoryPanel = true;
    e.FileSearchPanel = true;
    e.HighlightingPanel = loaded;
    e.IslandsPanel = loaded;
    e.RawData = loaded && facts.FileType == kFileTypeGEDCOM;
    e.QuickFind = loaded && facts.FindAvailable;
    e.AdvancedFind = loaded && facts.FindAvailable;
    e.FindSelector = loaded;
    e.FindBox = loaded && facts.FindAvailable;
    // Stepping also needs a result to step from: with FindAvailable but no active find, the box is
    // enabled and these two are not.
    e.FindPrevious = loaded && facts.FindAvailable && facts.FindActive;
    e.FindNext = e.FindPrevious;
    e.Reload = loaded;
    e.NextHighlighted = loaded && facts.HasHighlighter;
    e.PreviousHighlighted = e.NextHighlighted;
    e.CheckForUpdates = facts.UpdateCheckAvailable;
    return e;
}

} // namespace kinloom
