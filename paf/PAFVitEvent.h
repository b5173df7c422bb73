#pragma once
// Vital and other events of PAF individuals and the marriage event of PAF
// families, read from an event block (PAFLayout.h): a date (six bytes in
// PAF 3/4, twelve in PAF 5), a place and a citation chain. Other events
// (PAF 4 and 5) also carry the event type's name and a description, which is
// shown as the event's note.
//
// Ownership: built by the individual and owned by whoever asked for it; it
// points into the collection's mapping and must not outlive the collection.
// The date belongs to the event; places, citations and notes are new objects.
#include "model/ABSVitEvent.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFVitEvent : public WABSVitEvent {
public:
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    // Only other events with a description have a note: its one line.
    bool HasNote() override { return HasDescription; }
    std::unique_ptr<WABSNote> GetNote() override;
    virtual void LoadCitations();

    // Makes this an other event: the event type's name and, when the record
    // has a description link, the (already decoded) description.
    void SetOtherEvent(std::string eventName, bool hasDescription, std::string description);

protected:
    WPAFVitEvent(const WPAFCollection& owner, const unsigned char* block, int kind);

    const WPAFCollection& Owner;
    const unsigned char* Block;
    bool DateLoaded = false;

private:
    bool CitationsLoaded = false;
    std::vector<int> Citations;
    bool HasDescription = false;
    std::string DescriptionText;
};

class WPAF34VitEvent : public WPAFVitEvent {
public:
    WPAF34VitEvent(const WPAFCollection& owner, const unsigned char* block, int kind)
        : WPAFVitEvent(owner, block, kind) {}
    void LoadDate() override;
    std::unique_ptr<WABSPlace> GetPlace() override;
};

class WPAF5VitEvent : public WPAFVitEvent {
public:
    WPAF5VitEvent(const WPAFCollection& owner, const unsigned char* block, int kind)
        : WPAFVitEvent(owner, block, kind) {}
    void LoadDate() override;
    std::unique_ptr<WABSPlace> GetPlace() override;
};

} // namespace kinloom
