// The shared quicksort and binary search of the index arrays, and sorting a
// list by an attribute: the order it leaves equal keys in, direction changes
// without a second sort, keys built once per sort, and the two mended faults
// (the index kind's keys, EnsureSortedBy leaving the name setting alone).
#include "analysis/Attrib.h"
#include "analysis/AttribArray.h"
#include "analysis/ColSortIterator.h"
#include "model/ABSArrayIndex.h"
#include "support/MemoryCollection.h"
#include "bench/support/HostileShapes.h"
#include "model/Progress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <numeric>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

struct Keyed {
    std::int32_t Key;
    std::int32_t Label;
};

// Records of (key, label), compared by key only.
class KeyedArray : public WABSArrayIndex {
public:
    explicit KeyedArray(const std::vector<std::int32_t>& keys) : WABSArrayIndex(std::string(), 0, sizeof(Keyed), false)
    {
        for (std::size_t i = 0; i < keys.size(); ++i) {
            const Keyed record{keys[i], static_cast<std::int32_t>(i + 1)};
            AddItem(&record);
        }
    }
    Keyed At(int n) const
    {
        Keyed record{};
        std::memcpy(&record, ItemPtr(n), sizeof record);
        return record;
    }
    std::vector<int> Labels() const
    {
        std::vector<int> labels;
        for (int n = 1; n <= GetCount(); ++n) labels.push_back(At(n).Label);
        return labels;
    }
};

int CompareKeys(const void* a, const void* b, void* calls)
{
    if (calls) ++*static_cast<int*>(calls);
    Keyed x{}, y{};
    std::memcpy(&x, a, sizeof x);
    std::memcpy(&y, b, sizeof y);
    return x.Key < y.Key ? -1 : (x.Key > y.Key ? 1 : 0);
}

int CompareToKey(const void* element, const void* key, void*)
{
    Keyed x{};
    std::memcpy(&x, element, sizeof x);
    const std::int32_t k = *static_cast<const std::int32_t*>(key);
    return x.Key < k ? -1 : (x.Key > k ? 1 : 0);
}

// Eleven equal keys a..k take the partition path once: pivot f (the middle)
// swaps to the front; the scan swaps b/k, c/j, d/i, e/h, a/g and stops with
// j = 6; g goes to the front and f to 6; both halves (5 each) then go through
// the insertion sort, which keeps equal keys in place.
TEST(ArraySort, EqualKeysEndInTheOrderTheAlgorithmLeaves)
{
    KeyedArray eleven(std::vector<std::int32_t>(11, 7));
    eleven.Sort(CompareKeys, nullptr);
    EXPECT_EQ(eleven.Labels(), (std::vector<int>{7, 11, 10, 9, 8, 6, 1, 5, 4, 3, 2}));
    EXPECT_TRUE(eleven.IsSorted());

    // Ten records or fewer go straight to the insertion sort: equal keys keep their order.
    KeyedArray ten(std::vector<std::int32_t>(10, 7));
    ten.Sort(CompareKeys, nullptr);
    EXPECT_EQ(ten.Labels(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));

    // Keys 1,0,1,0,1,1,0,1,0,1,0,1: pivot record 6 (key 1) goes to the front,
    // the scan swaps 3/12, 5/11, 6/10 (both 1s), 8/9 and stops at j = 8;
    // record 9 moves to the front, the pivot to 8, and the sides 1..7 (with
    // two 1s still among them) and 9..12 are insertion-sorted.
    KeyedArray mixed({1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 0, 1});
    mixed.Sort(CompareKeys, nullptr);
    std::vector<int> keys;
    for (int n = 1; n <= mixed.GetCount(); ++n) keys.push_back(mixed.At(n).Key);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(mixed.Labels(), (std::vector<int>{9, 2, 4, 11, 7, 12, 10, 6, 8, 1, 5, 3}));
}

TEST(ArraySort, SortsAnyOrderOfManyKeys)
{
    for (int n : {0, 1, 2, 9, 10, 11, 12, 100, 5000}) {
        std::vector<std::int32_t> keys(static_cast<std::size_t>(n));
        std::uint32_t state = 12345;
        for (auto& k : keys) {
            state = state * 1103515245u + 12345u;
            k = static_cast<std::int32_t>(state >> 20) % 50;  // many ties
        }
        KeyedArray array(keys);
        array.Sort(CompareKeys, nullptr);
        std::vector<std::int32_t> sorted;
        for (int i = 1; i <= array.GetCount(); ++i) sorted.push_back(array.At(i).Key);
        std::vector<std::int32_t> expected = keys;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected) << n << " records";
        std::vector<int> labels = array.Labels();
        std::sort(labels.begin(), labels.end());
        std::vector<int> all(static_cast<std::size_t>(n));
        std::iota(all.begin(), all.end(), 1);
        EXPECT_EQ(labels, all) << "a permutation of the records";
        EXPECT_EQ(array.IsSorted(), n > 0);
    }
}

