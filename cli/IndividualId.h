#pragma once
// The ID argument of the person commands: "#N" for the N-th individual of the
// file, otherwise the record's identifier ("I12", also written "@I12@", a PAF
// RIN). 0 when the file has no such individual.
#include <string>

namespace kinloom {
class WABSCollection;
}

namespace kinloom::cli {

int ResolveIndividualId(const WABSCollection& collection, const std::string& id);

} // namespace kinloom::cli
