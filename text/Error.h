#pragma once
// The one exception type of the core. It carries the exact text the user sees;
// every Qt entry point catches it and shows the text in a message box, and the
// command-line tool prints it on stderr.
#include <cstdio>
#include <stdexcept>
#include <string>
#include <utility>

namespace kinloom {

class WError : public std::runtime_error {
public:
    explicit WError(std::string message) : std::runtime_error(std::move(message)) {}
};

// printf-style formatting of the fixed messages ("Error: In valid index value = %d").
template <typename... Args>
std::string FormatMessage(const char* format, Args... args)
{
    int n = std::snprintf(nullptr, 0, format, args...);
    if (n <= 0) return format;
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, args...);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

} // namespace kinloom
