#pragma once
// The "Islands" report: one row per island of connected individuals, largest
// first, with its size, its number of families and its first individual.
//
// Ownership: the collection is not owned and must outlive the report; the
// islands are computed by the collection on the first row.
#include <string>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WIslandsReport : public WBandReport {
public:
    WIslandsReport(const WABSCollection* collection, std::string title, std::string fileName, bool greyLines,
                   bool dividerLines);

protected:
    void Begin() override;
    bool Produce() override;

private:
    bool grey_;
    bool divider_;
    int count_ = 0;
    int rank_ = 0;   // the last island listed
};

}  // namespace kinloom
