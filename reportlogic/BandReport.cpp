/*
 * Delivers a report one band at a time: Next takes bands from a queue and asks the derived
 * report's Produce for more only once the queue is empty. Begin is put off until the first Next
 * after construction or Restart. The free functions build the bands, lines and grid positions that
 * derived reports pass to Emit.
 */
#include "reportlogic/BandReport.h"

#include "analysis/ListColumns.h"

#include <algorithm>

namespace kinloom {

WBandReport::WBandReport(const WABSCollection* collection, std::string title, std::string fileName)
    : collection_(collection), title_(std::move(title)), fileName_(std::move(fileName))
{
}

void WBandReport::Restart()
{
    // Drops bands queued but not yet delivered; clearing started_ makes the following Next call
    // Begin again.
    pending_.clear();
    finished_ = false;
    started_ = false;
}

bool WBandReport::Next(WReportBand& band)
{
    if (!started_) {
        started_ = true;
        Begin();
    }
    // Produce may return true without emitting, so it is called until a band arrives or it reports
    // the end. Bands emitted together with that last false are still handed out first.
    while (pending_.empty() && !finished_) {
        if (!Produce()) finished_ = true;
    }
    if (pending_.empty()) return false;
    band = std::move(pending_.front());
    pending_.pop_front();
    return true;
}

WReportBand GroupHeaderBand(const std::string& caption)
{
    WReportBand band;
    band.Kind = WReportBandKind::GroupHeader;
    band.Height = 26;
    WReportCell cell;
    cell.Y = 6;
    cell.Width = kReportWidth;
    cell.Height = 18;
    cell.Text = caption;
    cell.Font = WReportFont::Heading;
    band.Cells.push_back(std::move(cell));
    band.RuleBelow = WReportRule::Solid;
    return band;
}

WReportBand ColumnHeadsBand(const std::vector<std::string>& heads, const std::vector<double>& xs)
{
    WReportBand band;
    band.Kind = WReportBandKind::ColumnHeads;
    band.Height = 18;
    for (std::size_t i = 0; i < heads.size() && i < xs.size(); ++i) {
        WReportCell cell;
        cell.X = xs[i];
        cell.Y = 1;
        // A head stops 4 units before the next position: with xs 0 and 100 the first is 96 wide.
        cell.Width = (i + 1 < xs.size() ? xs[i + 1] - 4 : kReportWidth) - xs[i];
        cell.Text = heads[i];
        cell.Font = WReportFont::Bold;
        band.Cells.push_back(std::move(cell));
    }
    band.RuleBelow = WReportRule::Solid;
    return band;
}

void AddCaptionLine(WReportBand& band, const std::string& caption, const std::string& text)
{
    // A band without cells starts at 0 whatever its Height, so successive lines lie at 0, 16, 32.
    const double y = band.Cells.empty() ? 0.0 : band.Height;
    WReportCell head;
    head.Y = y;
    head.Width = kCaptionWidth;
    head.Text = caption;
    head.Font = WReportFont::Bold;
    WReportCell body;
    body.X = kTextX;
    body.Y = y;
    body.Width = kReportWidth - kTextX;
    body.Text = text;
    band.Cells.push_back(std::move(head));
    band.Cells.push_back(std::move(body));
    band.Height = y + kLineHeight;
}

WReportBand CaptionLineBand(const std::string& caption, const std::string& text)
{
    WReportBand band;
    band.Height = 0;
    AddCaptionLine(band, caption, text);
    return band;
}

std::string JoinTabParts(std::string text)
{
    text.erase(std::remove(text.begin(), text.end(), '\t'), text.end());
    return text;
}

std::vector<WGridLabel> LayOutGrid(const std::vector<double>& widths, double start)
{
    constexpr double kGap = 7.0;
    std::vector<WGridLabel> labels;
    labels.reserve(widths.size());
    double x = start;
    int line = 0;
    // At least 1, because std::clamp requires an upper bound not below the lower one, even for a
    // start past the margin.
    const double room = std::max(1.0, kReportWidth - start);
    for (double w : widths) {
        const double width = std::clamp(w, 1.0, room);
        if (x + width > kReportWidth && x > start) {
            ++line;
            x = start;
        }
        labels.push_back({x, line, width});
        x += width + kGap;
    }
    return labels;
}

int GridLineCount(const std::vector<WGridLabel>& labels)
{
    // Line numbers only grow along the list, so the last label has the highest.
    return labels.empty() ? 1 : labels.back().Line + 1;
}

WReportCell GridHeadCell(const WListColumns& columns, int column, const WGridLabel& label, double y)
{
    int state = 0;
    WReportCell cell;
    cell.X = label.X;
    cell.Y = y;
    cell.Width = label.Width;
    cell.Text = columns.GetColumnTitle(column, false, state);
    cell.Font = WReportFont::Bold;
    return cell;
}

}  // namespace kinloom
