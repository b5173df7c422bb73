// Islands and highlighting over the generated 1,000,000-individual file.
//
//   BM_Islands                 ComputeIslands on a freshly loaded collection
//                              (every record read for the first time), the
//                              load itself not timed.
//   BM_ThreeConditions         "has no birth date" OR "sex is F" AND "surname
//                              contains SON" for every individual, a new group
//                              per round (conditions evaluated lazily).
//   BM_CachedRequery           the same group asked again for everyone: the
//                              answers come from the group's cache.
//   BM_Relatives/<kind>        Prepare of "ancestors of" (21), "descendants of"
//                              (22), and "related to" (23) asked for every
//                              individual, for one chosen person.
//
// The collection is loaded once per benchmark (outside the timing) except
// where a round needs a fresh one.
#include "support/BenchFiles.h"

#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "highlight/HighLighter.h"
#include "model/ABSCollection.h"
#include "model/CollectionFactory.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace kinloom;

constexpr std::uint64_t kIndividuals = 1000000;

std::unique_ptr<WABSCollection> LoadedFile()
{
    WCreateResult created = CreateCollection(bench::CachedGedcomFile(kIndividuals).string());
    if (!created.Collection || !created.Collection->Load(SilentProgress())) return nullptr;
    created.Collection->SortMarriages();
    return std::move(created.Collection);
}

// The loaded file kept for the benchmarks that only read it.
WABSCollection& SharedFile()
{
    static std::unique_ptr<WABSCollection> file = LoadedFile();
    return *file;
}

void BM_Islands(benchmark::State& state)
{
    int islands = 0, largest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<WABSCollection> file = LoadedFile();
        state.ResumeTiming();
        file->ComputeIslands(SilentProgress());
        islands = file->GetIslandCount();
        largest = file->GetIslandSize(1);
        state.PauseTiming();
        file.reset();
        state.ResumeTiming();
    }
    state.counters["islands"] = islands;
    state.counters["largest"] = largest;
}

int CountHighlighted(WHLGroup& group, int count)
{
    int highlighted = 0;
    for (int ind = 1; ind <= count; ++ind) highlighted += group.IsHighlighted(ind) ? 1 : 0;
    return highlighted;
}

constexpr const char* kThreeConditions = "2;O;17:F;A;29:1SON";

void BM_ThreeConditions(benchmark::State& state)
{
    WABSCollection& file = SharedFile();
    const int count = file.GetIndividualCount();
    int highlighted = 0;
    for (auto _ : state) {
        WHLGroup group(&file);
        group.SetConditionString(kThreeConditions);
        group.Recalculate();
        highlighted = CountHighlighted(group, count);
    }
    state.counters["individuals"] = count;
    state.counters["highlighted"] = highlighted;
}

void BM_CachedRequery(benchmark::State& state)
{
    WABSCollection& file = SharedFile();
    const int count = file.GetIndividualCount();
    WHLGroup group(&file);
    group.SetConditionString(kThreeConditions);
    group.Recalculate();
    int highlighted = CountHighlighted(group, count);
    for (auto _ : state) highlighted = CountHighlighted(group, count);
    state.counters["highlighted"] = highlighted;
}

// The chosen person: one from the middle of the file, whose ancestors and
// descendants both reach far in the generated pedigree.
void BM_Relatives(benchmark::State& state)
{
    WABSCollection& file = SharedFile();
    const int kind = static_cast<int>(state.range(0));
    const int chosen = static_cast<int>(state.range(1));
    const int count = file.GetIndividualCount();
    int marked = 0;
    for (auto _ : state) {
        std::unique_ptr<WABSHLInd> condition = CreateCondition(kind, &file);
        condition->SetText(kind == 23 ? std::to_string(chosen) : std::to_string(chosen) + "^0");
        condition->Recalculate();
        marked = 0;
        for (int ind = 1; ind <= count; ++ind) marked += condition->IsTrue(ind) ? 1 : 0;
    }
    state.counters["marked"] = marked;
}

BENCHMARK(BM_Islands)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreeConditions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CachedRequery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relatives)
    ->Args({21, 500000})
    ->Args({22, 1000})
    ->Args({22, 500000})
    ->Args({23, 500000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
