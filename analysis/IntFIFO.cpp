/*
 * Queues integers in slots numbered from 1, so 0 can mean "none" in Head and Tail and "free" in
 * NextSlots. Push links a slot behind Tail, while Pop takes Head's value and returns its slot to
 * FreeSlots.
 */
#include "analysis/IntFIFO.h"

namespace kinloom {

WIntFIFO::WIntFIFO() : SlotValues(0), NextSlots(0) {}

void WIntFIFO::Push(std::int32_t value)
{
    int slot = 0;
    if (!FreeSlots.empty()) {
        slot = FreeSlots.top();
        FreeSlots.pop();
        SlotValues.SetValue(slot, value);
        NextSlots.SetValue(slot, kLastSlot);
    } else {
        slot = SlotValues.Append(value);
        NextSlots.Append(kLastSlot);
    }
    if (Tail != 0) NextSlots.SetValue(Tail, slot);
    else Head = slot;
    Tail = slot;
    ++Count;
}

bool WIntFIFO::Pop(std::int32_t& value)
{
    if (Head == 0) return false;
    value = SlotValues.GetValue(Head);
    const std::int32_t next = NextSlots.GetValue(Head);
    NextSlots.SetValue(Head, 0);
    FreeSlots.push(Head);
    // The popped slot was the last one, so both ends go to 0 and the next Push sets Head again.
    if (next == kLastSlot) Head = Tail = 0;
    else Head = next;
    --Count;
    return true;
}

void WIntFIFO::Clear()
{
    FreeSlots = {};
    for (int slot = 1; slot <= NextSlots.GetCount(); ++slot) {
        NextSlots.SetValue(slot, 0);
        FreeSlots.push(slot);
    }
    Count = Head = Tail = 0;
}

} // namespace kinloom
