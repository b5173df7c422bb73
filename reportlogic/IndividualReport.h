#pragma once
// The "Individual Information" report: one person's identifiers, vital and
// other events, ordinances, parents, marriages with their children and, on
// request, the notes.
//
// Memory: the report walks the person's marriages and children one row at a
// time; only the family being listed is held open.
//
// Ownership: the collection is not owned and must outlive the report.
#include <memory>
#include <string>
#include <vector>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WABSEvent;
class WABSIndividual;
class WABSMarriage;

struct WIndividualReportOptions {
    bool IncludeNotes = false;
    bool UseLDS = true;
};

// An event's description, date and place, those not empty joined with ", ".
std::string EventSummaryText(const std::string& description, const std::string& date, const std::string& place);

class WIndividualReport : public WBandReport {
public:
    WIndividualReport(const WABSCollection* collection, std::string title, std::string fileName, int individual,
                      const WIndividualReportOptions& options);
    ~WIndividualReport() override;

protected:
    void Begin() override;
    bool Produce() override;

private:
    WReportBand EventBand(const std::string& caption, WABSEvent* event) const;
    bool ProduceMarriageRow();

    int individual_;
    WIndividualReportOptions options_;
    std::unique_ptr<WABSIndividual> person_;
    int stage_ = 0;
    int event_ = 0;      // the last other event listed
    // The marriages group: the own family being listed and its next child.
    int marriage_ = 0;
    std::unique_ptr<WABSMarriage> family_;
    int familyIndex_ = 0;
    int child_ = 0;
    std::vector<std::string> noteLines_;
    std::size_t noteLine_ = 0;
};

}  // namespace kinloom
