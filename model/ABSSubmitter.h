#pragma once
// The file's submitter. The reader's subclass decodes it on demand; the object
// belongs to whoever asked for it and must not outlive its collection. Texts are
// copies; empty when missing.
#include <string>

namespace kinloom {

class WABSSubmitter {
public:
    WABSSubmitter() = default;
    virtual ~WABSSubmitter();
    WABSSubmitter(const WABSSubmitter&) = delete;
    WABSSubmitter& operator=(const WABSSubmitter&) = delete;

    virtual std::string GetSubmitterName() = 0;
    virtual std::string GetAddressLine1() = 0;
    virtual std::string GetAddressLine2() = 0;
    virtual std::string GetAddressLine3() = 0;
    virtual std::string GetCountry() = 0;
    virtual std::string GetPhone() = 0;
    virtual std::string GetEmail() = 0;
    virtual std::string GetRecordText() = 0;
};

} // namespace kinloom
