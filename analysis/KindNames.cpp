/*
 * Translates between column kind numbers and their fixed names, and suggests names for words that
 * match none. ParseAttribKindList cuts a text at its commas and passes each piece to
 * FindAttribKind, which tries it as a number first and as a normalised name second. A piece that
 * fails both goes to NearestNames, which ranks the known names by containment and then by edit
 * distance. The name table is indexed by kind, so the position of an entry is its number.
 */
#include "analysis/KindNames.h"

#include "analysis/Attrib.h"

#include <algorithm>
#include <array>
#include <charconv>

namespace kinloom {

namespace {

// By kind; index 0 unused.
constexpr std::array<const char*, kAttribKindCount + 1> kNames = {
    "",
    "index",                            // 1
    "id",                               // 2  RIN, or REF on a GEDCOM file
    "afn",                              // 3
    "surname",                          // 4
    "given",                            // 5
    "full-name",                        // 6
    "surname-given",                    // 7
    "note",                             // 8
    "sex",                              // 9
    "birth-date",                       // 10
    "birth-place",                      // 11
    "christening-date",                 // 12
    "christening-place",                // 13
    "death-date",                       // 14
    "death-place",                      // 15
    "burial-date",                      // 16
    "burial-place",                     // 17
    "parent-or-spouse",                 // 18 father, else mother (M), else spouse (S)
    "age",                              // 19
    "married-age",                      // 20
    "has-note",                         // 21
    "has-source",                       // 22
    "has-events",                       // 23
    "marriages",                        // 24
    "parents",                          // 25
    "children",                         // 26
    "ancestors",                        // 27
    "descendants",                      // 28
    "lds",                              // 29
    "lds-baptism",                      // 30
    "lds-baptism-temple",               // 31
    "lds-endowment",                    // 32
    "lds-endowment-temple",             // 33
    "lds-sealed-to-parents",            // 34
    "lds-sealed-to-parents-temple",     // 35
    "lds-sealed-to-spouse",             // 36
    "lds-sealed-to-spouse-temple",      // 37
    "relationship",                     // 38
    "common-ancestor",                  // 39
    "alive",                            // 40
    "marriage-place",                   // 41
    "marriage-date",                    // 42
    "father",                           // 43
    "mother",                           // 44
    "spouse",                           // 45
    "surname-soundex",                  // 46
    "given-soundex",                    // 47
    "custom-id",                        // 48
    "father-last-first",                // 49
    "mother-last-first",                // 50
    "spouse-last-first",                // 51
    "common-ancestor-last-first",       // 52
    "parent-or-spouse-last-first",      // 53
    "create-date",                      // 54
    "modify-date",                      // 55
    "spouse-or-parent",                 // 56 spouse, else father (F), else mother (M)
    "spouse-or-parent-last-first",      // 57
    "island",                           // 58
    "father-age",                       // 59
    "mother-age",                       // 60
    "ancestor-generations",             // 61
    "descendant-generations",           // 62
    "average-ancestor-generations",     // 63
    "average-descendant-generations",   // 64
    "birth-or-christening-date",        // 65
    "birth-or-christening-place",       // 66
    "death-or-burial-date",             // 67
    "death-or-burial-place",            // 68
};

// True only when the number takes up the whole text: "12x" stops at the x and fails, as do a
// leading blank, a plus sign and a value too large for int. The caller must go by the result,
// since "12x" still leaves 12 in value.
bool ParseWholeNumber(std::string_view text, int& value)
{
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// Edits between two words, a swap of two neighbouring letters counting as
// one (the commonest typing slip). Names are short: a full table is fine.
std::size_t EditDistance(std::string_view a, std::string_view b)
{
    // Cell d[i][j] holds the edits that turn the first i characters of a into the first j of b.
    // Row 0 and column 0 are pure insertions and deletions.
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
    for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1)});
            // The last two characters are the same pair crossed over, so one edit on top of the
            // cell two back in both directions may be cheaper. "brith" against "birth" costs 1
            // this way instead of 2 replacements.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
        }
    }
    return d[a.size()][b.size()];
}

} // namespace

