#pragma once
// Every count shown to the user goes through FormatCount, so the status bar,
// reports and the command-line tool write numbers the same way.
#include <cstdint>
#include <string>

namespace kinloom {

// A whole number with "," between groups of three digits: 1234567 -> "1,234,567".
std::string FormatCount(std::int64_t value);

} // namespace kinloom
