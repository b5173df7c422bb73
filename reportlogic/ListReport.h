#pragma once
// The "List" and "Highlighted List" reports: one row per individual of an
// ordering, in the order it shows, with a cell per column of a column set.
// Rows are made one at a time from the position reached, so a list of any
// length keeps only the ordering's index in memory.
//
// Ownership: the collection, the column set, the ordering and the group are
// not owned and must outlive the report; an ordering the report makes itself
// (when none is given) is owned.
#include <memory>
#include <string>
#include <vector>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WListColumns;
class WColSortIterator;
class WHLGroup;

struct WListReportOptions {
    bool GreyLines = false;      // odd rows light grey
    bool DividerLines = false;   // a dotted grey rule under each row
    bool MarkHighlighted = false;  // "*" before the rows the group highlights
    int FontSize = 8;            // the grid font the column widths were measured in
};

class WListReport : public WBandReport {
public:
    // highlightedOnly: the Highlighted List (the group's individuals, titled
    // after the group's conditions); else the List, with group as the
    // marking group. A null ordering: the report makes its own (the whole
    // view, or the group's individuals), in view order.
    WListReport(const WABSCollection* collection, std::string title, std::string fileName,
                const WListColumns* columns, const WColSortIterator* ordering, const WHLGroup* group,
                bool highlightedOnly, const WListReportOptions& options);
    ~WListReport() override;

protected:
    void Begin() override;
    bool Produce() override;

private:
    WReportBand GridBand(WReportBandKind kind) const;

    const WListColumns* columns_;
    WColSortIterator* ordering_ = nullptr;   // the given one, or owned_
    std::unique_ptr<WColSortIterator> owned_;
    const WHLGroup* group_;
    WListReportOptions options_;
    bool marking_ = false;
    std::vector<WGridLabel> labels_;
    int count_ = 0;
    int position_ = 0;   // the last row made; 0 before the first
};

// The width a column's cells get on paper for its width on screen in a grid
// of the given font size.
double PrintedColumnWidth(int screenWidth, int fontSize);

}  // namespace kinloom
