/*
 * Reads one individual from the collection's text on demand. LoadRecord selects the record and has
 * ParseSummary fill the summary shared through the collection; the name, vital events, LDS events,
 * notes and change date start from the lines cached there. The reference number, other events and
 * citations come from walks over the record's level-1 lines, and family links from the
 * collection's link tables. Other events, citations and the change date are looked up on first use
 * and kept until the next LoadRecord.
 */
#include "gedcom/GEDIndividual.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDLDSEvent.h"
#include "gedcom/GEDName.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDStructure.h"
#include "gedcom/GEDVitEvent.h"
#include "text/Error.h"

namespace kinloom {

WGEDIndividual::WGEDIndividual(const WGEDCollection& owner, int ind) : WABSIndividual(owner), Owner(owner)
{
    LoadRecord(ind);
}

WGEDIndividual::~WGEDIndividual()
{
    ReleaseData();
}

// Clears the summary shared by all objects of this individual. The parsed bit goes too, so the
// cached lines read as missing until a LoadRecord of the same individual fills them again.
void WGEDIndividual::ResetCache()
{
    if (Index > 0) Owner.GetIndIndex().ResetSummary(Index);
}

void WGEDIndividual::ReleaseData() {}

// Can be called again to move the object to another individual. Everything kept from the previous
// one is dropped before the lookup, so an exception leaves none of it behind.
void WGEDIndividual::LoadRecord(int ind)
{
    Index = ind;
    Record = nullptr;
    Summary = nullptr;
    Citations.clear();
    CitationsLoaded = false;
    CitationCount = 0;
    OtherEvents.clear();
    OtherEventsLoaded = false;
    ChangeDate.reset();
    ChangeDateLoaded = false;
    // Number 0 gives an empty object: Record and Summary stay null, which the getters that read
    // the record or summary test for.
    if (ind == 0) return;
    Record = Owner.GetIndividualRecord(ind);  // the index error outside the table
    if (!Record) throw WError(FormatMessage("Error getting pointer to individual %d", ind));
    Summary = Owner.GetSummary(ind);
    ParseSummary();
}

// Fills the summary in one walk over the record. The parsed bit lives in the shared element, so
// further objects for the same individual return at once.
void WGEDIndividual::ParseSummary()
{
    if (Summary->SummaryFlags & kSummaryParsed) return;
    ResetCache();
    // Has to follow ResetCache, which sets SummaryFlags to 0 and would wipe the bit.
    Summary->SummaryFlags |= kSummaryParsed;
    const char* end = Owner.TextEnd();
    // Only the record's own lines (level 1) with their tag at offset 2.
    for (const char* line = NextRecordLine(Record, end); line; line = NextRecordLine(line, end)) {
        // Lines of deeper levels belong to a structure inside the record: a level-2 NOTE under
        // BIRT is not the person's note.
        if (*line != '1') continue;
        // kSummaryLineCount is no valid slot and here means that the line is not to be stored.
        WGEDSummaryLine which = kSummaryLineCount;
        if (HasTag(line, end, "NAME")) {
            // +1 <<PERSONAL_NAME_STRUCTURE>>: the first one is the name
            if (!Owner.GetSummaryLine(Index, kSummaryName)) which = kSummaryName;
        } else if (HasTagThenSpace(line, end, "SEX")) {
            // +1 SEX <SEX_VALUE>: an empty value leaves the sex unknown
            std::string_view value = GetValueAt(line, end, 6);
            // Only the first character is kept, so "Male" gives 'M'. A later SEX line with a value
            // replaces it.
            if (!value.empty()) Summary->SexChar = value.front();
        } else if (HasTagThenSpace(line, end, "AFN")) {
            // Stores the start of the value, not of the line, and so bypasses which. "1 AFN " is
            // six bytes long, hence offset 6.
            Owner.SetSummaryLine(Index, kSummaryAFNValue, OffsetInLine(line, end, 6));
        } else if (HasTag(line, end, "BIRT")) {
            which = kSummaryBirth;
        } else if (HasTag(line, end, "DEAT")) {
            which = kSummaryDeath;
        } else if (HasTag(line, end, "BURI")) {
            which = kSummaryBurial;
        } else if (HasTag(line, end, "CHAN")) {
            which = kSummaryChange;
        } else if (HasTag(line, end, "ENDL")) {
            which = kSummaryEndowment;
        } else if (HasTag(line, end, "SLGC")) {
            which = kSummarySealingToParents;
        } else if (HasTag(line, end, "BAPL") || HasTag(line, end, "CONS")) {
            // Both tags share one slot, so of a BAPL and a CONS the later line is the one kept.
            which = kSummaryLDSBaptism;
        } else if (HasTag(line, end, "CHR")) {
            which = kSummaryChristening;
        } else if (HasTag(line, end, "NOTE")) {
            // The first NOTE takes the slot; any further one just sets the flag that makes GetNote
            // walk the record for the rest.
            if (!Owner.GetSummaryLine(Index, kSummaryNote)) which = kSummaryNote;
            else Summary->SummaryFlags |= kSummaryManyNotes;
        }
        // A later line of the same kind replaces an earlier one (the first NAME and NOTE stay).
        if (which != kSummaryLineCount) Owner.SetSummaryLine(Index, which, line);
    }
}

// Null stands for both an empty object and a line the record does not have, so callers need one
// test.
const char* WGEDIndividual::SummaryLine(int which) const
{
    return Summary ? Owner.GetSummaryLine(Index, static_cast<WGEDSummaryLine>(which)) : nullptr;
}

std::string WGEDIndividual::GetIDText()
{
    if (!Record) return {};
    return std::string(GetXref(OffsetInLine(Record, Owner.TextEnd(), 2), Owner.TextEnd()));
}

// Returns the first level-1 REFN in the file's own bytes, without character conversion. The
// summary has no slot for it, so each call walks the record.
std::string WGEDIndividual::GetRefNumber()
{
    if (!Record) return {};
    const char* end = Owner.TextEnd();
    for (const char* line = NextRecordLine(Record, end); line; line = NextRecordLine(line, end)) {
        if (*line == '1' && HasTag(line, end, "REFN")) return std::string(GetValueAt(line, end, 7));
    }
    return {};
}

std::string WGEDIndividual::GetAFN()
{
    const char* value = SummaryLine(kSummaryAFNValue);
    return value ? GetLineValue(value, Owner.TextEnd()) : std::string();
}

char WGEDIndividual::GetSex()
{
    return Summary ? Summary->SexChar : 'U';
}

const WDate* WGEDIndividual::GetCreateDate()
{
    return nullptr;
}

// The date belongs to this object, and the pointer is good until the next LoadRecord. Null means
// that no DATE was found below CHAN.
const WDate* WGEDIndividual::GetChangeDate()
{
    if (!ChangeDateLoaded) {
        // Set before the search, so a missing date is not searched for again on each call.
        ChangeDateLoaded = true;
        // +1 CHAN +2 DATE <CHANGE_DATE>: the first DATE anywhere below CHAN
        const char* end = Owner.TextEnd();
        WGEDChildWalk walk(SummaryLine(kSummaryChange), end);
        while (const char* line = walk.Next()) {
            if (GetTag(line, end) == "DATE") {
                ChangeDate = std::make_unique<WDate>(Owner.ConvertText(GetLineValueView(ValueAfterTagOf(line, end), end)),
                                                     *Options().Clock);
                break;
            }
        }
    }
    return ChangeDate.get();
}

std::unique_ptr<WABSName> WGEDIndividual::GetName()
{
    const char* line = SummaryLine(kSummaryName);
    if (!line) return nullptr;
    return std::make_unique<WGEDName>(Owner, line);
}

namespace {

// Maps a vital event to its summary slot. No slot is marked by -1 because 0 is a real one,
// kSummaryName.
int VitalSummaryLine(int kind)
{
    switch (kind) {
    case kEventBirth: return kSummaryBirth;
    case kEventDeath: return kSummaryDeath;
    case kEventChristening: return kSummaryChristening;
    case kEventBurial: return kSummaryBurial;
    default: return -1;
    }
}

} // namespace

// A vital event counts at most 1, since the summary keeps one line of each kind: a record with two
// BIRT lines reports 1, and GetEvent reads the later one.
int WGEDIndividual::GetEventCount(int kind)
{
    const int which = VitalSummaryLine(kind);
    if (which >= 0) return SummaryLine(which) ? 1 : 0;
    if (kind == kEventOther) {
        LocateOtherEvents();
        return static_cast<int>(OtherEvents.size());
    }
    return 0;
}

// n matters only for kEventOther, where it runs from 1 to the count. For vital events it is
// ignored. The caller owns the new object.
std::unique_ptr<WABSVitEvent> WGEDIndividual::GetEvent(int kind, int n)
{
    const int which = VitalSummaryLine(kind);
    if (which >= 0) {
        const char* line = SummaryLine(which);
        return line ? std::make_unique<WGEDVitEvent>(Owner, line) : nullptr;
    }
    if (kind == kEventOther) {
        LocateOtherEvents();
        if (n < 1 || n > static_cast<int>(OtherEvents.size())) return nullptr;
        return std::make_unique<WGEDVitEvent>(Owner, OtherEvents[n - 1]);
    }
    return nullptr;
}

// Collects the lines in file order as pointers into the collection's text. Events past
// kMaxOtherEvents are left out of both the count and the list.
void WGEDIndividual::LocateOtherEvents()
{
    if (OtherEventsLoaded) return;
    OtherEventsLoaded = true;
    if (!Record) return;
    const char* end = Owner.TextEnd();
    for (const char* line = NextRecordLine(Record, end); line; line = NextRecordLine(line, end)) {
        if (*line != '1' || !IsGEDOtherEventTag(RecordLevelTag(line, end))) continue;
        if (static_cast<int>(OtherEvents.size()) >= kMaxOtherEvents) break;
        OtherEvents.push_back(line);
    }
}

std::unique_ptr<WABSLDSEvent> WGEDIndividual::GetLDSEvent(int kind)
{
    int which = -1;
    switch (kind) {
    case kLDSBaptism: which = kSummaryLDSBaptism; break;
    case kLDSEndowment: which = kSummaryEndowment; break;
    case kLDSSealingToParents: which = kSummarySealingToParents; break;
    default: return nullptr;
    }
    const char* line = SummaryLine(which);
    return line ? std::make_unique<WGEDLDSEvent>(Owner, line) : nullptr;
}

// The link tables are built by BuildLinks from the FAMC and FAMS lines of individuals and the
// HUSB, WIFE and CHIL lines of families, so a family can appear here that this record does not
// name.
int WGEDIndividual::GetParentFamilyCount()
{
    return Owner.GetIndividualLinks()->GetParentFamilyCount(Index);
}

int WGEDIndividual::GetParentFamily(int n)
{
    return Owner.GetIndividualLinks()->GetParentFamily(Index, n);
}

bool WGEDIndividual::GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel)
{
    // GEDCOM links carry no relationship here: natural father and mother.
    fam = GetParentFamily(n);
    fatherRel = 1;
    motherRel = 7;
    return true;
}

