/*
 * Reads a citation record through the field offsets its collection's layout gives, and resolves
 * its links to note and source objects on request.
 */
#include "paf/PAFCitation.h"

#include "text/Encoding.h"
#include "model/ABSSource.h"
#include "paf/PAFCollection.h"
#include "paf/PAFNote.h"

namespace kinloom {

using namespace paf;

WPAFCitation::WPAFCitation(const WPAFCollection& owner, const unsigned char* record) : Owner(owner), Record(record) {}

std::string WPAFCitation::GetPage()
{
    return DecodeUtf8(FieldText(Record, Owner.Layout().CitPage, kCitationPageWidth));
}

std::unique_ptr<WABSNote> WPAFCitation::GetNote()
{
    return MakePAFNote(Owner, U32(Record + Owner.Layout().CitNote));
}

std::unique_ptr<WABSSource> WPAFCitation::GetSource()
{
    // GetSource gives none for a number below 1 or above the source count, so a link that yields 0
    // needs no check here.
    return Owner.GetSource(RecordNumber(U32(Record + Owner.Layout().CitSource)));
}

std::unique_ptr<WABSCitation> MakePAFCitation(const WPAFCollection& owner, const std::vector<int>& list, int n)
{
    if (n < 1 || n > static_cast<int>(list.size())) return nullptr;
    // The list holds record numbers, not pointers, so the record is located anew on each call.
    const unsigned char* record = owner.FindRecord(list[static_cast<std::size_t>(n - 1)], kTypeCitation);
    if (!record) return nullptr;
    return std::make_unique<WPAFCitation>(owner, record);
}

} // namespace kinloom
