/*
 * Turns a typed individual ID into an index: "#N" counts only if the collection confirms the
 * number, and other text goes to its identifier lookup.
 */
#include "cli/IndividualId.h"

#include <charconv>

#include "model/ABSCollection.h"

namespace kinloom::cli {

int ResolveIndividualId(const WABSCollection& collection, const std::string& id)
{
    if (!id.empty() && id[0] == '#') {
        int n = 0;
        const auto [end, error] = std::from_chars(id.data() + 1, id.data() + id.size(), n);
        // Trailing text fails the whole ID: "#12x" stops at "x" and gives 0.
        return error == std::errc() && end == id.data() + id.size() && collection.IsIndividualIndex(n) ? n : 0;
    }
    std::string xref = id;
    if (xref.size() >= 2 && xref.front() == '@' && xref.back() == '@') xref = xref.substr(1, xref.size() - 2);
    return xref.empty() ? 0 : collection.FindIndividual(xref);
}

} // namespace kinloom::cli
