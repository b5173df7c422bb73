// kinloom-cli relation FILE REF ID: how the individual ID is related by blood
// to the reference REF ("Father" when ID is REF's father), and the common
// ancestor the relationship goes through. IDs are "#N" for the N-th
// individual of the file, otherwise the record's identifier (the GEDCOM
// cross-reference without its at-signs, a PAF RIN).
//
//   Relationship: 1st Cousin
//   Common ancestor: John Smith [I1]
//
// The relationship is empty when the two share no ancestor; the common
// ancestor is empty also when it is REF or ID itself.
#include "cli/OpenCollection.h"
#include "analysis/RelationShipCalc.h"
#include "cli/Command.h"
#include "cli/Json.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"
#include "model/IndividualId.h"

#include <filesystem>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

void PersonField(JsonWriter& json, const char* key, const WABSCollection& collection, int ind)
{
    json.Key(key);
    if (ind == 0) return json.Null();
    json.BeginObject();
    json.Field("index", ind);
    json.Field("name", collection.GetIndividualDisplayName(ind));
    json.EndObject();
}

int RunRelation(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string format = args.Format();
    if (args.Positional.size() != 3 || (format != "text" && format != "json")) {
        err << "usage: kinloom-cli relation FILE REF ID [--format json]   (REF, ID: #N or the record's identifier)\n";
        return 2;
    }
    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;

    int ids[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        const std::string& id = args.Positional[static_cast<std::size_t>(i) + 1];
        ids[i] = ResolveIndividualId(collection, id);
        if (ids[i] == 0) {
            err << "kinloom-cli relation: no individual \"" << id << "\" in " << path << '\n';
            return 1;
        }
    }
    const int reference = ids[0];
    const int other = ids[1];

    WRelCalc calc(&collection);
    const std::string relationship = calc.GetRelationship(reference, other);
    const std::string ancestorName = calc.GetCommonAncestorName(reference, other, true);

    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        PersonField(json, "reference", collection, reference);
        PersonField(json, "other", collection, other);
        json.Field("relationship", relationship);
        const bool found = calc.GetCommonAncestor() != 0;
        PersonField(json, "commonAncestor", collection, found ? calc.GetCommonAncestor() : 0);
        json.Key("referenceGenerations");
        if (found) json.Number(static_cast<long long>(calc.GetReferenceGenerations()));
        else json.Null();
        json.Key("otherGenerations");
        if (found) json.Number(static_cast<long long>(calc.GetOtherGenerations()));
        else json.Null();
        json.EndObject();  // ends the line too
    } else {
        out << "Relationship: " << relationship << '\n';
        out << "Common ancestor: " << ancestorName << '\n';
    }
    out.flush();
    return out ? 0 : 1;
}

const bool registered = RegisterCommand({
    "relation",
    "relation FILE REF ID",
    "Prints how ID is related by blood to REF (\"Father\", \"1st Cousin\", \"2C1R\") and their common "
    "ancestor's name (REF, ID: #N for the N-th individual, or the record's identifier)",
    &RunRelation,
    {},
    "Prints how the individual ID is related by blood to REF (\"Father\", \"1st\n"
    "Cousin\", \"2C1R\") and the name of their common ancestor. REF and ID are #N\n"
    "for the N-th individual or the record's identifier.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli relation family.ged I1 I52\n"
    "  kinloom-cli relation family.ged '#1' '#52' --format json\n",
});

} // namespace
} // namespace kinloom::cli
