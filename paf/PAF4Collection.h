#pragma once
// PAF 4 databases ("400" in header bytes 8..11): up to 102 groups, 40 record
// types, a type-count block named by the header, individual and source
// extensions, other events and event types.
//
// Ownership as for every PAF collection: record objects must not outlive it.
#include "paf/PAF34Collection.h"

namespace kinloom {

class WPAF4Collection : public WPAF34Collection {
public:
    // Maps the file; throws WError when it cannot be mapped.
    explicit WPAF4Collection(const std::string& path, WModelOptions options = {});

    // The extension records; 0 when there is none.
    std::uint64_t GetSourceExtOffset(int n) const { return LocateRecord(n, paf::kTypeSourceExt); }
    std::uint64_t GetIndividualExtOffset(int rin) const { return LocateRecord(rin, paf::kTypeIndividualExt); }

protected:
    WPAFOutcome ReadStructure() override;
    std::unique_ptr<WABSIndividual> MakeIndividual(std::uint64_t offset, int rin) const override;
    std::unique_ptr<WABSSource> MakeSource(int n) const override;
    std::unique_ptr<WABSSubmitter> MakeSubmitter() const override;
};

} // namespace kinloom
