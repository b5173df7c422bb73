#pragma once
// An LDS ordinance (baptism, endowment, sealing to parents, sealing to spouse)
// and the status keywords offered for each kind. Ownership as for every event:
// the caller owns the object, the object owns its dates, and it must not
// outlive its collection.
#include <string>

#include "model/ABSEvent.h"

namespace kinloom {

class WABSLDSEvent : public WABSEvent {
public:
    // The ordinance names a temple (otherwise the place may read "Live").
    bool HasTemple() const { return HasTempleFlag; }

    // Status keywords of kinds 7 to 10 (10 = sealing to spouse): ten each,
    // numbered from 1; 0 / empty for any other kind or number.
    static int GetStatusKeywordCount(int kind);
    static std::string GetStatusKeyword(int kind, int n);
    // All keywords of the kind joined with ";".
    static std::string GetStatusKeywordList(int kind);

protected:
    using WABSEvent::WABSEvent;

    bool HasTempleFlag = false;  // set by the reader when a temple is named
};

} // namespace kinloom
