#pragma once
// Reading a report's band stream in tests: every band, and the texts of its
// cells in reading order.
#include <string>
#include <vector>

#include "reportlogic/ReportBand.h"
#include "reportlogic/ReportRequest.h"

namespace kinloom::test {

std::vector<WReportBand> AllBands(WReportSource& report);
std::vector<WReportBand> AllBands(const WReportRequest& request);
// The band's cell texts joined with "|".
std::string BandText(const WReportBand& band);
// Every band's text, one per band.
std::vector<std::string> BandTexts(const std::vector<WReportBand>& bands);
// The bands of one kind.
std::vector<WReportBand> BandsOfKind(const std::vector<WReportBand>& bands, WReportBandKind kind);
// Every cell text of every band, in stream order.
std::vector<std::string> CellTexts(const std::vector<WReportBand>& bands);

}  // namespace kinloom::test
