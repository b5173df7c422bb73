#pragma once
// The family links of a loaded file: husband, wife and children per family.
#include "model/ABSArrayIndex.h"
#include "model/FlatLinks.h"
#include "model/Progress.h"

#include <cstdint>

namespace kinloom {

struct WModelOptions;

// One element per family: husband and wife; the children of every family in
// one flat table (see WFlatLinks), so the n-th child and the number of
// children are one read each, for families of any size.
class WFamLinks : public WABSArrayIndex {
public:
    static constexpr std::uint8_t kChildOrderFinal = 0x01;  // LinkFlags bit 1
    static constexpr int kExchangeSortLimit = 500;

    struct Record {
        std::uint8_t LinkFlags = 0;
        std::int32_t Husband = 0;
        std::int32_t Wife = 0;
    };

    // familyCount zeroed families.
    explicit WFamLinks(int familyCount);

    void SetHusband(int fam, int ind);
    void SetWife(int fam, int ind);
    // Adds a child at its recorded position; a child added twice keeps one
    // entry (its first place) with the later position. Ignored for an invalid
    // family or ind < 1.
    void AddChild(int fam, int ind, int position);
    // Groups the children added so far (reads do it by themselves); ticks
    // progress on the way.
    void SettleChildren(WProgressSink* progress) const { children_.Settle(progress); }
    int GetHusband(int fam) const;
    int GetWife(int fam) const;
    int GetChildCount(int fam) const;
    int GetChild(int fam, int n) const;
    int GetChildSortKey(int fam, int n) const;
    std::uint8_t GetLinkFlags(int fam) const;
    // Puts the children into their recorded order once (a no-op without
    // options, with options.SortChildren off, or when already final).
    void SortChildren(int fam, const WModelOptions* options);

    const WFlatLinks& GetChildLinks() const { return children_; }

private:
    Record GetRecord(int fam) const;
    void PutRecord(int fam, const Record& record);

    WFlatLinks children_;
};

} // namespace kinloom
