#include "analysis/GenerationStats.h"

#include "model/ValueArrays.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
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
        std::vector<std::uint8_t> Tree;          // per individual: 1 when everyone above (below) has one way down (up)
        std::unique_ptr<WIntArray> Generations;  // Get...Generations
        // The average as the mean depth A of the N lines, and ln(N + 1): the
        // number of lines doubles with every generation of a pedigree that
        // keeps marrying within itself, so N itself would overflow even an
        // extended float (and A become NaN) within 17,000 generations.
        std::unique_ptr<WFloatArray> DepthSums;  // A, the mean depth (-1: not computed)
        std::unique_ptr<WFloatArray> LineCounts; // ln(N + 1)
    };

    explicit StatisticsMemo(const WABSCollection& collection) : Graph(collection)
    {
        Ancestors.Upwards = true;
        Descendants.Upwards = false;
    }

    int Count(Direction& d, int ind);
    int Walk(Direction& d, int ind);
    // x's only link the other way is the one to `to` (one child or one parent).
    bool HasSingleReverseLink(const Direction& d, int x);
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
    std::vector<int> PathIndex;  // depth of each individual on the counts' path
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

// Distinct individuals reachable from ind, ind excluded, by walking them
// all. Counting does not depend on the visiting order, so a plain stack
// stands in for the recursion.
int WABSCollection::StatisticsMemo::Walk(Direction& d, int ind)
{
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
    return result;
}

bool WABSCollection::StatisticsMemo::HasSingleReverseLink(const Direction& d, int x)
{
    int links = 0;
    if (d.Upwards) {
        // Going up, the way back down from a parent is a child.
        for (int n = 1, m = Graph.GetMarriageCount(x); n <= m && links <= 1; ++n)
            links += Graph.GetChildCount(Graph.GetMarriage(x, n));
    } else {
        for (int n = 1, m = Graph.GetParentFamilyCount(x); n <= m && links <= 1; ++n) {
            const int fam = Graph.GetParentFamily(x, n);
            links += (Graph.GetHusband(fam) != 0 ? 1 : 0) + (Graph.GetWife(fam) != 0 ? 1 : 0);
        }
    }
    return links == 1;
}

