/*
 * Turns parsed launch arguments into one saved report, with no window. RunReportCommand first
 * checks what can be judged without the genealogy file (kind, output name, folder), then loads the
 * collection, then checks what depends on it (person, marriage, highlight conditions). It fills a
 * report request from those choices and the stored options, builds the report from it and hands
 * that to the exporter. The request holds plain pointers into the collection, column sets and
 * group, so these live as locals until the function returns. Written file names go to one stream
 * and messages to the other.
 */
#include "reports/ReportCommand.h"

#include <charconv>
#include <filesystem>
#include <memory>
#include <ostream>

#include "analysis/ListColumns.h"
#include "app/Options.h"
#include "app/OptionsColumnSettings.h"
#include "app/QtText.h"
#include "highlight/HLGroup.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "model/IndividualId.h"
#include "model/Progress.h"
#include "reportlogic/PrintDialogModel.h"
#include "reports/ReportExport.h"

namespace kinloom {

namespace {

// Builds a column set from the list the settings hold for it, falling back to the set's default
// columns when reading or applying that list throws WError. The set is handed pointers to the
// collection and the settings, so the caller keeps both alive for as long as the set is in use.
std::unique_ptr<WListColumns> ColumnSet(WABSCollection& collection, WColumnSettings& settings, const WColumnSetInfo& info)
{
    auto set = std::make_unique<WListColumns>(&collection, info.SetName, &settings);
    try {
        set->SetColumnList(ReadColumnList(&settings, info));
    } catch (const WError&) {
        set->SetColumnList(info.DefaultColumns);  // a damaged list in the settings
    }
    return set;
}

}  // namespace

// The kinds and extensions are spelled out here by hand, while ReportKindFromName and
// ExportFormatFromPath decide what is accepted. A new kind or format therefore needs this text
// changed too, as does the list in the no-format message below.
const char* DesktopUsageText()
{
    return "Usage: kinloom [--person ID] [--tab NAME] [--highlight COMBINATION] [FILE]\n"
           "       kinloom --report KIND [--person ID] [--marriage K] [--highlight COMBINATION]\n"
           "               --output OUTFILE FILE\n"
           "\n"
           "Opens FILE (GEDCOM or PAF) in the Kinloom window, makes ID active (#N for the N-th\n"
           "individual, or the record's identifier), highlights the individuals the combination\n"
           "of conditions selects (joined by \";A;\" and \";O;\") and shows the tab NAME\n"
           "(general, individual, family, pedigree, descendants, list, highlighted, islands,\n"
           "sources, internet).\n"
           "\n"
           "--report saves one report of FILE without opening a window and exits:\n"
           "  KIND       general, individual, family, pedigree, descendants, list, highlighted\n"
           "             or islands\n"
           "  --person   the person reports' subject (default: the file's first individual)\n"
           "  --marriage the marriage (1, 2, ...) the family and pedigree reports show\n"
           "             (default: the first)\n"
           "  --highlight the individuals the highlighted report lists and the list marks\n"
           "  --output   the file written; its extension gives the format: .pdf, .htm or\n"
           "             .html, .rtf, .jpg (one image per page), .bmp, .svg (one per page)\n"
           "  The report options are those of the Print dialog, as last saved. Without a\n"
           "  display, set QT_QPA_PLATFORM=offscreen (kinloom sets it when it is unset).\n"
           "  Exit status: 0 written, 1 the file could not be read or the output written,\n"
           "  2 a wrong argument.\n"
           "\n"
           "  --help     shows this text\n";
}

int RunReportCommand(const WLaunchArgs& args, WOptions& options, std::ostream& out, std::ostream& err)
{
    // The first problem ends the run, so one message is printed even when several arguments are
    // wrong.
    for (const QString& problem : args.Problems) {
        err << "kinloom: " << ToCoreText(problem) << "\n";
        return 2;
    }
    WReportKind kind = WReportKind::General;
    if (!ReportKindFromName(ToCoreText(args.Report), kind)) {
        err << "kinloom: unknown report \"" << ToCoreText(args.Report) << "\"; KIND is one of " << ReportKindNames()
            << "\n";
        return 2;
    }
    if (args.Output.isEmpty()) {
        err << "kinloom: --report needs --output FILE\n";
        return 2;
    }
    const std::string output = ToPath(args.Output);
    const WExportFormat format = ExportFormatFromPath(output);
    if (format == WExportFormat::None) {
        err << "kinloom: the output \"" << output
            << "\" has no report format; name it .pdf, .htm, .html, .rtf, .jpg, .bmp or .svg\n";
        return 2;
    }
    // A bare name such as "tree.pdf" has an empty parent path and means the current folder, so it
    // skips the check. Passing ec makes a failing lookup answer false instead of throwing.
    const std::filesystem::path folder = std::filesystem::path(output).parent_path();
    std::error_code ec;
    if (!folder.empty() && !std::filesystem::is_directory(folder, ec)) {
        err << "kinloom: the folder \"" << folder.string() << "\" of the output does not exist\n";
        return 2;
    }
    if (args.File.isEmpty()) {
        err << "kinloom: --report needs the genealogy FILE to report on\n";
        return 2;
    }
    const std::string path = ToPath(args.File);
    // From here a bad input file gives status 1, whereas a missing FILE argument above gives 2.
    if (!std::filesystem::is_regular_file(path, ec)) {
        err << "kinloom: The file: " << path << " does not exist.\n";
        return 1;
    }

    WModelOptions model;
    FillModelOptions(options, model);
    WCreateResult created = CreateCollection(path, 0, model);
    if (!created.Collection) {
        err << "kinloom: " << created.ErrorText << "\n";
        return 1;
    }
    WABSCollection& collection = *created.Collection;
    if (!collection.Load(SilentProgress())) {
        err << "kinloom: the file " << path << " was not loaded\n";
        return 1;
    }
    // Done before any marriage is picked, so that --marriage K and the default of 1 count in the
    // sorted order.
    collection.SortMarriages();

    WReportRequest request;
    request.Kind = kind;
    request.Collection = &collection;
    request.FileName = path;
    // Individuals are numbered from 1; 0 stands for a file without any.
    request.Individual = collection.GetIndividualCount() > 0 ? 1 : 0;
    if (!args.Person.isEmpty()) {
        request.Individual = ResolveIndividualId(collection, ToCoreText(args.Person));
        if (request.Individual <= 0) {
            err << "kinloom: no individual \"" << ToCoreText(args.Person) << "\" in " << path << "\n";
            return 2;
        }
    }
    // Stays 0 when there is no individual, which makes the default marriage 0 and refuses every
    // --marriage value.
    int marriages = 0;
    if (auto person = collection.GetIndividual(request.Individual)) marriages = person->GetMarriageCount();
    request.Marriage = marriages > 0 ? 1 : 0;
    if (!args.Marriage.isEmpty()) {
        const std::string text = ToCoreText(args.Marriage);
        int k = 0;
        const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), k);
        // The whole text must be a number in range. With two marriages, "2" passes; "2x" stops
        // before the end of the text, "0" and "3" are out of range, and a number too large for an
        // int sets the error code.
        if (problem != std::errc() || end != text.data() + text.size() || k < 1 || k > marriages) {
            err << "kinloom: --marriage " << text << ": the individual has " << marriages
                << (marriages == 1 ? " marriage" : " marriages") << "\n";
            return 2;
        }
        request.Marriage = k;
    }

    // Declared before the two column sets that point to it, so it is destroyed after them.
    WOptionsColumnSettings settings(options);
    const std::unique_ptr<WListColumns> listColumns = ColumnSet(collection, settings, kListColumnSet);
    const std::unique_ptr<WListColumns> desColumns = ColumnSet(collection, settings, kDesColumnSet);
    std::unique_ptr<WHLGroup> group;
    if (!args.Highlight.isEmpty()) {
        group = std::make_unique<WHLGroup>(&collection);
        // Set before the condition string, so that messages raised while it is taken in reach err
        // as well.
        group->SetMessageHandler([&err](const std::string& message) { err << "kinloom: " << message << "\n"; });
        try {
            group->SetConditionString(ToCoreText(args.Highlight));
        } catch (const WError& error) {
            err << "kinloom: --highlight: " << error.what() << "\n";
            return 2;
        }
        // Follows the setting of the conditions and precedes the report, which reads the group
        // through the request. Without --highlight the group stays null.
        group->Recalculate();
    }

    request.UseLDS = options.GetBool("UseLDS");
    request.FamBirChr = options.GetBool("FamBirChr");
    request.IncludeNotes = options.GetBool("IndNotes");
    // The setting stores the opposite choice, a single sheet, hence the negation.
    request.Cascading = !options.GetBool("Ped_Single");
    // Stored numbers are forced into the range the report is given, so a damaged setting cannot
    // pass through: a DesColW of 80 becomes 54, one of 5 becomes 18.
    request.DesIndent = std::clamp(options.GetInt("DesIndent"), 1, 32);
    request.DesGenerationLimit = std::clamp(options.GetInt("DesGenLimit"), 0, 255);
    request.DesRepeatIndividuals = options.GetBool("DesRepDups");
    request.DesPrintColumns = options.GetBool("DesPC");
    request.DesColumnWidth = std::clamp(options.GetInt("DesColW"), 18, 54);
    request.DesDividerLines = options.GetBool("DesDLines");
    request.DesColumns = desColumns.get();
    request.ListColumns = listColumns.get();
    request.Group = group.get();
    request.FontSize = options.GetInt("FontSize");
    const bool list = kind == WReportKind::List;
    const bool highlighted = kind == WReportKind::Highlighted;
    request.MarkHighlighted = list && options.GetBool("List_HL");
    // Three reports keep their own grey and divider settings. Any kind other than list and
    // highlighted reads the Island pair, so the flags are filled in for the person reports too.
    request.GreyLines = options.GetBool(list ? "List_Grey" : highlighted ? "HL_Grey" : "Island_Grey");
    request.DividerLines = options.GetBool(list ? "List_Divider" : highlighted ? "HL_Divider" : "Island_Divider");

    // Created last, so it is destroyed before the group, columns and collection its request points
    // to.
    std::unique_ptr<WReportSource> report = CreateReport(request);
    const WExportResult result = ExportReport(*report, format, args.Output);
    if (!result.Ok) {
        err << "kinloom: " << ToCoreText(result.Error) << "\n";
        return 1;
    }
    // One name per line: several for a multi-page image or SVG report, otherwise one.
    for (const QString& file : result.Files) out << ToPath(file) << "\n";
    return 0;
}

}  // namespace kinloom
