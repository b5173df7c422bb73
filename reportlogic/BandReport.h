#pragma once
// The common base of the report builders: a report that produces its bands a
// few at a time into a small queue, and the helpers that lay out the bands
// every report shares (group captions, column heads, caption/text lines).
//
// Ownership: the collection is not owned and must outlive the report. The
// queue holds only the bands produced for the engine's next requests, never
// the whole report.
#include <deque>
#include <string>
#include <vector>

#include "reportlogic/ReportBand.h"

namespace kinloom {

class WListColumns;

class WABSCollection;

class WBandReport : public WReportSource {
public:
    WBandReport(const WABSCollection* collection, std::string title, std::string fileName);

    std::string Title() const override { return title_; }
    std::string FileName() const override { return fileName_; }
    void Restart() override;
    bool Next(WReportBand& band) override;

protected:
    // Resets the report's positions to its first record.
    virtual void Begin() = 0;
    // Appends the bands of the next record(s) with Emit; false when the
    // report has no more records (bands emitted in the same call still count).
    virtual bool Produce() = 0;

    void Emit(WReportBand band) { pending_.push_back(std::move(band)); }
    void SetTitle(std::string title) { title_ = std::move(title); }

    const WABSCollection* collection_;

private:
    std::string title_;
    std::string fileName_;
    std::deque<WReportBand> pending_;
    bool started_ = false;
    bool finished_ = false;
};

// Layout of the two-column blocks: a caption at the left, its text beside it.
inline constexpr double kCaptionWidth = 150.0;
inline constexpr double kTextX = 160.0;
inline constexpr double kLineHeight = 16.0;

// A group's caption band ("Header Information", "Children" ...).
WReportBand GroupHeaderBand(const std::string& caption);
// Column heads at the given positions (equal counts of texts and xs; each
// head runs to the next one, the last to the right margin).
WReportBand ColumnHeadsBand(const std::vector<std::string>& heads, const std::vector<double>& xs);
// One line of a caption and its text.
WReportBand CaptionLineBand(const std::string& caption, const std::string& text);
// Appends a caption and a text as one line of a block band, growing it.
void AddCaptionLine(WReportBand& band, const std::string& caption, const std::string& text);

// A cell text with the tab-separated parts of a multi-part cell joined.
std::string JoinTabParts(std::string text);

// Labels of a column grid: a head and a row label per column, placed from a
// start 7 units apart and wrapping to a new line at the start when a label
// would reach past the right margin.
struct WGridLabel {
    double X = 0;
    int Line = 0;      // 0 for the first line
    double Width = 0;
};
std::vector<WGridLabel> LayOutGrid(const std::vector<double>& widths, double start);
int GridLineCount(const std::vector<WGridLabel>& labels);
// The bold head of the column set's column (1-based) in its grid label, at
// height y of the heads band.
WReportCell GridHeadCell(const WListColumns& columns, int column, const WGridLabel& label, double y);

}  // namespace kinloom
