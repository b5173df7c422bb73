// kinloom-cli list FILE: the List tab as text. A header row of column titles,
// then one row per individual in the list's order (file order, or sorted by
// one column). Rows are computed and written one at a time, so memory follows
// the file's size, not the output's.
//
//   --columns K,K,...   column names or kinds 1..68 (default: the List tab's
//                       columns); "kinloom-cli columns" lists them
//   --sort K[:desc]     sort by column K, descending with ":desc"
//   --reference ID      the individual relationship columns are computed
//                       against (#N or the record's identifier)
//   --highlighted COMBINATION   only the individuals a combination of
//                       highlighting conditions picks out, as the Highlighted
//                       tab lists them (the text form of "kinloom-cli highlight")
//   --island N          only island number N, as the view restricted to one
//                       island shows it
//   --format tsv|csv|json   tab-separated by default
#include "cli/OpenCollection.h"
#include "analysis/Attrib.h"
#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/KindNames.h"
#include "analysis/ListColumns.h"
#include "cli/Command.h"
#include "cli/HighlightCommand.h"
#include "cli/Json.h"
#include "cli/TerminalProgress.h"
#include "highlight/HLGroup.h"
#include "highlight/HLNames.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "model/Progress.h"
#include "model/IndividualId.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom::cli {
namespace {

// The message for a column that is no kind, with the nearest names.
std::string NotAColumn(const WKindListError& error)
{
    return "\"" + error.Piece + "\" is not a column name or number (1.." + std::to_string(kAttribKindCount) +
           "; kinloom-cli columns lists them)" + NearestText(error.Nearest);
}

// One row's cells in the chosen format. Model texts are UTF-8.
class RowWriter {
public:
    RowWriter(std::ostream& out, const std::string& format) : out_(out), json_(out), format_(format) {}

    void Begin(const std::string& path, const std::vector<int>& kinds, const std::vector<std::string>& titles,
               int count)
    {
        if (format_ == "json") {
            json_.BeginObject();
            json_.Field("file", path);
            json_.Field("count", count);
            json_.Key("columns");
            json_.BeginArray();
            for (std::size_t i = 0; i < kinds.size(); ++i) {
                json_.BeginObject();
                json_.Field("kind", kinds[i]);
                json_.Field("title", titles[i]);
                json_.EndObject();
            }
            json_.EndArray();
            json_.Key("rows");
            json_.BeginArray();
        } else {
            Row(titles);
        }
    }

    void Row(const std::vector<std::string>& cells)
    {
        if (format_ == "json") {
            json_.BeginArray();
            for (const std::string& cell : cells) json_.String(cell);
            json_.EndArray();
            return;
        }
        const bool csv = format_ == "csv";
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) out_ << (csv ? ',' : '\t');
            out_ << TableField(cells[i], csv);
        }
        out_ << (csv ? "\r\n" : "\n");
    }

    void End()
    {
        if (format_ == "json") {
            json_.EndArray();
            json_.EndObject();
            out_ << '\n';
        }
    }

private:
    std::ostream& out_;
    JsonWriter json_;
    std::string format_;
};

