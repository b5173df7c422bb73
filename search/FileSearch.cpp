/*
 * Walks a folder tree and lists either its genealogy files or the individuals in them that meet a
 * condition. WFileSearch::Run hands an Examiner to the walker, which calls it back for folders and
 * files; the Examiner loads one file at a time, tests its individuals, and reports lines and
 * skipped files to the listener while it counts in Summary. Stopping has one path: Stop sets an
 * atomic flag and aborts the walker, and WSearchProgress shows that flag to a running load and
 * turns a cancel from the caller's sink into Stop.
 */
#include "search/FileSearch.h"

#include "highlight/HLCombination.h"
#include "highlight/HLGroup.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"

#include <cstdio>
#include <new>
#include <system_error>

namespace kinloom {

namespace {

// Individuals examined between two looks at Stop.
constexpr int kIndividualsPerTick = 100;

// A reader's message as one line, without the path it may end with.
std::string ReasonText(std::string text, const std::string& path)
{
    // The path is cut only from a longer message, so one that is nothing but the path stays.
    // "Cannot open\r\n/a/b.ged" for /a/b.ged becomes "Cannot open".
    if (!path.empty() && text.size() > path.size() && text.compare(text.size() - path.size(), path.size(), path) == 0)
        text.resize(text.size() - path.size());
    std::string line;
    for (char c : text) {
        if (c == '\r' || c == '\n') c = ' ';
        // Drops leading blanks and folds runs of them into one, including those made from line
        // breaks just above.
        if (c == ' ' && (line.empty() || line.back() == ' ')) continue;
        line += c;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
}

// True when the first line that holds anything (after a UTF-8 byte-order
// mark) starts with a level number, as every GEDCOM line does.
bool StartsLikeGEDCOM(const std::string& path)
{
    unsigned char head[4096];
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return false;
    const std::size_t n = std::fread(head, 1, sizeof head, file);
    std::fclose(file);
    // Only the first 4096 bytes are looked at; a file with nothing but blanks there counts as not
    // GEDCOM.
    std::size_t i = n >= 3 && head[0] == 0xEF && head[1] == 0xBB && head[2] == 0xBF ? 3 : 0;
    while (i < n && (head[i] == ' ' || head[i] == '\t' || head[i] == '\r' || head[i] == '\n')) ++i;
    return i < n && head[i] >= '0' && head[i] <= '9';
}

// The search's own sink: passes ticks on and cancels when either the search
// was stopped or the caller's sink cancels.
class WSearchProgress : public WProgressSink {
public:
    WSearchProgress(WProgressSink& outer, WFileSearch& search) : Outer(outer), Search(search) {}
    // The walker is not given this sink, so a cancel by the caller reaches it only through Stop,
    // called from here.
    void Tick() override
    {
        Outer.Tick();
        if (Outer.IsCancelled()) Search.Stop();
    }
    // Asks both, so a cancel by the caller counts even before the next Tick.
    bool IsCancelled() const override { return Search.IsStopped() || Outer.IsCancelled(); }

private:
    WProgressSink& Outer;
    WFileSearch& Search;
};

} // namespace

// Lives for one Run and only borrows the request, the listener and the sink. Run takes Summary out
// of it at the end.
class WFileSearch::Examiner : public WFileWalkListener {
public:
    Examiner(const WFileSearchRequest& request, WFileSearchListener& listener, WSearchProgress& progress)
        : Request(request), Listener(listener), Progress(progress)
    {
    }

    WFileSearchSummary Summary;

    void FolderEntered(const std::filesystem::path& folder) override
    {
        Listener.FolderEntered(folder.string());
        Progress.Tick();
    }

    void FolderUnreadable(const std::filesystem::path& folder, const std::string& reason) override
    {
        Skip(folder.string(), "the folder cannot be read: " + reason);
    }

    void FileFound(const std::filesystem::path& file, const std::string& relativeFolder) override
    {
        const std::string path = file.string();
        const std::string name = file.filename().string();
        const std::string shown = relativeFolder.empty() ? name : relativeFolder + "/" + name;
        Listener.FileStarted(path);
        Progress.Tick();
        // A file reached after a stop is neither listed nor counted, though FileStarted has been
        // reported for it.
        if (Progress.IsCancelled()) return;
        // Without a condition the file is not opened at all, and the count passed on is that of
        // the files listed.
        if (Request.Condition.empty()) {
            ++Summary.FilesSearched;
            ++Lines;
            Listener.LineAdded(WFileSearchLine{path, -1, shown, {}, {}}, Lines);
            return;
        }
        std::string reason;
        try {
            // A file stopped halfway goes into neither FilesSearched nor Skipped, but the hits
            // already listed from it stay in Hits.
            if (!Examine(path, shown, reason)) return;  // stopped
        } catch (const WError& e) {
            reason = ReasonText(e.what(), path);
        } catch (const std::bad_alloc&) {
            reason = "not enough memory to read the file";
        } catch (const std::exception& e) {
            reason = ReasonText(e.what(), path);
        }
        if (reason.empty()) {
            ++Summary.FilesSearched;
        } else {
            Skip(path, reason);
        }
    }

private:
    void Skip(const std::string& path, const std::string& reason)
    {
        Summary.Skipped.push_back(WSkippedFile{path, reason});
        // The reference points into the vector, and the next skipped file may move its elements,
        // so a listener that wants to keep the entry has to copy it.
        Listener.FileSkipped(Summary.Skipped.back());
    }

