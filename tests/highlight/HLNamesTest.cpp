// Condition names and option forms, and combinations written with names.
#include "highlight/HLCatalog.h"
#include "highlight/HLNames.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace kinloom {
namespace {

// Checks the highlight name tables from both sides and then the resolver built on them. The first
// test walks the whole range of kinds, turning each number into a name and back, so a missing,
// duplicate or unfindable name shows up with its number. The others feed ResolveCombination typed
// text and compare either the numbered form or the error message and its nearest names.
TEST(HLNames, EveryConditionKindHasADistinctNameAndEveryOptionAForm)
{
    std::set<std::string> seen;
    for (int kind = 1; kind <= kConditionKindCount; ++kind) {
        const std::string name = GetConditionName(kind);
        // Kinds 1 and 101 are gaps in the numbering: they have no name, and their digits are not
        // accepted either.
        if (kind == 1 || kind == 101) {
            EXPECT_EQ(name, "") << kind;
            EXPECT_EQ(FindConditionKind(std::to_string(kind)), 0) << kind;
            continue;
        }
        ASSERT_FALSE(name.empty()) << kind;
        EXPECT_TRUE(seen.insert(name).second) << "two kinds named " << name;
        EXPECT_EQ(FindConditionKind(name), kind) << name;
        // An option form must exist exactly when the kind takes options, so the two tables cannot
        // drift apart.
        EXPECT_EQ(GetOptionForm(kind).empty(), GetOptionCount(kind) == 0) << kind;
    }
    EXPECT_EQ(ConditionNames().size(), seen.size());
    // Lookup ignores case and takes an underscore for a hyphen.
    EXPECT_EQ(FindConditionKind("No_Father"), 15);
    EXPECT_EQ(FindConditionKind("114"), 0);
    // The LDS status words come from the ordinance's own list.
    EXPECT_NE(GetOptionForm(90).find("6 DNS, 7 DNS/CAN"), std::string::npos) << GetOptionForm(90);
    EXPECT_NE(GetOptionForm(87).find("5 CHILD"), std::string::npos) << GetOptionForm(87);
}

// A leading minus survives the translation, a leading plus is dropped, and text already in numbers
// comes back unchanged.
TEST(HLNames, CombinationsWithNamesBecomeNumbers)
{
    const struct {
        const char* Typed;
        const char* Numbered;
    } cases[] = {
        {"no-birth-date;A;-sex:M", "2;A;-17:M"},
        {"2;A;-17:M", "2;A;-17:M"},
        {"+no-father", "15"},
        {"ancestors-of:17^2;O;surname:3Smi", "21:17^2;O;29:3Smi"},
        {"birth-date:ABT 1850", "39:ABT 1850"},
        {"note-text:1a:b", "19:1a:b"},  // a second ":" stays with the option
    };
    for (const auto& c : cases) {
        std::string numbered;
        WCombinationError error;
        EXPECT_TRUE(ResolveCombination(c.Typed, numbered, error)) << c.Typed << ": " << error.Message;
        EXPECT_EQ(numbered, c.Numbered) << c.Typed;
    }
}

TEST(HLNames, MistakesInACombinationAreNamed)
{
    const struct {
        const char* Typed;
        const char* Message;
        const char* FirstNearest;
    } cases[] = {
        {"", "the combination is empty", ""},
        {"2;A", "the combination ends with a connector", ""},
        {"2;A;;O;3", "condition 2 of the combination is empty", ""},
        {"2;X;3", "\"X\" is not a connector (A for AND, O for OR)", ""},
        {"2;A;999", "\"999\" is not a condition kind (2..113, not 101)", ""},
        {"-101", "\"-101\" is not a condition kind (2..113, not 101)", ""},
        {"no-fathr", "\"no-fathr\" is not a condition name", "no-father"},
        {"-brith-date:1900", "\"-brith-date:1900\" is not a condition name", "birth-date"},
        {"2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2;A;2", "Error: Too many high lighting options", ""},
    };
    for (const auto& c : cases) {
        std::string numbered;
        WCombinationError error;
        EXPECT_FALSE(ResolveCombination(c.Typed, numbered, error)) << c.Typed;
        // rfind from position 0 is a prefix test, so a message may go on after the expected words.
        EXPECT_EQ(error.Message.rfind(c.Message, 0), 0u) << c.Typed << ": " << error.Message;
        // Rows with an empty FirstNearest make no demand on the suggestions.
        if (*c.FirstNearest) {
            ASSERT_FALSE(error.Nearest.empty()) << c.Typed;
            EXPECT_EQ(error.Nearest.front(), c.FirstNearest) << c.Typed;
        }
    }
}

} // namespace
} // namespace kinloom
