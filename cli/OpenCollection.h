#pragma once
// Opening a genealogy file for a command: the reader chosen by the factory,
// the whole load, and the marriages in date order, as the desktop program
// opens it. On failure the user's message goes to err and the result is null.
#include "model/ABSCollection.h"

#include <iosfwd>
#include <memory>
#include <string>

namespace kinloom::cli {

std::unique_ptr<WABSCollection> OpenCollection(const std::string& path, std::ostream& err);
// Loads a created collection with the progress line of the tool.
bool LoadWithProgress(WABSCollection& collection, const std::string& path);
// The individual that id names (ResolveIndividualId); 0, with the message
// "kinloom-cli COMMAND: no individual "ID" in PATH" on err, when there is none.
int ResolveSubject(const WABSCollection& collection, const std::string& command, const std::string& id,
                   const std::string& path, std::ostream& err);

} // namespace kinloom::cli
