#pragma once
// An event of an individual or family: the common base of vital and other
// events (WABSVitEvent) and LDS ordinances (WABSLDSEvent). The object owns its
// dates; a const WDate* it hands out lives as long as the event. The object
// belongs to whoever asked for it and must not outlive its collection; texts
// are copies, places, citations and notes new objects the caller owns.
#include <memory>
#include <string>

#include "model/ABSCollectionItem.h"
#include "model/Date.h"

namespace kinloom {

class WABSCitation;
class WABSCollection;
class WABSNote;
class WABSPlace;
struct WModelOptions;

class WABSEvent {
public:
    virtual ~WABSEvent();
    WABSEvent(const WABSEvent&) = delete;
    WABSEvent& operator=(const WABSEvent&) = delete;

    // Fills Date from the file if not yet done (it may stay none).
    virtual void LoadDate() = 0;
    // Makes the second date the same object as Date (shared, not copied).
    virtual void LoadSecondDate();
    // The event's value or description text.
    virtual std::string GetDescription();
    virtual std::unique_ptr<WABSPlace> GetPlace() = 0;
    // CitationCount unless the reader counts lazily.
    virtual int GetCitationCount();
    virtual std::unique_ptr<WABSCitation> GetCitation(int n) = 0;
    virtual bool HasNote() = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;

    // Date after LoadDate; nullptr when the event has none.
    const WDate* GetDate();
    // The date exists and is valid.
    bool HasDate();
    std::string GetDateText();
    // SecondDate after LoadSecondDate; nullptr when none.
    const WDate* GetSecondDate();
    std::string GetSecondDateText();
    // The place's display text; empty without a place.
    std::string GetPlaceText();
    std::string GetEventName() const { return EventName; }
    int GetIndividualRef() const { return IndividualRef; }
    int GetKind() const { return Kind; }
    std::string GetCitationsText();
    std::string GetNoteText();

    const WABSCollection& GetCollection() const { return *Collection; }
    const WModelOptions& Options() const;

protected:
    explicit WABSEvent(const WABSCollection& owner) : Collection(&owner) {}

    int CitationCount = 0;
    // The label, e.g. "Occupation"; empty for the four vital events unless the file gives a type.
    std::string EventName;
    std::unique_ptr<WDate> Date;  // none until LoadDate finds one
    // 1 birth .. 6 other; ordinances 7 baptism, 8 endowment, 9 sealing to parents,
    // 0 sealing to spouse or any other ordinance tag.
    int Kind = 0;
    // SecondDate is Date itself (set by LoadSecondDate); then SecondDate is unused.
    bool SecondDateShared = false;
    std::unique_ptr<WDate> SecondDate;
    // An individual attached to the event; views show that person's name first.
    int IndividualRef = 0;
    std::string Description;

private:
    const WABSCollection* Collection;  // not owned
};

} // namespace kinloom
