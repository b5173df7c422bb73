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
#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "highlight/HLString.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/CollectionFactory.h"
#include "model/Error.h"

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace kinloom::cli {

namespace {

// The individual a kind's option names, or -1 for kinds that name none.
int OptionIndividualOf(int kind, const std::string& option)
{
    switch (kind) {
    case 21:
    case 22: {
        int individual = 0, generations = 0;
        WABSHLInd::ParseIndividualOption(option, individual, generations);
        return individual;
    }
    case 23:
    case 60:
    case 61:
    case 62:
    case 63:
    case 95:
    case 96: {
        int individual = 0;
        if (!ParseDecimal(option, individual)) throw WError(ConversionErrorText(option));
        return individual;
    }
    default: return -1;
    }
}

} // namespace

std::unique_ptr<WHLGroup> BuildHighlightGroup(const WABSCollection& collection, const std::string& combination,
                                              std::string& error)
{
    const std::string text = combination;
    WHLString parsed;
    parsed.Parse(text);
    if (parsed.GetCount() == 0) {
        error = "the combination is empty";
        return nullptr;
    }
    if (parsed.GetCount() > WHLGroup::kMaxConditions) {
        error = kTooManyConditionsMessage;
        return nullptr;
    }
    // Conditions are the even pieces, connectors the odd ones between them.
    std::vector<std::string> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t semicolon = text.find(';', start);
        pieces.push_back(text.substr(start, semicolon == std::string::npos ? std::string::npos : semicolon - start));
        if (semicolon == std::string::npos) break;
        start = semicolon + 1;
    }
    if (pieces.size() % 2 == 0) {
        error = "the combination ends with a connector";
        return nullptr;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (i % 2 == 0 && pieces[i].empty()) {
            error = "condition " + std::to_string(i / 2 + 1) + " of the combination is empty";
            return nullptr;
        }
        if (i % 2 == 1 && pieces[i] != "A" && pieces[i] != "O") {
            error = "\"" + pieces[i] + "\" is not a connector (A for AND, O for OR)";
            return nullptr;
        }
    }
    for (int i = 0; i < parsed.GetCount(); ++i) {
        const int kind = parsed.GetKind(i);  // the conversion error for a piece that is no number
        if (kind < 2 || kind > kConditionKindCount || kind == 101) {
            error = "\"" + parsed.GetConditionText(i) + "\" is not a condition kind (2.." +
                    std::to_string(kConditionKindCount) + ", not 101)";
            return nullptr;
        }
        const int individual = OptionIndividualOf(kind, parsed.GetOptionText(i));
        if (individual != -1 && !collection.IsIndividualIndex(individual)) {
            error = "condition \"" + parsed.GetConditionText(i) + "\" names individual " +
                    std::to_string(individual) + ", which is not in the file (1.." +
                    std::to_string(collection.GetIndividualCount()) + ")";
            return nullptr;
        }
    }
    auto group = std::make_unique<WHLGroup>(&collection);
    group->SetMessageHandler([&error](const std::string& message) { error = message; });
    group->SetConditionString(text);
    group->SetMessageHandler(nullptr);  // the handler refers to this call's error text
    if (!error.empty()) return nullptr;
    group->Recalculate();
    return group;
}

namespace {

std::string Field(const std::string& text, bool csv)
{
    const std::string& utf8 = text;
    if (!csv) {
        std::string field = utf8;
        for (char& c : field)
            if (c == '\t' || c == '\r' || c == '\n') c = ' ';
        return field;
    }
    if (utf8.find_first_of(",\"\r\n") == std::string::npos) return utf8;
    std::string quoted = "\"";
    for (char c : utf8) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

int RunHighlight(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 2) {
        err << "usage: kinloom-cli highlight FILE COMBINATION [--format text|tsv|csv|json]\n";
        return 2;
    }
    const std::string& path = args.Positional[0];
    const std::string& combination = args.Positional[1];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    WABSCollection& collection = *opened;

    std::string error;
    std::unique_ptr<WHLGroup> group = BuildHighlightGroup(collection, combination, error);
    if (!group) {
        err << "kinloom-cli highlight: " << error << '\n';
        return 1;
    }
    const std::string description = group->GetDescription();
    WColHLIterator list(group.get(), &collection, 0);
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
        json.Field("count", count);
        json.EndObject();
        out << '\n';
    } else {
        const bool csv = format == "csv";
        const char separator = csv ? ',' : '\t';
        const char* end = csv ? "\r\n" : "\n";
        out << Field(description, csv) << end;
        for (int p = 1; p <= count; ++p) {
            const int ind = list.GetIndividualAt(p);
            auto person = collection.GetIndividual(ind);
            out << ind << separator << Field(person ? person->GetIDText() : std::string(), csv) << separator
                << Field(person ? person->GetFullName(true) : std::string(), csv) << end;
        }
        out << "Highlighted: " << count << end;
    }
    out.flush();
    return out ? 0 : 1;
}

const bool registered = RegisterCommand({
    "highlight",
    "highlight FILE COMBINATION",
    "Prints the individuals a combination of highlighting conditions picks out (e.g. \"2;A;-17:M\": no "
    "birth date and not male): its description, one row per individual (index, identifier, name), the count",
    &RunHighlight,
    {},
});

} // namespace
} // namespace kinloom::cli
