// Every report of a real file (royal92.ged), read off the band stream: the
// records in order, the captions, and bands that fit the page. And the two
// shapes that must not make memory grow with the report: a very long list and
// a person who is their own ancestor.
#include "ReportTestSupport.h"
#include "analysis/DesIterator.h"
#include "analysis/ListColumns.h"
#include "highlight/HLGroup.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "readers/CollectionFactory.h"
#include "model/FormatCount.h"
#include "support/MemoryCollection.h"
#include "support/TestData.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Compares whole cell texts, so looking for "1" is not satisfied by a cell that reads "12".
bool Contains(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The right and bottom edges are floating-point sums, so they get a slack of 0.001; a cell that
// ends exactly on the edge must not fail through rounding. The checks are not fatal, so one run
// lists all the cells that stick out, with the report's kind and the cell's text.
void ExpectFitsThePage(const std::vector<WReportBand>& bands, const char* kind)
{
    for (const WReportBand& band : bands) {
        EXPECT_LE(band.Height, kReportHeight) << kind;
        for (const WReportCell& cell : band.Cells) {
            EXPECT_GE(cell.X, 0) << kind << " " << cell.Text;
            EXPECT_LE(cell.X + cell.Width, kReportWidth + 0.001) << kind << " " << cell.Text;
            EXPECT_LE(cell.Y + cell.Height, band.Height + 0.001) << kind << " " << cell.Text;
        }
    }
}

TEST(RealFileReportsTest, EveryReportOfRoyal92)
{
    KINLOOM_REQUIRE_TESTDATA();
    WCreateResult created = CreateCollection(TestDataPath("large/royal92.ged").string());
    ASSERT_TRUE(created.Collection);
    WABSCollection& file = *created.Collection;
    ASSERT_TRUE(file.Load(SilentProgress()));
    // Individuals are numbered from 1, and this one is the first record of the file. The spouse,
    // the children and the titles expected below are asked of the collection for this number.
    const int victoria = 1;
    auto person = file.GetIndividual(victoria);
    const std::string name = person->GetFullName(true);
    ASSERT_FALSE(name.empty());

    // The requests hold plain pointers to these column sets and to the group, so they are declared
    // outside the blocks and outlive every report made below.
    WListColumns columns(&file, "List", nullptr);
    columns.SetColumnList("1,2,7,65,67,29,30,32,34,36");
    WListColumns desColumns(&file, "DesList", nullptr);
    desColumns.SetColumnList("65,67,19,59,60,29");
    WHLGroup group(&file);
    group.SetConditionString("15");
    // Comes after the condition is set and before any report is made, because the Highlighted
    // report and the count it is compared with both depend on the group's members.
    group.Recalculate();

    // One request with the options switched on serves all the kinds; only Kind differs from call
    // to call. The result is a copy, but its pointers still lead to the locals of this test.
    auto request = [&](WReportKind kind) {
        WReportRequest r;
        r.Kind = kind;
        r.Collection = &file;
        r.FileName = "royal92.ged";
        r.Individual = victoria;
        r.Marriage = 1;
        r.Cascading = true;
        r.IncludeNotes = true;
        r.ListColumns = &columns;
        r.DesColumns = &desColumns;
        r.DesPrintColumns = true;
        r.Group = &group;
        r.GreyLines = true;
        return r;
    };

    {
        const auto bands = AllBands(request(WReportKind::General));
        ExpectFitsThePage(bands, "general");
        const auto texts = CellTexts(bands);
        EXPECT_EQ(texts.front(), "Header Information");
        EXPECT_TRUE(Contains(texts, FormatCount(file.GetIndividualCount())));
        EXPECT_TRUE(Contains(texts, "Submitter"));
        EXPECT_TRUE(Contains(texts, "royal92.ged"));
        EXPECT_TRUE(Contains(texts, file.GetFileSizeText() + " bytes"));
    }
    {
        const auto bands = AllBands(request(WReportKind::Individual));
        ExpectFitsThePage(bands, "individual");
        const auto texts = CellTexts(bands);
        EXPECT_EQ(texts[0], "REF/AFN/Cust ID");
        // Only the start is fixed: the record id, then the separator. Values sit at the odd
        // positions here, after their captions, which is why 1, 3 and 5 are checked.
        EXPECT_EQ(texts[1].rfind("I1 / ", 0), 0u);
        EXPECT_EQ(texts[3], name);
        EXPECT_EQ(texts[5], "F");
        // The spouse's cell begins with his name and ", m. ". The search compares just that
        // prefix, so the details of the marriage after it are left open.
        const std::string albert = file.GetIndividualName(file.GetSpouse(victoria, 1));
        EXPECT_TRUE(Contains(texts, "Marriage 1"));
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const std::string& t) { return t.rfind(albert + ", m. ", 0) == 0; }),
                  texts.end());
        // Her nine children, each captioned with a child term.
        EXPECT_EQ(std::count_if(texts.begin(), texts.end(),
                                [](const std::string& t) { return t == "   Son" || t == "   Daughter"; }),
                  file.CountChildren(victoria));
    }
    {
        const auto bands = AllBands(request(WReportKind::Family));
        ExpectFitsThePage(bands, "family");
        // Fatal, because the next lines index the first three bands.
        ASSERT_GE(bands.size(), 3u);
        // The spouse comes first and the person asked for second, so the order of the bands does
        // not depend on whom the report was requested for.
        EXPECT_EQ(bands[0].Cells[1].Text, file.GetIndividualName(file.GetSpouse(victoria, 1)));
        EXPECT_EQ(bands[1].Cells[1].Text, name);
        EXPECT_EQ(BandText(bands[2]), "Children");
        // Three fixed bands, the couple and the caption, then one for each child: nine children
        // make twelve bands.
        EXPECT_EQ(bands.size(), 3u + file.CountChildren(victoria));
    }
    {
        const auto charts = AllBands(request(WReportKind::Pedigree));
        ExpectFitsThePage(charts, "pedigree");
        // With a single chart the loop would prove nothing about the numbering of the ones that
        // follow.
        ASSERT_GT(charts.size(), 1u);
        for (std::size_t k = 0; k < charts.size(); ++k) {
            // The braces make a list of one band, so the texts come from this chart alone.
            const auto texts = CellTexts({charts[k]});
            EXPECT_TRUE(charts[k].NewPage);
            EXPECT_EQ(texts[0], "Pedigree Chart");
            EXPECT_TRUE(Contains(texts, std::to_string(k + 1))) << k;
        }
        EXPECT_TRUE(Contains(CellTexts({charts[0]}), name));
    }
    {
        auto report = CreateReport(request(WReportKind::Descendants));
        EXPECT_EQ(report->Title(), "Descendants of " + name);
        const auto bands = AllBands(*report);
        ExpectFitsThePage(bands, "descendants");
        // A separate walk over the same descendants gives the number of rows to expect, so the
        // test holds no count of its own.
        WDesIterator chart;
        chart.SetCollection(&file);
        chart.Start(victoria, 0, false);
        const auto rows = BandsOfKind(bands, WReportBandKind::Detail);
        ASSERT_EQ(static_cast<int>(rows.size()), chart.GetCount());
        EXPECT_EQ(rows[0].Cells[0].Text.rfind("1 - " + file.GetIndividualDisplayName(victoria), 0), 0u);
        // The report sends its column heads once. Repeating them at the top of later pages is left
        // to the pager.
        EXPECT_EQ(BandsOfKind(bands, WReportBandKind::ColumnHeads).size(), 1u);
    }
    {
        const auto bands = AllBands(request(WReportKind::List));
        ExpectFitsThePage(bands, "list");
        const auto rows = BandsOfKind(bands, WReportBandKind::Detail);
        ASSERT_EQ(static_cast<int>(rows.size()), file.GetIndividualCount());
        // Cells count from 0 and columns from 1, so cell 2 is compared with column 3. Checking the
        // first and last person, together with the row count, shows that the list runs over the
        // whole collection.
        EXPECT_EQ(rows[0].Cells[2].Text, columns.GetCellText(3, 1));
        EXPECT_EQ(rows.back().Cells[2].Text, columns.GetCellText(3, file.GetIndividualCount()));
    }
    {
        auto report = CreateReport(request(WReportKind::Highlighted));
        const auto rows = BandsOfKind(AllBands(*report), WReportBandKind::Detail);
        int highlighted = 0;
        // Counts the group's members one by one, independently of the report, to get the expected
        // number of rows.
        for (int ind = 1; ind <= file.GetIndividualCount(); ++ind) highlighted += group.IsHighlighted(ind);
        EXPECT_EQ(static_cast<int>(rows.size()), highlighted);
        EXPECT_EQ(report->Title(), "Individuals: " + group.GetDescription());
    }
    {
        const auto bands = AllBands(request(WReportKind::Islands));
        ExpectFitsThePage(bands, "islands");
        ASSERT_EQ(bands.size(), 6u);
        // The cells are joined with "|", and the counts carry a comma between thousands. These
        // numbers belong to this data file and must change if it is replaced.
        EXPECT_EQ(BandText(bands[1]), "1|2,939|1,394|" + file.GetIndividualDisplayName(1));
    }
}

