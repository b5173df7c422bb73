// kinloom-cli search DIR COMBINATION: every individual, in every genealogy
// file of a folder (and its sub-folders with --recursive), that a combination
// of highlighting conditions picks out, as the File Search page lists them.
// One row per individual (file, index, identifier, name), then the files that
// were skipped and why, then the counts.
//
//   --recursive   search the sub-folders too
//   --format text|tsv|csv|json
#include "cli/Command.h"
#include "cli/Json.h"
#include "cli/TerminalProgress.h"
#include "highlight/HLNames.h"
#include "model/FormatCount.h"
#include "search/FileSearch.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kinloom::cli {

namespace {

// Collects the hits; the progress line names the file being read.
class WSearchRows : public WFileSearchListener {
public:
    // Holds its own copies of the texts, since the rows are printed only after the whole search
    // has ended.
    struct Row {
        std::string File;
        int Index;
        std::string Id;
        std::string Name;
    };
    std::vector<Row> Rows;
    // The path last announced by FileStarted; the progress line reads it at each redraw.
    std::string Current;

    void FileStarted(const std::string& path) override { Current = path; }
    void LineAdded(const WFileSearchLine& line, int) override
    {
        // Only lines that carry an individual are kept. Skipped files are not gathered here; they
        // are taken from the summary that Run returns.
        if (line.Individual > 0) Rows.push_back(Row{line.Path, line.Individual, line.Id, line.Name});
    }
};

// Works in two phases: the search runs to its end and fills rows, then everything is written in
// the chosen format. Nothing reaches out before that, and memory grows with the number of hits.
int RunSearch(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 2) {
        err << "usage: kinloom-cli search DIR COMBINATION [--recursive] [--format text|tsv|csv|json]\n";
        return kExitUsageError;
    }
    const std::string& directory = args.Positional[0];
    const std::string& combination = args.Positional[1];
    std::string numbered;
    WCombinationError mistake;
    // Resolved here so that a mistake in the combination is reported before any folder is opened.
    // The resolved form in numbered goes no further; the request gets the text as the user typed
    // it.
    if (!ResolveCombination(combination, numbered, mistake)) {
        err << "kinloom-cli search: " << mistake.Message << NearestText(mistake.Nearest) << '\n';
        return kExitUsageError;
    }
    WFileSearchRequest request;
    std::string error;
    // Fills request.Directory, which is also what the JSON reports as "directory", while the error
    // message repeats the text the user gave.
    if (!WFileSearch::ResolveDirectory(directory, request.Directory, error)) {
        err << "kinloom-cli search: no folder \"" << directory << "\"\n";
        return kExitFileError;
    }
    request.Subfolders = args.HasFlag("recursive");
    request.Condition = combination;

    WSearchRows rows;
    WFileSearch search;
    WTerminalProgress& progress = CommandProgress();
    // The function keeps a reference to rows, so rows must live until End() lets go of it. Only
    // the last part of the path is shown: "/data/old/smith.ged" appears as "smith.ged".
    progress.Begin("Searching", [&rows] { return std::filesystem::path(rows.Current).filename().string(); });
    const WFileSearchSummary summary = search.Run(request, rows, progress);
    // Erases the progress line before the first row is written; on a shared terminal the two would
    // otherwise run together.
    progress.End();

    const std::string format = args.Format();
    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("directory", request.Directory.string());
        json.Field("combination", combination);
        json.Field("recursive", request.Subfolders);
        json.ArrayField("individuals", rows.Rows, [&json](const WSearchRows::Row& row) {
            json.Object([&] {
                json.Field("file", row.File);
                json.Field("index", row.Index);
                json.Field("id", row.Id);
                json.Field("name", row.Name);
            });
        });
        json.ArrayField("skipped", summary.Skipped, [&json](const WSkippedFile& skipped) {
            json.Object([&] {
                json.Field("file", skipped.Path);
                json.Field("reason", skipped.Reason);
            });
        });
        json.Field("filesSearched", summary.FilesSearched);
        json.Field("filesSkipped", static_cast<int>(summary.Skipped.size()));
        json.Field("hits", summary.Hits);
        json.EndObject();
    } else {
        // CSV takes commas and CR LF line ends, the tab-separated form tabs and LF. The same end
        // is used for the closing count lines, so one output never mixes line ends.
        const bool csv = format == "csv";
        const char separator = csv ? ',' : '\t';
        const char* end = csv ? "\r\n" : "\n";
        auto field = [csv](const std::string& text) { return TableField(text, csv); };
        for (const WSearchRows::Row& row : rows.Rows)
            out << field(row.File) << separator << row.Index << separator << field(row.Id) << separator
                << field(row.Name) << end;
        // The word "Skipped" in the first column, where a hit has its file path, tells these rows
        // apart.
        for (const WSkippedFile& skipped : summary.Skipped)
            out << "Skipped" << separator << field(skipped.Path) << separator << field(skipped.Reason) << end;
        out << "Files searched: " << summary.FilesSearched << end;
        out << "Files skipped: " << summary.Skipped.size() << end;
        out << "Hits: " << summary.Hits << end;
    }
    // Flushing first brings a failed write, for instance on a full disk, to light while the exit
    // code can still report it.
    out.flush();
    return out ? kExitSuccess : kExitFileError;
}

// Registers the command during static initialisation. "recursive" is read with HasFlag and takes
// no value, and the list in braces stays empty.
const bool registered = RegisterCommand({
    "search",
    "search DIR COMBINATION [--recursive]",
    "Searches every genealogy file of a folder for the individuals a combination of highlighting conditions "
    "picks out: one row per individual (file, index, identifier, name), the files skipped and why, the counts",
    &RunSearch,
    {},
    "Searches every genealogy file of the folder DIR (\".ged\", \".paf\", \".sub\"\n"
    "and \".xxx\", in that order; with --recursive also its sub-folders) for the\n"
    "individuals a combination of highlighting conditions picks out, as the File\n"
    "Search page does: one row per individual (the file's absolute path, index,\n"
    "identifier, name), in file order and then index order. A file that cannot be\n"
    "read is skipped, listed as \"Skipped\" with the reason, and the search goes\n"
    "on. The last lines count the files searched, the files skipped and the hits.\n"
    "\n"
    "COMBINATION is written as for \"kinloom-cli highlight\".\n"
    "\n"
    "Options:\n"
    "  --recursive       search the sub-folders too (a folder reached twice through\n"
    "                    links is searched once)\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli search ~/genealogy 'surname:2Kennedy' --recursive\n"
    "  kinloom-cli search . 'no-birth-date;A;-sex:M' --format json\n",
});

} // namespace
} // namespace kinloom::cli
