#pragma once
// The search across the genealogy files of a folder tree. Each file the walk
// reports (".ged", then ".paf", ".sub" and ".xxx": one complete walk per
// mask) is either listed, when there is no condition, or opened with its
// reader, loaded, and every individual the combination of highlighting
// conditions holds for is listed under the file's own line. A file that
// cannot be opened or read is skipped with the reason and the search goes on.
//
// Run may execute on any thread; the listener is called on that thread, and
// the collection behind a reported line lives only while its file is
// examined. Stop may be called from any thread: the walk, a load and the
// evaluation of a file all end within a few hundred records.
//
// A WFileSearch runs once; start another search with a new object.
#include "model/ModelOptions.h"
#include "model/Progress.h"
#include "search/FileWalker.h"
#include "search/FindInFiles.h"

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

namespace kinloom {

// The masks of the files searched, in the order they are walked.
inline constexpr const char* kFileSearchMasks[] = {"*.ged", "*.paf", "*.sub", "*.xxx"};

struct WFileSearchRequest {
    std::filesystem::path Directory;  // absolute (see ResolveDirectory)
    bool Subfolders = false;
    std::string Condition;  // a combination text; empty lists the files
    WModelOptions Options;  // the display settings the files are read with
};

struct WSkippedFile {
    std::string Path;
    std::string Reason;
};

struct WFileSearchSummary {
    int FilesSearched = 0;  // listed, or loaded and examined to the end
    int Hits = 0;           // individuals listed
    std::vector<WSkippedFile> Skipped;
    bool Stopped = false;
};

class WFileSearchListener {
public:
    virtual ~WFileSearchListener() = default;
    virtual void FolderEntered(const std::string& folder) {}
    // A file about to be listed or examined (its absolute path).
    virtual void FileStarted(const std::string& path) {}
    // A new line of the result list; count is what the list's count label
    // shows after it: the lines so far without a condition, the individuals
    // so far with one.
    virtual void LineAdded(const WFileSearchLine& line, int count) = 0;
    virtual void FileSkipped(const WSkippedFile& skipped) {}
};

class WFileSearch {
public:
    // The message for a directory that does not exist or cannot be searched.
    static std::string DirectoryErrorText(const std::string& directoryText);
    // The directory as typed, made absolute against the current directory.
    // False with the message when it is not an existing folder.
    static bool ResolveDirectory(const std::string& directoryText, std::filesystem::path& absolute,
                                 std::string& error);

    WFileSearchSummary Run(const WFileSearchRequest& request, WFileSearchListener& listener,
                           WProgressSink& progress = SilentProgress());
    void Stop();
    bool IsStopped() const { return Stopped.load(); }

private:
    class Examiner;

    std::atomic<bool> Stopped{false};
    WFileWalker Walker;
};

} // namespace kinloom
