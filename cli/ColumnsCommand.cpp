// kinloom-cli columns: every list column kind with its number, its name (what
// --columns and --sort accept besides the number), its title and long title.
#include "analysis/Attrib.h"
#include "analysis/KindNames.h"
#include "cli/Command.h"
#include "cli/Json.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Kind 2 is titled after the file's identifiers.
std::string Title(int kind, bool longTitle)
{
    std::string title = GetKindTitle(kind, longTitle, nullptr);
    // The suffix goes on the long title only, so it does not widen the padded title column of the
    // text table.
    if (kind == 2 && longTitle) title += " (REF in a GEDCOM file)";
    return title;
}

// Prints the kinds in the chosen format; a format other than json, tsv or csv gets the aligned
// text table. Positional arguments are refused before anything is written to out.
int RunColumns(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (!args.Positional.empty()) {
        err << "usage: kinloom-cli columns [--format text|tsv|csv|json]\n";
        return kExitUsageError;
    }
    const std::string format = args.Format();
    if (format == "json") {
        JsonWriter json(out);
        json.BeginArray();
        // Kinds count from 1, so the last one is kAttribKindCount itself.
        for (int kind = 1; kind <= kAttribKindCount; ++kind) {
            json.BeginObject();
            json.Field("kind", kind);
            json.Field("name", GetAttribName(kind));
            json.Field("title", Title(kind, false));
            json.Field("longTitle", Title(kind, true));
            json.EndObject();
        }
        json.EndArray();
        out << '\n';
    } else if (format == "tsv" || format == "csv") {
        // No title holds a comma or a quote, so no field needs quoting.
        const char separator = format == "csv" ? ',' : '\t';
        // CSV rows end in CR LF, the line break RFC 4180 gives for that format; TSV rows end in a
        // plain LF, which suits line-based tools such as cut.
        const char* end = format == "csv" ? "\r\n" : "\n";
        out << "kind" << separator << "name" << separator << "title" << separator << "long title" << end;
        for (int kind = 1; kind <= kAttribKindCount; ++kind)
            out << kind << separator << GetAttribName(kind) << separator << Title(kind, false) << separator
                << Title(kind, true) << end;
    } else {
        // The widths start at the lengths of the headings "name" and "title", then grow to the
        // longest entry. This needs a pass of its own, since the heading row is printed before the
        // entries. The long title comes last and needs no width.
        std::size_t nameWidth = 4, titleWidth = 5;
        for (int kind = 1; kind <= kAttribKindCount; ++kind) {
            nameWidth = std::max(nameWidth, GetAttribName(kind).size());
            titleWidth = std::max(titleWidth, Title(kind, false).size());
        }
        // Fills with spaces on the right. Taking the larger of the two sizes keeps resize from
        // cutting a text longer than width.
        auto pad = [](std::string text, std::size_t width) {
            text.resize(std::max(text.size(), width), ' ');
            return text;
        };
        out << " # " << "  " << pad("name", nameWidth) << "  " << pad("title", titleWidth) << "  long title\n";
        for (int kind = 1; kind <= kAttribKindCount; ++kind) {
            std::string number = std::to_string(kind);
            // Right-aligns the number in three places: "7" gets 3 - 1 = 2 spaces in front. The min
            // keeps the unsigned subtraction from wrapping round if a number ever has more than
            // three digits.
            out << pad(std::string(3 - std::min<std::size_t>(3, number.size()), ' ') + number, 3) << "  "
                << pad(GetAttribName(kind), nameWidth) << "  " << pad(Title(kind, false), titleWidth) << "  "
                << Title(kind, true) << '\n';
        }
    }
    // Flushing first lets a write error that buffering had held back show in the stream's state
    // before the exit code is chosen.
    out.flush();
    return out ? kExitSuccess : kExitFileError;
}

// RegisterCommand runs when this constant is initialised, so the command is added without a call
// from any function here.
const bool registered = RegisterCommand({
    "columns",
    "columns",
    "Lists the list column kinds: number, name, title and long title",
    &RunColumns,
    {},
    "Lists every column kind that \"kinloom-cli list\" can show: its number, its\n"
    "name, its title (the column header) and its long title. --columns and --sort\n"
    "take either the name or the number; names ignore case.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli columns\n"
    "  kinloom-cli columns --format tsv | cut -f2\n",
});

} // namespace
} // namespace kinloom::cli
