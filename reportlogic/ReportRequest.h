#pragma once
// What a report is about and how it is set up: the kind, the collection and
// the person, and the options of the print dialog's page for that kind.
// CreateReport turns a request into the band stream of that report.
//
// Ownership: nothing here is owned; the collection, column sets, ordering and
// group must outlive the report made from the request.
#include <memory>
#include <string>

#include "reportlogic/ReportBand.h"

namespace kinloom {

class WABSCollection;
class WListColumns;
class WColSortIterator;
class WHLGroup;

enum class WReportKind { General, Individual, Family, Pedigree, Descendants, List, Highlighted, Islands };

struct WReportRequest {
    WReportKind Kind = WReportKind::General;
    const WABSCollection* Collection = nullptr;
    std::string FileName;              // printed in every page footer
    int Individual = 0;                // the person reports' subject; 0 = none

    // Display settings the person reports follow.
    bool UseLDS = true;                // LDS ordinances shown ("UseLDS")
    bool FamBirChr = true;             // christening/burial stand in for birth/death ("FamBirChr")

    // Family and Pedigree: the marriage chosen, 1-based among the individual's
    // marriages; 0 = none chosen.
    int Marriage = 0;

    bool IncludeNotes = false;         // Individual: "Print Notes in the Report"
    bool Cascading = false;            // Pedigree: "Cascading Sheets"

    // Descendants
    int DesIndent = 4;                 // 1..32
    int DesGenerationLimit = 0;        // 0..255
    bool DesRepeatIndividuals = false;
    bool DesPrintColumns = false;
    int DesColumnWidth = 36;           // 18..54, share of the page the columns take (of 72)
    bool DesDividerLines = false;
    const WListColumns* DesColumns = nullptr;

    // List and Highlighted
    const WListColumns* ListColumns = nullptr;
    const WColSortIterator* Ordering = nullptr;  // the order shown; null: the builder makes its own
    const WHLGroup* Group = nullptr;   // List: marking group; Highlighted: the group listed
    bool MarkHighlighted = false;      // List: "*" before highlighted individuals
    int FontSize = 8;                  // the grid font size; column widths are screen widths

    // List, Highlighted, Islands
    bool GreyLines = false;
    bool DividerLines = false;
};

// The report of the request's kind. Never null: a request without its
// collection or individual gives a report with only its frame.
std::unique_ptr<WReportSource> CreateReport(const WReportRequest& request);

}  // namespace kinloom
