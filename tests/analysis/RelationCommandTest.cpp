// kinloom-cli relation: the built program on the royal families file.
#include "support/CliRun.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace kinloom::test {
namespace {

TEST(RelationCommandTest, RoyalFamilies)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::string royal = TestDataPath("large/royal92.ged").string();
    struct Case {
        const char* Reference;
        const char* Other;
        const char* Output;
    };
    const Case cases[] = {
        // Victoria and her father Edward Augustus.
        {"I1", "I133", "Relationship: Father\nCommon ancestor: \n"},
        {"#1", "#4", "Relationship: Son\nCommon ancestor: \n"},
        // Edward VII and his sister Alice: through their father Albert, walked first.
        {"I4", "I5", "Relationship: Sister\nCommon ancestor: Albert Augustus Charles // [I2]\n"},
        // Victoria and Albert were first cousins.
        {"I1", "I2", "Relationship: 1st Cousin\nCommon ancestor: Francis Frederick of_Saxe-Coburg // [I2448]\n"},
    };
    for (const Case& c : cases) {
        const CliRun r = RunCliWords({"relation", royal, c.Reference, c.Other});
        EXPECT_EQ(r.Exit, 0) << c.Reference << " " << c.Other;
        EXPECT_EQ(r.Out, c.Output) << c.Reference << " " << c.Other;
    }

    const CliRun json = RunCliWords({"relation", royal, "I4", "I1", "--format", "json"});
    EXPECT_EQ(json.Exit, 0);
    EXPECT_EQ(json.Out,
              "{\"reference\":{\"index\":4,\"name\":\"Edward_VII /Wettin/ [I4]\"},"
              "\"other\":{\"index\":1,\"name\":\"Victoria /Hanover/ [I1]\"},\"relationship\":\"Mother\","
              "\"commonAncestor\":{\"index\":1,\"name\":\"Victoria /Hanover/ [I1]\"},"
              "\"referenceGenerations\":1,\"otherGenerations\":0}\n");

    EXPECT_EQ(RunCliWords({"relation", royal, "I1", "NOBODY"}).Exit, 1);
    EXPECT_EQ(RunCliWords({"relation", royal, "I1"}).Exit, 2);
}

} // namespace
} // namespace kinloom::test
