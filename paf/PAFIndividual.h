#pragma once
// PAF individuals (record type 2). The object points at its record in the
// mapped file and decodes fields when asked; the lists it needs (own
// marriages, parent families, citations, other events) are built on first
// use and kept until the object is re-bound. Field offsets are in
// PAFLayout.h; PAF 3 and 4 share a layout, PAF 4 adds an extension record
// (type 15, record number = RIN) with other events, the name prefix and the
// place used by LDS ordinances without a temple.
//
// Every index it hands out is 0 or a valid one: a spouse, parent family or
// own family that is deleted, out of range or cannot be located is left out,
// and every chain it walks ends at a repeat.
//
// Ownership: built by WPAFCollection::GetIndividual and owned by whoever
// asked for it; it points into the collection's mapping and must not outlive
// the collection. Names, events, citations and notes are new objects the
// caller owns; the creation and change dates belong to this object.
#include "model/ABSIndividual.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFIndividual : public WABSIndividual {
public:
    ~WPAFIndividual() override;

    void ReleaseData() override {}
    // Binds the object to live individual ind; Index becomes its RIN.
    void LoadRecord(int ind) override;
    // Binds the object to the individual record at offset; offset 0 leaves
    // it as it is. Throws "Error getting pointer to individual %d" (with the
    // offset) when no whole record lies there.
    void LoadRecordAt(std::uint64_t offset);
    // The RIN in decimal.
    std::string GetIDText() override;
    // 'M', 'F' or 'U' (see PAFLayout.h).
    char GetSex() override;
    const WDate* GetCreateDate() override;
    const WDate* GetChangeDate() override;
    // Kind 6: the number of other events; any other kind 1, whether or not the event exists.
    int GetEventCount(int kind) override;
    std::unique_ptr<WABSVitEvent> GetEvent(int kind, int n) override;
    // 7 baptism, 8 endowment, 9 sealing to parents (from the first child link).
    std::unique_ptr<WABSLDSEvent> GetLDSEvent(int kind) override;
    int GetParentFamilyCount() override;
    int GetParentFamily(int n) override;
    // Father relation 1, mother relation 7: PAF records no other kinds.
    bool GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel) override;
    int GetMarriageCount() override;
    int GetMarriage(int n) override;
    bool HasNoParents() override;
    bool HasNoMarriages() override;
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;
    int GetReservedCount() override { return 0; }
    std::string GetReservedText(int) override { return {}; }
    std::string GetReservedSummary() override { return {}; }
    std::string GetRecordText() override { return {}; }

    // Builds the other-event list once (PAF 4 and 5).
    virtual void LoadOtherEvents();

    static constexpr std::size_t kMaxMarriages = 255;
    static constexpr std::size_t kMaxParentFamilies = 16;
    static constexpr std::size_t kMaxOtherEvents = 1000;
    // Child links walked at most for the parent families (links naming no
    // family are passed over), and chained text records for the AFN and
    // the reference number.
    static constexpr int kMaxParentLinks = 64;
    static constexpr int kMaxChainedTexts = 256;

    // The bound record; nullptr when none.
    const unsigned char* GetRecord() const { return Record; }

protected:
    WPAFIndividual(const WPAFCollection& owner, int rin);

    // An event or ordinance over a block of the record; none when the block is empty.
    virtual std::unique_ptr<WABSVitEvent> MakeEvent(const unsigned char* block, int kind) = 0;
    virtual std::unique_ptr<WABSLDSEvent> MakeLDSEvent(const unsigned char* block, int kind) = 0;
    // The n-th other event with its type's name and description.
    std::unique_ptr<WABSVitEvent> GetOtherEvent(int n);
    // The first other event's link: PAF 4 in the extension, PAF 5 in the record.
    virtual std::uint32_t FirstOtherEvent() const { return 0; }
    // Called whenever a record has been bound (or unbound).
    virtual void RecordBound() {}

    const WPAFCollection& Owner;
    const unsigned char* Record = nullptr;

private:
    void ForgetLists();
    void LoadMarriages();
    void LoadParents();
    void LoadCitations();
    const WDate* TimeDate(int at, std::unique_ptr<WDate>& date, bool& loaded);

    bool MarriagesLoaded = false;
    std::vector<int> Marriages;
    bool ParentsLoaded = false;
    std::vector<int> ParentFamilies;
    std::vector<int> Citations;
    bool OtherEventsLoaded = false;
    std::vector<const unsigned char*> OtherEvents;
    bool CreateLoaded = false, ChangeLoaded = false;
    std::unique_ptr<WDate> CreateDate, ChangeDate;
};

// PAF 3 and 4: names, reference number and AFN in the record.
class WPAF34Individual : public WPAFIndividual {
public:
    std::string GetRefNumber() override;
    std::string GetAFN() override;
    std::unique_ptr<WABSName> GetName() override;

protected:
    using WPAFIndividual::WPAFIndividual;
    // An event when the block has a date or a place link, and not all four place links are -1.
    std::unique_ptr<WABSVitEvent> MakeEvent(const unsigned char* block, int kind) override;
    std::unique_ptr<WABSLDSEvent> MakeLDSEvent(const unsigned char* block, int kind) override;
    // The PAF 4 extension; none for PAF 3.
    virtual const unsigned char* Extension() const { return nullptr; }
};

class WPAF3Individual : public WPAF34Individual {
public:
    WPAF3Individual(const WPAFCollection& owner, std::uint64_t offset, int rin);
};

// Without an extension a PAF 4 individual has no other events, no name
// prefix and no LDS ordinances.
class WPAF4Individual : public WPAF34Individual {
public:
    WPAF4Individual(const WPAFCollection& owner, std::uint64_t offset, int rin);

protected:
    std::unique_ptr<WABSLDSEvent> MakeLDSEvent(const unsigned char* block, int kind) override;
    std::uint32_t FirstOtherEvent() const override;
    void RecordBound() override;
    const unsigned char* Extension() const override { return ExtensionRecord; }

private:
    const unsigned char* ExtensionRecord = nullptr;
};

// PAF 5: name, AFN and reference number in a chain of text records; no
// creation time.
class WPAF5Individual : public WPAFIndividual {
public:
    WPAF5Individual(const WPAFCollection& owner, std::uint64_t offset, int rin);

    std::string GetRefNumber() override;
    std::string GetAFN() override;
    std::unique_ptr<WABSName> GetName() override;

protected:
    // An event when the block has a date or a place link.
    std::unique_ptr<WABSVitEvent> MakeEvent(const unsigned char* block, int kind) override;
    std::unique_ptr<WABSLDSEvent> MakeLDSEvent(const unsigned char* block, int kind) override;
    std::uint32_t FirstOtherEvent() const override;

private:
    // The raw text of the first chained record of the kind; empty when none.
    std::string ChainedText(int kind) const;
};

} // namespace kinloom
