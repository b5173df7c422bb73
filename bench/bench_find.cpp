// The find box on the generated 1,000,000-individual file: what the first
// search of a kind costs (its ordering is built: keys computed and sorted)
// against what every later keystroke costs (a binary search over the built
// ordering, plus, for given names, the short walk back over the run).
//
// A keystroke must answer well within a frame (about 16 ms) once the
// ordering exists; the build is paid once per file and kind.
#include "support/BenchFiles.h"

#include "analysis/ColSortIterator.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "search/FindController.h"
#include "search/FindOrders.h"

#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

namespace {

using namespace kinloom;

constexpr int kIndividuals = 1'000'000;

WGEDCollection& Shared()
{
    static std::unique_ptr<WGEDCollection> collection = [] {
        auto c = std::make_unique<WGEDCollection>(bench::CachedGedcomFile(kIndividuals).string());
        c->Load(SilentProgress());
        c->SortMarriages();
        return c;
    }();
    return *collection;
}

struct NullHost : WFindHost {
    int Last = 0;
    void SetActiveIndividual(int ind) override { Last = ind; }
};

// The first search of a kind on a fresh controller: the ordering is built.
void FirstSearch(benchmark::State& state, int kind, const char* text)
{
    WGEDCollection& collection = Shared();
    for (auto _ : state) {
        NullHost host;
        WFindController find(host);
        find.SetCollection(&collection);
        find.SetFindKind(kind);
        find.TextChanged(text);
        benchmark::DoNotOptimize(host.Last);
    }
}

// Keystrokes after the ordering exists: each a whole search as the box runs it.
void Keystrokes(benchmark::State& state, int kind, const std::array<const char*, 4>& texts)
{
    WGEDCollection& collection = Shared();
    NullHost host;
    WFindController find(host);
    find.SetCollection(&collection);
    find.SetFindKind(kind);
    find.TextChanged(texts[0]);  // builds the ordering, untimed
    std::size_t n = 0;
    for (auto _ : state) {
        find.TextChanged(texts[n++ % texts.size()]);
        benchmark::DoNotOptimize(host.Last);
    }
    state.counters["individuals"] = collection.GetIndividualCount();
}

void BM_FirstSurnameSearch_BuildsOrdering(benchmark::State& state) { FirstSearch(state, kFindSurname, "Ha"); }
void BM_FirstGivenSearch_BuildsOrdering(benchmark::State& state) { FirstSearch(state, kFindGiven, "Ma"); }
void BM_SurnameKeystroke(benchmark::State& state)
{
    Keystrokes(state, kFindSurname, {"H", "Ha", "Har", "Harris, J"});
}
void BM_GivenKeystroke(benchmark::State& state) { Keystrokes(state, kFindGiven, {"M", "Ma", "Mar", "Mary"}); }
void BM_IdKeystroke(benchmark::State& state) { Keystrokes(state, kFindId, {"1", "12", "123", "123456"}); }

} // namespace

BENCHMARK(BM_FirstSurnameSearch_BuildsOrdering)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_FirstGivenSearch_BuildsOrdering)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SurnameKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GivenKeystroke)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdKeystroke)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
