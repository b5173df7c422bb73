#pragma once
// The results of a file search, one entry per line of the result list, in the
// same order: the file's absolute path, kept whole, and the individual's
// index, or -1 for the line that stands for a whole file.
#include <string>
#include <vector>

namespace kinloom {

struct WFileSearchLine {
    std::string Path;     // absolute
    int Individual = -1;  // -1: the file's own line
    std::string Text;     // what the result list shows
    std::string Id;       // an individual's record identifier
    std::string Name;     // an individual's full name
};

class WFindInFiles {
public:
    void AddResult(WFileSearchLine line) { Lines.push_back(std::move(line)); }
    // Entry 1..GetCount; null outside the range.
    const WFileSearchLine* GetResult(int entry) const
    {
        return entry >= 1 && entry <= GetCount() ? &Lines[static_cast<std::size_t>(entry - 1)] : nullptr;
    }
    int GetCount() const { return static_cast<int>(Lines.size()); }
    void Clear() { Lines.clear(); }

private:
    std::vector<WFileSearchLine> Lines;
};

} // namespace kinloom