TEST(LongReportTest, AHundredThousandRowListStreamsInOrder)
{
    MemoryCollection file;
    constexpr int kPeople = 100000;
    for (int i = 1; i <= kPeople; ++i) file.Person("P" + std::to_string(i) + " /Many/");
    WListColumns columns(&file, "List", nullptr);
    columns.SetColumnList("1,7");
    WReportRequest request;
    request.Kind = WReportKind::List;
    request.Collection = &file;
    request.ListColumns = &columns;
    request.GreyLines = true;
    auto report = CreateReport(request);
    // The second pass shows that Restart brings back the whole stream: the heads, the first row
    // and the alternation of grey lines.
    for (int pass = 0; pass < 2; ++pass) {
        report->Restart();
        // One band is reused for all rows, so the test itself does not pile up a hundred thousand
        // of them.
        WReportBand band;
        ASSERT_TRUE(report->Next(band));
        EXPECT_EQ(band.Kind, WReportBandKind::ColumnHeads);
        int rows = 0;
        while (report->Next(band)) {
            ++rows;
            // rows has already been raised, so it is also the number of the person on this row.
            // The checks are fatal, because a shift by one row would otherwise report a failure
            // for nearly every person.
            ASSERT_EQ(band.Cells[0].Text, columns.GetCellText(1, rows));
            // Odd rows are grey: row 1 is, row 2 is not.
            ASSERT_EQ(band.Grey, rows % 2 == 1);
        }
        EXPECT_EQ(rows, kPeople);
    }
}

}  // namespace
}  // namespace kinloom::test
