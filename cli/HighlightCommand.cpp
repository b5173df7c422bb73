// kinloom-cli highlight FILE COMBINATION: the individuals a combination of
// highlighting conditions picks out, as the Highlighted tab lists them. The
// group's description first, then one row per highlighted individual (index,
// identifier, name) in file order, then the count.
//
//   COMBINATION   conditions joined by ";A;" (AND) or ";O;" (OR), each an
//                 optional "-" (negated), the kind number and optionally ":"
//                 and its option: "2;A;-17:M", "21:17^2", "29:1SMITH"
//   --format text|tsv|csv|json
#include "cli/OpenCollection.h"
#include "cli/HighlightCommand.h"

#include "analysis/ColHLIterator.h"
#include "cli/Command.h"
#include "cli/Json.h"
#include "cli/TerminalProgress.h"
#include "highlight/HLCombination.h"
#include "highlight/HLGroup.h"
#include "highlight/HLNames.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kinloom::cli {

// Turns a combination of conditions into a highlight group and lists the individuals it picks out.
// The exported function wraps the core builder and translates its outcome into a group, an error
// text and an exit code. The command first checks the combination alone, then opens the file,
// builds the group through that function and lets an iterator collect the matches. The
// description, the rows and the count are then printed from the group and the iterator, which must
// both stay alive until the output is done.
std::unique_ptr<WHLGroup> BuildHighlightGroup(const WABSCollection& collection, const std::string& combination,
                                              std::string& error, int* exitCode)
{
    // The namespace must be written out: inside this function the plain name finds the function
    // itself and hides the core one.
    WCombinationBuild build = kinloom::BuildHighlightGroup(collection, combination);
    // 1 when the file cannot answer the question, otherwise 2 for a wrong combination. It is set
    // on success too, so it has a meaning only when no group is returned. A null pointer skips it.
    if (exitCode) *exitCode = build.FileCannotAnswer ? 1 : 2;
    // On success the caller's error text is left untouched.
    if (!build.Group) error = build.Error + NearestText(build.Nearest);
    // The group is a member of a local object, so it is not moved by itself on return, and a
    // unique_ptr cannot be copied.
    return std::move(build.Group);
}

namespace {

// Reports mistakes in two stages: those visible in the combination itself before opening, and
// those that depend on the file's contents after it.
int RunHighlight(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 2) {
        err << "usage: kinloom-cli highlight FILE COMBINATION [--format text|tsv|csv|json]\n";
        return 2;
    }
    const std::string& path = args.Positional[0];
    const std::string& combination = args.Positional[1];
    // A mistyped combination is told before the file is read.
    std::string numbered;
    WCombinationError mistake;
    // This pass serves as a check. The group below is built from the text as typed, not from the
    // numbered form.
    if (!ResolveCombination(combination, numbered, mistake)) {
        err << "kinloom-cli highlight: " << mistake.Message << NearestText(mistake.Nearest) << '\n';
        return kExitUsageError;
    }
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;

    std::string error;
    // Overwritten by the call below. It is returned only when no group came back.
    int failure = 1;
    std::unique_ptr<WHLGroup> group = BuildHighlightGroup(collection, combination, error, &failure);
    if (!group) {
        err << "kinloom-cli highlight: " << error << '\n';
        return failure;
    }
    const std::string description = group->GetDescription();
    // Begin and End enclose the construction of the list, which is handed the progress object.
    // Begin must therefore come before the constructor.
    CommandProgress().Begin("Highlighting");
    // The iterator gets plain pointers, while group and opened keep ownership. Both are declared
    // earlier and so outlive it.
    WColHLIterator list(group.get(), &collection, 0, CommandProgress());
    CommandProgress().End();
    const int count = list.GetCount();

    const std::string format = args.Format();
    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        json.Field("combination", combination);
        json.Field("description", description);
        json.Key("individuals");
        json.BeginArray();
        // Positions in the list run from 1 to count. The value found there is the individual's
        // index in the collection, and that index is what gets printed.
        for (int p = 1; p <= count; ++p) {
            const int ind = list.GetIndividualAt(p);
            auto person = collection.GetIndividual(ind);
            json.BeginObject();
            json.Field("index", ind);
            json.Field("id", person ? person->GetIDText() : std::string());
            json.Field("name", person ? person->GetFullName(true) : std::string());
            json.EndObject();
        }
        json.EndArray();
        // The count follows the array here, as it follows the rows in the text form.
        json.Field("count", count);
        json.EndObject();
        out << '\n';
    } else {
        const bool csv = format == "csv";
        const char separator = csv ? ',' : '\t';
        const char* end = csv ? "\r\n" : "\n";
        // The description is a record with a single field, so in CSV a comma in it leads to quotes
        // instead of a second column.
        out << TableField(description, csv) << end;
        for (int p = 1; p <= count; ++p) {
            const int ind = list.GetIndividualAt(p);
            auto person = collection.GetIndividual(ind);
            // An individual without a record keeps its row with two empty fields, so the number of
            // rows equals the count below.
            out << ind << separator << TableField(person ? person->GetIDText() : std::string(), csv) << separator
                << TableField(person ? person->GetFullName(true) : std::string(), csv) << end;
        }
        // The last line is a summary and not a row. A program reading the table has to drop the
        // first and the last line.
        out << "Highlighted: " << count << end;
    }
    // The flush makes delayed write errors visible, and these give exit code 1.
    out.flush();
    return out ? 0 : 1;
}

const bool registered = RegisterCommand({
    "highlight",
    "highlight FILE COMBINATION",
    "Prints the individuals a combination of highlighting conditions picks out (e.g. "
    "\"no-birth-date;A;-sex:M\"): its description, one row per individual (index, identifier, name), the count",
    &RunHighlight,
    {},
    "Prints the individuals a combination of highlighting conditions picks out, as\n"
    "the Highlighted tab lists them: the combination's description, one row per\n"
    "individual (index, identifier, name) in file order, then the count.\n"
    "\n"
    "COMBINATION joins up to ten conditions with \";A;\" (and) or \";O;\" (or). A\n"
    "condition is an optional \"-\" (negated), a condition name or number, and \":\"\n"
    "and its option when it takes one. \"kinloom-cli conditions\" lists the names,\n"
    "captions and option forms.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli highlight family.ged 'no-birth-date;A;-sex:M'\n"
    "  kinloom-cli highlight family.ged 'ancestors-of:17^2;O;surname:3Smi' --format json\n",
});

} // namespace
} // namespace kinloom::cli
