// Column names: every kind has one stable, distinct name that reads back to
// it; lists mix names and numbers; a mistyped name gets the nearest names.
#include "analysis/Attrib.h"
#include "analysis/KindNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

// Checks the name lookups against each other, with 0 standing for no kind throughout. One test
// walks kinds 1 to kAttribKindCount and reads each name back, the next feeds single texts to
// FindAttribKind. ParseAttribKindList then answers through its two out-parameters, the kinds or
// the error's Piece and Nearest. NearestNames is tried on a short list of its own, so its ranking
// is checked apart from the real names.
TEST(KindNames, EveryKindHasADistinctNameThatReadsBack)
{
    std::set<std::string> seen;
    for (int kind = 1; kind <= kAttribKindCount; ++kind) {
        const std::string name = GetAttribName(kind);
        ASSERT_FALSE(name.empty()) << kind;
        // With no digits allowed, a name can never be mistaken for a kind number.
        EXPECT_EQ(name.find_first_not_of("abcdefghijklmnopqrstuvwxyz-"), std::string::npos) << name;
        EXPECT_TRUE(seen.insert(name).second) << "two kinds named " << name;
        EXPECT_EQ(FindAttribKind(name), kind) << name;
        EXPECT_EQ(FindAttribKind(std::to_string(kind)), kind);
    }
    EXPECT_EQ(GetAttribName(0), "");
    EXPECT_EQ(GetAttribName(kAttribKindCount + 1), "");
}

TEST(KindNames, NamesAndNumbersAsTyped)
{
    // The whole text must be a number, so "10x" and " 10" give 0, and 99999999999, too big for a
    // 32-bit int, must not wrap round to some kind.
    const struct {
        const char* Text;
        int Kind;
    } cases[] = {
        {"birth-date", 10}, {"Birth-Date", 10}, {"birth_date", 10}, {"surname", 4}, {"ancestors", 27},
        {"10", 10},         {"68", 68},         {"0", 0},           {"69", 0},      {"-1", 0},
        {"", 0},            {"10x", 0},         {" 10", 0},         {"birthdate", 0}, {"99999999999", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(FindAttribKind(c.Text), c.Kind) << '"' << c.Text << '"';
}

TEST(KindNames, ListsMixNamesAndNumbersAndStopAtTheFirstMistake)
{
    // Both results are reused by every call below: the four kinds read here must be gone after the
    // first mistake, and the names suggested for "surnam" after "1,,2".
    std::vector<int> kinds;
    WKindListError error;
    ASSERT_TRUE(ParseAttribKindList("index,4,birth-date,Death-Place", kinds, error));
    EXPECT_EQ(kinds, (std::vector<int>{1, 4, 10, 15}));

    const struct {
        const char* Text;
        const char* Piece;
        const char* FirstNearest;  // "" when nothing is near
    } mistakes[] = {
        {"index,brith-date", "brith-date", "birth-date"},
        {"surnam", "surnam", "surname"},
        {"1,,2", "", ""},
        {"1,", "", ""},
        {"", "", ""},
        {"1,0", "0", ""},
        {"4,xyzzy", "xyzzy", ""},
        {"4,sealed", "sealed", "lds-sealed-to-spouse"},
    };
    for (const auto& m : mistakes) {
        EXPECT_FALSE(ParseAttribKindList(m.Text, kinds, error)) << m.Text;
        EXPECT_TRUE(kinds.empty()) << m.Text;
        EXPECT_EQ(error.Piece, m.Piece) << m.Text;
        if (*m.FirstNearest) {
            ASSERT_FALSE(error.Nearest.empty()) << m.Text;
            EXPECT_EQ(error.Nearest.front(), m.FirstNearest) << m.Text;
        } else {
            // The text after << is evaluated only when the check fails, so front() is never called
            // on an empty list.
            EXPECT_TRUE(error.Nearest.empty()) << m.Text << ": " << error.Nearest.front();
        }
    }
}

TEST(KindNames, NearestNamesPreferPartsThenSpelling)
{
    const std::vector<std::string> names = {"birth-date", "birth-place", "death-date", "surname", "surname-given"};
    EXPECT_EQ(NearestNames("brith-date", names), (std::vector<std::string>{"birth-date"}));
    // A part of several names: the shorter first.
    EXPECT_EQ(NearestNames("SURNAME", names), (std::vector<std::string>{"surname", "surname-given"}));
    EXPECT_EQ(NearestNames("date", names, 1), (std::vector<std::string>{"birth-date"}));
    EXPECT_EQ(NearestNames("surnmae", names, 1), (std::vector<std::string>{"surname"}));  // a swap is one slip
    EXPECT_TRUE(NearestNames("zz", names).empty());
    // An empty text is part of every name, yet it must suggest none.
    EXPECT_TRUE(NearestNames("", names).empty());
}

} // namespace
} // namespace kinloom
