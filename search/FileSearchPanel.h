#pragma once
// What the File Search page shows and does, without widgets: the result
// lines and their count text, which controls are enabled or shown while idle
// and while searching, and what choosing a result line asks of the window.
#include "search/FindInFiles.h"

#include <string>

namespace kinloom {

// What choosing a result line asks for.
struct WResultChoice {
    std::string OpenPath;  // a file to open first; empty when it is open already
    int Activate = 0;      // the individual to make active afterwards; 0 for none
};

class WFileSearchPanel {
public:
    // "Find" can start a search: no search runs, and the condition editor
    // holds no condition or a usable combination.
    bool CanFind(bool hasConditions, bool conditionUsable) const
    {
        return !Searching && (!hasConditions || conditionUsable);
    }
    bool CanStop() const { return Searching && !StopAsked; }
    bool IsSearching() const { return Searching; }
    // The progress bar replaces the sub-folder check box during a search.
    bool ShowsProgress() const { return Searching; }

    // A search starts: the previous results go.
    void Begin();
    void Add(const WFileSearchLine& line, int count);
    void AskStop() { StopAsked = Searching; }
    void End();

    // "0 Items", "1 Items", "1,234 Items".
    const std::string& CountText() const { return Count; }
    const WFindInFiles& Results() const { return Lines; }

    // The result list's row (0-based) was chosen. currentFile is the file the
    // window shows (empty with none); a row outside the list asks nothing.
    WResultChoice Choose(int row, const std::string& currentFile) const;

private:
    WFindInFiles Lines;
    std::string Count = CountLabel(0);
    bool Searching = false;
    bool StopAsked = false;

    static std::string CountLabel(int count);
};

} // namespace kinloom
