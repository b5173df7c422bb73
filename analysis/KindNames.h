#pragma once
// Stable names for the list column kinds ("birth-date", "surname",
// "ancestors"), so that scripts and command lines need not know the numbers
// the settings store. A name never changes once published; titles may.
//
// The same file holds the "did you mean" helper that every name lookup
// shares: the known names nearest to a mistyped one.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// The column kind's name; empty outside 1..68.
std::string GetAttribName(int kind);
// The kind a name or a decimal number (1..68) stands for; 0 for neither.
// Names are matched without regard to ASCII case, and "_" reads as "-".
int FindAttribKind(std::string_view nameOrNumber);

// A list of kinds as the user writes it: pieces separated by ",", each a
// name or a number.
struct WKindListError {
    std::string Piece;                  // what was written (empty piece: "")
    std::vector<std::string> Nearest;   // the known names closest to it
};
// False with the first piece that is no kind; an empty text is an error too.
bool ParseAttribKindList(std::string_view text, std::vector<int>& kinds, WKindListError& error);

// Up to `limit` of names nearest to word: those it is a part of first
// (shortest first), then those within a small edit distance (nearest first);
// ties keep the order of names. Case-insensitive; empty when nothing is close.
std::vector<std::string> NearestNames(std::string_view word, const std::vector<std::string>& names,
                                      std::size_t limit = 3);

// Lower case, "_" and blanks as "-": the form names are compared in.
std::string NormaliseName(std::string_view name);

} // namespace kinloom
