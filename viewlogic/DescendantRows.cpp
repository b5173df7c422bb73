/*
 * Composes the texts around a descendants chart: a row's name column, the column title, the
 * generation caption and the closing row. DescendantNameText joins the very pieces that
 * DescendantNamePieces returns, so the plain text and the drawn row cannot drift apart.
 */
#include "viewlogic/DescendantRows.h"

#include "model/ABSCollection.h"
#include "model/FormatCount.h"

namespace kinloom {

// Generations are stored from 0 and shown from 1. A repeated person gets the mark in place of any
// spouse. Generation 1 with marriage 2 of 3 reads "2 - ", the person, " + ", then the spouse with
// " [2 of 3]".
std::vector<WDesPiece> DescendantNamePieces(const WABSCollection& collection, const WDesRecord& row)
{
    std::vector<WDesPiece> pieces;
    pieces.push_back({WDesPiece::Plain, std::to_string(row.Generation + 1) + " - ", 0});
    pieces.push_back({WDesPiece::Person, collection.GetIndividualDisplayName(row.Individual), row.Individual});
    if (row.Repeated) {
        pieces.push_back({WDesPiece::Plain, " ", 0});
        pieces.push_back({WDesPiece::Duplicated, "(DUPLICATED)", 0});
    } else if (row.MarriageNumber > 0 && row.Spouse != 0) {
        pieces.push_back({WDesPiece::Plain, " + ", 0});
        std::string spouse = collection.GetIndividualDisplayName(row.Spouse);
        if (row.MarriageCount > 1)
            spouse += " [" + std::to_string(row.MarriageNumber) + " of " + std::to_string(row.MarriageCount) + "]";
        pieces.push_back({WDesPiece::Person, std::move(spouse), row.Spouse});
    }
    return pieces;
}

std::string DescendantNameText(const WABSCollection& collection, const WDesRecord& row)
{
    std::string text;
    for (const WDesPiece& piece : DescendantNamePieces(collection, row)) text += piece.Text;
    return text;
}

// Without a chart the title is a bare zero; a negative count is shown as 0.
std::string DescendantsTitle(const WDesIterator* chart)
{
    if (!chart) return "Descendants (0)";
    const int count = chart->GetDescendantCount();
    return "Descendants (" + FormatCount(count < 0 ? 0 : count) + " individuals)";
}

std::string GenerationLimitCaption(int limit)
{
    return limit == 0 ? "Show ALL Generations" : "Show " + std::to_string(limit) + " Generations";
}

std::string TruncatedChartText()
{
    return "... the chart stops here: it would be longer than " + FormatCount(WDesIterator::kMaxRows) +
           " rows";
}

} // namespace kinloom
