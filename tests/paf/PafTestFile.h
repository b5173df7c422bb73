#pragma once
// Opens generated PAF images the way the program opens a file: written to a
// temporary ".paf" file and handed to the reader factory.
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "model/Progress.h"
#include "paf/PAFCollection.h"
#include "support/PafFixtureWriter.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace kinloom::test {

struct OpenedPaf {
    std::unique_ptr<TempFile> File;
    std::unique_ptr<WPAFCollection> Collection;
    std::string Error;  // the factory's text, or the message Load threw

    WPAFCollection& operator*() const { return *Collection; }
    WPAFCollection* operator->() const { return Collection.get(); }
};

// Writes the bytes to a ".paf" file and creates its collection; loads it
// unless told not to. A load that throws leaves the message in Error and no
// collection.
inline OpenedPaf OpenPaf(const std::string& bytes, bool load = true, WModelOptions options = {})
{
    OpenedPaf out;
    out.File = std::make_unique<TempFile>(bytes, ".paf");
    WCreateResult created = CreateCollection(out.File->Path(), 0, options);
    if (!created.Collection) {
        out.Error = created.ErrorText;
        return out;
    }
    out.Collection.reset(dynamic_cast<WPAFCollection*>(created.Collection.release()));
    if (!out.Collection) {
        out.Error = "not a PAF collection";
        return out;
    }
    if (load) {
        try {
            if (!out.Collection->Load(SilentProgress())) out.Error = "not loaded";
        } catch (const WError& e) {
            out.Error = e.what();
        }
        if (!out.Error.empty()) out.Collection.reset();
    }
    return out;
}

inline OpenedPaf OpenPaf(const test::paf::PafTree& tree, int version, const test::paf::PafWriteOptions& options = {})
{
    return OpenPaf(test::paf::WritePaf(tree, version, options));
}

// The versions every layout test runs over.
inline constexpr int kPafVersions[] = {300, 400, 500};

} // namespace kinloom::test
