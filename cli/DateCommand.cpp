// kinloom-cli date TEXT [OTHER]: shows how Kinloom reads a date text, and with
// a second date how the two compare and what age lies between them.
#include "cli/Command.h"
#include "cli/Json.h"
#include "model/Date.h"

#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Reads one or two date texts into date objects and reports their parts, and for two dates also
// their order and the time between them. All parsing and comparing is done by the date classes,
// and the code here checks the arguments and lays out the results. The text and JSON forms print
// the same fields through one helper each, which is used for both dates. The difference is
// computed once, before the format is chosen, and its values are read only when that computation
// succeeded.
const char* YesNo(bool value) { return value ? "yes" : "no"; }

// The prefix keeps the two dates apart in a flat list of lines: the first date is printed with
// none ("year: 1900"), the second with "other " ("other year: 1950").
void PrintDateText(std::ostream& out, const std::string& prefix, const WDate& date)
{
    out << prefix << "text: " << date.GetText() << '\n'
        << prefix << "display: " << date.GetDisplayText() << '\n'
        << prefix << "valid: " << YesNo(date.IsValid()) << '\n'
        << prefix << "exact: " << YesNo(date.IsExact()) << '\n'
        << prefix << "qualifier: " << date.GetQualifier() << '\n'
        << prefix << "letter: " << date.GetQualifierLetter() << '\n'
        << prefix << "year: " << date.GetYear() << '\n'
        << prefix << "month: " << date.GetMonth() << '\n'
        << prefix << "day: " << date.GetDay() << '\n';
}

// Writes a complete object as a value, so the caller must have written the key just before.
void WriteDateJson(JsonWriter& json, const WDate& date)
{
    json.BeginObject();
    json.Field("text", date.GetText());
    json.Field("display", date.GetDisplayText());
    json.Field("valid", date.IsValid());
    json.Field("exact", date.IsExact());
    json.Field("qualifier", date.GetQualifier());
    json.Field("letter", date.GetQualifierLetter());
    json.Field("year", date.GetYear());
    json.Field("month", date.GetMonth());
    json.Field("day", date.GetDay());
    json.EndObject();
}

int RunDate(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.empty() || args.Positional.size() > 2) {
        err << "Usage: kinloom-cli date TEXT [OTHER] [--format text|json]\n";
        return 2;
    }
    const std::string format = args.Format();
    // This command has no table form, so "tsv" and "csv" are refused along with unknown names.
    if (format != "text" && format != "json") {
        err << "kinloom-cli date: format \"" << format << "\" is not supported (use text or json)\n";
        return 2;
    }

    // The shell hands over UTF-8, as the core reads it.
    const WDate date(args.Positional[0]);
    const bool hasOther = args.Positional.size() == 2;
    WDate other;
    WDateDiff diff;
    // Stays false without a second date and when Compute finds no difference. The getters of diff
    // are called only behind this flag.
    bool hasDiff = false;
    if (hasOther) {
        other.SetText(args.Positional[1]);
        hasDiff = diff.Compute(date, other);
    }

    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Key("date");
        WriteDateJson(json, date);
        if (hasOther) {
            json.Key("other");
            WriteDateJson(json, other);
            json.Field("compare", date.Compare(other));
            // The key is written whenever a second date was given, with null for no difference. A
            // reader can thus tell "no difference" from "no second date", where the key is absent.
            json.Key("difference");
            if (hasDiff) {
                json.BeginObject();
                json.Field("days", diff.GetDays());
                json.Field("exact", diff.IsExact());
                json.Field("years", diff.GetYears());
                json.Field("text", diff.GetText());
                json.EndObject();
            } else {
                json.Null();
            }
        }
        json.EndObject();
        return 0;
    }

    PrintDateText(out, "", date);
    if (hasOther) {
        PrintDateText(out, "other ", other);
        out << "compare: " << date.Compare(other) << '\n';
        if (hasDiff) {
            out << "days: " << diff.GetDays() << '\n'
                << "difference exact: " << YesNo(diff.IsExact()) << '\n'
                << "years: " << diff.GetYears() << '\n'
                << "difference text: " << diff.GetText() << '\n';
        } else {
            out << "difference: none\n";
        }
    }
    // A date text that is not valid still ends in success, because validity is one of the reported
    // answers. Exit code 2 is kept for a wrong command line.
    return 0;
}

// The empty list means that the command has no options of its own that take a value.
const bool registered = RegisterCommand({
    "date",
    "date TEXT [OTHER]",
    "How a date text is read; with OTHER also their comparison and the age between them",
    &RunDate,
    {},
    "Shows how Kinloom reads a genealogical date: its display form, whether it is\n"
    "valid and exact, its qualifier (BEF, ABT, AFT ...) and its year, month and\n"
    "day. With a second date, also how the two compare (-2 not comparable, -1, 0,\n"
    "1) and the age between them.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli date \"ABT 12 MAR 1850\"\n"
    "  kinloom-cli date \"1 JAN 1900\" \"BET 1950 AND 1955\" --format json\n",
});

} // namespace
} // namespace kinloom::cli
