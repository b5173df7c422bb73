/*
 * Builds a shell command for the command-line program, runs it and collects both output streams
 * and the exit code, with word lists quoted and joined first.
 */
#include "support/CliRun.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace kinloom::test {

std::string Quote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// The arguments reach the shell as written, so globs and variables in them expand.
CliRun RunCli(const std::string& arguments)
{
    CliRun run;
    if (!std::filesystem::exists(KINLOOM_CLI_PATH)) {
        ADD_FAILURE() << "kinloom-cli is not built at " << KINLOOM_CLI_PATH << " (build the kinloom-cli target first)";
        return run;
    }
    TempFile errFile("", ".txt");
    // Standard input is empty, so a command that reads it meets end of file instead of waiting.
    const std::string command =
        Quote(KINLOOM_CLI_PATH) + " " + arguments + " 2>" + Quote(errFile.Path()) + " </dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        ADD_FAILURE() << "cannot run " << command;
        return run;
    }
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.Out.append(buffer.data(), n);
    const int status = pclose(pipe);
    run.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errFile.Path(), std::ios::binary);
    std::stringstream text;
    text << err.rdbuf();
    run.Err = text.str();
    return run;
}

CliRun RunCliWords(const std::vector<std::string>& words)
{
    std::string arguments;
    // An empty word still adds '' and so stays an argument of its own.
    for (const std::string& word : words) arguments += (arguments.empty() ? "" : " ") + Quote(word);
    return RunCli(arguments);
}

} // namespace kinloom::test
