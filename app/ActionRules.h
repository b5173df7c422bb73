#pragma once
// When each toolbar button and menu item of the main window is enabled. The
// window gathers the facts after every change that can move them (a load,
// a move in the history, a find, the highlighting) and applies the answer to
// its actions, so the rules live here, apart from the widgets.
namespace kinloom {

struct WActionFacts {
    bool Loaded = false;          // a document is loaded and not being read
    int FileType = 0;             // of the loaded document
    bool CanGoBack = false;
    bool CanGoForward = false;
    bool FindActive = false;      // a quick or advanced find has a result to step from
    bool HasHighlighter = false;  // a highlighting condition exists
    // Features whose code is not part of the program yet stay disabled.
    bool PrintAvailable = false;
    bool FindAvailable = false;
    bool UpdateCheckAvailable = false;
};

struct WActionEnables {
    bool Open = true;
    bool Back = false;
    bool Forward = false;
    bool Print = false;
    bool DirectoryPanel = true;
    bool FileSearchPanel = true;
    bool HighlightingPanel = false;
    bool IslandsPanel = false;
    bool RawData = false;
    bool QuickFind = false;
    bool AdvancedFind = false;
    bool FindSelector = false;
    bool FindBox = false;
    bool FindPrevious = false;
    bool FindNext = false;
    bool Reload = false;
    bool NextHighlighted = false;
    bool PreviousHighlighted = false;
    bool CheckForUpdates = false;
};

WActionEnables ComputeActionEnables(const WActionFacts& facts);

} // namespace kinloom
