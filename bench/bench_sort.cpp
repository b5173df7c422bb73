// Sorting the List of the generated 1,000,000-individual file by surname and
// by birth date, against the floor of the same quicksort over integer keys
// that are already computed. A sort by an attribute computes every key once
// (a record read per individual) and then only compares fixed-size keys, so
// it should stay within a small factor of the floor.
//
// "Warm" rounds reuse one loaded collection, whose per-individual summaries
// are then already parsed; "Cold" rounds sort a freshly loaded collection, as
// the first click on a column header after opening a file does (the load
// itself is not timed).
#include "support/BenchFiles.h"

#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "analysis/ColSortIterator.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace kinloom;

constexpr int kIndividuals = 1'000'000;

std::unique_ptr<WGEDCollection> Load()
{
    auto collection = std::make_unique<WGEDCollection>(bench::CachedGedcomFile(kIndividuals).string());
    collection->Load(SilentProgress());
    collection->SortMarriages();
    return collection;
}

WGEDCollection& Shared()
{
    static std::unique_ptr<WGEDCollection> collection = Load();
    return *collection;
}

// A well-mixed integer per individual: the floor's keys.
class MixedKey : public WAttrib {
public:
    explicit MixedKey(WABSCollection* collection) : WAttrib(99, collection) { ValueType = vtInteger; }
    std::string GetValueText(int, int) override { return {}; }
    std::int32_t GetIntValue(int ind) override
    {
        std::uint32_t x = static_cast<std::uint32_t>(ind) * 2654435761u;
        x ^= x >> 15;
        return static_cast<std::int32_t>(x & 0x7FFFFFFF);
    }
};

// Puts the list back into file order (which clears its sorted mark).
void Unsort(WColSortIterator& list)
{
    for (std::int32_t i = 1; i <= list.GetCount(); ++i) list.SetItem(i, &i);
}

void BM_Floor_SortPrecomputedIntegerKeys(benchmark::State& state)
{
    WGEDCollection& collection = Shared();
    WColSortIterator list(&collection, kIndividuals);
    MixedKey key(&collection);
    WAttribIntArray keys(list, key);
    for (auto _ : state) {
        state.PauseTiming();
        Unsort(list);
        state.ResumeTiming();
        list.SortByValues(keys);
    }
    state.counters["individuals"] = list.GetCount();
}

// Kind 4 (surname) or 10 (birth date): keys built and sorted, as a header click does.
void SortByKind(benchmark::State& state, int kind)
{
    WGEDCollection& collection = Shared();
    auto attribute = CreateAttribute(kind, &collection);
    {
        WColSortIterator warmUp(&collection, kIndividuals);  // parses every summary once
        warmUp.SortBy(attribute.get(), true);
    }
    int count = 0;
    for (auto _ : state) {
        WColSortIterator list(&collection, kIndividuals);
        list.SortBy(attribute.get(), true);
        count = list.GetCount();
        benchmark::DoNotOptimize(list.GetIndividualAt(1));
    }
    state.counters["individuals"] = count;
}

void SortByKindCold(benchmark::State& state, int kind)
{
    int count = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto collection = Load();
        auto attribute = CreateAttribute(kind, collection.get());
        state.ResumeTiming();
        WColSortIterator list(collection.get(), kIndividuals);
        list.SortBy(attribute.get(), true);
        count = list.GetCount();
        state.PauseTiming();
        collection.reset();
        state.ResumeTiming();
    }
    state.counters["individuals"] = count;
}

// The sort alone over surname and birth-date keys already built.
void SortPrebuiltKeys(benchmark::State& state, int kind)
{
    WGEDCollection& collection = Shared();
    auto attribute = CreateAttribute(kind, &collection);
    WColSortIterator list(&collection, kIndividuals);
    list.SortBy(attribute.get(), true);
    const WAttribArray& keys = *list.GetValues();
    for (auto _ : state) {
        state.PauseTiming();
        Unsort(list);
        state.ResumeTiming();
        list.SortByValues(keys);
    }
}

void BM_SortBySurname(benchmark::State& state) { SortByKind(state, 4); }
void BM_SortByBirthDate(benchmark::State& state) { SortByKind(state, 10); }
void BM_SortBySurname_Cold(benchmark::State& state) { SortByKindCold(state, 4); }
void BM_SortByBirthDate_Cold(benchmark::State& state) { SortByKindCold(state, 10); }
void BM_SortOnly_SurnameKeys(benchmark::State& state) { SortPrebuiltKeys(state, 4); }
void BM_SortOnly_BirthDateKeys(benchmark::State& state) { SortPrebuiltKeys(state, 10); }

} // namespace

BENCHMARK(BM_Floor_SortPrecomputedIntegerKeys)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortOnly_SurnameKeys)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortOnly_BirthDateKeys)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_SortBySurname)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortByBirthDate)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SortBySurname_Cold)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_SortByBirthDate_Cold)->Unit(benchmark::kMillisecond)->Iterations(2);

BENCHMARK_MAIN();
