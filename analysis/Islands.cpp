// Islands: the groups of individuals that family links (and, with IslandsFollowWitnesses,
// person-to-person links) connect, ranked by size, and the view restricted to
// one of them.
//
// The fill walks with an explicit stack: a connected file of any depth (a
// chain of 200,000 generations) costs heap, never call stack. Membership,
// sizes, family counts and first individuals do not depend on the visiting
// order. Every individual and family is fetched once per fill.
#include "analysis/Islands.h"

#include "analysis/CollectionAnalysis.h"
#include "analysis/IslandIterator.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ValueArrays.h"

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

namespace kinloom {

// ---------------------------------------------------------------- WIslandSortIndex

WIslandSortIndex::WIslandSortIndex(int islandCount)
    : WABSArrayIndex(std::string(), std::max(islandCount, 0), static_cast<int>(sizeof(Record)), false)
{
    SetCount(std::max(islandCount, 0));
    for (int k = 1; k <= GetCount(); ++k) {
        const Record record{k, 0};
        SetItem(k, &record);
    }
}

WIslandSortIndex::Record WIslandSortIndex::Read(int k) const
{
    Record record;
    if (const char* p = ItemPtr(k)) std::memcpy(&record, p, sizeof record);
    return record;
}

void WIslandSortIndex::SetSize(int k, int size)
{
    Record record = Read(k);
    if (record.IslandId == 0) return;
    record.Size = size;
    SetItem(k, &record);
}

void WIslandSortIndex::SortBySize(WProgressSink* progress)
{
    SortRecords(
        [](const char* a, const char* b) {
            Record ra, rb;
            std::memcpy(&ra, a, sizeof ra);
            std::memcpy(&rb, b, sizeof rb);
            return ra.Size > rb.Size ? -1 : (ra.Size < rb.Size ? 1 : 0);
        },
        progress);
}

// ---------------------------------------------------------------- the analysis's island state

struct WCollectionAnalysis::IslandState {
    bool Computing = false;

    // Results; IndividualIslands exists from the start of a computation on,
    // the rest once it has finished.
    std::unique_ptr<WIntArray> IndividualIslands;   // island id per individual, 0 = none
    std::unique_ptr<WIntArray> FamilyIslands;       // island id per family, 0 = none
    std::unique_ptr<WIntArray> IslandSizes;         // by island id
    std::unique_ptr<WIntArray> IslandFamilyCounts;  // by island id
    std::unique_ptr<WIntArray> IslandFirstIndividuals;  // by island id
    int IslandCount = 0;
    std::unique_ptr<WIslandSortIndex> IslandOrder;  // record k = the island of rank k
    std::unique_ptr<WIntArray> RankOfId;            // inverse of IslandOrder

    // The selected island (the view), none = the whole file.
    int SelectedRank = 0;
    std::unique_ptr<WIslandIterator> View;
    std::unique_ptr<WIntArray> ViewPositions;  // per individual: position in View, 0 = outside

    bool IsComplete() const { return IndividualIslands && IslandOrder && !Computing; }

    void DropResults()
    {
        IndividualIslands.reset();
        FamilyIslands.reset();
        IslandSizes.reset();
        IslandFamilyCounts.reset();
        IslandFirstIndividuals.reset();
        IslandCount = 0;
        IslandOrder.reset();
        RankOfId.reset();
    }

    void DropSelection()
    {
        SelectedRank = 0;
        View.reset();
        ViewPositions.reset();
    }
};

void WCollectionAnalysis::IslandStateDeleter::operator()(IslandState* state) const { delete state; }

namespace {

constexpr int kStepsPerTick = 50;

// Person-to-person links as an undirected adjacency: the individuals linked
// to x are Targets[Start[x] .. Start[x + 1]), each once.
struct WitnessLinks {
    std::vector<std::int64_t> Start;
    std::vector<std::int32_t> Targets;

    bool IsEmpty() const { return Targets.empty(); }

