/*
 * Draws the program's icons with QPainter calls instead of loading image files. ToolIcon and
 * ProgramIcon hand a drawing function to Render, which runs it once per pixmap size on a painter
 * scaled so that the function can use fixed logical coordinates: 24 x 24 for the toolbar, 64 x 64
 * for the logo. The drawing functions compose small shape helpers that take the painter as they
 * find it and leave their own pen and brush set, so code that draws after a helper has to choose
 * its colours again. Shapes painted later cover earlier ones, which makes the order of calls part
 * of each picture.
 */
#include "app/ToolIcons.h"

#include <functional>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kinloom {

namespace {

using Drawer = std::function<void(QPainter&)>;

// Plain colour values need no running application, so they can be built before main, unlike the
// pixmaps below.
const QColor kInk(0x2b, 0x3a, 0x4a);
const QColor kTeal(0x1f, 0x7a, 0x80);
const QColor kGold(0xf2, 0xb7, 0x35);
const QColor kPaper(0xfb, 0xfb, 0xf8);

// Renders a drawing made in a 24 x 24 space at the usual toolbar sizes.
QIcon Render(const Drawer& draw, int space = 24, int largest = 64)
{
    // The sizes must stay in ascending order, because the loop stops at the first one above
    // largest: the default of 64 gives six pixmaps, 256 gives all eight.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        if (size > largest) break;
        QPixmap pixmap(size, size);
        // A new QPixmap has undefined contents, so without this the background would show garbage.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        // Maps logical units to pixels: a 24-unit drawing at size 16 is scaled by 0.667, the
        // 64-unit logo at 256 by 4. Pen widths and font sizes scale along with the shapes.
        p.scale(size / double(space), size / double(space));
        draw(p);
        // Painting has to finish before the pixmap is copied into the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Round caps and joins keep line ends and corners soft; a cap extends half the pen width beyond
// the end point.
QPen Pen(const QColor& color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

void Folder(QPainter& p, const QColor& color)
{
    QPainterPath path;
    path.moveTo(2.5, 6);
    path.lineTo(9, 6);
    path.lineTo(11, 8);
    path.lineTo(21.5, 8);
    path.lineTo(21.5, 19.5);
    path.lineTo(2.5, 19.5);
    path.closeSubpath();
    p.setPen(Pen(color.darker(150), 1.2));
    p.setBrush(color);
    p.drawPath(path);
    // The lighter front panel reuses the outline pen and ends on the body's own edges (2.5 + 19 =
    // 21.5, 10 + 9.5 = 19.5), so a change to the body's size must be made here too.
    p.setBrush(color.lighter(120));
    p.drawRect(QRectF(2.5, 10, 19, 9.5));
}

void Arrow(QPainter& p, bool left, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    QPolygonF head;
    if (left) {
        head << QPointF(3, 12) << QPointF(11, 4.5) << QPointF(11, 9) << QPointF(21, 9) << QPointF(21, 15)
             << QPointF(11, 15) << QPointF(11, 19.5);
    } else {
        // The left arrow mirrored about x = 12: each x becomes 24 - x, so the tip moves from 3 to
        // 21.
        head << QPointF(21, 12) << QPointF(13, 4.5) << QPointF(13, 9) << QPointF(3, 9) << QPointF(3, 15)
             << QPointF(13, 15) << QPointF(13, 19.5);
    }
    p.drawPolygon(head);
}

void Magnifier(QPainter& p, double cx, double cy, double r)
{
    p.setPen(Pen(kInk, 2.2));
    p.setBrush(QColor(0xd8, 0xee, 0xf2));
    p.drawEllipse(QPointF(cx, cy), r, r);
    p.setPen(Pen(kInk, 3.2));
    // Slightly more than cos 45° (0.707), so the handle starts just outside the lens. With the
    // centre at (10, 10) and r = 6, d is 4.32 and the handle runs from 14.32 to 20.32 on both
    // axes; it adds 6 units whatever the radius.
    const double d = r * 0.72;
    p.drawLine(QPointF(cx + d, cy + d), QPointF(cx + d + 6, cy + d + 6));
}

void Document(QPainter& p, const QRectF& r)
{
    QPainterPath path;
    path.moveTo(r.left(), r.top());
    // Cuts 4 units off the top right corner as a dog-ear, so r must be wider and taller than that.
    path.lineTo(r.right() - 4, r.top());
    path.lineTo(r.right(), r.top() + 4);
    path.lineTo(r.right(), r.bottom());
    path.lineTo(r.left(), r.bottom());
    path.closeSubpath();
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawPath(path);
}

// Head and shoulders, both proportional to s. The shoulders' flat lower edge lies at y + 0.55 * s:
// for y = 11 and s = 8 that is 15.4.
void Person(QPainter& p, double x, double y, double s, const QColor& color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawEllipse(QPointF(x, y - s * 0.55), s * 0.38, s * 0.38);
    // Qt counts angles in sixteenths of a degree, so this is the upper half of the ellipse, closed
    // by a straight line.
    p.drawChord(QRectF(x - s * 0.65, y - s * 0.05, s * 1.3, s * 1.2), 0, 180 * 16);
}

void DrawOpen(QPainter& p)
{
    Folder(p, QColor(0xf0, 0xc0, 0x50));
}

// Painted from back to front: the printer's body hides the foot of the upper sheet, and the lower
// sheet then lies over the body.
void DrawPrint(QPainter& p)
{
    p.setPen(Pen(kInk, 1.2));
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 3.5, 11, 7));
    p.setBrush(QColor(0x8a, 0x9b, 0xab));
    p.drawRoundedRect(QRectF(2.5, 9.5, 19, 8), 1.5, 1.5);
    p.setBrush(kPaper);
    p.drawRect(QRectF(6.5, 14.5, 11, 6.5));
    p.setPen(Pen(kInk, 0.9));
    p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
    p.drawLine(QPointF(8.5, 19), QPointF(13.5, 19));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4c, 0xc3, 0x5a));
    p.drawEllipse(QPointF(18.5, 12), 0.9, 0.9);
}

