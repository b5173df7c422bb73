// The ancestor and descendant statistics of WCollectionAnalysis: counts,
// generations and mean depths, memoised per individual.
#include "analysis/CollectionAnalysis.h"
#include "analysis/FamilyGraph.h"
#include "analysis/RelativeCursor.h"
#include "model/ValueArrays.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/Progress.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <memory>

namespace kinloom {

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

struct WCollectionAnalysis::StatisticsMemo {
    // One direction of the memo tables: the walks are the same upwards and
    // downwards, only the links followed differ.
    struct Direction {
        bool Upwards = true;
        std::unique_ptr<WIntArray> Counts;       // CountAncestors / CountDescendants
        bool CountsDone = false;                 // Counts holds every individual's count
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

    // Fills d.Counts for every individual; false when cancelled (the
    // counts are then left to a later request).
    bool CountAll(Direction& d, WProgressSink& progress);
    int Count(Direction& d, int ind)
    {
        if (!d.CountsDone) CountAll(d, SilentProgress());
        return IntTable(d.Counts).GetValue(ind);
    }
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
    Direction Ancestors;
    Direction Descendants;
    std::vector<std::uint8_t> OnPath;
};

void WCollectionAnalysis::StatisticsMemoDeleter::operator()(StatisticsMemo* memo) const { delete memo; }

WCollectionAnalysis::StatisticsMemo& WCollectionAnalysis::Statistics() const
{
    // A collection asked before its Load has no records yet: what was read
    // then is dropped once the counts change.
    if (StatisticsTables && (StatisticsTables->Graph.GetIndividualCount() != Collection.GetIndividualCount() ||
                             StatisticsTables->Graph.GetFamilyCount() != Collection.GetMarriageCount()))
        StatisticsTables.reset();
    if (!StatisticsTables) StatisticsTables.reset(new StatisticsMemo(Collection));
    return *StatisticsTables;
}

WFamilyGraph& WCollectionAnalysis::GetFamilyGraph() const { return Statistics().Graph; }

// The relative counts of every individual at once, for one direction.
//
// The links form a graph of individuals and families (an individual leads to
// its parent families or own families, a family to its husband and wife or to
// its children); a count is the number of individuals reachable from x, x
// excluded. Loops (a damaged file where someone is their own ancestor) are
// folded into their strongly connected components first, so what is left is
// acyclic and R(C), the individuals reachable from component C with its own,
// gives count(x) = R(C(x)) - 1 for everyone, in or out of a loop.
//
// Most components are decided from their successors' values: a successor T
// that has one way in and whose successors all have the same property all the
// way down ("private") shares no individual with any other successor, so
// R(C) = weight(C) + sum of R(T) over private successors + R(N) when exactly
// one successor N is not private. That covers trees, lines, and a line whose
// generations have several children. Where two or more successors are not
// private their sets may overlap (pedigree collapse); those components are
// counted by reachability, 64 at a time: each gets a bit, the masks flow once
// down the topological order from the block's components, and every component
// reached adds its weight to the counters of the bits it carries. That costs
// the block's reachable region per 64 components instead of a walk each.
bool WCollectionAnalysis::StatisticsMemo::CountAll(Direction& d, WProgressSink& progress)
{
    const int individuals = Graph.GetIndividualCount();
    const int families = Graph.GetFamilyCount();
    const std::size_t nodes = static_cast<std::size_t>(individuals) + static_cast<std::size_t>(families) + 1;
    auto familyNode = [&](int fam) { return static_cast<std::int32_t>(individuals + fam); };
    constexpr std::size_t kTickEvery = 4096;
    auto tick = [&](std::size_t step) {
        if (step % kTickEvery != 0) return true;
        progress.Tick();
        return !progress.IsCancelled();
    };

    // The graph as offsets plus one array; node 0 stays empty.
    std::vector<std::uint64_t> offsets(nodes + 1, 0);
    std::vector<std::int32_t> edges;
    edges.reserve(nodes * 2);
    for (std::size_t v = 1; v < nodes; ++v) {
        if (!tick(v)) return false;
        if (v <= static_cast<std::size_t>(individuals)) {
            const int x = static_cast<int>(v);
            if (d.Upwards) {
                for (int n = 1, m = Graph.GetParentFamilyCount(x); n <= m; ++n)
                    if (const int fam = Graph.GetParentFamily(x, n)) edges.push_back(familyNode(fam));
            } else {
                for (int n = 1, m = Graph.GetMarriageCount(x); n <= m; ++n)
                    if (const int fam = Graph.GetMarriage(x, n)) edges.push_back(familyNode(fam));
            }
        } else {
            const int fam = static_cast<int>(v) - individuals;
            if (Graph.HasFamily(fam)) {
                if (d.Upwards) {
                    if (const int h = Graph.GetHusband(fam)) edges.push_back(h);
                    if (const int w = Graph.GetWife(fam)) edges.push_back(w);
                } else {
                    for (int n = 1, m = Graph.GetChildCount(fam); n <= m; ++n)
                        if (const int child = Graph.GetChild(fam, n)) edges.push_back(child);
                }
            }
        }
        offsets[v + 1] = edges.size();
    }

    // Strongly connected components (Tarjan, with an explicit stack). They
    // come out sinks first: every successor of component c has a lower number.
    std::vector<std::int32_t> order(nodes, -1);  // discovery number
    std::vector<std::int32_t> low(nodes, 0);
    std::vector<std::int32_t> component(nodes, -1);
    std::vector<std::int32_t> members;           // nodes by component
    std::vector<std::uint64_t> memberStart{0};   // component c: members[start[c] .. start[c + 1])
    std::vector<std::int64_t> weight;            // individuals in the component
    std::vector<std::int32_t> stack;
    struct Visit {
        std::int32_t Node;
        std::uint64_t Next;
    };
    std::vector<Visit> visits;
    std::int32_t discovered = 0;
    std::size_t steps = 0;
    for (std::size_t root = 1; root < nodes; ++root) {
        if (order[root] != -1) continue;
        auto open = [&](std::int32_t v) {
            order[static_cast<std::size_t>(v)] = low[static_cast<std::size_t>(v)] = discovered++;
            stack.push_back(v);
            visits.push_back(Visit{v, offsets[static_cast<std::size_t>(v)]});
        };
        open(static_cast<std::int32_t>(root));
        while (!visits.empty()) {
            if (!tick(++steps)) return false;
            Visit& top = visits.back();
            const std::size_t v = static_cast<std::size_t>(top.Node);
            if (top.Next < offsets[v + 1]) {
                const std::int32_t w = edges[top.Next++];
                const std::size_t wi = static_cast<std::size_t>(w);
                if (order[wi] == -1) open(w);
                else if (component[wi] == -1) low[v] = std::min(low[v], order[wi]);
                continue;
            }
            if (low[v] == order[v]) {
                const std::int32_t c = static_cast<std::int32_t>(weight.size());
                std::int64_t individualsIn = 0;
                std::int32_t w;
                do {
                    w = stack.back();
                    stack.pop_back();
                    component[static_cast<std::size_t>(w)] = c;
                    members.push_back(w);
                    if (w <= individuals) ++individualsIn;
                } while (static_cast<std::size_t>(w) != v);
                weight.push_back(individualsIn);
                memberStart.push_back(members.size());
            }
            visits.pop_back();
            if (!visits.empty()) {
                const std::size_t u = static_cast<std::size_t>(visits.back().Node);
                low[u] = std::min(low[u], low[v]);
            }
        }
    }
    std::vector<std::int32_t>().swap(order);
    std::vector<std::int32_t>().swap(low);
    std::vector<std::int32_t>().swap(stack);
    std::vector<Visit>().swap(visits);

    // The components' graph: each successor once, and the number of
    // components that lead into each.
    const std::size_t components = weight.size();
    std::vector<std::uint64_t> next(components + 1, 0);
    std::vector<std::int32_t> successors;
    successors.reserve(edges.size());
    std::vector<std::int32_t> ways(components, 0);
    {
        std::vector<std::int32_t> seen(components, -1);
        for (std::size_t c = 0; c < components; ++c) {
            if (!tick(c)) return false;
            for (std::uint64_t k = memberStart[c]; k < memberStart[c + 1]; ++k) {
                const std::size_t v = static_cast<std::size_t>(members[k]);
                for (std::uint64_t e = offsets[v]; e < offsets[v + 1]; ++e) {
                    const std::int32_t s = component[static_cast<std::size_t>(edges[e])];
                    if (static_cast<std::size_t>(s) == c || seen[static_cast<std::size_t>(s)] == static_cast<std::int32_t>(c))
                        continue;
                    seen[static_cast<std::size_t>(s)] = static_cast<std::int32_t>(c);
                    successors.push_back(s);
                    ++ways[static_cast<std::size_t>(s)];
                }
            }
            next[c + 1] = successors.size();
        }
    }
    std::vector<std::int32_t>().swap(edges);
    std::vector<std::uint64_t>().swap(offsets);
    std::vector<std::int32_t>().swap(members);
    std::vector<std::uint64_t>().swap(memberStart);

    // Which components the rule decides, sinks first.
    std::vector<std::uint8_t> isPrivate(components, 0);  // one way in, and private all the way down
    std::vector<std::uint8_t> decided(components, 0);
    auto privateSuccessor = [&](std::int32_t s) {
        return isPrivate[static_cast<std::size_t>(s)] != 0;
    };
    std::vector<std::int32_t> undecided;
    for (std::size_t c = 0; c < components; ++c) {
        if (!tick(c)) return false;
        int shared = 0;
        bool allPrivate = true;
        for (std::uint64_t e = next[c]; e < next[c + 1]; ++e) {
            const std::int32_t s = successors[e];
            if (!privateSuccessor(s)) {
                ++shared;
                allPrivate = false;
            }
        }
        // Private itself: reached by one way only, with private successors.
        // The "one way" part is checked here, where it is the successor.
        isPrivate[c] = allPrivate && ways[c] == 1 ? 1 : 0;
        decided[c] = shared <= 1 ? 1 : 0;
        if (!decided[c]) undecided.push_back(static_cast<std::int32_t>(c));
    }

    std::vector<std::int64_t> reach(components, 0);  // R(c)

    // The undecided components, 64 at a time in component order (neighbours
    // in that order share most of what they reach).
    if (!undecided.empty()) {
        std::vector<std::uint64_t> masks(components, 0);
        std::vector<std::int32_t> heap;  // the reached components still to pass on, highest first
        std::size_t work = 0;
        for (std::size_t first = 0; first < undecided.size(); first += 64) {
            const std::size_t count = std::min<std::size_t>(64, undecided.size() - first);
            std::uint64_t counters[40] = {};  // bit-sliced: counters[j] holds bit j of each source's sum
            std::int64_t heavy[64] = {};      // sums of components of more than one individual
            for (std::size_t i = 0; i < count; ++i) {
                const std::size_t c = static_cast<std::size_t>(undecided[first + i]);
                if (masks[c] == 0) {
                    heap.push_back(static_cast<std::int32_t>(c));
                    std::push_heap(heap.begin(), heap.end());
                }
                masks[c] |= std::uint64_t{1} << i;
            }
            while (!heap.empty()) {
                if (!tick(++work)) return false;
                std::pop_heap(heap.begin(), heap.end());
                const std::size_t c = static_cast<std::size_t>(heap.back());
                heap.pop_back();
                const std::uint64_t mask = masks[c];
                masks[c] = 0;
                if (weight[c] == 1) {
                    std::uint64_t carry = mask;
                    for (int j = 0; carry != 0 && j < 40; ++j) {
                        const std::uint64_t overflow = counters[j] & carry;
                        counters[j] ^= carry;
                        carry = overflow;
                    }
                } else if (weight[c] > 1) {
                    for (std::uint64_t m = mask; m != 0; m &= m - 1) heavy[std::countr_zero(m)] += weight[c];
                }
                for (std::uint64_t e = next[c]; e < next[c + 1]; ++e) {
                    const std::size_t s = static_cast<std::size_t>(successors[e]);
                    if (masks[s] == 0) {
                        heap.push_back(static_cast<std::int32_t>(s));
                        std::push_heap(heap.begin(), heap.end());
                    }
                    masks[s] |= mask;
                }
            }
            for (std::size_t i = 0; i < count; ++i) {
                std::int64_t sum = heavy[i];
                for (int j = 0; j < 40; ++j) sum += static_cast<std::int64_t>((counters[j] >> i) & 1u) << j;
                reach[static_cast<std::size_t>(undecided[first + i])] = sum;
            }
        }
    }

    // The decided ones from their successors, sinks first.
    for (std::size_t c = 0; c < components; ++c) {
        if (!decided[c]) continue;
        if (!tick(c)) return false;
        std::int64_t sum = weight[c];
        for (std::uint64_t e = next[c]; e < next[c + 1]; ++e) sum += reach[static_cast<std::size_t>(successors[e])];
        reach[c] = sum;
    }

    WIntArray& counts = IntTable(d.Counts);
    for (int x = 1; x <= individuals; ++x) {
        const std::int64_t r = reach[static_cast<std::size_t>(component[static_cast<std::size_t>(x)])] - 1;
        counts.SetValue(x, static_cast<std::int32_t>(std::clamp<std::int64_t>(r, 0, INT32_MAX)));
    }
    d.CountsDone = true;
    return true;
}

// 1 + the largest value among the relatives, 0 without families. The walk is
// depth-first in link order with the current path marked: a relative on the
// path (a loop in a damaged file) gives 0. Intermediate results are memoised
// as they complete, so the order is the recursive one.
int WCollectionAnalysis::StatisticsMemo::Generations(Direction& d, int ind)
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
long double WCollectionAnalysis::StatisticsMemo::AverageGenerations(Direction& d, int ind)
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

int WCollectionAnalysis::CountAncestors(int ind) const
{
    if (!Collection.IsIndividualIndex(ind)) return 0;
    StatisticsMemo& memo = Statistics();
    return memo.Count(memo.Ancestors, ind);
}

int WCollectionAnalysis::CountDescendants(int ind) const
{
    if (!Collection.IsIndividualIndex(ind)) return 0;
    StatisticsMemo& memo = Statistics();
    return memo.Count(memo.Descendants, ind);
}

bool WCollectionAnalysis::PrepareRelativeCounts(bool ancestors, WProgressSink& progress) const
{
    StatisticsMemo& memo = Statistics();
    StatisticsMemo::Direction& d = ancestors ? memo.Ancestors : memo.Descendants;
    return d.CountsDone || memo.CountAll(d, progress);
}

int WCollectionAnalysis::GetAncestorGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Generations(memo.Ancestors, ind);
}

int WCollectionAnalysis::GetDescendantGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.Generations(memo.Descendants, ind);
}

long double WCollectionAnalysis::GetAverageAncestorGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.AverageGenerations(memo.Ancestors, ind);
}

long double WCollectionAnalysis::GetAverageDescendantGenerations(int ind) const
{
    StatisticsMemo& memo = Statistics();
    return memo.AverageGenerations(memo.Descendants, ind);
}

} // namespace kinloom
