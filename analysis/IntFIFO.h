#pragma once
// A first-in first-out queue of individual indices (the pedigree report keeps
// the individuals still to be charted in one). Values live in numbered slots
// chained head to tail; a popped slot is reused by a later push, so the
// storage grows only to the most values queued at once.
//
// Ownership: the queue owns its two slot arrays.
#include "model/ValueArrays.h"

#include <cstdint>
#include <functional>
#include <queue>
#include <vector>

namespace kinloom {

class WIntFIFO {
public:
    // Marks the tail slot in NextSlots.
    static constexpr std::int32_t kLastSlot = 2147483647;

    WIntFIFO();

    void Push(std::int32_t value);
    // False when empty.
    bool Pop(std::int32_t& value);
    void Clear();
    int GetCount() const { return Count; }
    // Slots held (in use or free).
    int GetSlotCount() const { return SlotValues.GetCount(); }

private:
    WIntArray SlotValues;  // the value in each slot
    WIntArray NextSlots;   // 0 free, kLastSlot the tail, else the next slot
    int Count = 0;
    int Head = 0;
    int Tail = 0;
    // Free slots, lowest first: the lowest is the one a push takes.
    std::priority_queue<int, std::vector<int>, std::greater<int>> FreeSlots;
};

} // namespace kinloom
