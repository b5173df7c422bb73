#pragma once
// PAF families ("marriages", record type 3). The family index is the MRIN.
// The object points at its record in the mapped file; the child list is
// built when the record is bound, the citation list on first use. Field
// offsets are in PAFLayout.h.
//
// Husband, wife and children are individual indices: a RIN that is deleted or
// outside the file's individuals gives 0 (a spouse) or is left out (a child).
//
// Ownership: built by WPAFCollection::GetMarriage and owned by whoever asked
// for it; it points into the collection's mapping and must not outlive the
// collection. Events, citations and notes are new objects the caller owns;
// the marriage date belongs to this object.
#include "model/ABSMarriage.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WPAFCollection;

class WPAFMarriage : public WABSMarriage {
public:
    // A date from the marriage event block when its first four bytes are not 0.
    void LoadMarriageDate() override;
    int GetHusband() override;
    int GetWife() override;
    int GetChild(int n) override;
    // Present spouses: husband and wife that are live individuals.
    int GetSpouseCount() override;
    // With the SortChildren setting on: children by birth date, undated ones last.
    void SortChildren() override;
    bool HasSealing() override;
    std::unique_ptr<WABSLDSEvent> GetSealing() override;
    std::string GetRecordText() override { return {}; }
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;

    virtual void LoadCitations();
    // Binds the object to the marriage record at offset (0: no record) and
    // builds the child list. Throws "Error getting pointer to marriage %d"
    // (with the offset) when no whole record lies there.
    virtual void LoadRecord(std::uint64_t offset);

    static constexpr std::size_t kMaxChildren = 501;
    // Child links walked at most: children that are no live individual are
    // passed over, so the walk is bounded apart from the list.
    static constexpr int kMaxChildLinks = 4 * kMaxChildren;

    const unsigned char* GetRecord() const { return Record; }

protected:
    WPAFMarriage(const WPAFCollection& owner, int mrin);

    virtual std::unique_ptr<WDate> MakeDate(const unsigned char* field) const = 0;
    virtual std::unique_ptr<WABSLDSEvent> MakeSealing(const unsigned char* block) const = 0;

    const WPAFCollection& Owner;
    const unsigned char* Record = nullptr;

private:
    int SpouseIndex(int field) const;

    std::vector<int> Children;
    bool DateLoaded = false;
    bool CitationsLoaded = false;
    std::vector<int> Citations;
    bool Sorted = false;
};

// PAF 3 and 4: place of four parts, decoded; six-byte dates.
class WPAF34Marriage : public WPAFMarriage {
public:
    WPAF34Marriage(const WPAFCollection& owner, std::uint64_t offset, int mrin);
    std::string GetMarriagePlaceText() override;

protected:
    std::unique_ptr<WDate> MakeDate(const unsigned char* field) const override;
    std::unique_ptr<WABSLDSEvent> MakeSealing(const unsigned char* block) const override;
};

// PAF 5: place taken raw; twelve-byte dates.
class WPAF5Marriage : public WPAFMarriage {
public:
    WPAF5Marriage(const WPAFCollection& owner, std::uint64_t offset, int mrin);
    std::string GetMarriagePlaceText() override;

protected:
    std::unique_ptr<WDate> MakeDate(const unsigned char* field) const override;
    std::unique_ptr<WABSLDSEvent> MakeSealing(const unsigned char* block) const override;
};

} // namespace kinloom
