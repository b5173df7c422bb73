#pragma once
// A report as an HTML document: the title as the main heading, each group's
// caption as a heading, and the rows as tables of text, one table row per
// line of a band, under the group's column heads. Every text from the file is
// escaped, so nothing in it can become markup. The document is also
// well-formed XML.
#include <ostream>
#include <string>
#include <string_view>

#include "reportlogic/ReportBand.h"

namespace kinloom {

// The text safe inside an element or an attribute value: &, <, >, " and '
// as entities, control characters dropped, ill-formed UTF-8 replaced.
std::string HtmlEscape(std::string_view text);

// Reads the report from its first band. printedDate: the date text of the
// footer line.
void WriteHtmlReport(WReportSource& source, std::ostream& out, const std::string& printedDate);

}  // namespace kinloom
