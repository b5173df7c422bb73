// The growable append buffer: header, heap-to-memory move, geometric growth,
// temporary buffers and the stream rules for bad positions.
#include "fileaccess/MMF.h"
#include "text/Error.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>


namespace kinloom {
namespace {

std::uint32_t HeaderWord(const WVersionMMF& buf, int offset)
{
    std::uint32_t v;
    std::memcpy(&v, buf.PtrAt(offset), 4);
    return v;
}

// Points the temporary folder elsewhere for one test.
class ScopedTmpDir {
public:
    explicit ScopedTmpDir(const std::string& dir)
    {
        if (const char* old = std::getenv("TMPDIR")) old_ = old, hadOld_ = true;
        setenv("TMPDIR", dir.c_str(), 1);
    }
    ~ScopedTmpDir()
    {
        if (hadOld_)
            setenv("TMPDIR", old_.c_str(), 1);
        else
            unsetenv("TMPDIR");
    }
private:
    std::string old_;
    bool hadOld_ = false;
};

TEST(VersionMMF, NewBufferHoldsOnlyTheHeader)
{
    WVersionMMF buf("", 2048, 16384);
    EXPECT_TRUE(buf.IsInMemory());
    EXPECT_TRUE(buf.IsTemporary());
    EXPECT_EQ(buf.GetUsedSize(), 8);
    EXPECT_EQ(HeaderWord(buf, 0), 1u);
    EXPECT_EQ(HeaderWord(buf, 4), 8u);

    EXPECT_EQ(buf.AppendString("abc"), 8);  // offset of the data
    EXPECT_EQ(buf.Append("de", 2), 11);
    EXPECT_EQ(buf.GetUsedSize(), 13);
    EXPECT_EQ(HeaderWord(buf, 4), 13u);
    EXPECT_EQ(std::string(buf.PtrAt(8), 5), "abcde");

    buf.Reset();
    EXPECT_EQ(buf.GetUsedSize(), 8);
    EXPECT_EQ(HeaderWord(buf, 4), 8u);
}

TEST(VersionMMF, StaysOnTheHeapUntilARequestPlusGrowByReaches64K)
{
    // 49,151 + 16,384 = 65,535 still fits the heap; 49,152 does not.
    const std::vector<char> data(49152 - 8, 'q');
    WVersionMMF below("", 2048, 16384);
    below.Append(data.data(), static_cast<std::int64_t>(data.size()) - 1);
    EXPECT_TRUE(below.IsInMemory());
    EXPECT_EQ(below.GetUsedSize(), 49151);

    WVersionMMF at("", 2048, 16384);
    at.Append(data.data(), 1000);
    EXPECT_TRUE(at.IsInMemory());
    at.Append(data.data() + 1000, static_cast<std::int64_t>(data.size()) - 1000);
    EXPECT_FALSE(at.IsInMemory());
    EXPECT_EQ(at.GetUsedSize(), 49152);
    EXPECT_EQ(HeaderWord(at, 0), 1u);
    EXPECT_EQ(HeaderWord(at, 4), 49152u);
    EXPECT_EQ(std::string(at.PtrAt(8), data.size()), std::string(data.begin(), data.end()));
}

TEST(VersionMMF, ElementwiseGrowthKeepsContentsAndIsGeometric)
{
    WVersionMMF buf("", 2048, 16384);
    std::set<std::int64_t> capacities;
    const std::int32_t n = 1 << 20;  // 4 MiB of int32
    for (std::int32_t i = 0; i < n; ++i) {
        buf.Append(&i, 4);
        capacities.insert(buf.GetCapacity());
    }
    EXPECT_FALSE(buf.IsInMemory());
    EXPECT_EQ(buf.GetUsedSize(), 8 + std::int64_t(n) * 4);
    for (std::int32_t i = 0; i < n; ++i) {
        std::int32_t v;
        std::memcpy(&v, buf.PtrAt(8 + std::int64_t(i) * 4), 4);
        ASSERT_EQ(v, i) << "element " << i;
    }
    // Steps of 16 KB would remap about 250 times here; doubling needs about a dozen.
    EXPECT_LT(capacities.size(), 20u);
}

TEST(VersionMMF, AppendZerosOverwritesOldData)
{
    WVersionMMF buf("", 2048, 16384);
    buf.AppendString("stale");
    buf.Reset();
    EXPECT_EQ(buf.AppendZeros(5), 8);
    EXPECT_EQ(std::string(buf.PtrAt(8), 5), std::string(5, '\0'));
    EXPECT_EQ(buf.AppendZeros(0), 13);
    EXPECT_EQ(buf.AppendZeros(-4), 13);
    // Large enough to move into a file on the way.
    EXPECT_EQ(buf.AppendZeros(200000), 13);
    EXPECT_FALSE(buf.IsInMemory());
    EXPECT_EQ(buf.GetUsedSize(), 200013);
}

TEST(VersionMMF, BadPositionsAndCountsWriteNothing)
{
    WVersionMMF buf("", 2048, 16384);
    buf.AppendString("abcdef");
    const std::int64_t size = buf.GetSize();
    buf.Seek(-5, 0);
    EXPECT_EQ(buf.Write("zz", 2), -5);  // returns the (bad) position, writes nothing
    buf.Seek(8, 0);
    EXPECT_EQ(buf.Write("zz", -1), 8);
    EXPECT_EQ(buf.GetSize(), size);
    EXPECT_EQ(std::string(buf.PtrAt(8), 6), "abcdef");

    // Write returns where it wrote, and a write past the end extends Size.
    buf.Seek(2048, 0);
    EXPECT_EQ(buf.Write("x", 1), 2048);
    EXPECT_EQ(buf.GetSize(), 2049);
    char c = 0;
    EXPECT_EQ(buf.Read(&c, 1), 0);  // at the end
    buf.Seek(-1, 2);
    EXPECT_EQ(buf.Read(&c, 1), 1);
    EXPECT_EQ(c, 'x');
}

TEST(VersionMMF, TemporaryBufferLeavesNothingInTheFolder)
{
    test::TempDir dir;
    ScopedTmpDir scoped(dir.Path().string());
    {
        WVersionMMF buf("", 2048, 16384);
        const std::vector<char> block(100000, 'k');
        buf.Append(block.data(), static_cast<std::int64_t>(block.size()));
        ASSERT_FALSE(buf.IsInMemory());
        EXPECT_EQ(buf.GetFileName().rfind(dir.Path().string(), 0), 0u);
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
        EXPECT_EQ(buf.PtrAt(8)[99999], 'k');
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
}

TEST(VersionMMF, MemoryThatCannotBeMappedGivesTheFileMessage)
{
    // 2^60 bytes lie beyond any address space, so every mapping of them fails.
    const std::int64_t huge = std::int64_t{1} << 60;
    const std::string expected = "Error using the file " + std::filesystem::temp_directory_path().string() +
                                 "/kinloom-XXXXXX\r\nPlease check that this file is not being used by another application.";
    auto errorOf = [](auto&& action) {
        try {
            action();
        } catch (const WError& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    // Created straight into mapped memory.
    EXPECT_EQ(errorOf([&] { WVersionMMF big("", huge, 16384); }), expected);

    // Moved from the heap: the heap buffer stays intact after the failed move.
    WVersionMMF small("", 2048, 16384);
    small.AppendString("kept");
    EXPECT_EQ(errorOf([&] { small.AppendZeros(huge); }), expected);
    EXPECT_TRUE(small.IsInMemory());
    EXPECT_EQ(small.GetUsedSize(), 12);
    EXPECT_EQ(std::string(small.PtrAt(8), 4), "kept");

    // Grown in place: the old mapping and its contents stay as they were.
    const std::vector<char> block(70000, 'z');
    small.Append(block.data(), static_cast<std::int64_t>(block.size()));
    ASSERT_FALSE(small.IsInMemory());
    const std::int64_t capacity = small.GetCapacity();
    EXPECT_EQ(errorOf([&] { small.AppendZeros(huge); }), expected);
    EXPECT_EQ(small.GetCapacity(), capacity);
    EXPECT_EQ(small.GetUsedSize(), 12 + 70000);
    EXPECT_EQ(std::string(small.PtrAt(8), 5), "keptz");
    EXPECT_EQ(small.PtrAt(8)[4 + 69999], 'z');
    // And it still grows afterwards.
    small.AppendZeros(1 << 20);
    EXPECT_EQ(small.GetUsedSize(), 12 + 70000 + (1 << 20));
}

TEST(VersionMMF, NamedBufferIsWrittenToItsFile)
{
    test::TempDir dir;
    const std::string path = (dir.Path() / "kept.bin").string();
    {
        WVersionMMF buf(path, 2048, 16384);
        EXPECT_FALSE(buf.IsTemporary());
        buf.AppendString("named");
    }
    WMMFReadOnly back(path);
    EXPECT_EQ(std::string(back.PtrAt(8), 5), "named");
}

} // namespace
} // namespace kinloom
