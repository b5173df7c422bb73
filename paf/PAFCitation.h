#pragma once
// A PAF citation record (type 6): the page text, a note and the cited source.
// The layouts differ only in where the fields sit (PAFLayout.h), so one class
// reads PAF 3, 4 and 5.
//
// Ownership: built by the record that holds the citation chain and owned by
// whoever asked for it; it points into the collection's mapping and must not
// outlive the collection. Texts are copies; notes and sources new objects.
#include "model/ABSCitation.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFCitation : public WABSCitation {
public:
    // record: a located citation record of owner.
    WPAFCitation(const WPAFCollection& owner, const unsigned char* record);

    // The citation detail, decoded.
    std::string GetPage() override;
    // None when the note link is not live.
    std::unique_ptr<WABSNote> GetNote() override;
    std::unique_ptr<WABSSource> GetSource() override;

private:
    const WPAFCollection& Owner;
    const unsigned char* Record;
};

// Citation n of a chain list (1-based) as an object; none outside the list or
// when the record cannot be located.
std::unique_ptr<WABSCitation> MakePAFCitation(const WPAFCollection& owner, const std::vector<int>& list, int n);

} // namespace kinloom
