#pragma once
// Walks a folder tree for files whose names match a list of masks. For each
// mask in turn it makes one complete walk: in each folder first the matching
// files, then (when sub-folders are included) each sub-folder, depth first.
// Names within a folder are visited in byte order, so that a walk gives the
// same order on every file system. Names starting with '.' (hidden files and
// folders) are passed over.
//
// A folder reached twice in one walk (a symbolic link back to a folder above
// it, or a second link to the same folder) is entered only the first time, so
// a link loop never makes the walk endless.
//
// Abort may be called from any thread; the walk stops before the next file
// or folder.
#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WFileWalkListener {
public:
    virtual ~WFileWalkListener() = default;
    // Before the files of a folder are reported.
    virtual void FolderEntered(const std::filesystem::path& folder) {}
    // A matching ordinary file; relativeFolder is the folder below the walk's
    // location with '/' between its parts, empty for the location itself.
    virtual void FileFound(const std::filesystem::path& file, const std::string& relativeFolder) = 0;
    // A folder whose entries could not be listed.
    virtual void FolderUnreadable(const std::filesystem::path& folder, const std::string& reason) {}
};

class WFileWalker {
public:
    // Masks with '*' (any run of characters) and '?' (one character),
    // matched against the file name without regard to ASCII case.
    std::vector<std::string> IncludeFiles;
    std::filesystem::path Location;
    bool Subfolders = false;

    // Runs the walks; returns when they have ended or been aborted.
    void Run(WFileWalkListener& listener);
    // Also before Run: the walk then ends at once.
    void Abort() { Aborted.store(true); }
    bool IsAborted() const { return Aborted.load(); }

    static bool MatchesMask(std::string_view name, std::string_view mask);

private:
    struct FolderId {
        unsigned long long Device;
        unsigned long long Inode;
        bool operator<(const FolderId& other) const
        {
            return Device != other.Device ? Device < other.Device : Inode < other.Inode;
        }
    };
    class Walk;

    std::atomic<bool> Aborted{false};
};

} // namespace kinloom
