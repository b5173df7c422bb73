// kinloom-cli find FILE TEXT: the individuals the desktop program's find box
// reaches for a text, in the order Find Next steps through them. A header
// row, then one row per match: index, record id and name.
//
//   --by index|id|surname|given   what the text is (default surname):
//                 an index, a record id ("12" is I12 in a GEDCOM file),
//                 "Surname[, Given]" prefixes, or given-name prefix
//   --format text|tsv|csv|json    tab-separated by default
#include "cli/Command.h"
#include "cli/Json.h"
#include "cli/OpenCollection.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "search/FindController.h"

#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Looks up individuals by index, record id, surname or given name and prints the matches as a
// table or as JSON. The search word after --by is turned into a kind number, the file is opened,
// and the find controller returns the matching indexes in stepping order. Both output forms walk
// that list unchanged and build each row through the same lambda, so they agree in order and
// content. Finding nobody is not an error.
constexpr const char* kUsage = "usage: kinloom-cli find FILE TEXT [--by index|id|surname|given] "
                               "[--format text|tsv|csv|json]\n";

// Returns 0 for an unknown word, which the caller treats as a usage error, so no kind constant may
// be 0. The comparison is exact: "Surname" with a capital is refused.
int KindOf(const std::string& by)
{
    if (by == "index") return kFindIndex;
    if (by == "id") return kFindId;
    if (by == "surname") return kFindSurname;
    if (by == "given") return kFindGiven;
    return 0;
}

// The steps run in a fixed order: arguments, file, search, output. Each failure returns before the
// next step starts.
int RunFind(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    const int kind = KindOf(args.Option("by", "surname"));
    const std::string format = args.Format();
    // Number of arguments, kind and format are tested together, and each mistake gets the same
    // usage line before the file is opened.
    if (args.Positional.size() != 2 || kind == 0 ||
        (format != "text" && format != "tsv" && format != "csv" && format != "json")) {
        err << kUsage;
        return 2;
    }
    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;
    // The text is passed on as typed, since its meaning depends on the kind.
    const std::vector<int> matches =
        WFindController::ListMatches(collection, kind, args.Positional[1]);

    struct Row {
        int Index;
        std::string Id, Name;
    };
    // An index without a record still gives a row, with empty id and name, so the number of rows
    // matches the reported count.
    auto rowOf = [&](int ind) {
        auto person = collection.GetIndividual(ind);
        return Row{ind, person ? person->GetIDText() : std::string(),
                   person ? person->GetFullName(true) : std::string()};
    };
    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        json.Field("by", args.Option("by", "surname"));
        json.Field("text", args.Positional[1]);
        // With no match this is 0 and the array below is empty. The table forms then print just
        // the header row.
        json.Field("count", static_cast<int>(matches.size()));
        json.Key("matches");
        json.BeginArray();
        for (int ind : matches) {
            const Row row = rowOf(ind);
            json.BeginObject();
            json.Field("index", row.Index);
            json.Field("id", row.Id);
            json.Field("name", row.Name);
            json.EndObject();
        }
        json.EndArray();
        json.EndObject();
    } else {
        const bool csv = format == "csv";
        const char separator = csv ? ',' : '\t';
        const char* end = csv ? "\r\n" : "\n";
        out << "Index" << separator << "ID" << separator << "Name" << end;
        for (int ind : matches) {
            const Row row = rowOf(ind);
            // The index is a plain number and needs no quoting. In CSV a name with a comma, such
            // as "Smith, John", is put in quotes, and in the tab-separated form it stays as it is.
            out << row.Index << separator << TableField(row.Id, csv) << separator << TableField(row.Name, csv) << end;
        }
    }
    // A full disk or closed pipe may show only when the buffer is written, so the flush comes
    // before the test.
    out.flush();
    return out ? 0 : 1;
}

// The initializer runs before main() and its result is kept in a constant, because a call cannot
// stand alone at namespace level.
const bool registered = RegisterCommand({
    "find",
    "find FILE TEXT [--by index|id|surname|given]",
    "Prints the individuals the find box reaches for TEXT, in the order Find Next steps through them: "
    "index, record id and name (--by surname takes \"Surname[, Given]\" prefixes)",
    &RunFind,
    {"by"},
    "Prints the individuals the desktop program's find box reaches for TEXT, in\n"
    "the order Find Next steps through them: a header row, then one row per\n"
    "match with index, record id and name. Names are matched as prefixes,\n"
    "without regard to case or accents.\n"
    "\n"
    "Options:\n"
    "  --by KIND   what TEXT is (default surname):\n"
    "              index    the index of an individual in file order\n"
    "              id       a record id (\"12\" is I12 in a GEDCOM file)\n"
    "              surname  \"Surname[, Given]\" prefixes; \"Smith,\" is exactly Smith\n"
    "              given    a given-name prefix\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli find family.ged 'Smith, J'\n"
    "  kinloom-cli find family.ged Vic --by given --format json\n",
});

} // namespace
} // namespace kinloom::cli
