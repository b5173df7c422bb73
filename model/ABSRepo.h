#pragma once
// A repository record (where sources are kept). The reader's subclass decodes
// it on demand; the object belongs to whoever asked for it and must not outlive
// its collection. Texts are copies; address and note are new objects the caller
// owns.
#include <memory>
#include <string>

namespace kinloom {

class WABSAddress;
class WABSNote;

class WABSRepo {
public:
    WABSRepo() = default;
    virtual ~WABSRepo();
    WABSRepo(const WABSRepo&) = delete;
    WABSRepo& operator=(const WABSRepo&) = delete;

    virtual std::string GetRepoName() = 0;
    virtual std::unique_ptr<WABSAddress> GetAddress() = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;
    // The repository record's own text; empty unless the format keeps one.
    virtual std::string GetRecordText();
};

} // namespace kinloom
