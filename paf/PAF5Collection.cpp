/*
 * Loads the tables of a PAF 5 database and builds its record objects. ReadStructure lists the
 * blocks of each group from the maps, copies the type counts from their fixed place behind the
 * header, and then passes the header counts to SetCounts, which needs the block lists to weigh
 * them against the slots present. The shared lookup in WPAFCollection works on these tables, and
 * the Make methods wrap the records it finds.
 */
#include "paf/PAF5Collection.h"

#include "text/Encoding.h"
#include "paf/PAFIndividual.h"
#include "paf/PAFMarriage.h"
#include "paf/PAFRepo.h"
#include "paf/PAFSource.h"
#include "paf/PAFSubmitter.h"

namespace kinloom {

using namespace paf;

namespace {

constexpr int kMaxGroups = 31;
constexpr int kTypes = 32;
// The table runs from 4096 for 8192 bytes and so ends at 12288, where Base puts the first group's
// map.
constexpr std::uint64_t kTypeCountTable = 4096;
constexpr int kTypeCountEntries = 4096;

} // namespace

WPAF5Collection::WPAF5Collection(const std::string& path, WModelOptions options)
    : WPAFCollection(path, 500, options)
{
}

WPAFOutcome WPAF5Collection::ReadStructure()
{
    // Header, type-count table and the first group's map must be there.
    if (File->FileSize() < Base + kBlockSize) return WPAFOutcome::StopFile;
    Header = reinterpret_cast<const unsigned char*>(File->GetBase());
    if (BuildBlockLists(U32(Header + 18), kMaxGroups, kTypes) != WPAFOutcome::Ok) return WPAFOutcome::StopFile;
    const unsigned char* table = File->Span(kTypeCountTable, 2 * kTypeCountEntries);
    if (!table) return WPAFOutcome::StopFile;
    TypeCounts.resize(kTypeCountEntries);
    for (int i = 0; i < kTypeCountEntries; ++i) TypeCounts[std::size_t(i)] = U16(table + 2 * i);
    TypeStride = kTypes;
    // With 31 rows of 32 types the last index used is 30 * 32 + 31 = 991; the remaining entries
    // are copied but not looked up.
    TypeRows = kMaxGroups;
    const unsigned char* h = Header;
    return SetCounts(U32(h + 22), U32(h + 130), U32(h + 150), U32(h + 190), U32(h + 34), U32(h + 142));
}

std::vector<GenHeaderRec> WPAF5Collection::GetHeaderInfo() const
{
    std::vector<GenHeaderRec> rows;
    if (!Header) return rows;
    auto add = [&](const char* label, std::string_view value) { rows.push_back({label, DecodeUtf8(value), {}}); };
    add("Source", "PAF");
    add("Oldest Version", FieldText(Header, 4, 4));
    // The version text sits at 0 here, ahead of the oldest version at 4, while PAF 3 and 4 keep it
    // at 8.
    add("Version", FieldText(Header, 0, 4));
    add("Deleted Individuals", std::to_string(DeletedIndividualCount));
    add("Deleted Marriages", std::to_string(DeletedMarriageCount));
    return rows;
}

std::unique_ptr<WABSIndividual> WPAF5Collection::MakeIndividual(std::uint64_t offset, int rin) const
{
    return std::make_unique<WPAF5Individual>(*this, offset, rin);
}

std::unique_ptr<WABSMarriage> WPAF5Collection::MakeMarriage(std::uint64_t offset, int mrin) const
{
    return std::make_unique<WPAF5Marriage>(*this, offset, mrin);
}

std::unique_ptr<WABSSource> WPAF5Collection::MakeSource(int n) const
{
    const unsigned char* record = FindRecord(n, kTypeSource);
    if (!record) return nullptr;
    return std::make_unique<WPAF5Source>(*this, record);
}

std::unique_ptr<WABSRepo> WPAF5Collection::MakeRepo(int n) const
{
    const unsigned char* record = FindRecord(n, kTypeRepo);
    if (!record) return nullptr;
    return std::make_unique<WPAF5Repo>(*this, record);
}

std::unique_ptr<WABSSubmitter> WPAF5Collection::MakeSubmitter() const
{
    return std::make_unique<WPAF5Submitter>(*this, Header);
}

} // namespace kinloom
