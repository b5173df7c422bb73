#pragma once
// The program's pictures, drawn in code so that they need no image plug-in
// and stay sharp at any size: the program icon and the toolbar icons.
#include <QIcon>

namespace kinloom {

enum class WToolIcon {
    Open,
    Back,
    Forward,
    Print,
    Directory,
    FileSearch,
    Highlighting,
    Islands,
    RawData,
    QuickFind,
    AdvancedFind,
    FindPrevious,
    FindNext,
    Reload,
};

QIcon ToolIcon(WToolIcon which);
// The same picture as app/kinloom.svg.
QIcon ProgramIcon();

} // namespace kinloom
