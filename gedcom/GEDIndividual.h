#pragma once
// A GEDCOM individual (INDI record). The first visit of an individual parses
// its level-1 lines once into the summary kept in the collection's individual
// table (name, sex, AFN, note, vital events, change date, LDS ordinances), so
// list columns and highlighting, which build individuals row by row, find
// those lines at once. Citations and other events are located when asked for.
//
// Ownership: built by WGEDCollection::GetIndividual and owned by whoever
// asked for it; it points into the collection's mapping and tables and must
// not outlive the collection. Names, events, citations and notes are new
// objects the caller owns; the change date belongs to this object.
#include "model/ABSIndividual.h"

#include <memory>
#include <string>
#include <vector>

namespace kinloom {

class WGEDCollection;
struct WGEDIndSummary;

class WGEDIndividual : public WABSIndividual {
public:
    // Binds the object to individual ind (0: no record). Throws
    // "Error: In valid index value = %d" for an index outside the table.
    WGEDIndividual(const WGEDCollection& owner, int ind);
    ~WGEDIndividual() override;

    // Clears the shared summary: the next LoadRecord parses the record again.
    void ResetCache() override;
    void ReleaseData() override;
    void LoadRecord(int ind) override;
    std::string GetIDText() override;
    std::string GetRefNumber() override;
    std::string GetAFN() override;
    char GetSex() override;
    const WDate* GetCreateDate() override;
    const WDate* GetChangeDate() override;
    std::unique_ptr<WABSName> GetName() override;
    int GetEventCount(int kind) override;
    std::unique_ptr<WABSVitEvent> GetEvent(int kind, int n) override;
    std::unique_ptr<WABSLDSEvent> GetLDSEvent(int kind) override;
    int GetParentFamilyCount() override;
    int GetParentFamily(int n) override;
    bool GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel) override;
    int GetMarriageCount() override;
    int GetMarriage(int n) override;
    bool HasNoParents() override;
    bool HasNoMarriages() override;
    int GetCitationCount() override;
    std::unique_ptr<WABSCitation> GetCitation(int n) override;
    std::unique_ptr<WABSNote> GetNote() override;
    int GetReservedCount() override;
    std::string GetReservedText(int n) override;
    std::string GetReservedSummary() override;
    std::string GetRecordText() override;

    // Other events kept per individual; further ones are ignored.
    static constexpr int kMaxOtherEvents = 999;

    // The level-0 line of the record; nullptr when bound to index 0.
    const char* GetRecordLine() const { return Record; }

private:
    void ParseSummary();
    const char* SummaryLine(int which) const;
    void LocateCitations();
    void LocateOtherEvents();

    const WGEDCollection& Owner;
    const char* Record = nullptr;
    WGEDIndSummary* Summary = nullptr;
    std::vector<const char*> Citations;
    bool OtherEventsLoaded = false;
    std::vector<const char*> OtherEvents;
    bool ChangeDateLoaded = false;
    std::unique_ptr<WDate> ChangeDate;
};

} // namespace kinloom
