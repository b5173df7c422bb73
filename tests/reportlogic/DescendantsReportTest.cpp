// The descendants report: rows in chart order with indents, spouses and the
// marks of people reached twice; the column area and divider lines.
#include "ReportTestSupport.h"
#include "analysis/ListColumns.h"
#include "reportlogic/DescendantsReport.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

using Texts = std::vector<std::string>;

// Root Rob marries Ann (two children) and Bea (one child: Cal, who is also
// adopted into the first family, so reached twice).
class DescendantsReportTest : public ::testing::Test {
protected:
    // The order of the Family calls matters: Ann's family comes first, so the expected rows number
    // her "[1 of 2]" and Bea "[2 of 2]". Cal is a child in both, which makes his second
    // appearance, under Bea, the repeated one.
    DescendantsReportTest()
    {
        rob = file.Person("Rob /Root/").Male();
        ann = file.Person("Ann /Able/").Female();
        bea = file.Person("Bea /Best/").Female();
        kid1 = file.Person("Kim /Root/").Female();
        cal = file.Person("Cal /Root/").Male();
        joe = file.Person("Joe /Mate/").Male();
        grand = file.Person("Gia /Mate/").Female();
        file.Family(rob, ann).Children({kid1, cal});
        file.Family(rob, bea).Child(cal);
        file.Family(joe, kid1).Child(grand);
    }

    // The request holds a plain pointer to the fixture's collection, so it must not be used after
    // the fixture is gone. Tests set further options on the returned copy.
    WReportRequest Request(bool repeat)
    {
        WReportRequest request;
        request.Kind = WReportKind::Descendants;
        request.Collection = &file;
        request.Individual = rob;
        request.DesRepeatIndividuals = repeat;
        request.DesIndent = 6;
        return request;
    }

    // Takes the first cell of each detail row, which holds the indent, generation number, name and
    // spouse. The at(0) call throws if a row has no cells.
    static Texts Names(const std::vector<WReportBand>& bands)
    {
        Texts names;
        for (const auto& band : BandsOfKind(bands, WReportBandKind::Detail)) names.push_back(band.Cells.at(0).Text);
        return names;
    }

    MemoryCollection file;
    int rob, ann, bea, kid1, cal, joe, grand;
};

TEST_F(DescendantsReportTest, RowsIndentedWithSpousesAndDuplicates)
{
    auto report = CreateReport(Request(false));
    EXPECT_EQ(report->Title(), "Descendants of Rob /Root/");
    const auto bands = AllBands(*report);
    // Rob has two marriages, so he gets one row for each, followed by the children of that
    // marriage. The "[n of m]" suffix is expected only for him: Kim has a single spouse and her
    // row shows Joe without one.
    const std::string ann1 = file.GetIndividualDisplayName(ann) + " [1 of 2]";
    const std::string bea2 = file.GetIndividualDisplayName(bea) + " [2 of 2]";
    auto d = [this](int ind) { return file.GetIndividualDisplayName(ind); };
    // Indent 6: two blanks per generation.
    EXPECT_EQ(Names(bands), (Texts{"1 - " + d(rob) + " + " + ann1,
                                   "  2 - " + d(kid1) + " + " + d(joe),
                                   "    3 - " + d(grand),
                                   "  2 - " + d(cal),
                                   "1 - " + d(rob) + " + " + bea2,
                                   "  2 - " + d(cal) + " (DUPLICATED)"}));
    // Repeating individuals lists Cal again in full.
    const auto repeated = Names(AllBands(Request(true)));
    // Stops the test before index 5 is read. The count stays at six in both modes because Cal has
    // no descendants to list again; only the "(DUPLICATED)" mark goes away.
    ASSERT_EQ(repeated.size(), 6u);
    EXPECT_EQ(repeated[5], "  2 - " + d(cal));
    // Without columns or dividers a row is 15 high and has just the chart cell; the columns test
    // below expects 18 and three cells.
    for (const auto& band : BandsOfKind(bands, WReportBandKind::Detail)) {
        EXPECT_EQ(band.Height, 15);
        EXPECT_EQ(band.RuleBelow, WReportRule::None);
        EXPECT_EQ(band.Cells.size(), 1u);
    }
}

TEST_F(DescendantsReportTest, GenerationLimitCutsTheChart)
{
    WReportRequest request = Request(false);
    // The limit counts generations below the root, so 1 keeps the rows numbered 1 and 2. Of the
    // six rows in the full chart only Gia's drops out, leaving five.
    request.DesGenerationLimit = 1;
    const auto names = Names(AllBands(request));
    // One generation below the root: Gia (generation 3) is left out.
    ASSERT_EQ(names.size(), 5u);
    for (const auto& name : names) EXPECT_EQ(name.find("3 - "), std::string::npos) << name;
}

TEST_F(DescendantsReportTest, ColumnsRightOfTheRuleAndDividers)
{
    // The request keeps only a pointer to these columns, so they have to outlive the AllBands
    // call. "1,7" selects two columns, which are then addressed by their place in the list, 1 and
    // 2, not by the number 7.
    WListColumns columns(&file, "DesList", nullptr);
    columns.SetColumnList("1,7");
    WReportRequest request = Request(false);
    request.DesPrintColumns = true;
    request.DesColumnWidth = 40;
    request.DesColumns = &columns;
    request.DesDividerLines = true;
    const auto bands = AllBands(request);
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].Kind, WReportBandKind::ColumnHeads);
    int state = 0;
    EXPECT_EQ(BandText(bands[0]), columns.GetColumnTitle(1, false, state) + "|" +
                                      columns.GetColumnTitle(2, false, state));
    const auto rows = BandsOfKind(bands, WReportBandKind::Detail);
    ASSERT_EQ(rows.size(), 6u);
    // With a column width of 40 the column area starts at 400. The vertical rule stands 4 to its
    // left, at 396, and the chart cell must end at or before that rule.
    const double start = WDescendantsReport::ColumnAreaStart(40);
    EXPECT_DOUBLE_EQ(start, 400);
    for (const auto& row : rows) {
        EXPECT_EQ(row.Height, 18);
        EXPECT_EQ(row.RuleBelow, WReportRule::DottedGrey);
        // Cell 0 is the chart text and cells 1 and 2 are the selected columns. The fatal check
        // protects the indexing below.
        ASSERT_EQ(row.Cells.size(), 3u);
        EXPECT_LE(row.Cells[0].X + row.Cells[0].Width, start - 4);
        EXPECT_DOUBLE_EQ(row.Cells[1].X, start);
        ASSERT_EQ(row.Lines.size(), 1u);
        EXPECT_DOUBLE_EQ(row.Lines[0].X1, start - 4);
    }
    // Row 1 is Kim's, following Rob's first row, so its last cell must match the second column's
    // text for her.
    EXPECT_EQ(rows[1].Cells[2].Text, columns.GetCellText(2, kid1));
}

}  // namespace
}  // namespace kinloom::test
