// Read-only mappings: opening failures, the stream interface and the zero tail.
#include "fileaccess/MMF.h"
#include "text/Error.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloom {
namespace {

using test::TempDir;
using test::TempFile;

std::string FileError(const std::string& name)
{
    return "Error using the file " + name +
           "\r\nPlease check that this file is not being used by another application.";
}

std::string OpenError(const std::string& path)
{
    try {
        WTextMMF text(path);
    } catch (const WError& e) {
        return e.what();
    }
    return "(opened)";
}

TEST(MMFOpen, FilesThatCannotBeMappedGiveTheFileMessage)
{
    TempDir dir;
    TempFile empty("");
    const std::string missing = (dir.Path() / "missing.ged").string();
    const std::string folder = dir.Path().string();
    const std::string fifo = (dir.Path() / "pipe.ged").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

    // A FIFO must be refused, not block the open waiting for a writer.
    for (const std::string& path : {missing, empty.Path(), folder, fifo})
        EXPECT_EQ(OpenError(path), FileError(path)) << path;
}

TEST(MMFOpen, UnreadableFileGivesTheFileMessage)
{
    if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
    TempFile file("0 HEAD\n");
    ASSERT_EQ(chmod(file.Path().c_str(), 0), 0);
    EXPECT_EQ(OpenError(file.Path()), FileError(file.Path()));
}

TEST(MMFReadOnly, StreamInterfaceStaysInsideTheFile)
{
    TempFile file("0123456789");
    WMMFReadOnly mmf(file.Path());
    EXPECT_EQ(mmf.GetSize(), 10);
    EXPECT_FALSE(mmf.IsInMemory());
    EXPECT_FALSE(mmf.IsTemporary());
    EXPECT_EQ(mmf.GetFileName(), file.Path());
    EXPECT_EQ(std::string(mmf.GetBase(), 10), "0123456789");

    char buf[16] = {};
    EXPECT_EQ(mmf.Seek(7, 0), 7);
    EXPECT_EQ(mmf.Read(buf, 16), 3);  // cut at the end
    EXPECT_EQ(std::string(buf, 3), "789");
    EXPECT_EQ(mmf.Read(buf, 1), 0);   // at the end

    EXPECT_EQ(mmf.Seek(-3, 2), 7);
    EXPECT_EQ(mmf.Seek(-2, 1), 5);
    EXPECT_EQ(mmf.Seek(100, 9), 5);   // unknown origin leaves the position
    EXPECT_EQ(mmf.Seek(INT64_MAX, 1), 5);  // so does an overflowing offset
    EXPECT_EQ(mmf.ReadData(buf, 2), 2);
    EXPECT_EQ(std::string(buf, 2), "56");

    EXPECT_EQ(mmf.Seek(-1, 0), -1);
    EXPECT_EQ(mmf.Read(buf, 2), 0);   // negative position reads nothing
    mmf.Seek(0, 0);
    EXPECT_EQ(mmf.Read(buf, -1), 0);
    EXPECT_EQ(mmf.Seek(20, 0), 20);
    EXPECT_EQ(mmf.Read(buf, 1), 0);   // past the end

    // The mapping is read-only: a write changes nothing and does not fault.
    mmf.Seek(0, 0);
    EXPECT_EQ(mmf.Write("xx", 2), 0);
    EXPECT_EQ(std::string(mmf.GetBase(), 2), "01");
    EXPECT_EQ(mmf.GetSize(), 10);
}

TEST(MMFReadOnly, ByteAfterTheEndReadsZeroEvenForAWholePage)
{
    // A file that fills its last page exactly gets an extra zero page.
    const long page = sysconf(_SC_PAGESIZE);
    for (long size : {1L, page - 1, page, 2 * page}) {
        TempFile file(std::string(static_cast<std::size_t>(size), 'x'));
        WTextMMF text(file.Path());
        ASSERT_EQ(text.TextEnd() - text.TextStart(), size);
        EXPECT_EQ(*text.TextEnd(), '\0') << size;
    }
}

TEST(MMFReadOnly, FileOver4GiBIsAddressedWith64BitOffsets)
{
    // A sparse file: 5 GiB of address space, a few bytes of disk.
    TempDir dir;
    const std::string path = (dir.Path() / "big.ged").string();
    const std::int64_t at = (std::int64_t{9} << 29) + 3;  // 4.5 GiB + 3
    const std::string tail = "1 X\r\n0 TRLR\r\n";
    int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ASSERT_GE(fd, 0);
    const bool written = pwrite(fd, tail.data(), tail.size(), at) == static_cast<ssize_t>(tail.size()) &&
                         ftruncate(fd, std::int64_t{5} << 30) == 0;
    close(fd);
    if (!written) GTEST_SKIP() << "the temporary folder cannot hold a sparse 5 GiB file";

    WTextMMF text(path);
    EXPECT_EQ(text.GetSize(), std::int64_t{5} << 30);
    const char* line = text.PtrAt(at);
    const char* level0 = text.NextLevel0Line(line, false);
    ASSERT_NE(level0, nullptr);
    EXPECT_EQ(level0 - text.TextStart(), at + 5);
    EXPECT_EQ(std::string(level0, 6), "0 TRLR");
    EXPECT_EQ(text.NextLine(level0, true), text.PtrAt(at + 13));  // zeros after the last break
    text.Seek(at + 5, 0);
    char buf[6];
    EXPECT_EQ(text.Read(buf, 6), 6);
    EXPECT_EQ(std::string(buf, 6), "0 TRLR");
}

TEST(MMFReadOnly, MapsARealFileByteForByte)
{
    KINLOOM_REQUIRE_TESTDATA();
    const auto path = test::TestDataPath("large/royal92.ged");
    WMMFReadOnly mmf(path.string());
    ASSERT_EQ(mmf.GetSize(), static_cast<std::int64_t>(std::filesystem::file_size(path)));
    FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    std::string bytes(static_cast<std::size_t>(mmf.GetSize()), '\0');
    ASSERT_EQ(std::fread(bytes.data(), 1, bytes.size(), f), bytes.size());
    std::fclose(f);
    EXPECT_EQ(std::memcmp(mmf.GetBase(), bytes.data(), bytes.size()), 0);
}

} // namespace
} // namespace kinloom
