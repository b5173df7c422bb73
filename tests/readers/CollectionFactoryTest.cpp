// The reader factory: choosing a reader by extension and version bytes, and
// the exact texts shown when no reader can be made.
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>

namespace kinloom {
namespace {

using test::TempFile;

TEST(CollectionFactory, FileTypeByExtension)
{
    // The lookup is case-sensitive: ".GED" gives 0, the same as an unknown or empty extension, so
    // a caller has to lower-case the extension first.
    const std::pair<const char*, int> cases[] = {
        {".ged", 1}, {".sub", 1}, {".xxx", 1}, {".paf", 2}, {".ftw", 4}, {".fbk", 4},
        {".tmg", 5}, {".pjc", 6}, {".rmg", 7}, {".fdb", 0}, {".txt", 0}, {"", 0}, {".GED", 0},
    };
    for (const auto& [ext, type] : cases) EXPECT_EQ(FileTypeFromExtension(ext), type) << ext;
}

TEST(CollectionFactory, ExtensionIsLowerCasedAndTakenFromTheFileName)
{
    // ".GED" itself maps to 0 in the lookup, so getting a GEDCOM collection here shows that
    // CreateCollection lower-cases the extension before looking it up.
    TempFile upper("0 HEAD\n0 @I1@ INDI\n0 TRLR\n", ".GED");
    WCreateResult result = CreateCollection(upper.Path());
    ASSERT_NE(result.Collection, nullptr) << result.ErrorText;
    EXPECT_EQ(result.ErrorText, "");
    EXPECT_EQ(result.Collection->GetFileType(), kFileTypeGEDCOM);
    ASSERT_TRUE(result.Collection->Load(SilentProgress()));
    EXPECT_EQ(result.Collection->GetIndividualCount(), 1);

    TempFile fdb("0 HEAD\n", ".fdb");
    result = CreateCollection(fdb.Path());
    EXPECT_EQ(result.Collection, nullptr);
    EXPECT_EQ(result.ErrorText, "Unknown file format");
    // The same file again gives the same message.
    EXPECT_EQ(CreateCollection(fdb.Path()).ErrorText, "Unknown file format");

    TempFile noExtension("0 HEAD\n", "");
    EXPECT_EQ(CreateCollection(noExtension.Path()).ErrorText, "Unknown file format");
    // An explicit type overrides the extension.
    EXPECT_NE(CreateCollection(fdb.Path(), kFileTypeGEDCOM).Collection, nullptr);
}

TEST(CollectionFactory, Utf16FilesAreRefusedWithTheUnicodeMessage)
{
    // The explicit length 8 keeps the embedded zero bytes, which would otherwise end the string.
    // The literals are split before "0" because a hex or octal escape would swallow that digit.
    const std::string texts[] = {
        std::string("\xFF\xFE" "0\0 \0H\0", 8),  // little-endian with a byte-order mark
        std::string("\xFE\xFF\0" "0\0 \0H", 8),  // big-endian with a byte-order mark
        std::string("0\0 \0H\0E\0", 8),          // little-endian without a mark
        std::string("\0" "0\0 \0H\0E", 8),       // big-endian without a mark
    };
    for (const std::string& text : texts) {
        TempFile file(text);
        WCreateResult result = CreateCollection(file.Path());
        EXPECT_EQ(result.Collection, nullptr);
        EXPECT_EQ(result.ErrorText, "Error: Cannot read unicode GEDCOM file\r" + file.Path());
        EXPECT_TRUE(IsUnicodeFile(file.Path()));
    }
    // The three-byte UTF-8 mark is not taken for UTF-16, so the file still gets a reader.
    TempFile utf8("\xEF\xBB\xBF" "0 HEAD\n");
    EXPECT_FALSE(IsUnicodeFile(utf8.Path()));
    EXPECT_NE(CreateCollection(utf8.Path()).Collection, nullptr);
    // One byte is too short to show a mark or a zero-byte pattern. That file and a missing one
    // both answer false instead of throwing.
    TempFile tiny("0");
    EXPECT_FALSE(IsUnicodeFile(tiny.Path()));
    EXPECT_FALSE(IsUnicodeFile("/nonexistent/file.ged"));
}

TEST(CollectionFactory, MissingOrEmptyGedcomFileGivesTheFileMessage)
{
    const std::string missing = "/nonexistent/folder/file.ged";
    TempFile empty("");
    // Both cases throw from CreateCollection itself, before any Load, whereas an unknown format
    // comes back as a null collection with ErrorText. FAIL returns from the test, so if the first
    // path does not throw, the second is not tried.
    for (const std::string& path : {missing, empty.Path()}) {
        try {
            CreateCollection(path);
            FAIL() << path;
        } catch (const WError& e) {
            EXPECT_EQ(std::string(e.what()), "Error using the file " + path +
                                                 "\r\nPlease check that this file is not being used by another "
                                                 "application.");
        }
    }
}

TEST(CollectionFactory, PafVersionFromTheVersionFields)
{
    // "300" and "400" are read from bytes 8 to 11, including the closing zero. "500" stands in
    // bytes 4 to 7 and counts with "PAF" at byte 8; "400" in that place does not. The result 1
    // means no known version.
    const std::pair<std::string, int> cases[] = {
        {std::string("\0\0\0\0" "xxxx" "300\0", 12), 300},
        {std::string("\0\0\0\0" "xxxx" "400\0", 12), 400},
        {std::string("\0\0\0\0" "500\0" "PAF\0", 12), 500},
        {std::string("\0\0\0\0" "400\0" "PAF\0", 12), 1},
        {std::string("\0\0\0\0" "xxxx" "3000", 12), 1},   // four characters, not "300"
        {std::string("\0\0\0\0" "xxxx" "30", 10), 1},     // shorter than 12 bytes
        {std::string(), 1},
    };
    for (const auto& [bytes, version] : cases) {
        TempFile file(bytes, ".paf");
        EXPECT_EQ(DetectPAFVersion(file.Path()), version);
    }
    EXPECT_EQ(DetectPAFVersion("/nonexistent/file.paf"), 1);
}

TEST(CollectionFactory, UnknownPafVersionGivesThePafMessage)
{
    // Three bytes cannot hold the version fields, so detection gives 1 and the factory returns its
    // message without throwing.
    TempFile shortFile("PAF", ".paf");
    WCreateResult result = CreateCollection(shortFile.Path());
    EXPECT_EQ(result.Collection, nullptr);
    EXPECT_EQ(result.ErrorText, "Unknown PAF file format");
}

} // namespace
} // namespace kinloom
