#pragma once
// A highlighting group built from a combination text typed by a user (the
// command-line tool, the file search): the text is checked strictly, so that
// a typing mistake never passes for an empty result, and the group comes back
// prepared for IsHighlighted.
#include "highlight/HLNames.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WABSCollection;
class WHLGroup;

struct WCombinationBuild {
    std::unique_ptr<WHLGroup> Group;  // none when Error is set
    std::string Error;
    std::vector<std::string> Nearest;  // known names close to a mistyped one
    // The mistake is not in the text itself but in what this file can answer
    // (an option names an individual the file does not hold).
    bool FileCannotAnswer = false;
};

// The text must hold one to ten conditions of kinds 2..113 (not 101), named
// or numbered, joined by "A" or "O"; an option that must be an individual's
// index must be a number, and it must name one of the file's individuals.
WCombinationBuild BuildHighlightGroup(const WABSCollection& collection, std::string_view combination);

} // namespace kinloom
