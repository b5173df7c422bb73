/*
 * Drains a report's stream into a vector and flattens bands into plain texts, so tests can compare
 * strings instead of layout.
 */
#include "ReportTestSupport.h"

namespace kinloom::test {

// Reads from wherever the source stands and leaves it at its end; call Restart before reading it
// again.
std::vector<WReportBand> AllBands(WReportSource& report)
{
    std::vector<WReportBand> bands;
    WReportBand band;
    while (report.Next(band)) bands.push_back(band);
    return bands;
}

// The report lives only for this call; the bands returned are copies.
std::vector<WReportBand> AllBands(const WReportRequest& request)
{
    auto report = CreateReport(request);
    return AllBands(*report);
}

std::string BandText(const WReportBand& band)
{
    std::string text;
    for (std::size_t i = 0; i < band.Cells.size(); ++i) {
        // Empty cells keep their bar, so positions can still be counted.
        if (i) text += "|";
        text += band.Cells[i].Text;
    }
    return text;
}

std::vector<std::string> BandTexts(const std::vector<WReportBand>& bands)
{
    std::vector<std::string> texts;
    for (const WReportBand& band : bands) texts.push_back(BandText(band));
    return texts;
}

std::vector<WReportBand> BandsOfKind(const std::vector<WReportBand>& bands, WReportBandKind kind)
{
    std::vector<WReportBand> result;
    for (const WReportBand& band : bands)
        if (band.Kind == kind) result.push_back(band);
    return result;
}

std::vector<std::string> CellTexts(const std::vector<WReportBand>& bands)
{
    std::vector<std::string> texts;
    for (const WReportBand& band : bands)
        for (const WReportCell& cell : band.Cells) texts.push_back(cell.Text);
    return texts;
}

}  // namespace kinloom::test
