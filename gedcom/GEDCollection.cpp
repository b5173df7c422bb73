/*
 * Turns a GEDCOM text into numbered records and family links, then answers lookups from those
 * tables. Load clears the tables, scans the text once to number level-0 records and note link
 * lines, resolves those lines into links in both directions, and last picks the character set. If
 * the scan meets a loosely spaced line, the text is replaced by a single-blank copy and scanned
 * again. All offsets, cross-references and line pointers are relative to the current Base, so Base
 * and End must be set before the tables are cleared and filled. Record getters hand out small
 * objects that read the text on demand through this collection.
 */
#include "gedcom/GEDCollection.h"

#include "gedcom/GEDIndividual.h"
#include "gedcom/GEDMarriage.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDRepo.h"
#include "gedcom/GEDSource.h"
#include "gedcom/GEDSubmitter.h"
#include "text/Error.h"
#include "model/FileDate.h"
#include "model/FormatCount.h"
#include "text/Encoding.h"

#include <sys/stat.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <ctime>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinloom {

namespace {

// Records between two progress reports while indexing.
constexpr int kTickInterval = 50;

// Caps a 64-bit estimate at 1073741823 so that the narrowing to int cannot overflow for a huge
// file.
int ClampCapacity(std::int64_t n)
{
    return static_cast<int>(std::min<std::int64_t>(n, INT_MAX / 2));
}

// A four-letter tag as the four bytes of a line read into one integer.
constexpr std::uint32_t Tag4(const char (&tag)[5])
{
    // The first letter goes into the lowest byte, which matches a memcpy of the text on a
    // little-endian machine: "FAMC" (46 41 4D 43 in hex) becomes 0x434D4146. The casts through
    // uint8_t keep a negative char from spreading its sign bits over the other letters.
    return std::uint32_t(std::uint8_t(tag[0])) | std::uint32_t(std::uint8_t(tag[1])) << 8 |
           std::uint32_t(std::uint8_t(tag[2])) << 16 | std::uint32_t(std::uint8_t(tag[3])) << 24;
}

// Every CR and LF of a text in turn, found 64 bytes at a time: the index
// scan looks only at the first bytes after each break.
class WLineBreakScanner {
public:
    // The first block is loaded here because Next only loads when it moves on to a further block.
    WLineBreakScanner(const char* begin, const char* end) : block_(begin), end_(end) { Load(); }

    // The next CR or LF; nullptr at the end of the text.
    const char* Next()
    {
        // Blocks without a break are skipped in this loop, so the mask is nonzero below it;
        // __builtin_ctzll has no defined result for zero.
        while (mask_ == 0) {
            // With 64 bytes or fewer left, the current block was the last one. For a text of 100
            // bytes, the first block leaves 100 and moves on; the second leaves 36 and ends the
            // scan.
            if (end_ - block_ <= 64) return nullptr;
            block_ += 64;
            Load();
        }
        const int bit = __builtin_ctzll(mask_);
        // Clears the lowest set bit, so each break is handed out once and in text order: 1010 in
        // binary becomes 1000.
        mask_ &= mask_ - 1;
        return block_ + bit;
    }

private:
    // Fills the mask for the block at block_. A full block is compared 16 bytes at a time where
    // SSE2 is available; a shorter tail takes the byte loop, so no byte at or past end_ is read.
    void Load()
    {
        const std::int64_t available = end_ - block_;
        mask_ = 0;
#if defined(__SSE2__)
        if (available >= 64) {
            const __m128i cr = _mm_set1_epi8('\r');
            const __m128i lf = _mm_set1_epi8('\n');
            for (int k = 0; k < 4; ++k) {
                __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(block_ + 16 * k));
                std::uint64_t bits = static_cast<std::uint32_t>(
                    _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf))));
                // Each chunk yields 16 bits, placed at 0, 16, 32 and 48. The value has to be 64
                // bits wide before the shift, or the upper chunks would be lost.
                mask_ |= bits << (16 * k);
            }
            return;
        }
