/*
 * Turns an ordering of individuals and a column set into bands: one band of column heads, then one
 * detail band per individual. The constructor settles what stays fixed, namely which ordering
 * supplies the rows, whether rows get a marker and where each column sits. Begin then resets the
 * position and takes the row count, and each Produce call resumes from position_. Heads and rows
 * both read labels_, so a value stands under its heading.
 */
#include "reportlogic/ListReport.h"

#include <algorithm>

#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "highlight/HLGroup.h"
#include "model/ABSCollection.h"

namespace kinloom {

namespace {
constexpr int kMaxColumns = 200;
constexpr double kRowHeight = 15.0;
constexpr double kFirstLineExtra = 4.0;
constexpr double kMarkerWidth = 10.0;
constexpr double kGridStart = 5.0;
}  // namespace

double PrintedColumnWidth(int screenWidth, int fontSize)
{
    // A width of 120 at font size 10 prints as 100; sizes other than 10 and 12 keep the screen
    // width.
    double width = screenWidth;
    if (fontSize == 10) width /= 1.2;
    if (fontSize == 12) width /= 1.4;
    return width;
}

WListReport::WListReport(const WABSCollection* collection, std::string title, std::string fileName,
                         const WListColumns* columns, const WColSortIterator* ordering, const WHLGroup* group,
                         bool highlightedOnly, const WListReportOptions& options)
    : WBandReport(collection, std::move(title), std::move(fileName)), columns_(columns), group_(group),
      options_(options)
{
    // Without a collection ordering_ stays null, and Produce then ends the report before any band.
    if (!collection_) return;
    // The orderings and the group answer their questions through non-const
    // calls that only fill caches; the report changes neither.
    auto* file = const_cast<WABSCollection*>(collection_);
    auto* group_rw = const_cast<WHLGroup*>(group_);
    if (ordering) {
        ordering_ = const_cast<WColSortIterator*>(ordering);
    } else if (highlightedOnly) {
        owned_ = std::make_unique<WColHLIterator>(group_, file, 0);
        ordering_ = owned_.get();
    } else {
        owned_ = std::make_unique<WColSortIterator>(file, 0);
        ordering_ = owned_.get();
    }
    if (highlightedOnly && group_rw) SetTitle("Individuals: " + group_rw->GetDescription());
    // The mark is only useful in a mixed list, so a highlighted-only one goes without. marking_
    // also implies a non-null group_, which Produce relies on when it asks about a row.
    marking_ = !highlightedOnly && options_.MarkHighlighted && group_;

    std::vector<double> widths;
    const int n = columns_ ? std::min(columns_->GetColumnCount(), kMaxColumns) : 0;
    for (int c = 1; c <= n; ++c) widths.push_back(PrintedColumnWidth(columns_->GetColumnWidth(c), options_.FontSize));
    labels_ = LayOutGrid(widths, marking_ ? kGridStart + kMarkerWidth : kGridStart);
}

// Defined here because the header only forward-declares WColSortIterator, and unique_ptr needs the
// complete type to delete it.
WListReport::~WListReport() = default;

void WListReport::Begin()
{
    position_ = 0;
    count_ = ordering_ ? ordering_->GetCount() : 0;
}

WReportBand WListReport::GridBand(WReportBandKind kind) const
{
    WReportBand band;
    band.Kind = kind;
    // One line gives 19 units, two give 34; the second line starts at 4 + 15 = 19, just below the
    // first.
    band.Height = kRowHeight * GridLineCount(labels_) + kFirstLineExtra;
    return band;
}

bool WListReport::Produce()
{
    if (!collection_ || !ordering_) return false;
    // The first call emits the heads and goes straight on to row 1, so an empty ordering still
    // gets its heads.
    if (position_ == 0) {
        WReportBand heads = GridBand(WReportBandKind::ColumnHeads);
        for (std::size_t i = 0; i < labels_.size(); ++i) {
            const double y = labels_[i].Line == 0 ? 2 : kFirstLineExtra + labels_[i].Line * kRowHeight;
            heads.Cells.push_back(GridHeadCell(*columns_, static_cast<int>(i) + 1, labels_[i], y));
        }
        heads.RuleBelow = WReportRule::Solid;
        Emit(std::move(heads));
    }
    if (position_ >= count_) return false;
    ++position_;
    const int ind = ordering_->GetIndividualAt(position_);
    WReportBand row = GridBand(WReportBandKind::Detail);
    if (marking_) {
        WReportCell mark;
        mark.X = 0;
        mark.Y = 2;
        mark.Width = kMarkerWidth;
        mark.Text = group_->IsHighlighted(ind) ? "*" : "";
        row.Cells.push_back(std::move(mark));
    }
    for (std::size_t i = 0; i < labels_.size(); ++i) {
        WReportCell cell;
        cell.X = labels_[i].X;
        cell.Y = labels_[i].Line == 0 ? 2 : kFirstLineExtra + labels_[i].Line * kRowHeight;
        cell.Width = labels_[i].Width;
        cell.Text = JoinTabParts(columns_->GetCellText(static_cast<int>(i) + 1, ind, 1));
        row.Cells.push_back(std::move(cell));
    }
    row.Grey = options_.GreyLines && position_ % 2 == 1;
    if (options_.DividerLines) row.RuleBelow = WReportRule::DottedGrey;
    Emit(std::move(row));
    return position_ < count_;
}

}  // namespace kinloom
