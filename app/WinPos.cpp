/*
 * Carries the main window's placement between the settings and the widget. Reading fills gaps with
 * defaults derived from the primary screen, restoring checks the rectangle before applying it, and
 * saving starts from the stored values so that fields it does not set survive.
 */
#include "app/WinPos.h"

#include <cstdint>

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace kinloom {

namespace {

constexpr const char* General = "General";

QRect PrimaryScreenRect()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the width and height are 0, the default rectangle comes out empty too, and
    // restoring leaves the window's geometry alone.
    return screen ? screen->geometry() : QRect();
}

// A rectangle from the file, or an invalid one when the numbers cannot make
// a window: empty, beyond what a widget can be, or on no screen at all.
QRect UsableRect(int left, int top, int right, int bottom)
{
    // Subtracted in 64 bits because two ints from the file can differ by more than an int holds,
    // such as 2000000000 and -2000000000.
    const std::int64_t width = std::int64_t{right} - left;
    const std::int64_t height = std::int64_t{bottom} - top;
    if (width <= 0 || height <= 0 || width > QWIDGETSIZE_MAX || height > QWIDGETSIZE_MAX) return {};
    QRect rect(left, top, static_cast<int>(width), static_cast<int>(height));
    const QList<QScreen*> screens = QGuiApplication::screens();
    // With no screens to compare against, the size check alone decides; otherwise any overlap with
    // one screen is enough.
    if (screens.isEmpty()) return rect;
    for (const QScreen* screen : screens)
        if (screen->geometry().intersects(rect)) return rect;
    return {};
}

} // namespace

WWindowPlacement ReadWindowPlacement(const WOptions& options, int screenWidth, int screenHeight)
{
    WWindowPlacement p;
    p.ShowCmd = options.ReadInteger(General, "ShowCmd", ShowCmdMaximized);
    p.MinX = options.ReadInteger(General, "MinX", -1);
    p.MinY = options.ReadInteger(General, "MinY", -1);
    p.MaxX = options.ReadInteger(General, "MaxX", 0);
    p.MaxY = options.ReadInteger(General, "MaxY", 0);
    p.Top = options.ReadInteger(General, "Top", screenHeight / 8);
    p.Left = options.ReadInteger(General, "Left", screenWidth / 8);
    // Seven times a value from the file can overflow: clamp before narrowing.
    auto seven = [](int v) {
        std::int64_t n = std::int64_t{v} * 7;
        return static_cast<int>(n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : n);
    };
    // Has to follow the reads of Top and Left. On a 1920 x 1080 screen with nothing stored, Top
    // 135 and Left 240 give Bottom 945 and Right 1680; a stored Top of 100 alone gives Bottom 700.
    p.Bottom = options.ReadInteger(General, "Bottom", seven(p.Top));
    p.Right = options.ReadInteger(General, "Right", seven(p.Left));
    return p;
}

void WriteWindowPlacement(WOptions& options, const WWindowPlacement& p)
{
    options.WriteInteger(General, "ShowCmd", p.ShowCmd);
    options.WriteInteger(General, "MinX", p.MinX);
    options.WriteInteger(General, "MinY", p.MinY);
    options.WriteInteger(General, "MaxX", p.MaxX);
    options.WriteInteger(General, "MaxY", p.MaxY);
    options.WriteInteger(General, "Top", p.Top);
    options.WriteInteger(General, "Left", p.Left);
    options.WriteInteger(General, "Bottom", p.Bottom);
    options.WriteInteger(General, "Right", p.Right);
}

void RestoreWindowPlacement(const WOptions& options, QWidget& window)
{
    const QRect screen = PrimaryScreenRect();
    const WWindowPlacement p = ReadWindowPlacement(options, screen.width(), screen.height());

    QRect normal = UsableRect(p.Left, p.Top, p.Right, p.Bottom);
    if (!normal.isValid()) {
        // Worked out from the screen again, since p may mix stored numbers with defaults.
        const int top = screen.height() / 8;
        const int left = screen.width() / 8;
        normal = UsableRect(left, top, 7 * left, 7 * top);
    }
    // Set before the state, so that a window starting maximised has this rectangle to return to.
    if (normal.isValid()) window.setGeometry(normal);

    // Clears just these three bits and keeps any others; a ShowCmd other than maximised or
    // minimised therefore means normal.
    Qt::WindowStates state =
        window.windowState() & ~(Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen);
    if (p.ShowCmd == ShowCmdMaximized)
        state |= Qt::WindowMaximized;
    else if (p.ShowCmd == ShowCmdMinimized)
        state |= Qt::WindowMinimized;
    window.setWindowState(state);
}

void SaveWindowPlacement(WOptions& options, const QWidget& window)
{
    const QRect screen = PrimaryScreenRect();
    WWindowPlacement p = ReadWindowPlacement(options, screen.width(), screen.height());
    // Minimised is tested first because a window can carry both states at once; MaxX and MaxY then
    // keep their stored values.
    p.ShowCmd = window.isMinimized() ? ShowCmdMinimized
              : window.isMaximized() ? ShowCmdMaximized
                                     : ShowCmdNormal;
    QRect normal = window.normalGeometry();
    if (!normal.isValid()) normal = window.geometry();
    p.Left = normal.x();
    p.Top = normal.y();
    // QRect::right() would be one less (1679 for x 240 and width 1440), and the window would
    // shrink by a pixel with each save and restore.
    p.Right = normal.x() + normal.width();
    p.Bottom = normal.y() + normal.height();
    if (p.ShowCmd == ShowCmdMaximized) {
        const QPoint corner = window.frameGeometry().topLeft();
        p.MaxX = corner.x();
        p.MaxY = corner.y();
    }
    WriteWindowPlacement(options, p);
}

} // namespace kinloom
