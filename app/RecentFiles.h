#pragma once
// The recent-files list: File1..File10 of the settings, most recent first.
// A successful open puts its path first; a path that turned out to be missing
// or unreadable is dropped. A cancelled load is not the file's fault and
// leaves the list alone.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WOptions;
enum class WOpenOutcome;

class WRecentFiles {
public:
    static constexpr int MaxCount = 10;

    explicit WRecentFiles(WOptions& options) : options_(options) {}

    // The ten stored texts in menu order; an empty text is a hidden item.
    std::vector<std::string> Paths() const;
    // Puts path first; an entry equal to it ignoring letter case moves up
    // rather than appearing twice; the list keeps ten at most. Gaps left by
    // hand-edited settings close up.
    void Add(std::string_view path);
    // The first entry equal ignoring letter case goes; later ones move up.
    void Remove(std::string_view path);
    // Add or Remove as the outcome of opening path demands.
    void Record(std::string_view path, WOpenOutcome outcome);

private:
    WOptions& options_;
};

// True when an open failed because of the file itself (missing, no reader,
// not readable), false for success, nothing to do and Cancel.
bool IsFileAtFault(WOpenOutcome outcome);

} // namespace kinloom
