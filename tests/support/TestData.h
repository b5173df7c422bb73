#pragma once
// Paths and small files for tests.
#include <filesystem>
#include <string>
#include <string_view>

namespace kinloom::test {

// A file of the shared real-data folder, e.g. TestDataPath("large/royal92.ged").
std::filesystem::path TestDataPath(std::string_view relative);
bool HasTestData();

// Skips the current test with a message when the shared real-data folder is absent.
#define KINLOOM_REQUIRE_TESTDATA()                                                   \
    do {                                                                             \
        if (!::kinloom::test::HasTestData())                                         \
            GTEST_SKIP() << "shared test data not found at " KINLOOM_TESTDATA_DIR;   \
    } while (0)

// A temporary file holding exactly the given bytes; removed when it goes out of scope.
class TempFile {
public:
    explicit TempFile(std::string_view bytes, std::string_view extension = ".ged");
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;
    const std::string& Path() const { return path_; }
private:
    std::string path_;
};

// A temporary folder removed with everything in it when it goes out of scope.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return path_; }
private:
    std::filesystem::path path_;
};

} // namespace kinloom::test
