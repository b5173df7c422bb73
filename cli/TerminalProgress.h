#pragma once
// The command-line tool's progress sink: one line on stderr, redrawn in
// place, for loading a file and for whole-file work such as sorting and
// highlighting. It shows only when stderr is a terminal and --quiet was not
// given, and only once a step has taken half a second, so quick commands and
// scripts never see it. The line is erased when the step ends.
#include "model/Progress.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

namespace kinloom::cli {

class WTerminalProgress : public WProgressSink {
public:
    using Clock = std::chrono::steady_clock;

    // Writes to out (stderr in the tool) when enabled.
    WTerminalProgress(std::ostream& out, bool enabled);

    void SetEnabled(bool enabled) { enabled_ = enabled; }
    bool IsEnabled() const { return enabled_; }
    // Whether stdout is the same terminal: then a step that writes rows does
    // not draw the line, as the rows show the work going on.
    void SetOutputIsTerminal(bool terminal) { outputIsTerminal_ = terminal; }

    // A new step: its label ("Loading royal92.ged") and, optionally, a text
    // that tells how far it is ("12,345 individuals"), asked at each redraw.
    // A step that writes the command's rows passes writesOutput.
    void Begin(std::string label, std::function<std::string()> detail = {}, bool writesOutput = false);
    // For loops that know their extent: done of total, shown as a percentage.
    void Step(std::int64_t done, std::int64_t total);
    void Tick() override;
    // Erases the line, if one was drawn; the next step starts afresh.
    void End();

    // The clock is injectable so that the half-second rule can be tested.
    void SetClock(std::function<Clock::time_point()> now) { now_ = std::move(now); }

private:
    void Draw(Clock::time_point now);

    std::ostream& out_;
    bool enabled_ = false;
    bool outputIsTerminal_ = false;
    bool active_ = false;
    bool suppressed_ = false;
    bool drawn_ = false;
    std::string label_;
    std::function<std::string()> detail_;
    std::int64_t done_ = -1, total_ = 0;
    unsigned spinner_ = 0;
    Clock::time_point started_{}, lastDraw_{};
    std::function<Clock::time_point()> now_;
};

// The tool's one sink, set up by main() before a command runs.
WTerminalProgress& CommandProgress();
void EnableProgress(bool enabled);

} // namespace kinloom::cli
