#pragma once
// PAF source records (type 7): author, title, publication, call number, a
// note, a repository and (PAF 4 through its extension, PAF 5 in the record) a
// second note that holds the text quoted from the source. PAF 3 has no second
// note. Field offsets are in PAFLayout.h.
//
// Ownership: built by WPAFCollection::GetSource and owned by whoever asked
// for it; it points into the collection's mapping and must not outlive the
// collection. Texts are copies; notes are new objects.
#include "model/ABSNote.h"
#include "model/ABSSource.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kinloom {

class WPAFCollection;

class WPAFSource : public WABSSource {
public:
    // The repository's record number when that record can be located, else 0.
    int GetRepoIndex() override;
    std::string GetAuthor() override;
    std::string GetTitle() override;
    std::string GetPublication() override;
    std::string GetCallNumber() override;
    // PAF keeps no abbreviation.
    std::string GetAbbreviation() override { return {}; }
    // None when the note link is not live.
    std::unique_ptr<WABSNote> GetNote() override;
    bool HasNote() override;
    bool HasRepo() override;

protected:
    WPAFSource(const WPAFCollection& owner, const unsigned char* record);
    std::string Text(int at, int width) const;

    const WPAFCollection& Owner;
    const unsigned char* Record;
};

class WPAF3Source : public WPAFSource {
public:
    WPAF3Source(const WPAFCollection& owner, const unsigned char* record) : WPAFSource(owner, record) {}
    std::unique_ptr<WABSNote> GetText() override { return nullptr; }
    bool HasText() override { return false; }
};

// The second note is in the source extension (type 19, same record number),
// at byte 8; a source without extension has none.
class WPAF4Source : public WPAFSource {
public:
    WPAF4Source(const WPAFCollection& owner, const unsigned char* record, const unsigned char* extension);
    std::unique_ptr<WABSNote> GetText() override;
    bool HasText() override;

private:
    const unsigned char* Extension;
};

class WPAF5Source : public WPAFSource {
public:
    WPAF5Source(const WPAFCollection& owner, const unsigned char* record) : WPAFSource(owner, record) {}
    std::unique_ptr<WABSNote> GetText() override;
    bool HasText() override;
};

} // namespace kinloom
