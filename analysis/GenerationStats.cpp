#include "analysis/GenerationStats.h"

#include "model/ABSArrayIndex.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <algorithm>
#include <memory>

namespace kinloom {

// ---------------------------------------------------------------- WFamilyGraph

WFamilyGraph::WFamilyGraph(const WABSCollection& collection)
    : collection_(collection),
      individualCount_(std::max(0, collection.GetIndividualCount())),
      familyCount_(std::max(0, collection.GetMarriageCount())),
      individuals_(static_cast<std::size_t>(individualCount_) + 1),
      families_(static_cast<std::size_t>(familyCount_) + 1)
{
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
    const std::uint64_t start = links_.size();
    std::int32_t parents = 0;
    for (int n = 1, count = person->GetParentFamilyCount(); n <= count; ++n) {
        if (const int fam = CheckedFamily(person->GetParentFamily(n))) {
            links_.push_back(fam);
            ++parents;
        }
    }
    std::int32_t marriages = 0;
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
    if (n < 1 || n > entry.ParentCount) return 0;
    return links_[entry.Start + static_cast<std::uint64_t>(n - 1)];
}

int WFamilyGraph::GetMarriage(int ind, int n)
{
    const IndEntry& entry = Individual(ind);
    if (n < 1 || n > entry.MarriageCount) return 0;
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
    return individuals_.capacity() * sizeof(IndEntry) + families_.capacity() * sizeof(FamEntry) +
           links_.capacity() * sizeof(std::int32_t);
}

// ---------------------------------------------------------------- WEpochMarks

void WEpochMarks::Begin(int count)
{
    const std::size_t size = static_cast<std::size_t>(std::max(0, count)) + 1;
    if (marks_.size() < size) marks_.resize(size, epoch_);
    if (++epoch_ == 0) {
        // After 2^32 walks the stamps could repeat: start over from clean marks.
        std::fill(marks_.begin(), marks_.end(), 0u);
        epoch_ = 1;
    }
}

// ---------------------------------------------------------------- the memo

namespace {

// Clears the path marks of the frames still open when a walk ends early (a
// reader that raises for a broken record), so the next walk starts clean.
template <class Frames>
struct PathMarksGuard {
    std::vector<std::uint8_t>& Marks;
    Frames& Path;
    ~PathMarksGuard()
    {
        for (const auto& frame : Path) Marks[static_cast<std::size_t>(frame.Individual)] = 0;
    }
};

} // namespace

struct WABSCollection::StatisticsMemo {
    // One direction of the memo tables: the walks are the same upwards and
    // downwards, only the links followed differ.
    struct Direction {
        bool Upwards = true;
        std::unique_ptr<WIntArray> Counts;       // CountAncestors / CountDescendants
        std::unique_ptr<WIntArray> Generations;  // Get...Generations
        std::unique_ptr<WFloatArray> DepthSums;  // S of the average
        std::unique_ptr<WFloatArray> LineCounts; // N of the average
    };

    explicit StatisticsMemo(const WABSCollection& collection) : Graph(collection)
    {
        Ancestors.Upwards = true;
        Descendants.Upwards = false;
    }

    int Count(Direction& d, int ind);
    int Generations(Direction& d, int ind);
    long double AverageGenerations(Direction& d, int ind);

    WIntArray& IntTable(std::unique_ptr<WIntArray>& table)
    {
        if (!table) {
            table = std::make_unique<WIntArray>(Graph.GetIndividualCount());
            table->Fill(-1);
        }
        return *table;
    }
    WFloatArray& FloatTable(std::unique_ptr<WFloatArray>& table)
    {
        if (!table) {
            table = std::make_unique<WFloatArray>(Graph.GetIndividualCount());
            table->Fill(-1.0L);
        }
        return *table;
    }
    // Marks of the individuals on the current path of a generation walk; every
    // walk leaves them all clear.
    std::vector<std::uint8_t>& PathMarks()
    {
        OnPath.resize(static_cast<std::size_t>(Graph.GetIndividualCount()) + 1, 0);
        return OnPath;
    }

