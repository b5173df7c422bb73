// kinloom-cli: the core of Kinloom from the command line, for scripting and
// batch analysis. Every command prints UTF-8 on stdout; messages go to
// stderr. Exit codes: 0 success, 1 the file could not be read, 2 a usage
// error.
#include "analysis/KindNames.h"
#include "cli/Command.h"
#include "cli/TerminalProgress.h"
#include "fileaccess/MappingGuard.h"
#include "text/Error.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <iostream>
#include <string_view>

namespace kinloom::cli {

namespace {
// Looks up a command by name in a process-wide registry, splits the remaining arguments into
// flags, options and positionals, and hands them to the command's Run. RegisterCommand fills the
// registry and must have run before main searches it. main settles help requests first, then
// unknown options, then the format, so Run starts only after all three have passed. The result of
// Run becomes the exit code unless a mapped file changed meanwhile. The CSV, TSV and number
// helpers keep no state.
std::vector<CommandInfo>& Registry()
{
    // Built on the first call, so a registration made during static initialisation of another
    // source file still finds a constructed vector.
    static std::vector<CommandInfo> commands;
    return commands;
}

std::vector<CommandInfo> SortedCommands()
{
    // This is a copy: sorting the registry itself would move entries under the pointers
    // FindCommand hands out. Registration order across source files is not fixed, so listings need
    // the sort.
    auto commands = Commands();
    std::sort(commands.begin(), commands.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return std::string_view(a.Name) < b.Name; });
    return commands;
}

// The result points into the registry's vector, so a later RegisterCommand may invalidate it. With
// duplicate names the one registered first is found.
const CommandInfo* FindCommand(std::string_view name)
{
    const auto& commands = Commands();
    auto it = std::find_if(commands.begin(), commands.end(), [&](const CommandInfo& c) { return name == c.Name; });
    return it == commands.end() ? nullptr : &*it;
}

constexpr const char* kCommonOptions =
    "Common options:\n"
    "  --format FORMAT   text (default), json, and for tables tsv or csv\n"
    "  --quiet, -q       no progress line on stderr (it is shown only on a terminal)\n"
    "  --help, -h        this help\n";

constexpr const char* kExitCodes =
    "Exit status:\n"
    "  0  success\n"
    "  1  the file could not be read, or it does not hold what was asked for\n"
    "  2  a usage error: a wrong command, option, name or number\n";

} // namespace

// The constant result lets a call initialise a namespace-scope variable. Duplicate names are not
// rejected.
bool RegisterCommand(CommandInfo info)
{
    Registry().push_back(std::move(info));
    return true;
}

const std::vector<CommandInfo>& Commands() { return Registry(); }

// Names are given without the leading dashes, as main stores them.
bool CliArgs::HasFlag(const std::string& name) const
{
    return std::find(Flags.begin(), Flags.end(), name) != Flags.end();
}

// The fallback applies only when the option is absent; "--name=" yields an empty string instead.
std::string CliArgs::Option(const std::string& name, const std::string& fallback) const
{
    auto it = Options.find(name);
    return it == Options.end() ? fallback : it->second;
}

std::string CsvField(const std::string& text)
{
    // Only a comma, quote, CR or LF forces quoting. Inner quotes are doubled, so a"b becomes
    // "a""b".
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string TsvField(std::string text)
{
    // Each separator becomes one space, so a CR LF pair leaves two and the text keeps its length.
    // A field can then never split a row or column.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

std::optional<int> WholeNumberIn(const std::string& text, int low, int high)
{
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end test rejects trailing characters, so "12x" fails although 12 was parsed. Empty text,
    // a leading plus and values too large for int fail too. Both bounds are inclusive.
    if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) return std::nullopt;
    return value;
}

std::string NearestText(const std::vector<std::string>& names)
{
    // No names gives an empty string, so callers can append the result unconditionally. Two names
    // a and b give "; nearest: a, b".
    if (names.empty()) return {};
    std::string text = "; nearest: ";
    for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
    return text;
}

void PrintCommandHelp(const CommandInfo& command, std::ostream& out)
{
    out << "Usage: kinloom-cli " << command.Usage << "\n\n";
    // The emptiness test also guards help.back() below, which is undefined on an empty view.
    if (command.Help && *command.Help) {
        std::string_view help = command.Help;
        out << help << (help.back() == '\n' ? "" : "\n") << '\n';
    } else {
        out << command.Summary << "\n\n";
    }
    out << kCommonOptions << '\n' << kExitCodes;
}

} // namespace kinloom::cli

namespace {

using namespace kinloom::cli;

void PrintUsage(std::ostream& out)
{
    out << "Usage: kinloom-cli COMMAND [ARGUMENTS] [--format text|json] [--quiet]\n"
           "       kinloom-cli COMMAND --help\n\nCommands:\n";
    for (const auto& c : SortedCommands()) out << "  " << c.Usage << "\n      " << c.Summary << '\n';
    out << '\n' << kCommonOptions << '\n' << kExitCodes;
}

bool IsHelp(std::string_view arg) { return arg == "--help" || arg == "-h"; }

// The options a command knows: those that take a value, the common ones, and
// every "--name" its help page mentions. Empty (anything goes) for a command
// without a help page.
std::vector<std::string> KnownOptions(const CommandInfo& command)
{
    // Only a null Help turns the option check off; an empty one still yields the value options and
    // the common ones.
    if (!command.Help) return {};
    std::vector<std::string> known = command.ValueOptions;
    known.insert(known.end(), {"format", "quiet", "help"});
    const std::string_view help = command.Help;
    // A name runs over lower-case letters and hyphens and stops at anything else: "--min-size N"
    // adds "min-size". Rewording a help page therefore changes which options main accepts.
    for (std::size_t at = help.find("--"); at != std::string_view::npos; at = help.find("--", at + 2)) {
        std::size_t end = at + 2;
        while (end < help.size() && ((help[end] >= 'a' && help[end] <= 'z') || help[end] == '-')) ++end;
        if (end > at + 2) known.emplace_back(help.substr(at + 2, end - at - 2));
    }
    return known;
}

} // namespace