    // pairs: (a, b) as read from a's record; both directions are kept.
    void Build(int individualCount, std::vector<std::pair<std::int32_t, std::int32_t>>& pairs)
    {
        const std::size_t forward = pairs.size();
        pairs.reserve(forward * 2);
        for (std::size_t i = 0; i < forward; ++i) pairs.emplace_back(pairs[i].second, pairs[i].first);
        std::sort(pairs.begin(), pairs.end());
        pairs.erase(std::unique(pairs.begin(), pairs.end()), pairs.end());
        Start.assign(static_cast<std::size_t>(individualCount) + 2, 0);
        for (const auto& [from, to] : pairs) ++Start[static_cast<std::size_t>(from) + 1];
        for (std::size_t i = 1; i < Start.size(); ++i) Start[i] += Start[i - 1];
        Targets.resize(pairs.size());
        for (std::size_t i = 0; i < pairs.size(); ++i) Targets[i] = pairs[i].second;
    }
};

// One computation of the island tables. The work stack holds individuals as
// positive and families as negative numbers.
class IslandFill {
public:
    IslandFill(const WABSCollection& collection, WProgressSink& progress, bool followLinks)
        : collection_(collection), progress_(progress), followLinks_(followLinks),
          individualCount_(std::max(collection.GetIndividualCount(), 0)),
          familyCount_(std::max(collection.GetMarriageCount(), 0))
    {
    }

    // Fills the per-individual and per-family ids (zeroed arrays of the
    // collection's counts, element 0 standing for index 1) and the per-island
    // counters. False when cancelled.
    // islandCount counts the islands as they are found, so that a progress
    // tick may report the islands found so far.
    bool Run(std::int32_t* individualIslands, std::int32_t* familyIslands, int& islandCount, const WitnessLinks* links)
    {
        individual_ = individualIslands;
        family_ = familyIslands;
        links_ = links;
        islandCount = 0;
        sizes_.assign(1, 0);
        familyCounts_.assign(1, 0);
        firsts_.assign(1, 0);
        for (int i = 1; i <= individualCount_; ++i) {
            if (!Step()) return false;
            if (individual_[i - 1] != 0) continue;
            const int id = islandCount + 1;
            sizes_.push_back(0);
            familyCounts_.push_back(0);
            firsts_.push_back(0);
            if (!Fill(id, i)) return false;
            // An individual the collection cannot supply starts no island.
            if (sizes_[static_cast<std::size_t>(id)] == 0) {
                sizes_.pop_back();
                familyCounts_.pop_back();
                firsts_.pop_back();
                continue;
            }
            islandCount = id;
        }
        return true;
    }

    const std::vector<std::int32_t>& Sizes() const { return sizes_; }
    const std::vector<std::int32_t>& FamilyCounts() const { return familyCounts_; }
    const std::vector<std::int32_t>& Firsts() const { return firsts_; }
    // Links read from the records during the fill (only when following links).
    std::vector<std::pair<std::int32_t, std::int32_t>>& LinkPairs() { return linkPairs_; }

private:
    bool Step()
    {
        if (++steps_ % kStepsPerTick != 0) return true;
        progress_.Tick();
        return !progress_.IsCancelled();
    }

    void PushIndividual(int x)
    {
        if (x >= 1 && x <= individualCount_ && individual_[x - 1] == 0) stack_.push_back(x);
    }
    void PushFamily(int f)
    {
        if (f >= 1 && f <= familyCount_ && family_[f - 1] == 0) stack_.push_back(-f);
    }

    bool Fill(int id, int start)
    {
        stack_.clear();
        stack_.push_back(start);
        while (!stack_.empty()) {
            const int item = stack_.back();
            stack_.pop_back();
            if (item > 0) {
                if (individual_[item - 1] != 0) continue;
                if (!Step()) return false;
                VisitIndividual(id, item);
            } else {
                if (family_[-item - 1] != 0) continue;
                VisitFamily(id, -item);
            }
        }
        return true;
    }

    void VisitIndividual(int id, int x)
    {
        auto person = collection_.GetIndividual(x);
        if (!person) return;
        individual_[x - 1] = id;
        ++sizes_[static_cast<std::size_t>(id)];
        if (firsts_[static_cast<std::size_t>(id)] == 0) firsts_[static_cast<std::size_t>(id)] = x;
        // Pushed in reverse, so that the first parent family is filled first.
        if (links_) {
            const std::size_t from = static_cast<std::size_t>(x);
            for (std::int64_t k = links_->Start[from + 1]; k > links_->Start[from]; --k)
                PushIndividual(links_->Targets[static_cast<std::size_t>(k - 1)]);
        } else if (followLinks_) {
            const int count = person->GetLinkCount();
            for (int n = 1; n <= count; ++n) {
                const int linked = person->GetLink(n);
                if (linked >= 1 && linked <= individualCount_ && linked != x) linkPairs_.emplace_back(x, linked);
            }
        }
        for (int n = person->GetMarriageCount(); n >= 1; --n) PushFamily(person->GetMarriage(n));
        for (int n = person->GetParentFamilyCount(); n >= 1; --n) PushFamily(person->GetParentFamily(n));
    }

