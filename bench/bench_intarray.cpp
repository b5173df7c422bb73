// WIntArray against std::vector<int32_t>: appending 10 million integers one at
// a time, then reading 10 million of them at random positions. Both start
// empty, so the array's heap-to-file move and its geometric file growth are
// part of the append figure.
#include "model/ValueArrays.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

namespace {

constexpr int kCount = 10'000'000;

// A cheap generator, the same for both containers, so the reads differ only in the container.
struct XorShift {
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    std::uint32_t Next()
    {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return static_cast<std::uint32_t>(state >> 32);
    }
};

void BM_AppendIntArray(benchmark::State& state)
{
    for (auto _ : state) {
        kinloom::WIntArray a(0);
        for (int i = 0; i < kCount; ++i) a.Append(i);
        benchmark::DoNotOptimize(a.GetValue(kCount));
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_AppendVector(benchmark::State& state)
{
    for (auto _ : state) {
        std::vector<std::int32_t> v;
        for (int i = 0; i < kCount; ++i) v.push_back(i);
        benchmark::DoNotOptimize(v.back());
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_RandomReadIntArray(benchmark::State& state)
{
    kinloom::WIntArray a(0);
    for (int i = 0; i < kCount; ++i) a.Append(i);
    for (auto _ : state) {
        XorShift rng;
        std::int64_t sum = 0;
        for (int i = 0; i < kCount; ++i) sum += a.GetValue(static_cast<int>(rng.Next() % kCount) + 1);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

void BM_RandomReadVector(benchmark::State& state)
{
    std::vector<std::int32_t> v;
    for (int i = 0; i < kCount; ++i) v.push_back(i);
    for (auto _ : state) {
        XorShift rng;
        std::int64_t sum = 0;
        for (int i = 0; i < kCount; ++i) sum += v[rng.Next() % kCount];
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kCount);
}

} // namespace

BENCHMARK(BM_AppendIntArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AppendVector)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomReadIntArray)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomReadVector)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
