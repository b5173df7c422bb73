#pragma once
// Runs kinloom-cli as a user's shell would, for the end-to-end tests of its
// commands: standard output, standard error and the exit code.
#include <string>

namespace kinloom::test {

struct CliRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// One shell word, quoted.
std::string Quote(const std::string& text);
// kinloom-cli with the arguments (already quoted where needed).
CliRun RunCli(const std::string& arguments);

} // namespace kinloom::test
