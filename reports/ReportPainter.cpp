/*
 * Draws a banded report page by page. TReportPainter::Run lets the pager cut the source's bands
 * into pages and, for each page, asks the target for a painter, draws title, bands and footer, and
 * ends the page before the next one is laid out. Drawing code works in report units only; the
 * scale the target puts on the painter turns them into device pixels. WPagedDeviceTarget keeps one
 * QPainter open from page 1 until Finish, and the pages share it.
 */
#include "reports/ReportPainter.h"

#include <ctime>

#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPen>

#include "app/QtText.h"
#include "reportlogic/PrintDialogModel.h"

namespace kinloom {

namespace {

const QColor kGrey(224, 224, 224);
// In report units like all other sizes here, so rules grow and shrink with the page scale.
constexpr double kPenWidth = 0.75;

QFont ReportFont(WReportFont kind)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    // No ligatures: "fi" stays two letters for searches in the saved PDF.
    font.setStyleStrategy(QFont::PreferNoShaping);
    // Pixel sizes are report units: the painter's scale makes them inches.
    switch (kind) {
    case WReportFont::Normal: font.setPixelSize(11); break;
    case WReportFont::Bold: font.setPixelSize(11); font.setBold(true); break;
    case WReportFont::Small: font.setPixelSize(9); break;
    case WReportFont::Heading: font.setPixelSize(14); font.setBold(true); break;
    case WReportFont::Title: font.setPixelSize(20); font.setBold(true); break;
    }
    return font;
}

// Only the dotted styles alter the pen. Solid and Double get the same black one, because DrawRule
// makes a Double by stroking twice.
QPen RulePen(WReportRule style)
{
    QPen pen(Qt::black, kPenWidth);
    pen.setCapStyle(Qt::FlatCap);
    if (style == WReportRule::DottedBlack || style == WReportRule::DottedGrey) {
        pen.setStyle(Qt::DotLine);
        if (style == WReportRule::DottedGrey) pen.setColor(QColor(128, 128, 128));
    }
    return pen;
}

void DrawRule(QPainter& painter, WReportRule style, QPointF from, QPointF to)
{
    if (style == WReportRule::None) return;
    painter.setPen(RulePen(style));
    painter.drawLine(from, to);
    // The second stroke lies 2.5 units below the first, so a caller must place a Double rule that
    // much higher to keep it inside its area.
    if (style == WReportRule::Double) painter.drawLine(from + QPointF(0, 2.5), to + QPointF(0, 2.5));
}

// The longest start of text that fits width, never splitting a character
// made of two UTF-16 units.
QString CutToWidth(const QString& text, const QFontMetricsF& metrics, double width)
{
    if (metrics.horizontalAdvance(text) <= width) return text;
    // Binary search over the length: low is a length that fits, high the longest one still
    // possible. mid is rounded up so that low = mid makes progress: with low 3 and high 4, mid is
    // 4, while rounding down would give 3 again and never end.
    qsizetype low = 0;
    qsizetype high = text.size();
    while (low < high) {
        const qsizetype mid = (low + high + 1) / 2;
        if (metrics.horizontalAdvance(text.left(mid)) <= width) low = mid;
        else high = mid - 1;
    }
    // text.at(low) is the first unit cut off. If it is a low surrogate, its high half was kept
    // alone, so that half goes too.
    if (low > 0 && low < text.size() && text.at(low).isLowSurrogate()) --low;
    return text.left(low);
}

void DrawCell(QPainter& painter, const WReportCell& cell, double top)
{
    // A width of 0 or less means the cell runs from X to the right edge of the report.
    const double width = cell.Width > 0 ? cell.Width : kReportWidth - cell.X;
    const QRectF box(cell.X, top + cell.Y, width, cell.Height);
    if (cell.Framed) {
        painter.setPen(QPen(Qt::black, kPenWidth));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    // Comes after the frame, so a framed cell without text still shows its box.
    if (cell.Text.empty()) return;
    const QFont font = ReportFont(cell.Font);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // Measured for the device being painted, so that the cut below agrees with what is drawn.
    const QFontMetricsF metrics(font, painter.device());
    const double inset = cell.Framed ? 2.0 : 0.0;
    const double textWidth = width - 2 * inset;
    const int align = cell.Align == WReportAlign::Right    ? Qt::AlignRight
                      : cell.Align == WReportAlign::Center ? Qt::AlignHCenter
                                                           : Qt::AlignLeft;
    const QStringList lines = FromCoreText(cell.Text).split(QLatin1Char('\n'));
    // Height does not limit the text: every line is drawn, each one line spacing further down, so
    // the band must already have room for them.
    double y = box.top() + inset;
    for (QString line : lines) {
        // Splitting at '\n' leaves the '\r' of a CRLF break at the end of the line. It must go
        // before the line is measured and drawn.
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        line.replace(QLatin1Char('\t'), QLatin1Char(' '));
        const QString shown = CutToWidth(line, metrics, textWidth);
        painter.drawText(QRectF(box.left() + inset, y, textWidth, metrics.height()),
                         align | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, shown);
        y += metrics.lineSpacing();
    }
}

// The grey fill comes first, since rules, frames and text are painted over it.
void DrawBand(QPainter& painter, const WPlacedBand& placed)
{
    const WReportBand& band = placed.Band;
    const double top = placed.Y;
    if (band.Grey) painter.fillRect(QRectF(0, top, kReportWidth, band.Height), kGrey);
    for (const WReportLine& line : band.Lines)
        DrawRule(painter, line.Style, QPointF(line.X1, top + line.Y1), QPointF(line.X2, top + line.Y2));
    for (const WReportCell& cell : band.Cells) DrawCell(painter, cell, top);
    // Keeps the rule within the band. For a band at 100 with height 20, a single rule lies at
    // 119.5; a Double starts at 117, which puts its second stroke at 119.5 too.
    const double foot = top + band.Height - (band.RuleBelow == WReportRule::Double ? 3.0 : 0.5);
    DrawRule(painter, band.RuleBelow, QPointF(0, foot), QPointF(kReportWidth, foot));
}

// DrawPage calls this for every footer, so each page reads the clock anew. localtime_r fills the
// local struct rather than storage shared between threads.
QString NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return FromCoreText(ReportFooterDate(local));
}

}  // namespace