int main(int argc, char** argv)
{
    // A missing command prints the usage on stderr with status 2, while an explicit help request
    // prints it on stdout with status 0.
    if (argc < 2) {
        PrintUsage(std::cerr);
        return kExitUsageError;
    }
    std::string name = argv[1];
    int first = 2;
    if (IsHelp(name)) {
        PrintUsage(std::cout);
        return kExitSuccess;
    }
    bool helpWanted = false;
    if (name == "help") {  // "kinloom-cli help [COMMAND]"
        if (argc < 3) {
            PrintUsage(std::cout);
            return kExitSuccess;
        }
        name = argv[2];
        // Parsing starts after the command name, which sits one place further along in this form.
        first = 3;
        helpWanted = true;
    }
    const CommandInfo* command = FindCommand(name);
    if (!command) {
        std::vector<std::string> names;
        for (const auto& c : SortedCommands()) names.push_back(c.Name);
        std::cerr << "kinloom-cli: unknown command \"" << name << "\"" << NearestText(kinloom::NearestNames(name, names))
                  << "\nRun \"kinloom-cli --help\" for the list of commands.\n";
        return kExitUsageError;
    }
    CliArgs args;
    std::vector<std::string> valueOptions = command->ValueOptions;
    valueOptions.push_back("format");
    bool quiet = false;
    for (int i = first; i < argc; ++i) {
        std::string a = argv[i];
        if (IsHelp(a)) {
            helpWanted = true;
        } else if (a == "-q" || a == "--quiet") {
            // Quiet stays local to main and is not added to Flags, so a command cannot find it
            // there.
            quiet = true;
        } else if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string key = a.substr(2), value;
            auto eq = key.find('=');
            // The "=" form needs no entry in valueOptions: "--limit=5" stores "5" under "limit".
            // Whether the command knows the key is checked after the loop. A repeated option keeps
            // its last value.
            if (eq != std::string::npos) {
                value = key.substr(eq + 1);
                key.resize(eq);
                args.Options[key] = value;
            } else if (std::find(valueOptions.begin(), valueOptions.end(), key) != valueOptions.end()) {
                if (i + 1 >= argc) {
                    std::cerr << "kinloom-cli: option --" << key << " needs a value\n";
                    return kExitUsageError;
                }
                // The next argument is taken as it stands, even if it begins with dashes, and the
                // loop skips it.
                args.Options[key] = argv[++i];
            } else {
                args.Flags.push_back(key);
            }
        } else {
            args.Positional.push_back(a);
        }
    }
    // Tested before the option and format checks, so help still appears beside a misspelt option.
    // A missing value has already ended the run by now.
    if (helpWanted) {
        PrintCommandHelp(*command, std::cout);
        return kExitSuccess;
    }
    if (const std::vector<std::string> known = KnownOptions(*command); !known.empty()) {
        std::vector<std::string> given = args.Flags;
        for (const auto& [key, value] : args.Options) given.push_back(key);
        // Flags come before options here, and only the first unknown one is reported.
        for (const std::string& key : given) {
            if (std::find(known.begin(), known.end(), key) != known.end()) continue;
            std::vector<std::string> options;
            for (const std::string& name : known) options.push_back("--" + name);
            std::cerr << "kinloom-cli " << command->Name << ": unknown option --" << key
                      << NearestText(kinloom::NearestNames("--" + key, options))
                      << "\nRun \"kinloom-cli " << command->Name << " --help\" for its options.\n";
            return kExitUsageError;
        }
    }
    const std::string format = args.Format();
    if (format != "text" && format != "json" && format != "tsv" && format != "csv") {
        std::cerr << "kinloom-cli: unknown format \"" << format << "\" (use text, json, tsv or csv)\n";
        return kExitUsageError;
    }
    // Progress depends on stderr alone, so redirecting stdout keeps it and redirecting stderr to a
    // file drops it.
    EnableProgress(!quiet && ::isatty(STDERR_FILENO) == 1);
    // A file cut short on disk while a command reads it reads as zeros from
    // the cut on (see WMappingGuard); whatever was printed then is suspect.
    auto changedOnDisk = [] {
        if (!kinloom::WMappingGuard::AnyChanged()) return false;
        // Flushing first puts the command's output ahead of the warning when both streams share a
        // terminal.
        std::cout.flush();
        CommandProgress().End();
        std::cerr << kinloom::kFileChangedMessage << '\n';
        return true;
    };
    try {
        const int code = command->Run(args, std::cout, std::cerr);
        // A changed file overrides even a successful code, because the printed results may rest on
        // zeros.
        return changedOnDisk() ? kExitFileError : code;
    } catch (const kinloom::WError& e) {
        // Zeros read past the cut may themselves have caused the error, so the change message
        // replaces the error's own text.
        if (changedOnDisk()) return kExitFileError;
        CommandProgress().End();
        std::cerr << e.what() << '\n';
        return kExitFileError;
    } catch (const std::exception& e) {
        CommandProgress().End();
        std::cerr << "kinloom-cli: " << e.what() << '\n';
        return kExitFileError;
    }
}
