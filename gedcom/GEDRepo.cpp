/*
 * Scans a repository record once at construction for its name, address and note lines. The name is
 * joined and converted on first request and then kept, while the address object is built on each
 * call.
 */
#include "gedcom/GEDRepo.h"

#include "gedcom/GEDAddress.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDStructure.h"
#include "model/ABSNote.h"

namespace kinloom {

WGEDRepo::WGEDRepo(const WGEDCollection& owner, int n) : Owner(owner), Index(n), RecordLine(owner.GetRepoRecord(n))
{
    // 0 @<XREF:REPO>@ REPO +1 NAME +1 <<ADDRESS_STRUCTURE>> +1 NOTE, at any level
    const char* end = Owner.TextEnd();
    // There is no level test here, so a later NAME or ADDR line replaces an earlier one even when
    // it lies deeper in the record.
    for (const char* line = NextRecordLine(RecordLine, end); line; line = NextRecordLine(line, end)) {
        std::string_view tag = GetTag(line, end);
        if (tag == "NAME") NameValue = ValueAfterTagOf(line, end);
        else if (tag == "ADDR") AddressLine = line;
        else if (tag == "NOTE") NoteLine = line;
    }
}

std::string WGEDRepo::GetRepoName()
{
    // A record without NAME caches an empty string, so it is not looked up again.
    if (!Name) {
        const std::string text = NameValue ? JoinContinuedText(NameValue, Owner.TextEnd(), "\r") : std::string();
        Name = Owner.ConvertText(text);
    }
    return *Name;
}

std::unique_ptr<WABSAddress> WGEDRepo::GetAddress()
{
    if (!AddressLine) return nullptr;
    return std::make_unique<WGEDAddress>(Owner, AddressLine);
}

std::unique_ptr<WABSNote> WGEDRepo::GetNote()
{
    return nullptr;
}

std::string WGEDRepo::GetRecordText()
{
    return Owner.ConvertRawText(kinloom::GetRecordText(RecordLine, Owner.TextEnd()));
}

} // namespace kinloom
