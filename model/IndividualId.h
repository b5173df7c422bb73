#pragma once
// The individual a user names on a command line: "#N" is the N-th individual
// of the file; anything else is the record's own identifier (a GEDCOM
// cross-reference, with or without its at-signs, or a PAF RIN).
#include <string_view>

namespace kinloom {

class WABSCollection;

// The individual's index, or 0 when the file has none by that name.
int ResolveIndividualId(const WABSCollection& collection, std::string_view id);

} // namespace kinloom
