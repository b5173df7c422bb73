/*
 * Answers each question about the submitter by scanning the record's lines in the mapped text; the
 * constructor reads nothing. Simple values go through ValueOf, which finds a line and converts its
 * value. The three address getters share one list, filled by whichever is called first.
 */
#include "gedcom/GEDSubmitter.h"

#include "gedcom/GEDCollection.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDSubmitter::WGEDSubmitter(const WGEDCollection& owner, const char* recordLine)
    : Owner(owner), RecordLine(recordLine)
{
}

const char* WGEDSubmitter::FindLine(std::string_view tag, bool prefix) const
{
    const char* end = Owner.TextEnd();
    for (const char* line = NextRecordLine(RecordLine, end); line; line = NextRecordLine(line, end)) {
        std::string_view lineTag = GetTag(line, end);
        // substr stops at the tag's end, so a tag shorter than the prefix fails to match.
        if (prefix ? lineTag.substr(0, tag.size()) == tag : lineTag == tag) return line;
    }
    return nullptr;
}

std::string WGEDSubmitter::ValueOf(std::string_view tag, bool prefix) const
{
    const char* line = FindLine(tag, prefix);
    if (!line) return {};
    return Owner.ConvertText(GetLineValueView(ValueAfterTagOf(line, Owner.TextEnd()), Owner.TextEnd()));
}

std::string WGEDSubmitter::AddressLine(std::size_t n)
{
    // An engaged optional means the scan is done, so a record without ADDR leaves an empty list
    // and is not searched again.
    if (!AddressLines) {
        AddressLines.emplace();
        if (const char* line = FindLine("ADDR", false)) {
            for (const std::string& text : ReadContinuedText(ValueAfterTagOf(line, Owner.TextEnd()), Owner.TextEnd()))
                AddressLines->push_back(Owner.ConvertText(text));
        }
    }
    return n < AddressLines->size() ? (*AddressLines)[n] : std::string();
}

std::string WGEDSubmitter::GetSubmitterName() { return ValueOf("NAME"); }
std::string WGEDSubmitter::GetAddressLine1() { return AddressLine(0); }
std::string WGEDSubmitter::GetAddressLine2() { return AddressLine(1); }
std::string WGEDSubmitter::GetAddressLine3() { return AddressLine(2); }
std::string WGEDSubmitter::GetCountry() { return ValueOf("CTRY"); }
std::string WGEDSubmitter::GetPhone() { return ValueOf("PHON"); }

std::string WGEDSubmitter::GetEmail()
{
    // The _EMAIL extension came first; EMAIL is the GEDCOM 5.5.1 tag.
    std::string email = ValueOf("_EMA", true);
    // An _EMAIL line with an empty value also falls through to EMAIL. The four-letter prefixes
    // accept tags cut to four letters.
    return email.empty() ? ValueOf("EMAI", true) : email;
}

std::string WGEDSubmitter::GetRecordText()
{
    return Owner.ConvertText(kinloom::GetRecordText(RecordLine, Owner.TextEnd()));
}

} // namespace kinloom