    void VisitFamily(int id, int f)
    {
        auto family = collection_.GetMarriage(f);
        if (!family) return;
        family_[f - 1] = id;
        ++familyCounts_[static_cast<std::size_t>(id)];
        for (int n = family->GetChildCount(); n >= 1; --n) PushIndividual(family->GetChild(n));
        PushIndividual(family->GetWife());
        PushIndividual(family->GetHusband());
    }

    const WABSCollection& collection_;
    WProgressSink& progress_;
    bool followLinks_;
    int individualCount_;
    int familyCount_;
    std::int32_t* individual_ = nullptr;  // element x - 1 = individual x
    std::int32_t* family_ = nullptr;      // element f - 1 = family f
    const WitnessLinks* links_ = nullptr;
    std::vector<std::int32_t> sizes_, familyCounts_, firsts_;
    std::vector<std::int32_t> stack_;
    std::vector<std::pair<std::int32_t, std::int32_t>> linkPairs_;
    std::uint64_t steps_ = 0;
};

// An array indexed by island id from counters whose element 0 is unused.
std::unique_ptr<WIntArray> ArrayById(const std::vector<std::int32_t>& values)
{
    const std::size_t count = values.empty() ? 0 : values.size() - 1;
    auto array = std::make_unique<WIntArray>(static_cast<int>(count));
    if (count > 0) std::memcpy(array->ItemPtr(1), values.data() + 1, count * sizeof(std::int32_t));
    return array;
}

// The first element of an array that never grows afterwards; null when empty.
std::int32_t* Elements(WIntArray& array)
{
    return reinterpret_cast<std::int32_t*>(array.ItemPtr(1));
}

} // namespace

bool WCollectionAnalysis::ComputeIslands(WProgressSink& progress) const
{
    if (!IslandData) IslandData.reset(new IslandState);
    IslandState& state = *IslandData;
    if (state.IndividualIslands || state.Computing) return state.IsComplete();

    const int individualCount = std::max(Collection.GetIndividualCount(), 0);
    const int familyCount = std::max(Collection.GetMarriageCount(), 0);
    state.Computing = true;
    state.IndividualIslands = std::make_unique<WIntArray>(individualCount);
    state.FamilyIslands = std::make_unique<WIntArray>(familyCount);
    std::int32_t* const individuals = Elements(*state.IndividualIslands);
    std::int32_t* const families = Elements(*state.FamilyIslands);

    const bool followWitnesses = Collection.GetOptions().IslandsFollowWitnesses;
    bool completed = false;
    try {
        auto fill = std::make_unique<IslandFill>(Collection, progress, followWitnesses);
        completed = fill->Run(individuals, families, state.IslandCount, nullptr);
        // No reader of this program supplies person-to-person links, so the
        // links are gathered during the first fill and only a file that has
        // some pays for a second fill that follows them.
        if (completed && followWitnesses && !fill->LinkPairs().empty()) {
            WitnessLinks links;
            links.Build(individualCount, fill->LinkPairs());
            state.IndividualIslands->Fill(0);
            state.FamilyIslands->Fill(0);
            fill = std::make_unique<IslandFill>(Collection, progress, true);
            completed = fill->Run(individuals, families, state.IslandCount, &links);
        }
        if (completed) {
            const int islandCount = state.IslandCount;
            state.IslandSizes = ArrayById(fill->Sizes());
            state.IslandFamilyCounts = ArrayById(fill->FamilyCounts());
            state.IslandFirstIndividuals = ArrayById(fill->Firsts());
            auto order = std::make_unique<WIslandSortIndex>(islandCount);
            for (int id = 1; id <= islandCount; ++id) order->SetSize(id, fill->Sizes()[static_cast<std::size_t>(id)]);
            order->SortBySize(&progress);
            completed = !progress.IsCancelled();
            auto ranks = std::make_unique<WIntArray>(islandCount);
            for (int k = 1; k <= islandCount; ++k) ranks->SetValue(order->GetIslandId(k), k);
            state.IslandOrder = std::move(order);
            state.RankOfId = std::move(ranks);
        }
    } catch (...) {
        state.DropResults();
        state.Computing = false;
        throw;
    }
    state.Computing = false;
    // A cancelled computation leaves nothing behind: the next request starts afresh.
    if (!completed) state.DropResults();
    return completed;
}

int WCollectionAnalysis::GetIslandCount() const
{
    ComputeIslands();
    return IslandData ? IslandData->IslandCount : 0;
}

bool WCollectionAnalysis::IslandsComputed() const
{
    return IslandData && IslandData->IndividualIslands;
}

bool WCollectionAnalysis::IsComputingIslands() const
{
    return IslandData && IslandData->Computing;
}

namespace {

int IslandValue(const WIntArray* array, const WIslandSortIndex* order, int rank)
{
    if (!array || !order) return 0;
    return array->GetValue(order->GetIslandId(rank));
}

} // namespace

int WCollectionAnalysis::GetIslandSize(int rank) const
{
    return IslandData ? IslandValue(IslandData->IslandSizes.get(), IslandData->IslandOrder.get(), rank) : 0;
}

int WCollectionAnalysis::GetIslandFamilyCount(int rank) const
{
    return IslandData ? IslandValue(IslandData->IslandFamilyCounts.get(), IslandData->IslandOrder.get(), rank) : 0;
}

int WCollectionAnalysis::GetIslandFirstIndividual(int rank) const
{
    return IslandData ? IslandValue(IslandData->IslandFirstIndividuals.get(), IslandData->IslandOrder.get(), rank)
                      : 0;
}

int WCollectionAnalysis::GetIslandOfIndividual(int ind) const
{
    ComputeIslands();
    if (!IslandData || !IslandData->IsComplete()) return 0;
    return IslandData->RankOfId->GetValue(IslandData->IndividualIslands->GetValue(ind));
}

std::unique_ptr<WIslandIterator> WCollectionAnalysis::CreateIslandIterator(int rank)
{
    ComputeIslands();
    if (!IslandData || !IslandData->IsComplete() || rank < 1 || rank > IslandData->IslandCount) return nullptr;
    IslandState& state = *IslandData;
    return std::make_unique<WIslandIterator>(state.IslandOrder->GetIslandId(rank), &Collection,
                                             state.IndividualIslands.get(), GetIslandSize(rank));
}

void WCollectionAnalysis::SelectIsland(int rank)
{
    if (IsComputingIslands()) return;
    if (GetSelectedIsland() != 0) ClearIslandSelection();
    else ComputeIslands();
    if (!IslandData || !IslandData->IsComplete() || rank < 1 || rank > IslandData->IslandCount) return;

    auto view = CreateIslandIterator(rank);
    auto positions = std::make_unique<WIntArray>(Collection.GetIndividualCount());
    const int count = view->GetCount();
    for (int p = 1; p <= count; ++p) positions->SetValue(view->GetIndividualAt(p), p);
    IslandState& state = *IslandData;
    state.View = std::move(view);
    state.ViewPositions = std::move(positions);
    state.SelectedRank = rank;
}

void WCollectionAnalysis::ClearIslandSelection()
{
    if (IslandData) IslandData->DropSelection();
}

int WCollectionAnalysis::GetSelectedIsland() const
{
    return IslandData ? IslandData->SelectedRank : 0;
}

int WCollectionAnalysis::GetViewCount() const
{
    if (IslandData && IslandData->View) return IslandData->View->GetCount();
    return Collection.GetIndividualCount();
}

int WCollectionAnalysis::ViewToIndividual(int n) const
{
    if (IslandData && IslandData->View) return IslandData->View->GetIndividualAt(n);
    return n;
}

int WCollectionAnalysis::IndividualToView(int ind) const
{
    if (IslandData && IslandData->ViewPositions) return IslandData->ViewPositions->GetValue(ind);
    return ind;
}

const WIntArray* WCollectionAnalysis::GetIndividualIslands() const
{
    return IslandData ? IslandData->IndividualIslands.get() : nullptr;
}

} // namespace kinloom
