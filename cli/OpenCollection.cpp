#include "cli/OpenCollection.h"

#include "model/CollectionFactory.h"
#include "model/Progress.h"

#include <filesystem>
#include <ostream>

namespace kinloom::cli {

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
    if (!created.Collection->Load(SilentProgress())) {
        err << "The file was not loaded.\n";
        return nullptr;
    }
    created.Collection->SortMarriages();
    return std::move(created.Collection);
}

} // namespace kinloom::cli