#endif
        const std::int64_t n = available < 64 ? available : 64;
        for (std::int64_t i = 0; i < n; ++i)
            if (block_[i] == '\r' || block_[i] == '\n') mask_ |= std::uint64_t(1) << i;
    }

    const char* block_;
    const char* end_;
    // Bit i stands for block_[i] and is set while a break there has still to be returned.
    std::uint64_t mask_ = 0;
};

} // namespace

// Maps a record kind to its table. The result 0 tells BuildIndex to leave the record out, and slot
// 0 of the table arrays holds no records.
int TableOfKind(int kind)
{
    switch (kind) {
    case kGEDKindIndividual: return kTableIndividual;
    case kGEDKindFamily: return kTableFamily;
    case kGEDKindNote: return kTableNote;
    case kGEDKindSource: return kTableSource;
    case kGEDKindOther: return kTableOther;
    case kGEDKindSubmission: return kTableSubmission;
    case kGEDKindRepo: return kTableRepo;
    case kGEDKindObject: return kTableObject;
    default: return 0;
    }
}

// Base and End must be set before ClearTables, which hands them to the cross-reference tables.
// Creating empty tables here lets the count and lookup methods run before Load without meeting a
// null pointer.
WGEDCollection::WGEDCollection(const std::string& path, WModelOptions options)
    : WABSCollection(path, options),
      Text(std::make_unique<WTextMMF>(path))
{
    FileType = kFileTypeGEDCOM;
    Base = Text->TextStart();
    End = Text->TextEnd();
    ClearTables();
}

WGEDCollection::~WGEDCollection() = default;

// Puts the collection back to the unloaded state with empty tables over the current Base and End.
// Load calls it again after switching to the tightened copy, since offsets gathered from the
// mapping do not fit the copy.
void WGEDCollection::ClearTables()
{
    const std::int64_t size = Text->GetSize();
    // Capacities are estimated from the file size at 150 bytes per individual and 400 per family,
    // with a floor of 1024. A file of 15,000,000 bytes gives 100,000 and 37,500.
    const int cap1 = ClampCapacity(std::max<std::int64_t>(size / 150, 1024));
    const int cap2 = ClampCapacity(std::max<std::int64_t>(size / 400, 1024));
    HeaderLine = nullptr;
    Loaded = false;
    IndIndex = std::make_unique<WGEDIndIndex>(cap1);
    // Starts at the family table: individuals keep their offsets in IndIndex, so
    // Offsets[kTableIndividual] stays null and must not be dereferenced.
    for (int t = kTableFamily; t <= kTableCount; ++t)
        Offsets[t] = std::make_unique<WOffsetIndex>(t == kTableFamily ? cap2 : 0);
    for (int t = kTableIndividual; t <= kTableCount; ++t)
        Xrefs[t].Reset(Base, TextEnd(), t == kTableIndividual ? cap1 : t == kTableFamily ? cap2 : 0);
    IndividualLinks = std::make_unique<WIndLinks>(0);
    FamilyLinks = std::make_unique<WFamLinks>(0);
    IndividualLinkLines.clear();
    FamilyLinkLines.clear();
}

// ---------------------------------------------------------------- loading

const char* WGEDCollection::FindHeader() const
{
    // The first '0' anywhere: a byte-order mark or blank lines before the
    // header are passed over.
    const void* zero = std::memchr(Base, '0', static_cast<std::size_t>(TextEnd() - Base));
    return static_cast<const char*>(zero);
}

// Returns false when cancelled. A text without a header still loads, with empty tables.
bool WGEDCollection::Load(WProgressSink& progress)
{
    if (!Text || !Base) return false;
    ClearTables();
    if (progress.IsCancelled()) return false;
    bool loose = false;
    // On a repeated Load the text may already be the tightened copy; the shape test is then left
    // out, because Base points into that copy.
    if (!BuildIndex(progress, Tightened.empty(), loose)) return false;
    if (loose) {
        // Lines with several blanks or a tab around the level, identifier and
        // tag: the whole file is read through a copy in the single-blank
        // shape, so every reading path sees what it sees in the usual shape
        // and files of that shape keep the fixed-offset tests.
        Tightened = TightenLines(std::string_view(Text->TextStart(), static_cast<std::size_t>(Text->GetSize())));
        // From here on Base points into the string's own buffer, so Tightened must not be modified
        // or moved while the collection is in use.
        Base = Tightened.data();
        End = Base + Tightened.size();
        ClearTables();
        // The shape test is off for the copy, so there is at most one second scan.
        if (!BuildIndex(progress, false, loose)) return false;
    }
    if (!BuildLinks(progress)) return false;
    // Done after both passes have read the text and before Loaded is set: if this throws, the
    // identifier lookups go on returning 0.
    Text->CheckUnchanged();
    // Needs the HeaderLine found by BuildIndex, so it cannot run earlier.
    CharSet = DetectCharSet();
    // A UTF-8 byte-order mark says more about the bytes than the header does.
    if (End - Base >= 3 && std::memcmp(Base, "\xEF\xBB\xBF", 3) == 0) CharSet = kCharSetUTF8;
    Loaded = true;
    return !progress.IsCancelled();
}

