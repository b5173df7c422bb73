// Files of hostile shape (bench/support/HostileShapes) at the sizes that used
// to hang the program, each next to an ordinary file of the same size: the
// file loaded and its marriages sorted, then the whole-file columns a user
// lists and sorts by (surname, children, ancestors, descendants, father,
// generations and their averages) computed for every individual, and the
// list sorted by surname. A shape that costs far more than its ordinary
// neighbour is a shape the program is not linear on.
#include "support/BenchFiles.h"
#include "analysis/CollectionAnalysis.h"
#include "support/HostileShapes.h"

#include "analysis/Attrib.h"
#include "analysis/ColSortIterator.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

using namespace kinloom;
using bench::WShape;

// The size each shape was reported at.
int ShapeSize(WShape shape)
{
    switch (shape) {
    case WShape::DeepLine:
    case WShape::BranchingLine: return 20000;
    case WShape::SiblingLadder: return 17000;
    case WShape::AdversarialNames: return 100000;
    default: return 160000;
    }
}

constexpr int kColumns[] = {4, 26, 27, 28, 43, 61, 62, 63, 64};
constexpr int kSurnameColumn = 4;

// The file, written to the benchmarks' cache once.
std::filesystem::path ShapeFile(const std::string& name, WShape shape, int n)
{
    const std::filesystem::path path = bench::BenchCacheDir() / ("shape-v1-" + name + "-" + std::to_string(n) + ".ged");
    if (!std::filesystem::exists(path)) {
        const std::string text = bench::MakeShape(shape, n);
        const std::filesystem::path temporary = path.string() + ".part" + std::to_string(::getpid());
        std::ofstream(temporary, std::ios::binary).write(text.data(), static_cast<std::streamsize>(text.size()));
        std::filesystem::rename(temporary, path);
    }
    return path;
}

// An ordinary file of about the bytes of the shape's file.
std::filesystem::path OrdinaryOfSameSize(const std::filesystem::path& shapeFile)
{
    const double perIndividual = static_cast<double>(bench::MakeShape(WShape::Ordinary, 3000).size()) / 3000.0;
    const int n = static_cast<int>(static_cast<double>(std::filesystem::file_size(shapeFile)) / perIndividual);
    return ShapeFile("ordinary", WShape::Ordinary, n);
}

void LoadAndList(benchmark::State& state, const std::filesystem::path& file)
{
    std::int64_t cells = 0;
    for (auto _ : state) {
        WGEDCollection collection(file.string());
        if (!collection.Load(SilentProgress())) {
            state.SkipWithError("the file did not load");
            return;
        }
        collection.SortMarriages();
        const int count = collection.GetIndividualCount();
        std::size_t bytes = 0;
        for (int kind : kColumns) {
            auto attribute = CreateAttribute(kind, &collection);
            attribute->Prepare(SilentProgress());
            for (int ind = 1; ind <= count; ++ind) bytes += attribute->GetValueText(ind, 1).size();
        }
        WColSortIterator list(&collection, AnalysisOf(collection).GetViewCount());
        auto surname = CreateAttribute(kSurnameColumn, &collection);
        list.SortBy(surname.get(), true);
        benchmark::DoNotOptimize(bytes);
        benchmark::DoNotOptimize(list.GetCount());
        cells = static_cast<std::int64_t>(count) * static_cast<std::int64_t>(std::size(kColumns));
    }
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(file)) / 1e6;
    state.counters["cells"] = static_cast<double>(cells);
}

[[maybe_unused]] const bool registered = [] {
    for (const bench::WShapeInfo& info : bench::AllShapes()) {
        if (info.Shape == WShape::Ordinary) continue;
        const std::string name = info.Name;
        const WShape shape = info.Shape;
        benchmark::RegisterBenchmark(("BM_Shape/" + name).c_str(), [name, shape](benchmark::State& state) {
            LoadAndList(state, ShapeFile(name, shape, ShapeSize(shape)));
        })->Unit(benchmark::kMillisecond)->UseRealTime();
        benchmark::RegisterBenchmark(("BM_OrdinaryOfSameSize/" + name).c_str(), [name, shape](benchmark::State& state) {
            LoadAndList(state, OrdinaryOfSameSize(ShapeFile(name, shape, ShapeSize(shape))));
        })->Unit(benchmark::kMillisecond)->UseRealTime();
    }
    return true;
}();

} // namespace

BENCHMARK_MAIN();
