/*
 * Trims a recorded place for display and, with PlaceCommas, strips leading commas and spaces too.
 */
#include "model/ABSPlace.h"
#include "text/Trim.h"

#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSNote.h"

namespace kinloom {

WABSPlace::~WABSPlace() = default;

const WModelOptions& WABSPlace::Options() const
{
    return Collection->GetOptions();
}

int WABSPlace::GetCitationCount()
{
    return CitationCount;
}

std::string WABSPlace::GetPlaceDisplayText()
{
    const std::string recorded = GetPlaceText();
    // A view into recorded, so that string must live until the copy is returned.
    std::string_view place = TrimBlanks(recorded);
    if (Options().PlaceCommas) {
        // Empty leading jurisdictions (", , Springfield") carry no information.
        while (!place.empty() && (place.front() == ' ' || place.front() == ',')) place.remove_prefix(1);
        // Dropping the commas can bring control characters to the front.
        place = TrimBlanks(place);
    }
    return std::string(place);
}

} // namespace kinloom
