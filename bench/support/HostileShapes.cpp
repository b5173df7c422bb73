#include "HostileShapes.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace kinloom::bench {

namespace {

std::string Head() { return "0 HEAD\n1 SOUR KINLOOM_SHAPES\n1 GEDC\n2 VERS 5.5\n1 CHAR UTF-8\n"; }

std::string Id(char prefix, int n) { return std::string(1, prefix) + std::to_string(n); }

void Indi(std::string& out, const std::string& id, const std::string& name, char sex, const std::vector<std::string>& famc,
          const std::vector<std::string>& fams, const std::string& birth = "1 JAN 1900")
{
    out += "0 @" + id + "@ INDI\n1 NAME " + name + "\n1 SEX " + sex + "\n1 BIRT\n2 DATE " + birth + "\n";
    for (const std::string& f : famc) out += "1 FAMC @" + f + "@\n";
    for (const std::string& f : fams) out += "1 FAMS @" + f + "@\n";
}

void Fam(std::string& out, const std::string& id, const std::string& husband, const std::string& wife,
         const std::vector<std::string>& children)
{
    out += "0 @" + id + "@ FAM\n";
    if (!husband.empty()) out += "1 HUSB @" + husband + "@\n";
    if (!wife.empty()) out += "1 WIFE @" + wife + "@\n";
    for (const std::string& c : children) out += "1 CHIL @" + c + "@\n";
}

// The cross-reference table's hash before it was seeded, for keys of at most
// eight bytes: what a hostile file could aim at.
std::uint64_t Mix(std::uint64_t x)
{
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    x *= 0xD6E8FEB86659FD93ull;
    x ^= x >> 32;
    return x;
}
std::uint64_t UnseededHash(const std::string& key)
{
    std::uint64_t chunk = 0;
    std::memcpy(&chunk, key.data(), std::min<std::size_t>(key.size(), 8));
    return Mix(Mix(key.size() * 0x9E3779B97F4A7C15ull) ^ chunk);
}

// Eight-letter identifiers (never of the numbered shape) whose unseeded hash
// has its top bits equal: they all land in one narrow band of the table.
std::vector<std::string> CollidingKeys(int n)
{
    std::vector<std::string> keys;
    std::uint64_t state = 0x243F6A8885A308D3ull;
    std::string key(8, 'A');
    while (static_cast<int>(keys.size()) < n) {
        state = Mix(state + 0x9E3779B97F4A7C15ull);
        std::uint64_t bits = state;
        for (char& c : key) {
            c = static_cast<char>('A' + bits % 26);
            bits /= 26;
        }
        if ((UnseededHash(key) >> 54) == 0) keys.push_back(key);  // one slot band in 1,024
    }
    return keys;
}

// Surname number k as letters, so that names sort as their numbers do.
std::string Letters(int k)
{
    std::string s(5, 'A');
    for (int i = 4; i >= 0; --i) {
        s[static_cast<std::size_t>(i)] = static_cast<char>('A' + k % 26);
        k /= 26;
    }
    for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<char>(s[i] - 'A' + 'a');
    return s;
}

} // namespace

const std::vector<WShapeInfo>& AllShapes()
{
    static const std::vector<WShapeInfo> shapes = {
        {WShape::ManyFamilies, "many-families"},   {WShape::WideFamily, "wide-family"},
        {WShape::CollidingXrefs, "colliding-ids"},  {WShape::DeepLine, "deep-line"},
        {WShape::BranchingLine, "branching-line"},
        {WShape::SiblingLadder, "ladder"},          {WShape::AdversarialNames, "adversarial-names"},
        {WShape::Ordinary, "ordinary"},
    };
    return shapes;
}

