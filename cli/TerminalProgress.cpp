/*
 * Draws a status line that overwrites itself while a step runs. Begin opens a step and End erases
 * it; in between, Step stores the counts and hands over to Tick, which decides by the clock
 * whether Draw writes. drawn_ records that a line stands on the terminal, so End clears only what
 * was put there.
 */
#include "cli/TerminalProgress.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <ostream>

namespace kinloom::cli {

namespace {
constexpr auto kQuietPeriod = std::chrono::milliseconds(500);
constexpr auto kRedrawPeriod = std::chrono::milliseconds(100);
// Single characters and not a string literal, so sizeof is 4; a literal's closing NUL would become
// a fifth picture.
constexpr const char kSpinner[] = {'|', '/', '-', '\\'};
} // namespace

WTerminalProgress::WTerminalProgress(std::ostream& out, bool enabled)
    : out_(out), enabled_(enabled), now_([] { return Clock::now(); })
{
}

void WTerminalProgress::Begin(std::string label, std::function<std::string()> detail, bool writesOutput)
{
    // Clears the line of a step that was never ended.
    End();
    active_ = true;
    // Settled once per step: a later SetEnabled takes effect at the next Begin.
    suppressed_ = !enabled_ || (writesOutput && outputIsTerminal_);
    label_ = std::move(label);
    detail_ = std::move(detail);
    done_ = -1;
    total_ = 0;
    started_ = now_();
    lastDraw_ = {};
}

void WTerminalProgress::Step(std::int64_t done, std::int64_t total)
{
    done_ = done;
    total_ = total;
    Tick();
}

void WTerminalProgress::Tick()
{
    if (!active_ || suppressed_) return;
    const Clock::time_point now = now_();
    if (now - started_ < kQuietPeriod) return;
    // The first drawing of a step waits only for the quiet period.
    if (drawn_ && now - lastDraw_ < kRedrawPeriod) return;
    Draw(now);
}

void WTerminalProgress::Draw(Clock::time_point now)
{
    const double seconds = std::chrono::duration<double>(now - started_).count();
    std::string line = "kinloom-cli: ";
    line += kSpinner[spinner_++ % sizeof kSpinner];
    line += ' ' + label_;
    if (detail_) {
        if (const std::string detail = detail_(); !detail.empty()) line += "  " + detail;
    }
    // Whole-number division rounds down: 2 of 3 shows 66%. Without a Step call done_ is -1 and no
    // percentage appears.
    if (done_ >= 0 && total_ > 0) line += "  " + std::to_string(done_ * 100 / total_) + "%";
    char elapsed[32];
    std::snprintf(elapsed, sizeof elapsed, "  %.1f s", seconds);
    line += elapsed;
    // Back to the start of the line, the text, then clear what a longer
    // previous line left.
    out_ << '\r' << line << "\x1b[K" << std::flush;
    drawn_ = true;
    lastDraw_ = now;
}

void WTerminalProgress::End()
{
    if (drawn_) out_ << "\r\x1b[K" << std::flush;
    drawn_ = false;
    active_ = false;
    // Drops whatever the function captured, which may not outlive the step.
    detail_ = nullptr;
}

WTerminalProgress& CommandProgress()
{
    // Starts disabled, so nothing is drawn until EnableProgress(true).
    static WTerminalProgress progress(std::cerr, false);
    return progress;
}

void EnableProgress(bool enabled)
{
    CommandProgress().SetEnabled(enabled);
    CommandProgress().SetOutputIsTerminal(::isatty(STDOUT_FILENO) == 1);
}

} // namespace kinloom::cli
