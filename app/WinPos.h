#pragma once
// The main window's placement, kept as nine integers in section "General":
// how it was shown (1 normal, 2 minimised, 3 maximised), the minimised and
// maximised positions, and the normal rectangle (right and bottom exclusive).
// Restored when the window is first shown, saved when it closes.
#include "app/Options.h"

class QWidget;

namespace kinloom {

enum : int { ShowCmdNormal = 1, ShowCmdMinimized = 2, ShowCmdMaximized = 3 };

struct WWindowPlacement {
    int ShowCmd = ShowCmdMaximized;
    int MinX = -1;
    int MinY = -1;
    int MaxX = 0;
    int MaxY = 0;
    int Top = 0;
    int Left = 0;
    int Bottom = 0;
    int Right = 0;
};

// The stored placement with the defaults for what is missing: Top and Left
// an eighth of the screen, Bottom and Right seven times the Top and Left read.
WWindowPlacement ReadWindowPlacement(const WOptions& options, int screenWidth, int screenHeight);
void WriteWindowPlacement(WOptions& options, const WWindowPlacement& placement);

// Gives the window the stored normal geometry and window state; the window
// takes the state when it is next shown. A stored rectangle that is empty or
// lies on no screen is replaced by the default one.
void RestoreWindowPlacement(const WOptions& options, QWidget& window);
// Stores the window's current placement. The window system owns the
// minimised position, so MinX and MinY are kept as read; MaxX and MaxY take
// the frame's corner when the window is maximised.
void SaveWindowPlacement(WOptions& options, const QWidget& window);

} // namespace kinloom
