#pragma once
// The "Family Group Information" report: husband and wife of one marriage with
// their events, ordinances and parents, then one block per child.
//
// Ownership: the collection is not owned and must outlive the report.
#include <string>
#include <vector>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WABSIndividual;

struct WFamilyReportOptions {
    bool UseLDS = true;
};

// Which of two spouses is the husband: the individual is, when male, or of
// unknown sex with a spouse who is female or of unknown sex; otherwise
// (also for unknown sex without a spouse, sex 0) the spouse is.
bool IndividualIsHusband(char individualSex, char spouseSex);

class WFamilyReport : public WBandReport {
public:
    static constexpr int kMaxChildren = 499;

    // spouse and marriage (MRIN): the marriage chosen; 0 for none.
    WFamilyReport(const WABSCollection* collection, std::string title, std::string fileName, int individual,
                  int spouse, int marriage, const WFamilyReportOptions& options);

    int Husband() const { return husband_; }
    int Wife() const { return wife_; }

protected:
    void Begin() override { position_ = 0; }
    bool Produce() override;

private:
    WReportBand SpouseBlock(bool husband) const;
    WReportBand ChildBlock(int child) const;
    void AddVitals(WReportBand& band, WABSIndividual& person) const;
    void AddOrdinances(WReportBand& band, WABSIndividual& person, int ind, bool sealingToSpouse) const;

    WFamilyReportOptions options_;
    int husband_ = 0;
    int wife_ = 0;
    int marriage_ = 0;
    std::vector<int> children_;
    int position_ = 0;   // 0: the couple; then the children made
};

}  // namespace kinloom
