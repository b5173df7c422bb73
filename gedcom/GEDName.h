#pragma once
// A GEDCOM name: a NAME line of an individual. Given name, surname and suffix
// are cut from the NAME value ("John /Smith/ Jr.", or "/Smith/ John" with the
// surname first); the GIVN and SURN lines are located but not used, so every
// view shows the name as the file writes it. NPFX and NSFX give the prefix and
// an explicit suffix.
//
// Ownership: built by WGEDIndividual::GetName and owned by whoever asked for
// it; it points into the collection's mapping and must not outlive the
// collection. Texts are converted copies, computed once.
#include "model/ABSName.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WGEDCollection;

class WGEDName : public WABSName {
public:
    WGEDName(const WGEDCollection& owner, const char* nameLine);

    std::string GetSurname() override;
    std::string GetGivenName() override;
    std::string GetPrefix() override;
    std::string GetSuffix() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;

    // The raw NAME value as written (not converted).
    std::string_view GetNameValue() const;

private:
    const WGEDCollection& Owner;
    const char* NameLine;
    const char* NameValue;
    const char* GivenValue = nullptr;   // GIVN (located, not used)
    const char* SurnameValue = nullptr; // SURN (located, not used)
    const char* PrefixValue = nullptr;  // NPFX
    const char* SuffixValue = nullptr;  // NSFX
    const char* NoteLine = nullptr;
    std::vector<const char*> Citations;
    std::optional<std::string> Given, Surname, Prefix, Suffix;
};

} // namespace kinloom
