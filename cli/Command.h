#pragma once
// kinloom-cli: each command lives in its own file and registers itself here,
// so adding a command never touches main(). The command's file also carries
// its --help page (CommandInfo::Help); main() adds the usage line, the
// options every command takes and the exit codes.
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinloom::cli {

struct CliArgs {
    std::vector<std::string> Positional;           // after the command name
    std::map<std::string, std::string> Options;    // --name value  (or --name=value)
    std::vector<std::string> Flags;                 // --name without a value

    bool HasFlag(const std::string& name) const;
    std::string Option(const std::string& name, const std::string& fallback = {}) const;
    // "text" (default), "json", "tsv" or "csv"; anything else is refused by the command.
    std::string Format() const { return Option("format", "text"); }
};

// Returns the process exit code. Output is UTF-8.
using CommandFn = int (*)(const CliArgs& args, std::ostream& out, std::ostream& err);

struct CommandInfo {
    const char* Name;
    const char* Usage;        // one line: "date TEXT [OTHER]"
    const char* Summary;      // one line of help
    CommandFn Run;
    // Options that take a value; any other --name is a flag.
    std::vector<std::string> ValueOptions;
    // The --help page between the usage line and the common options: what
    // the command does, an "Options:" block when it has options of its own,
    // and an "Examples:" block of at least two lines "  kinloom-cli NAME ...".
    const char* Help = nullptr;
};

// Exit codes, the same for every command.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFileError = 1;   // the file could not be read, or lacks what was asked for
inline constexpr int kExitUsageError = 2;  // the command line is wrong

// A CSV field (RFC 4180): quoted when it holds a comma, a quote or a line break.
std::string CsvField(const std::string& text);
// A tab-separated field: each tab or line break becomes one space.
std::string TsvField(std::string text);
// CsvField for csv, else TsvField.
inline std::string TableField(const std::string& text, bool csv) { return csv ? CsvField(text) : TsvField(text); }
// The whole text read as a decimal number from low to high; none for
// anything else (signs other than '-', blanks, trailing characters, overflow).
std::optional<int> WholeNumberIn(const std::string& text, int low, int high);
// "; nearest: a, b" for a mistyped name; empty when nothing is close.
std::string NearestText(const std::vector<std::string>& names);
// The --help page of a command.
void PrintCommandHelp(const CommandInfo& command, std::ostream& out);

// Called from a static object in each command's file.
bool RegisterCommand(CommandInfo info);
const std::vector<CommandInfo>& Commands();

} // namespace kinloom::cli
