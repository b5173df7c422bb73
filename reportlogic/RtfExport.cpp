/*
 * Writes a band stream as one RTF document, from the font and colour tables to the closing brace.
 * WriteRtfReport restarts the source, then turns each band into a caption paragraph, text
 * paragraphs or table rows according to its kind. Rows go through WriteRow, which derives cell
 * edges from the cells' positions, and all report text passes through RtfEscape before it reaches
 * the stream.
 */
#include "reportlogic/RtfExport.h"

#include <algorithm>
#include <cmath>

#include "reportlogic/BandRows.h"
#include "text/Encoding.h"

namespace kinloom {

namespace {

constexpr double kTwipsPerUnit = 15.0;  // 1440 twips per inch, 96 units per inch

void AppendUnicode(std::string& out, char32_t cp)
{
    auto unit = [&out](unsigned value) {
        const int signedValue = value > 32767 ? static_cast<int>(value) - 65536 : static_cast<int>(value);
        out += "\\u" + std::to_string(signedValue) + "?";
    };
    if (cp > 0xFFFF) {
        cp -= 0x10000;
        unit(0xD800 + static_cast<unsigned>(cp >> 10));
        unit(0xDC00 + static_cast<unsigned>(cp & 0x3FF));
    } else {
        unit(static_cast<unsigned>(cp));
    }
}

// Decodes one UTF-8 sequence of valid text at i, moving i past it.
char32_t NextCodePoint(const std::string& text, std::size_t& i)
{
    const auto byte = static_cast<unsigned char>(text[i]);
    // Expects a lead byte of 0x80 or more, because a plain ASCII byte would be taken for a
    // two-byte sequence; RtfEscape handles those itself. E2 82 AC has length 3 and gives 2, then
    // 0x82, then 0x20AC.
    int length = byte < 0xE0 ? 2 : byte < 0xF0 ? 3 : 4;
    char32_t cp = byte & (length == 2 ? 0x1F : length == 3 ? 0x0F : 0x07);
    for (int k = 1; k < length && i + k < text.size(); ++k) cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    i += length;
    return cp;
}

void WriteRow(std::ostream& out, const WBandRow& row, bool grey, bool bold, bool framed)
{
    out << "\\trowd\\trgaph60\\trleft0";
    double lastRight = 0;
    for (std::size_t k = 0; k < row.size(); ++k) {
        const WReportCell& cell = *row[k];
        // RTF gives only right edges, so a cell reaches to the start of the next one. Cells at 0
        // and 100, the last 80 wide, end at 100 and 180, written as 1500 and 2700 twips. A last
        // cell without a width runs to the right margin.
        double right = k + 1 < row.size() ? row[k + 1]->X : (cell.Width > 0 ? cell.X + cell.Width : kReportWidth);
        if (right > kReportWidth) right = kReportWidth;
        // Edges must increase along the row, so each cell gets at least 10 units, even when two
        // share the same X. This comes after the cap at the margin and takes precedence over it.
        right = std::max(right, lastRight + 10);
        lastRight = right;
        if (grey) out << "\\clcbpat1";
        if (framed && cell.Framed) out << "\\clbrdrt\\brdrs\\clbrdrl\\brdrs\\clbrdrb\\brdrs\\clbrdrr\\brdrs";
        out << "\\cellx" << std::lround(right * kTwipsPerUnit);
    }
    out << "\n";
    for (const WReportCell* cell : row) {
        const bool cellBold = bold || cell->Font == WReportFont::Bold || cell->Font == WReportFont::Heading;
        out << "\\pard\\intbl" << (cell->Align == WReportAlign::Right ? "\\qr" : cell->Align == WReportAlign::Center ? "\\qc" : "")
            << (cellBold ? "\\b " : " ") << RtfEscape(cell->Text) << (cellBold ? "\\b0" : "") << "\\cell\n";
    }
    out << "\\row\n";
}

}  // namespace

std::string RtfEscape(std::string_view text)
{
    const std::string valid = DecodeUtf8(text);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t i = 0; i < valid.size();) {
        const auto byte = static_cast<unsigned char>(valid[i]);
        if (byte >= 0x80) {
            AppendUnicode(out, NextCodePoint(valid, i));
            continue;
        }
        ++i;
        switch (byte) {
        case '\\': out += "\\\\"; break;
        case '{': out += "\\{"; break;
        case '}': out += "\\}"; break;
        case '\t': out += "\\tab "; break;
        case '\n': out += "\\line "; break;
        default:
            // Drops the remaining control characters, so a CR LF pair yields a single \line.
            if (byte >= 0x20 && byte != 0x7F) out += static_cast<char>(byte);
        }
    }
    return out;
}

void WriteRtfReport(WReportSource& source, std::ostream& out, const std::string& printedDate)
{
    source.Restart();
    // US Letter with half-inch margins, as the printed report.
    out << "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n"
           "{\\fonttbl{\\f0\\fswiss\\fcharset0 Arial;}}\n"
           "{\\colortbl;\\red224\\green224\\blue224;}\n"
           "\\paperw12240\\paperh15840\\margl720\\margr720\\margt720\\margb720\n"
           "\\f0\\fs18\n";
    const std::string title = source.Title();
    if (!title.empty()) out << "\\pard\\qc\\b\\fs32 " << RtfEscape(title) << "\\b0\\fs18\\par\n";
    WReportBand band;
    bool anything = false;
    while (source.Next(band)) {
        if (band.NewPage && anything) out << "\\pard\\page\n";
        anything = true;
        switch (band.Kind) {
        case WReportBandKind::GroupHeader:
            out << "\\pard\\sb200\\sa60\\keepn\\b\\fs22 " << RtfEscape(BandText(band)) << "\\b0\\fs18\\par\n";
            break;
        case WReportBandKind::Text:
            for (const WBandRow& row : BandRows(band)) {
                out << "\\pard ";
                for (const WReportCell* cell : row) out << RtfEscape(cell->Text) << ' ';
                out << "\\par\n";
            }
            break;
        default:
            for (const WBandRow& row : BandRows(band))
                WriteRow(out, row, band.Grey, band.Kind == WReportBandKind::ColumnHeads,
                         band.Kind == WReportBandKind::Chart);
            break;
        }
        // Each Next call gets a blank band, so cells, shading or a page break cannot carry over
        // from the previous one.
        band = WReportBand();
    }
    out << "\\pard\\sb240\\brdrt\\brdrs\\fs16 Printed by Kinloom, " << RtfEscape(printedDate) << "\\line File: "
        << RtfEscape(source.FileName()) << "\\par\n}\n";
}

}  // namespace kinloom
