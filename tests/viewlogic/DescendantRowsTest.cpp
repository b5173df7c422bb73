// The name column of the descendants chart: pieces, marks and captions.
#include "viewlogic/DescendantRows.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Builds a small in-memory family, walks a WDesIterator over it by row number and checks the name
// text and pieces made from each WDesRecord; the root's two marriages share one child, so a single
// chart covers a repeated person, a spouse on each line and the duplicate mark.
TEST(DescendantRowsTest, PiecesForMarriagesRepeatsAndLoners)
{
    MemoryCollection file;
    const int root = file.Person("Rob /R/").Male();
    const int w1 = file.Person("Wyn /A/").Female();
    const int w2 = file.Person("Wil /B/").Female();
    const int kid = file.Person("Kip /R/");
    file.Family(root, w1).Child(kid);
    file.Family(root, w2).Child(kid);  // the child of both marriages
    WDesIterator chart;
    chart.SetCollection(&file);
    ASSERT_TRUE(chart.Start(root, 0, false));
    std::vector<std::string> texts;
    WDesRecord row;
    // Rows count from 1, and the first GetRow that returns false ends the loop, so a surplus row
    // would also fail the comparison.
    for (int p = 1; chart.GetRow(p, row); ++p) texts.push_back(DescendantNameText(file, row));
    const std::vector<std::string> expected = {
        "1 - Rob /R/ [I1] + Wyn /A/ [I2] [1 of 2]",
        "2 - Kip /R/ [I4]",
        "1 - Rob /R/ [I1] + Wil /B/ [I3] [2 of 2]",
        "2 - Kip /R/ [I4] (DUPLICATED)",
    };
    EXPECT_EQ(texts, expected);
    EXPECT_EQ(DescendantsTitle(&chart), "Descendants (1 individuals)");
    EXPECT_EQ(DescendantsTitle(nullptr), "Descendants (0)");

    // Row 4 is Kip's second appearance, hence the extra piece.
    chart.GetRow(4, row);
    const auto pieces = DescendantNamePieces(file, row);
    ASSERT_EQ(pieces.size(), 4u);
    EXPECT_EQ(pieces[1].Style, WDesPiece::Person);
    EXPECT_EQ(pieces[1].Individual, kid);
    EXPECT_EQ(pieces[3].Style, WDesPiece::Duplicated);
    chart.GetRow(1, row);
    EXPECT_EQ(DescendantNamePieces(file, row)[3].Individual, w1);
}

} // namespace
} // namespace kinloom::test
