#pragma once
// PAF dates: the binary date fields of PAF records turned into the program's
// WDate, so that display, comparison, ages and sorting treat them exactly as
// GEDCOM dates. PAF 3 and 4 store six bytes, PAF 5 twelve; a twelve-byte date
// may also point at a text record, which is why that form reads the file.
//
// Ownership: a WPafDate is a plain WDate once built; it keeps no pointer into
// the file. The record object that builds one owns it.
//
// An empty PAF date (no day, month or year, no status word, no text) is an
// invalid WDate, like a missing one: it has no year to compare or count ages
// from.
#include "model/Date.h"

#include <cstdint>
#include <memory>
#include <string>

namespace kinloom {

class WPAFMMF;

class WPafDate : public WDate {
public:
    // The six-byte form (PAF 3 and 4); six points at the field.
    explicit WPafDate(const unsigned char* six);
    // The twelve-byte form (PAF 5); twelve points at the field. Parts written
    // as text are read from file; without a file they stay empty.
    WPafDate(const WPAFMMF* file, const unsigned char* twelve);

private:
    void DecodeSix(const unsigned char* b);
    void DecodeTwelve(const WPAFMMF* file, const unsigned char* c);
};

// A Julian Day Number as a calendar date: Gregorian from 15 October 1582
// (day 2299161), Julian before; years before 1 AD are BC (day 1721423 is
// 31 December 1 BC).
struct WPafCalendarDay {
    bool BC = false;
    int Day = 0;
    int Month = 0;
    int Year = 0;
};
WPafCalendarDay JulianDayToCalendar(std::int64_t dayNumber);

// The creation and change times of individuals: seconds since 1970-01-01 as
// "d mmm yyyy" of that day; empty for 0.
std::string PafTimeText(std::int32_t seconds);
// The same as a WDate; none for 0.
std::unique_ptr<WDate> MakePafTimeDate(std::int32_t seconds, const WClock& clock);

} // namespace kinloom
