#pragma once
// PAF 5 databases ("500" in header bytes 4..7 and "PAF" in 8..11): a 12288-
// byte prologue (header, then the type-count table of 31 groups x 32 types),
// twelve-byte dates, names and identifiers in chained text records.
//
// Ownership as for every PAF collection: record objects must not outlive it.
#include "paf/PAFCollection.h"

namespace kinloom {

class WPAF5Collection : public WPAFCollection {
public:
    // Maps the file; throws WError when it cannot be mapped.
    explicit WPAF5Collection(const std::string& path, WModelOptions options = {});

    std::vector<GenHeaderRec> GetHeaderInfo() const override;

protected:
    // Header fields (PAF 5):
    //   0 (4) "Version" text     4 (4) "Oldest Version" ("500")   8 (4) "PAF"
    //   18 group count           22 highest RIN                    34 first deleted RIN
    //   130 marriage count       142 first deleted MRIN            150 note count
    //   190 source count         734.. submitter (PAF5Submitter)
    //   4096..12287 type counts: 31 groups x 32 types, 16-bit (rows of 32 entries)
    WPAFOutcome ReadStructure() override;
    std::unique_ptr<WABSIndividual> MakeIndividual(std::uint64_t offset, int rin) const override;
    std::unique_ptr<WABSMarriage> MakeMarriage(std::uint64_t offset, int mrin) const override;
    std::unique_ptr<WABSSource> MakeSource(int n) const override;
    std::unique_ptr<WABSRepo> MakeRepo(int n) const override;
    std::unique_ptr<WABSSubmitter> MakeSubmitter() const override;
};

} // namespace kinloom
