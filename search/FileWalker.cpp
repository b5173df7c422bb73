/*
 * Lists each folder in full before reporting anything from it: matching files and sub-folders are
 * gathered, sorted, and only then handed to the listener or descended into. Run makes a fresh Walk
 * for every mask, and the Walk remembers the folders it has entered by device and inode. The abort
 * flag lives in the walker and is checked between steps, so an abort also ends the walks of the
 * remaining masks.
 */
#include "search/FileWalker.h"

#include <algorithm>
#include <set>
#include <system_error>

#include <sys/stat.h>

namespace kinloom {

namespace {

char LowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

} // namespace

bool WFileWalker::MatchesMask(std::string_view name, std::string_view mask)
{
    // Iterative wildcard match with one backtracking point: linear in
    // practice, never exponential.
    std::size_t n = 0, m = 0;
    // The latest '*' and the name position its run started from. On a mismatch the run grows by
    // one character and matching resumes after the star. With name "aab" and mask "*ab", the first
    // try fails at the second 'a', the star then takes one 'a', and "ab" matches.
    std::size_t starMask = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (m < mask.size() && (mask[m] == '?' || LowerAscii(mask[m]) == LowerAscii(name[n]))) {
            ++n;
            ++m;
        } else if (m < mask.size() && mask[m] == '*') {
            starMask = m++;
            starName = n;
        } else if (starMask != std::string_view::npos) {
            m = starMask + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (m < mask.size() && mask[m] == '*') ++m;
    return m == mask.size();
}

class WFileWalker::Walk {
public:
    Walk(WFileWalker& walker, WFileWalkListener& listener, const std::string& mask)
        : Walker(walker), Listener(listener), Mask(mask)
    {
    }

    void Folder(const std::filesystem::path& folder, const std::string& relative)
    {
        if (Walker.IsAborted()) return;
        struct stat info {};
        // stat follows links, so a linked folder gets the identity of its target and is recognised
        // in Entered.
        if (::stat(folder.c_str(), &info) != 0) return;
        if (!Entered.insert(FolderId{static_cast<unsigned long long>(info.st_dev),
                                     static_cast<unsigned long long>(info.st_ino)})
                 .second)
            return;  // reached again through a link

        Listener.FolderEntered(folder);
        std::vector<std::filesystem::path> files, folders;
        std::error_code error;
        std::filesystem::directory_iterator it(folder, error), end;
        for (; !error && it != end; it.increment(error)) {
            const std::filesystem::path& path = it->path();
            const std::string name = path.filename().string();
            if (name.empty() || name[0] == '.') continue;
            std::error_code statError;
            const std::filesystem::file_status status = std::filesystem::status(path, statError);  // follows links
            if (statError) continue;  // a dangling link
            if (std::filesystem::is_regular_file(status)) {
                if (MatchesMask(name, Mask)) files.push_back(path);
            } else if (std::filesystem::is_directory(status) && Walker.Subfolders) {
                folders.push_back(path);
            }
        }
        // An error in opening or advancing ends the loop above, but entries gathered before it are
        // still reported below.
        if (error) Listener.FolderUnreadable(folder, error.message());
        std::sort(files.begin(), files.end());
        std::sort(folders.begin(), folders.end());
        for (const std::filesystem::path& file : files) {
            if (Walker.IsAborted()) return;
            Listener.FileFound(file, relative);
        }
        for (const std::filesystem::path& sub : folders) {
            if (Walker.IsAborted()) return;
            const std::string name = sub.filename().string();
            // The relative path grows by one name per level: "" gives "a", then "a/b".
            Folder(sub, relative.empty() ? name : relative + "/" + name);
        }
    }

private:
    WFileWalker& Walker;
    WFileWalkListener& Listener;
    // Refers to the string inside IncludeFiles, so that list must not change while a walk runs.
    const std::string& Mask;
    std::set<FolderId> Entered;
};

void WFileWalker::Run(WFileWalkListener& listener)
{
    // A name that fits two masks is reported once for each: "a.txt" comes twice with "*.txt" and
    // "a*".
    for (const std::string& mask : IncludeFiles) {
        if (IsAborted()) break;
        Walk walk(*this, listener, mask);
        walk.Folder(Location, {});
    }
}

} // namespace kinloom