// The partition as it stood before the depth guard, kept here as the oracle
// for ordinary input: insertion sort below 10, the middle pivot swapped to
// the front, the two-index scan, the smaller side first.
void PlainQuicksort(std::vector<Keyed>& a, int lo, int hi)
{
    auto less = [](const Keyed& x, const Keyed& y) { return x.Key < y.Key; };
    while (hi > lo) {
        if (hi - lo < 10) {
            for (int i = lo + 1; i <= hi; ++i) {
                Keyed moving = a[i];
                int j = i - 1;
                while (j >= lo && less(moving, a[j])) a[j + 1] = a[j], --j;
                a[j + 1] = moving;
            }
            return;
        }
        const int mid = lo + (hi - lo) / 2;
        const Keyed pivot = a[mid];
        std::swap(a[lo], a[mid]);
        int i = lo + 1, j = hi;
        for (;;) {
            while (j > i && less(a[i], pivot)) ++i;
            while (i <= j && less(pivot, a[j])) --j;
            if (j <= i) break;
            std::swap(a[i++], a[j--]);
        }
        a[lo] = a[j];
        a[j] = pivot;
        if (j - lo <= hi - j) {
            PlainQuicksort(a, lo, j - 1);
            lo = j + 1;
        } else {
            PlainQuicksort(a, j + 1, hi);
            hi = j - 1;
        }
    }
}

TEST(ArraySort, AnOrderChosenToDefeatTheMiddlePivotStaysNLogN)
{
    const int n = 20000;
    const std::vector<int> ranks = bench::QuicksortKillerRanks(n);
    std::vector<std::int32_t> keys(ranks.begin(), ranks.end());
    KeyedArray array(keys);
    int calls = 0;
    array.Sort(CompareKeys, &calls);
    for (int i = 1; i <= n; ++i) ASSERT_EQ(array.At(i).Key, i - 1);
    // Without the guard this order costs about n * n / 4 = 100,000,000
    // comparisons; n * log2(n) is about 286,000.
    EXPECT_LT(calls, 20 * 286000);

    // Ordinary orders (ties included) never reach the guard: the order of
    // equal keys is the one the plain quicksort leaves.
    for (int seed : {1, 2, 3}) {
        std::vector<std::int32_t> random(5000);
        std::uint32_t state = static_cast<std::uint32_t>(seed);
        for (auto& k : random) {
            state = state * 1103515245u + 12345u;
            k = static_cast<std::int32_t>(state >> 20) % 40;
        }
        KeyedArray sorted(random);
        sorted.Sort(CompareKeys, nullptr);
        std::vector<Keyed> expected;
        for (std::size_t i = 0; i < random.size(); ++i) expected.push_back({random[i], static_cast<std::int32_t>(i + 1)});
        PlainQuicksort(expected, 0, static_cast<int>(expected.size()) - 1);
        std::vector<int> labels;
        for (const Keyed& k : expected) labels.push_back(k.Label);
        EXPECT_EQ(sorted.Labels(), labels) << "seed " << seed;
    }
}

class CancelAfter : public WProgressSink {
public:
    explicit CancelAfter(int ticks) : left_(ticks) {}
    void Tick() override { --left_; }
    bool IsCancelled() const override { return left_ <= 0; }
private:
    int left_;
};

TEST(ArraySort, CancelStopsASortAndLeavesTheArrayUnmarked)
{
    const std::vector<int> ranks = bench::QuicksortKillerRanks(20000);
    KeyedArray array(std::vector<std::int32_t>(ranks.begin(), ranks.end()));
    CancelAfter cancel(1);
    array.Sort(CompareKeys, nullptr, &cancel);
    EXPECT_FALSE(array.IsSorted());
    // Asked again without Cancel, it finishes.
    array.Sort(CompareKeys, nullptr);
    EXPECT_TRUE(array.IsSorted());
}

TEST(ArraySort, SortedMarkSkipsSortsUntilTheNextWrite)
{
    KeyedArray array({3, 1, 2});
    int calls = 0;
    array.Sort(CompareKeys, &calls);
    ASSERT_GT(calls, 0);
    calls = 0;
    array.Sort(CompareKeys, &calls);
    EXPECT_EQ(calls, 0);
    const Keyed first{9, 9};
    array.SetItem(1, &first);
    EXPECT_FALSE(array.IsSorted());
    array.Sort(CompareKeys, &calls);
    EXPECT_GT(calls, 0);
}

