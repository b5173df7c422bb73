/*
 * Builds pages by pulling bands into units that must stay together and placing whole units from
 * the top down. NextPage leaves a unit that does not fit in unit_, so the next call starts with
 * it, while heads_ keeps the column heads that may have to be repeated. State only moves forward:
 * a second pass needs a restarted source and a new pager.
 */
#include "reportlogic/ReportPager.h"

#include <utility>

namespace kinloom {

namespace {

bool KeepsWithNext(const WReportBand& band)
{
    return band.Kind == WReportBandKind::GroupHeader || band.Kind == WReportBandKind::ColumnHeads;
}

}  // namespace

WReportPager::WReportPager(WReportSource& source, double firstPageTop, double bodyBottom)
    : source_(source), firstPageTop_(firstPageTop), bodyBottom_(bodyBottom)
{
}

// Reads bands up to and including the first that does not keep with the
// next one: a group header, its column heads and its first record travel
// together.
bool WReportPager::FillUnit()
{
    if (!unit_.empty()) return true;
    while (!ended_) {
        WReportBand band;
        if (!source_.Next(band)) {
            ended_ = true;
            break;
        }
        const bool keeps = KeepsWithNext(band);
        unit_.push_back(std::move(band));
        if (!keeps) break;
    }
    return !unit_.empty();
}

bool WReportPager::NextPage(WReportPage& page)
{
    page.Bands.clear();
    // The first call goes on without a unit, which gives an empty report its single page.
    if (!FillUnit() && pageCount_ > 0) return false;
    page.Number = ++pageCount_;
    double y = pageCount_ == 1 ? firstPageTop_ : 0.0;

    if (carryHeads_ && haveHeads_ && !unit_.empty() && !KeepsWithNext(unit_.front())) {
        page.Bands.push_back({y, heads_});
        y += heads_.Height;
    }
    carryHeads_ = false;

    bool placed = false;
    while (FillUnit()) {
        double height = 0;
        for (const WReportBand& band : unit_) height += band.Height;
        // The first unit of a page is taken whatever its height; a unit taller than the page would
        // otherwise never leave unit_.
        if (placed && (unit_.front().NewPage || y + height > bodyBottom_)) {
            carryHeads_ = !unit_.front().NewPage;
            break;
        }
        for (WReportBand& band : unit_) {
            if (band.Kind == WReportBandKind::GroupHeader) {
                haveHeads_ = false;
            } else if (band.Kind == WReportBandKind::ColumnHeads) {
                // Copied before the move below takes the band's contents.
                heads_ = band;
                haveHeads_ = true;
            }
            const double height = band.Height;
            page.Bands.push_back({y, std::move(band)});
            y += height;
        }
        unit_.clear();
        placed = true;
    }
    return true;
}

}  // namespace kinloom
