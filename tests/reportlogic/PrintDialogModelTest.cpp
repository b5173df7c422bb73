/*
 * Checks the plain functions behind a print dialog: the report page for a tab, the marriage line
 * to select, the offered file name, the export format and the texts of names, widths and dates.
 * Two tests work on a small GEDCOM file which a fixture writes, loads and sorts before the test
 * body runs. They find people by record id first, because the functions take an index. The other
 * tests pass literal values straight in, often from a table, and need no collection.
 */
#include "reportlogic/PrintDialogModel.h"

#include <gtest/gtest.h>

#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "support/TestData.h"

namespace kinloom {
namespace {

using test::TempFile;

// John has two wives (the second marriage without a wife recorded), Ann none;
// the last individual's name is built to escape a folder.
constexpr const char* kFamilies =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME John /Smith/\n2 NPFX Dr.\n2 NSFX Jr.\n1 SEX M\n1 FAMS @F1@\n1 FAMS @F2@\n"
    "0 @I2@ INDI\n1 NAME Mary /Brown/\n1 SEX F\n1 FAMS @F1@\n"
    "0 @I3@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n"
    "0 @I4@ INDI\n1 NAME ..\\..\\evil /Up..Dir/\n1 SEX M\n"
    "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"
    "0 @F2@ FAM\n1 HUSB @I1@\n"
    "0 TRLR\n";

// GoogleTest builds a fresh fixture for each TEST_F, so the tests cannot disturb one another's
// collection. A fatal assertion is not possible in a constructor; the result of Load is therefore
// kept in loaded_, and the tests assert it before anything else.
class Families : public ::testing::Test {
protected:
    Families() : file_(kFamilies), collection_(file_.Path())
    {
        loaded_ = collection_.Load(SilentProgress());
        collection_.SortMarriages();
    }
    int Find(const char* id) const { return collection_.FindIndividual(id); }

