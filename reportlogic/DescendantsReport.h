#pragma once
// The "Descendants" report: the descendants chart of one individual, one row
// per person and marriage, indented by generation, with the cells of a column
// set at the right when columns are printed.
//
// Memory: the chart's rows are the traversal's compact records (a few numbers
// each); the printed rows are made one at a time.
//
// Ownership: the collection and the column set are not owned and must outlive
// the report; the traversal is owned.
#include <memory>
#include <string>
#include <vector>

#include "reportlogic/BandReport.h"

namespace kinloom {

class WDesIterator;
class WListColumns;

struct WDescendantsReportOptions {
    int Indent = 4;             // 1..32: blanks per three generations
    int GenerationLimit = 0;    // 0 = all
    bool RepeatIndividuals = false;
    bool PrintColumns = false;
    int ColumnWidth = 36;       // 18..54: where the columns start, in 72nds of the page
    bool DividerLines = false;
};

class WDescendantsReport : public WBandReport {
public:
    WDescendantsReport(const WABSCollection* collection, std::string fileName, int individual,
                       const WListColumns* columns, const WDescendantsReportOptions& options);
    ~WDescendantsReport() override;

    // Where the column area starts for a column width setting.
    static double ColumnAreaStart(int columnWidth);

protected:
    void Begin() override { position_ = 0; }
    bool Produce() override;

private:
    WReportBand Row(int kind) const;

    const WListColumns* columns_;
    WDescendantsReportOptions options_;
    std::unique_ptr<WDesIterator> chart_;
    std::vector<WGridLabel> labels_;
    double start_ = kReportWidth;
    double rowHeight_ = 15;
    int count_ = 0;
    int position_ = 0;   // the last row made
};

}  // namespace kinloom
