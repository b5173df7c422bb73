#include "reportlogic/ReportRequest.h"

#include "model/ABSCollection.h"
#include "reportlogic/BandReport.h"
#include "reportlogic/InfoReport.h"
#include "reportlogic/IslandsReport.h"
#include "reportlogic/ListReport.h"

namespace kinloom {

namespace {

// A report with only its frame: the page header and footer.
class WFrameOnlyReport : public WBandReport {
public:
    using WBandReport::WBandReport;

protected:
    void Begin() override {}
    bool Produce() override { return false; }
};

std::string DefaultTitle(WReportKind kind)
{
    switch (kind) {
    case WReportKind::General: return "General File Information";
    case WReportKind::Individual: return "Individual Information";
    case WReportKind::Family: return "Family Group Information";
    case WReportKind::Pedigree: return "";
    case WReportKind::Descendants: return "Descendants";
    case WReportKind::List: return "List";
    case WReportKind::Highlighted: return "Highlighted List";
    case WReportKind::Islands: return "Islands";
    }
    return "";
}

bool NeedsIndividual(WReportKind kind)
{
    return kind == WReportKind::Individual || kind == WReportKind::Family || kind == WReportKind::Pedigree ||
           kind == WReportKind::Descendants;
}

}  // namespace

std::unique_ptr<WReportSource> CreateReport(const WReportRequest& request)
{
    const std::string title = DefaultTitle(request.Kind);
    const WABSCollection* file = request.Collection;
    if (!file || (NeedsIndividual(request.Kind) && !file->IsIndividualIndex(request.Individual)))
        return std::make_unique<WFrameOnlyReport>(file, title, request.FileName);

    switch (request.Kind) {
    case WReportKind::General:
        return std::make_unique<WInfoReport>(file, title, request.FileName);
    case WReportKind::List:
    case WReportKind::Highlighted: {
        WListReportOptions options;
        options.GreyLines = request.GreyLines;
        options.DividerLines = request.DividerLines;
        options.MarkHighlighted = request.Kind == WReportKind::List && request.MarkHighlighted;
        options.FontSize = request.FontSize;
        return std::make_unique<WListReport>(file, title, request.FileName, request.ListColumns, request.Ordering,
                                             request.Group, request.Kind == WReportKind::Highlighted, options);
    }
    case WReportKind::Islands:
        return std::make_unique<WIslandsReport>(file, title, request.FileName, request.GreyLines,
                                                request.DividerLines);
    default:
        break;
    }
    // Not built yet: the frame alone.
    return std::make_unique<WFrameOnlyReport>(file, title, request.FileName);
}

}  // namespace kinloom