int RunList(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 1) {
        err << "usage: kinloom-cli list FILE [--columns LIST] [--sort COLUMN[:desc]] [--reference ID] "
               "[--highlighted COMBINATION] [--island N] [--format tsv|csv|json]\n";
        return 2;
    }
    std::string format = args.Format();
    if (format == "text") format = "tsv";

    std::vector<int> kinds;
    WKindListError bad;
    const std::string columnText = args.Option("columns", ReadColumnList(nullptr, kListColumnSet));
    if (!ParseAttribKindList(columnText, kinds, bad)) {
        err << "kinloom-cli list: " << NotAColumn(bad) << '\n';
        return 2;
    }
    // The column set reads numbers, as the settings store them.
    std::string columnList;
    for (const int kind : kinds) columnList += (columnList.empty() ? "" : ",") + std::to_string(kind);
    int sortKind = 0;
    bool descending = false;
    if (const std::string sort = args.Option("sort"); !sort.empty()) {
        std::string_view kindText = sort;
        if (const auto colon = kindText.find(':'); colon != std::string_view::npos) {
            const std::string_view direction = kindText.substr(colon + 1);
            if (direction != "desc" && direction != "asc") {
                err << "kinloom-cli list: the sort direction is asc or desc, not \"" << direction << "\"\n";
                return 2;
            }
            descending = direction == "desc";
            kindText = kindText.substr(0, colon);
        }
        std::vector<int> sortKinds;
        if (kindText.find(',') != std::string_view::npos || !ParseAttribKindList(kindText, sortKinds, bad)) {
            if (kindText.find(',') != std::string_view::npos) bad = {std::string(kindText), {}};
            err << "kinloom-cli list: --sort: " << NotAColumn(bad) << '\n';
            return 2;
        }
        sortKind = sortKinds[0];
    }
    if (args.Options.count("highlighted") != 0) {
        std::string numbered;
        WCombinationError mistake;
        if (!ResolveCombination(args.Option("highlighted"), numbered, mistake)) {
            err << "kinloom-cli list: --highlighted: " << mistake.Message << NearestText(mistake.Nearest) << '\n';
            return 2;
        }
    }

    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;

    int reference = 0;
    if (const std::string id = args.Option("reference"); !id.empty()) {
        reference = ResolveIndividualId(collection, id);
        if (reference == 0) {
            err << "kinloom-cli list: no individual \"" << id << "\" for --reference\n";
            return 1;
        }
    }

    // The List tab's column set, without a settings file (widths do not matter here).
    WListColumns columns(&collection, kListColumnSet.SetName, nullptr);
    columns.SetColumnList(columnList);
    columns.SetReferenceIndividual(reference);
    std::vector<std::string> titles;
    for (int c = 1; c <= columns.GetColumnCount(); ++c) {
        int sortState = 0;
        titles.push_back(columns.GetColumnTitle(c, false, sortState));
    }

    // The view restricted to one island, as the Islands tab selects it.
    if (const std::string island = args.Option("island"); !island.empty()) {
        CommandProgress().Begin("Finding islands");
        AnalysisOf(collection).ComputeIslands(CommandProgress());
        CommandProgress().End();
        const int islands = AnalysisOf(collection).GetIslandCount();
        const std::optional<int> rank = WholeNumberIn(island, 1, islands);
        if (!rank) {
            err << "kinloom-cli list: there is no island \"" << island << "\" (1.." << islands << ")\n";
            return 1;
        }
        AnalysisOf(collection).SelectIsland(*rank);
    }
    // Only the highlighted individuals of the view, as the Highlighted tab lists them.
    std::unique_ptr<WHLGroup> group;
    if (args.Options.count("highlighted") != 0) {
        std::string error;
        int failure = 1;
        group = BuildHighlightGroup(collection, args.Option("highlighted"), error, &failure);
        if (!group) {
            err << "kinloom-cli list: " << error << '\n';
            return failure;
        }
    }

    WTerminalProgress& progress = CommandProgress();
    if (group) progress.Begin("Highlighting");
    std::unique_ptr<WColSortIterator> list =
        group ? std::make_unique<WColHLIterator>(group.get(), &collection, 0, progress)
              : std::make_unique<WColSortIterator>(&collection, AnalysisOf(collection).GetViewCount());
    if (sortKind != 0) {
        progress.Begin("Sorting by " + GetAttribName(sortKind));
        std::unique_ptr<WAttrib> key = CreateAttribute(sortKind, &collection);
        key->SetReferenceIndividual(reference);
        list->SortBy(key.get(), true, progress);
        list->SetAscending(!descending);
    }
    progress.End();

    RowWriter writer(out, format);
    const int count = list->GetCount();
    writer.Begin(path, kinds, titles, count);
    std::vector<std::string> cells(titles.size());
    // Computed columns (relationships, ancestors) can take a while on a
    // large file; the line shows how far the rows are when they go to a file.
    progress.Begin("Writing rows", {}, true);
    for (int p = 1; p <= count; ++p) {
        const int ind = list->GetIndividualAt(p);
        for (std::size_t c = 0; c < cells.size(); ++c) cells[c] = columns.GetCellText(static_cast<int>(c) + 1, ind, 1);
        writer.Row(cells);
        if (p % 256 == 0) progress.Step(p, count);
    }
    progress.End();
    writer.End();
    out.flush();
    return out ? 0 : 1;
}

const bool registered = RegisterCommand({
    "list",
    "list FILE [--columns LIST] [--sort COLUMN[:desc]] [--reference ID] [--highlighted COMBINATION] [--island N]",
    "Prints the individuals as the List tab shows them: a row of column titles, then one row per "
    "individual (columns by name or number, as \"columns\" lists them); --highlighted keeps those a "
    "combination of conditions picks out, --island N those of island N",
    &RunList,
    {"columns", "sort", "reference", "highlighted", "island"},
    "Prints the individuals as the List tab shows them: a row of column titles,\n"
    "then one row per individual, tab-separated unless --format csv or json.\n"
    "Columns are named or numbered as \"kinloom-cli columns\" lists them.\n"
    "\n"
    "Options:\n"
    "  --columns LIST       columns, separated by \",\": names or numbers 1..68\n"
    "                       (default: index,id,surname-given,\n"
    "                       birth-or-christening-date,death-or-burial-date,lds,\n"
    "                       lds-baptism,lds-endowment,lds-sealed-to-parents,\n"
    "                       lds-sealed-to-spouse)\n"
    "  --sort COLUMN[:desc]  sort by one column, descending with \":desc\"\n"
    "  --reference ID       the individual (#N or identifier) the relationship and\n"
    "                       common-ancestor columns are computed against\n"
    "  --highlighted COMBINATION  only the individuals a combination of conditions\n"
    "                       picks out (see \"kinloom-cli highlight --help\")\n"
    "  --island N           only the members of island N\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli list family.ged --columns surname-given,birth-date,ancestors --sort birth-date:desc\n"
    "  kinloom-cli list family.ged --columns index,relationship --reference I1 --highlighted 'surname:2Smith'\n",
});

} // namespace
} // namespace kinloom::cli
