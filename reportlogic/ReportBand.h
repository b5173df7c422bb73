#pragma once
// A printed report as a stream of bands. A report source hands out its bands
// one at a time, the way a band engine asks for its next record; the page
// engine (in the desktop program) lays them out on pages, draws the common
// frame around them and forgets each page once it is drawn, so memory does
// not grow with the number of pages. The exporters that write documents
// rather than pages (HTML, RTF) read the same stream.
//
// Positions and sizes are in units of 1/96 inch. X runs from the left margin
// (0) to the right margin (kReportWidth) of a US Letter page with half-inch
// margins; Y is measured from the top of the band.
#include <memory>
#include <string>
#include <vector>

namespace kinloom {

constexpr double kReportWidth = 720.0;    // 7.5 inches between the margins
constexpr double kReportHeight = 960.0;   // 10 inches between the margins

enum class WReportFont { Normal, Bold, Small, Heading, Title };
enum class WReportAlign { Left, Right, Center };
enum class WReportRule { None, Solid, Double, DottedBlack, DottedGrey };

// One label: a text placed in the band. The engine cuts a text that does not
// fit its width (the builders cannot measure fonts).
struct WReportCell {
    double X = 0;
    double Y = 0;
    double Width = 0;
    double Height = 15;
    std::string Text;                 // UTF-8, as the collection gives it
    WReportFont Font = WReportFont::Normal;
    WReportAlign Align = WReportAlign::Left;
    bool Framed = false;              // a box drawn around the cell (pedigree boxes)
};

// A line drawn in the band (pedigree connectors, group rules).
struct WReportLine {
    double X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
    WReportRule Style = WReportRule::Solid;
};

enum class WReportBandKind {
    GroupHeader,   // a group's caption; kept on the page of the band after it
    ColumnHeads,   // the heads of the columns below; repeated at the top of a new page
    Detail,        // one record (one row of a list, one block of fields)
    Chart,         // a drawing that fills its own page (a pedigree chart)
    Text           // free text lines (notes)
};

struct WReportBand {
    WReportBandKind Kind = WReportBandKind::Detail;
    double Height = 15;
    std::vector<WReportCell> Cells;   // in reading order: left to right, top to bottom
    std::vector<WReportLine> Lines;
    bool Grey = false;                // light grey background (224, 224, 224)
    WReportRule RuleBelow = WReportRule::None;
    bool NewPage = false;             // starts on a fresh page
};

// A report, pulled band by band. A band is never split across pages; a band
// taller than a page is drawn from the top of a page and cut at its foot.
class WReportSource {
public:
    virtual ~WReportSource() = default;
    // The page header's title over the double rule; empty for no title.
    virtual std::string Title() const = 0;
    // The path printed in every page footer as "File: " + path.
    virtual std::string FileName() const = 0;
    // Back to the first band, so a preview followed by a print starts again.
    virtual void Restart() = 0;
    // Fills the next band; false when the report has no more.
    virtual bool Next(WReportBand& band) = 0;
};

}  // namespace kinloom
