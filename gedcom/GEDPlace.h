#pragma once
// A GEDCOM place: the PLAC (or, for LDS ordinances, TEMP) line of an event,
// with its NOTE and SOUR lines. An ordinance without either gets an empty place.
//
// Ownership: built by its event and owned by whoever asked for it; it points
// into the collection's mapping and must not outlive the collection. Texts are
// converted copies.
#include "model/ABSPlace.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WGEDCollection;

class WGEDPlace : public WABSPlace {
public:
    // placeLine may be nullptr: an empty place.
    WGEDPlace(const WGEDCollection& owner, const char* placeLine);

    std::string GetPlaceText() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;

private:
    const WGEDCollection& Owner;
    const char* PlaceLine;
    const char* PlaceValue = nullptr;
    const char* NoteLine = nullptr;
    std::vector<const char*> Citations;
};

} // namespace kinloom