void DrawDirectory(QPainter& p)
{
    p.setPen(Pen(kInk, 1.2));
    // The connecting lines come first so that the boxes cover their ends.
    p.drawLine(QPointF(5, 7), QPointF(5, 18));
    p.drawLine(QPointF(5, 12), QPointF(9, 12));
    p.drawLine(QPointF(5, 18), QPointF(9, 18));
    const QColor folder(0xf0, 0xc0, 0x50);
    p.setPen(Pen(folder.darker(150), 1));
    p.setBrush(folder);
    p.drawRect(QRectF(2.5, 3, 6, 4));
    p.drawRect(QRectF(9.5, 10, 10, 4.5));
    p.drawRect(QRectF(9.5, 16, 10, 4.5));
}

void DrawFileSearch(QPainter& p)
{
    Document(p, QRectF(3, 2.5, 12, 16));
    p.setPen(Pen(kInk, 0.9));
    for (double y : {7.0, 9.5, 12.0}) p.drawLine(QPointF(5.5, y), QPointF(12.5, y));
    Magnifier(p, 15, 14.5, 4.2);
}

void DrawHighlighting(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf1, 0x4a));
    // The marker band goes down before the people, who overlap its top edge.
    p.drawRect(QRectF(2, 14, 20, 6));
    Person(p, 8, 11, 8, kInk);
    Person(p, 17, 11, 8, kTeal);
}

void DrawIslands(QPainter& p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x7f, 0xc8, 0xe0));
    p.drawRoundedRect(QRectF(1.5, 3, 21, 18), 3, 3);
    p.setBrush(QColor(0x8b, 0xc3, 0x4a));
    p.setPen(Pen(QColor(0x5b, 0x8c, 0x2a), 1));
    p.drawEllipse(QRectF(3.5, 6, 9, 7));
    p.drawEllipse(QRectF(12, 12, 8.5, 6.5));
    p.drawEllipse(QRectF(15, 5, 4.5, 4));
}

