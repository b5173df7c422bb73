#pragma once
// A report as a Rich Text document for word processors: the title, each
// group's caption in bold, and the rows as table rows whose cells sit where
// the report places them (1/96 inch = 15 twips); grey lines keep their
// shading and a band that starts a new page starts one. Every text is
// escaped: braces and backslashes cannot form control words, and characters
// beyond ASCII are written as Unicode escapes.
#include <ostream>
#include <string>
#include <string_view>

#include "reportlogic/ReportBand.h"

namespace kinloom {

// The text as RTF body text: \ { } escaped, non-ASCII as \uN? (negative N
// above 32767, surrogate pairs beyond the first plane), tabs as \tab, line
// breaks as \line, other control characters dropped.
std::string RtfEscape(std::string_view text);

void WriteRtfReport(WReportSource& source, std::ostream& out, const std::string& printedDate);

}  // namespace kinloom
