#pragma once
// The base of every ordering: an index array with a current position, walked
// with First / Next / Prev / Last. Positions are 1-based; 0 means none.
//
// Ownership: the iterator owns its records (in its WABSArrayIndex buffer); a
// record pointer is valid until the next operation that adds records.
#include "model/ABSArrayIndex.h"

namespace kinloom {

class WABSIterator : public WABSArrayIndex {
public:
    WABSIterator(int capacity, int elementSize) : WABSArrayIndex(std::string(), capacity, elementSize, false) {}

    // The record at a position (null outside 1..count); sets the current
    // position to it, or to 0 when there is none.
    virtual const char* GetRecord(int position);

    const char* First() { return GetRecord(1); }
    const char* Next() { return GetRecord(CurrentPosition + 1); }
    const char* Prev() { return GetRecord(CurrentPosition - 1); }
    const char* Last() { return GetRecord(GetCount()); }
    int GetCurrentPosition() const { return CurrentPosition; }

protected:
    int CurrentPosition = 0;
};

} // namespace kinloom