    // False when the search was stopped meanwhile; otherwise reason tells
    // why the file was skipped, empty when it was examined to the end.
    bool Examine(const std::string& path, const std::string& shown, std::string& reason)
    {
        std::error_code error;
        const std::uintmax_t size = std::filesystem::file_size(path, error);
        if (error) {
            reason = error.message();
            return true;
        }
        if (size == 0) {
            reason = "the file is empty";
            return true;
        }
        // created owns the collection until this method returns, so no more than one file's
        // collection is held at a time.
        WCreateResult created = CreateCollection(path, 0, Request.Options);
        if (!created.Collection) {
            reason = ReasonText(created.ErrorText, path);
            return true;
        }
        WABSCollection& collection = *created.Collection;
        if (!collection.Load(Progress)) {
            // Load also fails when it is cancelled; that must end the search, not be reported as a
            // file that could not be read.
            if (Progress.IsCancelled()) return false;
            reason = "the file could not be read";
            return true;
        }
        // A file without individuals may be a valid GEDCOM or something else under that extension.
        // Only in this case is its beginning read again to tell the two apart.
        if (collection.GetIndividualCount() == 0 && collection.GetFileType() == kFileTypeGEDCOM &&
            !StartsLikeGEDCOM(path)) {
            reason = "not a GEDCOM file";
            return true;
        }
        collection.SortMarriages();
        // Declared after created, so the group is destroyed before the collection it was built
        // from.
        WCombinationBuild build = BuildHighlightGroup(collection, Request.Condition);
        if (!build.Group) {
            reason = build.Error;
            return true;
        }
        const int count = collection.GetIndividualCount();
        // The file's own line is held back until the first hit, so files without hits add no line.
        // That line passes the unchanged Hits, as it is not an individual.
        bool listed = false;
        for (int ind = 1; ind <= count; ++ind) {
            // Individuals count from 1, so the looks at Stop come at 100, 200 and so on.
            if (ind % kIndividualsPerTick == 0) {
                Progress.Tick();
                if (Progress.IsCancelled()) return false;
            }
            if (!build.Group->IsHighlighted(ind)) continue;
            if (!listed) {
                listed = true;
                Listener.LineAdded(WFileSearchLine{path, -1, shown, {}, {}}, Summary.Hits);
            }
            ++Summary.Hits;
            Listener.LineAdded(HitLine(collection, path, ind), Summary.Hits);
        }
        // Catches a stop that came after the last tick, or in a file with fewer than 100
        // individuals.
        return !Progress.IsCancelled();
    }

    // The leading blanks indent the hit under its file's line. When the person cannot be had, the
    // three commas remain, so the text has the same four fields, all empty.
    static WFileSearchLine HitLine(const WABSCollection& collection, const std::string& path, int ind)
    {
        WFileSearchLine line{path, ind, "   ", {}, {}};
        if (std::unique_ptr<WABSIndividual> person = collection.GetIndividual(ind)) {
            line.Text += person->GetSurname() + ", " + person->GetGivenName() + ", " +
                         person->GetEventDateText(1, 1) + ", " + person->GetEventPlaceText(1, 1);
            line.Id = person->GetIDText();
            line.Name = person->GetFullName(true);
        } else {
            line.Text += ", , , ";
        }
        return line;
    }

    const WFileSearchRequest& Request;
    WFileSearchListener& Listener;
    WSearchProgress& Progress;
    int Lines = 0;
};

std::string WFileSearch::DirectoryErrorText(const std::string& directoryText)
{
    return "The directory \n" + directoryText + "\ndoesn't exist.  Please enter a valid directory.";
}

bool WFileSearch::ResolveDirectory(const std::string& directoryText, std::filesystem::path& absolute,
                                   std::string& error)
{
    std::error_code code;
    std::filesystem::path path = directoryText.empty() ? std::filesystem::path() : std::filesystem::absolute(directoryText, code);
    // The order matters: code is tested for a failure of absolute() before is_directory writes to
    // it again, and once more afterwards.
    if (directoryText.empty() || code || !std::filesystem::is_directory(path, code) || code) {
        error = DirectoryErrorText(directoryText);
        return false;
    }
    // Written only on success; after a failure the caller's path is as it was.
    absolute = path;
    return true;
}

void WFileSearch::Stop()
{
    // The flag covers the file being examined, Abort the walk around it; either alone would let
    // the other part carry on. Nothing here clears the flag, so the object cannot search again.
    Stopped.store(true);
    Walker.Abort();
}

WFileSearchSummary WFileSearch::Run(const WFileSearchRequest& request, WFileSearchListener& listener,
                                    WProgressSink& progress)
{
    WSearchProgress sink(progress, *this);
    Examiner examiner(request, listener, sink);
    Walker.IncludeFiles.assign(std::begin(kFileSearchMasks), std::end(kFileSearchMasks));
    Walker.Location = request.Directory;
    Walker.Subfolders = request.Subfolders;
    Walker.Run(examiner);
    examiner.Summary.Stopped = IsStopped();
    // A member of a local object is not moved by a plain return, so without std::move the whole
    // list of skipped files would be copied.
    return std::move(examiner.Summary);
}

} // namespace kinloom
