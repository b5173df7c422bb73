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

// A prepared group for the combination (UTF-8, as typed), or none with the
// reason in error. Stricter than the editors' reader, so that a typing
// mistake never passes for an empty result: the text must hold one to ten
// conditions of kinds 2..113 (not 101) joined by "A" or "O", and a kind that
// names an individual must name one of the file's. Raises the conversion
// error for an option that must be a number and is not.
std::unique_ptr<WHLGroup> BuildHighlightGroup(const WABSCollection& collection, const std::string& combination,
                                              std::string& error);

} // namespace kinloom::cli
