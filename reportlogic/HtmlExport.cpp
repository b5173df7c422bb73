/*
 * Turns a report source into one HTML page. Bands are pulled one at a time and written straight to
 * the stream by a small writer, whose state is whether a table is open and where the latest column
 * heads stood. That state links the calls: a heads band opens a table and records its positions,
 * detail bands after it place their cells by them, and a group header closes the table and forgets
 * them. Report text is escaped on its way out, while tags are written as they are.
 */
#include "reportlogic/HtmlExport.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "reportlogic/BandRows.h"
#include "text/Encoding.h"

namespace kinloom {

namespace {

constexpr const char* kStyle =
    "body{font-family:sans-serif;font-size:10pt;margin:1.5em;}"
    "h1{font-size:16pt;border-bottom:3px double #000;padding-bottom:4px;}"
    "h2{font-size:12pt;margin:1.2em 0 0.3em 0;}"
    "table{border-collapse:collapse;margin-bottom:0.8em;}"
    "th{text-align:left;border-bottom:1px solid #000;padding:2px 8px 2px 2px;}"
    "td{vertical-align:top;padding:1px 8px 1px 2px;}"
    "tr.grey td{background:#e0e0e0;}"
    "tr.rule td{border-bottom:1px dotted #808080;}"
    "table.chart td{border:1px solid #808080;}"
    "table.chart td.empty{border:none;}"
    "footer{margin-top:2em;border-top:1px solid #000;padding-top:4px;font-size:8pt;}";

// A cell's text, its lines joined by line breaks.
std::string CellHtml(const WReportCell& cell)
{
    std::string html;
    std::size_t start = 0;
    // The split has to come before escaping, because HtmlEscape drops '\n' as a control character.
    // An empty text still runs once, and a trailing break counts: "a\r\nb\n" gives a, b and an
    // empty last line, so two breaks are written.
    while (start <= cell.Text.size()) {
        std::size_t end = cell.Text.find('\n', start);
        if (end == std::string::npos) end = cell.Text.size();
        std::string_view line(cell.Text.data() + start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (start > 0) html += "<br />";
        html += HtmlEscape(line);
        start = end + 1;
    }
    return html;
}

// Holds the stream by reference, so the stream must outlive it. CloseTable must be called after
// the last band, since a detail band leaves its table open for the next one.
class WHtmlWriter {
public:
    WHtmlWriter(std::ostream& out) : out_(out) {}

    void Band(const WReportBand& band)
    {
        switch (band.Kind) {
        case WReportBandKind::GroupHeader:
            CloseTable();
            heads_.clear();
            out_ << "<h2>" << HtmlEscape(BandText(band)) << "</h2>\n";
            break;
        case WReportBandKind::ColumnHeads:
            // All heads in one row, even when they wrap onto more lines on paper.
            CloseTable();
            heads_.clear();
            OpenTable("");
            out_ << "<tr>";
            for (const WBandRow& row : BandRows(band)) {
                std::vector<double> columns;
                for (const WReportCell* cell : row) {
                    columns.push_back(cell->X);
                    out_ << "<th>" << CellHtml(*cell) << "</th>";
                }
                heads_.push_back(std::move(columns));
            }
            out_ << "</tr>\n";
            break;
        case WReportBandKind::Chart:
            CloseTable();
            OpenTable(" class=\"chart\"");
            Rows(band, false);
            CloseTable();
            break;
        case WReportBandKind::Text:
            CloseTable();
            for (const WBandRow& row : BandRows(band)) {
                out_ << "<p>";
                bool first = true;
                for (const WReportCell* cell : row) {
                    if (!first) out_ << ' ';
                    out_ << CellHtml(*cell);
                    first = false;
                }
                out_ << "</p>\n";
            }
            break;
        case WReportBandKind::Detail:
            // Closing the table leaves heads_ alone, so records after a page break go on in a new
            // table, without a head row but still aligned to the same columns.
            if (band.NewPage) CloseTable();
            if (!tableOpen_) OpenTable("");
            Rows(band, true);
            break;
        }
    }

    void CloseTable()
    {
        if (tableOpen_) out_ << "</table>\n";
        tableOpen_ = false;
    }

private:
    void OpenTable(const char* attributes)
    {
        out_ << "<table" << attributes << ">\n";
        tableOpen_ = true;
    }

    // Under column heads a record is one table row, its cells in the columns
    // of the heads they start under (line by line when the heads wrap);
    // other bands (blocks of captioned fields, charts) give one row per line.
    void Rows(const WReportBand& band, bool alignToHeads)
    {
        std::string open = "<tr>";
        std::string classes;
        if (band.Grey) classes = "grey";
        if (band.RuleBelow != WReportRule::None) classes += classes.empty() ? "rule" : " rule";
        if (!classes.empty()) open = "<tr class=\"" + classes + "\">";
        const std::vector<WBandRow> rows = BandRows(band);
        // A record with more lines than the heads has no columns for the extra ones, so it falls
        // through to one table row per line.
        if (alignToHeads && !heads_.empty() && !rows.empty() && rows.size() <= heads_.size()) {
            std::vector<std::size_t> offsets;
            std::size_t total = 0;
            for (const std::vector<double>& line : heads_) {
                // Head lines are laid end to end: with lines of 3 and 2 heads the offsets are 0
                // and 3 and the total is 5, so a cell under the second head of the second line
                // lands in slot 4. Slots left unused are still written as empty cells, which keeps
                // later columns in place.
                offsets.push_back(total);
                total += line.size();
            }
            std::vector<std::string> texts(total);
            for (std::size_t r = 0; r < rows.size(); ++r) {
                const std::vector<double>& columns = heads_[r];
                if (columns.empty()) continue;
                for (const WReportCell* cell : rows[r]) {
                    // Finds the last head that starts at or left of the cell, with 2 units of
                    // slack: for heads at 0, 70, 170 and 270, a cell at 168 goes to column 2 and
                    // one at 167 to column 1.
                    std::size_t column = 0;
                    while (column + 1 < columns.size() && columns[column + 1] <= cell->X + 2) ++column;
                    std::string& text = texts[offsets[r] + column];
                    if (!text.empty() && !cell->Text.empty()) text += ' ';
                    text += CellHtml(*cell);
                }
            }
            out_ << open;
            for (const std::string& text : texts) out_ << "<td>" << text << "</td>";
            out_ << "</tr>\n";
            return;
        }
        for (const WBandRow& row : rows) {
            out_ << open;
            for (const WReportCell* cell : row) {
                const bool empty = cell->Text.empty();
                out_ << (empty && !alignToHeads ? "<td class=\"empty\">" : "<td>") << CellHtml(*cell) << "</td>";
            }
            out_ << "</tr>\n";
        }
    }

    std::ostream& out_;
    bool tableOpen_ = false;
    std::vector<std::vector<double>> heads_;  // head positions per line of the heads band
};

}  // namespace

std::string HtmlEscape(std::string_view text)
{
    const std::string valid = DecodeUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (const char c : valid) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&#39;"; break;
        default:
            // The cast matters where char is signed: bytes of 0x80 and up would be negative, pass
            // the test and be dropped, losing non-ASCII text. The break leaves the switch, not the
            // loop.
            if (static_cast<unsigned char>(c) < 0x20 && c != '\t') break;  // not allowed in XML
            if (c == 0x7F) break;
            out += c;
        }
    }
    return out;
}

void WriteHtmlReport(WReportSource& source, std::ostream& out, const std::string& printedDate)
{
    source.Restart();
    const std::string title = source.Title();
    out << "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n<title>"
        << HtmlEscape(title.empty() ? std::string("Report") : title) << "</title>\n<style>" << kStyle
        << "</style>\n</head>\n<body>\n";
    if (!title.empty()) out << "<h1>" << HtmlEscape(title) << "</h1>\n";
    WHtmlWriter writer(out);
    WReportBand band;
    while (source.Next(band)) {
        writer.Band(band);
        // Next is handed an empty band on each turn, so no cells or flags of the last one can
        // carry over.
        band = WReportBand();
    }
    writer.CloseTable();
    out << "<footer><p>Printed by Kinloom, " << HtmlEscape(printedDate) << "</p><p>File: "
        << HtmlEscape(source.FileName()) << "</p></footer>\n</body>\n</html>\n";
}

}  // namespace kinloom
