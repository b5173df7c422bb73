#pragma once
// The highlighting group the "highlight" command (and "list --highlighted")
// builds from a combination text typed on the command line.
#include <memory>
#include <string>

namespace kinloom {
class WABSCollection;
class WHLGroup;
}

namespace kinloom::cli {

// A prepared group for the combination (UTF-8, as typed, kinds as names or
// numbers), or none with the reason in error. Stricter than the editors'
// reader, so that a typing mistake never passes for an empty result: the text
// must hold one to ten conditions of kinds 2..113 (not 101) joined by "A" or
// "O", an option that must be an individual's index must be a number, and it
// must name one of the file's individuals. exitCode, when given, receives 2
// for a mistake in the combination itself and 1 for one this file cannot
// answer (an individual it does not hold).
std::unique_ptr<WHLGroup> BuildHighlightGroup(const WABSCollection& collection, const std::string& combination,
                                              std::string& error, int* exitCode = nullptr);

} // namespace kinloom::cli
