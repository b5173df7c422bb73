/*
 * Turns what a user typed into an index, by position for "#" and through the collection's own
 * lookup otherwise.
 */
#include "model/IndividualId.h"

#include <charconv>

#include "model/ABSCollection.h"

namespace kinloom {

int ResolveIndividualId(const WABSCollection& collection, std::string_view id)
{
    if (!id.empty() && id.front() == '#') {
        int n = 0;
        const char* const end = id.data() + id.size();
        const auto [ptr, ec] = std::from_chars(id.data() + 1, end, n);
        // "#12x" and a lone "#" give 0 rather than being looked up as identifiers.
        if (ec != std::errc() || ptr != end || n < 1 || n > collection.GetIndividualCount()) return 0;
        return n;
    }
    if (id.size() >= 2 && id.front() == '@' && id.back() == '@') id = id.substr(1, id.size() - 2);
    return id.empty() ? 0 : collection.FindIndividual(id);
}

} // namespace kinloom
