// Loading a PAF 5 database against the floor of reading it.
//
// The floor is the GEDCOM load benchmark's: a memchr scan over the mapped
// file, made and dropped in every round. A load is what kinloom-cli info and
// the program pay when the file opens: the reader factory's collection, Load
// (header, group maps, block lists, deleted chains, RIN table) and
// SortMarriages. A second figure adds decoding the first 10,000 individuals
// with their families, which is what the first screens of the program show.
//
// The input is a PAF 5 file of 1,000,000 individuals and 500,000 families
// written by the PAF fixture writer of the tests (the one generator of PAF
// files there is; it is compiled in here because the benchmarks link no test
// code), cached beside the generated GEDCOM files and reused by later runs.
#include "support/BenchFiles.h"

#include "fileaccess/MMF.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "readers/CollectionFactory.h"
#include "model/Progress.h"

#include "tests/support/PafFixtureWriter.cpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

using namespace kinloom;
namespace tp = kinloom::test::paf;

// Bump when the generated tree changes, so that cached files are remade.
constexpr int kGeneratorVersion = 1;

// Family m: husband 2m-1, wife 2m, children 2m+1 and 2m+2 (each person but
// the first two is the child of one family): a tree of 20 generations.
tp::PafGeneratedTree GeneratedTree(int individuals)
{
    tp::PafGeneratedTree tree;
    tree.people = individuals;
    tree.families = individuals / 2;
    tree.person = [](int rin) {
        tp::PafPerson p;
        p.sex = rin % 2 ? 'M' : 'F';
        p.given = "Given" + std::to_string(rin % 977);
        p.surname = "Surname" + std::to_string(rin % 1009);
        p.birth.date = tp::PafDate::Day(1500 + rin % 500, 1 + rin % 12, 1 + rin % 28);
        if (rin % 3 == 0) p.death.date = tp::PafDate::Day(1560 + rin % 500, 1 + rin % 12, 1 + rin % 28);
        p.changeTime = 1000000000 + rin;
        return p;
    };
    tree.family = [individuals](int mrin) {
        tp::PafFamily f;
        f.husband = 2 * mrin - 1;
        f.wife = 2 * mrin;
        for (int c : {2 * mrin + 1, 2 * mrin + 2})
            if (c <= individuals) f.children.push_back({c, {}});
        f.marriage.date = tp::PafDate::Day(1520 + mrin % 500, 6, 1);
        return f;
    };
    return tree;
}

std::string CachedPafFile(int individuals)
{
    const std::filesystem::path path = bench::BenchCacheDir() /
        ("paf5-" + std::to_string(individuals) + "-v" + std::to_string(kGeneratorVersion) + ".paf");
    if (std::filesystem::exists(path)) return path.string();
    tp::PafWriteOptions options;
    options.keepChains = false;
    const std::string bytes = tp::BuildPaf(GeneratedTree(individuals), 500, options).bytes;
    // Written aside and renamed into place, so that a concurrent run never sees half a file.
    const std::filesystem::path partial = path.string() + "." + std::to_string(getpid()) + ".tmp";
    {
        std::ofstream out(partial, std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::filesystem::rename(partial, path);
    return path.string();
}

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

void SetFileCounters(benchmark::State& state, const std::string& path)
{
    const auto bytes = std::filesystem::file_size(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes));
    state.counters["file_bytes"] = benchmark::Counter(static_cast<double>(bytes));
}

void BM_Floor_MapAndScan(benchmark::State& state)
{
    const std::string path = CachedPafFile(static_cast<int>(state.range(0)));
    std::uint64_t lines = 0;
    for (auto _ : state) {
        WMMFReadOnly file(path);
        lines = CountLineBreaks(file.GetBase(), file.GetEnd());
        benchmark::DoNotOptimize(lines);
    }
    SetFileCounters(state, path);
}

std::unique_ptr<WABSCollection> LoadPaf(benchmark::State& state, const std::string& path)
{
    WCreateResult created = CreateCollection(path);
    if (!created.Collection) {
        state.SkipWithError(created.ErrorText.c_str());
        return nullptr;
    }
    if (!created.Collection->Load(SilentProgress())) {
        state.SkipWithError("Load returned false");
        return nullptr;
    }
    created.Collection->SortMarriages();
    return std::move(created.Collection);
}

void BM_Load_PAF5(benchmark::State& state)
{
    const std::string path = CachedPafFile(static_cast<int>(state.range(0)));
    int individuals = 0;
    for (auto _ : state) {
        auto collection = LoadPaf(state, path);
        if (!collection) return;
        individuals = collection->GetIndividualCount();
    }
    SetFileCounters(state, path);
    state.counters["individuals"] = benchmark::Counter(individuals);
}

void BM_LoadAndDecodeFirst10000_PAF5(benchmark::State& state)
{
    const std::string path = CachedPafFile(static_cast<int>(state.range(0)));
    std::size_t texts = 0;
    for (auto _ : state) {
        auto collection = LoadPaf(state, path);
        if (!collection) return;
        for (int ind = 1; ind <= 10000; ++ind) {
            auto person = collection->GetIndividual(ind);
            texts += person->GetFullName(true).size() + person->GetEventDateText(kEventBirth, 1).size();
            for (int n = 1; n <= person->GetMarriageCount(); ++n)
                if (auto family = collection->GetMarriage(person->GetMarriage(n))) texts += family->GetChildCount();
        }
        benchmark::DoNotOptimize(texts);
    }
    SetFileCounters(state, path);
}

void Sizes(benchmark::internal::Benchmark* b)
{
    b->ArgName("individuals")->Arg(1000000);
    b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Floor_MapAndScan)->Apply(Sizes);
BENCHMARK(BM_Load_PAF5)->Apply(Sizes);
BENCHMARK(BM_LoadAndDecodeFirst10000_PAF5)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