std::vector<int> QuicksortKillerRanks(int n)
{
    // McIlroy's adversary: values are fixed only when the sort forces it;
    // until then an item is "gas" and loses every comparison it can.
    std::vector<int> value(static_cast<std::size_t>(n), -1);
    int solid = 0, candidate = -1;
    auto freeze = [&](int x) { value[static_cast<std::size_t>(x)] = solid++; };
    auto gas = [&](int x) { return value[static_cast<std::size_t>(x)] < 0; };
    auto compare = [&](int a, int b) {
        if (gas(a) && gas(b)) freeze(a == candidate ? a : b);
        if (gas(a)) candidate = a;
        else if (gas(b)) candidate = b;
        const int va = gas(a) ? n : value[static_cast<std::size_t>(a)];
        const int vb = gas(b) ? n : value[static_cast<std::size_t>(b)];
        return va < vb ? -1 : va > vb ? 1 : 0;
    };
    // The program's quicksort as it was: insertion sort below 10 elements,
    // the middle element as pivot swapped to the front, the two-index
    // partition, the smaller side first.
    std::vector<int> a(static_cast<std::size_t>(n));
    std::iota(a.begin(), a.end(), 0);
    auto insertion = [&](int lo, int hi) {
        for (int i = lo + 1; i <= hi; ++i) {
            const int moving = a[static_cast<std::size_t>(i)];
            int j = i - 1;
            while (j >= lo && compare(a[static_cast<std::size_t>(j)], moving) > 0) {
                a[static_cast<std::size_t>(j + 1)] = a[static_cast<std::size_t>(j)];
                --j;
            }
            a[static_cast<std::size_t>(j + 1)] = moving;
        }
    };
    auto partition = [&](int lo, int hi) {
        const int mid = lo + (hi - lo) / 2;
        const int pivot = a[static_cast<std::size_t>(mid)];
        std::swap(a[static_cast<std::size_t>(lo)], a[static_cast<std::size_t>(mid)]);
        int i = lo + 1, j = hi;
        for (;;) {
            while (j > i && compare(pivot, a[static_cast<std::size_t>(i)]) > 0) ++i;
            while (i <= j && compare(a[static_cast<std::size_t>(j)], pivot) > 0) --j;
            if (j <= i) break;
            std::swap(a[static_cast<std::size_t>(i)], a[static_cast<std::size_t>(j)]);
            ++i;
            --j;
        }
        a[static_cast<std::size_t>(lo)] = a[static_cast<std::size_t>(j)];
        a[static_cast<std::size_t>(j)] = pivot;
        return j;
    };
    std::vector<std::pair<int, int>> ranges{{0, n - 1}};
    while (!ranges.empty()) {
        auto [lo, hi] = ranges.back();
        ranges.pop_back();
        while (hi > lo) {
            if (hi - lo < 10) {
                insertion(lo, hi);
                break;
            }
            const int p = partition(lo, hi);
            if (p - lo <= hi - p) {
                ranges.push_back({p + 1, hi});
                hi = p - 1;
            } else {
                ranges.push_back({lo, p - 1});
                lo = p + 1;
            }
        }
    }
    for (int& v : value)
        if (v < 0) v = solid++;
    return value;
}

