#pragma once
// A progress sink that counts its ticks and cancels once it has been ticked
// a given number of times (1: at the first tick).
#include "model/Progress.h"

namespace kinloom::test {

class CancellingSink : public WProgressSink {
public:
    explicit CancellingSink(int ticksAllowed) : allowed_(ticksAllowed) {}
    void Tick() override { ++ticks; }
    bool IsCancelled() const override { return ticks >= allowed_; }
    int ticks = 0;

private:
    int allowed_;
};

} // namespace kinloom::test
