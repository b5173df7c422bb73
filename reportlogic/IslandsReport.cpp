/*
 * Lists the islands of a collection by rank, one row per call, with the sizes and the first
 * individual taken from the collection's analysis. Begin fixes the count, and the first call of
 * Produce emits the column heads as well as row 1. With no islands the heads stand alone.
 */
#include "reportlogic/IslandsReport.h"

#include "analysis/CollectionAnalysis.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"

namespace kinloom {

namespace {
const double kColumnX[] = {0, 70, 170, 270};
}

WIslandsReport::WIslandsReport(const WABSCollection* collection, std::string title, std::string fileName,
                               bool greyLines, bool dividerLines)
    : WBandReport(collection, std::move(title), std::move(fileName)), grey_(greyLines), divider_(dividerLines)
{
}

void WIslandsReport::Begin()
{
    rank_ = 0;
    count_ = collection_ ? AnalysisOf(*collection_).GetIslandCount() : 0;
}

bool WIslandsReport::Produce()
{
    if (!collection_) return false;
    if (rank_ == 0)
        Emit(ColumnHeadsBand({"#", "Individuals", "Families", "1st individual in island"},
                             {kColumnX[0], kColumnX[1], kColumnX[2], kColumnX[3]}));
    if (rank_ >= count_) return false;
    ++rank_;
    const std::string texts[] = {
        FormatCount(rank_),
        FormatCount(AnalysisOf(*collection_).GetIslandSize(rank_)),
        FormatCount(AnalysisOf(*collection_).GetIslandFamilyCount(rank_)),
        collection_->GetIndividualDisplayName(AnalysisOf(*collection_).GetIslandFirstIndividual(rank_)),
    };
    WReportBand row;
    row.Height = 17;
    for (int i = 0; i < 4; ++i) {
        WReportCell cell;
        cell.X = kColumnX[i];
        cell.Y = 1;
        // The first three columns stop 8 short of the next one, giving widths of 62, 92 and 92;
        // the last takes what is left up to kReportWidth.
        cell.Width = (i < 3 ? kColumnX[i + 1] - 8 : kReportWidth) - kColumnX[i];
        cell.Text = texts[i];
        cell.Align = i < 3 ? WReportAlign::Right : WReportAlign::Left;
        row.Cells.push_back(std::move(cell));
    }
    // Ranks start at 1, so rows 1, 3, 5 and so on are grey.
    row.Grey = grey_ && rank_ % 2 == 1;
    if (divider_) row.RuleBelow = WReportRule::DottedBlack;
    Emit(std::move(row));
    return rank_ < count_;
}

}  // namespace kinloom
