#pragma once
// LDS ordinances of PAF individuals (baptism, endowment, sealing to parents
// from the first child link) and families (sealing to spouse), read from an
// LDS block (PAFLayout.h). A PAF 3/4 date whose first 16-bit word is 1 is a
// text link to the date written as text.
//
// Ownership: built by the individual or family and owned by whoever asked
// for it; it points into the collection's mapping and must not outlive the
// collection. The date belongs to the ordinance; places, citations and notes
// are new objects.
#include "model/ABSLDSEvent.h"
#include "model/ABSNote.h"

#include <memory>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFLDSEvent : public WABSLDSEvent {
public:
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    virtual void LoadCitations();

protected:
    WPAFLDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind);

    const WPAFCollection& Owner;
    const unsigned char* Block;
    bool DateLoaded = false;

private:
    bool CitationsLoaded = false;
    std::vector<int> Citations;
};

// HasTemple: the temple link is live.
class WPAF34LDSEvent : public WPAFLDSEvent {
public:
    // extension: the PAF 4 individual's extension (its place parts stand in
    // for a missing temple); none for PAF 3 and for a family's sealing.
    WPAF34LDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind, const unsigned char* extension);
    void LoadDate() override;
    std::unique_ptr<WABSPlace> GetPlace() override;
    bool HasNote() override;
    std::unique_ptr<WABSNote> GetNote() override;

private:
    const unsigned char* Extension;
};

// HasTemple: the block's done-after-death byte (20) is 1.
class WPAF5LDSEvent : public WPAFLDSEvent {
public:
    WPAF5LDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind);
    void LoadDate() override;
    std::unique_ptr<WABSPlace> GetPlace() override;
    bool HasNote() override { return false; }
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }
};

} // namespace kinloom
