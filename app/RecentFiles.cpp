/*
 * Holds no copy of the list: each call reads or rewrites the numbered settings through options_,
 * so the WOptions object must outlive this one. Record turns the outcome of an open into an Add, a
 * Remove or nothing.
 */
#include "app/RecentFiles.h"

#include "app/IniFile.h"
#include "app/LoadController.h"
#include "app/Options.h"

namespace kinloom {

namespace {

std::string Key(int n)
{
    return "File" + std::to_string(n);
}

} // namespace

std::vector<std::string> WRecentFiles::Paths() const
{
    std::vector<std::string> paths;
    paths.reserve(MaxCount);
    for (int n = 1; n <= MaxCount; ++n) paths.push_back(options_.GetText(Key(n)));
    return paths;
}

void WRecentFiles::Add(std::string_view path)
{
    if (path.empty()) return;
    const std::string wanted = AsciiUpper(path);
    std::vector<std::string> kept{std::string(path)};
    for (std::string& entry : Paths()) {
        // The same comparison RemoveRecentFile makes, so a path never stays
        // listed twice in two spellings of its letter case.
        if (entry.empty() || AsciiUpper(entry) == wanted) continue;
        kept.push_back(std::move(entry));
    }
    // Up to eleven paths can be here, the new one and ten old ones; the cut drops the last. A
    // shorter list is padded with empty texts, so the loop below also clears slots that held moved
    // entries.
    kept.resize(MaxCount);
    for (int n = 1; n <= MaxCount; ++n) options_.SetText(Key(n), kept[static_cast<std::size_t>(n - 1)]);
}

void WRecentFiles::Remove(std::string_view path)
{
    options_.RemoveRecentFile(path);
}

void WRecentFiles::Record(std::string_view path, WOpenOutcome outcome)
{
    if (outcome == WOpenOutcome::Loaded) {
        Add(path);
    } else if (IsFileAtFault(outcome)) {
        Remove(path);
    }
}

bool IsFileAtFault(WOpenOutcome outcome)
{
    // Without a default label, a compiler can warn when a new outcome is not sorted here.
    switch (outcome) {
    case WOpenOutcome::Missing:
    case WOpenOutcome::NoReader:
    case WOpenOutcome::Failed:
    case WOpenOutcome::Error:
        return true;
    case WOpenOutcome::NothingToDo:
    case WOpenOutcome::Loaded:
    case WOpenOutcome::Cancelled:
        return false;
    }
    return false;
}

} // namespace kinloom