// Returns false only for a cancelled load. Finding a loose line also returns true, with the tables
// partly filled, so the caller has to test loose before using them.
bool WGEDCollection::BuildIndex(WProgressSink& progress, bool checkShape, bool& loose)
{
    const char* const end = TextEnd();
    HeaderLine = FindHeader();
    if (!HeaderLine) return true;
    loose = false;
    // The usual shape: one level digit, one space, then the tag or '@'. Only
    // lines that are not are looked at closely.
    auto looseAt = [&](const char* line) {
        if (end - line >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ' && line[2] != '\t')
            return false;
        // In a CR LF file the position after the CR is the LF itself. Such an empty line is not
        // judged for its shape.
        return *line != '\r' && *line != '\n' && IsLooseLine(line, end);
    };
    if (checkShape && looseAt(HeaderLine)) {
        loose = true;
        return true;
    }

    int records = 0;
    int linkOwner = 0;  // table of the record whose level-1 links are noted (1, 2 or 0)
    // The scan looks at what follows each break, so the header line itself is never indexed as a
    // record.
    WLineBreakScanner breaks(HeaderLine, end);
    while (const char* lineBreak = breaks.Next()) {
        const char* line = lineBreak + 1;
        // A break in the last byte of the text has no line after it.
        if (line >= end) break;

        if (checkShape && looseAt(line)) {
            loose = true;
            return true;
        }

        if (*line == '0') {
            std::string_view xref;
            int kind = kGEDKindNone;
            if (end - line >= 2 && line[1] == ' ') {
                // "0 @XREF@ TAG": one pass over the line. With a space after
                // the level the first at-sign of the line opens the identifier,
                // so this reads what GetXref and ClassifyRecord read.
                const char* p = line + 2;
                if (end - p >= 2 && p[0] == 'T' && p[1] == 'R') break;  // 0 TRLR ends the records
                while (p < end && *p == ' ') ++p;
                if (p < end && *p == '@') {
                    const char* q = p + 1;
                    while (q < end && *q != '@' && *q != '\r' && *q != '\n') ++q;
                    if (q < end && *q == '@') {
                        // For "0 @I1@ INDI" this is "I1", and the classifier starts at the space
                        // after the closing at-sign. An identifier left open at the end of its
                        // line leaves xref empty, and the record is skipped below.
                        xref = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
                        kind = ClassifyTag(q + 1, end);
                        // "0 @I1@  INDI" or a tab after the identifier
                        if (checkShape && end - q >= 3 && (q[1] != ' ' || q[2] == ' ' || q[2] == '\t') &&
                            IsLooseLine(line, end)) {
                            loose = true;
                            return true;
                        }
                    }
                }
            } else {
                if (CharAt(line, end, 1) == ' ' && CharAt(line, end, 2) == 'T' && CharAt(line, end, 3) == 'R') break;
                xref = GetXref(OffsetInLine(line, end, 2), end);
                kind = ClassifyRecord(line, end);
            }
            // Reset before the early exits below. Otherwise the level-1 lines of a skipped record
            // would be credited to the individual or family before it.
            linkOwner = 0;
            if (xref.empty()) continue;  // a record without identifier is neither indexed nor counted
            const int table = TableOfKind(kind);
            if (table == 0) continue;
            const std::int64_t offset = line - Base;
            if (table == kTableIndividual)
                IndIndex->AddRecord(offset);
            else
                Offsets[table]->AddOffset(offset);
            // The offset and the identifier are added in the same step, so number n means the same
            // record in both tables. FindXref followed by GetRecordLine depends on this.
            Xrefs[table].AddXref(xref);
            if (table == kTableIndividual || table == kTableFamily) linkOwner = table;
            ++records;
            // Reports at record 1, so that a small file shows progress too, then at 50, 100 and so
            // on.
            if (records == 1 || records % kTickInterval == 0) {
                progress.Tick();
                if (progress.IsCancelled()) return false;
            }
            continue;
        }

        if (linkOwner == 0) continue;
        // A record's own lines are found as a line walk finds them: blank
        // space before a level is skipped, and a '0' there ends the record.
        const char* first = line;
        while (first < end && (*first == ' ' || *first == '\t')) ++first;
        if (first >= end) break;
        if (*first == '0') {
            linkOwner = 0;
            continue;
        }
        // The length test guarantees that the four bytes from first + 2 exist before they are
        // copied. In "1 FAMC @F1@" these are the bytes 2 to 5.
        if (*first != '1' || end - first < 6 || first[1] == '\r' || first[1] == '\n') continue;
        std::uint32_t tag;
        // memcpy because a line can start at any address, and a direct 32-bit read could be
        // misaligned.
        std::memcpy(&tag, first + 2, 4);
        if (linkOwner == kTableIndividual) {
            // +1 FAMC @<XREF:FAM>@   +1 FAMS @<XREF:FAM>@
            if (tag == Tag4("FAMC") || tag == Tag4("FAMS"))
                IndividualLinkLines.push_back(static_cast<std::uint64_t>(first - Base));
        } else {
            // +1 HUSB @<XREF:INDI>@   +1 WIFE @<XREF:INDI>@   +1 CHIL @<XREF:INDI>@
            if (tag == Tag4("HUSB") || tag == Tag4("WIFE") || tag == Tag4("CHIL"))
                FamilyLinkLines.push_back(static_cast<std::uint64_t>(first - Base));
        }
    }
    for (int t = kTableIndividual; t <= kTableCount; ++t) Xrefs[t].Compact();
    return !progress.IsCancelled();
}

// Resolves the noted link lines. It has to follow a complete BuildIndex, since a link may point to
// a record further down the file. Both lists and the offset tables ascend, so each owner is found
// by moving forward only, without a search per line.
bool WGEDCollection::BuildLinks(WProgressSink& progress)
{
    const char* const end = TextEnd();
    const int individuals = IndIndex->GetCount();
    const int families = Offsets[kTableFamily]->GetCount();
    IndividualLinks = std::make_unique<WIndLinks>(individuals);
    FamilyLinks = std::make_unique<WFamLinks>(families);

    // Reports progress when the walk moves on to another record.
    int reported = 0;
    // Ticks when the record number enters another group of 50: 49 to 50 ticks, and a jump from 10
    // to 170 ticks once. Cancellation is tested on every call.
    auto reachRecord = [&](int record) {
        if (record / kTickInterval != reported / kTickInterval) progress.Tick();
        reported = record;
        return !progress.IsCancelled();
    };

    // Links are noted in file order and grouped per record once both passes
    // are done (the tables are flat, see WFlatLinks), so a person in a
    // hundred thousand families costs no more than a hundred thousand people.

    // Individuals: FAMC makes a parent family (and a child of it), FAMS an own family.
    int owner = 0;
    for (std::uint64_t offset : IndividualLinkLines) {
        // The owner is the last record starting before the link line. With individuals at offsets
        // 100 and 300, a line at 350 moves owner from 0 to 2. Individuals without link lines are
        // passed over in the inner loop.
        if (owner < individuals && IndIndex->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) {
            while (owner < individuals && IndIndex->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) ++owner;
            if (!reachRecord(owner)) return false;
        }
        const char* line = Base + offset;
        // The level, the byte after it and the four tag bytes are on this line,
        // so line + 6 is at most the line's break.
        const int fam = Xrefs[kTableFamily].Lookup(GetXref(line + 6, end));
        if (fam <= 0) continue;  // a dangling pointer links nothing
        // The tag starts at line[2], so line[5] is its fourth letter, the one that tells FAMC from
        // FAMS.
        if (line[5] == 'C') {
            // The link is noted on both sides, so it is there even if the family record has no
            // CHIL line for this person. The position is 0 because a FAMC line says nothing about
            // the order among siblings.
            IndividualLinks->AddParentFamily(owner, fam);
            FamilyLinks->AddChild(fam, owner, 0);
        } else {
            IndividualLinks->AddMarriage(owner, fam);
        }
    }

    // Families: HUSB and WIFE name the spouses, CHIL the children in their recorded order.
    owner = 0;
    // Owner now counts families from the start again, so the progress state must start again with
    // it.
    reported = 0;
    int position = 0;
    for (std::uint64_t offset : FamilyLinkLines) {
        if (owner < families && Offsets[kTableFamily]->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) {
            while (owner < families && Offsets[kTableFamily]->GetOffset(owner + 1) < static_cast<std::int64_t>(offset))
                ++owner;
            // Child positions count within one family and restart at 0 for the next.
            position = 0;
            if (!reachRecord(owner)) return false;
        }
        const char* line = Base + offset;
        const int ind = Xrefs[kTableIndividual].Lookup(GetXref(line + 6, end));
        if (ind <= 0) continue;
        // The scan noted only HUSB, WIFE and CHIL lines here, so the first letter decides and the
        // default case is CHIL.
        switch (line[2]) {
        case 'H':
            FamilyLinks->SetHusband(owner, ind);
            IndividualLinks->AddMarriage(ind, owner);
            break;
        case 'W':
            FamilyLinks->SetWife(owner, ind);
            IndividualLinks->AddMarriage(ind, owner);
            break;
        default:
            FamilyLinks->AddChild(owner, ind, position);
            IndividualLinks->AddParentFamily(ind, owner);
            // Advanced only for a child that was found: with a dangling pointer between two known
            // children, those two get positions 0 and 1.
            ++position;
            break;
        }
    }
    std::vector<std::uint64_t>().swap(IndividualLinkLines);
    std::vector<std::uint64_t>().swap(FamilyLinkLines);
    if (progress.IsCancelled()) return false;
    // Settling waits until here because the family pass adds marriages and parent families to the
    // individuals' table as well.
    IndividualLinks->Settle(&progress);
    FamilyLinks->SettleChildren(&progress);
    return !progress.IsCancelled();
}

// Counts by walking the text instead of reading the tables, so it works without Load. It follows
// the same rules as the index: stop at the trailer, and pass over records without an identifier.
int WGEDCollection::CountIndividualRecords() const
{
    const char* const end = TextEnd();
    int count = 0;
    for (const char* line = NextLevel0Line(FindHeader(), end); line; line = NextLevel0Line(line, end)) {
        if (CharAt(line, end, 1) == ' ' && CharAt(line, end, 2) == 'T' && CharAt(line, end, 3) == 'R') break;
        if (GetXref(OffsetInLine(line, end, 2), end).empty()) continue;
        if (ClassifyRecord(line, end) == kGEDKindIndividual) ++count;
    }
    return count;
}

void WGEDCollection::SortMarriages()
{
    if (IndividualLinks) IndividualLinks->SortMarriages(*this);
}

// ---------------------------------------------------------------- tables

int WGEDCollection::GetRecordCount(int table) const
{
    // Individuals must be handled first, as their slot in Offsets is null.
    if (table == kTableIndividual) return IndIndex->GetCount();
    if (table < kTableFamily || table > kTableCount) return 0;
    return Offsets[table]->GetCount();
}

std::int64_t WGEDCollection::GetRecordOffset(int table, int n) const
{
    if (table == kTableIndividual) return IndIndex->GetOffset(n);
    // The table number is tested before it is used as an array index; a wrong table gives the same
    // error as a wrong record number.
    if (table < kTableFamily || table > kTableCount) throw WError(FormatMessage(kIndexErrorMessage, n));
    return Offsets[table]->GetOffset(n);
}

const char* WGEDCollection::GetRecordLine(int table, int n) const
{
    const std::int64_t offset = GetRecordOffset(table, n);
    // A second bound, against the text itself, so that the pointer returned lies inside [Base,
    // End).
    if (offset < 0 || offset >= End - Base) throw WError(FormatMessage(kIndexErrorMessage, n));
    return Base + offset;
}

int WGEDCollection::FindXref(int table, std::string_view xref) const
{
    // Gives 0 for arguments that cannot match instead of throwing, unlike GetRecordLine.
    if (table < kTableIndividual || table > kTableCount || xref.empty()) return 0;
    return Xrefs[table].Lookup(xref);
}

std::string_view WGEDCollection::GetXrefText(int table, int n) const
{
    if (table < kTableIndividual || table > kTableCount) return {};
    return Xrefs[table].GetXref(n);
}

// Cached lines are stored as distances from the start of their record. For a record at 5000, a
// stored 120 gives the line at 5120. Zero can mean "none" because distance 0 is the record's own
// level-0 line, which is not a summary line.
const char* WGEDCollection::GetSummaryLine(int ind, WGEDSummaryLine which) const
{
    if (!IndIndex->IsValidIndex(ind)) return nullptr;
    const std::int64_t relative = IndIndex->GetLineOffset(ind, which);
    if (relative <= 0) return nullptr;
    const std::int64_t offset = IndIndex->GetOffset(ind) + relative;
    if (offset >= End - Base) return nullptr;
    return Base + offset;
}

void WGEDCollection::SetSummaryLine(int ind, WGEDSummaryLine which, const char* line) const
{
    if (!IndIndex->IsValidIndex(ind)) return;
    std::int64_t relative = 0;
    // A null pointer, or one outside the current text, leaves the distance at 0 and so clears the
    // entry. A line before the record gives a negative distance, which is stored as 0 too.
    if (line && line >= Base && line < TextEnd()) relative = (line - Base) - IndIndex->GetOffset(ind);
    IndIndex->SetLineOffset(ind, which, relative > 0 ? relative : 0);
}

std::size_t WGEDCollection::IndexMemoryBytes() const
{
    std::size_t bytes = static_cast<std::size_t>(IndIndex->GetBuffer().GetUsedSize()) + IndIndex->SideTableBytes();
    // Capacity rather than size, since the whole allocation is held.
    bytes += Tightened.capacity();  // the single-blank copy of a loose file
    for (int t = kTableFamily; t <= kTableCount; ++t)
        bytes += static_cast<std::size_t>(Offsets[t]->GetBuffer().GetUsedSize());
    for (int t = kTableIndividual; t <= kTableCount; ++t) bytes += Xrefs[t].MemoryBytes();
    bytes += IndividualLinks->MemoryBytes();
    bytes += static_cast<std::size_t>(FamilyLinks->GetBuffer().GetUsedSize() +
                                      FamilyLinks->GetChildLinks().MemoryBytes());
    return bytes;
}

// ---------------------------------------------------------------- counts and lookups

int WGEDCollection::GetIndividualCount() const { return Xrefs[kTableIndividual].GetCount(); }
int WGEDCollection::GetMarriageCount() const { return Xrefs[kTableFamily].GetCount(); }
int WGEDCollection::GetNoteCount() const { return Xrefs[kTableNote].GetCount(); }
int WGEDCollection::GetSourceCount() const { return Xrefs[kTableSource].GetCount(); }

// The Loaded test matters after a cancelled load, when the tables may be partly filled: lookups by
// identifier then find nothing. FindXref itself makes no such test.
int WGEDCollection::FindIndividual(std::string_view xref) const { return Loaded ? FindXref(kTableIndividual, xref) : 0; }
int WGEDCollection::FindMarriage(std::string_view xref) const { return Loaded ? FindXref(kTableFamily, xref) : 0; }
int WGEDCollection::FindNote(std::string_view xref) const { return Loaded ? FindXref(kTableNote, xref) : 0; }
int WGEDCollection::FindSource(std::string_view xref) const { return Loaded ? FindXref(kTableSource, xref) : 0; }
int WGEDCollection::FindRepo(std::string_view xref) const { return Loaded ? FindXref(kTableRepo, xref) : 0; }

// ---------------------------------------------------------------- records

std::unique_ptr<WABSIndividual> WGEDCollection::GetIndividual(int ind) const
{
    // Both bounds are tested here, so a wrong number gives nullptr. The getters for marriages,
    // notes, sources and repositories test only the lower bound against n and pass a higher number
    // on to the record class.
    if (ind < 1 || ind > GetIndividualCount()) return nullptr;
    return std::make_unique<WGEDIndividual>(*this, ind);
}

std::unique_ptr<WABSMarriage> WGEDCollection::GetMarriage(int fam) const
{
    if (fam < 1) return nullptr;
    return std::make_unique<WGEDMarriage>(*this, fam);
}

// Follows the header's SUBM pointer to its record. Submitter records are indexed in kTableOther
// together with the tags that have no table of their own.
std::unique_ptr<WABSSubmitter> WGEDCollection::GetSubmitter() const
{
    if (!HeaderLine) return nullptr;
    const char* const end = TextEnd();
    for (const char* line = NextLine(HeaderLine, end, true); line && *line != '0'; line = NextLine(line, end, true)) {
        if (*line != '1' || !HasTag(line, end, "SUBM")) continue;
        std::string_view xref = GetXref(OffsetInLine(line, end, 6), end);
        // A SUBM line without a pointer does not end the search; a later one may have it.
        if (xref.empty()) continue;
        // Only the first SUBM reference is tried.
        const int n = FindXref(kTableOther, xref);
        if (n == 0) return nullptr;
        return std::make_unique<WGEDSubmitter>(*this, GetRecordLine(kTableOther, n));
    }
    return nullptr;
}

std::unique_ptr<WABSNote> WGEDCollection::GetNote(int n) const
{
    if (n < 1) return nullptr;
    return std::make_unique<WGEDNote>(*this, n);
}

std::unique_ptr<WABSSource> WGEDCollection::GetSource(int n) const
{
    if (n < 1 || GetSourceCount() == 0) return nullptr;
    return std::make_unique<WGEDSource>(*this, n);
}

std::unique_ptr<WABSRepo> WGEDCollection::GetRepo(int n) const
{
    if (n < 1) return nullptr;
    return std::make_unique<WGEDRepo>(*this, n);
}

// ---------------------------------------------------------------- file and header

std::string WGEDCollection::GetFileSizeText() const
{
    // The size of the file on disk as mapped, even when the text is read through the tightened
    // copy.
    return FormatCount(Text->GetSize());
}

std::string WGEDCollection::GetFileDateText() const
{
    return FileDateText(FileName);
}

int WGEDCollection::DetectCharSet() const
{
    if (!HeaderLine) return kCharSetNone;
    const char* const end = TextEnd();
    for (const char* line = NextLine(HeaderLine, end, true); line && *line != '0'; line = NextLine(line, end, true)) {
        if (*line != '1' || !HasTag(line, end, "CHAR")) continue;
        // 1 CHAR <CHARACTER_SET>
        switch (EncodingFromCharName(GetValueAt(line, end, 6))) {
        case WTextEncoding::Ansel: return kCharSetANSEL;
        case WTextEncoding::Utf8: return kCharSetUTF8;
        case WTextEncoding::Windows1252: return kCharSetWindows1252;
        case WTextEncoding::Cp437: return kCharSetCp437;
        case WTextEncoding::Latin1: return kCharSetLatin1;
        // An unknown name ends the search as well; a later CHAR line is not consulted.
        case WTextEncoding::Unknown: return kCharSetNone;
        }
    }
    return kCharSetNone;
}

std::string WGEDCollection::ConvertText(std::string_view text) const
{
    // A value writes a literal at-sign as "@@" (e-mail addresses, notes);
    // whole record texts keep the file's own spelling (ConvertRawText).
    std::string decoded = ConvertRawText(text);
    if (decoded.find("@@") == std::string::npos) return decoded;
    std::string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        out += decoded[i];
        // Skips the second at-sign of a pair, working from left to right: "a@@b" becomes "a@b",
        // and "@@@" becomes "@@".
        if (decoded[i] == '@' && i + 1 < decoded.size() && decoded[i + 1] == '@') ++i;
    }
    return out;
}

