/*
 * Picks a cache directory, derives a file name from the generator options and generates the GEDCOM
 * file only when no regular file of that name is there. Both CachedGedcomFile overloads end in the
 * same lookup; the one taking a count fills in an otherwise default set of options first.
 */
#include "BenchFiles.h"

#include <cstdlib>
#include <string>
#include <system_error>

#include <unistd.h>

namespace kinloom::bench {

namespace {

bool Usable(const std::filesystem::path& dir)
{
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    // The outcome of create_directories is not read; what counts is that a directory is there now
    // and this process may write to it.
    return std::filesystem::is_directory(dir, ec) && ::access(dir.c_str(), W_OK) == 0;
}

} // namespace

std::filesystem::path BenchCacheDir()
{
    // Only a value starting with '/' passes, so a relative path is skipped just like an unset or
    // empty one.
    if (const char* xdg = std::getenv("XDG_CACHE_HOME"); xdg != nullptr && *xdg == '/') {
        std::filesystem::path dir = std::filesystem::path(xdg) / "kinloom" / "bench";
        if (Usable(dir)) return dir;
    }
    std::filesystem::path dir = std::filesystem::path("/tmp") / "kinloom" / "bench";
    Usable(dir);
    return dir;
}

std::filesystem::path CachedGedcomFile(const WGedcomGenOptions& options)
{
    // Every option and the generator version are part of the name, so a
    // cached file always holds exactly what the options ask for.
    std::string name = "synthetic-v" + std::to_string(kGedcomGeneratorVersion) + "-" +
                       std::to_string(options.Individuals) + "-s" + std::to_string(options.Seed);
    if (options.Shuffle) name += "-shuffled";
    if (options.LineBreak == WGenLineBreak::Lf) name += "-lf";
    if (options.Charset == WGenCharset::Utf8) name += "-utf8";
    name += ".ged";
    const std::filesystem::path path = BenchCacheDir() / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) GenerateGedcomFile(options, path);
    return path;
}

std::filesystem::path CachedGedcomFile(std::uint64_t individuals)
{
    WGedcomGenOptions options;
    options.Individuals = individuals;
    return CachedGedcomFile(options);
}

} // namespace kinloom::bench