    WFamilyGraph Graph;
    WEpochMarks StatisticsVisited;  // shared by the two counts
    Direction Ancestors;
    Direction Descendants;
    std::vector<std::uint8_t> OnPath;
    std::vector<int> Pending;  // the counts' stack
};

void WABSCollection::StatisticsMemoDeleter::operator()(StatisticsMemo* memo) const { delete memo; }

WABSCollection::StatisticsMemo& WABSCollection::Statistics() const
{
    // A collection asked before its Load has no records yet: what was read
    // then is dropped once the counts change.
    if (StatisticsTables && (StatisticsTables->Graph.GetIndividualCount() != GetIndividualCount() ||
                             StatisticsTables->Graph.GetFamilyCount() != GetMarriageCount()))
        StatisticsTables.reset();
    if (!StatisticsTables) StatisticsTables.reset(new StatisticsMemo(*this));
    return *StatisticsTables;
}

WFamilyGraph& WABSCollection::GetFamilyGraph() const { return Statistics().Graph; }

// Distinct individuals reachable from ind, ind excluded. Counting does not
// depend on the visiting order, so a plain stack stands in for the recursion.
int WABSCollection::StatisticsMemo::Count(Direction& d, int ind)
{
    WIntArray& memo = IntTable(d.Counts);
    if (memo.GetValue(ind) != -1) return memo.GetValue(ind);

    StatisticsVisited.Begin(Graph.GetIndividualCount());
    StatisticsVisited.Mark(ind);
    int result = 0;
    std::vector<int>& pending = Pending;  // kept for its capacity
    pending.clear();
    if (Graph.HasIndividual(ind)) pending.push_back(ind);
    while (!pending.empty()) {
        const int x = pending.back();
        pending.pop_back();
        WRelativeCursor cursor;
        int relative = 0;
        while (cursor.Next(Graph, d.Upwards, x, relative)) {
            if (relative == 0 || !StatisticsVisited.Mark(relative)) continue;
            ++result;  // one that cannot be fetched still counts, it just leads nowhere
            if (Graph.HasIndividual(relative)) pending.push_back(relative);
        }
    }
    memo.SetValue(ind, result);
    return result;
}

// 1 + the largest value among the relatives, 0 without families. The walk is
// depth-first in link order with the current path marked: a relative on the
// path (a loop in a damaged file) gives 0. Intermediate results are memoised
// as they complete, so the order is the recursive one.
int WABSCollection::StatisticsMemo::Generations(Direction& d, int ind)
{
    if (ind == 0) return -1;
    WIntArray& memo = IntTable(d.Generations);
    if (memo.GetValue(ind) >= 0) return memo.GetValue(ind);

    std::vector<std::uint8_t>& onPath = PathMarks();
    struct Frame {
        int Individual;
        WRelativeCursor Cursor;
        int Result;
    };
    std::vector<Frame> path;
    PathMarksGuard<std::vector<Frame>> guard{onPath, path};
    // The value of x when it is known at once; otherwise x's frame is pushed.
    auto enter = [&](int x, int& value) -> bool {
        if (x == 0) return value = 0, true;
        if (memo.GetValue(x) >= 0) return value = memo.GetValue(x), true;
        if (onPath[static_cast<std::size_t>(x)]) return value = 0, true;
        const int families = d.Upwards ? Graph.GetParentFamilyCount(x) : Graph.GetMarriageCount(x);
        if (families == 0) {
            memo.SetValue(x, 0);
            return value = 0, true;
        }
        onPath[static_cast<std::size_t>(x)] = 1;
        path.push_back(Frame{x, WRelativeCursor{}, 0});
        return false;
    };

    int value = 0;
    if (enter(ind, value)) return value;
    while (!path.empty()) {
        Frame& top = path.back();
        int relative = 0;
        if (top.Cursor.Next(Graph, d.Upwards, top.Individual, relative)) {
            if (enter(relative, value)) top.Result = std::max(top.Result, value);
            continue;
        }
        value = top.Result + 1;
        memo.SetValue(top.Individual, value);
        onPath[static_cast<std::size_t>(top.Individual)] = 0;
        path.pop_back();
        if (!path.empty()) path.back().Result = std::max(path.back().Result, value);
    }
    return value;
}

// S (the sum of the depths) and N (the number) of the lines above or below
// ind, depth-first in link order as the recursive definition: a relative on
// the current path stores 0 and 0 (the loop counts as one line of depth 1 for
// the one who reached it), and every completed individual keeps its S and N.
long double WABSCollection::StatisticsMemo::AverageGenerations(Direction& d, int ind)
{
    if (ind == 0) return -1.0L;
    WFloatArray& sums = FloatTable(d.DepthSums);
    WFloatArray& lines = FloatTable(d.LineCounts);
    if (sums.GetValue(ind) < 0) {
        std::vector<std::uint8_t>& onPath = PathMarks();
        struct Frame {
            int Individual;
            WRelativeCursor Cursor;
            long double S;
            long double N;
            int Pending;  // the relative whose walk is on top of this one
        };
        std::vector<Frame> path;
        PathMarksGuard<std::vector<Frame>> guard{onPath, path};
        auto add = [&](Frame& frame, int relative) {
            const long double s = sums.GetValue(relative);
            if (s < 0) return;
            const long double n = lines.GetValue(relative);
            frame.S += s + n + 1;
            frame.N += n + 1;
        };
        // False when x's frame was pushed; true when x is settled at once.
        auto enter = [&](int x) -> bool {
            if (x == 0) return true;
            if (onPath[static_cast<std::size_t>(x)]) {
                sums.SetValue(x, 0);
                lines.SetValue(x, 0);
                return true;
            }
            if (sums.GetValue(x) >= 0) return true;
            const int families = d.Upwards ? Graph.GetParentFamilyCount(x) : Graph.GetMarriageCount(x);
            if (families == 0) {
                sums.SetValue(x, 0);
                lines.SetValue(x, 0);
                return true;
            }
            onPath[static_cast<std::size_t>(x)] = 1;
            path.push_back(Frame{x, WRelativeCursor{}, 0, 0, 0});
            return false;
        };

        enter(ind);
        while (!path.empty()) {
            Frame& top = path.back();
            if (top.Pending != 0) {
                add(top, top.Pending);
                top.Pending = 0;
            }
            int relative = 0;
            if (top.Cursor.Next(Graph, d.Upwards, top.Individual, relative)) {
                if (relative == 0) continue;
                const std::size_t below = path.size() - 1;
                if (enter(relative)) add(path[below], relative);
                else path[below].Pending = relative;
                continue;
            }
            sums.SetValue(top.Individual, top.S);
            lines.SetValue(top.Individual, top.N);
            onPath[static_cast<std::size_t>(top.Individual)] = 0;
            path.pop_back();
        }
    }
    const long double n = lines.GetValue(ind);
    return n > 0 ? sums.GetValue(ind) / n : 0.0L;
}

int WABSCollection::CountAncestors(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Count(memo.Ancestors, ind);
}

int WABSCollection::CountDescendants(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Count(memo.Descendants, ind);
}

int WABSCollection::GetAncestorGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Generations(memo.Ancestors, ind);
}

int WABSCollection::GetDescendantGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Generations(memo.Descendants, ind);
}

long double WABSCollection::GetAverageAncestorGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.AverageGenerations(memo.Ancestors, ind);
}

long double WABSCollection::GetAverageDescendantGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.AverageGenerations(memo.Descendants, ind);
}

} // namespace kinloom
