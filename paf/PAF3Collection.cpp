#include "paf/PAF3Collection.h"

#include "paf/PAFIndividual.h"
#include "paf/PAFSource.h"
#include "paf/PAFSubmitter.h"

#include <algorithm>

namespace kinloom {

using namespace paf;

namespace {

// A group's map is read as four pieces of 2048 bytes.
constexpr std::uint64_t kMapPiece = 2048;

} // namespace

WPAF3Collection::WPAF3Collection(const std::string& path, WModelOptions options)
    : WPAF34Collection(path, 300, options)
{
}

WPAFOutcome WPAF3Collection::ReadStructure()
{
    // The header and the first group's map must be there.
    if (File->FileSize() < kHeaderSize + kBlockSize) return WPAFOutcome::StopFile;
    Header = reinterpret_cast<const unsigned char*>(File->GetBase());
    return ReadHeaderCounts();
}

std::uint64_t WPAF3Collection::LocateInGroups(int n, int type, WPAFShape shape) const
{
    const std::int64_t r = n - 1;
    const std::int64_t e = r / shape.PerBlock;  // the record's block among all blocks of the type
    std::int64_t sum = 0, c = 0;
    int g = 0;
    for (;; ++g) {
        if (g >= kHeaderGroups) return 0;
        c = HeaderTypeCount(g, type);
        sum += c;
        if (e < sum) break;
    }
    std::int64_t target = e - (sum - c);  // the block among the group's blocks of the type
    // The scan stays inside the map pieces present in the file; block 0 is
    // the map itself and never holds records.
    const std::uint64_t map = std::uint64_t(g) * kGroupSize + kHeaderSize;
    for (std::uint64_t k = 0; k < 4; ++k) {
        const unsigned char* piece = File->Span(map + k * kMapPiece, kMapPiece);
        if (!piece) return 0;
        for (std::uint64_t l = (k == 0 ? 1 : 0); l < kMapPiece; ++l) {
            if (piece[l] != type) continue;
            if (target-- == 0) {
                const std::uint64_t block = k * kMapPiece + l;
                return map + block * kBlockSize + std::uint64_t(shape.Size) * std::uint64_t(r % shape.PerBlock);
            }
        }
    }
    return 0;
}

std::int64_t WPAF3Collection::RecordsPresent(int type) const
{
    const WPAFShape shape = Shape(type);
    if (shape.Size == 0) return 0;
    const std::uint64_t size = File->FileSize();
    std::int64_t records = 0;
    const int groups = GroupsPresent(kHeaderGroups);
    for (int g = 0; g < groups; ++g) {
        const std::uint64_t map = std::uint64_t(g) * kGroupSize + kHeaderSize;
        const unsigned char* bytes = File->Span(map, kBlockSize);
        if (!bytes) break;
        for (std::uint64_t k = 1; k < kBlockSize; ++k) {
            if (bytes[k] != type) continue;
            const std::uint64_t at = map + k * kBlockSize;
            if (at >= size) break;
            records += std::min<std::uint64_t>(std::uint64_t(shape.PerBlock), (size - at) / std::uint64_t(shape.Size));
        }
    }
    return records;
}

std::unique_ptr<WABSIndividual> WPAF3Collection::MakeIndividual(std::uint64_t offset, int rin) const
{
    return std::make_unique<WPAF3Individual>(*this, offset, rin);
}

std::unique_ptr<WABSSource> WPAF3Collection::MakeSource(int n) const
{
    const unsigned char* record = FindRecord(n, kTypeSource);
    if (!record) return nullptr;
    return std::make_unique<WPAF3Source>(*this, record);
}

std::unique_ptr<WABSSubmitter> WPAF3Collection::MakeSubmitter() const
{
    return std::make_unique<WPAF34Submitter>(*this, Header);
}

} // namespace kinloom
