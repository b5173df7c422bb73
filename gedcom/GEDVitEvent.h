#pragma once
// A GEDCOM event of an individual or family: birth, death, christening,
// burial, and the other events (baptism, occupation, residence, ...), with
// their DATE, PLAC, TYPE, NOTE, ADDR, CAUS and SOUR lines.
//
// Ownership: built by its individual and owned by whoever asked for it; it
// owns its dates, points into the collection's mapping and must not outlive
// the collection. Texts are converted copies.
#include "model/ABSVitEvent.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WGEDCollection;

// Kind (1..6) and label of an event tag ("OCCU" gives 6, "Occupation"; BIRT,
// DEAT, CHR and BURI give 1..4 and no label; an unknown tag 6 and no label).
int GEDEventKind(std::string_view tag, std::string& label);
// True for the tags listed among an individual's other events (BAPM, EVEN and
// the 34 named tags after them).
bool IsGEDOtherEventTag(std::string_view tag);

class WGEDVitEvent : public WABSVitEvent {
public:
    WGEDVitEvent(const WGEDCollection& owner, const char* eventLine);

    void LoadDate() override;
    // The event line's own value and the CAUS value, joined with ", " when both are there.
    std::string GetDescription() override;
    std::unique_ptr<WABSPlace> GetPlace() override;
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    bool HasNote() override;
    std::unique_ptr<WABSNote> GetNote() override;

    const char* GetEventLine() const { return EventLine; }

private:
    const WGEDCollection& Owner;
    const char* EventLine;
    const char* TypeValue = nullptr;
    const char* DateLine = nullptr;
    const char* PlaceLine = nullptr;
    const char* AddressLine = nullptr;
    const char* NoteLine = nullptr;
    const char* CauseLine = nullptr;
    std::vector<const char*> Citations;
    bool DateLoaded = false;
};

} // namespace kinloom
