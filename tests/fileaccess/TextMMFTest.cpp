// Line navigation over CR, LF and CR LF texts, bounded by the end of the mapping.
#include "fileaccess/MMF.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::TempFile;

// Offsets of every line start reached from the first byte.
std::vector<long> LineStarts(const WTextMMF& text, bool skipBlank)
{
    std::vector<long> starts;
    const char* p = text.TextStart();
    // A walk can take at most one step per byte; more means a loop.
    for (long guard = 0; p && guard <= text.GetSize(); ++guard) {
        EXPECT_TRUE(text.Contains(p)) << "line start outside the text";
        starts.push_back(p - text.TextStart());
        p = text.NextLine(p, skipBlank);
    }
    return starts;
}

struct LineCase {
    const char* name;
    std::string bytes;
    bool skipBlank;
    std::vector<long> starts;
};

class NextLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(NextLineTest, ReachesExactlyTheseLineStarts)
{
    const LineCase& c = GetParam();
    TempFile file(c.bytes);
    WTextMMF text(file.Path());
    EXPECT_EQ(LineStarts(text, c.skipBlank), c.starts);
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, NextLineTest,
    ::testing::Values(
        LineCase{"LfNoFinalBreak", "0 HEAD\n1 X\n0 TRLR", false, {0, 7, 11}},
        LineCase{"LfFinalBreakIsNotALine", "0 HEAD\n0 TRLR\n", false, {0, 7}},
        LineCase{"CrOnly", "0 HEAD\r1 X\r0 TRLR\r", false, {0, 7, 11}},
        // Without skipBlank the LF of a CR LF pair starts an empty line.
        LineCase{"CrLf", "0 HEAD\r\n0 TRLR\r\n", false, {0, 7, 8, 15}},
        LineCase{"CrLfSkipBlank", "0 HEAD\r\n0 TRLR\r\n", true, {0, 8}},
        // Blank line, then a line indented by three spaces.
        LineCase{"SkipBlankReachesIndentedLine", "0 A\n\n   1 B", true, {0, 8}},
        LineCase{"OnlyBlanksAfterLastLine", "0 A\r\n \t\r\n  ", true, {0}},
        LineCase{"NoBreakAtAll", "0 HEAD", false, {0}},
        LineCase{"SingleBreak", "\n", false, {0}},
        LineCase{"EmptyLines", "\n\n\n", false, {0, 1, 2}},
        LineCase{"EmptyLinesSkipped", "\n\n\nX", true, {0, 3}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMMF, HelpersRefusePointersOutsideTheText)
{
    TempFile file("0 A\n0 B\n");
    WTextMMF text(file.Path());
    for (const char* p : {static_cast<const char*>(nullptr), text.TextEnd(), text.TextEnd() + 1,
                          text.TextStart() - 1}) {
        EXPECT_EQ(text.NextLine(p, false), nullptr);
        EXPECT_EQ(text.NextLine(p, true), nullptr);
        EXPECT_EQ(text.NextLevel0Line(p, false), nullptr);
    }
    // From the last byte (a break) there is no next line.
    EXPECT_EQ(text.NextLine(text.TextEnd() - 1, false), nullptr);
    EXPECT_EQ(text.NextLevel0Line(text.TextEnd() - 1, false), nullptr);
}

TEST(TextMMF, NextLevel0LineFindsOnlyZeroInTheFirstColumn)
{
    TempFile file(std::string("0 HEAD\n1 X\n  0 NOT\n0 @I1@ I\r0"));
    WTextMMF text(file.Path());
    const char* start = text.TextStart();
    std::vector<long> found;
    for (const char* p = text.NextLevel0Line(start, false); p; p = text.NextLevel0Line(p, false))
        found.push_back(p - start);
    // The header at offset 0 is not after a break; the indented 0 does not count;
    // a '0' that is the very last byte does.
    EXPECT_EQ(found, (std::vector<long>{19, 28}));
}

struct BreakCase {
    const char* name;
    std::string bytes;
    bool unix;
};

class UnixBreaksTest : public ::testing::TestWithParam<BreakCase> {};

TEST_P(UnixBreaksTest, FirstBreakDecides)
{
    TempFile file(GetParam().bytes);
    WTextMMF text(file.Path());
    EXPECT_EQ(text.HasUnixLineBreaks(), GetParam().unix);
    EXPECT_EQ(text.HasUnixLineBreaks(), GetParam().unix);  // cached answer is the same
}

INSTANTIATE_TEST_SUITE_P(
    Texts, UnixBreaksTest,
    ::testing::Values(BreakCase{"Lf", "0 HEAD\n0 TRLR\r\n", true},
                      BreakCase{"CrLf", "0 HEAD\r\n0 TRLR\n", false},
                      BreakCase{"Cr", "0 HEAD\r0 TRLR", false},
                      BreakCase{"None", "0 HEAD", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextMMF, WalksRealFilesLikeAPlainLineCount)
{
    KINLOOM_REQUIRE_TESTDATA();
    // CR LF and CR-only files of the shared data.
    for (const char* name : {"large/royal92.ged", "torture55/TGC551.ged", "torture55/TGC551LF.ged"}) {
        WTextMMF text(test::TestDataPath(name).string());
        const char* begin = text.TextStart();
        const char* end = text.TextEnd();
        // Counted directly: lines holding more than blanks, and '0' right after a break.
        long expectedLines = 0, expectedLevel0 = 0;
        bool blankSoFar = true;
        for (const char* p = begin; p <= end; ++p) {
            if (p == end || *p == '\r' || *p == '\n') {
                if (!blankSoFar) ++expectedLines;
                blankSoFar = true;
                continue;
            }
            if (*p != ' ' && *p != '\t') blankSoFar = false;
            if (p != begin && *p == '0' && (p[-1] == '\r' || p[-1] == '\n')) ++expectedLevel0;
        }
        long lines = 0;
        for (const char* p = begin; p; p = text.NextLine(p, true)) ++lines;
        long level0 = 0;
        for (const char* p = text.NextLevel0Line(begin, false); p; p = text.NextLevel0Line(p, false)) ++level0;
        EXPECT_EQ(lines, expectedLines) << name;
        EXPECT_EQ(level0, expectedLevel0) << name;
        EXPECT_GT(level0, 50) << name;
    }
}

} // namespace
} // namespace kinloom
