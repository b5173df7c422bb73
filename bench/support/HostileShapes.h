#pragma once
// Small GEDCOM files of hostile shape: well-formed files whose structure,
// not their bytes, used to make loading or whole-file columns quadratic. The
// benchmarks time them at a few MB against an ordinary file of the same size;
// the tests load the same shapes, smaller, and check their counts.
//
// Every function returns the whole file text (HEAD .. TRLR, LF line breaks).
// The same arguments always give the same bytes.
#include <cstdint>
#include <string>
#include <vector>

namespace kinloom::bench {

enum class WShape {
    ManyFamilies,     // one man is the husband in n families, each with its own wife
    WideFamily,       // one family with n children
    CollidingXrefs,   // n individuals whose identifiers crowd one corner of an unseeded hash
    DeepLine,         // a line of n generations: father, son, grandson ... each with a wife
    BranchingLine,    // the deep line with two daughters besides the son in every generation
    SiblingLadder,    // n generations of a brother and sister who marry each other
    AdversarialNames, // n surnames ordered to drive a middle-pivot quicksort quadratic
    Ordinary,         // n individuals in ordinary families of two parents and three children
};

struct WShapeInfo {
    WShape Shape;
    const char* Name;
};
// Every shape with the name the benchmark reports it under.
const std::vector<WShapeInfo>& AllShapes();

std::string MakeShape(WShape shape, int n);

// The order of n keys that a middle-pivot quicksort (the program's sort
// without its depth guard) needs the most comparisons for: entry i is the
// rank of the key at position i. Built by McIlroy's adversary.
std::vector<int> QuicksortKillerRanks(int n);

} // namespace kinloom::bench
