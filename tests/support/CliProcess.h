#pragma once
// Runs the built kinloom-cli with arguments and collects what it prints.
#include <string>
#include <vector>

namespace kinloom::test {

struct CliResult {
    int Exit = -1;
    std::string Out;
    std::string Err;
};

CliResult RunCliProgram(const std::vector<std::string>& args);

} // namespace kinloom::test
