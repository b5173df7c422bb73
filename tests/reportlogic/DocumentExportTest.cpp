/*
 * Runs hand-made lists of report bands through the HTML and RTF writers into a string stream and
 * searches the resulting text. HostileReport supplies the same awkward bands to one test of each
 * writer, and both are held to five table rows. Count does the tallies, while the two escape
 * functions are also called directly on short strings to pin their output down sign by sign.
 */
#include <sstream>

#include <gtest/gtest.h>

#include "reportlogic/HtmlExport.h"
#include "reportlogic/RtfExport.h"
#include "support/BandListSource.h"

namespace kinloom {
namespace {

using test::BandListSource;
using test::TextBand;

// Matches do not overlap, since each search resumes just past the last one. The text sought must
// not be empty, or the position would not advance. Prefixes count too, so "<tr" takes in plain and
// grey rows alike.
std::size_t Count(const std::string& text, const std::string& what)
{
    std::size_t n = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) ++n;
    return n;
}

BandListSource HostileReport()
{
    WReportBand grey = TextBand(WReportBandKind::Detail, {"1", "<script>alert('x')</script>", "A & B"});
    grey.Grey = true;
    WReportBand twoLines = TextBand(WReportBandKind::Detail, {"2", "Müller {ruler}", "back\\slash"});
    WReportCell second;
    second.X = 120;
    // Y 15 in a band of height 30 puts this cell on a second line of the band, which both writers
    // must turn into a row of its own.
    second.Y = 15;
    second.Text = "\"quoted\" line\x01 two";
    twoLines.Cells.push_back(second);
    twoLines.Height = 30;
    WReportBand page = TextBand(WReportBandKind::Chart, {"Chart 2 \xF0\x9F\x8C\xB3"});
    page.NewPage = true;
    return BandListSource("Title <b>", "/data/a&b <x>.ged",
                          {TextBand(WReportBandKind::GroupHeader, {"Group <one>"}, 20),
                           TextBand(WReportBandKind::ColumnHeads, {"#", "Name", "Place"}), grey, twoLines, page,
                           TextBand(WReportBandKind::Text, {"bad \xC3 utf8"})});
}

TEST(HtmlExport, EveryTextIsEscapedAndEachBandLineIsOneRow)
{
    BandListSource source = HostileReport();
    std::ostringstream out;
    WriteHtmlReport(source, out, "5 Jan 2026 03:07 PM");
    const std::string html = out.str();
    // The writer rewinds the source itself, and does so once, so a caller may hand over a source
    // that was already read.
    EXPECT_EQ(source.Restarts(), 1) << "reads from the first band";
    EXPECT_EQ(html.find("<script"), std::string::npos);
    EXPECT_EQ(html.find("<b>"), std::string::npos);
    EXPECT_EQ(html.find("<x>"), std::string::npos);
    EXPECT_EQ(html.find('\x01'), std::string::npos);
    EXPECT_NE(html.find("<h1>Title &lt;b&gt;</h1>"), std::string::npos);
    EXPECT_NE(html.find("<h2>Group &lt;one&gt;</h2>"), std::string::npos);
    EXPECT_NE(html.find("<th>#</th><th>Name</th><th>Place</th>"), std::string::npos);
    EXPECT_NE(html.find("<tr class=\"grey\"><td>1</td><td>&lt;script&gt;alert(&#39;x&#39;)&lt;/script&gt;</td><td>A &amp; B</td></tr>"),
              std::string::npos) << html;
    // A band of more lines than its heads: a row per line.
    EXPECT_NE(html.find("<tr><td>&quot;quoted&quot; line two</td></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("Müller {ruler}"), std::string::npos);
    EXPECT_NE(html.find("File: /data/a&amp;b &lt;x&gt;.ged"), std::string::npos);
    EXPECT_NE(html.find("bad \xEF\xBF\xBD utf8"), std::string::npos) << "ill-formed UTF-8 replaced";
    // Heads 1, grey band 1, two-line band 2, chart 1. The group header and the closing text band
    // add no table row.
    EXPECT_EQ(Count(html, "<tr"), 1u + 1u + 2u + 1u);
    EXPECT_EQ(Count(html, "<table"), Count(html, "</table>"));
}

TEST(HtmlExport, ARecordUnderWrappedHeadsIsOneRowInTheirColumns)
{
    WReportBand heads = TextBand(WReportBandKind::ColumnHeads, {"Index", "Name", "Birth"}, 30, 200);
    WReportCell secondLineHead;
    secondLineHead.X = 0;
    secondLineHead.Y = 15;
    secondLineHead.Text = "LDS SS";
    heads.Cells.push_back(secondLineHead);
    WReportBand row = TextBand(WReportBandKind::Detail, {"7", "Smith, Ann", "1930"}, 30, 200);
    // Copied from the head so that X and Y agree exactly; the value then belongs to the fourth
    // column although it is printed on the second line.
    WReportCell secondLine = secondLineHead;
    secondLine.Text = "1990";
    row.Cells.push_back(secondLine);
    BandListSource source("List", "f.ged", {heads, row});
    std::ostringstream out;
    WriteHtmlReport(source, out, "");
    const std::string html = out.str();
    EXPECT_NE(html.find("<tr><th>Index</th><th>Name</th><th>Birth</th><th>LDS SS</th></tr>"), std::string::npos) << html;
    EXPECT_NE(html.find("<tr><td>7</td><td>Smith, Ann</td><td>1930</td><td>1990</td></tr>"), std::string::npos) << html;
    EXPECT_EQ(Count(html, "<tr"), 2u);
}

TEST(HtmlExport, EscapeTable)
{
    EXPECT_EQ(HtmlEscape("a<b>&\"'"), "a&lt;b&gt;&amp;&quot;&#39;");
    // Only the control bytes 1B and 7F go; the "[31m" between them is ordinary text and stays.
    EXPECT_EQ(HtmlEscape("x\x1b[31m\x7fy"), "x[31my");
    EXPECT_EQ(HtmlEscape("tab\tkept"), "tab\tkept");
}

TEST(RtfExport, EscapesControlSignsAndWritesUnicodeAsEscapes)
{
    EXPECT_EQ(RtfEscape("a{b}c\\d"), "a\\{b\\}c\\\\d");
    EXPECT_EQ(RtfEscape("Müller"), "M\\u252?ller");
    EXPECT_EQ(RtfEscape("\xE2\x82\xAC"), "\\u8364?");                    // euro sign
    // RTF takes a signed 16-bit number here: 0xFF21 is 65313, and 65313 - 65536 = -223.
    EXPECT_EQ(RtfEscape("\xEF\xBC\xA1"), "\\u-223?");                    // U+FF21 above 32767
    // The pair is D83C DF33, that is 55356 and 57139; less 65536 each gives -10180 and -8397.
    EXPECT_EQ(RtfEscape("\xF0\x9F\x8C\xB3"), "\\u-10180?\\u-8397?");     // U+1F333 as a surrogate pair
    EXPECT_EQ(RtfEscape("one\ntwo\x01"), "one\\line two");
    // The lone lead byte turns into U+FFFD, and 65533 - 65536 = -3.
    EXPECT_EQ(RtfEscape("bad \xC3"), "bad \\u-3?");
}

TEST(RtfExport, DocumentHasBalancedGroupsRowsShadingAndPageBreaks)
{
    BandListSource source = HostileReport();
    std::ostringstream out;
    WriteRtfReport(source, out, "5 Jan 2026 03:07 PM");
    const std::string rtf = out.str();
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    // Braces from the data are escaped, so the document's own groups balance.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        // Skips the sign after a backslash, so an escaped brace or backslash from the data does
        // not count as a group.
        if (rtf[i] == '\\') { ++i; continue; }
        if (rtf[i] == '{') ++depth;
        if (rtf[i] == '}') --depth;
        // Checked at every step because a closing brace before its opener could still end at a
        // total of zero.
        ASSERT_GE(depth, 0);
    }
    EXPECT_EQ(depth, 0);
    EXPECT_NE(rtf.find("Group <one>"), std::string::npos);
    EXPECT_EQ(Count(rtf, "\\row"), 1u + 1u + 2u + 1u) << "heads, two bands of three lines, the chart";
    EXPECT_EQ(Count(rtf, "\\clcbpat1"), 3u) << "the grey row's three cells";
    EXPECT_EQ(Count(rtf, "\\page"), 1u);
    EXPECT_NE(rtf.find("M\\u252?ller \\{ruler\\}"), std::string::npos);
    EXPECT_NE(rtf.find("File: /data/a&b <x>.ged"), std::string::npos);
}

}  // namespace
}  // namespace kinloom
