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
//   BM_Relatives/<kind>/<X>    Prepare of "ancestors of" (21), "descendants of"
//                              (22) and "related to" (23), then every individual
//                              asked, for a chosen person X. The generated
//                              pedigrees are shallow, so X is the person with
//                              the most such relatives among a sample.
//   BM_ChainRelatives/<kind>   the same kinds and the ancestor / descendant
//                              name kinds (108, 107) on a chain of 200,000
//                              generations, where every individual is a
//                              relative of every other: a walk that revisits
//                              lines or recurses per person shows here.
//
// The collection is loaded once per benchmark (outside the timing) except
// where a round needs a fresh one.
#include "support/BenchFiles.h"

#include "analysis/CollectionAnalysis.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "highlight/HighLighter.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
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
        AnalysisOf(*file).ComputeIslands(SilentProgress());
        islands = AnalysisOf(*file).GetIslandCount();
        largest = AnalysisOf(*file).GetIslandSize(1);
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

int MarkedAfterAsking(const WABSCollection& file, int kind, const std::string& option)
{
    std::unique_ptr<WABSHLInd> condition = CreateCondition(kind, &file);
    condition->SetText(option);
    condition->Recalculate();
    int marked = 0;
    const int count = file.GetIndividualCount();
    for (int ind = 1; ind <= count; ++ind) marked += condition->IsTrue(ind) ? 1 : 0;
    return marked;
}

std::string RelativesOption(int kind, int chosen)
{
    return kind == 21 || kind == 22 ? std::to_string(chosen) + "^0" : std::to_string(chosen);
}

void BM_Relatives(benchmark::State& state)
{
    WABSCollection& file = SharedFile();
    const int kind = static_cast<int>(state.range(0));
    const int chosen = static_cast<int>(state.range(1));
    int marked = 0;
    for (auto _ : state) marked = MarkedAfterAsking(file, kind, RelativesOption(kind, chosen));
    state.counters["marked"] = marked;
}

constexpr int kChainGenerations = 200000;

// Individual n is the only child of the family whose husband is n + 1.
std::unique_ptr<WABSCollection> ChainFile()
{
    const std::filesystem::path path = bench::BenchCacheDir() / "chain-200000.ged";
    if (!std::filesystem::exists(path)) {
        const std::filesystem::path temporary = path.string() + ".tmp";
        {
            std::ofstream out(temporary, std::ios::binary);
            out << "0 HEAD\n1 CHAR ASCII\n";
            for (int n = 1; n <= kChainGenerations; ++n) {
                out << "0 @I" << n << "@ INDI\n1 NAME Gen" << n << " /" << (n == kChainGenerations ? "Root" : "Line")
                    << "/\n";
                if (n < kChainGenerations) out << "1 FAMC @F" << n << "@\n";
                if (n > 1) out << "1 FAMS @F" << n - 1 << "@\n";
            }
            for (int n = 1; n < kChainGenerations; ++n)
                out << "0 @F" << n << "@ FAM\n1 HUSB @I" << n + 1 << "@\n1 CHIL @I" << n << "@\n";
            out << "0 TRLR\n";
        }
        std::filesystem::rename(temporary, path);
    }
    WCreateResult created = CreateCollection(path.string());
    if (!created.Collection || !created.Collection->Load(SilentProgress())) return nullptr;
    return std::move(created.Collection);
}

void BM_ChainRelatives(benchmark::State& state)
{
    static std::unique_ptr<WABSCollection> file = ChainFile();
    const int kind = static_cast<int>(state.range(0));
    // The tip (individual 1) for the upward kinds, the root for the downward ones.
    const bool upwards = kind == 21 || kind == 108;
    const int chosen = upwards ? 1 : kChainGenerations;
    std::string option = RelativesOption(kind, chosen);
    if (kind == 108) option = "2ROOT";
    if (kind == 107) option = "2GEN1";
    int marked = 0;
    for (auto _ : state) marked = MarkedAfterAsking(*file, kind, option);
    state.counters["marked"] = marked;
}

BENCHMARK(BM_Islands)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ThreeConditions)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_CachedRequery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Relatives)
    ->Args({21, 744852})
    ->Args({22, 1})
    ->Args({23, 864828})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
BENCHMARK(BM_ChainRelatives)
    ->Arg(21)
    ->Arg(22)
    ->Arg(23)
    ->Arg(108)
    ->Arg(107)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

} // namespace

BENCHMARK_MAIN();