// The device is borrowed and must outlive this object. Its layout is set before any painter begins
// on it, so it already holds for page 1; with false the device keeps its own layout and BeginPage
// scales to that.
WPagedDeviceTarget::WPagedDeviceTarget(QPagedPaintDevice& device, bool setLetterLayout) : device_(device)
{
    if (setLetterLayout) {
        device_.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                          QMarginsF(0.5, 0.5, 0.5, 0.5), QPageLayout::Inch));
    }
}

// Run returns without Finish when a page fails, which can leave the painter open. Deleting it ends
// the painting, so the device must still exist here.
WPagedDeviceTarget::~WPagedDeviceTarget()
{
    delete painter_;
}

QPainter* WPagedDeviceTarget::BeginPage(int number)
{
    // begin() opens the first page itself, so newPage is called only for later ones; calling it
    // for page 1 would put a blank page in front.
    if (number == 1 || !painter_) {
        delete painter_;
        painter_ = new QPainter;
        if (!painter_->begin(&device_)) {
            error_ = QStringLiteral("The output could not be started.");
            delete painter_;
            // Back to null, so that Finish and the destructor do not touch the deleted painter.
            painter_ = nullptr;
            return nullptr;
        }
    } else if (!device_.newPage()) {
        error_ = QStringLiteral("A new page could not be started.");
        return nullptr;
    }
    // Report units onto the printable area, the same scale both ways.
    const QRect area = device_.pageLayout().paintRectPixels(device_.logicalDpiX());
    const double scaleX = area.width() / kReportWidth;
    const double scaleY = area.height() / kReportHeight;
    // The smaller factor fits both ways: with 8 across and 7.5 down, 7.5 is used, and the room
    // left over stays at the right, as the origin is the top-left corner.
    const double scale = std::min(scaleX, scaleY);
    // The painter carries its transform from page to page. Without the reset a scale of 8 would
    // become 64 on page 2.
    painter_->resetTransform();
    painter_->scale(scale, scale);
    return painter_;
}

