#pragma once
// Sizes in pixels are meant at 96 logical pixels per inch; a few heights grow
// by a quarter when the screen runs at 120 or more.
#include <QGuiApplication>
#include <QScreen>

namespace kinloom {

inline bool IsLargeFonts()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen && screen->logicalDotsPerInch() >= 120.0;
}

// A height scaled for large fonts, rounded.
inline int ScaledForLargeFonts(int pixels)
{
    return IsLargeFonts() ? (pixels * 5 + 2) / 4 : pixels;
}

} // namespace kinloom