    // Must stay declared before collection_: members are built in this order, and collection_
    // takes its path from file_. Destruction runs the other way, so the collection goes before the
    // file it was read from.
    TempFile file_;
    WGEDCollection collection_;
    bool loaded_ = false;
};

TEST_F(Families, MarriageLinesNumberEveryMarriageWithItsSpouse)
{
    ASSERT_TRUE(loaded_);
    const std::vector<std::string> lines = MarriageLines(collection_, Find("I1"));
    ASSERT_EQ(lines.size(), 2u);
    // Marriages in the collection's order; the one without a wife has only its number.
    const std::size_t withMary = lines[0].find("Mary") != std::string::npos ? 0 : 1;
    // Either order of the two marriages passes, as long as the numbers follow the positions. With
    // Mary at index 1 this expects "2: Mary" there and "1: " at index 0. Searching with rfind from
    // position 0 is a test for a prefix, so whatever follows the name is left open.
    EXPECT_EQ(lines[withMary].rfind(std::to_string(withMary + 1) + ": Mary", 0), 0u) << lines[withMary];
    EXPECT_EQ(lines[1 - withMary], std::to_string(2 - withMary) + ": ");
    EXPECT_TRUE(MarriageLines(collection_, Find("I3")).empty());
    // The file has four people, so neither 0 nor 999 is one of them; both must give an empty list,
    // as a person without marriages does.
    EXPECT_TRUE(MarriageLines(collection_, 0).empty());
    EXPECT_TRUE(MarriageLines(collection_, 999).empty());
}

TEST_F(Families, SuggestedNamesUseThePersonOrTheFileAndCannotLeaveTheFolder)
{
    ASSERT_TRUE(loaded_);
    const std::string path = "/home/ann/family files/tree.ged";
    // Reports on the whole file take the last part of the path, extension included, and do without
    // a person: index 0 is passed.
    EXPECT_EQ(SuggestedReportFileName(WReportKind::Islands, &collection_, 0, path), "tree.ged - Islands");
    EXPECT_EQ(SuggestedReportFileName(WReportKind::General, &collection_, 0, path), "tree.ged - General Info");
    EXPECT_EQ(SuggestedReportFileName(WReportKind::Highlighted, &collection_, 0, path), "tree.ged - Highlight List");
    // Without titles or slashes whatever the display settings say.
    EXPECT_EQ(SuggestedReportFileName(WReportKind::Family, &collection_, Find("I1"), path), "John Smith - Family");
    EXPECT_EQ(SuggestedReportFileName(WReportKind::Pedigree, &collection_, Find("I2"), path), "Mary Brown - Pedigree");
    ASSERT_GT(Find("I4"), 0);
    // The three searches state the rule by itself, no separator and no double dot, and the last
    // check fixes the exact text: the leading dots and backslashes are gone and "Up..Dir" keeps a
    // single dot.
    const std::string hostile = SuggestedReportFileName(WReportKind::Individual, &collection_, Find("I4"), path);
    EXPECT_EQ(hostile.find('/'), std::string::npos) << hostile;
    EXPECT_EQ(hostile.find('\\'), std::string::npos) << hostile;
    EXPECT_EQ(hostile.find(".."), std::string::npos) << hostile;
    EXPECT_EQ(hostile, "evil Up.Dir - Individual");
}

TEST(PrintDialogModel, CleanFileNamePartTable)
{
    // Separators and control characters turn into spaces, a run of dots shrinks to one, and dots
    // and spaces at the ends are dropped. When nothing is left, as with "..", the name becomes
    // "Report". Letters outside ASCII must come through unchanged.
    const std::pair<const char*, const char*> cases[] = {
        {"../../etc/passwd", "etc passwd"},
        {"a/b\\c", "a b c"},
        {"..", "Report"},
        {"", "Report"},
        {"  .hidden", "hidden"},
        {"x...y", "x.y"},
        {"tab\there\nnew", "tab here new"},
        {"Åse Ødegård - List", "Åse Ødegård - List"},
        {"what?<*>|:\"", "what"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(CleanFileNamePart(in), out) << in;
}

TEST(PrintDialogModel, PageForEachTab)
{
    // The flag is tried with tab 5 alone, where it turns List into Highlighted. The numbers 8, 9
    // and -1 fall back to Individual.
    const std::tuple<int, bool, WReportKind> cases[] = {
        {0, false, WReportKind::General},     {1, false, WReportKind::Individual}, {2, false, WReportKind::Family},
        {3, false, WReportKind::Pedigree},    {4, false, WReportKind::Descendants}, {5, false, WReportKind::List},
        {5, true, WReportKind::Highlighted},  {6, false, WReportKind::Highlighted}, {7, false, WReportKind::Islands},
        {8, false, WReportKind::Individual},  {9, false, WReportKind::Individual},  {-1, false, WReportKind::Individual},
    };
    for (const auto& [tab, highlighted, kind] : cases)
        EXPECT_EQ(PrintPageForTab(tab, highlighted), kind) << "tab " << tab;
    // Compares characters; EXPECT_EQ on two C strings would compare their addresses.
    EXPECT_STREQ(PrintPageCaption(WReportKind::Highlighted), "Highlighted");
}

TEST(PrintDialogModel, MarriageLineToSelect)
{
    EXPECT_EQ(MarriageLineToSelect(0, 0), -1);
    EXPECT_EQ(MarriageLineToSelect(0, 2), -1);
    // The choice counts from 1 and the result from 0, so choice 2 of 3 gives row 1. Choice 0 takes
    // the first row, and an empty list gives -1.
    EXPECT_EQ(MarriageLineToSelect(3, 0), 0);
    EXPECT_EQ(MarriageLineToSelect(3, 2), 1);
    EXPECT_EQ(MarriageLineToSelect(3, 7), 0) << "a choice beyond the list falls back to the first line";
}

TEST(PrintDialogModel, DescendantSliderWidthText)
{
    // The three points lie on a falling line: 18 more on the slider takes 2.125 off the width,
    // from 6.375 through 4.25 to 2.125.
    EXPECT_EQ(DesColumnWidthText(36), "4.250000\"");
    EXPECT_EQ(DesColumnWidthText(18), "6.375000\"");
    EXPECT_EQ(DesColumnWidthText(54), "2.125000\"");
}

TEST(PrintDialogModel, ExportFormatsFromFiltersAndNames)
{
    const std::vector<std::string> filters = ExportFilters();
    ASSERT_EQ(filters.size(), 6u);
    EXPECT_EQ(filters[0], "PDF (*.pdf)");
    EXPECT_EQ(ExportFormatFromFilter("Rich Text Format (*.rtf)"), WExportFormat::RTF);
    EXPECT_EQ(ExportFormatFromFilter("Bitmap (*.bmp)"), WExportFormat::BMP);
    EXPECT_EQ(ExportFormatFromFilter("Something"), WExportFormat::None);
    // The extension decides, in either case and in both spellings of HTML and JPEG. In
    // "dir.pdf/file" the dot belongs to the folder, so there is no format.
    const std::pair<const char*, WExportFormat> paths[] = {
        {"a.pdf", WExportFormat::PDF},     {"/x/A.PDF", WExportFormat::PDF}, {"r.htm", WExportFormat::HTML},
        {"r.html", WExportFormat::HTML},   {"r.rtf", WExportFormat::RTF},    {"p.jpg", WExportFormat::JPEG},
        {"p.jpeg", WExportFormat::JPEG},   {"p.bmp", WExportFormat::BMP},    {"p.svg", WExportFormat::SVG},
        {"p.emf", WExportFormat::None},    {"noext", WExportFormat::None},   {"dir.pdf/file", WExportFormat::None},
    };
    for (const auto& [path, format] : paths) EXPECT_EQ(ExportFormatFromPath(path), format) << path;
    EXPECT_EQ(NoViewerMessage(WExportFormat::HTML),
              "Error: There is currently no default viewer set up for the file type \"HTML\" on your computer.");
    // The page number goes before the extension. The second path has its dot in the folder name,
    // so there the number simply goes at the end.
    EXPECT_EQ(NumberedPageFile("/t/tree.jpg", 2), "/t/tree-2.jpg");
    EXPECT_EQ(NumberedPageFile("/t.d/tree", 3), "/t.d/tree-3");
}

TEST(PrintDialogModel, ReportNamesAndFooterDate)
{
    WReportKind kind = WReportKind::General;
    EXPECT_TRUE(ReportKindFromName("Descendants", kind));
    EXPECT_EQ(kind, WReportKind::Descendants);
    EXPECT_TRUE(ReportKindFromName("highlighted", kind));
    EXPECT_EQ(kind, WReportKind::Highlighted);
    EXPECT_FALSE(ReportKindFromName("sources", kind));
    EXPECT_FALSE(ReportKindFromName("", kind));
    EXPECT_EQ(ReportKindNames(), "general, individual, family, pedigree, descendants, list, highlighted, islands");

    // In std::tm the year counts from 1900 and the month from 0, hence the subtraction and the 0
    // for January. Hours 0 and 12 are the edge cases of a twelve-hour clock: both print as 12, the
    // first AM and the second PM.
    std::tm when{};
    when.tm_year = 2026 - 1900;
    when.tm_mon = 0;
    when.tm_mday = 5;
    when.tm_hour = 15;
    when.tm_min = 7;
    EXPECT_EQ(ReportFooterDate(when), "5 Jan 2026 03:07 PM");
    when.tm_hour = 0;
    EXPECT_EQ(ReportFooterDate(when), "5 Jan 2026 12:07 AM");
    when.tm_hour = 12;
    when.tm_mon = 11;
    EXPECT_EQ(ReportFooterDate(when), "5 Dec 2026 12:07 PM");
}

}  // namespace
}  // namespace kinloom
