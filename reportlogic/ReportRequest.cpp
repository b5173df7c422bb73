/*
 * Picks the report builder for a request and copies into it the options that builder uses.
 * CreateReport first rules out requests that lack their collection or person, so the cases after
 * that check may dereference the collection freely. A marriage number becomes a family index
 * through ChosenFamily, with 0 standing for no family. Builders receive the request's pointers as
 * they are, so what these point to must stay alive while bands are pulled.
 */
#include "reportlogic/ReportRequest.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "reportlogic/BandReport.h"
#include "reportlogic/DescendantsReport.h"
#include "reportlogic/FamilyReport.h"
#include "reportlogic/IndividualReport.h"
#include "reportlogic/InfoReport.h"
#include "reportlogic/IslandsReport.h"
#include "reportlogic/ListReport.h"
#include "reportlogic/PedigreeReport.h"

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

// The pedigree and descendants builders are not given this title, so for those two kinds it
// appears only on the frame-only report.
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

// The family of the individual's k-th marriage (1-based); 0 for none.
int ChosenFamily(const WABSCollection& file, int ind, int k)
{
    // The number comes from a list selection and may not suit this person: with one marriage, k =
    // 1 gives that family's index, while k = 0 or k = 2 gives 0. The family index itself is
    // checked too, so callers get a usable index or 0.
    if (k <= 0) return 0;
    auto person = file.GetIndividual(ind);
    if (!person || k > person->GetMarriageCount()) return 0;
    const int fam = person->GetMarriage(k);
    return file.IsMarriageIndex(fam) ? fam : 0;
}

}  // namespace

std::unique_ptr<WReportSource> CreateReport(const WReportRequest& request)
{
    const std::string title = DefaultTitle(request.Kind);
    const WABSCollection* file = request.Collection;
    // The null test has to come first, since the index test calls through the pointer. The
    // frame-only report is handed the collection even when it is null.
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
        // Marks apply to the full list only; in the highlighted list the same group decides who is
        // listed, so a set flag is ignored there.
        options.MarkHighlighted = request.Kind == WReportKind::List && request.MarkHighlighted;
        options.FontSize = request.FontSize;
        return std::make_unique<WListReport>(file, title, request.FileName, request.ListColumns, request.Ordering,
                                             request.Group, request.Kind == WReportKind::Highlighted, options);
    }
    case WReportKind::Islands:
        return std::make_unique<WIslandsReport>(file, title, request.FileName, request.GreyLines,
                                                request.DividerLines);
    case WReportKind::Pedigree: {
        WPedigreeReportOptions options;
        options.Cascading = request.Cascading;
        options.UseLDS = request.UseLDS;
        options.FamBirChr = request.FamBirChr;
        return std::make_unique<WPedigreeReport>(file, request.FileName, request.Individual,
                                                 ChosenFamily(*file, request.Individual, request.Marriage), options);
    }
    case WReportKind::Descendants: {
        WDescendantsReportOptions options;
        options.Indent = request.DesIndent;
        options.GenerationLimit = request.DesGenerationLimit;
        options.RepeatIndividuals = request.DesRepeatIndividuals;
        options.PrintColumns = request.DesPrintColumns;
        options.ColumnWidth = request.DesColumnWidth;
        options.DividerLines = request.DesDividerLines;
        return std::make_unique<WDescendantsReport>(file, request.FileName, request.Individual, request.DesColumns,
                                                    options);
    }
    case WReportKind::Family: {
        const int fam = ChosenFamily(*file, request.Individual, request.Marriage);
        // GetSpouse is asked only once ChosenFamily has accepted the marriage number. Without a
        // family both values are 0 and the report is still built, for the individual alone.
        const int spouse = fam ? file->GetSpouse(request.Individual, request.Marriage) : 0;
        WFamilyReportOptions options;
        options.UseLDS = request.UseLDS;
        return std::make_unique<WFamilyReport>(file, title, request.FileName, request.Individual, spouse, fam,
                                               options);
    }
    case WReportKind::Individual: {
        WIndividualReportOptions options;
        options.IncludeNotes = request.IncludeNotes;
        options.UseLDS = request.UseLDS;
        return std::make_unique<WIndividualReport>(file, title, request.FileName, request.Individual, options);
    }
    }
    // Reached only by a value outside the enumeration; it keeps the promise that the result is
    // never null.
    return std::make_unique<WFrameOnlyReport>(file, title, request.FileName);
}

}  // namespace kinloom
