/*
 * Loads the PAF 4 group maps and type counts that LocateInGroups in the base class searches, and
 * builds the PAF 4 record objects. ReadStructure runs in a fixed order: the block lists come
 * first, since building them checks the group maps, then the type-count table is found through the
 * header and merged with the header's own table, and last the record counts are set. A failed
 * check returns StopFile, which Load turns into a WError after clearing what was filled so far.
 */
#include "paf/PAF4Collection.h"

#include "paf/PAFIndividual.h"
#include "paf/PAFSource.h"
#include "paf/PAFSubmitter.h"

#include <algorithm>

namespace kinloom {

using namespace paf;

namespace {

constexpr int kMaxGroups = 102;
constexpr int kTypes = 40;
constexpr int kHeaderGroupCount = 190;
constexpr int kHeaderTypeCountBlock = 1736;  // 1-based global block number
constexpr int kTypeCountEntries = 4096;

} // namespace

WPAF4Collection::WPAF4Collection(const std::string& path, WModelOptions options)
    : WPAF34Collection(path, 400, options)
{
}

WPAFOutcome WPAF4Collection::ReadStructure()
{
    if (File->FileSize() < kHeaderSize + kBlockSize) return WPAFOutcome::StopFile;
    Header = reinterpret_cast<const unsigned char*>(File->GetBase());
    if (BuildBlockLists(U32(Header + kHeaderGroupCount), kMaxGroups, kTypes) != WPAFOutcome::Ok)
        return WPAFOutcome::StopFile;

    // The type-count block: a global block number whose map byte says 14.
    const std::uint64_t b = U32(Header + kHeaderTypeCountBlock);
    if (b == 0) return WPAFOutcome::StopFile;
    // b is 1-based over the blocks of all groups: b = 5 gives group 0, block 4, whose table starts
    // at Base + 4 * kBlockSize.
    const std::uint64_t group = (b - 1) / kBlocksPerGroup, block = (b - 1) % kBlocksPerGroup;
    if (group >= std::uint64_t(BlockLists->GetCount())) return WPAFOutcome::StopFile;
    const unsigned char* map = File->Span(group * kGroupSize + Base, kBlockSize);
    if (!map || map[block] != kTypeCountBlock) return WPAFOutcome::StopFile;
    const unsigned char* table = File->Span(Base + (b - 1) * kBlockSize, 2 * kTypeCountEntries);
    if (!table) return WPAFOutcome::StopFile;
    TypeCounts.resize(kTypeCountEntries);
    // 102 rows of 40 types use 4080 of the 4096 entries, so the index in the merge below stays
    // inside the table.
    for (int i = 0; i < kTypeCountEntries; ++i) TypeCounts[std::size_t(i)] = U16(table + 2 * i);
    TypeStride = kTypes;
    TypeRows = kMaxGroups;
    // The header's table for types 1..10 counts too, where it says more.
    for (int g = 0; g < kHeaderGroups; ++g)
        for (int t = 1; t <= kHeaderTypes; ++t) {
            std::uint16_t& entry = TypeCounts[std::size_t(g) * kTypes + std::size_t(t - 1)];
            entry = static_cast<std::uint16_t>(std::max<int>(entry, HeaderTypeCount(g, t)));
        }
    return ReadHeaderCounts();
}

std::unique_ptr<WABSIndividual> WPAF4Collection::MakeIndividual(std::uint64_t offset, int rin) const
{
    return std::make_unique<WPAF4Individual>(*this, offset, rin);
}

std::unique_ptr<WABSSource> WPAF4Collection::MakeSource(int n) const
{
    const unsigned char* record = FindRecord(n, kTypeSource);
    if (!record) return nullptr;
    // A source without an extension record is still built; a missing main record gives none.
    return std::make_unique<WPAF4Source>(*this, record, FindRecord(n, kTypeSourceExt));
}

std::unique_ptr<WABSSubmitter> WPAF4Collection::MakeSubmitter() const
{
    return std::make_unique<WPAF4Submitter>(*this, Header);
}

} // namespace kinloom
