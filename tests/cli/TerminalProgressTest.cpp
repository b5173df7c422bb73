// The progress line: silent for the first half second of a step and when
// turned off, redrawn in place at most ten times a second, erased at the end.
#include "cli/TerminalProgress.h"

#include <gtest/gtest.h>

#include <sstream>

namespace kinloom::cli {
namespace {

using namespace std::chrono_literals;

class TerminalProgressTest : public ::testing::Test {
protected:
    TerminalProgressTest() : progress_(out_, true)
    {
        progress_.SetClock([this] { return now_; });
    }
    void Advance(std::chrono::milliseconds by) { now_ += by; }

    std::ostringstream out_;
    WTerminalProgress progress_;
    WTerminalProgress::Clock::time_point now_{};
};

TEST_F(TerminalProgressTest, ShowsOnlyAfterHalfASecondAndErasesItsLine)
{
    int individuals = 0;
    progress_.Begin("Loading big.ged", [&] { return std::to_string(individuals) + " individuals"; });
    progress_.Tick();
    Advance(400ms);
    progress_.Tick();
    EXPECT_EQ(out_.str(), "");  // a quick load shows nothing

    individuals = 1234;
    Advance(200ms);
    progress_.Tick();
    const std::string first = out_.str();
    EXPECT_EQ(first.rfind("\rkinloom-cli: | Loading big.ged  1234 individuals  0.6 s\x1b[K", 0), 0u) << first;

    Advance(50ms);
    progress_.Tick();  // too soon to redraw
    EXPECT_EQ(out_.str(), first);
    Advance(100ms);
    progress_.Step(50, 200);
    EXPECT_NE(out_.str().find("25%"), std::string::npos) << out_.str();

    progress_.End();
    EXPECT_EQ(out_.str().substr(out_.str().size() - 4), "\r\x1b[K");
    const std::size_t length = out_.str().size();
    progress_.End();  // nothing more to erase
    Advance(10s);
    progress_.Tick();  // no step running
    EXPECT_EQ(out_.str().size(), length);
}

TEST_F(TerminalProgressTest, SilentWhenOffOrWhenRowsGoToTheSameTerminal)
{
    const struct {
        bool Enabled;
        bool OutputIsTerminal;
        bool WritesOutput;
        bool Shown;
    } cases[] = {
        {true, false, false, true},
        {false, false, false, false},  // --quiet, or stderr is no terminal
        {true, true, true, false},     // the rows themselves show the work
        {true, false, true, true},     // rows go to a file
        {true, true, false, true},     // a step before any output
    };
    for (const auto& c : cases) {
        out_.str("");
        progress_.SetEnabled(c.Enabled);
        progress_.SetOutputIsTerminal(c.OutputIsTerminal);
        progress_.Begin("Sorting", {}, c.WritesOutput);
        Advance(1s);
        progress_.Tick();
        progress_.End();
        EXPECT_EQ(!out_.str().empty(), c.Shown) << c.Enabled << c.OutputIsTerminal << c.WritesOutput;
    }
}

} // namespace
} // namespace kinloom::cli
