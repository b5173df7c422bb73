// kinloom-cli islands FILE: the groups of individuals connected through
// families, ranked by size as the Islands tab shows them. A header row, then
// one row per island: its number (rank), individuals, families and the name
// of its first individual (the member with the lowest index).
//
//   --format text|tsv|csv|json   tab-separated by default
#include "cli/OpenCollection.h"
#include "analysis/CollectionAnalysis.h"
#include "cli/Command.h"
#include "cli/TerminalProgress.h"
#include "cli/Json.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Returns 2 for a wrong argument count, and 1 when the file does not open or the output could not
// be written.
int RunIslands(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 1) {
        err << "usage: kinloom-cli islands FILE [--format text|tsv|csv|json]\n";
        return 2;
    }
    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    // OpenCollection has already written the reason to err, so only the exit code is left to give.
    if (!opened) return 1;
    WABSCollection& collection = *opened;
    const WCollectionAnalysis& analysis = AnalysisOf(collection);
    CommandProgress().Begin("Finding islands");
    // Must come before the count and the per-rank queries below, which read its results. The Begin
    // and End calls around it bracket the progress display for this step.
    analysis.ComputeIslands(CommandProgress());
    CommandProgress().End();
    const int count = analysis.GetIslandCount();

    // Looks up the name for one rank when its row is written. A rank whose first individual cannot
    // be fetched gets an empty name, so the row still appears.
    auto firstName = [&](int rank) {
        auto person = collection.GetIndividual(analysis.GetIslandFirstIndividual(rank));
        return person ? person->GetFullName(true) : std::string();
    };
    if (args.Format() == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        json.Field("individuals", collection.GetIndividualCount());
        json.Field("families", collection.GetMarriageCount());
        json.Field("count", count);
        json.Key("islands");
        json.BeginArray();
        // Ranks start at 1 and include count. With no islands the loop does not run and the array
        // stays empty.
        for (int rank = 1; rank <= count; ++rank) {
            json.BeginObject();
            json.Field("number", rank);
            json.Field("individuals", analysis.GetIslandSize(rank));
            json.Field("families", analysis.GetIslandFamilyCount(rank));
            // JSON also carries the index of the first individual, which the table leaves out.
            json.Field("first", analysis.GetIslandFirstIndividual(rank));
            json.Field("name", firstName(rank));
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
        out << '\n';
    } else {
        // Only csv gets commas and CR LF line ends; text and tsv both take the tab and LF branch.
        const bool csv = args.Format() == "csv";
        const char separator = csv ? ',' : '\t';
        const char* end = csv ? "\r\n" : "\n";
        out << "Island" << separator << "Individuals" << separator << "Families" << separator << "First individual"
            << end;
        for (int rank = 1; rank <= count; ++rank) {
            // The name is free text that may hold a separator, so it alone passes through
            // TableField; the other cells are numbers.
            out << rank << separator << analysis.GetIslandSize(rank) << separator << analysis.GetIslandFamilyCount(rank)
                << separator << TableField(firstName(rank), csv) << end;
        }
    }
    // Flushing before the stream is tested brings out write errors still hidden in the buffer, so
    // a full disk gives exit code 1 instead of 0.
    out.flush();
    return out ? 0 : 1;
}

// Registration happens as a side effect of initialising this constant, which ties the name
// "islands" to RunIslands.
const bool registered = RegisterCommand({
    "islands",
    "islands FILE",
    "Prints the islands (groups of individuals connected through families), largest first: number, "
    "individuals, families and the first individual's name",
    &RunIslands,
    {},
    "Prints the islands, the groups of individuals connected through families,\n"
    "largest first as the Islands tab ranks them: one row per island with its\n"
    "number, individuals, families and the name of its first individual.\n"
    "\"kinloom-cli list FILE --island N\" lists the members of island N.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli islands family.ged\n"
    "  kinloom-cli islands family.ged --format csv > islands.csv\n",
});

} // namespace
} // namespace kinloom::cli
