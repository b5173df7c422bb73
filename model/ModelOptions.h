#pragma once
// Display settings that change the texts the model hands out, and the clock
// that "TODAY" and the possibly-living rule read. A collection holds one
// WModelOptions; the desktop program copies them from the settings file, the
// command-line tool uses the defaults (which are the settings file's defaults).
#include <ctime>
#include <functional>

namespace kinloom {

struct WCalendarDay {
    int Year = 0;
    int Month = 0;  // 1..12
    int Day = 0;    // 1..31
};

// The current date. Tests inject a fixed day; everything else uses the system clock.
class WClock {
public:
    virtual ~WClock() = default;
    virtual WCalendarDay Today() const
    {
        std::time_t now = std::time(nullptr);
        std::tm local{};
        localtime_r(&now, &local);
        return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
    }
};

class WFixedClock : public WClock {
public:
    explicit WFixedClock(WCalendarDay day) : day_(day) {}
    WCalendarDay Today() const override { return day_; }
private:
    WCalendarDay day_;
};

inline const WClock& SystemClock()
{
    static WClock clock;
    return clock;
}

struct WModelOptions {
    // The settings file's key for each is in app/Options.cpp (FillModelOptions).
    bool SurnameSlashes = true;             // "/" around surnames
    bool SurnameUpperCase = false;          // surnames in upper case
    bool ShowNamePrefixSuffix = true;       // name prefix and suffix shown
    bool PlaceCommas = true;                // leading "," of place names ignored
    bool ShowIdentifierSuffix = true;       // identifier appended to displayed names
    int IdentifierSuffixKind = 1;           // 1 "[RIN]", 2 "(ID)", 3 "{Custom ID}"
    bool AgesFromChristeningBurial = true;  // christening/burial stand in for birth/death in ages
    bool SortChildren = true;               // children of a family ordered by birth
    bool IslandsFollowWitnesses = true;     // islands follow witness links
    const WClock* Clock = &SystemClock();  // never null; not owned
};

} // namespace kinloom
