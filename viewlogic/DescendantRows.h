#pragma once
// The name column of a descendants chart row as pieces to draw: the
// generation number, the person, and either the "(DUPLICATED)" mark of a
// repeated person or the spouse with "[k of n]". The Descendants tab draws
// the pieces in their colours; "kinloom-cli descendants" joins their texts.
//
// Ownership: pieces are text copies; the collection is only read.
#include <string>
#include <vector>

#include "analysis/DesIterator.h"

namespace kinloom {

class WABSCollection;

struct WDesPiece {
    enum Kind { Plain, Person, Duplicated };
    Kind Style = Plain;
    std::string Text;
    int Individual = 0;  // Person pieces: whose highlighter colours to use
};

std::vector<WDesPiece> DescendantNamePieces(const WABSCollection& collection, const WDesRecord& row);
// The pieces' texts joined.
std::string DescendantNameText(const WABSCollection& collection, const WDesRecord& row);

// The title of the name column: "Descendants (n individuals)".
std::string DescendantsTitle(const WDesIterator* chart);

// The caption of the generation box: "Show n Generations", or "Show ALL
// Generations" for 0.
std::string GenerationLimitCaption(int limit);

// The last row of a chart that was cut at WDesIterator::kMaxRows.
std::string TruncatedChartText();

} // namespace kinloom
