#pragma once
// A band's cells as rows of text, the way the document exporters (HTML, RTF)
// write them: cells whose tops are on the same line form one row, rows go top
// to bottom and cells left to right. Cells without text still take their
// place, so that columns stay in line with their heads.
#include <vector>

#include "reportlogic/ReportBand.h"

namespace kinloom {

using WBandRow = std::vector<const WReportCell*>;

std::vector<WBandRow> BandRows(const WReportBand& band);

// The text of a band's cells joined with blanks, in reading order (captions).
std::string BandText(const WReportBand& band);

}  // namespace kinloom
