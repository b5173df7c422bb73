// The news file of the update check: its parser and the refusals, the
// version message, the tree of groups and links with their pictures, and
// which copy a download's outcome leaves to show.
#include "viewlogic/NewsFile.h"

#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// Parses the text and builds its view with PellamVER as the version key. A refused text is
// recorded as a test failure and yields an empty view, so the missing optional is not dereferenced
// and the calling test runs on.
WNewsView ViewOf(std::string_view text, std::string_view running = "1.23")
{
    const std::optional<WNewsFile> file = WNewsFile::Parse(text);
    EXPECT_TRUE(file.has_value());
    return file ? BuildNewsView(*file, "PellamVER", running, "Kinloom for Pellam") : WNewsView{};
}

TEST(NewsFileTest, VersionMessageComparesTheTexts)
{
    // The line ends in CR LF, so the parser has to drop the CR as well, or "1.23\r" would differ
    // from the running "1.23".
    EXPECT_EQ(ViewOf("PellamVER=1.23\r\n").VersionText, "You have the latest version of Kinloom");
    EXPECT_EQ(ViewOf("PellamVER=1.3\n").VersionText, "New Version 1.3 of Kinloom for Pellam is available");
    // 1.1 is numerically below the running 1.23 and is still announced: a text that differs counts
    // as new, with no ordering of versions.
    EXPECT_EQ(ViewOf("PellamVER=1.1\n").VersionText, "New Version 1.1 of Kinloom for Pellam is available");
    const WNewsView none = ViewOf("item0=News\n");
    EXPECT_FALSE(none.ShowVersion);
    EXPECT_TRUE(ViewOf("PellamVER=1.23\n").ShowVersion);
}

TEST(NewsFileTest, GroupsAndLinksInNumberOrderWithTheirPictures)
{
    // The lines are deliberately out of order. Group 0 keeps links 0, 1 and 7: number 5 has no bar
    // and drops out. Number 3-0 has no item3 to hang on, and 1-100 is beyond the accepted numbers,
    // so two groups remain.
    const WNewsView view = ViewOf(
        "subitem0-1= Patch | https://example.org/fix.ZIP \n"
        "item1=Documents\n"
        "subitem0-0=Setup|https://example.org/setup.exe\n"
        "item0= New versions \n"
        "subitem0-5=No bar here\n"
        "subitem0-7=Notes|https://example.org/notes.htm\n"
        "subitem3-0=Orphan|https://example.org/a.htm\n"
        "subitem1-0=Guide|https://example.org/guide\n"
        "item0=second line of a key is ignored\n"
        "subitem1-100=Out of range|https://example.org/x.htm\n");
    ASSERT_EQ(view.Groups.size(), 2u);
    EXPECT_EQ(view.Groups[0].Title, "New versions");
    ASSERT_EQ(view.Groups[0].Links.size(), 3u);
    EXPECT_EQ(view.Groups[0].Links[0].Title, "Setup");
    EXPECT_EQ(view.Groups[0].Links[0].Picture, kNewsExePicture);
    EXPECT_EQ(view.Groups[0].Links[1].Title, "Patch");
    EXPECT_EQ(view.Groups[0].Links[1].Address, "https://example.org/fix.ZIP");
    // The address ends in ".ZIP", so the picture is chosen without regard to case, while the
    // address itself keeps its capitals.
    EXPECT_EQ(view.Groups[0].Links[1].Picture, kNewsZipPicture);
    EXPECT_EQ(view.Groups[0].Links[2].Picture, kNewsLinkPicture);
    EXPECT_EQ(view.Groups[1].Title, "Documents");
    ASSERT_EQ(view.Groups[1].Links.size(), 1u);
    EXPECT_EQ(view.Groups[1].Links[0].Picture, kNewsLinkPicture);
}

TEST(NewsFileTest, LongAddressesAreCutWithoutSplittingALetter)
{
    // The prefix is 20 bytes and the run of a's 107, so the two-byte é fills offsets 127 and 128.
    // A cut after 128 bytes would keep half of it; the expected address therefore stops at 127.
    const std::string address = "https://example.org/" + std::string(107, 'a') + "\xC3\xA9" + "tail";
    const WNewsView view = ViewOf("item0=G\nsubitem0-0=T|" + address + "\n");
    ASSERT_EQ(view.Groups.at(0).Links.size(), 1u);
    EXPECT_EQ(view.Groups[0].Links[0].Address, address.substr(0, 127));
}

