// A file cut short on disk under a read-only mapping: reads of the lost pages
// give zeros instead of SIGBUS, and the mapping says that it changed.
#include "fileaccess/MMF.h"
#include "fileaccess/MappingGuard.h"
#include "text/Error.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>

#include <unistd.h>

namespace kinloom {
namespace {

TEST(MappingGuard, ReadingPagesCutOffOnDiskGivesZerosAndMarksTheMappingChanged)
{
    const std::string bytes(5 * 4096 + 100, 'x');
    test::TempFile file(bytes);
    WTextMMF cut(file.Path());
    WTextMMF other(file.Path());
    ASSERT_EQ(cut.GetSize(), static_cast<std::int64_t>(bytes.size()));
    EXPECT_FALSE(cut.HasChangedOnDisk());
    EXPECT_NO_THROW(cut.CheckUnchanged());

    ASSERT_EQ(truncate(file.Path().c_str(), 4096), 0);
    // The first page is still in the file; the rest is gone.
    EXPECT_EQ(cut.TextStart()[4095], 'x');
    EXPECT_FALSE(cut.HasChangedOnDisk());
    EXPECT_EQ(cut.TextStart()[3 * 4096 + 7], '\0');
    EXPECT_EQ(cut.TextEnd()[-1], '\0');
    EXPECT_TRUE(cut.HasChangedOnDisk());
    EXPECT_TRUE(WMappingGuard::AnyChanged());
    try {
        cut.CheckUnchanged();
        ADD_FAILURE() << "no error for a changed file";
    } catch (const WError& e) {
        EXPECT_STREQ(e.what(), "The file changed while it was being read");
    }
    // Each mapping keeps its own mark: one not read past the cut is untouched.
    EXPECT_FALSE(other.HasChangedOnDisk());
}

} // namespace
} // namespace kinloom
