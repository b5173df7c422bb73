#pragma once
// What PAF 3 and PAF 4 databases share: the 4096-byte header with its counts,
// flags, title and submitter, and the header rows of the General tab. The
// record layouts are the same in both (PAFLayout.h, kLayout34).
//
// Ownership as for every PAF collection: record objects must not outlive it.
#include "paf/PAFCollection.h"

namespace kinloom {

class WPAF34Collection : public WPAFCollection {
public:
    std::vector<GenHeaderRec> GetHeaderInfo() const override;

protected:
    using WPAFCollection::WPAFCollection;

    // Header fields (PAF 3/4):
    //   4 (4)   "Oldest Version" text        8 (4)    "Version" text ("300", "400")
    //   14      highest RIN (deleted included)  26    first deleted RIN
    //   30      marriage count (highest MRIN)   38    first deleted MRIN
    //   62      note count                      86    source count
    //   190     group count (PAF 4 only; PAF 3 does not read it)
    //   272..277 flags: verify names, exact match, display LDS, print identifier, force upper case, auto cap
    //   416..   submitter (PAF34Submitter)      1664 (64) title
    //   1736    PAF 4: 1-based global number of the type-count block
    //   2048    group type counts: 102 groups x 10 types, 16-bit
    static constexpr std::uint64_t kHeaderSize = 4096;
    static constexpr std::uint64_t kHeaderTypeCounts = 2048;
    static constexpr int kHeaderGroups = 102;
    static constexpr int kHeaderTypes = 10;

    // Reads the counts of the header into the collection's fields.
    WPAFOutcome ReadHeaderCounts();
    // The header table's count of blocks of type t (1..10) in group g (0..101); 0 outside.
    int HeaderTypeCount(int g, int t) const;

    std::unique_ptr<WABSMarriage> MakeMarriage(std::uint64_t offset, int mrin) const override;
    std::unique_ptr<WABSRepo> MakeRepo(int n) const override;
};

} // namespace kinloom
