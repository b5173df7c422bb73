/*
 * Opens a file for the commands: checks the path, creates a reader, loads it with progress and
 * sorts the marriages. Failures it detects are explained on err and give null, while exceptions
 * pass to the caller.
 */
#include "cli/OpenCollection.h"

#include "readers/CollectionFactory.h"
#include "model/FormatCount.h"
#include "model/Progress.h"
#include "cli/TerminalProgress.h"

#include <filesystem>
#include <ostream>

namespace kinloom::cli {

bool LoadWithProgress(WABSCollection& collection, const std::string& path)
{
    WTerminalProgress& progress = CommandProgress();
    // The callback reads the count from the collection by reference, so the text can follow the
    // load.
    progress.Begin("Loading " + std::filesystem::path(path).filename().string(), [&collection] {
        return FormatCount(collection.GetIndividualCount()) + " individuals";
    });
    const bool loaded = collection.Load(progress);
    progress.End();
    return loaded;
}

std::unique_ptr<WABSCollection> OpenCollection(const std::string& path, std::ostream& err)
{
    if (!std::filesystem::exists(path)) {
        err << "The file: " << path << "\ndoes not exist.  Please select another file.\n";
        return nullptr;
    }
    WCreateResult created = CreateCollection(path);
    if (!created.Collection) {
        err << created.ErrorText << '\n';
        return nullptr;
    }
    if (!LoadWithProgress(*created.Collection, path)) {
        err << "The file was not loaded.\n";
        return nullptr;
    }
    created.Collection->SortMarriages();
    // A member is not moved implicitly on return, and a unique_ptr cannot be copied.
    return std::move(created.Collection);
}

} // namespace kinloom::cli