int WGEDIndividual::GetMarriageCount()
{
    return Owner.GetIndividualLinks()->GetMarriageCount(Index);
}

int WGEDIndividual::GetMarriage(int n)
{
    return Owner.GetIndividualLinks()->GetMarriage(Index, n);
}

bool WGEDIndividual::HasNoParents() { return GetParentFamilyCount() == 0; }

bool WGEDIndividual::HasNoMarriages() { return GetMarriageCount() == 0; }

void WGEDIndividual::LocateCitations()
{
    if (CitationsLoaded) return;
    CitationsLoaded = true;
    if (Record) {
        // +1 <<SOURCE_CITATION>>
        const char* end = Owner.TextEnd();
        for (const char* line = NextRecordLine(Record, end); line; line = NextRecordLine(line, end)) {
            // The level test leaves out sources cited below an event or a note; those are not
            // citations of the person as a whole.
            if (*line == '1' && HasTag(line, end, "SOUR")) AddCitationLine(Citations, line);
        }
    }
    CitationCount = static_cast<int>(Citations.size());
}

int WGEDIndividual::GetCitationCount()
{
    LocateCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WGEDIndividual::GetCitation(int n)
{
    LocateCitations();
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

// Returns null without a level-1 NOTE. Otherwise the first note is the result, and the further
// ones are collected in file order, completed from the back with the sub-notes of later siblings,
// and added to it.
std::unique_ptr<WABSNote> WGEDIndividual::GetNote()
{
    const char* first = SummaryLine(kSummaryNote);
    if (!first) return nullptr;
    std::unique_ptr<WABSNote> note = MakeNote(Owner, first);
    if (!(Summary->SummaryFlags & kSummaryManyNotes)) return note;
    // Each further level-1 NOTE joins the first note as one more line. Each
    // reads only its own lines below, so a record of many notes stays linear.
    if (!note) note = std::make_unique<WABSNote>();
    // Each further note is read as the first one is: its own text, its
    // sub-notes, and the sub-notes of the NOTE lines after it up to the end of
    // their run (a line at level 1 that is not a NOTE, or the record's end).
    // Each NOTE line reads only its own lines, and the sub-notes of later
    // siblings are handed back from the end of the run, so the walk stays
    // linear in the record's length.
    struct Further {
        std::string Own;      // own text and own sub-notes; empty when the note is missing
        std::string SubNotes; // own sub-notes only
        bool Exists = false;
        // Stops sub-notes from being handed back across this point.
        bool RunEndsAfter = false;
    };
    std::vector<Further> further;
    const char* end = Owner.TextEnd();
    // Starts after the first note, which has already been read.
    for (const char* line = NextRecordLine(first, end); line; line = NextRecordLine(line, end)) {
        const int level = GetLevel(line, end);
        if (level > 1) continue;
        if (level < 1 || GetTag(line, end) != "NOTE") {
            // Marks the last note collected so far; a line that ends the first note's own run has
            // none to mark.
            if (!further.empty()) further.back().RunEndsAfter = true;
            continue;
        }
        // Takes the same lines as ParseSummary, with the level in the first byte and the tag at
        // offset 2. Other level-1 NOTE lines are passed over without ending the run.
        if (*line != '1' || !HasTag(line, end, "NOTE")) continue;
        Further f;
        if (auto own = MakeNote(Owner, line, false)) {
            f.Exists = true;
            f.Own = own->GetText("\r\n");
        }
        WABSNote subNotes;
        AddSubNotes(Owner, subNotes, line, false);
        f.SubNotes = subNotes.GetText("\r\n");
        // Kept even if MakeNote returned nothing, because its sub-notes still go to the notes
        // before it in the run.
        further.push_back(std::move(f));
    }
    // A hostile record (thousands of notes, each with sub-notes) would repeat
    // the later sub-notes under every earlier note; past this size each note
    // keeps only its own sub-notes.
    constexpr std::size_t kMaxRepeatedBytes = std::size_t(16) << 20;
    // Adds up what sharing would copy before any text is built. Three notes of one run with
    // sub-notes of 10, 20 and 30 bytes give 0, then 32, then 32 + 54 = 86 bytes.
    std::size_t repeated = 0, tailSize = 0;
    for (std::size_t k = further.size(); k-- > 0;) {
        if (further[k].RunEndsAfter) tailSize = 0;
        repeated += tailSize;
        if (!further[k].SubNotes.empty()) tailSize += further[k].SubNotes.size() + 2;
    }
    // One decision for the whole record: the limit is 16777216 bytes, and beyond it no note gets
    // sub-notes of later siblings.
    const bool shareTails = repeated <= kMaxRepeatedBytes;
    std::vector<std::string> texts(further.size());
    std::string tail;
    // Going backwards, tail holds the sub-notes of the later notes in the run, in file order.
    for (std::size_t k = further.size(); k-- > 0;) {
        if (further[k].RunEndsAfter) tail.clear();
        texts[k] = further[k].Own;
        if (shareTails && !tail.empty()) texts[k] += (texts[k].empty() ? "" : "\r\n") + tail;
        // tail grows only after this note's text is built: Own already contains its sub-notes,
        // which would otherwise appear twice.
        if (shareTails && !further[k].SubNotes.empty())
            tail = tail.empty() ? further[k].SubNotes : further[k].SubNotes + "\r\n" + tail;
    }
    for (std::size_t k = 0; k < further.size(); ++k) {
        if (further[k].Exists) note->AddLine(texts[k]);
    }
    return note;
}

int WGEDIndividual::GetReservedCount() { return 0; }

std::string WGEDIndividual::GetReservedText(int) { return {}; }

std::string WGEDIndividual::GetReservedSummary() { return {}; }

std::string WGEDIndividual::GetRecordText()
{
    if (!Record) return {};
    // The qualified name is needed because the member of the same name hides the free function.
    // Line breaks are widened before decoding, and ConvertRawText leaves doubled at-signs as the
    // file has them.
    std::string text = kinloom::GetRecordText(Record, Owner.TextEnd());
    if (Owner.HasUnixLineBreaks()) text = ToCrLf(text);
    return Owner.ConvertRawText(text);
}

} // namespace kinloom
