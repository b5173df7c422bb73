/*
 * Sorts pointers to a band's cells by top and then left edge, and cuts them into rows where the
 * top changes; BandText joins the texts of those rows. The pointers refer into band.Cells, so the
 * band must outlive the rows unchanged.
 */
#include "reportlogic/BandRows.h"

#include <algorithm>
#include <cmath>

namespace kinloom {

std::vector<WBandRow> BandRows(const WReportBand& band)
{
    std::vector<const WReportCell*> cells;
    cells.reserve(band.Cells.size());
    for (const WReportCell& cell : band.Cells) cells.push_back(&cell);
    // Rounded tops decide the line, so 14.6 and 15.4 share one; cells equal in both keys keep
    // their band order.
    std::stable_sort(cells.begin(), cells.end(), [](const WReportCell* a, const WReportCell* b) {
        const long ay = std::lround(a->Y);
        const long by = std::lround(b->Y);
        return ay != by ? ay < by : a->X < b->X;
    });
    std::vector<WBandRow> rows;
    for (const WReportCell* cell : cells) {
        if (rows.empty() || std::lround(rows.back().front()->Y) != std::lround(cell->Y)) rows.emplace_back();
        rows.back().push_back(cell);
    }
    return rows;
}

std::string BandText(const WReportBand& band)
{
    std::string text;
    for (const WBandRow& row : BandRows(band)) {
        for (const WReportCell* cell : row) {
            if (cell->Text.empty()) continue;
            if (!text.empty()) text += ' ';
            text += cell->Text;
        }
    }
    return text;
}

}  // namespace kinloom
