#pragma once
// The small arrow pictures of the date dialog's step buttons.
#include <QIcon>

namespace kinloom {

// Arrows pointing left (direction < 0) or right, `count` of them (1 day,
// 2 month, 3 year; 0 for one arrow ending in a bar, the century), drawn in
// a square of the given side.
QIcon StepIcon(int direction, int count, bool bar, int side);

} // namespace kinloom
