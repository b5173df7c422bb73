// kinloom-cli pedigree FILE ID: the ancestors of ID as a pedigree chart numbers
// them: 1 the person, 2 the father, 3 the mother, 2k the father and 2k + 1 the
// mother of number k. One row per number that holds a person:
//
//   Number<TAB>Generation<TAB>ID<TAB>Name<TAB>Born<TAB>Died<TAB>Same as
//   1<TAB>0<TAB>I1<TAB>John /Smith/<TAB>1 Jan 1900<TAB>3 Mar 1950<TAB>
//
// Born and died fall back to christening and burial in "[" "]". A person met
// again (cousins who married, or a file where someone is their own
// ancestor) is listed at every number they hold, with "Same as" naming the
// first one, where their own ancestors are listed.
//
//   --generations N   generations above the person, 1..62 (default 4)
//   --format json     the same as one object
#include "cli/Command.h"
#include "model/IndividualId.h"
#include "cli/Json.h"
#include "cli/OpenCollection.h"
#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "viewlogic/FamilyGroup.h"
#include "viewlogic/PedigreeChart.h"

#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

std::string Field(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

int RunPedigree(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string format = args.Format();
    if (args.Positional.size() != 2 || (format != "text" && format != "tsv" && format != "json")) {
        err << "usage: kinloom-cli pedigree FILE ID [--generations N] [--format json]\n";
        return 2;
    }
    int generations = 4;
    if (const std::string text = args.Option("generations"); !text.empty()) {
        const std::optional<int> number = WholeNumberIn(text, 1, 62);
        if (!number) {
            err << "kinloom-cli pedigree: --generations is a number from 1 to 62, not \"" << text << "\"\n";
            return 2;
        }
        generations = *number;
    }
    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    const WABSCollection& c = *opened;
    const int subject = ResolveIndividualId(c, args.Positional[1]);
    if (subject == 0) {
        err << "kinloom-cli pedigree: no individual \"" << args.Positional[1] << "\" in " << path << '\n';
        return 1;
    }
    const std::vector<WAncestorEntry> entries = NumberAncestors(c, subject, generations);
    JsonWriter json(out);
    if (format == "json") {
        json.BeginObject();
        json.Field("file", path);
        json.Field("generations", generations);
        json.Key("ancestors");
        json.BeginArray();
    } else {
        out << "Number\tGeneration\tID\tName\tBorn\tDied\tSame as\n";
    }
    for (const WAncestorEntry& e : entries) {
        auto person = c.GetIndividual(e.Individual);
        const std::string id = person ? person->GetIDText() : std::string();
        const std::string name = c.GetIndividualName(e.Individual);
        const std::string born = DateWithStandIn(c, e.Individual, kEventBirth, kEventChristening, true);
        const std::string died = DateWithStandIn(c, e.Individual, kEventDeath, kEventBurial, true);
        if (format == "json") {
            json.BeginObject();
            json.Field("number", static_cast<long long>(e.Number));
            json.Field("generation", e.Generation);
            json.Field("index", e.Individual);
            json.Field("id", id);
            json.Field("name", name);
            json.Field("born", born);
            json.Field("died", died);
            json.Key("sameAs");
            if (e.SameAs != 0)
                json.Number(static_cast<long long>(e.SameAs));
            else
                json.Null();
            json.EndObject();
        } else {
            out << e.Number << '\t' << e.Generation << '\t' << Field(id) << '\t' << Field(name) << '\t' << Field(born)
                << '\t' << Field(died) << '\t';
            if (e.SameAs != 0) out << e.SameAs;
            out << '\n';
        }
    }
    if (format == "json") {
        json.EndArray();
        json.EndObject();
    }
    out.flush();
    return out ? 0 : 1;
}

const bool registered = RegisterCommand({
    "pedigree",
    "pedigree FILE ID [--generations N]",
    "Prints the ancestors of ID (#N or the record's identifier) numbered as a pedigree chart numbers them "
    "(1 the person, 2 the father, 3 the mother, ...), 4 generations up by default",
    &RunPedigree,
    {"generations"},
    "Prints the ancestors of the individual ID (#N for the N-th individual, or the\n"
    "record's identifier) numbered as the pedigree chart numbers them: 1 is the\n"
    "person, 2 the father, 3 the mother, 2n and 2n+1 the parents of n. One row\n"
    "each with number, generation, identifier, name and life dates; a person\n"
    "met again along another line is shown once more as \"Same as N\".\n"
    "\n"
    "Options:\n"
    "  --generations N   generations above the person, 1..62 (default 4)\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli pedigree family.ged I1\n"
    "  kinloom-cli pedigree family.paf '#12' --generations 6 --format json\n",
});

} // namespace
} // namespace kinloom::cli
