/*
 * Runs a load as a fixed sequence of calls on the host around one reader, and puts the window back
 * in order on each way out. While loading_ is set, Open and Reload refuse to start again. The host
 * is made to let go of the old collection before it is freed, and gets the new one only after it
 * has been read and sorted.
 */
#include "app/LoadController.h"

#include <cinttypes>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"

namespace kinloom {

namespace {

constexpr const char* kProgramCaption = "Orvelle Kinloom Pellam 1.23";

std::string FileNameOf(const std::string& path)
{
    // A bare name comes back whole; a path that ends in a slash gives an empty name.
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

WLoadController::WLoadController(WLoadHost& host) : host_(host)
{
}

WLoadController::~WLoadController() = default;

std::string WLoadController::Caption(const std::string& path)
{
    if (path.empty()) return kProgramCaption;
    return std::string(kProgramCaption) + " - " + path;
}

std::string WLoadController::MissingFileMessage(const std::string& path)
{
    return "The file: " + path + "\r" + "does not exist.  Please select another file.";
}

std::string WLoadController::FormatLoadTime(std::int64_t milliseconds)
{
    // Written by hand rather than with "%.3f": the program runs under the
    // user's C locale, which may want a decimal comma.
    if (milliseconds < 0) milliseconds = 0;
    char text[64];
    // 1234 gives "1.234 seconds" and 50 gives "0.050 seconds"; the zero padding keeps the
    // thousandths in place.
    std::snprintf(text, sizeof text, "%" PRId64 ".%03d seconds", milliseconds / 1000,
                  static_cast<int>(milliseconds % 1000));
    return text;
}

bool WLoadController::CanReload() const
{
    return collection_ && !loading_ && !host_.IsComputingIslands();
}

WOpenOutcome WLoadController::Open(const std::string& path, int fileType)
{
    if (loading_ || host_.IsComputingIslands()) return WOpenOutcome::NothingToDo;
    if (path.empty() || path == currentFileName_) return WOpenOutcome::NothingToDo;
    std::error_code ec;
    // With an error code exists doesn't throw; a path that can't be examined counts as missing.
    if (!std::filesystem::exists(path, ec)) {
        host_.ShowMessage(MissingFileMessage(path), false);
        return WOpenOutcome::Missing;
    }

    loading_ = true;
    currentFileName_ = path;
    host_.SetCaption(Caption(path));
    host_.BeginBusy();
    host_.DetachDocument();
    if (collection_) {
        collection_.reset();
        host_.ShowNoDocument();
    }
    host_.StartImportTimer();
    host_.EnableMainArea(false);
    host_.StopClearStatusTimer();
    const std::int64_t start = host_.Milliseconds();
    host_.ShowWaitMessage(kReadingMessage, false, true);

    try {
        WCreateResult created = CreateCollection(path, fileType, host_.GetModelOptions());
        // Stored at once: the progress timer reads the counts while Load runs.
        collection_ = std::move(created.Collection);
        if (!collection_) {
            loading_ = false;
            host_.FinishImportTimer();
            host_.EndBusy();
            host_.SetCaption(Caption({}));
            currentFileName_.clear();
            host_.HideWaitMessage();
            // The previous document is gone: its counts go with it.
            host_.ShowCounts(nullptr);
            host_.ShowMessage(created.ErrorText, false);
            host_.EnableMainArea(true);
            return WOpenOutcome::NoReader;
        }

        if (!collection_->Load(host_.LoadProgress())) {
            // Asked before EndFailedLoad hides the wait message, while the answer still belongs to
            // this load.
            const bool cancelled = host_.IsWaitCancelled();
            EndFailedLoad();
            return cancelled ? WOpenOutcome::Cancelled : WOpenOutcome::Failed;
        }

        collection_->SortMarriages();
        // Cleared before FinishImportTimer, whose last tick asks whether a load is running and
        // would otherwise leave the "Analyzing" text standing.
        loading_ = false;
        host_.FinishImportTimer();
        host_.StartClearStatusTimer();
        host_.ShowLoadStatistics(FileNameOf(path), FormatLoadTime(host_.Milliseconds() - start));
        host_.ShowCounts(collection_.get());
        host_.AttachDocument(*collection_);
        host_.EnableMainArea(true);
        host_.EndBusy();
        host_.HideWaitMessage();
        return WOpenOutcome::Loaded;
    } catch (const WError& error) {
        // The file could not be mapped or read: the window is put back as it
        // is without a document, then the message is shown.
        loading_ = false;
        host_.FinishImportTimer();
        host_.StartClearStatusTimer();
        host_.EnableMainArea(true);
        host_.EndBusy();
        host_.HideWaitMessage();
        // Detached once more before the free, because the error may have come from AttachDocument,
        // when views already held the collection.
        host_.DetachDocument();
        collection_.reset();
        currentFileName_.clear();
        host_.SetCaption(Caption({}));
        host_.ShowCounts(nullptr);
        host_.ShowMessage(error.what(), true);
        return WOpenOutcome::Error;
    }
}

void WLoadController::EndFailedLoad()
{
    // No detach is needed: Open detached the host before reading and attaches only after a
    // successful Load.
    collection_.reset();
    loading_ = false;
    host_.FinishImportTimer();
    host_.EndBusy();
    host_.HideWaitMessage();
    host_.EnableMainArea(true);
    host_.SetCaption(Caption({}));
    currentFileName_.clear();
    host_.ShowCounts(nullptr);
}

WOpenOutcome WLoadController::Reload()
{
    if (!CanReload()) return WOpenOutcome::NothingToDo;
    // A copy, because the member is cleared below and Open takes its path by reference.
    const std::string path = currentFileName_;
    const int active = host_.GetActiveIndividual();
    // Open takes the path of the open document for a no-op; forget it first.
    currentFileName_.clear();
    const WOpenOutcome outcome = Open(path, 0);
    // Missing leaves the old document loaded, so its path comes back. After a load was tried, Open
    // has itself set or cleared the name.
    if (outcome == WOpenOutcome::Missing) currentFileName_ = path;
    host_.SetActiveIndividual(active);
    return outcome;
}

void WLoadController::Close()
{
    // The host drops its references before the free; without a document a call changes nothing on
    // screen.
    if (collection_) host_.DetachDocument();
    collection_.reset();
    currentFileName_.clear();
}

} // namespace kinloom
