// The reports about the whole file: general information, the list and the
// highlighted list, the islands; and the frame-only report of a request that
// lacks what its kind needs.
#include "ReportTestSupport.h"
#include "analysis/ColSortIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/ListColumns.h"
#include "highlight/HLGroup.h"
#include "reportlogic/InfoReport.h"
#include "reportlogic/ListReport.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

using Texts = std::vector<std::string>;

// Lets a test change the type of a file that already has its contents.
class TypedFile : public MemoryCollection {
public:
    void SetFileType(int type) { FileType = type; }
};

TEST(InfoReportTest, GroupsHeaderSubmitterAndStatisticsInOrder)
{
    TypedFile file;
    // The tab inside the value must come out as a single space, as in "PAF 5.2".
    file.SetHeader({{"Source", "PAF\t5.2", ""}, {"Char Set", "UTF-8", ""}});
    file.Submitter({"Ann Author", "1 Main St", "Flat 2", "Leeds", "England", "555", "a@b.c"});
    // More than 999 people, so that the count has to show its thousands separator: 1,234.
    for (int i = 0; i < 1234; ++i) file.Person("P /Q/");
    file.Family(1, 2);

    // The kind is left at its default, which is the general information report.
    WReportRequest request;
    request.Collection = &file;
    request.FileName = "/data/family.ged";
    auto report = CreateReport(request);
    EXPECT_EQ(report->Title(), "General File Information");
    EXPECT_EQ(report->FileName(), "/data/family.ged");
    const auto bands = AllBands(*report);
    // Ten bands in three groups, each a heading, its column heads and then the details. Header
    // entries get a band each, while the submitter's fields share one band, as do the file's
    // statistics.
    EXPECT_EQ(BandTexts(bands), (Texts{"Header Information", "Information|Description", "Source|PAF 5.2", "Char Set|UTF-8",
                            "Submitter", "Description|Information",
                            "Name|Ann Author|Address 1|1 Main St|Address 2|Flat 2|Address 3|Leeds|Country|England|"
                            "Phone|555|Email|a@b.c",
                            "File Information", "Stats|Description",
                            "File Name|/data/family.ged|File Size|0 bytes|File Date||# Individuals|1,234|"
                            "# Families|1|# Notes|0|# Sources|0"}));
    EXPECT_EQ(bands[0].Kind, WReportBandKind::GroupHeader);
    EXPECT_EQ(bands[1].Kind, WReportBandKind::ColumnHeads);
    EXPECT_EQ(bands[2].Kind, WReportBandKind::Detail);

    // Restart gives the same report again, and a file of type 3 calls the
    // country line "Web Site".
    file.SetFileType(3);
    // The type was changed after the first pass, so the new caption also shows that a restarted
    // report reads the collection again and does not replay stored bands.
    report->Restart();
    const auto again = AllBands(*report);
    ASSERT_EQ(again.size(), bands.size());
    // Band 6 holds the submitter's fields: four bands for the header group, then the submitter's
    // heading and column heads.
    EXPECT_NE(BandText(again[6]).find("|Web Site|England|"), std::string::npos);
}

TEST(InfoReportTest, CountryCaptionByFileType)
{
    EXPECT_EQ(SubmitterCountryCaption(kFileTypeGEDCOM), "Country");
    EXPECT_EQ(SubmitterCountryCaption(kFileTypePAF), "Country");
    EXPECT_EQ(SubmitterCountryCaption(3), "Web Site");
}

// Headings and column heads stay even when a group has nothing to show, and a missing submitter
// gives the seven captions with empty values. Without the two header rows of the test above, ten
// bands become eight.
TEST(InfoReportTest, EmptySubmitterFieldsWithoutASubmitter)
{
    MemoryCollection file;
    WReportRequest request;
    request.Collection = &file;
    const auto texts = BandTexts(AllBands(request));
    ASSERT_EQ(texts.size(), 8u);  // no header rows
    EXPECT_EQ(texts[2], "Submitter");
    EXPECT_EQ(texts[4], "Name||Address 1||Address 2||Address 3||Country||Phone||Email|");
}

// An unusable request still yields a report object with its title and file name; it just has no
// bands. The table covers a missing collection, individual 0, and number 7 in a file of one
// person.
TEST(ReportRequestTest, MissingCollectionOrIndividualGivesOnlyTheFrame)
{
    MemoryCollection file;
    file.Person("Only /One/");
    struct Case {
        WReportKind Kind;
        const WABSCollection* Collection;
        int Individual;
        const char* Title;
    };
    const Case cases[] = {
        {WReportKind::General, nullptr, 0, "General File Information"},
        {WReportKind::List, nullptr, 0, "List"},
        {WReportKind::Highlighted, nullptr, 0, "Highlighted List"},
        {WReportKind::Islands, nullptr, 0, "Islands"},
        {WReportKind::Individual, &file, 0, "Individual Information"},
        {WReportKind::Family, &file, 0, "Family Group Information"},
        {WReportKind::Pedigree, &file, 0, ""},
        {WReportKind::Descendants, &file, 0, "Descendants"},
        {WReportKind::Individual, &file, 7, "Individual Information"},
        {WReportKind::Pedigree, nullptr, 1, ""},
    };
    for (const Case& c : cases) {
        WReportRequest request;
        request.Kind = c.Kind;
        request.Collection = c.Collection;
        request.Individual = c.Individual;
        request.FileName = "x.ged";
        auto report = CreateReport(request);
        ASSERT_NE(report, nullptr);
        EXPECT_EQ(report->Title(), c.Title);
        EXPECT_EQ(report->FileName(), "x.ged");
        WReportBand band;
        // The very first call already reports the end.
        EXPECT_FALSE(report->Next(band)) << static_cast<int>(c.Kind) << " " << c.Individual;
    }
}

