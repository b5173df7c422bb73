// kinloom-cli: the core of Kinloom from the command line, for scripting and
// batch analysis. Every command prints UTF-8; failures go to stderr with exit 1.
#include "cli/Command.h"
#include "fileaccess/MappingGuard.h"
#include "model/Error.h"

#include <algorithm>
#include <iostream>
#include <string_view>

namespace kinloom::cli {

namespace {
std::vector<CommandInfo>& Registry()
{
    static std::vector<CommandInfo> commands;
    return commands;
}
} // namespace

bool RegisterCommand(CommandInfo info)
{
    Registry().push_back(std::move(info));
    return true;
}

const std::vector<CommandInfo>& Commands() { return Registry(); }

bool CliArgs::HasFlag(const std::string& name) const
{
    return std::find(Flags.begin(), Flags.end(), name) != Flags.end();
}

std::string CliArgs::Option(const std::string& name, const std::string& fallback) const
{
    auto it = Options.find(name);
    return it == Options.end() ? fallback : it->second;
}

} // namespace kinloom::cli

namespace {

using namespace kinloom::cli;

void PrintUsage(std::ostream& out)
{
    out << "Usage: kinloom-cli COMMAND [ARGUMENTS] [--format text|json]\n\nCommands:\n";
    auto commands = Commands();
    std::sort(commands.begin(), commands.end(),
              [](const CommandInfo& a, const CommandInfo& b) { return std::string_view(a.Name) < b.Name; });
    for (const auto& c : commands) out << "  " << c.Usage << "\n      " << c.Summary << '\n';
}

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h") {
        PrintUsage(argc < 2 ? std::cerr : std::cout);
        return argc < 2 ? 2 : 0;
    }
    const std::string name = argv[1];
    const auto& commands = Commands();
    auto it = std::find_if(commands.begin(), commands.end(), [&](const CommandInfo& c) { return name == c.Name; });
    if (it == commands.end()) {
        std::cerr << "kinloom-cli: unknown command \"" << name << "\"\n";
        PrintUsage(std::cerr);
        return 2;
    }
    CliArgs args;
    std::vector<std::string> valueOptions = it->ValueOptions;
    valueOptions.push_back("format");
    for (int i = 2; i < argc; ++i) {
        std::string a = argv[i];
        if (a.size() > 2 && a.rfind("--", 0) == 0) {
            std::string key = a.substr(2), value;
            auto eq = key.find('=');
            if (eq != std::string::npos) {
                value = key.substr(eq + 1);
                key.resize(eq);
                args.Options[key] = value;
            } else if (std::find(valueOptions.begin(), valueOptions.end(), key) != valueOptions.end()) {
                if (i + 1 >= argc) {
                    std::cerr << "kinloom-cli: option --" << key << " needs a value\n";
                    return 2;
                }
                args.Options[key] = argv[++i];
            } else {
                args.Flags.push_back(key);
            }
        } else {
            args.Positional.push_back(a);
        }
    }
    const std::string format = args.Format();
    if (format != "text" && format != "json" && format != "tsv" && format != "csv") {
        std::cerr << "kinloom-cli: unknown format \"" << format << "\" (use text, json, tsv or csv)\n";
        return 2;
    }
    // A file cut short on disk while a command reads it reads as zeros from
    // the cut on (see WMappingGuard); whatever was printed then is suspect.
    auto changedOnDisk = [] {
        if (!kinloom::WMappingGuard::AnyChanged()) return false;
        std::cout.flush();
        std::cerr << kinloom::kFileChangedMessage << '\n';
        return true;
    };
    try {
        const int code = it->Run(args, std::cout, std::cerr);
        return changedOnDisk() ? 1 : code;
    } catch (const kinloom::WError& e) {
        if (changedOnDisk()) return 1;
        std::cerr << e.what() << '\n';
        return 1;
    } catch (const std::exception& e) {
        std::cerr << "kinloom-cli: " << e.what() << '\n';
        return 1;
    }
}
