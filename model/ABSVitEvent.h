#pragma once
// A vital or other event (birth, death, christening, burial, baptism,
// occupation, ...). Ownership as for every event: the caller owns the object,
// the object owns its dates, and it must not outlive its collection.
#include "model/ABSEvent.h"

namespace kinloom {

class WABSVitEvent : public WABSEvent {
protected:
    using WABSEvent::WABSEvent;
};

} // namespace kinloom