// A progress tick that asks for a sort of the same array while it is being
// sorted (as a repaint during a sort could) gets an immediate return.
TEST(ArraySort, NestedSortFromAProgressTickReturnsAtOnce)
{
    std::vector<std::int32_t> keys(2000);
    for (std::size_t i = 0; i < keys.size(); ++i) keys[i] = static_cast<std::int32_t>((i * 7919) % 2000);
    KeyedArray array(keys);
    struct Reentrant : WProgressSink {
        KeyedArray* Array = nullptr;
        int Ticks = 0, NestedCalls = 0;
        void Tick() override
        {
            ++Ticks;
            EXPECT_TRUE(Array->IsSorting());
            Array->Sort(CompareKeys, &NestedCalls);
        }
    } sink;
    sink.Array = &array;
    array.Sort(CompareKeys, nullptr, &sink);
    EXPECT_GT(sink.Ticks, 0);
    EXPECT_EQ(sink.NestedCalls, 0);
    EXPECT_FALSE(array.IsSorting());
    EXPECT_TRUE(array.IsSorted());
    for (int n = 2; n <= array.GetCount(); ++n) ASSERT_LE(array.At(n - 1).Key, array.At(n).Key);
}

TEST(ArraySearch, HitsAndInsertionPoints)
{
    KeyedArray array({10, 20, 20, 30, 40});
    struct Case {
        std::int32_t Key;
        int Position;
        bool Found;
    };
    // Without a hit the result is min(lo, count): the place the key would go.
    const Case cases[] = {{30, 4, true}, {10, 1, true}, {5, 1, false}, {25, 4, false}, {45, 5, false}, {40, 5, true}};
    for (const Case& c : cases) {
        const auto r = array.Search(CompareToKey, &c.Key);
        EXPECT_EQ(r.Position, c.Position) << c.Key;
        EXPECT_EQ(r.Found, c.Found) << c.Key;
        bool found = false;
        EXPECT_EQ(array.FindInsertPos(CompareToKey, &c.Key, found), c.Position);
        EXPECT_EQ(found, c.Found);
        EXPECT_EQ(array.Find(CompareToKey, &c.Key), c.Found ? c.Position : 0);
    }
    const std::int32_t twenty = 20;
    EXPECT_EQ(array.At(array.Find(CompareToKey, &twenty)).Key, 20);
    KeyedArray empty({});
    EXPECT_EQ(empty.Search(CompareToKey, &twenty).Position, 0);
}

std::vector<int> Shown(WColSortIterator& list)
{
    std::vector<int> order;
    for (int p = 1; p <= list.GetCount(); ++p) order.push_back(list.GetIndividualAt(p));
    return order;
}

std::vector<int> Range(int from, int to)
{
    std::vector<int> v;
    if (from <= to)
        for (int i = from; i <= to; ++i) v.push_back(i);
    else
        for (int i = from; i >= to; --i) v.push_back(i);
    return v;
}

// Kind 1 used to have no integer value: every key 0, and the unstable sort
// scrambled the default List. Its value is the index, so the list stays in
// file order ascending and reverses descending.
TEST(ListSort, IndexKindKeepsTheFileOrder)
{
    MemoryCollection file;
    for (int i = 0; i < 40; ++i) file.Person("Same /Name/");
    WColSortIterator list(&file, 0);
    auto index = CreateAttribute(1, &file);
    list.SortBy(index.get(), true);
    EXPECT_EQ(Shown(list), Range(1, 40));
    list.SortBy(index.get(), true);
    EXPECT_EQ(Shown(list), Range(40, 1));

    // What equal keys would have done to the same list.
    WColSortIterator byName(&file, 0);
    auto name = CreateAttribute(7, &file);
    byName.SortBy(name.get(), true);
    EXPECT_NE(Shown(byName), Range(1, 40));
}

TEST(ListSort, SameColumnAgainReversesWithoutSortingAgain)
{
    MemoryCollection file;
    for (const char* name : {"Carl /Z/", "Anna /X/", "Bert /Y/"}) file.Person(name);
    WColSortIterator list(&file, 0);
    auto surname = CreateAttribute(4, &file);
    list.SortBy(surname.get(), true);
    EXPECT_EQ(Shown(list), (std::vector<int>{2, 3, 1}));
    const int built = file.IndividualsBuilt();
    list.SortBy(surname.get(), true);
    EXPECT_FALSE(list.IsAscending());
    EXPECT_EQ(Shown(list), (std::vector<int>{1, 3, 2}));
    list.SortBy(surname.get(), true);
    EXPECT_TRUE(list.IsAscending());
    EXPECT_EQ(Shown(list), (std::vector<int>{2, 3, 1}));
    EXPECT_EQ(file.IndividualsBuilt(), built) << "toggling the direction built keys again";

    // Without toggle the same kind leaves the direction; another kind sorts ascending again.
    list.SetAscending(false);
    list.SortBy(surname.get(), false);
    EXPECT_FALSE(list.IsAscending());
    auto given = CreateAttribute(5, &file);
    list.SortBy(given.get(), true);
    EXPECT_TRUE(list.IsAscending());
    EXPECT_EQ(list.GetSortedKind(), 5);
}

