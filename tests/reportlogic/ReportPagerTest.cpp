/*
 * Checks how a pager cuts a report's stream of bands into pages. The tests feed it lists of bands
 * with chosen heights, or generated rows, and a helper collects the pages until the pager has no
 * more. The first page's bands begin at the top value passed in, later pages begin at 0, and the
 * bottom value is the foot that bands must not cross. Column heads, group headers, forced page
 * starts and oversized bands are each tried alone, with sums small enough to follow by hand.
 */
#include "reportlogic/ReportPager.h"

#include <gtest/gtest.h>

#include "support/BandListSource.h"

namespace kinloom {
namespace {

using test::BandListSource;
using test::TextBand;

// Stops after 10,001 pages, so a pager that never comes to an end makes a test fail instead of
// hang.
std::vector<WReportPage> AllPages(WReportSource& source, double top, double bottom)
{
    WReportPager pager(source, top, bottom);
    std::vector<WReportPage> pages;
    WReportPage page;
    while (pager.NextPage(page)) {
        pages.push_back(page);
        if (pages.size() > 10000) break;
    }
    return pages;
}

// A band may have no cells, and front() on an empty vector is undefined, so such a band reads as
// empty text.
std::string FirstText(const WPlacedBand& placed)
{
    return placed.Band.Cells.empty() ? std::string() : placed.Band.Cells.front().Text;
}

TEST(ReportPager, EmptyReportStillMakesOnePage)
{
    BandListSource source("Empty", "x.ged", {});
    const std::vector<WReportPage> pages = AllPages(source, 40, 900);
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(pages[0].Number, 1);
    EXPECT_TRUE(pages[0].Bands.empty());
}

TEST(ReportPager, RowsFlowOverPagesInOrderWithHeadsRepeatedAndNothingPastTheFoot)
{
    test::GeneratedRowsSource source(200);
    const std::vector<WReportPage> pages = AllPages(source, 40, 900);
    ASSERT_GE(pages.size(), 4u);
    int expected = 1;
    for (const WReportPage& page : pages) {
        ASSERT_FALSE(page.Bands.empty());
        // The top margin of 40 applies to the first page alone. From there y grows by the height
        // of each band, so a gap or an overlap shows at the first band it touches.
        double y = page.Number == 1 ? 40 : 0;
        for (std::size_t i = 0; i < page.Bands.size(); ++i) {
            const WPlacedBand& placed = page.Bands[i];
            EXPECT_DOUBLE_EQ(placed.Y, y) << "bands follow each other without gaps";
            EXPECT_LE(placed.Y + placed.Band.Height, 900.0) << "page " << page.Number;
            y += placed.Band.Height;
            if (placed.Band.Kind == WReportBandKind::Detail) {
                EXPECT_EQ(placed.Band.Cells[1].Text, "Row " + std::to_string(expected));
                ++expected;
            }
        }
        if (page.Number > 1) {
            EXPECT_EQ(page.Bands[0].Band.Kind, WReportBandKind::ColumnHeads) << "page " << page.Number;
            EXPECT_EQ(FirstText(page.Bands[0]), "Number");
        }
    }
    // The counter starts at 1 and moves on with each row, so 200 rows leave it at 201. A lost or
    // doubled row would already have broken the "Row n" comparison above.
    EXPECT_EQ(expected, 201) << "every row once";
}

TEST(ReportPager, GroupHeaderAndHeadsTravelWithTheirFirstRecord)
{
    std::vector<WReportBand> bands;
    for (int i = 0; i < 5; ++i) bands.push_back(TextBand(WReportBandKind::Detail, {"Filler"}, 50));
    // 250 units used of 300: the header (20) and heads (15) fit, the record after them (30) does not.
    bands.push_back(TextBand(WReportBandKind::GroupHeader, {"Parents"}, 20));
    bands.push_back(TextBand(WReportBandKind::ColumnHeads, {"Relation", "Name"}, 15));
    bands.push_back(TextBand(WReportBandKind::Detail, {"Father", "John"}, 30));
    BandListSource source("T", "x.ged", bands);
    const std::vector<WReportPage> pages = AllPages(source, 0, 300);
    // Header and heads would end at 285, but the record would end at 315, past the foot at 300.
    // All three must therefore move, leaving the last 50 units of page one empty.
    ASSERT_EQ(pages.size(), 2u);
    ASSERT_EQ(pages[0].Bands.size(), 5u);
    ASSERT_EQ(pages[1].Bands.size(), 3u);
    EXPECT_EQ(FirstText(pages[1].Bands[0]), "Parents");
    EXPECT_DOUBLE_EQ(pages[1].Bands[0].Y, 0.0);
    EXPECT_EQ(FirstText(pages[1].Bands[2]), "Father");
}

TEST(ReportPager, NewPageBandsStartPagesButNeverMakeABlankOne)
{
    std::vector<WReportBand> bands;
    for (const char* chart : {"Chart 1", "Chart 2", "Chart 3"}) {
        WReportBand band = TextBand(WReportBandKind::Chart, {chart}, 100);
        // The first chart asks for a new page while the page is still empty, and that must not
        // leave a blank one in front. The three charts need just 300 of 900 units, so only this
        // flag separates them.
        band.NewPage = true;
        bands.push_back(band);
    }
    BandListSource source("", "x.ged", bands);
    const std::vector<WReportPage> pages = AllPages(source, 0, 900);
    ASSERT_EQ(pages.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(pages[i].Bands.size(), 1u);
        EXPECT_EQ(FirstText(pages[i].Bands[0]), "Chart " + std::to_string(i + 1));
    }
}

TEST(ReportPager, ABandTallerThanThePageGoesAtTheTopOfItsOwnPage)
{
    // A band of 2000 fits no page of 900, so waiting for enough room would never end. It is placed
    // at 0 on a fresh page, and the band after it has to move on to a third.
    BandListSource source("T", "x.ged",
                          {TextBand(WReportBandKind::Detail, {"Small"}, 20), TextBand(WReportBandKind::Text, {"Huge"}, 2000),
                           TextBand(WReportBandKind::Detail, {"After"}, 20)});
    const std::vector<WReportPage> pages = AllPages(source, 30, 900);
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(FirstText(pages[1].Bands[0]), "Huge");
    EXPECT_DOUBLE_EQ(pages[1].Bands[0].Y, 0.0);
    EXPECT_EQ(FirstText(pages[2].Bands[0]), "After");
}

TEST(ReportPager, HeadsOfAnEndedGroupAreNotRepeated)
{
    std::vector<WReportBand> bands = {TextBand(WReportBandKind::GroupHeader, {"A"}, 20),
                                      TextBand(WReportBandKind::ColumnHeads, {"Col"}, 15),
                                      TextBand(WReportBandKind::Detail, {"a1"}, 15),
                                      TextBand(WReportBandKind::GroupHeader, {"B"}, 20)};
    // The first four bands use 70 units and these rows add 450, so with a foot at 200 the rows of
    // B run on to further pages. B has no heads of its own, and those of A must not appear above
    // its rows.
    for (int i = 0; i < 30; ++i) bands.push_back(TextBand(WReportBandKind::Detail, {"b"}, 15));
    BandListSource source("T", "x.ged", bands);
    const std::vector<WReportPage> pages = AllPages(source, 0, 200);
    ASSERT_GE(pages.size(), 2u);
    for (std::size_t p = 1; p < pages.size(); ++p)
        for (const WPlacedBand& placed : pages[p].Bands) EXPECT_NE(placed.Band.Kind, WReportBandKind::ColumnHeads);
}

}  // namespace
}  // namespace kinloom
