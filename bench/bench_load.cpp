// Loading a GEDCOM file against the floor of reading it.
//
// The floor is what any reader must pay: a memchr scan for line breaks over
// the mapped file, once over a mapping that stays in place (the scan alone)
// and once with the mapping made and dropped in every round, which a load
// pays too. A full load is the reader factory's collection, Load (record
// index and links) and SortMarriages, as the program does when a file opens.
//
// Inputs are the cached generated files of bench/support (100,000 and
// 1,000,000 individuals), made on first use and reused afterwards; each round
// reads a file that is already in the page cache.
#include "support/BenchFiles.h"

#include "fileaccess/MMF.h"
#include "gedcom/GEDCollection.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

namespace {

using namespace kinloom;

std::uint64_t CountLineBreaks(const char* p, const char* end)
{
    std::uint64_t lines = 0;
    while (p < end) {
        const void* hit = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (hit == nullptr) break;
        ++lines;
        p = static_cast<const char*>(hit) + 1;
    }
    return lines;
}

// Argument 0: individuals; argument 1 (when given): 1 for the file with its
// records in random order, where every cross-reference lookup lands somewhere new.
std::string InputFile(benchmark::State& state)
{
    bench::WGedcomGenOptions options;
    options.Individuals = static_cast<std::uint64_t>(state.range(0));
    options.Shuffle = state.range(1) != 0;
    return bench::CachedGedcomFile(options).string();
}

void SetFileCounters(benchmark::State& state, const std::string& path)
{
    const auto bytes = std::filesystem::file_size(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}

// The scan alone, over a mapping made once.
void BM_Floor_ScanMapped(benchmark::State& state)
{
    const std::string path = InputFile(state);
    WMMFReadOnly file(path);
    std::uint64_t lines = 0;
    for (auto _ : state) {
        lines = CountLineBreaks(file.GetBase(), file.GetEnd());
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
    state.counters["lines"] = benchmark::Counter(static_cast<double>(lines));
}

// Mapping, scanning and unmapping in every round: the floor a load is held to.
void BM_Floor_MapAndScan(benchmark::State& state)
{
    const std::string path = InputFile(state);
    std::uint64_t lines = 0;
    for (auto _ : state) {
        WMMFReadOnly file(path);
        lines = CountLineBreaks(file.GetBase(), file.GetEnd());
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
    state.counters["lines"] = benchmark::Counter(static_cast<double>(lines));
}

// What opening a file costs the program: reader, Load, marriage order.
void BM_Load_GEDCollection(benchmark::State& state)
{
    const std::string path = InputFile(state);
    int individuals = 0, families = 0;
    std::size_t indexBytes = 0;
    for (auto _ : state) {
        WCreateResult created = CreateCollection(path);
        if (!created.Collection) {
            state.SkipWithError(created.ErrorText.c_str());
            return;
        }
        if (!created.Collection->Load(SilentProgress())) {
            state.SkipWithError("Load returned false");
            return;
        }
        created.Collection->SortMarriages();
        individuals = created.Collection->GetIndividualCount();
        families = created.Collection->GetMarriageCount();
        if (const auto* ged = dynamic_cast<const WGEDCollection*>(created.Collection.get()))
            indexBytes = ged->IndexMemoryBytes();
        // Freeing the tables and the mapping is part of the round: the next
        // file opened frees this one.
    }
    SetFileCounters(state, path);
    state.counters["individuals"] = benchmark::Counter(individuals);
    state.counters["families"] = benchmark::Counter(families);
    state.counters["index_bytes"] = benchmark::Counter(static_cast<double>(indexBytes));
    if (individuals > 0)
        state.counters["index_bytes_per_individual"] =
            benchmark::Counter(static_cast<double>(indexBytes) / individuals);
}

// Wall time is what a user waits for; the CPU column is the steadier figure
// on a busy machine.
void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgNames({"individuals", "shuffled"})->Args({100000, 0})->Args({1000000, 0});
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

void SizesAndOrders(benchmark::internal::Benchmark* b)
{
    Sizes(b);
    b->Args({1000000, 1});
}

BENCHMARK(BM_Floor_ScanMapped)->Apply(Sizes);
BENCHMARK(BM_Floor_MapAndScan)->Apply(Sizes);
BENCHMARK(BM_Load_GEDCollection)->Apply(SizesAndOrders);

} // namespace

BENCHMARK_MAIN();
