// kinloom-gengedcom: writes a synthetic GEDCOM file for benchmarks and for
// trying the program on large data.
//   kinloom-gengedcom N OUTFILE [--seed S] [--shuffle] [--lf] [--utf8]
#include "support/GedcomGenerator.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <string>
#include <string_view>

namespace {

// Turns the command line into a WGedcomGenOptions, has GenerateGedcomFile write the file and
// prints the returned counts to stdout. Arguments are checked in full before generation starts, so
// a usage error leaves the output path untouched. The exit code is 2 for a bad command line, 1
// when generation throws and 0 on success.
int Usage()
{
    std::fputs("Usage: kinloom-gengedcom N OUTFILE [--seed S] [--shuffle] [--lf] [--utf8]\n"
               "  N          number of individuals (1 to 2147483647)\n"
               "  --seed S   seed of the generator (default 1); the same seed gives the same bytes\n"
               "  --shuffle  records in random order instead of INDI, FAM, NOTE, SOUR, REPO\n"
               "  --lf       LF line breaks instead of CR LF\n"
               "  --utf8     CHAR UTF-8 instead of CHAR ANSI (Windows-1252)\n",
               stderr);
    return 2;
}

// Accepts text only if from_chars consumes all of it: "12x" stops at the x and fails, as do a
// leading space, a sign, an empty text and a number too large for 64 bits. On failure value may
// already have changed ("12x" leaves 12), so callers must not use it then.
bool ParseNumber(std::string_view text, std::uint64_t& value)
{
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

} // namespace

int main(int argc, char** argv)
{
    using namespace kinloom::bench;
    WGedcomGenOptions options;
    std::string outFile;
    int positional = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--seed") {
            // The bounds test must come first, because ++i then steps onto the seed so that the
            // loop does not take it for N or OUTFILE.
            if (i + 1 >= argc || !ParseNumber(argv[++i], options.Seed)) return Usage();
        } else if (a == "--shuffle") {
            options.Shuffle = true;
        } else if (a == "--lf") {
            options.LineBreak = WGenLineBreak::Lf;
        } else if (a == "--utf8") {
            options.Charset = WGenCharset::Utf8;
        } else if (a.size() > 1 && a[0] == '-') {
            // Known options were matched above, so what still begins with a dash is an error. A
            // lone "-" passes on as a positional argument.
            return Usage();
        } else if (positional == 0) {
            if (!ParseNumber(a, options.Individuals) || options.Individuals == 0 || options.Individuals > 0x7FFFFFFFull)
                return Usage();
            ++positional;
        } else if (positional == 1) {
            outFile = a;
            ++positional;
        } else {
            return Usage();
        }
    }
    // Options may stand before, between or after N and OUTFILE; only the count of positional
    // arguments matters.
    if (positional != 2) return Usage();

    try {
        const WGedcomGenStats s = GenerateGedcomFile(options, outFile);
        std::printf("File: %s\n", outFile.c_str());
        // The casts match %llu on platforms where std::uint64_t is unsigned long.
        std::printf("Bytes: %llu\nLines: %llu\n", (unsigned long long)s.Bytes, (unsigned long long)s.Lines);
        std::printf("Individuals: %llu\nFamilies: %llu\nNotes: %llu\nSources: %llu\nRepositories: %llu\n",
                    (unsigned long long)s.Individuals, (unsigned long long)s.Families, (unsigned long long)s.Notes,
                    (unsigned long long)s.Sources, (unsigned long long)s.Repositories);
        std::printf("Parent links: %llu\nSpouse links: %llu\nHUSB lines: %llu\nWIFE lines: %llu\n",
                    (unsigned long long)s.ParentLinks, (unsigned long long)s.SpouseLinks,
                    (unsigned long long)s.HusbandLinks, (unsigned long long)s.WifeLinks);
        std::printf("People with several parent families: %llu\nPeople with several marriages: %llu\n",
                    (unsigned long long)s.PeopleWithSeveralParentFamilies, (unsigned long long)s.PeopleWithSeveralMarriages);
        std::printf("One-sided links: %llu\nDangling pointers: %llu\n", (unsigned long long)s.OneSidedLinks,
                    (unsigned long long)s.DanglingPointers);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kinloom-gengedcom: %s\n", e.what());
        return 1;
    }
    return 0;
}
