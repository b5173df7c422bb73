// The List tab on the generated 1,000,000-individual file: opening it (the
// ordering of every individual, sorted by its first column as a freshly
// loaded file's list is, and the texts of the first screen of rows),
// scrolling to its end (the texts of the last screen), and a click on the
// surname and on the birth-date title. The floor beside them is the same
// quicksort over integer keys that are already computed: what a sort would
// cost if computing the keys were free.
#include "support/BenchFiles.h"

#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "analysis/ColSortIterator.h"
#include "analysis/ListColumns.h"
#include "analysis/ListPageModel.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

namespace {

using namespace kinloom;

constexpr int kIndividuals = 1'000'000;
// Rows on one screen of the list at the default row height.
constexpr int kScreenRows = 45;
// Index, ID, "Surname, Given", birth date: the columns the clicks sort by.
constexpr const char* kColumns = "1,2,7,10";
constexpr int kSurnameColumn = 3;
constexpr int kBirthColumn = 4;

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

// The texts of one screen of rows from row first on, as the table asks for them.
std::size_t DrawScreen(const WListColumns& set, const WListPageModel& page, int first)
{
    std::size_t bytes = 0;
    for (int row = first; row < first + kScreenRows && row < page.GetCount(); ++row) {
        const int ind = page.IndividualAtRow(row);
        for (int column = 1; column <= set.GetColumnCount(); ++column) bytes += set.GetCellText(column, ind).size();
    }
    return bytes;
}

void BM_OpenListTab(benchmark::State& state)
{
    WGEDCollection& collection = Shared();
    for (auto _ : state) {
        WListColumns set(&collection, "List", nullptr);
        set.SetColumnList(kListColumnSet.DefaultColumns);
        WListPageModel page(set, WListPageModel::AllIndividuals);
        page.SetCollection(&collection);
        page.Build(true, 1, nullptr, /*sortFirstColumn=*/true);
        benchmark::DoNotOptimize(DrawScreen(set, page, 0));
        state.counters["rows"] = page.GetCount();
    }
}

void BM_ScrollListToEnd(benchmark::State& state)
{
    WGEDCollection& collection = Shared();
    WListColumns set(&collection, "List", nullptr);
    set.SetColumnList(kListColumnSet.DefaultColumns);
    WListPageModel page(set, WListPageModel::AllIndividuals);
    page.SetCollection(&collection);
    page.Build(true, 1, nullptr, true);
    for (auto _ : state) benchmark::DoNotOptimize(DrawScreen(set, page, page.GetCount() - kScreenRows));
}

// A click on a title of a freshly opened list: every key of that column is
// computed, then sorted.
void ClickTitle(benchmark::State& state, int column)
{
    WGEDCollection& collection = Shared();
    {
        // Parses every individual's summary once, as the opening of the list did.
        WListColumns set(&collection, "List", nullptr);
        set.SetColumnList(kColumns);
        WListPageModel page(set, WListPageModel::AllIndividuals);
        page.SetCollection(&collection);
        page.Build(true, 1, nullptr, false);
        page.ClickColumn(column);
    }
    for (auto _ : state) {
        state.PauseTiming();
        WListColumns set(&collection, "List", nullptr);
        set.SetColumnList(kColumns);
        WListPageModel page(set, WListPageModel::AllIndividuals);
        page.SetCollection(&collection);
        page.Build(true, 1, nullptr, false);
        state.ResumeTiming();
        page.ClickColumn(column);
        benchmark::DoNotOptimize(page.IndividualAtRow(0));
        state.PauseTiming();
        state.SetLabel(GetKindTitle(set.GetColumnKind(column), true, &collection));
        // The set lets go of the ordering before both go.
        page.Clear();
        state.ResumeTiming();
    }
}

void BM_ClickSurnameTitle(benchmark::State& state) { ClickTitle(state, kSurnameColumn); }
void BM_ClickBirthDateTitle(benchmark::State& state) { ClickTitle(state, kBirthColumn); }

// The second click: the direction flips without a sort.
void BM_ClickSurnameTitleAgain(benchmark::State& state)
{
    WGEDCollection& collection = Shared();
    WListColumns set(&collection, "List", nullptr);
    set.SetColumnList(kColumns);
    WListPageModel page(set, WListPageModel::AllIndividuals);
    page.SetCollection(&collection);
    page.Build(true, 1, nullptr, false);
    page.ClickColumn(kSurnameColumn);
    for (auto _ : state) {
        page.ClickColumn(kSurnameColumn);
        benchmark::DoNotOptimize(page.IndividualAtRow(0));
    }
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

void BM_Floor_QuicksortPrecomputedKeys(benchmark::State& state)
{
    WGEDCollection& collection = Shared();
    WColSortIterator list(&collection, kIndividuals);
    MixedKey key(&collection);
    WAttribIntArray keys(list, key);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::int32_t i = 1; i <= list.GetCount(); ++i) list.SetItem(i, &i);  // file order, unsorted
        state.ResumeTiming();
        list.SortByValues(keys);
    }
}

} // namespace

BENCHMARK(BM_OpenListTab)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ScrollListToEnd)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickSurnameTitle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClickBirthDateTitle)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ClickSurnameTitleAgain)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Floor_QuicksortPrecomputedKeys)->Unit(benchmark::kMillisecond)->Iterations(5);

BENCHMARK_MAIN();
