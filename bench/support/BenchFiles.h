#pragma once
// Generated files shared by the benchmarks. A file is made once per set of
// options and generator version and then reused by every later run, so a
// benchmark never pays for generating its input.
#include "GedcomGenerator.h"

#include <cstdint>
#include <filesystem>

namespace kinloom::bench {

// $XDG_CACHE_HOME/kinloom/bench, or /tmp/kinloom/bench when that is unset or
// cannot be created. Created on demand.
std::filesystem::path BenchCacheDir();

// The path of the generated GEDCOM file for these options, generating it first
// when it is not in the cache yet. Safe when several benchmark programs ask at
// once: each writes its own temporary file and the complete file is renamed
// into place.
std::filesystem::path CachedGedcomFile(const WGedcomGenOptions& options);

// The default file for N individuals: seed 1, record order as generated, CR LF, ANSI.
std::filesystem::path CachedGedcomFile(std::uint64_t individuals);

} // namespace kinloom::bench