std::string MakeShape(WShape shape, int n)
{
    std::string out = Head();
    out.reserve(static_cast<std::size_t>(n) * 90 + 200);
    switch (shape) {
    case WShape::ManyFamilies: {
        std::vector<std::string> fams;
        for (int k = 1; k <= n; ++k) fams.push_back(Id('F', k));
        Indi(out, "I1", "Adam /Many/", 'M', {}, fams);
        for (int k = 1; k <= n; ++k) Indi(out, Id('W', k), "Eve" + std::to_string(k) + " /Wife/", 'F', {}, {Id('F', k)});
        for (int k = 1; k <= n; ++k) Fam(out, Id('F', k), "I1", Id('W', k), {});
        break;
    }
    case WShape::WideFamily: {
        Indi(out, "H", "Father /Wide/", 'M', {}, {"F1"});
        Indi(out, "W", "Mother /Wide/", 'F', {}, {"F1"});
        std::vector<std::string> children;
        for (int k = 1; k <= n; ++k) {
            children.push_back(Id('C', k));
            Indi(out, Id('C', k), "Child" + std::to_string(k) + " /Wide/", k % 2 ? 'M' : 'F', {"F1"}, {});
        }
        Fam(out, "F1", "H", "W", children);
        break;
    }
    case WShape::CollidingXrefs: {
        const std::vector<std::string> keys = CollidingKeys(n);
        for (int k = 0; k < n; ++k) {
            const std::string& key = keys[static_cast<std::size_t>(k)];
            // Pairs of them marry, so every key is also looked up.
            const std::string fam = "F" + std::to_string(k / 2 + 1);
            Indi(out, key, "Person" + std::to_string(k) + " /Collide/", k % 2 ? 'F' : 'M', {}, {fam});
        }
        for (int k = 0; k + 1 < n; k += 2)
            Fam(out, "F" + std::to_string(k / 2 + 1), keys[static_cast<std::size_t>(k)], keys[static_cast<std::size_t>(k + 1)], {});
        break;
    }
    case WShape::DeepLine:
    case WShape::BranchingLine: {
        // Man k (k = 1 the oldest) marries wife k in family k; their son is
        // man k + 1. In the branching line family k also has two daughters,
        // D k before the son and E k after him.
        const bool daughters = shape == WShape::BranchingLine;
        for (int k = 1; k <= n; ++k) {
            std::vector<std::string> famc;
            if (k > 1) famc.push_back(Id('F', k - 1));
            Indi(out, Id('M', k), "Son" + std::to_string(k) + " /Line/", 'M', famc, {Id('F', k)});
            Indi(out, Id('W', k), "Wife" + std::to_string(k) + " /Other/", 'F', {}, {Id('F', k)});
            if (daughters) {
                Indi(out, Id('D', k), "Elder" + std::to_string(k) + " /Line/", 'F', {Id('F', k)}, {});
                Indi(out, Id('E', k), "Younger" + std::to_string(k) + " /Line/", 'F', {Id('F', k)}, {});
            }
        }
        for (int k = 1; k <= n; ++k) {
            std::vector<std::string> children;
            if (daughters) children.push_back(Id('D', k));
            if (k < n) children.push_back(Id('M', k + 1));
            if (daughters) children.push_back(Id('E', k));
            Fam(out, Id('F', k), Id('M', k), Id('W', k), children);
        }
        break;
    }
    case WShape::SiblingLadder: {
        // Generation k: brother B k and sister S k, children of family k - 1,
        // marry each other in family k.
        for (int k = 1; k <= n; ++k) {
            std::vector<std::string> famc;
            if (k > 1) famc.push_back(Id('F', k - 1));
            Indi(out, Id('B', k), "Brother" + std::to_string(k) + " /Ladder/", 'M', famc, {Id('F', k)});
            Indi(out, Id('S', k), "Sister" + std::to_string(k) + " /Ladder/", 'F', famc, {Id('F', k)});
        }
        for (int k = 1; k <= n; ++k)
            Fam(out, Id('F', k), Id('B', k), Id('S', k),
                k < n ? std::vector<std::string>{Id('B', k + 1), Id('S', k + 1)} : std::vector<std::string>{});
        break;
    }
    case WShape::AdversarialNames: {
        const std::vector<int> ranks = QuicksortKillerRanks(n);
        for (int k = 0; k < n; ++k)
            Indi(out, Id('I', k + 1), "Given /" + Letters(ranks[static_cast<std::size_t>(k)]) + "/", 'M', {}, {});
        break;
    }
    case WShape::Ordinary: {
        // Family j: husband H j, wife W j and three children: L j, and the
        // husbands of families 2j and 2j + 1 (a binary tree of couples).
        const int m = std::max(1, n / 3);
        for (int j = 1; j <= m; ++j) {
            const std::string f = Id('F', j);
            const std::string birth = std::to_string(1 + j % 28) + " MAR " + std::to_string(1700 + j % 250);
            const std::vector<std::string> famc = j > 1 ? std::vector<std::string>{Id('F', j / 2)} : std::vector<std::string>{};
            Indi(out, Id('H', j), "John" + std::to_string(j) + " /Smith" + std::to_string(j % 97) + "/", 'M', famc, {f}, birth);
            Indi(out, Id('W', j), "Mary" + std::to_string(j) + " /Jones" + std::to_string(j % 89) + "/", 'F', {}, {f}, birth);
            Indi(out, Id('L', j), "Child" + std::to_string(j) + " /Smith" + std::to_string(j % 97) + "/", 'F', {f}, {}, birth);
        }
        for (int j = 1; j <= m; ++j) {
            std::vector<std::string> children{Id('L', j)};
            if (2 * j <= m) children.push_back(Id('H', 2 * j));
            if (2 * j + 1 <= m) children.push_back(Id('H', 2 * j + 1));
            Fam(out, Id('F', j), Id('H', j), Id('W', j), children);
        }
        break;
    }
    }
    return out + "0 TRLR\n";
}

} // namespace kinloom::bench
