/*
 * Answers link queries from two entry tables and one shared array of indices, filled on demand.
 * The accessors go through Individual() or Family(), which fetch a record on first request, append
 * its valid links as one contiguous run to links_ and remember the outcome in State. Later calls,
 * including those for a record found missing, return the stored entry without asking the
 * collection again.
 */
#include "analysis/FamilyGraph.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace kinloom {

WFamilyGraph::WFamilyGraph(const WABSCollection& collection)
    : collection_(collection),
      individualCount_(std::max(0, collection.GetIndividualCount())),
      familyCount_(std::max(0, collection.GetMarriageCount())),
      individuals_(static_cast<std::size_t>(individualCount_) + 1),
      families_(static_cast<std::size_t>(familyCount_) + 1)
{
    // Slot 0 starts as missing, so the index 0 that the Checked functions give for a bad number
    // returns at once and never reaches the collection.
    individuals_[0].State = kMissing;
    families_[0].State = kMissing;
}

const WFamilyGraph::IndEntry& WFamilyGraph::Individual(int ind)
{
    IndEntry& entry = individuals_[static_cast<std::size_t>(CheckedIndividual(ind))];
    if (entry.State != kUnread) return entry;
    std::unique_ptr<WABSIndividual> person = collection_.GetIndividual(ind);
    if (!person) {
        entry.State = kMissing;
        return entry;
    }
    // The entry is filled only after both loops, with State last: if a getter throws, the entry
    // stays unread and a later call starts a new run.
    const std::uint64_t start = links_.size();
    std::int32_t parents = 0;
    for (int n = 1, count = person->GetParentFamilyCount(); n <= count; ++n) {
        // Invalid numbers are dropped and the rest close up: with nine families, a list of 4, 0, 7
        // is stored as 4, 7 with a count of 2.
        if (const int fam = CheckedFamily(person->GetParentFamily(n))) {
            links_.push_back(fam);
            ++parents;
        }
    }
    std::int32_t marriages = 0;
    // Own families must directly follow the parent families, because GetMarriage() finds them by
    // skipping ParentCount links.
    for (int n = 1, count = person->GetMarriageCount(); n <= count; ++n) {
        if (const int fam = CheckedFamily(person->GetMarriage(n))) {
            links_.push_back(fam);
            ++marriages;
        }
    }
    entry.Start = start;
    entry.ParentCount = parents;
    entry.MarriageCount = marriages;
    entry.Sex = person->GetSex();
    entry.State = kPresent;
    return entry;
}

const WFamilyGraph::FamEntry& WFamilyGraph::Family(int fam)
{
    FamEntry& entry = families_[static_cast<std::size_t>(CheckedFamily(fam))];
    if (entry.State != kUnread) return entry;
    std::unique_ptr<WABSMarriage> family = collection_.GetMarriage(fam);
    if (!family) {
        entry.State = kMissing;
        return entry;
    }
    entry.Start = links_.size();
    entry.Husband = CheckedIndividual(family->GetHusband());
    entry.Wife = CheckedIndividual(family->GetWife());
    std::int32_t children = 0;
    for (int n = 1, count = family->GetChildCount(); n <= count; ++n) {
        if (const int child = CheckedIndividual(family->GetChild(n))) {
            links_.push_back(child);
            ++children;
        }
    }
    entry.ChildCount = children;
    entry.State = kPresent;
    return entry;
}

bool WFamilyGraph::HasIndividual(int ind) { return Individual(ind).State == kPresent; }
char WFamilyGraph::GetSex(int ind) { return Individual(ind).Sex; }
int WFamilyGraph::GetParentFamilyCount(int ind) { return Individual(ind).ParentCount; }
int WFamilyGraph::GetMarriageCount(int ind) { return Individual(ind).MarriageCount; }

int WFamilyGraph::GetParentFamily(int ind, int n)
{
    const IndEntry& entry = Individual(ind);
    // A missing entry has zero counts, so this also returns before links_ is indexed.
    if (n < 1 || n > entry.ParentCount) return 0;
    return links_[entry.Start + static_cast<std::uint64_t>(n - 1)];
}

int WFamilyGraph::GetMarriage(int ind, int n)
{
    const IndEntry& entry = Individual(ind);
    if (n < 1 || n > entry.MarriageCount) return 0;
    // With Start 10 and two parent families, the first marriage is links_[12].
    return links_[entry.Start + static_cast<std::uint64_t>(entry.ParentCount) + static_cast<std::uint64_t>(n - 1)];
}

bool WFamilyGraph::HasFamily(int fam) { return Family(fam).State == kPresent; }
int WFamilyGraph::GetHusband(int fam) { return Family(fam).Husband; }
int WFamilyGraph::GetWife(int fam) { return Family(fam).Wife; }
int WFamilyGraph::GetChildCount(int fam) { return Family(fam).ChildCount; }

int WFamilyGraph::GetChild(int fam, int n)
{
    const FamEntry& entry = Family(fam);
    if (n < 1 || n > entry.ChildCount) return 0;
    return links_[entry.Start + static_cast<std::uint64_t>(n - 1)];
}

std::size_t WFamilyGraph::MemoryBytes() const
{
    // Uses capacity, not size, so spare room left by the growth of links_ is counted too.
    return individuals_.capacity() * sizeof(IndEntry) + families_.capacity() * sizeof(FamEntry) +
           links_.capacity() * sizeof(std::int32_t);
}

} // namespace kinloom
