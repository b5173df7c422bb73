/*
 * Maps a PAF database, loads its tables and finds records by number. Load clears the old state,
 * has the version's ReadStructure check the file and set the counts, then numbers the live
 * individuals, and sets Loaded last. A lookup goes from a 1-based record number to a group, to a
 * block of the wanted type and to a slot, giving a file offset or 0. Individuals have two numbers,
 * the RIN of the file and a gapless index, and two tables built here convert between them. Record
 * pointers lead into the mapping, so they last no longer than the collection.
 */
#include "paf/PAFCollection.h"

#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "text/Error.h"
#include "model/FileDate.h"
#include "model/FormatCount.h"
#include "paf/PAF3Collection.h"
#include "paf/PAF4Collection.h"
#include "paf/PAF5Collection.h"
#include "paf/PAFNote.h"

#include <algorithm>
#include <charconv>

namespace kinloom {

using namespace paf;

namespace {

// RINs between two progress reports while the individuals are numbered.
constexpr int kTickInterval = 1000;

} // namespace

// Base is where group 0 starts: behind the 4096-byte header, and in PAF 5 also behind the
// 8192-byte type-count table, 4096 + 8192 = 12288.
WPAFCollection::WPAFCollection(const std::string& path, int version, WModelOptions options)
    : WABSCollection(path, options), File(std::make_unique<WPAFMMF>(path)), Version(version),
      Base(version == 500 ? 12288 : 4096)
{
    FileType = kFileTypePAF;
    // Every layout's texts are read as UTF-8 (the few ANSEL fields of PAF 4
    // say so where they are read).
    CharSet = kCharSetUTF8;
}

WPAFCollection::~WPAFCollection() = default;

std::unique_ptr<WPAFCollection> WPAFCollection::Create(const std::string& path, int version, WModelOptions options)
{
    switch (version) {
    case 300: return std::make_unique<WPAF3Collection>(path, options);
    case 400: return std::make_unique<WPAF4Collection>(path, options);
    case 500: return std::make_unique<WPAF5Collection>(path, options);
    default: return nullptr;
    }
}

std::string WPAFCollection::GetInvalidFileMessage() const
{
    return FormatMessage("Invalid PAF %d File", Version / 100);
}

void WPAFCollection::ResetTables()
{
    // Needed before a load and after a failed one: a null Header makes LocateRecord answer 0 and
    // the missing tables make the individual count 0, so nothing half-built is used.
    Loaded = false;
    Header = nullptr;
    HighestRIN = MarriageCount = NoteCount = SourceCount = 0;
    FirstDeletedRIN = FirstDeletedMRIN = 0;
    DeletedIndividualCount = DeletedMarriageCount = 0;
    RINByIndex.reset();
    IndexByRIN.reset();
    TypeCounts.clear();
    TypeStride = TypeRows = 0;
    BlockLists.reset();
}

bool WPAFCollection::Load(WProgressSink& progress)
{
    ResetTables();
    if (!File) return false;
    if (ReadStructure() != WPAFOutcome::Ok) {
        ResetTables();
        throw WError(GetInvalidFileMessage());
    }
    if (!BuildRINIndex(progress)) {
        ResetTables();
        return false;
    }
    File->CheckUnchanged();
    Loaded = true;
    return true;
}

int WPAFCollection::CountIndividualRecords() const
{
    // Without a finished load a second collection is loaded and dropped again, which leaves this
    // one's tables alone but costs a full load. A file with a bad structure makes Load throw
    // through here; an unknown version or a load that returns false gives 0.
    if (Loaded) return GetIndividualCount();
    std::unique_ptr<WPAFCollection> copy = Create(FileName, Version, Options);
    return copy && copy->Load(SilentProgress()) ? copy->GetIndividualCount() : 0;
}

int WPAFCollection::GroupsPresent(int maxGroups) const
{
    const std::uint64_t size = File->FileSize();
    // A group counts once its whole map fits, even if its later blocks are cut off. With Base 4096
    // and 8192-byte maps, 12288 bytes give one group and 12287 none.
    int groups = 0;
    while (groups < maxGroups && std::uint64_t(groups) * kGroupSize + Base + kBlockSize <= size) ++groups;
    return groups;
}

WPAFOutcome WPAFCollection::BuildBlockLists(std::uint32_t groups, int maxGroups, int types)
{
    // Checked before the allocation, because each group takes an element of 16464 bytes and the
    // number comes from the file.
    if (groups == 0 || groups > std::uint32_t(maxGroups) || groups > std::uint32_t(GroupsPresent(maxGroups)))
        return WPAFOutcome::StopFile;
    BlockLists = std::make_unique<WPAFBlockArray>(static_cast<int>(groups), types);
    for (std::uint32_t g = 0; g < groups; ++g) {
        const unsigned char* map = File->Span(g * kGroupSize + Base, kBlockSize);
        if (!map || map[0] != kTypeGroupMap) return WPAFOutcome::StopFile;
        BlockLists->AddGroup(map);
    }
    return WPAFOutcome::Ok;
}

std::int64_t WPAFCollection::RecordsPresent(int type) const
{
    const WPAFShape shape = Shape(type);
    if (!BlockLists || shape.Size == 0) return 0;
    const std::uint64_t size = File->FileSize();
    std::int64_t records = 0;
    for (int g = 1; g <= BlockLists->GetCount(); ++g) {
        const int listed = BlockLists->GetListedCount(g, type);
        for (int k = 0; k < listed; ++k) {
            const std::uint64_t at = std::uint64_t(g - 1) * kGroupSize + Base + std::uint64_t(BlockLists->GetBlock(g, type, k)) * kBlockSize;
            if (at >= size) continue;
            // A block at the end of the file may be cut short, so just whole records count: with
            // 100-byte records, 40 to a block, and 250 bytes left, 2 are added.
            records += std::min<std::uint64_t>(std::uint64_t(shape.PerBlock), (size - at) / std::uint64_t(shape.Size));
        }
    }
    return records;
}

WPAFOutcome WPAFCollection::SetCounts(std::uint32_t highestRIN, std::uint32_t marriages, std::uint32_t notes,
                                      std::uint32_t sources, std::uint32_t firstDeletedRIN, std::uint32_t firstDeletedMRIN)
{
    // The highest RIN sizes the RIN table: a file that claims more
    // individuals than it has slots for is not read at all. The other counts
    // only bound loops over records and are cut to the records present.
    const std::int64_t individuals = std::min<std::int64_t>(RecordsPresent(kTypeIndividual), INT_MAX);
    if (std::int64_t(highestRIN) > individuals) return WPAFOutcome::StopFile;
    auto cut = [&](std::uint32_t count, int type) {
        return static_cast<int>(std::min<std::int64_t>({std::int64_t(count), RecordsPresent(type), INT_MAX}));
    };
    HighestRIN = static_cast<int>(highestRIN);
    MarriageCount = cut(marriages, kTypeMarriage);
    NoteCount = cut(notes, kTypeNotePiece);
    SourceCount = cut(sources, kTypeSource);
    FirstDeletedRIN = firstDeletedRIN;
    FirstDeletedMRIN = firstDeletedMRIN;
    return WPAFOutcome::Ok;
}

bool WPAFCollection::BuildRINIndex(WProgressSink& progress)
{
    const WPAFLayout& layout = Layout();

    // Deleted marriages: counted along their chain.
    std::vector<bool> seen(static_cast<std::size_t>(MarriageCount) + 1, false);
    for (std::uint32_t link = FirstDeletedMRIN;;) {
        // CheckMarriage gives 0 above MarriageCount, so seen, with one entry per MRIN and an
        // unused entry 0, is not indexed past its end.
        const int mrin = CheckMarriage(link);
        if (mrin == 0 || seen[static_cast<std::size_t>(mrin)]) break;
        seen[static_cast<std::size_t>(mrin)] = true;
        const unsigned char* record = FindRecord(mrin, kTypeMarriage);
        if (!record) break;
        ++DeletedMarriageCount;
        link = U32(record + layout.MarDeletedNext);
    }

    // Deleted individuals: marked -1 in the RIN table, which also ends a
    // chain that comes back to a RIN already on it.
    IndexByRIN = std::make_unique<WIntArray>(HighestRIN);
    for (std::uint32_t link = FirstDeletedRIN;;) {
        const int rin = RecordNumber(link);
        if (rin == 0 || rin > HighestRIN || IndexByRIN->GetValue(rin) == -1) break;
        // Marked before the record is read, so that a record linking to itself ends the chain at
        // the next turn and is counted once.
        IndexByRIN->SetValue(rin, -1);
        ++DeletedIndividualCount;
        const unsigned char* record = FindRecord(rin, kTypeIndividual);
        if (!record) break;
        link = U32(record + layout.IndDeletedNext);
    }

    // Live individuals are numbered 1..N in RIN order.
    RINByIndex = std::make_unique<WIntArray>(HighestRIN - DeletedIndividualCount);
    int index = 0;
    for (int rin = 1; rin <= HighestRIN; ++rin) {
        if (IndexByRIN->GetValue(rin) != -1) {
            ++index;
            RINByIndex->SetValue(index, rin);
            IndexByRIN->SetValue(rin, index);
        }
        if (rin % kTickInterval == 0) {
            progress.Tick();
            if (progress.IsCancelled()) return false;
        }
    }
    return true;
}

// ---------------------------------------------------------------- locating records

std::uint64_t WPAFCollection::LocateRecord(int n, int type) const
{
    if (n <= 0 || !Header) return 0;
    const WPAFShape shape = Shape(type);
    if (shape.Size == 0) return 0;
    const std::uint64_t offset = LocateInGroups(n, type, shape);
    // Span is asked for the whole record, so one that runs past the end of the file counts as not
    // found. 0 can mean none because offset 0 belongs to the header.
    return offset != 0 && File->Span(offset, std::uint64_t(shape.Size)) ? offset : 0;
}

// Example with 10 records to a block and 2 blocks each in groups 0 and 1: record 20 is still in
// group 0, as 0 + 20 >= 20. Record 35 goes on to group 1 with before = 20, where r = 15, k = 14 /
// 10 = 1 and slot = 14 - 10 = 4, the fifth record of that group's second block.
std::uint64_t WPAFCollection::LocateInGroups(int n, int type, WPAFShape shape) const
{
    if (!BlockLists || type > TypeStride) return 0;
    // The group: the first whose blocks of the type reach record n.
    std::int64_t before = 0;
    int g = 0;
    for (;; ++g) {
        if (g >= TypeRows) return 0;
        const std::int64_t c = TypeCounts[std::size_t(g) * std::size_t(TypeStride) + std::size_t(type - 1)];
        if (before + shape.PerBlock * c >= n) break;
        before += shape.PerBlock * c;
    }
    const std::int64_t r = n - before;
    const int k = static_cast<int>((r - 1) / shape.PerBlock);
    // The type-count table may claim more blocks than the map lists: GetBlock
    // answers 0 past the end of the list.
    const int block = BlockLists->GetBlock(g + 1, type, k);
    if (block < 1 || block >= kBlocksPerGroup) return 0;
    const std::int64_t slot = (r - 1) - std::int64_t(shape.PerBlock) * k;
    return std::uint64_t(g) * kGroupSize + Base + std::uint64_t(block) * kBlockSize + std::uint64_t(shape.Size) * std::uint64_t(slot);
}

const unsigned char* WPAFCollection::RecordAt(std::uint64_t offset, int type) const
{
    const WPAFShape shape = Shape(type);
    if (offset == 0 || shape.Size == 0) return nullptr;
    return File->Span(offset, std::uint64_t(shape.Size));
}

// Follows the links from first and leaves the list in chain order. A number met before, a record
// that cannot be located or kMaxCitations entries end the walk, and what was collected up to there
// is kept.
int WPAFCollection::CollectCitations(std::uint32_t first, std::vector<int>& list) const
{
    list.clear();
    WPAFChainGuard guard;
    for (std::uint32_t link = first;;) {
        const int n = RecordNumber(link);
        if (n == 0 || !guard.Visit(std::uint64_t(n))) break;
        const unsigned char* record = FindRecord(n, kTypeCitation);
        if (!record) break;
        list.push_back(n);
        if (list.size() >= kMaxCitations) break;
        link = U32(record + Layout().CitNext);
    }
    return static_cast<int>(list.size());
}

std::string_view WPAFCollection::GetText(std::uint32_t link) const
{
    if (!IsLive(link)) return {};
    // The link is a file offset here, not a record number; the text starts kTextStart bytes after
    // it.
    return File->TextAt(std::uint64_t(link) + WPAFLayout::kTextStart, WPAFLayout::kTextMax);
}

int WPAFCollection::CheckMarriage(std::uint32_t link) const
{
    const int mrin = RecordNumber(link);
    return mrin <= MarriageCount ? mrin : 0;
}

// ---------------------------------------------------------------- numbering

int WPAFCollection::GetIndividualCount() const
{
    return RINByIndex ? RINByIndex->GetCount() : 0;
}

int WPAFCollection::IndexToRIN(int ind) const
{
    return RINByIndex ? RINByIndex->GetValue(ind) : 0;
}

int WPAFCollection::RINToIndex(int rin) const
{
    if (!IndexByRIN || rin < 1 || rin > HighestRIN) return 0;
    // A deleted RIN holds -1 in the table and comes out as 0, the same answer as for a RIN out of
    // range.
    return std::max(IndexByRIN->GetValue(rin), 0);
}

int WPAFCollection::FindIndividual(std::string_view idText) const
{
    while (!idText.empty() && idText.front() == ' ') idText.remove_prefix(1);
    // from_chars takes neither leading blanks nor a plus sign, so both are removed first.
    if (!idText.empty() && idText.front() == '+') idText.remove_prefix(1);
    int rin = 0;
    const auto [end, error] = std::from_chars(idText.data(), idText.data() + idText.size(), rin);
    // The whole rest must be a number: " +12" looks up RIN 12, while "12a", "-5" and a value too
    // large for int give 0.
    if (error != std::errc() || end != idText.data() + idText.size() || rin < 1) return 0;
    return RINToIndex(rin);
}

// ---------------------------------------------------------------- records

std::unique_ptr<WABSIndividual> WPAFCollection::GetIndividual(int ind) const
{
    if (!IsIndividualIndex(ind)) return nullptr;
    const int rin = IndexToRIN(ind);
    const std::uint64_t offset = GetIndividualOffset(rin);
    if (offset == 0) return nullptr;
    return MakeIndividual(offset, rin);
}

std::unique_ptr<WABSMarriage> WPAFCollection::GetMarriage(int fam) const
{
    if (!IsMarriageIndex(fam)) return nullptr;
    const std::uint64_t offset = GetMarriageOffset(fam);
    if (offset == 0) return nullptr;
    return MakeMarriage(offset, fam);
}

std::unique_ptr<WABSSubmitter> WPAFCollection::GetSubmitter() const
{
    return Header ? MakeSubmitter() : nullptr;
}

std::unique_ptr<WABSNote> WPAFCollection::GetNote(int n) const
{
    if (n < 1 || n > NoteCount) return nullptr;
    return MakePAFNote(*this, static_cast<std::uint32_t>(n));
}

std::unique_ptr<WABSSource> WPAFCollection::GetSource(int n) const
{
    if (n < 1 || n > SourceCount) return nullptr;
    return MakeSource(n);
}

std::unique_ptr<WABSRepo> WPAFCollection::GetRepo(int n) const
{
    // The collection keeps no repository count, so the upper bound is left to MakeRepo, which
    // gives none when the record is not found.
    if (n < 1 || !Header) return nullptr;
    return MakeRepo(n);
}

// ---------------------------------------------------------------- file facts

std::string WPAFCollection::GetFileSizeText() const
{
    return FormatCount(static_cast<std::int64_t>(File->FileSize()));
}

std::string WPAFCollection::GetFileDateText() const
{
    return FileDateText(FileName);
}

} // namespace kinloom