// Replaces byte for byte, so the length stays the same. Only A to Z are lowered, whatever the
// locale, and other bytes pass through unchanged.
std::string NormaliseName(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (char c : name) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c == '_' || c == ' ') c = '-';
        out += c;
    }
    return out;
}

// Compares normalised forms but returns the entries of names as they were given. With the kind
// names and a limit of 3, "burial" yields "burial-date" (11 characters), "burial-place" (12) and
// "death-or-burial-date" (20), and "death-or-burial-place" (21) is cut off.
std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names,
                                      std::size_t limit)
{
    const std::string wanted = NormaliseName(word);
    if (wanted.empty() || limit == 0) return {};
    struct Candidate {
        std::size_t Rank;   // 0: contains the word; 1: close in spelling
        std::size_t Score;  // length, or edit distance
        std::size_t Order;
    };
    std::vector<Candidate> found;
    // A quarter of the word's length, at least one and at most three edits.
    const std::size_t allowed = std::clamp<std::size_t>(wanted.size() / 4, 1, 3);
    // With the division rounding down, a word of 3 characters is allowed 1 edit, one of 10 is
    // allowed 2, and from 12 on it is 3.
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string name = NormaliseName(names[i]);
        // Words of one or two characters skip the containment test, as they would turn up inside
        // many unrelated names. They can still match by edit distance.
        if (wanted.size() >= 3 && name.find(wanted) != std::string::npos) {
            found.push_back({0, name.size(), i});
        } else if (const std::size_t distance = EditDistance(wanted, name); distance <= allowed) {
            found.push_back({1, distance, i});
        }
    }
    // Rank decides first, so a length is never weighed against an edit distance. The sort has to
    // be stable to keep equal candidates in the order of names.
    std::stable_sort(found.begin(), found.end(), [](const Candidate& a, const Candidate& b) {
        return a.Rank != b.Rank ? a.Rank < b.Rank : a.Score < b.Score;
    });
    std::vector<std::string> nearest;
    for (std::size_t i = 0; i < found.size() && nearest.size() < limit; ++i) nearest.push_back(names[found[i].Order]);
    return nearest;
}

std::string GetAttribName(int kind)
{
    if (kind < 1 || kind > kAttribKindCount) return {};
    return kNames[static_cast<std::size_t>(kind)];
}

int FindAttribKind(std::string_view nameOrNumber)
{
    int number = 0;
    // A whole number is settled here, in range or not: "4" gives 4, while "69" gives 0 without a
    // look at the names.
    if (ParseWholeNumber(nameOrNumber, number)) return number >= 1 && number <= kAttribKindCount ? number : 0;
    const std::string wanted = NormaliseName(nameOrNumber);
    for (int kind = 1; kind <= kAttribKindCount; ++kind)
        if (wanted == kNames[static_cast<std::size_t>(kind)]) return kind;
    return 0;
}

// Pieces are taken from left to right and duplicates are kept, so "surname,4" gives 4 twice.
// Blanks around a piece are not trimmed. On success error is left as it was, so it means something
// only after a false result.
bool ParseAttribKindList(std::string_view text, std::vector<int>& kinds, WKindListError& error)
{
    kinds.clear();
    std::size_t start = 0;
    for (;;) {
        // Without a further comma, find returns npos and min turns that into the end of the text,
        // which marks the last piece.
        const std::size_t comma = std::min(text.find(',', start), text.size());
        const std::string_view piece = text.substr(start, comma - start);
        const int kind = FindAttribKind(piece);
        if (kind == 0) {
            std::vector<std::string> names;
            for (int k = 1; k <= kAttribKindCount; ++k) names.push_back(kNames[static_cast<std::size_t>(k)]);
            error = {std::string(piece), NearestNames(piece, names)};
            // Drops the kinds already gathered, so a failed call never hands back part of a list.
            kinds.clear();
            return false;
        }
        kinds.push_back(kind);
        // A comma that ends the text sits at size - 1, not at size, so the loop runs once more and
        // rejects the empty piece after it.
        if (comma == text.size()) return true;
        start = comma + 1;
    }
}

} // namespace kinloom
