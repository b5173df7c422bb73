#pragma once
// Runs the built kinloom-cli as a user's shell would, for the end-to-end
// tests of its commands: standard output, standard error and the exit code.
// A missing program fails the test that asked for it.
#include <string>
#include <vector>

namespace kinloom::test {

struct CliRun {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

// One shell word, quoted.
std::string Quote(const std::string& text);
// kinloom-cli with a shell command line (arguments already quoted where needed).
CliRun RunCli(const std::string& arguments);
// kinloom-cli with each argument passed as one word.
CliRun RunCliWords(const std::vector<std::string>& words);

} // namespace kinloom::test
