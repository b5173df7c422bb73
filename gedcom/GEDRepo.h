#pragma once
// A GEDCOM repository (REPO record): its name and address.
//
// Ownership: built by WGEDCollection::GetRepo and owned by whoever asked for
// it; it points into the collection's mapping and must not outlive the
// collection. Texts are converted copies.
#include "model/ABSRepo.h"

#include <memory>
#include <optional>
#include <string>

namespace kinloom {

class WGEDCollection;

class WGEDRepo : public WABSRepo {
public:
    // The n-th REPO record; throws "Error: In valid index value = %d" outside
    // 1..count of the REPO table.
    WGEDRepo(const WGEDCollection& owner, int n);

    // The NAME value with its continuation lines joined with a lone CR.
    std::string GetRepoName() override;
    std::unique_ptr<WABSAddress> GetAddress() override;
    // None: a repository's note is located but not offered to the views.
    std::unique_ptr<WABSNote> GetNote() override;
    std::string GetRecordText() override;

    int GetIndex() const { return Index; }

private:
    const WGEDCollection& Owner;
    int Index;
    const char* RecordLine;
    const char* NameValue = nullptr;
    const char* AddressLine = nullptr;
    const char* NoteLine = nullptr;
    std::optional<std::string> Name;
};

} // namespace kinloom
