// Sorting 1,000,000 surnames by their folded key (case and accents removed),
// with the two Unicode libraries Debian offers for it: utf8proc (what the
// text keys use) and ICU (case folding, NFKD, marks removed, NFC). Each round
// builds every key and then sorts the keys. The names are 70% plain ASCII,
// 20% accented Latin and 10% other scripts, as in a large real file with
// some names in other scripts; "NonAscii" rounds use only the last 30%, to
// show the library's own cost without the ASCII fast path.
#include "text/TextKeys.h"

#include <benchmark/benchmark.h>

#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/ustring.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace kinloom;

constexpr int kNames = 1'000'000;

const char* const kAscii[] = {"Smith", "Johnson", "Williams", "Brown", "Jones", "Miller", "Davis", "Wilson",
                              "Anderson", "Taylor", "Thomas", "Moore", "Martin", "Jackson", "Thompson", "White",
                              "Harris", "Clark", "Lewis", "Robinson", "Walker", "Young", "Allen", "King"};
const char* const kLatin[] = {"Åström", "Müller", "Zelníčková", "Østergaard", "Łukasiewicz", "Dvořák",
                              "García", "Núñez", "Françoise", "Ångström", "Straße", "Čapek", "Ibáñez", "Sørensen"};
const char* const kOther[] = {"Иванов", "Петрова", "Мөнх", "李", "王", "Παπαδόπουλος", "김", "Баатар",
                              "Ёлкин", "Сергеев"};

std::vector<std::string> Names(bool nonAsciiOnly)
{
    std::vector<std::string> names;
    names.reserve(kNames);
    std::uint32_t x = 12345;
    for (int i = 0; i < kNames; ++i) {
        x = x * 1664525u + 1013904223u;
        const std::uint32_t r = (x >> 8) % 100;
        const std::uint32_t pick = x >> 16;
        std::string name;
        if (!nonAsciiOnly && r < 70) name = kAscii[pick % std::size(kAscii)];
        else if (r < 90 || (nonAsciiOnly && r < 67)) name = kLatin[pick % std::size(kLatin)];
        else name = kOther[pick % std::size(kOther)];
        name += std::to_string(pick % 97);  // many distinct keys, as real files have
        names.push_back(std::move(name));
    }
    return names;
}

const std::vector<std::string>& Shared(bool nonAsciiOnly)
{
    static const std::vector<std::string> all = Names(false);
    static const std::vector<std::string> nonAscii = Names(true);
    return nonAsciiOnly ? nonAscii : all;
}

std::string IcuKey(const std::string& text, const UNormalizer2* nfkd, const UNormalizer2* nfc)
{
    UErrorCode status = U_ZERO_ERROR;
    UChar utf16[256], folded[256], decomposed[512], stripped[512], composed[512];
    int32_t n = 0;
    u_strFromUTF8(utf16, 256, &n, text.data(), static_cast<int32_t>(text.size()), &status);
    n = u_strFoldCase(folded, 256, utf16, n, U_FOLD_CASE_DEFAULT, &status);
    n = unorm2_normalize(nfkd, folded, n, decomposed, 512, &status);
    int32_t m = 0;
    for (int32_t i = 0; i < n;) {
        UChar32 c;
        U16_NEXT(decomposed, i, n, c);
        if (u_charType(c) == U_NON_SPACING_MARK) continue;
        U16_APPEND_UNSAFE(stripped, m, c);
    }
    n = unorm2_normalize(nfc, stripped, m, composed, 512, &status);
    for (int32_t i = 0; i < n; ++i)
        if (composed[i] >= 'a' && composed[i] <= 'z') composed[i] = static_cast<UChar>(composed[i] - 0x20);
    char out[1024];
    int32_t bytes = 0;
    u_strToUTF8(out, sizeof out, &bytes, composed, n, &status);
    return U_SUCCESS(status) ? std::string(out, static_cast<std::size_t>(bytes)) : std::string();
}

template <typename MakeKey>
void SortByKey(benchmark::State& state, bool nonAsciiOnly, MakeKey makeKey)
{
    const std::vector<std::string>& names = Shared(nonAsciiOnly);
    for (auto _ : state) {
        std::vector<std::pair<std::string, int>> keys;
        keys.reserve(names.size());
        for (std::size_t i = 0; i < names.size(); ++i) keys.emplace_back(makeKey(names[i]), static_cast<int>(i));
        std::sort(keys.begin(), keys.end());
        benchmark::DoNotOptimize(keys.data());
    }
}

void BM_Utf8proc(benchmark::State& state)
{
    SortByKey(state, state.range(0) != 0, [](const std::string& s) { return MakeSortKey(s, 47); });
}

void BM_Icu(benchmark::State& state)
{
    UErrorCode status = U_ZERO_ERROR;
    const UNormalizer2* nfkd = unorm2_getNFKDInstance(&status);
    const UNormalizer2* nfc = unorm2_getNFCInstance(&status);
    if (U_FAILURE(status)) {
        state.SkipWithError("ICU normalisers unavailable");
        return;
    }
    SortByKey(state, state.range(0) != 0, [&](const std::string& s) { return IcuKey(s, nfkd, nfc); });
}

// The floor: the same sort over the names themselves, no folding.
void BM_Floor_NoFolding(benchmark::State& state)
{
    SortByKey(state, state.range(0) != 0, [](const std::string& s) { return s; });
}

void Args(benchmark::internal::Benchmark* b)
{
    b->ArgName("nonAsciiOnly")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
}

BENCHMARK(BM_Floor_NoFolding)->Apply(Args);
BENCHMARK(BM_Utf8proc)->Apply(Args);
BENCHMARK(BM_Icu)->Apply(Args);

} // namespace

BENCHMARK_MAIN();