// Five people; the group highlights those without a father (everyone but Ann).
class ListReportTest : public ::testing::Test {
protected:
    // People and families go in first, then the columns, and the group last, so that it is
    // evaluated over the finished file.
    ListReportTest() : columns(&file, "List", nullptr)
    {
        // The tab in the place is there for the row test, which demands that no third cell
        // contains one.
        const int a = file.Person("Adam /Baker/").Male().Born("1 JAN 1900", "York\tshire");
        const int b = file.Person("Beth /Baker/").Female();
        file.Person("Carl /Cole/").Male();
        file.Person("Dora /Dunn/").Female();
        const int e = file.Person("Ann /Baker/").Female();
        file.Family(a, b).Child(e);
        // The methods of the columns take a place in this list, not the number written in it:
        // column 2 is the entry 7, which shows the name.
        columns.SetColumnList("1,7,11");
        // The group sizes its answers to the file when it is made.
        group = std::make_unique<WHLGroup>(&file);
        group->SetConditionString("15");
        group->Recalculate();
    }

    // The request points at the fixture's own columns and group, so a test may still change widths
    // or sorting after calling this, as long as it does so before the bands are read.
    WReportRequest Request(WReportKind kind)
    {
        WReportRequest request;
        request.Kind = kind;
        request.Collection = &file;
        request.ListColumns = &columns;
        request.Group = group.get();
        return request;
    }

    static std::vector<WReportBand> Rows(const std::vector<WReportBand>& bands)
    {
        return BandsOfKind(bands, WReportBandKind::Detail);
    }

    // The columns are constructed with the address of the file, so the file has to be declared
    // before them; it is then also destroyed after them and after the group.
    MemoryCollection file;
    WListColumns columns;
    std::unique_ptr<WHLGroup> group;
};

TEST_F(ListReportTest, OneRowPerIndividualWithHeadsAndCells)
{
    const auto bands = AllBands(Request(WReportKind::List));
    ASSERT_FALSE(bands.empty());
    EXPECT_EQ(bands[0].Kind, WReportBandKind::ColumnHeads);
    int state = 0;
    EXPECT_EQ(BandText(bands[0]), columns.GetColumnTitle(1, false, state) + "|" +
                                      columns.GetColumnTitle(2, false, state) + "|" +
                                      columns.GetColumnTitle(3, false, state));
    const auto rows = Rows(bands);
    ASSERT_EQ(rows.size(), 5u);
    // Without an ordering the rows follow the file, so row i belongs to individual i + 1, as
    // individuals are numbered from 1.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(rows[i].Cells[0].Text, columns.GetCellText(1, i + 1)) << i;
        EXPECT_EQ(rows[i].Cells[1].Text, columns.GetCellText(2, i + 1)) << i;
        // Cells never start a new line at a tab.
        EXPECT_EQ(rows[i].Cells[2].Text.find('\t'), std::string::npos);
        EXPECT_FALSE(rows[i].Grey);
        EXPECT_EQ(rows[i].RuleBelow, WReportRule::None);
    }
    EXPECT_EQ(rows[0].Cells[1].Text, "Baker, Adam");
}

// Shading counts printed rows from one, so rows 1, 3 and 5 are grey, which are indexes 0, 2 and 4.
// With marks on, the first cell holds just the mark; Ann, the last row, has a father and therefore
// none.
TEST_F(ListReportTest, GreyOddRowsDividersAndHighlightMarks)
{
    WReportRequest request = Request(WReportKind::List);
    request.GreyLines = true;
    request.DividerLines = true;
    request.MarkHighlighted = true;
    const auto rows = Rows(AllBands(request));
    ASSERT_EQ(rows.size(), 5u);
    std::vector<bool> grey;
    std::vector<std::string> marks;
    for (const auto& row : rows) {
        grey.push_back(row.Grey);
        marks.push_back(row.Cells[0].Text);
        EXPECT_EQ(row.RuleBelow, WReportRule::DottedGrey);
    }
    EXPECT_EQ(grey, (std::vector<bool>{true, false, true, false, true}));
    EXPECT_EQ(marks, (Texts{"*", "*", "*", "*", ""}));
}

