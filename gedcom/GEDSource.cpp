/*
 * Gives record sources and inline sources one interface. A private constructor locates the lines
 * for either kind, and the text getters share one helper that joins, converts and caches a value
 * on first use. MakeSource chooses the kind from the SOUR line's value: a cross-reference leads to
 * a record, anything else to an inline source.
 */
#include "gedcom/GEDSource.h"

#include "gedcom/GEDCollection.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

WGEDSource::WGEDSource(const WGEDCollection& owner, int n)
    : WGEDSource(owner, owner.GetSourceRecord(n), nullptr)
{
    // Set in the body because a delegating constructor cannot initialize members itself; inline
    // sources keep 0.
    Index = n;
}

std::unique_ptr<WGEDSource> WGEDSource::Inline(const WGEDCollection& owner, const char* sourLine)
{
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<WGEDSource>(new WGEDSource(owner, nullptr, sourLine));
}

// Callers pass one of the two lines and null for the other; RecordLine decides which layout is
// read.
WGEDSource::WGEDSource(const WGEDCollection& owner, const char* recordLine, const char* sourLine)
    : Owner(owner), RecordLine(recordLine), SourceLine(sourLine)
{
    const char* end = Owner.TextEnd();
    if (RecordLine) {
        // 0 @<XREF:SOUR>@ SOUR  +1 TITL|NAME, AUTH, PUBL, ABBR, CALN, REPO, NOTE, TEXT
        WGEDChildWalk walk(RecordLine, end);
        while (const char* line = walk.Next()) {
            // Deeper lines belong to a child, such as a NOTE under REPO, and are skipped.
            if (!walk.IsDirectChild()) continue;
            std::string_view tag = GetTag(line, end);
            const char* value = ValueAfterTagOf(line, end);
            // TITL and NAME fill the same field, so whichever comes last in the record is the
            // title.
            if (tag == "TITL" || tag == "NAME") TitleValue = value;
            else if (tag == "AUTH") AuthorValue = value;
            else if (tag == "PUBL") PublicationValue = value;
            else if (tag == "ABBR") AbbreviationValue = value;
            else if (tag == "CALN") CallNumberValue = value;
            else if (tag == "REPO") RepoValue = value;
            else if (tag == "NOTE") NoteLine = line;
            else if (tag == "TEXT") TextLine = line;
        }
    } else if (SourceLine) {
        // n SOUR <SOURCE_DESCRIPTION> +1 [CONC|CONT] +1 TEXT +1 NOTE
        TitleValue = ValueAfterTagOf(SourceLine, end);
        // CONC and CONT lines need no handling in this walk: Continued reads them from TitleValue
        // when the title is asked for.
        WGEDChildWalk walk(SourceLine, end);
        while (const char* line = walk.Next()) {
            if (!walk.IsDirectChild()) continue;
            std::string_view tag = GetTag(line, end);
            if (tag == "NOTE") NoteLine = line;
            else if (tag == "TEXT") TextLine = line;
        }
    }
}

std::string WGEDSource::Continued(const char* value, std::optional<std::string>& cache) const
{
    // Each getter passes its own cache, which must match its value pointer; a null value is cached
    // as empty text.
    if (!cache) {
        const std::string text = value ? JoinContinuedText(value, Owner.TextEnd(), "\r\n") : std::string();
        cache = Owner.ConvertText(text);
    }
    return *cache;
}

int WGEDSource::GetRepoIndex()
{
    // 0 stands for no repository: no REPO line, or one whose value holds no cross-reference.
    if (!RepoValue) return 0;
    std::string_view xref = GetXref(RepoValue, Owner.TextEnd());
    return xref.empty() ? 0 : Owner.FindRepo(xref);
}

std::string WGEDSource::GetAuthor() { return Continued(AuthorValue, Author); }
std::string WGEDSource::GetTitle() { return Continued(TitleValue, Title); }
std::string WGEDSource::GetPublication() { return Continued(PublicationValue, Publication); }
std::string WGEDSource::GetCallNumber() { return Continued(CallNumberValue, CallNumber); }
std::string WGEDSource::GetAbbreviation() { return Continued(AbbreviationValue, Abbreviation); }

std::unique_ptr<WABSNote> WGEDSource::GetNote() { return MakeNote(Owner, NoteLine); }

// The quoted text may itself point at a NOTE record.
std::unique_ptr<WABSNote> WGEDSource::GetText() { return MakeNote(Owner, TextLine); }

std::string WGEDSource::GetRecordText()
{
    if (!RecordLine) return {};
    return Owner.ConvertRawText(kinloom::GetRecordText(RecordLine, Owner.TextEnd()));
}

// Tells only that a NOTE line exists; GetNote can still return none when its cross-reference names
// no record.
bool WGEDSource::HasNote() { return NoteLine != nullptr; }
bool WGEDSource::HasText() { return TextLine != nullptr; }
// Can be true while GetRepoIndex gives 0, as for a REPO line holding plain text.
bool WGEDSource::HasRepo() { return RepoValue != nullptr; }

std::unique_ptr<WABSSource> MakeSource(const WGEDCollection& owner, const char* sourLine)
{
    if (!sourLine) return nullptr;
    // n SOUR @<XREF:SOUR>@  |  n SOUR <SOURCE_DESCRIPTION>
    std::string_view xref = GetValueXref(sourLine, owner.TextEnd());
    if (xref.empty()) return WGEDSource::Inline(owner, sourLine);
    const int n = owner.FindSource(xref);
    return n > 0 ? owner.GetSource(n) : nullptr;
}

} // namespace kinloom