TEST(NewsFileTest, RefusesWhatIsNotANewsFile)
{
    EXPECT_FALSE(WNewsFile::Parse("").has_value());
    EXPECT_FALSE(WNewsFile::Parse("<html><body>Not Found</body></html>").has_value());
    // The length is given because a plain literal would end at the zero byte, and the parser would
    // then see a valid "item0=a".
    EXPECT_FALSE(WNewsFile::Parse(std::string_view("item0=a\0b", 9)).has_value());
    // The first line is valid and the total is eight bytes over the limit, so size is what gets
    // this text refused.
    std::string huge = "item0=x\n" + std::string(kNewsFileLimit, 'a');
    EXPECT_FALSE(WNewsFile::Parse(huge).has_value());
    // A "404" is no more than text: only the server's status says "not found".
    const std::optional<WNewsFile> file = WNewsFile::Parse("\xEF\xBB\xBFitem0=Release 404 notes\n");
    ASSERT_TRUE(file.has_value());
    // The byte order mark must be skipped before keys are read, or it would become part of the key
    // and "item0" would not be found.
    EXPECT_EQ(file->Value("item0"), "Release 404 notes");
}

TEST(NewsFileTest, OutcomeFallsBackToTheEarlierCopy)
{
    // Each kind of download appears without and with an earlier copy. An earlier copy changes the
    // outcome just for the three failures; a complete download shows its own file either way.
    struct Case {
        WNewsDownload download;
        bool earlier;
        bool show, useEarlier;
        const char* status;
    } cases[] = {
        {WNewsDownload::Complete, false, true, false, ""},
        {WNewsDownload::Complete, true, true, false, ""},
        {WNewsDownload::Failed, false, false, false, "Connection error, request aborted"},
        {WNewsDownload::Failed, true, true, true, "Connection error, using previous update"},
        {WNewsDownload::NotFound, false, false, false, "Remote server \"Not Found\" error, request aborted"},
        {WNewsDownload::NotFound, true, true, true, "Remote server \"Not Found\" error, using previous update"},
        {WNewsDownload::Refused, false, false, false, "No update information received, request aborted"},
        {WNewsDownload::Refused, true, true, true, "No update information received, using previous update"},
    };
    for (const Case& c : cases) {
        const WNewsOutcome outcome = DecideNewsOutcome(c.download, c.earlier);
        EXPECT_EQ(outcome.ShowFile, c.show) << c.status;
        EXPECT_EQ(outcome.UseEarlierCopy, c.useEarlier) << c.status;
        EXPECT_EQ(outcome.Status, c.status);
    }
}

} // namespace
} // namespace kinloom::test

namespace kinloom::test {
namespace {

TEST(NewsFileTest, StartupCheckIsDueAfterThePeriod)
{
    const WCalendarDay today{2026, 3, 2};
    const auto last = [](int y, int m, int d) { return std::optional<WCalendarDay>(WCalendarDay{y, m, d}); };
    EXPECT_TRUE(IsNewsCheckDue(std::nullopt, 30, today, 0));
    // 30 days and one second since the midnight of 31 January.
    EXPECT_TRUE(IsNewsCheckDue(last(2026, 1, 31), 30, today, 1));
    // 31 January plus 30 days is 2 March, as February 2026 has 28 days. Exactly 30 days is not yet
    // due; the period has to be exceeded.
    EXPECT_FALSE(IsNewsCheckDue(last(2026, 1, 31), 30, today, 0));
    EXPECT_FALSE(IsNewsCheckDue(last(2026, 2, 10), 30, today, 43000));
    // A last check that lies in the future, as after a clock was set back, counts as due, or
    // checks could stay off for months.
    EXPECT_TRUE(IsNewsCheckDue(last(2027, 1, 1), 30, today, 0));
    // 30 February does not exist; an impossible stored date is treated as due.
    EXPECT_TRUE(IsNewsCheckDue(last(2026, 2, 30), 30, today, 0));
}

} // namespace
} // namespace kinloom::test