bool WPagedDeviceTarget::Finish()
{
    // Nothing was begun, or Finish has already run; neither counts as a failure.
    if (!painter_) return true;
    const bool ended = painter_->end();
    delete painter_;
    painter_ = nullptr;
    if (!ended) error_ = QStringLiteral("The output could not be written.");
    return ended;
}

TReportPainter::TReportPainter(WReportSource& source) : source_(source) {}

bool TReportPainter::Run(WPageTarget& target, const std::function<bool(int page)>& progress)
{
    source_.Restart();
    title_ = FromCoreText(source_.Title());
    fileText_ = QStringLiteral("File: ") + FromCoreText(source_.FileName());
    pageCount_ = 0;
    // Room for the header is reserved only when there is a title, the same test DrawPage makes
    // before drawing it. Change both together, or bands and title overlap.
    WReportPager pager(source_, title_.isEmpty() ? 0.0 : HeaderHeight, BodyBottom);
    WReportPage page;
    while (pager.NextPage(page)) {
        QPainter* painter = target.BeginPage(page.Number);
        if (!painter) return false;
        DrawPage(*painter, page);
        if (!target.EndPage()) return false;
        // Set after EndPage, so a page that failed is not counted.
        pageCount_ = page.Number;
        // Leaves the loop instead of returning, so that Finish still closes the output with the
        // pages drawn so far. A stopped run therefore returns true if Finish succeeds.
        if (progress && !progress(page.Number)) break;
    }
    return target.Finish();
}

void TReportPainter::DrawPage(QPainter& painter, const WReportPage& page) const
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    if (page.Number == 1 && !title_.isEmpty()) {
        const QFont font = ReportFont(WReportFont::Title);
        painter.setFont(font);
        painter.setPen(Qt::black);
        const QFontMetricsF metrics(font, painter.device());
        painter.drawText(QRectF(0, 4, kReportWidth, 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextSingleLine,
                         CutToWidth(title_, metrics, kReportWidth));
        DrawRule(painter, WReportRule::Double, QPointF(0, 35), QPointF(kReportWidth, 35));
    }

    painter.save();
    // Keeps bands from painting into the footer. The restore after the loop has to come before the
    // footer is drawn, because the footer lies wholly below BodyBottom.
    painter.setClipRect(QRectF(0, 0, kReportWidth, BodyBottom));
    for (const WPlacedBand& placed : page.Bands) DrawBand(painter, placed);
    painter.restore();

    const double ruleY = BodyBottom + 6;
    DrawRule(painter, WReportRule::Solid, QPointF(0, ruleY), QPointF(kReportWidth, ruleY));
    const QFont font = ReportFont(WReportFont::Small);
    painter.setFont(font);
    painter.setPen(Qt::black);
    const QFontMetricsF metrics(font, painter.device());
    const double line1 = ruleY + 4;
    // The second footer line is placed from the font's own line spacing, so it follows a change of
    // the Small font.
    const double line2 = line1 + metrics.lineSpacing() + 1;
    const int flags = Qt::AlignTop | Qt::TextSingleLine;
    painter.drawText(QRectF(0, line1, 240, 14), flags | Qt::AlignLeft, QStringLiteral("Printed by Kinloom"));
    painter.drawText(QRectF(240, line1, 240, 14), flags | Qt::AlignHCenter, QStringLiteral("Page %1").arg(page.Number));
    painter.drawText(QRectF(480, line1, 240, 14), flags | Qt::AlignRight, NowText());
    painter.drawText(QRectF(0, line2, kReportWidth, 14), flags | Qt::AlignLeft,
                     CutToWidth(fileText_, metrics, kReportWidth));
    painter.restore();
}

}  // namespace kinloom
