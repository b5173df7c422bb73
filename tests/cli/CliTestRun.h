/*
 * RunKinloomCli sends the program's two output streams to files in a temporary directory, waits
 * for the shell to finish, then reads both back into a CliResult.
 */
#pragma once
// Runs the built kinloom-cli with a shell command line and collects its exit
// code, stdout and stderr.
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace kinloom::test {

struct CliResult {
    int ExitCode = -1;
    std::string Out, Err;
};

// Inside single quotes the shell takes everything literally except the quote itself, so each one
// closes the string, adds an escaped quote and reopens it: it's becomes 'it'\''s'.
inline std::string ShellQuote(const std::string& s)
{
    std::string q = "'";
    for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

inline CliResult RunKinloomCli(const std::string& arguments)
{
    CliResult run;
    TempDir dir;
    const auto out = dir.Path() / "out", err = dir.Path() / "err";
    // The arguments go in unquoted, so callers must quote their own words. Input from /dev/null
    // keeps the program from waiting on a terminal.
    const std::string command = ShellQuote(KINLOOM_CLI_PATH) + " " + arguments + " >" + ShellQuote(out.string()) +
                                " 2>" + ShellQuote(err.string()) + " </dev/null";
    const int status = std::system(command.c_str());
    // An end by signal has no exit code and is reported as -1.
    run.ExitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto read = [](const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    };
    run.Out = read(out);
    run.Err = read(err);
    return run;
}

} // namespace kinloom::test
