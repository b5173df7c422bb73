#pragma once
// The load driver: every way of opening a genealogy file ends in Open. It owns
// the one loaded collection, the path it came from and the Loading flag, and
// runs the fixed sequence of a load: refuse re-entry, check the file, detach
// and free the previous document, create a reader, index the file behind the
// cancellable wait message, and hand the new document to the views.
//
// Everything that shows on screen goes through WLoadHost, which the main
// window implements; tests give a recording host and drive the sequence
// without widgets.
//
// Ownership: the controller owns the collection from the moment the reader is
// created (the progress timer reads its growing counts during Load) until the
// next load or the controller's end. The host must drop every reference to
// the collection in DetachDocument, before it is freed.
#include <cstdint>
#include <memory>
#include <string>

#include "model/ModelOptions.h"

namespace kinloom {

class WABSCollection;
class WProgressSink;

inline constexpr const char* kReadingMessage = "Reading.  Please Wait...";

// How an Open ended.
enum class WOpenOutcome {
    NothingToDo,  // loading already, islands being computed, empty path, or the file already open
    Loaded,
    Missing,      // no file at the path; the previous document stays loaded
    NoReader,     // no reader for the file (unknown format, Unicode GEDCOM); message shown
    Cancelled,    // the user pressed Cancel; no message
    Failed,       // the reader's Load gave up without a Cancel; no message
    Error,        // the file could not be opened or mapped; message shown
};

// The main window's side of a load.
class WLoadHost {
public:
    virtual ~WLoadHost() = default;

    virtual void SetCaption(const std::string& caption) = 0;
    // A message box with the core's text (paths in it are the file system's
    // bytes): a warning for a file that cannot be used, an error when reading
    // failed.
    virtual void ShowMessage(const std::string& text, bool isError) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    virtual void ShowWaitMessage(const std::string& text, bool showNow, bool cancellable) = 0;
    virtual void HideWaitMessage() = 0;
    // The wait dialog's Cancel was pressed since it was last shown cancellable.
    virtual bool IsWaitCancelled() const = 0;
    // The sink handed to the reader's Load.
    virtual WProgressSink& LoadProgress() = 0;
    // True while a collection computes its islands; no load may start then.
    virtual bool IsComputingIslands() const = 0;
    // The display settings a new collection starts with.
    virtual WModelOptions GetModelOptions() const = 0;

    // Before a new file is read: clear the island labels, disable the bar,
    // forget the history, the find state, every per-document view object and
    // the highlighting. Views must drop their references to the collection.
    virtual void DetachDocument() = 0;
    // After the previous collection was freed: show the current page empty.
    virtual void ShowNoDocument() = 0;
    virtual void StartImportTimer() = 0;
    // Stops the progress timer and runs its handler once more.
    virtual void FinishImportTimer() = 0;
    virtual void StartClearStatusTimer() = 0;
    virtual void StopClearStatusTimer() = 0;
    virtual void EnableMainArea(bool enabled) = 0;
    // Status panels 1 to 4; nullptr empties them.
    virtual void ShowCounts(const WABSCollection* collection) = 0;
    // General tab: the file name without its folder and "%.3f seconds".
    virtual void ShowLoadStatistics(const std::string& fileName, const std::string& loadTime) = 0;
    // A successful load: attach the views, the bar and the column sets.
    virtual void AttachDocument(WABSCollection& collection) = 0;

    virtual int GetActiveIndividual() const = 0;
    virtual void SetActiveIndividual(int ind) = 0;
    // Milliseconds from any fixed point; only differences are used.
    virtual std::int64_t Milliseconds() const = 0;
};

class WLoadController {
public:
    explicit WLoadController(WLoadHost& host);
    ~WLoadController();
    WLoadController(const WLoadController&) = delete;
    WLoadController& operator=(const WLoadController&) = delete;

    // Opens path (fileType 0: chosen by the extension). True for Loaded and
    // NothingToDo, as the caller of OpenFile expects.
    WOpenOutcome Open(const std::string& path, int fileType = 0);
    // Reads the open file again and makes the same individual active. A file
    // deleted meanwhile gives the missing-file message and keeps the document.
    WOpenOutcome Reload();
    bool CanReload() const;

    // The loaded document; during a load, the one being read.
    WABSCollection* GetCollection() const { return collection_.get(); }
    // Loaded and not being read.
    bool HasDocument() const { return collection_ && !loading_; }
    const std::string& GetCurrentFileName() const { return currentFileName_; }
    bool IsLoading() const { return loading_; }

    // Frees the document (the window's end); the host is told first.
    void Close();

    static std::string Caption(const std::string& path);
    static std::string MissingFileMessage(const std::string& path);
    static std::string FormatLoadTime(std::int64_t milliseconds);

private:
    void FreeCollection();
    void EndFailedLoad();

    WLoadHost& host_;
    std::unique_ptr<WABSCollection> collection_;
    std::string currentFileName_;
    bool loading_ = false;
};

inline bool OpenSucceeded(WOpenOutcome outcome)
{
    return outcome == WOpenOutcome::NothingToDo || outcome == WOpenOutcome::Loaded;
}

} // namespace kinloom
