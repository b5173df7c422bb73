#pragma once
// A GEDCOM LDS ordinance: BAPL/CONS (baptism), ENDL (endowment), SLGC
// (sealing to parents) of an individual, SLGS (sealing to spouse) of a family,
// with their DATE, TEMP or PLAC, STAT, QUAL, NOTE and SOUR lines. An ordinance
// without a DATE takes its status (or qualifier) text as its date, which then
// shows as that text.
//
// Ownership: built by its individual or family and owned by whoever asked for
// it; it owns its dates, points into the collection's mapping and must not
// outlive the collection. Texts are converted copies.
#include "model/ABSLDSEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WGEDCollection;

class WGEDLDSEvent : public WABSLDSEvent {
public:
    WGEDLDSEvent(const WGEDCollection& owner, const char* eventLine);

    void LoadDate() override;
    // Always a place: the TEMP or PLAC line, or an empty place.
    std::unique_ptr<WABSPlace> GetPlace() override;
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    bool HasNote() override;
    std::unique_ptr<WABSNote> GetNote() override;

    // The STAT value, converted; empty without STAT.
    std::string GetStatusText();

private:
    const WGEDCollection& Owner;
    const char* EventLine;
    const char* TypeValue = nullptr;
    const char* DateLine = nullptr;
    const char* PlaceLine = nullptr;   // TEMP or PLAC, the later one
    const char* AddressLine = nullptr;
    const char* NoteLine = nullptr;
    const char* QualLine = nullptr;    // the QUAL line
    const char* CauseLine = nullptr;
    const char* StatusValue = nullptr;
    std::vector<const char*> Citations;
    bool DateLoaded = false;
};

} // namespace kinloom
