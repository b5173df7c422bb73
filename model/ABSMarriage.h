#pragma once
// A family ("marriage"): a couple with its children. A reader's subclass binds
// it to one record and supplies the virtual operations; the base class builds
// the date, citation and note texts on top of them.
//
// Ownership: the caller of WABSCollection::GetMarriage owns the object, and it
// must not outlive its collection. Texts are copies; events, citations and
// notes are new objects the caller owns; the marriage date returned as
// const WDate* belongs to this object and lives as long as it does.
#include <memory>
#include <string>

#include "model/ABSCollectionItem.h"
#include "model/Date.h"

namespace kinloom {

class WABSCitation;
class WABSLDSEvent;
class WABSNote;

class WABSMarriage : public WABSCollectionItem {
public:
    ~WABSMarriage() override;

    // ---- operations every reader supplies (or inherits) ----
    // Fills MarriageDate from the marriage event if not yet done (it may stay none).
    virtual void LoadMarriageDate() = 0;
    // Makes the second date the same object as the marriage date.
    virtual void LoadSecondDate();
    // Individual indices; 0 when absent.
    virtual int GetHusband() = 0;
    virtual int GetWife() = 0;
    // The n-th child in the family's current child order; 0 when none.
    virtual int GetChild(int n) = 0;
    // 0, 1 or 2 present spouses.
    virtual int GetSpouseCount() = 0;
    // Puts the children in the family's recorded order.
    virtual void SortChildren() = 0;
    virtual bool IsSuppressed();
    // A sealing to spouse exists.
    virtual bool HasSealing() = 0;
    virtual std::unique_ptr<WABSLDSEvent> GetSealing() = 0;
    virtual std::string GetMarriagePlaceText() = 0;
    // The family's source text (GEDCOM lines).
    virtual std::string GetRecordText() = 0;
    // CitationCount unless the reader counts lazily.
    virtual int GetCitationCount();
    virtual std::unique_ptr<WABSCitation> GetCitation(int n) = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;

    // ---- built on the operations above ----
    int GetChildCount() const { return ChildCount; }
    // The husband, or the wife when the husband is ind.
    int GetOtherSpouse(int ind);
    // After LoadMarriageDate; nullptr when the family has no marriage date.
    const WDate* GetMarriageDate();
    std::string GetMarriageDateText();
    // The date text, then ", " + place when the place is not empty.
    std::string GetMarriageDatePlaceText();
    const WDate* GetSecondDate();
    std::string GetSecondDateText();
    std::string GetCitationsText();
    std::string GetNoteText();
    // "Marriage".
    std::string GetEventName() const { return EventName; }

protected:
    explicit WABSMarriage(const WABSCollection& owner) : WABSCollectionItem(owner) {}

    int ChildCount = 0;  // set by the reader when the object is built
    std::unique_ptr<WDate> MarriageDate;  // none until LoadMarriageDate finds one
    std::unique_ptr<WDate> SecondDate;    // unused while SecondDateShared
    bool SecondDateShared = false;        // the second date is MarriageDate itself
    int CitationCount = 0;
    std::string EventName = "Marriage";
};

} // namespace kinloom
