// A GEDCOM file truncated on disk while a process reads it: the process is
// not killed by SIGBUS, its load ends with the file-changed message.
#include "gedcom/GEDCollection.h"
#include "text/Error.h"
#include "model/Progress.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace kinloom {
namespace {

// With 5000 people the text runs to several hundred kilobytes and spans many memory pages. Once
// the file is cut to 100 bytes, only the first page of a mapping still has file data behind it,
// and touching a later page raises SIGBUS. A file that fits in one page would not do, because
// bytes past the end within the last page read as zeros.
std::string ManyIndividuals(int count)
{
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 1; i <= count; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Person /Number" + std::to_string(i) +
                "/\n1 BIRT\n2 DATE 1 JAN 1900\n1 FAMC @F" + std::to_string(i) + "@\n";
    for (int i = 1; i <= count; ++i) text += "0 @F" + std::to_string(i) + "@ FAM\n1 CHIL @I" + std::to_string(i) + "@\n";
    return text + "0 TRLR\n";
}

// Exit codes of the child.
enum : int { kRightMessage = 0, kOtherMessage = 2, kLoadedAsIfNothingHappened = 3, kSetupFailed = 4 };

TEST(FileChanged, AChildProcessWhoseFileIsTruncatedUnderItGetsTheMessageInsteadOfSIGBUS)
{
    test::TempFile file(ManyIndividuals(5000));
    int ready[2], go[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(go), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Every way out that never reaches Load, such as an exception from the constructor or a
        // failed pipe call, leaves this code in place, so a setup problem is not mistaken for a
        // wrong message.
        int code = kSetupFailed;
        try {
            WGEDCollection collection(file.Path());  // mapped, not yet read
            char c = 'r';
            // The child reports that the file is mapped, then blocks until the parent has
            // truncated it. Without this handshake the cut could come before the mapping or after
            // the load.
            if (write(ready[1], &c, 1) == 1 && read(go[0], &c, 1) == 1) {
                try {
                    collection.Load(SilentProgress());
                    code = kLoadedAsIfNothingHappened;
                } catch (const WError& e) {
                    code = std::string(e.what()) == "The file changed while it was being read" &&
                                   collection.HasFileChanged()
                               ? kRightMessage
                               : kOtherMessage;
                }
            }
        } catch (...) {
        }
        // _exit skips exit handlers and the destructor of the child's copy of file, and keeps the
        // child out of the parent's half of the test.
        _exit(code);
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(truncate(file.Path().c_str(), 100), 0);  // a user's program rewrites the file
    ASSERT_EQ(write(go[1], &c, 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "the child died of signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
    EXPECT_EQ(WEXITSTATUS(status), kRightMessage);
    for (int fd : {ready[0], ready[1], go[0], go[1]}) close(fd);
}

} // namespace
} // namespace kinloom