// The counts of ind and of everyone above (below) it, in topological order,
// each from its relatives' counts where that is exact:
// - every relative's only way back is to x and the same holds all the way
//   up (down): the relatives' sets are disjoint trees, the count is the sum
//   of (their counts + 1);
// - a single relative r: r, and those of r;
// otherwise (shared ancestors, a loop) x's own walk. A deep line therefore
// costs one step per generation instead of a walk per individual. A relative
// met on the current path is a loop: every frame from it up walks instead.
int WABSCollection::StatisticsMemo::Count(Direction& d, int ind)
{
    WIntArray& memo = IntTable(d.Counts);
    if (memo.GetValue(ind) != -1) return memo.GetValue(ind);
    if (!Graph.HasIndividual(ind)) {
        memo.SetValue(ind, 0);
        return 0;
    }
    const std::size_t size = static_cast<std::size_t>(Graph.GetIndividualCount()) + 1;
    d.Tree.resize(size, 0);
    std::vector<std::uint8_t>& onPath = PathMarks();
    PathIndex.resize(size, 0);
    struct Frame {
        int Individual;
        WRelativeCursor Cursor;
        long long Sum = 0;       // sum of (count + 1) over the relatives
        int First = 0;           // the first relative
        bool Several = false;    // a relative other than First was met
        bool Trees = true;       // every relative has one way back and a tree of its own
        int Pending = 0;         // the relative whose frame is on top of this one
    };
    std::vector<Frame> path;
    PathMarksGuard<std::vector<Frame>> guard{onPath, path};
    std::size_t loopFrom = SIZE_MAX;  // frames at this depth and above are in a loop

    auto note = [&](Frame& frame, int relative) {
        if (frame.First == 0) frame.First = relative;
        else if (relative != frame.First) frame.Several = true;
        frame.Sum += static_cast<long long>(memo.GetValue(relative)) + 1;
        if (frame.Trees && !(d.Tree[static_cast<std::size_t>(relative)] == 1 && HasSingleReverseLink(d, relative)))
            frame.Trees = false;
    };
    auto push = [&](int x) {
        onPath[static_cast<std::size_t>(x)] = 1;
        PathIndex[static_cast<std::size_t>(x)] = static_cast<int>(path.size());
        path.push_back(Frame{x, WRelativeCursor{}});
    };

    push(ind);
    while (!path.empty()) {
        Frame& top = path.back();
        if (top.Pending != 0) {
            note(top, top.Pending);
            top.Pending = 0;
        }
        int relative = 0;
        if (top.Cursor.Next(Graph, d.Upwards, top.Individual, relative)) {
            if (relative == 0) continue;
            if (onPath[static_cast<std::size_t>(relative)]) {
                loopFrom = std::min(loopFrom, static_cast<std::size_t>(PathIndex[static_cast<std::size_t>(relative)]));
                continue;
            }
            if (memo.GetValue(relative) != -1) {
                note(top, relative);
            } else if (!Graph.HasIndividual(relative)) {
                memo.SetValue(relative, 0);
                d.Tree[static_cast<std::size_t>(relative)] = 0;
                note(top, relative);
            } else {
                top.Pending = relative;
                push(relative);
            }
            continue;
        }
        const int x = top.Individual;
        const std::size_t depth = path.size() - 1;
        int count;
        bool tree = false;
        if (depth >= loopFrom) {
            count = Walk(d, x);
        } else if (top.Trees && top.Sum <= INT32_MAX) {
            count = static_cast<int>(top.Sum);
            tree = true;
        } else if (!top.Several && top.First != 0) {
            count = memo.GetValue(top.First) + 1;  // listed twice, still one
        } else {
            count = Walk(d, x);
        }
        if (depth <= loopFrom) loopFrom = SIZE_MAX;
        memo.SetValue(x, count);
        d.Tree[static_cast<std::size_t>(x)] = tree ? 1 : 0;
        onPath[static_cast<std::size_t>(x)] = 0;
        path.pop_back();
    }
    return memo.GetValue(ind);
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

// The mean depth of the lines above or below ind (S / N, with S the sum of
// the depths and N the number of lines), depth-first in link order as the
// recursive definition: a relative on the current path stores no lines (the
// loop counts as one line of depth 1 for the one who reached it), and every
// completed individual keeps its mean and ln(N + 1). A relative r with N_r
// lines of mean A_r brings N_r + 1 lines of mean B_r = (N_r (A_r + 1) + 1) /
// (N_r + 1); the weights are summed as logarithms (relative to the largest
// so far), so neither the counts nor the mean can overflow.
long double WABSCollection::StatisticsMemo::AverageGenerations(Direction& d, int ind)
{
    if (ind == 0) return -1.0L;
    WFloatArray& means = FloatTable(d.DepthSums);
    WFloatArray& logLines = FloatTable(d.LineCounts);
    if (means.GetValue(ind) < 0) {
        std::vector<std::uint8_t>& onPath = PathMarks();
        struct Frame {
            int Individual;
            WRelativeCursor Cursor;
            long double Top = 0;       // the largest ln(N_r + 1) met
            long double Weights = 0;   // sum of (N_r + 1) / e^Top
            long double Weighted = 0;  // sum of (N_r + 1) B_r / e^Top
            int Pending = 0;           // the relative whose walk is on top of this one
        };
        std::vector<Frame> path;
        PathMarksGuard<std::vector<Frame>> guard{onPath, path};
        auto add = [&](Frame& frame, int relative) {
            const long double a = means.GetValue(relative);
            if (a < 0) return;
            const long double l = logLines.GetValue(relative);  // ln(N_r + 1)
            const long double b = a + 1 - a * std::exp(-l);
            if (frame.Weights == 0 || l > frame.Top) {
                const long double scale = frame.Weights == 0 ? 0 : std::exp(frame.Top - l);
                frame.Weights *= scale;
                frame.Weighted *= scale;
                frame.Top = l;
            }
            const long double w = std::exp(l - frame.Top);
            frame.Weights += w;
            frame.Weighted += w * b;
        };
        auto settle = [&](int x, long double mean, long double logLinesPlusOne) {
            means.SetValue(x, mean);
            logLines.SetValue(x, logLinesPlusOne);
        };
        // False when x's frame was pushed; true when x is settled at once.
        auto enter = [&](int x) -> bool {
            if (x == 0) return true;
            if (onPath[static_cast<std::size_t>(x)]) {
                settle(x, 0, 0);
                return true;
            }
            if (means.GetValue(x) >= 0) return true;
            const int families = d.Upwards ? Graph.GetParentFamilyCount(x) : Graph.GetMarriageCount(x);
            if (families == 0) {
                settle(x, 0, 0);
                return true;
            }
            onPath[static_cast<std::size_t>(x)] = 1;
            path.push_back(Frame{x, WRelativeCursor{}});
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
            if (top.Weights > 0) {
                const long double logN = top.Top + std::log(top.Weights);
                settle(top.Individual, top.Weighted / top.Weights, logN + std::log1p(std::exp(-logN)));
            } else {
                settle(top.Individual, 0, 0);
            }
            onPath[static_cast<std::size_t>(top.Individual)] = 0;
            path.pop_back();
        }
    }
    return means.GetValue(ind);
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
