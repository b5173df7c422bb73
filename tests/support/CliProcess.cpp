/*
 * Runs the command-line program through a shell, reading its standard output from a pipe and its
 * standard error from a temporary file once the process has ended.
 */
#include "support/CliProcess.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/wait.h>

#include "support/TestData.h"

namespace kinloom::test {

namespace {
std::string Quote(const std::string& arg)
{
    std::string q = "'";
    // A quote inside the word closes the quoting, adds an escaped quote and reopens it: it's
    // becomes 'it'\''s'.
    for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}
} // namespace

CliResult RunCliProgram(const std::vector<std::string>& args)
{
    CliResult result;
    const std::filesystem::path cli = KINLOOM_CLI_PATH;
    if (!std::filesystem::exists(cli)) {
        ADD_FAILURE() << "kinloom-cli is not built at " << cli;
        return result;
    }
    TempFile errors("", ".err");
    std::string command = Quote(cli.string());
    for (const std::string& a : args) command += " " + Quote(a);
    command += " 2>" + Quote(errors.Path());
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) result.Out.append(buffer, n);
    // The pipe is drained to its end first; -1 stands for a shell that did not exit normally.
    const int status = pclose(pipe);
    result.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(errors.Path());
    std::stringstream text;
    text << err.rdbuf();
    result.Err = text.str();
    return result;
}

} // namespace kinloom::test
