/*
 * Paints a centred row of triangles, with an optional bar on the side they point to, into a
 * transparent pixmap and returns it as an icon.
 */
#include "highlight/ui/StepIcons.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

namespace kinloom {

QIcon StepIcon(int direction, int count, bool bar, int side)
{
    const qreal ratio = qApp ? qApp->devicePixelRatio() : 1.0;
    // The pixmap is sized in physical pixels while the drawing below uses logical ones: side 20 at
    // ratio 2 gives 40 by 40 pixels, still addressed as 20 by 20.
    QPixmap pixmap(QSize(side, side) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor colour = QApplication::palette().color(QPalette::ButtonText);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);

    const int arrows = count < 1 ? 1 : count;
    const qreal h = side * 0.6;
    const qreal w = h * 0.55;
    const qreal barWidth = bar ? side * 0.12 : 0;
    // For side 20 with one arrow and a bar the parts are 6.6 + 2.4 + 1 = 10 wide, so x starts at
    // 5.
    const qreal total = arrows * w + (bar ? barWidth + side * 0.05 : 0);
    qreal x = (side - total) / 2;
    const qreal top = (side - h) / 2;

    if (direction < 0 && bar) {
        p.drawRect(QRectF(x, top, barWidth, h));
        x += barWidth + side * 0.05;
    }
    for (int i = 0; i < arrows; ++i) {
        QPainterPath path;
        if (direction < 0) {
            path.moveTo(x + w, top);
            path.lineTo(x, top + h / 2);
            path.lineTo(x + w, top + h);
        } else {
            path.moveTo(x, top);
            path.lineTo(x + w, top + h / 2);
            path.lineTo(x, top + h);
        }
        path.closeSubpath();
        p.drawPath(path);
        x += w;
    }
    if (direction > 0 && bar) {
        x += side * 0.05;
        p.drawRect(QRectF(x, top, barWidth, h));
    }
    // Painting has to end before the icon takes the pixmap.
    p.end();
    return QIcon(pixmap);
}

} // namespace kinloom
