#pragma once
// The GEDCOM file's submitter: the SUBM record named by the header.
//
// Ownership: built by WGEDCollection::GetSubmitter and owned by whoever asked
// for it; it points into the collection's mapping and must not outlive the
// collection. Texts are converted copies.
#include "model/ABSSubmitter.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WGEDCollection;

class WGEDSubmitter : public WABSSubmitter {
public:
    // recordLine: the level-0 line of the SUBM record.
    WGEDSubmitter(const WGEDCollection& owner, const char* recordLine);

    std::string GetSubmitterName() override;
    // The first, second and third line of the ADDR value with its CONC/CONT lines.
    std::string GetAddressLine1() override;
    std::string GetAddressLine2() override;
    std::string GetAddressLine3() override;
    std::string GetCountry() override;
    std::string GetPhone() override;
    // _EMAIL, else EMAIL.
    std::string GetEmail() override;
    std::string GetRecordText() override;

private:
    // The first line of the record, at any level, whose tag is tag (or begins
    // with it, with prefix); nullptr when none.
    const char* FindLine(std::string_view tag, bool prefix) const;
    std::string ValueOf(std::string_view tag, bool prefix = false) const;
    std::string AddressLine(std::size_t n);

    const WGEDCollection& Owner;
    const char* RecordLine;
    std::optional<std::vector<std::string>> AddressLines;
};

} // namespace kinloom
