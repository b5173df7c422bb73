#pragma once
// The "General File Information" report: the file's header rows, its
// submitter and its statistics, each a group with its column heads.
//
// Ownership: the collection is not owned and must outlive the report.
#include <string>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WInfoReport : public WBandReport {
public:
    WInfoReport(const WABSCollection* collection, std::string title, std::string fileName);

protected:
    void Begin() override { stage_ = 0; }
    bool Produce() override;

private:
    int stage_ = 0;
};

// The caption of the submitter's country line: "Web Site" for files of type 3
// (whose submitters give a web address there), else "Country".
std::string SubmitterCountryCaption(int fileType);

}  // namespace kinloom
