// kinloom-cli descendants FILE ID: the Descendants tab as text. A title row
// ("Descendants (N individuals)" and the column titles), then one row per
// person and marriage, indented two spaces per generation:
//
//   1 - John Smith [I1] + Mary Jones [I2] [1 of 2]<TAB>1900<TAB>...
//     2 - Ann Smith [I3]<TAB>...
//
// A person met again is one row ending in "(DUPLICATED)" and is not
// expanded (always, for someone who is their own ancestor).
//
//   --generations N   0..255, 0 (the default) for all generations
//   --repeat          list a person reached along several lines each time
//   --format json     the rows as objects
//
// The further columns are the Descendants tab's default set (65,67,19,59,60,29),
// each cell for the row's marriage.
#include "cli/OpenCollection.h"
#include "analysis/DesIterator.h"
#include "analysis/ListColumns.h"
#include "cli/Command.h"
#include "cli/Json.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"
#include "model/IndividualId.h"
#include "viewlogic/DescendantRows.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kinloom::cli {
namespace {

// Prints the descendants of one individual as an indented table or as JSON. The arguments are
// checked first, then the file is opened and ID is resolved to an index, where 0 means nobody. A
// chart iterator supplies the rows and a column list supplies the cells, and both work on the same
// open collection. Each row carries an individual and a marriage number, and this pair is what the
// column list needs to fill the cells. Usage errors end with 2, and file, lookup and output errors
// with 1.
int RunDescendants(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string format = args.Format();
    if (args.Positional.size() != 2 || (format != "text" && format != "tsv" && format != "json")) {
        err << "usage: kinloom-cli descendants FILE ID [--generations N] [--repeat] [--format json]\n";
        return 2;
    }
    int generations = 0;
    // An empty value counts as not given and leaves 0, which stands for all generations.
    if (const std::string text = args.Option("generations"); !text.empty()) {
        // The whole text must be a number within the limits: "3" gives 3, while "256", "3x" and
        // "+3" give none and end in exit code 2.
        const std::optional<int> number = WholeNumberIn(text, 0, WDesIterator::kMaxGenerations);
        if (!number) {
            err << "kinloom-cli descendants: --generations is a number from 0 (all) to 255, not \"" << text
                << "\"\n";
            return 2;
        }
        generations = *number;
    }
    const std::string& path = args.Positional[0];
    // Opening comes after the checks above, so a mistyped option is reported without reading the
    // file. OpenCollection is given err for its messages, so a failure here only returns.
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;
    // 0 is never a real individual here. An unknown ID gives exit code 1 rather than 2, because
    // the command line is well formed and the file lacks the person.
    const int root = ResolveIndividualId(collection, args.Positional[1]);
    if (root == 0) {
        err << "kinloom-cli descendants: no individual \"" << args.Positional[1] << "\" in " << path << '\n';
        return 1;
    }

    // The chart and the column list both get a pointer to the collection. They are declared after
    // its owner, so they are destroyed before it.
    WDesIterator chart;
    chart.SetCollection(&collection);
    // Start needs the collection set above, and the counts and rows are read after it.
    chart.Start(root, generations, args.HasFlag("repeat"));
    WListColumns columns(&collection, kDesColumnSet.SetName, nullptr);
    columns.SetColumnList(kDesColumnSet.DefaultColumns);
    // Taken after SetColumnList, since the count depends on the chosen columns. Columns are
    // numbered from 1 to this count.
    const int columnCount = columns.GetColumnCount();

    WDesRecord row;
    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        json.Field("root", root);
        json.Field("descendants", chart.GetDescendantCount());
        // JSON output carries the row limit as a field, so here no message goes to the error
        // stream.
        json.Field("truncated", chart.IsTruncated());
        json.Key("columns");
        json.BeginArray();
        for (int c = 1; c <= columnCount; ++c) {
            // GetColumnTitle takes this by name as its last argument. The value is not used in the
            // output.
            int sortState = 0;
            json.BeginObject();
            json.Field("kind", columns.GetColumnKind(c));
            json.Field("title", columns.GetColumnTitle(c, false, sortState));
            json.EndObject();
        }
        json.EndArray();
        json.Key("rows");
        json.BeginArray();
        // Rows are numbered from 1, and GetRow refills the same record until it returns false,
        // which ends the loop.
        for (int p = 1; chart.GetRow(p, row); ++p) {
            json.BeginObject();
            json.Field("generation", static_cast<int>(row.Generation));
            json.Field("individual", row.Individual);
            json.Field("name", collection.GetIndividualDisplayName(row.Individual));
            json.Field("marriage", static_cast<int>(row.MarriageNumber));
            json.Field("marriageCount", static_cast<int>(row.MarriageCount));
            json.Key("spouse");
            // A spouse index of 0 means that the row has none. The key is still written, with
            // null, so each row object has the same keys.
            if (row.Spouse != 0) {
                json.BeginObject();
                json.Field("individual", row.Spouse);
                json.Field("name", collection.GetIndividualDisplayName(row.Spouse));
                json.EndObject();
            } else {
                json.Null();
            }
            json.Field("repeated", row.Repeated != 0);
            json.Key("cells");
            // The cells stand in the order of the "columns" array above, so a reader matches them
            // by position. The marriage number gives each marriage of one person its own cells.
            json.BeginArray();
            for (int c = 1; c <= columnCount; ++c)
                json.String(columns.GetCellText(c, row.Individual, row.MarriageNumber));
            json.EndArray();
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();  // ends the line too
    } else {
        out << "Descendants (" << chart.GetDescendantCount() << " individuals)";
        // A tab goes before each title, as before each cell below, so the title row and the data
        // rows have the same number of fields.
        for (int c = 1; c <= columnCount; ++c) {
            int sortState = 0;
            out << '\t' << TsvField(columns.GetColumnTitle(c, false, sortState));
        }
        out << '\n';
        for (int p = 1; chart.GetRow(p, row); ++p) {
            // Generation 2 gets four blanks. The indent is added outside TsvField and belongs to
            // the first field, so a reader of the table must strip it.
            out << std::string(static_cast<std::size_t>(row.Generation) * 2, ' ') << TsvField(DescendantNameText(collection, row));
            for (int c = 1; c <= columnCount; ++c)
                out << '\t' << TsvField(columns.GetCellText(c, row.Individual, row.MarriageNumber));
            out << '\n';
        }
        // The notice goes to the error stream so that the table itself stays free of other text. A
        // cut chart does not change the exit code.
        if (chart.IsTruncated())
            err << "kinloom-cli descendants: the chart was cut at " << WDesIterator::kMaxRows << " rows\n";
    }
    out.flush();
    return out ? 0 : 1;
}

// "generations" is listed because it takes a value. "repeat" is not, which makes it a flag that
// HasFlag can find.
const bool registered = RegisterCommand({
    "descendants",
    "descendants FILE ID [--generations N] [--repeat]",
    "Prints the descendants chart of ID (#N or the record's identifier): one row per person and marriage, "
    "indented by generation, with the Descendants tab's default columns",
    &RunDescendants,
    {"generations"},
    "Prints the descendants chart of the individual ID (#N for the N-th individual,\n"
    "or the record's identifier) as the Descendants tab shows it: one row per\n"
    "person and marriage, indented two spaces per generation, followed by the\n"
    "tab's columns. A person met again is one row ending in \"(DUPLICATED)\".\n"
    "\n"
    "Options:\n"
    "  --generations N   how many generations, 0..255; 0 (the default) for all\n"
    "  --repeat          list a person reached along several lines each time\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli descendants family.ged I1 --generations 3\n"
    "  kinloom-cli descendants family.paf '#12' --format json\n",
});

} // namespace
} // namespace kinloom::cli
