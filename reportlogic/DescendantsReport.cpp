/*
 * Prints a descendants chart as bands, one per chart row. The constructor runs the whole traversal
 * and fixes the column grid; Produce then turns one record per call into a name cell and column
 * cells, led by a heads band and, for a truncated chart, followed by a closing note. Heads and
 * rows share labels_ and rowHeight_, which keeps them aligned.
 */
#include "reportlogic/DescendantsReport.h"

#include <algorithm>

#include "analysis/DesIterator.h"
#include "analysis/ListColumns.h"
#include "model/ABSCollection.h"
#include "viewlogic/DescendantRows.h"

namespace kinloom {

namespace {
constexpr int kMaxColumns = 200;
constexpr int kHeadsBand = 0;
constexpr int kDetailBand = 1;
}  // namespace

double WDescendantsReport::ColumnAreaStart(int columnWidth)
{
    return std::clamp(columnWidth, 18, 54) * 10.0;
}

WDescendantsReport::WDescendantsReport(const WABSCollection* collection, std::string fileName, int individual,
                                       const WListColumns* columns, const WDescendantsReportOptions& options)
    : WBandReport(collection, "Descendants", std::move(fileName)), columns_(columns), options_(options)
{
    options_.Indent = std::clamp(options_.Indent, 1, 32);
    rowHeight_ = options_.DividerLines ? 18 : 15;
    // With no valid individual chart_ stays null, and Produce ends the report without a band.
    if (!collection_ || !collection_->IsIndividualIndex(individual)) return;
    SetTitle("Descendants of " + collection_->GetIndividualName(individual));
    chart_ = std::make_unique<WDesIterator>();
    chart_->SetCollection(collection_);
    chart_->Start(individual, options_.GenerationLimit, options_.RepeatIndividuals);
    count_ = chart_->GetCount();

    // Without columns labels_ stays empty, which the other methods take as the sign to print names
    // only, across the full width.
    if (options_.PrintColumns && columns_) {
        start_ = ColumnAreaStart(options_.ColumnWidth);
        std::vector<double> widths;
        const int n = std::min(columns_->GetColumnCount(), kMaxColumns);
        for (int c = 1; c <= n; ++c) widths.push_back(columns_->GetColumnWidth(c));
        labels_ = LayOutGrid(widths, start_);
    }
}

WDescendantsReport::~WDescendantsReport() = default;

WReportBand WDescendantsReport::Row(int kind) const
{
    WReportBand band;
    band.Kind = kind == kHeadsBand ? WReportBandKind::ColumnHeads : WReportBandKind::Detail;
    // The band is as tall as the wrapped grid: three grid lines with dividers make 3 * 18 = 54.
    band.Height = rowHeight_ * (labels_.empty() ? 1 : GridLineCount(labels_));
    if (!labels_.empty()) band.Lines.push_back({start_ - 4, 0, start_ - 4, band.Height});
    return band;
}

bool WDescendantsReport::Produce()
{
    if (!chart_) return false;
    // position_ is 0 only on the first call after Begin, so the heads come once, and even for a
    // chart without rows.
    if (position_ == 0 && !labels_.empty()) {
        WReportBand heads = Row(kHeadsBand);
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const double y = labels_[i].Line * rowHeight_;
            heads.Cells.push_back(GridHeadCell(*columns_, static_cast<int>(i) + 1, labels_[i], y));
        }
        heads.RuleBelow = WReportRule::Solid;
        Emit(std::move(heads));
    }
    if (position_ >= count_) {
        // With 3 rows and a truncated chart, the call after row 3 finds position_ 3, emits the
        // note and moves to 4, so the note cannot repeat.
        if (position_ == count_ && chart_->IsTruncated()) {
            ++position_;
            WReportBand last = Row(kDetailBand);
            last.Lines.clear();
            last.Cells.push_back({0, 0, kReportWidth, 15, TruncatedChartText()});
            Emit(std::move(last));
        }
        return false;
    }
    // Chart rows count from 1, so the position is advanced before the record is fetched.
    ++position_;
    WDesRecord record;
    chart_->GetRow(position_, record);
    WReportBand row = Row(kDetailBand);
    WReportCell name;
    name.Width = (labels_.empty() ? kReportWidth : start_ - 8);
    // Integer division: at Indent 4, generations 1, 2 and 3 get 1, 2 and 4 blanks.
    name.Text = std::string(static_cast<std::size_t>(record.Generation * options_.Indent / 3), ' ') +
                DescendantNameText(*collection_, record);
    row.Cells.push_back(std::move(name));
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        WReportCell cell;
        cell.X = labels_[i].X;
        cell.Y = labels_[i].Line * rowHeight_;
        cell.Width = labels_[i].Width;
        cell.Text = JoinTabParts(columns_->GetCellText(static_cast<int>(i) + 1, record.Individual, 1));
        row.Cells.push_back(std::move(cell));
    }
    if (options_.DividerLines) row.RuleBelow = WReportRule::DottedGrey;
    Emit(std::move(row));
    // A truncated chart asks for one more call after its last row, which prints the note.
    return position_ < count_ || chart_->IsTruncated();
}

}  // namespace kinloom
