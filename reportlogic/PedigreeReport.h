#pragma once
// The pedigree report: charts of four generations, 15 positions each (1 the
// subject, 2p and 2p + 1 the father and mother of position p). As a single
// sheet it is the subject's chart alone. With cascading sheets, every person
// in the last generation who has parents continues on a chart of their own,
// numbered in the order the continuations are met; a person already printed
// (on this chart or an earlier one) is shown once more only as a reference to
// where they were printed, and is not continued again. Each chart is one
// Chart band that starts a page.
//
// Memory: two numbers per individual of the file (where each was printed) and
// the queue of charts still to draw; the charts themselves are made one at a
// time. Every person is queued at most once, so the report ends whatever the
// file's links look like (also when someone is their own ancestor).
//
// Ownership: the collection is not owned and must outlive the report.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/IntFIFO.h"
#include "reportlogic/BandReport.h"

namespace kinloom {

struct WPedigreeReportOptions {
    bool Cascading = false;
    bool UseLDS = true;
    bool FamBirChr = true;
};

class WPedigreeReport : public WBandReport {
public:
    static constexpr int kPositions = 15;

    // marriage: the family (MRIN) shown with the subject; 0 for none.
    WPedigreeReport(const WABSCollection* collection, std::string fileName, int individual, int marriage,
                    const WPedigreeReportOptions& options);

protected:
    void Begin() override;
    bool Produce() override;

private:
    WReportBand Chart(int subject, int marriage);
    bool WasPrinted(int ind) const;
    void Record(int ind, int position);

    int individual_;
    int marriage_;
    WPedigreeReportOptions options_;
    std::vector<std::int32_t> printedAt_;  // per individual: the position, 0 = not printed
    std::vector<std::int32_t> printedOn_;  // per individual: the chart
    WIntFIFO subjects_;
    WIntFIFO marriages_;
    int chartCount_ = 0;
    int continuationCount_ = 1;
};

}  // namespace kinloom
