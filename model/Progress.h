#pragma once
// Long core loops (loading, sorting, islands, highlighting, file search) report
// to a progress sink instead of touching a user interface. The command-line tool
// passes the silent sink; the desktop program's sink processes pending events and
// exposes the Cancel button of its wait dialog.
namespace kinloom {

class WProgressSink {
public:
    virtual ~WProgressSink() = default;
    // Called at fixed intervals by a long loop (every 50 records while indexing).
    virtual void Tick() {}
    // True once the user asked to stop; the loop then returns as cancelled.
    virtual bool IsCancelled() const { return false; }
};

// A sink that never reports and never cancels; shared, stateless.
inline WProgressSink& SilentProgress()
{
    static WProgressSink sink;
    return sink;
}

} // namespace kinloom
