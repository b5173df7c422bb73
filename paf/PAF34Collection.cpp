/*
 * Turns the header bytes that PAF 3 and PAF 4 share into counts and display rows, and builds the
 * marriage and repository objects both use. ReadStructure of the derived class sets Header first
 * and calls ReadHeaderCounts last, because the counts are checked against the record slots found
 * in the file. The deleted totals shown in the rows are filled later, when Load walks the deleted
 * chains.
 */
#include "paf/PAF34Collection.h"

#include "text/Encoding.h"
#include "paf/PAFMarriage.h"
#include "paf/PAFRepo.h"

namespace kinloom {

using namespace paf;

WPAFOutcome WPAF34Collection::ReadHeaderCounts()
{
    const unsigned char* h = Header;
    // The argument order is that of SetCounts, not of the header: the first deleted RIN at 26 and
    // MRIN at 38 come last.
    return SetCounts(U32(h + 14), U32(h + 30), U32(h + 62), U32(h + 86), U32(h + 26), U32(h + 38));
}

int WPAF34Collection::HeaderTypeCount(int g, int t) const
{
    if (!Header || g < 0 || g >= kHeaderGroups || t < 1 || t > kHeaderTypes) return 0;
    // The last entry, g = 101 and t = 10, sits at 2048 + 2020 + 18 = 4086, still inside the
    // 4096-byte header.
    return U16(Header + kHeaderTypeCounts + 20 * std::uint64_t(g) + 2 * std::uint64_t(t - 1));
}

std::vector<GenHeaderRec> WPAF34Collection::GetHeaderInfo() const
{
    std::vector<GenHeaderRec> rows;
    if (!Header) return rows;
    auto add = [&](const char* label, std::string_view value) { rows.push_back({label, DecodeUtf8(value), {}}); };
    auto yesNo = [&](int at) { return Header[at] == 1 ? "Yes" : "No"; };
    add("Source", "PAF");
    add("Oldest Version", FieldText(Header, 4, 4));
    add("Version", FieldText(Header, 8, 4));
    add("Title", FieldText(Header, 1664, 64));
    const char* identifier = "";
    switch (Header[275]) {
    case 'A': identifier = "AFN"; break;
    case 'I': identifier = "ID"; break;
    case 'N': identifier = "None"; break;
    case 'R': identifier = "RIN/MRIN"; break;
    default: break;
    }
    add("Print Identifier", identifier);
    add("Deleted Individuals", std::to_string(DeletedIndividualCount));
    add("Deleted Marriages", std::to_string(DeletedMarriageCount));
    add("Verify names", yesNo(272));
    add("Exact Match", yesNo(273));
    add("Display LDS", yesNo(274));
    add("Force Uppercase", yesNo(276));
    add("Auto Cap", yesNo(277));
    return rows;
}

std::unique_ptr<WABSMarriage> WPAF34Collection::MakeMarriage(std::uint64_t offset, int mrin) const
{
    return std::make_unique<WPAF34Marriage>(*this, offset, mrin);
}

std::unique_ptr<WABSRepo> WPAF34Collection::MakeRepo(int n) const
{
    const unsigned char* record = FindRecord(n, kTypeRepo);
    if (!record) return nullptr;
    return std::make_unique<WPAF34Repo>(*this, record);
}

} // namespace kinloom
