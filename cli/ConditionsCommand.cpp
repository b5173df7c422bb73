// kinloom-cli conditions: every highlighting condition kind with its number,
// its name, its caption and negated caption, and the form of its option text,
// so that a combination for "highlight" and "list --highlighted" can be
// written without the program's source.
#include "cli/Command.h"
#include "cli/Json.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLNames.h"

#include <algorithm>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Prints the table of condition kinds as JSON, as separated values or as an aligned listing, and
// opens no family file to do so. Each of the three formats makes its own pass over the kind
// numbers and asks the catalog functions for name, captions and option form, so the same kinds
// appear whichever format is chosen. Kinds with an empty name are left out everywhere. The static
// registration at the end hands the function to the command table before main() starts, and the
// final flush decides the exit code.
int RunConditions(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    // The command takes nothing but options, so a stray word such as a file name ends in the usage
    // line and exit code 2.
    if (!args.Positional.empty()) {
        err << "usage: kinloom-cli conditions [--format text|tsv|csv|json]\n";
        return kExitUsageError;
    }
    const std::string format = args.Format();
    if (format == "json") {
        JsonWriter json(out);
        json.BeginArray();
        // Kind numbers start at 2 and the upper bound is itself a valid kind, hence "<=". A number
        // without a name is a gap, so "kind" values may jump and must not be taken for positions
        // in the array.
        for (int kind = 2; kind <= kConditionKindCount; ++kind) {
            if (GetConditionName(kind).empty()) continue;
            json.BeginObject();
            json.Field("kind", kind);
            json.Field("name", GetConditionName(kind));
            json.Field("caption", GetConditionCaption(kind, false));
            json.Field("negatedCaption", GetConditionCaption(kind, true));
            json.Field("option", GetOptionForm(kind));
            json.EndObject();
        }
        json.EndArray();
        out << '\n';
    } else if (format == "tsv" || format == "csv") {
        const bool csv = format == "csv";
        const char separator = csv ? ',' : '\t';
        // RFC 4180 ends CSV records with CR LF, while the tab-separated form uses a plain line
        // feed.
        const char* end = csv ? "\r\n" : "\n";
        out << "kind" << separator << "name" << separator << "caption" << separator << "negated caption"
            << separator << "option" << end;
        for (int kind = 2; kind <= kConditionKindCount; ++kind) {
            if (GetConditionName(kind).empty()) continue;
            const std::string fields[] = {std::to_string(kind), GetConditionName(kind),
                                          GetConditionCaption(kind, false), GetConditionCaption(kind, true),
                                          GetOptionForm(kind)};
            // The separator goes before each field except the first, so five fields get four
            // separators and no row ends in an empty column.
            for (std::size_t i = 0; i < std::size(fields); ++i)
                out << (i ? std::string(1, separator) : std::string()) << (csv ? CsvField(fields[i]) : fields[i]);
            out << end;
        }
    } else {
        // 4 is the length of the heading "name", the narrowest the column may become. Widths count
        // bytes.
        std::size_t nameWidth = 4;
        for (int kind = 2; kind <= kConditionKindCount; ++kind)
            nameWidth = std::max(nameWidth, GetConditionName(kind).size());
        // resize() would cut a text longer than the width, so the larger of the two sizes is used:
        // "name" padded to 13 gains nine blanks, and a longer text stays whole.
        auto pad = [](std::string text, std::size_t width) {
            text.resize(std::max(text.size(), width), ' ');
            return text;
        };
        out << "  # " << pad("name", nameWidth) << "  caption / negated caption (with \"-\")\n";
        for (int kind = 2; kind <= kConditionKindCount; ++kind) {
            const std::string name = GetConditionName(kind);
            if (name.empty()) continue;
            const std::string number = std::to_string(kind);
            // Right-aligns the number in three places. The subtraction is unsigned, so a kind
            // number must not have more than three digits.
            out << std::string(3 - number.size(), ' ') << number << ' ' << pad(name, nameWidth) << "  "
                << GetConditionCaption(kind, false) << " / " << GetConditionCaption(kind, true) << '\n';
            // The indent equals the number and its blank (4), the name column and the two blanks
            // after it, so the option form stands under the caption. With a name width of 13 that
            // is 19 blanks.
            if (const std::string form = GetOptionForm(kind); !form.empty())
                out << std::string(4 + nameWidth + 2, ' ') << "option: " << form << '\n';
        }
        out << "\nA combination joins conditions with ;A; (and) or ;O; (or). A condition is an\n"
               "optional \"-\" (negated), a name or number, and \":\" and its option when it\n"
               "takes one: \"no-birth-date;A;-sex:M\", \"ancestors-of:17^2;O;surname:3Smi\".\n";
    }
    // Flushing first lets a write error that was still hidden in the buffer show in the stream
    // state tested next.
    out.flush();
    return out ? kExitSuccess : kExitFileError;
}

const bool registered = RegisterCommand({
    "conditions",
    "conditions",
    "Lists the highlighting condition kinds: number, name, captions and the form of their option",
    &RunConditions,
    {},
    "Lists every highlighting condition kind that \"kinloom-cli highlight\" and\n"
    "\"list --highlighted\" accept: its number, its name, its caption and its\n"
    "negated caption (the condition written with a leading \"-\"), and for kinds\n"
    "that take an option, the form of the option text.\n"
    "\n"
    "A combination joins up to ten conditions with \";A;\" (and) or \";O;\" (or).\n"
    "Each condition is an optional \"-\", a name or a number, and \":\" followed by\n"
    "its option when it takes one.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli conditions\n"
    "  kinloom-cli conditions --format json\n",
});

} // namespace
} // namespace kinloom::cli
