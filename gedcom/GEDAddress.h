#pragma once
// A GEDCOM address: an ADDR line and the ADR1, ADR2, CITY, STAE, POST, CTRY
// and PHON lines after it in the same record.
//
// Ownership: built on demand by its owner (a repository) and owned by whoever
// asked for it; it points into the collection's mapping and must not outlive
// the collection. Texts are converted copies, computed once.
#include "model/ABSAddress.h"

#include <optional>
#include <string>

namespace kinloom {

class WGEDCollection;

class WGEDAddress : public WABSAddress {
public:
    WGEDAddress(const WGEDCollection& owner, const char* addressLine);

    // Every part with its continuation lines joined with CR LF.
    std::string GetAddress() override;
    std::string GetAddressLine1() override;
    std::string GetAddressLine2() override;
    std::string GetCity() override;
    std::string GetState() override;
    std::string GetPostalCode() override;
    std::string GetCountry() override;
    std::string GetPhone() override;

private:
    enum Part { kAddr, kAdr1, kAdr2, kCity, kStae, kPost, kCtry, kPhon, kPartCount };
    std::string Text(Part part);

    const WGEDCollection& Owner;
    const char* Values[kPartCount] = {};
    std::optional<std::string> Cache[kPartCount];
};

} // namespace kinloom