TEST_F(ListReportTest, FollowsTheGivenOrderingAndWrapsWideColumns)
{
    WColSortIterator ordering(&file, 0);
    // Attached first, because the sorting calls below act through the columns on this ordering,
    // which the request then hands to the report.
    columns.AttachIterator(&ordering);
    columns.SortByColumn(2);  // by name
    // Sorting by the same column a second time turns the order round, from Adam first to Dora
    // first.
    columns.SortByColumn(2);  // descending
    columns.SetColumnWidth(3, 600);
    WReportRequest request = Request(WReportKind::List);
    request.Ordering = &ordering;
    const auto bands = AllBands(request);
    const auto rows = Rows(bands);
    ASSERT_EQ(rows.size(), 5u);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.Cells[1].Text);
    EXPECT_EQ(names, (Texts{"Dunn, Dora", "Cole, Carl", "Baker, Beth", "Baker, Ann", "Baker, Adam"}));
    // The third column does not fit beside the first two: a second line.
    EXPECT_EQ(rows[0].Cells[2].X, rows[0].Cells[0].X);
    EXPECT_GT(rows[0].Cells[2].Y, rows[0].Cells[0].Y);
    // Two lines of 15 and 4 more for the row, 34 in all.
    EXPECT_EQ(rows[0].Height, 15 * 2 + 4);
    // The heads wrap in the same way as the rows, so each head stays above its values.
    EXPECT_EQ(bands[0].Height, rows[0].Height);
    for (const auto& cell : rows[0].Cells) EXPECT_LE(cell.X + cell.Width, kReportWidth);
    // The ordering is a local and dies before the fixture's columns, which would otherwise be left
    // with a pointer to it.
    columns.AttachIterator(nullptr);
}

// Only members of the group are printed, which leaves out Ann, and the title is built from the
// group's own description of its conditions.
TEST_F(ListReportTest, HighlightedListShowsTheGroupTitledByItsConditions)
{
    WReportRequest request = Request(WReportKind::Highlighted);
    request.MarkHighlighted = true;  // no marks on this list
    request.GreyLines = true;
    auto report = CreateReport(request);
    EXPECT_EQ(report->Title(), "Individuals: " + group->GetDescription());
    const auto rows = Rows(AllBands(*report));
    ASSERT_EQ(rows.size(), 4u);
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.Cells[1].Text);
    EXPECT_EQ(names, (Texts{"Baker, Adam", "Baker, Beth", "Cole, Carl", "Dunn, Dora"}));
    EXPECT_TRUE(rows[0].Grey);
    EXPECT_FALSE(rows[1].Grey);
}

// The three results fit width * 10 / (size + 2): at size 8 the width is unchanged, 120 * 10 / 12 =
// 100, and 140 * 10 / 14 = 100.
TEST(PrintedColumnWidthTest, ScreenWidthsShrinkWithTheGridFont)
{
    EXPECT_DOUBLE_EQ(PrintedColumnWidth(120, 8), 120);
    EXPECT_DOUBLE_EQ(PrintedColumnWidth(120, 10), 100);
    EXPECT_DOUBLE_EQ(PrintedColumnWidth(140, 12), 100);
}

// People joined by a family, as partners or as children, form one island. Here that makes islands
// of three, two and one; the last is a person without any family, who still gets a row with 0
// families.
TEST(IslandsReportTest, OneRowPerIslandLargestFirst)
{
    MemoryCollection file;
    const int a = file.Person("Al /One/").Male();
    const int b = file.Person("Bo /One/").Female();
    const int c = file.Person("Cy /One/");
    file.Family(a, b).Child(c);
    const int d = file.Person("Di /Two/").Female();
    const int e = file.Person("Ed /Two/").Male();
    file.Family(e, d);
    file.Person("Lone /Three/");
    WReportRequest request;
    request.Kind = WReportKind::Islands;
    request.Collection = &file;
    request.GreyLines = true;
    request.DividerLines = true;
    auto report = CreateReport(request);
    EXPECT_EQ(report->Title(), "Islands");
    const auto bands = AllBands(*report);
    ASSERT_EQ(bands.size(), 4u);
    EXPECT_EQ(bands[0].Kind, WReportBandKind::ColumnHeads);
    EXPECT_EQ(BandText(bands[0]), "#|Individuals|Families|1st individual in island");
    // Islands are numbered from 1 in the order of the rows. The person named comes from the
    // analysis, so the row is checked for agreement with it.
    EXPECT_EQ(BandText(bands[1]), "1|3|1|" + file.GetIndividualDisplayName(AnalysisOf(file).GetIslandFirstIndividual(1)));
    EXPECT_EQ(BandText(bands[2]), "2|2|1|" + file.GetIndividualDisplayName(AnalysisOf(file).GetIslandFirstIndividual(2)));
    EXPECT_EQ(BandText(bands[3]), "3|1|0|" + file.GetIndividualDisplayName(AnalysisOf(file).GetIslandFirstIndividual(3)));
    EXPECT_TRUE(bands[1].Grey);
    EXPECT_FALSE(bands[2].Grey);
    EXPECT_TRUE(bands[3].Grey);
    // The same divider setting draws black dots here, where the list draws grey ones.
    EXPECT_EQ(bands[2].RuleBelow, WReportRule::DottedBlack);
}

}  // namespace
}  // namespace kinloom::test
