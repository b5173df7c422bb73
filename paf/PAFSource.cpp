/*
 * Serves the fields of a source record: fixed-width texts are decoded on each call, while the
 * repository and the notes are reached through links. The first note is handled alike for all
 * versions; the second differs by where its link is stored.
 */
#include "paf/PAFSource.h"

#include "text/Encoding.h"
#include "paf/PAFCollection.h"
#include "paf/PAFNote.h"

namespace kinloom {

using namespace paf;

WPAFSource::WPAFSource(const WPAFCollection& owner, const unsigned char* record) : Owner(owner), Record(record) {}

std::string WPAFSource::Text(int at, int width) const
{
    return DecodeUtf8(FieldText(Record, at, width));
}

// The link is checked against the record it names, so a number whose record is not found as a
// repository gives 0, the same as no link.
int WPAFSource::GetRepoIndex()
{
    const int n = RecordNumber(U32(Record + Owner.Layout().SrcRepo));
    return n != 0 && Owner.FindRecord(n, kTypeRepo) ? n : 0;
}

std::string WPAFSource::GetAuthor() { return Text(Owner.Layout().SrcAuthor, Owner.Layout().SrcTextWidth); }
std::string WPAFSource::GetTitle() { return Text(Owner.Layout().SrcTitle, Owner.Layout().SrcTextWidth); }
std::string WPAFSource::GetPublication() { return Text(Owner.Layout().SrcPublication, Owner.Layout().SrcTextWidth); }
std::string WPAFSource::GetCallNumber() { return Text(Owner.Layout().SrcCallNumber, kSourceCallNumberWidth); }

std::unique_ptr<WABSNote> WPAFSource::GetNote()
{
    return MakePAFNote(Owner, U32(Record + Owner.Layout().SrcNote));
}

// Tests only the link and reads no piece. GetNote can still return null when the link is live but
// its first piece cannot be located.
bool WPAFSource::HasNote() { return IsLive(U32(Record + Owner.Layout().SrcNote)); }
bool WPAFSource::HasRepo() { return GetRepoIndex() != 0; }

WPAF4Source::WPAF4Source(const WPAFCollection& owner, const unsigned char* record, const unsigned char* extension)
    : WPAFSource(owner, record), Extension(extension)
{
}

std::unique_ptr<WABSNote> WPAF4Source::GetText()
{
    // The extension pointer may be null, so it is tested before the link is read from it.
    return Extension ? MakePAFNote(Owner, U32(Extension + kSrcExtSecondNote)) : nullptr;
}

bool WPAF4Source::HasText() { return Extension && IsLive(U32(Extension + kSrcExtSecondNote)); }

std::unique_ptr<WABSNote> WPAF5Source::GetText()
{
    return MakePAFNote(Owner, U32(Record + Owner.Layout().SrcSecondNote));
}

bool WPAF5Source::HasText() { return IsLive(U32(Record + Owner.Layout().SrcSecondNote)); }

} // namespace kinloom
