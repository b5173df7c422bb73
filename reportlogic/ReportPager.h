#pragma once
// Lays a report's band stream onto pages. The pager decides what goes on
// which page and where; the desktop program's page engine draws what it is
// given and the pager forgets a page as soon as the next one is asked for,
// so a report of any length needs the memory of one page.
//
// Rules: a band is never split; a group header and the column heads after it
// stay on the page of the band that follows them; after a page break inside
// a group the group's column heads are repeated at the top of the new page;
// a band marked NewPage starts a fresh page unless the page is still empty;
// a band taller than the page area goes at the top of a page of its own and
// is cut there by the drawing. An empty report still makes one page.
#include <vector>

#include "reportlogic/ReportBand.h"

namespace kinloom {

struct WPlacedBand {
    double Y = 0;        // top of the band, from the top margin
    WReportBand Band;
};

struct WReportPage {
    int Number = 0;      // 1-based
    std::vector<WPlacedBand> Bands;
};

class WReportPager {
public:
    // firstPageTop: the height the first page's header takes; bodyBottom: the
    // foot of the band area on every page (above the page footer).
    WReportPager(WReportSource& source, double firstPageTop, double bodyBottom);

    // Fills the next page; false once the report has no more pages.
    bool NextPage(WReportPage& page);

private:
    bool FillUnit();

    WReportSource& source_;
    double firstPageTop_;
    double bodyBottom_;
    int pageCount_ = 0;
    bool ended_ = false;
    bool carryHeads_ = false;
    bool haveHeads_ = false;
    WReportBand heads_;
    std::vector<WReportBand> unit_;  // bands that go onto a page together
};

}  // namespace kinloom
