/*
 * Paints a fixed-size start-up window by hand and times its own end. ShowNow places and paints it,
 * then starts the clock and the timer; Check closes it later, which also deletes the object. The
 * closing needs a running event loop, as the timer fires from there.
 */
#include "app/SplashScreen.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "app/ToolIcons.h"

namespace kinloom {

TSplashScreen::TSplashScreen(const QString& title)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      titleLine_(title + QStringLiteral(" V1.23"))
{
    // Because close() deletes the object, it must be created with new, and a plain pointer to it
    // is invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(402, 251);
    timer_.setInterval(1000);
    connect(&timer_, &QTimer::timeout, this, &TSplashScreen::Check);
}

void TSplashScreen::ShowNow()
{
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        move(area.center() - QPoint(width() / 2, height() / 2));
    }
    show();
    // Paints immediately instead of waiting for the event loop, which start-up work may keep from
    // running.
    repaint();
    shown_.start();
    timer_.start();
}

void TSplashScreen::Check()
{
    // With a check each 1000 ms and a limit of 1500, the first check does nothing and the second
    // closes the window after about two seconds.
    if (shown_.elapsed() > MinimumMs) {
        timer_.stop();
        close();
    }
}

void TSplashScreen::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fill(0, 0, 0, height());
    fill.setColorAt(0, QColor(0x24, 0x7d, 0x82));
    fill.setColorAt(1, QColor(0x14, 0x46, 0x52));
    p.fillRect(rect(), fill);
    // The loom's threads behind everything.
    p.setPen(QPen(QColor(255, 255, 255, 22), 2));
    for (int x = 12; x < width(); x += 14) p.drawLine(x, 0, x, height());
    p.setPen(QPen(QColor(255, 255, 255, 14), 2));
    for (int y = 20; y < height(); y += 28) p.drawLine(0, y, width(), y);

    p.drawPixmap(28, 40, ProgramIcon().pixmap(112, 112));

    QFont title(QStringLiteral("Arial"));
    title.setStyleHint(QFont::SansSerif);
    title.setPixelSize(30);
    title.setBold(true);
    p.setFont(title);
    p.setPen(QColor(0xff, 0xf4, 0xd6));
    p.drawText(QRect(156, 60, 236, 40), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Kinloom"));
    QFont line = title;
    line.setPixelSize(16);
    line.setBold(false);
    p.setFont(line);
    p.setPen(QColor(0xf6, 0xd3, 0x65));
    p.drawText(QRect(156, 100, 236, 24), Qt::AlignLeft | Qt::AlignVCenter, titleLine_);
    QFont small = line;
    small.setPixelSize(12);
    p.setFont(small);
    p.setPen(QColor(255, 255, 255, 200));
    p.drawText(QRect(156, 130, 236, 20), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Orvelle Software"));
    p.drawText(QRect(20, 215, 362, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("A read-only viewer for GEDCOM and PAF files"));
    p.setPen(QColor(0, 0, 0, 120));
    p.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel past the rectangle's width and height. Shrinking 402
    // by 251 to 401 by 250 keeps the right and bottom edges inside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace kinloom
