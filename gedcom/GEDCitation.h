#pragma once
// A GEDCOM source citation: a SOUR line inside an individual, family, name,
// event or place, with its PAGE and NOTE lines.
//
// Ownership: built on demand by its owner record and owned by whoever asked
// for it; it points into the collection's mapping and must not outlive the
// collection. Texts are converted copies.
#include "model/ABSCitation.h"

#include <memory>
#include <string>

namespace kinloom {

class WGEDCollection;

class WGEDCitation : public WABSCitation {
public:
    WGEDCitation(const WGEDCollection& owner, const char* sourLine);

    std::string GetPage() override;
    std::unique_ptr<WABSNote> GetNote() override;
    std::unique_ptr<WABSSource> GetSource() override;

private:
    const WGEDCollection& Owner;
    const char* CitationLine;
    const char* PageValue = nullptr;
    const char* NoteLine = nullptr;
};

} // namespace kinloom
