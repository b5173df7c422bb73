/*
 * Finds the shared data folder through the compile-time path KINLOOM_TESTDATA_DIR, and ties
 * temporary files and folders to the objects that create them.
 */
#include "TestData.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <unistd.h>

namespace kinloom::test {

std::filesystem::path TestDataPath(std::string_view relative)
{
    return std::filesystem::path(KINLOOM_TESTDATA_DIR) / std::string(relative);
}

bool HasTestData()
{
    return std::filesystem::is_directory(KINLOOM_TESTDATA_DIR);
}

TempFile::TempFile(std::string_view bytes, std::string_view extension)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kinloom-test-XXXXXX").string();
    pattern += extension;
    // mkstemps fills in the six X's in place and must be told how many characters follow them, 4
    // for ".ged".
    int fd = mkstemps(pattern.data(), static_cast<int>(extension.size()));
    if (fd < 0) throw std::runtime_error("cannot create a temporary file");
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take fewer bytes than asked, so each pass goes on from done; empty input
        // leaves an empty file.
        ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) { close(fd); throw std::runtime_error("cannot write a temporary file"); }
        done += static_cast<std::size_t>(n);
    }
    close(fd);
    path_ = pattern;
}

TempFile::~TempFile() { std::remove(path_.c_str()); }

TempDir::TempDir()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "kinloom-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    path_ = pattern;
}

TempDir::~TempDir()
{
    // The error_code overload reports a failed removal instead of throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

} // namespace kinloom::test
