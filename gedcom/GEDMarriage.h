#pragma once
// A GEDCOM family (FAM record): husband, wife and children come from the
// collection's link tables; the MARR, SLGS, NOTE and SOUR lines are located
// when the object is built.
//
// Ownership: built by WGEDCollection::GetMarriage and owned by whoever asked
// for it; it points into the collection's mapping and tables and must not
// outlive the collection. Events, citations and notes are new objects the
// caller owns; the marriage date belongs to this object.
#include "model/ABSMarriage.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WGEDCollection;

class WGEDMarriage : public WABSMarriage {
public:
    // Family fam (1..GetMarriageCount). Throws "Error: In valid index value = %d"
    // for an index outside the table.
    WGEDMarriage(const WGEDCollection& owner, int fam);

    // The last DATE among MARR's direct children, when there is one.
    void LoadMarriageDate() override;
    int GetHusband() override;
    int GetWife() override;
    int GetChild(int n) override;
    int GetSpouseCount() override;
    void SortChildren() override;
    bool HasSealing() override;
    std::unique_ptr<WABSLDSEvent> GetSealing() override;
    // The first PLAC among MARR's direct children.
    std::string GetMarriagePlaceText() override;
    std::string GetRecordText() override;
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;

    const char* GetRecordLine() const { return Record; }
    const char* GetMarriageLine() const { return MarriageLine; }

private:
    const WGEDCollection& Owner;
    const char* Record;
    const char* SealingLine = nullptr;   // SLGS, the last one
    const char* MarriageLine = nullptr;  // MARR, the first one
    const char* NoteLine = nullptr;      // NOTE, the first one at any level
    std::vector<const char*> Citations;  // SOUR at any level
    bool DateLoaded = false;
};

} // namespace kinloom
