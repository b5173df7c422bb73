// Whole-file pedigree columns on the generated file: "# Ancestors" and
// "# Descendants" for every individual, the generation columns, and the
// relationship of every individual against one reference.
//
// Each round opens the file afresh (outside the timing) so that nothing is
// memoised from a previous round; the timed part includes reading each
// record's links once. The "Straightforward" benchmarks time the plain
// reading of the algorithm on a sample of individuals for comparison: record
// objects built at every step and the visited marks cleared over the whole
// file for every individual counted. Their per-individual time (the
// "seconds_per_individual" counter) times the file's count is what a whole column
// would cost that way.
#include "support/BenchFiles.h"

#include "analysis/CollectionAnalysis.h"
#include "analysis/FamilyGraph.h"
#include "analysis/RelationShipCalc.h"
#include "model/ValueArrays.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace kinloom;

std::unique_ptr<WABSCollection> OpenFile(benchmark::State& state)
{
    const std::string path = bench::CachedGedcomFile(static_cast<std::uint64_t>(state.range(0))).string();
    WCreateResult created = CreateCollection(path);
    if (!created.Collection || !created.Collection->Load(SilentProgress())) {
        state.SkipWithError("the generated file did not load");
        return nullptr;
    }
    created.Collection->SortMarriages();
    return std::move(created.Collection);
}

void Counters(benchmark::State& state, const WABSCollection& collection, std::int64_t total)
{
    const int n = collection.GetIndividualCount();
    state.counters["individuals"] = benchmark::Counter(n);
    state.counters["sum_of_values"] = benchmark::Counter(static_cast<double>(total));
    state.counters["link_table_bytes"] =
        benchmark::Counter(static_cast<double>(AnalysisOf(collection).GetFamilyGraph().MemoryBytes()));
}

// Runs column(collection, ind) for every individual of a freshly opened file.
template <class Column>
void WholeColumn(benchmark::State& state, Column column)
{
    std::unique_ptr<WABSCollection> last;
    std::int64_t total = 0;
    for (auto _ : state) {
        state.PauseTiming();
        last.reset();
        std::unique_ptr<WABSCollection> collection = OpenFile(state);
        if (!collection) return;
        state.ResumeTiming();
        total = 0;
        const int n = collection->GetIndividualCount();
        for (int ind = 1; ind <= n; ++ind) total += column(*collection, ind);
        benchmark::DoNotOptimize(total);
        state.PauseTiming();
        last = std::move(collection);  // freed outside the timing
        state.ResumeTiming();
    }
    if (last) Counters(state, *last, total);
}

void BM_AncestorsColumn(benchmark::State& state)
{
    WholeColumn(state, [](const WABSCollection& c, int ind) { return std::int64_t{AnalysisOf(c).CountAncestors(ind)}; });
}

void BM_DescendantsColumn(benchmark::State& state)
{
    WholeColumn(state, [](const WABSCollection& c, int ind) { return std::int64_t{AnalysisOf(c).CountDescendants(ind)}; });
}

void BM_GenerationColumns(benchmark::State& state)
{
    WholeColumn(state, [](const WABSCollection& c, int ind) {
        const WCollectionAnalysis& a = AnalysisOf(c);
        return std::int64_t{a.GetAncestorGenerations(ind)} + a.GetDescendantGenerations(ind) +
               static_cast<std::int64_t>(a.GetAverageAncestorGenerations(ind) + a.GetAverageDescendantGenerations(ind));
    });
}

// The relationship column against one reference: the last individual, who
// has the deepest pedigree of the generated file.
void BM_RelationshipColumn(benchmark::State& state)
{
    std::unique_ptr<WRelCalc> calc;
    int related = 0;
    WholeColumn(state, [&](const WABSCollection& c, int ind) {
        if (ind == 1) {
            calc = std::make_unique<WRelCalc>(&c);
            related = 0;
        }
        const bool found = !calc->GetRelationship(c.GetIndividualCount(), ind).empty();
        related += found;
        return std::int64_t{found};
    });
    state.counters["related"] = benchmark::Counter(related);
}

// ---- the plain reading, on a sample ----

// Ancestors(x) as written: record objects at every step, recursion.
int PlainAncestors(const WABSCollection& c, WBoolArray& marks, int x)
{
    if (x == 0 || marks.GetFlag(x)) return 0;
    marks.SetFlag(x, true);
    std::unique_ptr<WABSIndividual> person = c.GetIndividual(x);
    if (!person) return 1;
    int r = 1;
    for (int n = 1; n <= person->GetParentFamilyCount(); ++n) {
        std::unique_ptr<WABSMarriage> family = c.GetMarriage(person->GetParentFamily(n));
        if (!family) continue;
        r += PlainAncestors(c, marks, family->GetHusband());
        r += PlainAncestors(c, marks, family->GetWife());
    }
    return r;
}

