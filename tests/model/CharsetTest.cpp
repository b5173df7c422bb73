#include "model/Charset.h"

#include <gtest/gtest.h>

namespace kinloom {
namespace {

TEST(Charset, Windows1252RoundTripsThroughUtf8)
{
    std::string all;
    for (int c = 1; c < 256; ++c) all += static_cast<char>(c);
    EXPECT_EQ(Utf8ToWindows1252(Windows1252ToUtf8(all)), all);
}

TEST(Charset, SpecialRangeAndUnmappable)
{
    EXPECT_EQ(Windows1252ToUtf8("\x80"), "\xE2\x82\xAC");   // euro sign
    EXPECT_EQ(Windows1252ToUtf8("\xE9"), "\xC3\xA9");       // e acute
    EXPECT_EQ(UnicodeToWindows1252(0x0152), '\x8C');        // OE ligature
    EXPECT_EQ(UnicodeToWindows1252(0x4E2D), '?');           // CJK has no code-page byte
}

TEST(Charset, MalformedUtf8BecomesQuestionMarks)
{
    EXPECT_EQ(Utf8ToWindows1252("a\xC3"), "a?");            // cut by the end of the text
    EXPECT_EQ(Utf8ToWindows1252("\x80z"), "?z");            // stray continuation byte
}

} // namespace
} // namespace kinloom
