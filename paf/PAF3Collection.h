#pragma once
// PAF 3 databases ("300" in header bytes 8..11): the PAF 4 record layouts
// without extensions, other events or event types, and without prepared
// block lists: a record is located by walking the header's group type counts
// and scanning that group's map up to the wanted block, on every access.
//
// Ownership as for every PAF collection: record objects must not outlive it.
#include "paf/PAF34Collection.h"

namespace kinloom {

class WPAF3Collection : public WPAF34Collection {
public:
    // Maps the file; throws WError when it cannot be mapped.
    explicit WPAF3Collection(const std::string& path, WModelOptions options = {});

protected:
    WPAFOutcome ReadStructure() override;
    std::uint64_t LocateInGroups(int n, int type, paf::WPAFShape shape) const override;
    std::int64_t RecordsPresent(int type) const override;
    std::unique_ptr<WABSIndividual> MakeIndividual(std::uint64_t offset, int rin) const override;
    std::unique_ptr<WABSSource> MakeSource(int n) const override;
    std::unique_ptr<WABSSubmitter> MakeSubmitter() const override;
};

} // namespace kinloom
