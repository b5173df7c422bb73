#pragma once
// kinloom --report KIND [--person ID] [--marriage K] [--highlight COMBINATION]
//         --output FILE GEDFILE
// makes one report without a window, for people who make many at once: the
// file is loaded, the report built with the options of the print dialog as
// the settings hold them, and saved in the format of the output's extension
// (.pdf, .htm/.html, .rtf, .jpg, .bmp, .svg). Works on the offscreen platform.
#include <iosfwd>

#include "app/LaunchArgs.h"

namespace kinloom {

class WOptions;

// The usage text of the desktop program (--help).
const char* DesktopUsageText();

// Runs the report the arguments ask for; the exit status: 0 done, 1 the
// file could not be read or the output written, 2 a wrong argument (kind,
// person, marriage, output name). Messages go to err.
int RunReportCommand(const WLaunchArgs& args, WOptions& options, std::ostream& out, std::ostream& err);

}  // namespace kinloom