void DrawRawData(QPainter& p)
{
    Document(p, QRectF(4, 2.5, 16, 19));
    QFont font(QStringLiteral("Monospace"));
    // Asks for a fixed-width substitute where no family of that name is installed.
    font.setStyleHint(QFont::TypeWriter);
    // Measured in logical units, not screen pixels: at size 64 the letters are 6 * 64 / 24 = 16
    // pixels high.
    font.setPixelSize(6);
    font.setBold(true);
    p.setFont(font);
    p.setPen(kTeal);
    p.drawText(QRectF(5.5, 5, 13, 5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("0 @I"));
    p.drawText(QRectF(5.5, 10.5, 13, 5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1 NA"));
    p.drawText(QRectF(5.5, 16, 13, 5), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("1 BI"));
}

void DrawQuickFind(QPainter& p)
{
    Magnifier(p, 10, 10, 6);
}

void DrawAdvancedFind(QPainter& p)
{
    Magnifier(p, 9, 9, 5.5);
    p.setPen(Pen(kTeal, 2));
    p.drawLine(QPointF(18.5, 3), QPointF(18.5, 9));
    p.drawLine(QPointF(15.5, 6), QPointF(21.5, 6));
}

void DrawFindStep(QPainter& p, bool next)
{
    Magnifier(p, 9, 9, 5.2);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    QPolygonF tri;
    if (next) {
        tri << QPointF(15, 14) << QPointF(22, 18) << QPointF(15, 22);
    } else {
        // The same triangle mirrored by x = 37 - x, which keeps it in the same box beside the
        // lens.
        tri << QPointF(22, 14) << QPointF(15, 18) << QPointF(22, 22);
    }
    p.drawPolygon(tri);
}

void DrawReload(QPainter& p)
{
    p.setPen(Pen(kTeal, 2.4));
    p.setBrush(Qt::NoBrush);
    // Starts at 60° and runs 280° counter-clockwise to 340°, leaving a gap on the right. The arrow
    // head below covers the 60° end, near (15.75, 5.5), so the whole reads as a clockwise turn.
    p.drawArc(QRectF(4.5, 4.5, 15, 15), 60 * 16, 280 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kTeal);
    QPolygonF head;
    head << QPointF(13.5, 1.5) << QPointF(19.5, 5.2) << QPointF(13.5, 9);
    p.drawPolygon(head);
}

void DrawLogo(QPainter& p)
{
    // 64 x 64: a woven square (the loom) carrying a small pedigree (the kin).
    QLinearGradient fill(0, 4, 0, 60);
    fill.setColorAt(0, QColor(0x2a, 0x8c, 0x8c));
    fill.setColorAt(1, QColor(0x1b, 0x5e, 0x6b));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(4, 4, 56, 56), 12, 12);
    // The last number is alpha out of 255, so the threads only tint the gradient: about 15% here
    // and 10% for the horizontal ones.
    p.setPen(QPen(QColor(255, 255, 255, 38), 2));
    for (int x = 14; x <= 50; x += 6) p.drawLine(x, 10, x, 54);
    p.setPen(QPen(QColor(255, 255, 255, 26), 2));
    for (int y = 22; y <= 46; y += 12) p.drawLine(10, y, 54, y);
    const QColor gold(0xf6, 0xd3, 0x65);
    p.setPen(Pen(gold, 2.6));
    const QPointF root(32, 48), a(20, 32), b(44, 32);
    const QPointF tops[4] = {{13, 17}, {27, 17}, {37, 17}, {51, 17}};
    // The lines run from centre to centre; the circles drawn afterwards hide the ends inside them.
    p.drawLine(root, a);
    p.drawLine(root, b);
    p.drawLine(a, tops[0]);
    p.drawLine(a, tops[1]);
    p.drawLine(b, tops[2]);
    p.drawLine(b, tops[3]);
    p.setPen(Pen(gold, 2));
    p.setBrush(QColor(0xff, 0xf4, 0xd6));
    p.drawEllipse(root, 5.5, 5.5);
    p.drawEllipse(a, 4.5, 4.5);
    p.drawEllipse(b, 4.5, 4.5);
    for (const QPointF& t : tops) p.drawEllipse(t, 3.5, 3.5);
}

} // namespace

// Nothing is cached: each call draws every size again, so callers should keep the icon they get.
// The switch has no default, which lets a compiler warn about a new enumerator without a picture;
// a value outside the enumeration gives a null icon.
QIcon ToolIcon(WToolIcon which)
{
    switch (which) {
    case WToolIcon::Open: return Render(DrawOpen);
    case WToolIcon::Back: return Render([](QPainter& p) { Arrow(p, true, kTeal); });
    case WToolIcon::Forward: return Render([](QPainter& p) { Arrow(p, false, kTeal); });
    case WToolIcon::Print: return Render(DrawPrint);
    case WToolIcon::Directory: return Render(DrawDirectory);
    case WToolIcon::FileSearch: return Render(DrawFileSearch);
    case WToolIcon::Highlighting: return Render(DrawHighlighting);
    case WToolIcon::Islands: return Render(DrawIslands);
    case WToolIcon::RawData: return Render(DrawRawData);
    case WToolIcon::QuickFind: return Render(DrawQuickFind);
    case WToolIcon::AdvancedFind: return Render(DrawAdvancedFind);
    case WToolIcon::FindPrevious: return Render([](QPainter& p) { DrawFindStep(p, false); });
    case WToolIcon::FindNext: return Render([](QPainter& p) { DrawFindStep(p, true); });
    case WToolIcon::Reload: return Render(DrawReload);
    }
    return {};
}

QIcon ProgramIcon()
{
    // Drawn on the first call and shared from then on. That call must come after the application
    // object exists, since QPixmap needs one; main makes it right after constructing the app.
    static const QIcon icon = Render(DrawLogo, 64, 256);
    return icon;
}

} // namespace kinloom