std::string WGEDCollection::ConvertRawText(std::string_view text) const
{
    switch (CharSet) {
    case kCharSetANSEL: return DecodeAnsel(text);
    case kCharSetUTF8: return DecodeUtf8(text);
    case kCharSetWindows1252: return DecodeWindows1252(text);
    case kCharSetCp437: return DecodeCp437(text);
    case kCharSetLatin1: return DecodeLatin1(text);
    // Reached when the header names no character set or one that is not known.
    default: return DecodeText(WTextEncoding::Unknown, text);
    }
}

// Collects the header's known lines as label and value rows in file order. Each branch may move
// next past the sub-lines it has read, and the outer loop resumes there.
std::vector<GenHeaderRec> WGEDCollection::GetHeaderInfo() const
{
    constexpr std::size_t kMaxRows = 256;
    std::vector<GenHeaderRec> rows;
    if (!HeaderLine) return rows;
    const char* const end = TextEnd();
    auto add = [&](const char* label, std::string value) {
        // Rows beyond 256 are dropped silently, which bounds the result for a damaged or endless
        // header.
        if (rows.size() < kMaxRows) rows.push_back({label, std::move(value), std::string()});
    };
    // Offset 6 is the end of a one-digit level, a blank and a four-letter tag, as in "1 CHAR".
    auto value = [&](const char* line) { return ConvertText(GetValueAt(line, end, 6)); };

    const char* line = NextLine(HeaderLine, end, true);
    while (line && *line != '0') {
        // Passes over deeper lines that no branch has consumed, such as those below a tag not
        // listed here.
        if (*line != '1') {
            line = NextLine(line, end, true);
            continue;
        }
        const char* next = NextLine(line, end, true);
        if (HasTag(line, end, "GEDC")) {
            // +1 GEDC  +2 VERS <VERSION_NUMBER>  +2 FORM <GEDCOM_FORM>
            for (; next && *next == '2'; next = NextLine(next, end, true)) {
                if (HasTag(next, end, "VERS")) add("GEDC Version", value(next));
                else if (HasTag(next, end, "FORM")) add("GEDC Form", value(next));
            }
        } else if (HasTag(line, end, "FILE")) {
            add("File name", value(line));
        } else if (HasTag(line, end, "DATE")) {
            // +1 DATE <TRANSMISSION_DATE>  +2 TIME <TIME_VALUE>
            std::string date = value(line);
            // TIME is read only from the line directly after DATE; "12 MAR 2001" and "10:30"
            // become one row, "12 MAR 2001 10:30".
            if (next && HasTag(next, end, "TIME")) date += " " + value(next);
            add("Date", std::move(date));
        } else if (HasTag(line, end, "CHAR")) {
            add("Char Set", value(line));
        } else if (HasTag(line, end, "SOUR")) {
            // +1 SOUR <APPROVED_SYSTEM_ID>  +2 VERS  +2 NAME  +2 CORP  +3 ADDR
            add("Application", value(line));
            // Runs over all deeper levels up to the next level 1 or 0, because ADDR sits at level
            // 3 below CORP.
            for (; next && *next != '1' && *next != '0'; next = NextLine(next, end, true)) {
                if (HasTag(next, end, "NAME")) add("Application Name", value(next));
                else if (HasTag(next, end, "VERS")) add("Application Version", value(next));
                else if (HasTag(next, end, "CORP")) add("Application Corp.", value(next));
                else if (HasTag(next, end, "ADDR")) add("Application Address", value(next));
            }
        } else if (HasTag(line, end, "DEST")) {
            add("Destination", value(line));
        }
        line = next;
    }
    return rows;
}

std::string WGEDCollection::GetHeaderText() const
{
    if (!HeaderLine) return {};
    // Uses the raw conversion so that doubled at-signs stay as the file has them. Line breaks are
    // the one thing changed: a file with Unix breaks is returned with CR LF.
    std::string text = ConvertRawText(kinloom::GetRecordText(HeaderLine, TextEnd()));
    return HasUnixLineBreaks() ? ToCrLf(text) : text;
}

std::string WGEDCollection::GetDatabaseInfo() const
{
    return "N/A";
}

} // namespace kinloom