// Keys are computed once per individual per sort, never in a comparison.
TEST(ListSort, KeysAreBuiltOncePerIndividual)
{
    MemoryCollection file;
    for (int i = 0; i < 300; ++i) {
        const std::string year = std::to_string(1800 + (i * 37) % 200);
        file.Person("P" + std::to_string(i) + " /S" + std::to_string((i * 13) % 50) + "/").Born("ABT " + year);
    }
    for (int kind : {4, 10, 19}) {
        WColSortIterator list(&file, 0);
        auto attribute = CreateAttribute(kind, &file);
        const int before = file.IndividualsBuilt();
        list.SortBy(attribute.get(), true);
        EXPECT_EQ(file.IndividualsBuilt() - before, 300) << "kind " << kind;
        ASSERT_NE(list.GetValues(), nullptr);
    }
}

TEST(ListSort, EmptyListsAndValueTypesWithoutAComparison)
{
    MemoryCollection empty;
    WColSortIterator list(&empty, 0);
    auto surname = CreateAttribute(4, &empty);
    list.SortBy(surname.get(), true);
    EXPECT_FALSE(list.IsSorted());
    EXPECT_EQ(list.GetCount(), 0);
    list.SortBy(nullptr, true);

    MemoryCollection one;
    one.Person("A /B/");
    WColSortIterator single(&one, 0);
    auto given = CreateAttribute(5, &one);
    single.SortBy(given.get(), true);
    EXPECT_TRUE(single.IsSorted());

    class Unsortable : public WAttrib {
    public:
        explicit Unsortable(WABSCollection* c) : WAttrib(70, c) { ValueType = 6; }
        std::string GetValueText(int, int) override { return {}; }
    } odd(&one);
    single.SortBy(&odd, true);
    EXPECT_FALSE(single.IsSorted());
    EXPECT_EQ(single.GetValues(), nullptr);
}

// EnsureSortedBy used to switch the user's prefix/suffix setting off and on
// around the sort; the caller now says whether kind 6 is built without titles.
TEST(ListSort, EnsureSortedByLeavesTheNameSettingAlone)
{
    MemoryCollection file;
    file.Person("Alan /X/").Prefix("Sir");
    file.Person("Bob /Y/");
    ASSERT_TRUE(file.GetOptions().ShowNamePrefixSuffix);

    WColSortIterator withoutTitles(&file, 0);
    withoutTitles.EnsureSortedBy(6, true);
    EXPECT_EQ(Shown(withoutTitles), (std::vector<int>{1, 2}));  // "ALAN /X/" before "BOB /Y/"
    EXPECT_TRUE(file.GetOptions().ShowNamePrefixSuffix);
    EXPECT_EQ(withoutTitles.GetSortedKind(), 6);

    WColSortIterator withTitles(&file, 0);
    withTitles.EnsureSortedBy(6, false);
    EXPECT_EQ(Shown(withTitles), (std::vector<int>{2, 1}));     // "BOB /Y/" before "SIR ALAN /X/"

    // A sorted list is left as it is; kinds the finds do not use do nothing.
    withTitles.EnsureSortedBy(6, true);
    EXPECT_EQ(Shown(withTitles), (std::vector<int>{2, 1}));
    WColSortIterator other(&file, 0);
    other.EnsureSortedBy(9, true);
    EXPECT_FALSE(other.IsSorted());
    EXPECT_EQ(other.GetSortedKind(), 0);
}

TEST(ListSort, SortByValuesUsesKeysAlreadyBuilt)
{
    MemoryCollection file;
    for (int i = 0; i < 30; ++i) file.Person();
    WColSortIterator list(&file, 0);
    class Reversed : public WAttrib {
    public:
        explicit Reversed(WABSCollection* c) : WAttrib(99, c) { ValueType = vtInteger; }
        std::string GetValueText(int, int) override { return {}; }
        std::int32_t GetIntValue(int ind) override { return 100 - ind; }
    } reversed(&file);
    WAttribIntArray keys(list, reversed);
    list.SortByValues(keys);
    EXPECT_EQ(Shown(list), Range(30, 1));
}

} // namespace
} // namespace kinloom
