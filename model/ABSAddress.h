#pragma once
// A postal address of a repository. The reader's subclass decodes it on demand;
// the object belongs to whoever asked for it and must not outlive its
// collection. Texts are copies; empty when missing.
#include <string>

namespace kinloom {

class WABSAddress {
public:
    WABSAddress() = default;
    virtual ~WABSAddress();
    WABSAddress(const WABSAddress&) = delete;
    WABSAddress& operator=(const WABSAddress&) = delete;

    // The whole address, possibly several lines.
    virtual std::string GetAddress() = 0;
    virtual std::string GetAddressLine1() = 0;
    virtual std::string GetAddressLine2() = 0;
    virtual std::string GetCity() = 0;
    virtual std::string GetState() = 0;
    virtual std::string GetPostalCode() = 0;
    virtual std::string GetCountry() = 0;
    virtual std::string GetPhone() = 0;
};

} // namespace kinloom
