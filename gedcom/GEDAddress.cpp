/*
 * Finds the lines of an address once, in the constructor, and converts a part's text only when a
 * getter first asks for it. The constructor stores pointers into the owner's text, and all getters
 * go through Text, which fills the cache.
 */
#include "gedcom/GEDAddress.h"

#include "gedcom/GEDCollection.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDAddress::WGEDAddress(const WGEDCollection& owner, const char* addressLine) : Owner(owner)
{
    // n ADDR <ADDRESS_LINE> +1 CONT +1 ADR1 +1 ADR2 +1 CITY +1 STAE +1 POST +1 CTRY, n PHON:
    // looked for from the ADDR line to the end of its record, at any level.
    const char* end = Owner.TextEnd();
    // The order must match the Part enum, since the position of a tag is used as the index into
    // Values.
    static constexpr std::string_view kTags[kPartCount] = {"ADDR", "ADR1", "ADR2", "CITY",
                                                           "STAE", "POST", "CTRY", "PHON"};
    for (const char* line = addressLine; line; line = NextRecordLine(line, end)) {
        std::string_view tag = GetTag(line, end);
        for (int part = 0; part < kPartCount; ++part) {
            if (tag == kTags[part]) {
                // A repeated tag overwrites the earlier pointer, so the last one in the record
                // wins.
                Values[part] = ValueAfterTagOf(line, end);
                break;
            }
        }
    }
}

std::string WGEDAddress::Text(Part part)
{
    // A missing part is cached as converted empty text, so it too is worked out only once.
    if (!Cache[part]) {
        const std::string text = Values[part] ? JoinContinuedText(Values[part], Owner.TextEnd(), "\r\n") : std::string();
        Cache[part] = Owner.ConvertText(text);
    }
    return *Cache[part];
}

std::string WGEDAddress::GetAddress() { return Text(kAddr); }
std::string WGEDAddress::GetAddressLine1() { return Text(kAdr1); }
std::string WGEDAddress::GetAddressLine2() { return Text(kAdr2); }
std::string WGEDAddress::GetCity() { return Text(kCity); }
std::string WGEDAddress::GetState() { return Text(kStae); }
std::string WGEDAddress::GetPostalCode() { return Text(kPost); }
std::string WGEDAddress::GetCountry() { return Text(kCtry); }
std::string WGEDAddress::GetPhone() { return Text(kPhon); }

} // namespace kinloom
