#pragma once
// An individual record of the abstract model. A reader's subclass binds it to
// one record (LoadRecord) and supplies the virtual operations; the base class
// builds names, event shortcuts, ages and the citation and note texts on top of
// them, reading the collection's display settings when a text is built.
//
// Ownership: the caller of WABSCollection::GetIndividual owns the object, and
// it must not outlive its collection. Texts are copies; names, events, citations
// and notes are new objects the caller owns; the dates returned as const WDate*
// belong to this object and live as long as it does.
//
// C++ does not dispatch virtual calls during construction and destruction:
// a subclass calls LoadRecord from its own constructor and ReleaseData from its
// own destructor.
#include <memory>
#include <string>

#include "model/ABSCollectionItem.h"
#include "model/Date.h"

namespace kinloom {

class WABSCitation;
class WABSLDSEvent;
class WABSName;
class WABSNote;
class WABSVitEvent;

class WABSIndividual : public WABSCollectionItem {
public:
    ~WABSIndividual() override;

    // ---- operations every reader supplies (or inherits) ----
    // Forgets cached per-record data before the record is (re)read.
    virtual void ResetCache();
    virtual void ReleaseData() = 0;
    // Binds the object to record ind.
    virtual void LoadRecord(int ind) = 0;
    // The record identifier: GEDCOM cross-reference without at-signs (I12), PAF RIN.
    virtual std::string GetIDText() = 0;
    // The user reference number.
    virtual std::string GetRefNumber() = 0;
    // The Ancestral File Number.
    virtual std::string GetAFN() = 0;
    // 'M', 'F' or 'U'.
    virtual char GetSex() = 0;
    // Owned by this object; nullptr when none.
    virtual const WDate* GetCreateDate() = 0;
    virtual const WDate* GetChangeDate() = 0;
    // The primary name; none without a name.
    virtual std::unique_ptr<WABSName> GetName() = 0;
    // Kinds 1..4: 0 or 1 (a reader may say 1 and still give no event); kind 6:
    // the number of other events.
    virtual int GetEventCount(int kind) = 0;
    // Kinds 1..4 (n ignored) or the n-th other event (kind 6).
    virtual std::unique_ptr<WABSVitEvent> GetEvent(int kind, int n) = 0;
    // Kinds 7 (baptism), 8 (endowment), 9 (sealing to parents).
    virtual std::unique_ptr<WABSLDSEvent> GetLDSEvent(int kind) = 0;
    virtual int GetParentFamilyCount() = 0;
    // The n-th family in which the individual is a child; 0 when none.
    virtual int GetParentFamily(int n) = 0;
    // As GetParentFamily, plus the relationship codes (WABSCollection::GetRelationText)
    // of the father and the mother; readers without such data give 1 and 7.
    virtual bool GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel) = 0;
    // Number of own families (as spouse).
    virtual int GetMarriageCount() = 0;
    // The n-th own family, in the order set by SortMarriages; 0 when none.
    virtual int GetMarriage(int n) = 0;
    // Extra person-to-person links: no format fills them.
    virtual int GetLinkCount();
    // The individual of the n-th extra link; 0 = none.
    virtual int GetLink(int n);
    // No valid death or burial date, and a birth (else christening) year less
    // than `years` before the current year.
    virtual bool IsPossiblyLiving(int years);
    virtual bool HasNoParents() = 0;
    virtual bool HasNoMarriages() = 0;
    // Record-level source citations.
    virtual int GetCitationCount() = 0;
    virtual std::unique_ptr<WABSCitation> GetCitation(int n) = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;
    // Kept for the format interface; every reader gives 0 / empty.
    virtual int GetReservedCount() = 0;
    virtual std::string GetReservedText(int n) = 0;
    virtual std::string GetReservedSummary() = 0;
    // The record's source text (GEDCOM lines; empty for PAF).
    virtual std::string GetRecordText() = 0;

    // ---- built on the operations above ----
    // The name's full name; empty without a name.
    std::string GetFullName(bool withTitles);
    // GetFullName(true) plus the identifier suffix chosen by ShowIdentifierSuffix/IdentifierSuffixKind.
    std::string GetDisplayName();
    // Name, then ", (b. date, place), (d. date, place)".
    std::string GetNameWithDates(bool useDisplayName);

    std::string GetEventDateText(int kind, int n);
    std::string GetEventPlaceText(int kind, int n);
    // "date, place"; empty when there is no event.
    std::string GetEventDatePlaceText(int kind, int n);
    // The event exists and its date is valid.
    bool HasEventDate(int kind, int n);
    // 0 when there is no event or no valid date.
    int GetEventYear(int kind, int n);
    std::string GetEventQualifierLetter(int kind, int n);

    bool HasLDSEvent(int kind);
    std::string GetLDSEventDateText(int kind);
    // The temple or place; "Live" when liveFlag is set and no temple is named.
    std::string GetLDSEventPlaceText(int kind, bool liveFlag);

    // Whole years from birth (or christening with AgesFromChristeningBurial)
    // to death (or burial with AgesFromChristeningBurial, or today); -1 when
    // it cannot be computed.
    int GetAge();
    // The same difference; none when it cannot be computed. estimated: a
    // christening or burial stood in; suffix "?" when the age runs to today.
    std::unique_ptr<WDateDiff> GetAgeDiff(bool& estimated, std::string& suffix);
    // The difference's text with the suffix, in "[...]" when estimated; empty
    // when unknown or above 110 years.
    std::string GetAgeText();

    // "1) " + first citation, then "\r\n\r\n2) " + the next ...
    std::string GetCitationsText();
    // The note's lines joined with "\r\n"; empty without a note.
    std::string GetNoteText();
    std::string GetGivenName();
    // The surname as displayed (upper case with SurnameUpperCase).
    std::string GetSurname();
    std::string GetChangeDateText();
    // Record, name or event (not LDS) citations.
    bool HasSources();
    // Record, name or event (not LDS) notes.
    bool HasNotes();

protected:
    explicit WABSIndividual(const WABSCollection& owner) : WABSCollectionItem(owner) {}

    bool CitationsLoaded = false;
    int CitationCount = 0;
    int LinkCount = 0;
};

} // namespace kinloom
