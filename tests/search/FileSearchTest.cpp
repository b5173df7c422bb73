// The search across the genealogy files of a folder tree, on temporary trees:
// the order of the walk, files that cannot be read in the middle of a search,
// Stop inside a large file, link loops, and the page's logic.
#include "search/FileSearch.h"
#include "search/FileSearchPanel.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

namespace kinloom {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Creates the missing folders above the file first. Binary mode keeps line ends and zero bytes as
// given, and the stream closes on return, so the file is complete when a search begins.
void Write(const fs::path& path, const std::string& bytes)
{
    fs::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// A GEDCOM file of count people "Given<i> /Surname/", men at the odd indices,
// each born in 1900 in Boston.
std::string People(int count, const std::string& surname = "Smith")
{
    std::string text = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 1; i <= count; ++i) {
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 NAME Given" + std::to_string(i) + " /" + surname + "/\n";
        // Odd numbers are men, so People(3) holds two and People(60000) holds 30,000; the hit
        // counts expected below follow from this.
        text += std::string("1 SEX ") + (i % 2 ? "M" : "F") + "\n1 BIRT\n2 DATE 1 JAN 1900\n2 PLAC Boston\n";
    }
    return text + "0 TRLR\n";
}

// Everything a search reports, in order.
struct Recorder : WFileSearchListener {
    // Lines and Counts grow together: Counts[i] is the running count that came with Lines[i].
    std::vector<WFileSearchLine> Lines;
    std::vector<int> Counts;
    std::vector<std::string> Started;
    std::function<void(const WFileSearchLine&)> OnLine;
    void FileStarted(const std::string& path) override { Started.push_back(path); }
    void LineAdded(const WFileSearchLine& line, int count) override
    {
        Lines.push_back(line);
        Counts.push_back(count);
        if (OnLine) OnLine(line);
    }
    std::vector<std::string> Texts() const
    {
        std::vector<std::string> texts;
        for (const WFileSearchLine& line : Lines) texts.push_back(line.Text);
        return texts;
    }
};

// Makes a new search for each call. Tests that need to call Stop create their own WFileSearch
// instead, since this one is out of their reach.
WFileSearchSummary Search(const fs::path& dir, bool subfolders, const std::string& condition, Recorder& recorder,
                          WProgressSink& progress = SilentProgress())
{
    WFileSearch search;
    return search.Run(WFileSearchRequest{dir, subfolders, condition, {}}, recorder, progress);
}

TEST(FileSearch, WalksOneMaskAfterAnotherFilesBeforeSubFolders)
{
    TempDir dir;
    for (const char* name : {"b.ged", "a.GED", "x.paf", "sub/c.ged", "sub/deep/d.sub", "sub/e.paf", "z.xxx",
                             ".hidden.ged", ".cache/h.ged", "notes.txt", "a.ged.bak"})
        Write(dir.Path() / name, "");
    fs::create_directories(dir.Path() / "folder.ged");  // a folder is never a file found

    // One mask runs through the whole tree before the next begins: sub/c.ged comes ahead of x.paf
    // although it lies deeper. Names that begin with a dot are left out, as is everything in a
    // folder named so, and notes.txt and a.ged.bak match no mask.
    const struct {
        bool Subfolders;
        std::vector<std::string> Expected;
    } cases[] = {
        {true, {"a.GED", "b.ged", "sub/c.ged", "x.paf", "sub/e.paf", "sub/deep/d.sub", "z.xxx"}},
        {false, {"a.GED", "b.ged", "x.paf", "z.xxx"}},
    };
    for (const auto& c : cases) {
        Recorder recorder;
        const WFileSearchSummary summary = Search(dir.Path(), c.Subfolders, "", recorder);
        EXPECT_EQ(recorder.Texts(), c.Expected) << c.Subfolders;
        ASSERT_EQ(recorder.Lines.size(), c.Expected.size());
        for (std::size_t i = 0; i < c.Expected.size(); ++i) {
            // Without a condition files are listed, not opened: the empty ones too.
            EXPECT_EQ(recorder.Lines[i].Path, (dir.Path() / c.Expected[i]).string());
            // A line for a file carries -1 in place of a person's number.
            EXPECT_EQ(recorder.Lines[i].Individual, -1);
            // Without a condition the files themselves are counted, from 1 upwards. With a
            // condition only the people found are.
            EXPECT_EQ(recorder.Counts[i], static_cast<int>(i) + 1);
        }
        EXPECT_EQ(summary.FilesSearched, static_cast<int>(c.Expected.size()));
        EXPECT_TRUE(summary.Skipped.empty());
        EXPECT_FALSE(summary.Stopped);
    }
}

TEST(FileSearch, FilesThatCannotBeReadAreSkippedWithTheReasonAndTheSearchGoesOn)
{
    TempDir dir;
    Write(dir.Path() / "a.ged", People(3));
    Write(dir.Path() / "b.ged", "");
    Write(dir.Path() / "c.ged", "<!DOCTYPE html>\n<html><body>1 2 3 0 HEAD</body></html>\n");
    // The bytes FF FE are the mark of little-endian UTF-16. The length of 14 is given because the
    // zero bytes would end a C string early, and the literal is split because the escape \xFE
    // would otherwise swallow the 0 after it.
    Write(dir.Path() / "d.ged", std::string("\xFF\xFE" "0\0 \0H\0E\0A\0D\0", 14));
    // The text stops inside the surname, with no closing slash, line end or trailer. The person
    // has no sex recorded, so this file is searched but gives no line for "sex:M".
    Write(dir.Path() / "e.ged", std::string("0 HEAD\n0 @I1@ INDI\n1 NAME Cut /Short", 36));  // cut mid-record
    Write(dir.Path() / "f.ged", People(2, "Jones"));
    std::string paf4(4096, '\0');
    // These characters set the file apart from h.paf: it is taken for PAF 4 and refused as
    // invalid, while h.paf is refused as an unknown format.
    paf4.replace(8, 3, "400");
    Write(dir.Path() / "g.paf", paf4);
    Write(dir.Path() / "h.paf", "not a PAF database at all");

    Recorder recorder;
    const WFileSearchSummary summary = Search(dir.Path(), false, "sex:M", recorder);
    EXPECT_EQ(recorder.Texts(),
              (std::vector<std::string>{"a.ged", "   Smith, Given1, 1 Jan 1900, Boston", "   Smith, Given3, 1 Jan 1900, Boston",
                                        "f.ged", "   Jones, Given1, 1 Jan 1900, Boston"}));
    // A file's own line repeats the count reached so far, hence 0 for a.ged and the second 2 for
    // f.ged. The people found raise it by one each.
    EXPECT_EQ(recorder.Counts, (std::vector<int>{0, 1, 2, 2, 3}));
    EXPECT_EQ(summary.Hits, 3);
    EXPECT_EQ(summary.FilesSearched, 3);  // e.ged, cut short, is read as far as it goes

    // Pairs of name and reason are compared as one list, so the order of the skipped files is
    // checked too, and that a.ged, e.ged and f.ged are not among them.
    std::vector<std::pair<std::string, std::string>> skipped;
    for (const WSkippedFile& file : summary.Skipped)
        skipped.emplace_back(fs::path(file.Path).filename().string(), file.Reason);
    EXPECT_EQ(skipped, (std::vector<std::pair<std::string, std::string>>{
                           {"b.ged", "the file is empty"},
                           {"c.ged", "not a GEDCOM file"},
                           {"d.ged", "Error: Cannot read unicode GEDCOM file"},
                           {"g.paf", "Invalid PAF 4 File"},
                           {"h.paf", "Unknown PAF file format"},
                       }));
}

TEST(FileSearch, ResultPathsAreAbsoluteAndWholeHoweverLong)
{
    TempDir dir;
    // A path of well over 1023 bytes.
    fs::path deep = dir.Path();
    // Twelve folder names of 100 characters make more than 1,200 bytes in all, while each name
    // alone stays within the usual limit of 255 for one path part.
    for (int i = 0; i < 12; ++i) deep /= std::string(100, static_cast<char>('a' + i));
    Write(deep / "family.ged", People(1));
    const fs::path cwd = fs::current_path();
    // Makes "." mean the temporary folder just while it is being resolved.
    fs::current_path(dir.Path());
    WFileSearchRequest request;
    std::string error;
    ASSERT_TRUE(WFileSearch::ResolveDirectory(".", request.Directory, error));
    fs::current_path(cwd);  // the search does not depend on the current directory
    request.Subfolders = true;
    request.Condition = "sex:M";
    Recorder recorder;
    WFileSearch search;
    search.Run(request, recorder);
    // One line for the file and one for its only man, who is the second line checked below.
    ASSERT_EQ(recorder.Lines.size(), 2u);
    EXPECT_GT(recorder.Lines[1].Path.size(), 1023u);
    EXPECT_TRUE(fs::path(recorder.Lines[1].Path).is_absolute());
    // Asks whether both paths lead to the same file instead of comparing text, which could differ
    // if the temporary folder is itself reached through a link.
    EXPECT_TRUE(fs::equivalent(recorder.Lines[1].Path, deep / "family.ged"));
    EXPECT_EQ(recorder.Lines[1].Individual, 1);
}

TEST(FileSearch, ADirectoryThatIsNoFolderGivesTheMessage)
{
    TempDir dir;
    Write(dir.Path() / "a.ged", People(1));
    // No text at all, a path that does not exist and a path to a plain file are all refused. The
    // message repeats the text as it was entered, not a resolved path.
    for (const std::string& text : {std::string(), (dir.Path() / "missing").string(), (dir.Path() / "a.ged").string()}) {
        fs::path absolute;
        std::string error;
        EXPECT_FALSE(WFileSearch::ResolveDirectory(text, absolute, error)) << text;
        EXPECT_EQ(error, "The directory \n" + text + "\ndoesn't exist.  Please enter a valid directory.");
    }
}

// Calls Stop after a number of ticks inside the large file.
struct StopAfterTicks : WProgressSink {
    // Both pointers are borrowed and must be set before the search runs, as Tick uses them without
    // a check.
    WFileSearch* Search = nullptr;
    const Recorder* Watching = nullptr;
    std::string LargeFile;
    int StopAt = 0;
    int TicksInLarge = 0;
    int TicksAfterStop = 0;
    void Tick() override
    {
        // Ticks count only while the large file is the latest one started, so those from a.ged do
        // not shift the moment of stopping.
        if (Watching->Started.empty() || Watching->Started.back() != LargeFile) return;
        // Stands before the call to Stop so that the tick which asks for the stop is not itself
        // counted as one that came after it.
        if (Search->IsStopped()) ++TicksAfterStop;
        if (++TicksInLarge == StopAt) Search->Stop();
    }
};

TEST(FileSearch, StopEndsTheSearchInsideALargeFile)
{
    TempDir dir;
    Write(dir.Path() / "a.ged", People(3));
    Write(dir.Path() / "b.ged", People(60000));
    Write(dir.Path() / "c.ged", People(3));
    const std::string large = (dir.Path() / "b.ged").string();

    // Stopped while the large file is being indexed, and while its people
    // are being examined: at most one more look at Stop either way.
    for (const int stopAt : {3, 1500}) {
        Recorder recorder;
        WFileSearch search;
        StopAfterTicks sink;
        sink.Search = &search;
        sink.Watching = &recorder;
        sink.LargeFile = large;
        sink.StopAt = stopAt;
        const WFileSearchSummary summary = search.Run(WFileSearchRequest{dir.Path(), false, "sex:M", {}}, recorder, sink);
        EXPECT_TRUE(summary.Stopped);
        EXPECT_LE(sink.TicksAfterStop, 1) << stopAt;
        EXPECT_EQ(recorder.Started.back(), large);  // c.ged was never reached
        // Only a.ged counts as searched. The file the stop fell into is neither counted here nor
        // listed as skipped.
        EXPECT_EQ(summary.FilesSearched, 1);
        EXPECT_TRUE(summary.Skipped.empty());
        // The results so far stay; a stop in the examination keeps the hits found.
        ASSERT_GE(recorder.Lines.size(), 3u);
        EXPECT_EQ(recorder.Lines[0].Text, "a.ged");
        if (stopAt == 3) {
            // The name of a.ged and its two men make three lines. During indexing nobody in the
            // large file has been examined yet, so nothing is added.
            EXPECT_EQ(recorder.Lines.size(), 3u);
        } else {
            // More than the two hits of a.ged shows that the examination had begun; fewer than
            // 30,002 shows that it did not reach the end of the 30,000 men.
            EXPECT_GT(summary.Hits, 2);
            EXPECT_LT(summary.Hits, 30000 + 2);
        }
    }
}

TEST(FileSearch, StopFromAnotherThreadEndsARunningSearch)
{
    TempDir dir;
    Write(dir.Path() / "b.ged", People(60000));
    Write(dir.Path() / "c.ged", People(3));
    Recorder recorder;
    WFileSearch search;
    // Atomic because the worker thread sets it while this thread reads it.
    std::atomic<bool> inLarge{false};
    struct Flag : WProgressSink {
        std::atomic<bool>* Reached;
        void Tick() override { Reached->store(true); }
    } sink;
    // Must be set before the worker starts, since Tick writes through this pointer.
    sink.Reached = &inLarge;
    WFileSearchSummary summary;
    // The worker uses summary, recorder and sink by reference, so this thread leaves them alone
    // until join has returned. The loop below waits for the first tick, which makes sure that Stop
    // meets a search already under way.
    std::thread worker([&] { summary = search.Run(WFileSearchRequest{dir.Path(), false, "sex:F", {}}, recorder, sink); });
    while (!inLarge.load()) std::this_thread::yield();
    search.Stop();
    worker.join();
    EXPECT_TRUE(summary.Stopped);
    for (const std::string& started : recorder.Started) EXPECT_EQ(fs::path(started).filename(), "b.ged");
}

TEST(FileSearch, ALinkLoopIsFollowedOnce)
{
    TempDir dir;
    Write(dir.Path() / "a.ged", "");
    Write(dir.Path() / "sub/b.ged", "");
    // Following these links blindly would never end: one leads from sub to the folder above it,
    // the next from sub to itself. The third points to nothing and must not break off the walk.
    fs::create_directory_symlink(dir.Path(), dir.Path() / "sub/up");       // back to the top
    fs::create_directory_symlink(dir.Path() / "sub", dir.Path() / "sub/self");
    fs::create_directory_symlink(dir.Path() / "gone", dir.Path() / "dangling");
    Recorder recorder;
    const WFileSearchSummary summary = Search(dir.Path(), true, "", recorder);
    // Each file appears once, under its direct path and not as something like sub/up/a.ged.
    EXPECT_EQ(recorder.Texts(), (std::vector<std::string>{"a.ged", "sub/b.ged"}));
    EXPECT_EQ(summary.FilesSearched, 2);
}

TEST(FileWalker, MasksMatchNamesWithoutRegardToCase)
{
    // The mask has to cover the whole name, so an ending after .ged fails, and so does "ged"
    // without its dot. A question mark stands for exactly one character, while a star may stand
    // for none.
    const struct {
        const char* Name;
        const char* Mask;
        bool Matches;
    } cases[] = {
        {"family.ged", "*.ged", true}, {"FAMILY.GED", "*.ged", true}, {"family.ged.bak", "*.ged", false},
        {"family.paf", "*.ged", false}, {"ged", "*.ged", false},       {"a.b.ged", "*.ged", true},
        {"x1.ged", "x?.ged", true},     {"x.ged", "x?.ged", false},    {"", "*", true},
    };
    for (const auto& c : cases) EXPECT_EQ(WFileWalker::MatchesMask(c.Name, c.Mask), c.Matches) << c.Name << " " << c.Mask;
}

TEST(FileSearchPanel, ControlsFollowTheSearchAndTheCondition)
{
    WFileSearchPanel panel;
    // no condition / usable condition / unusable condition
    EXPECT_TRUE(panel.CanFind(false, false));
    EXPECT_TRUE(panel.CanFind(true, true));
    EXPECT_FALSE(panel.CanFind(true, false));
    EXPECT_FALSE(panel.CanStop());
    EXPECT_FALSE(panel.ShowsProgress());
    panel.Begin();
    EXPECT_FALSE(panel.CanFind(false, false));
    EXPECT_TRUE(panel.CanStop());
    EXPECT_TRUE(panel.ShowsProgress());
    EXPECT_EQ(panel.CountText(), "0 Items");
    // The number shown is the count passed with the latest line, not the number of lines: two
    // lines are added here and the text reads 1,234.
    panel.Add(WFileSearchLine{"/t/a.ged", -1, "a.ged", {}, {}}, 0);
    panel.Add(WFileSearchLine{"/t/a.ged", 1234, "   X", {}, {}}, 1234);
    EXPECT_EQ(panel.CountText(), "1,234 Items");
    // Asking to stop does not end the search. It still counts as running until End, but Stop can
    // no longer be pressed a second time.
    panel.AskStop();
    EXPECT_FALSE(panel.CanStop());
    EXPECT_TRUE(panel.IsSearching());
    panel.End();
    EXPECT_TRUE(panel.CanFind(false, false));
    EXPECT_EQ(panel.Results().GetCount(), 2);  // the results stay until the next search
    panel.Begin();
    EXPECT_EQ(panel.Results().GetCount(), 0);
}

TEST(FileSearchPanel, ChoosingALineOpensItsFileUnlessItIsOpenAndActivatesItsIndividual)
{
    WFileSearchPanel panel;
    panel.Begin();
    panel.Add(WFileSearchLine{"/t/a.ged", -1, "a.ged", {}, {}}, 0);
    panel.Add(WFileSearchLine{"/t/a.ged", 7, "   A", {}, {}}, 1);
    panel.Add(WFileSearchLine{"/t/b.paf", -1, "b.paf", {}, {}}, 1);
    panel.End();
    // A file's line activates nobody, so its -1 becomes 0. A person's line always activates that
    // person, but names a file to open only if a different one is current: row 1 opens nothing
    // when /t/a.ged is already open. Rows 3 and -1 lie outside the three lines and do nothing.
    const struct {
        int Row;
        const char* Current;
        const char* Open;
        int Activate;
    } cases[] = {
        {0, "", "/t/a.ged", 0},       {1, "", "/t/a.ged", 7},  {1, "/t/a.ged", "", 7},
        {1, "/t/b.paf", "/t/a.ged", 7}, {2, "/t/a.ged", "/t/b.paf", 0},
        {3, "", "", 0},                 {-1, "", "", 0},
    };
    for (const auto& c : cases) {
        const WResultChoice choice = panel.Choose(c.Row, c.Current);
        EXPECT_EQ(choice.OpenPath, c.Open) << c.Row << " " << c.Current;
        EXPECT_EQ(choice.Activate, c.Activate) << c.Row << " " << c.Current;
    }
}

} // namespace
} // namespace kinloom
