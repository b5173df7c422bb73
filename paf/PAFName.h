#pragma once
// The name of a PAF individual. PAF 3 and 4 keep its parts in text records
// linked from the individual record (surname, given names 1..3, suffix; PAF 4
// the prefix in the individual's extension); PAF 5 keeps the whole name as
// one text, "given names /surname/ suffix", in the first chained text record
// of the individual, split here once at the '/' characters.
//
// Ownership: built by the individual and owned by whoever asked for it; it
// points into the collection's mapping and must not outlive the collection.
// Texts are copies.
#include "model/ABSCitation.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kinloom {

class WPAFCollection;

class WPAFName : public WABSName {
public:
    // PAF names carry no citations or notes.
    std::unique_ptr<WABSCitation> GetCitation(int) override { return nullptr; }
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }

protected:
    explicit WPAFName(const WPAFCollection& owner);

    const WPAFCollection& Owner;
};

class WPAF34Name : public WPAFName {
public:
    // record: the individual; extension: its PAF 4 extension (none for PAF 3).
    WPAF34Name(const WPAFCollection& owner, const unsigned char* record, const unsigned char* extension);

    std::string GetSurname() override;
    // The present given names joined with blanks, decoded as a whole.
    std::string GetGivenName() override;
    std::string GetPrefix() override;
    std::string GetSuffix() override;

private:
    const unsigned char* Record;
    const unsigned char* Extension;
};

class WPAF5Name : public WPAFName {
public:
    // nameLink: the individual's first chained text record.
    WPAF5Name(const WPAFCollection& owner, std::uint32_t nameLink);

    std::string GetSurname() override { return Surname; }
    std::string GetGivenName() override { return Given; }
    std::string GetPrefix() override { return {}; }
    std::string GetSuffix() override { return Suffix; }

    // The three parts of a PAF 5 name text: given names before the first
    // '/', the surname up to the second '/' (or the end), the suffix after
    // it; given names and suffix are trimmed, the surname is not.
    struct Parts {
        std::string Given, Surname, Suffix;
    };
    static Parts Split(std::string_view text);

private:
    std::string Given, Surname, Suffix;
};

} // namespace kinloom