void BM_AncestorsColumn_Straightforward(benchmark::State& state)
{
    std::unique_ptr<WABSCollection> collection = OpenFile(state);
    if (!collection) return;
    const int n = collection->GetIndividualCount();
    const int sample = static_cast<int>(state.range(1));
    WBoolArray marks(n);
    std::int64_t total = 0;
    for (auto _ : state) {
        total = 0;
        // Evenly spread over the file, so early and late generations both count.
        for (int k = 0; k < sample; ++k) {
            const int ind = 1 + static_cast<int>(static_cast<std::int64_t>(k) * n / sample);
            marks.FillFlags(false);
            marks.SetFlag(ind, true);
            std::unique_ptr<WABSIndividual> person = collection->GetIndividual(ind);
            for (int f = 1; person && f <= person->GetParentFamilyCount(); ++f) {
                std::unique_ptr<WABSMarriage> family = collection->GetMarriage(person->GetParentFamily(f));
                if (!family) continue;
                total += PlainAncestors(*collection, marks, family->GetHusband());
                total += PlainAncestors(*collection, marks, family->GetWife());
            }
        }
        benchmark::DoNotOptimize(total);
    }
    state.counters["sample"] = benchmark::Counter(sample);
    state.counters["seconds_per_individual"] =
        benchmark::Counter(sample, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["sum_of_values"] = benchmark::Counter(static_cast<double>(total));
}

// The relationship as written, on a sample: the reference's ancestor map is
// kept, but every call clears the visited flags of the whole file and walks
// record objects recursively.
void PlainFind(const WABSCollection& c, const std::vector<int>& depth, WBoolArray& visited, int x, int d,
               int& common, int& up)
{
    if (x == 0 || visited.GetFlag(x)) return;
    visited.SetFlag(x, true);
    if (depth[static_cast<std::size_t>(x)] == -1) {
        std::unique_ptr<WABSIndividual> person = c.GetIndividual(x);
        if (!person) return;
        for (int n = 1; n <= person->GetParentFamilyCount(); ++n) {
            std::unique_ptr<WABSMarriage> family = c.GetMarriage(person->GetParentFamily(n));
            if (!family) continue;
            PlainFind(c, depth, visited, family->GetHusband(), d + 1, common, up);
            PlainFind(c, depth, visited, family->GetWife(), d + 1, common, up);
        }
    } else if (depth[static_cast<std::size_t>(x)] < up) {
        common = x;
        up = depth[static_cast<std::size_t>(x)];
    }
}

void BM_RelationshipColumn_Straightforward(benchmark::State& state)
{
    std::unique_ptr<WABSCollection> collection = OpenFile(state);
    if (!collection) return;
    const int n = collection->GetIndividualCount();
    const int sample = static_cast<int>(state.range(1));
    // The reference's ancestor depths, built once as the cache does.
    std::vector<int> depth(static_cast<std::size_t>(n) + 1, -1);
    std::vector<int> queue{n};
    depth[static_cast<std::size_t>(n)] = 0;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        std::unique_ptr<WABSIndividual> person = collection->GetIndividual(queue[i]);
        for (int f = 1; person && f <= person->GetParentFamilyCount(); ++f) {
            std::unique_ptr<WABSMarriage> family = collection->GetMarriage(person->GetParentFamily(f));
            if (!family) continue;
            for (int p : {family->GetHusband(), family->GetWife()}) {
                if (p == 0 || depth[static_cast<std::size_t>(p)] != -1) continue;
                depth[static_cast<std::size_t>(p)] = depth[static_cast<std::size_t>(queue[i])] + 1;
                queue.push_back(p);
            }
        }
    }
    WBoolArray visited(n);
    int related = 0;
    for (auto _ : state) {
        related = 0;
        for (int k = 0; k < sample; ++k) {
            const int ind = 1 + static_cast<int>(static_cast<std::int64_t>(k) * n / sample);
            visited.FillFlags(false);
            int common = 0, up = 65535;
            PlainFind(*collection, depth, visited, ind, 0, common, up);
            related += common != 0;
        }
        benchmark::DoNotOptimize(related);
    }
    state.counters["sample"] = benchmark::Counter(sample);
    state.counters["related"] = benchmark::Counter(related);
    state.counters["seconds_per_individual"] =
        benchmark::Counter(sample, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void WholeFile(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"individuals"})->Arg(1000000)->Unit(benchmark::kSecond)->UseRealTime()->Iterations(1);
}

void Sample(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"individuals", "sample"})->Args({1000000, 200})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
}

BENCHMARK(BM_AncestorsColumn)->Apply(WholeFile);
BENCHMARK(BM_DescendantsColumn)->Apply(WholeFile);
BENCHMARK(BM_GenerationColumns)->Apply(WholeFile);
BENCHMARK(BM_RelationshipColumn)->Apply(WholeFile);
BENCHMARK(BM_AncestorsColumn_Straightforward)->Apply(Sample);
BENCHMARK(BM_RelationshipColumn_Straightforward)->Apply(Sample);

} // namespace

BENCHMARK_MAIN();
