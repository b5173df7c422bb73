/*
 * Stores many chains in one array of fixed-size elements that refer to each other by index. The
 * used entries of a chain come first and the first free one ends it; counting, reading and
 * overwriting rely on that, so no hole may form. Access by number goes through LocateEntry, while
 * the whole-chain methods walk by themselves. GetElement hands out a copy, so a change counts only
 * once SetElement has written it back.
 */
#include "model/LinkArray.h"

#include <algorithm>
#include <cstring>

namespace kinloom {

// ---------------------------------------------------------------- WLinkArray

static_assert(sizeof(WLinkElement) == 52, "three 16-byte entries and the next index");

WLinkArray::WLinkArray(int capacity) : WABSArrayIndex(std::string(), capacity, sizeof(WLinkElement), false) {}

WLinkElement WLinkArray::GetElement(int n) const
{
    WLinkElement element;
    if (const char* p = ItemPtr(n)) std::memcpy(&element, p, sizeof element);
    return element;
}

void WLinkArray::SetElement(int n, const WLinkElement& element) { SetItem(n, &element); }

int WLinkArray::NewChain(std::int32_t key, std::int32_t sortKey, std::int32_t extra1, std::int32_t extra2)
{
    WLinkElement element;
    // The other two entries and Next keep their zeros, which mark them as free and this element as
    // the last.
    element.Entries[0] = {key, extra1, extra2, sortKey};
    return AddItem(&element);
}

bool WLinkArray::AddToChain(int head, bool allowDuplicates, std::int32_t key, std::int32_t sortKey,
                            std::int32_t extra1, std::int32_t extra2)
{
    // Key 0 marks a free entry: storing it would open a hole in the chain.
    if (key == 0 || !IsValidIndex(head)) return false;
    WLinkElement element = GetElement(head);
    if (element.Entries[0].Key == 0) return false;
    int current = head;
    // No chain is longer than the table; the step limit cuts a damaged cycle.
    for (int steps = 0;; ++steps) {
        element = GetElement(current);
        for (WLinkEntry& entry : element.Entries) {
            // Used entries come first, so reaching a free one means the whole chain has been
            // compared and, without duplicates, the key is new.
            if (entry.Key == 0) {
                entry = {key, extra1, extra2, sortKey};
                SetElement(current, element);
                return true;
            }
            if (!allowDuplicates && entry.Key == key) {
                entry.SortKey = sortKey;
                SetElement(current, element);
                return false;
            }
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) break;
        current = element.Next;
    }
    // In a sound chain only a full last element leads here: a fourth entry finds the three slots
    // of the head taken. The new element is appended first because its index is what Next must
    // hold.
    const int added = NewChain(key, sortKey, extra1, extra2);
    element = GetElement(current);
    element.Next = added;
    SetElement(current, element);
    return true;
}

bool WLinkArray::LocateEntry(int head, int n, int& element, int& slot) const
{
    if (n < 1 || !IsValidIndex(head)) return false;
    int current = head;
    // Elements before the wanted one are full, so the position follows by division: n = 5 gives
    // skip = 1 and slot = 1, the second entry of the second element.
    int skip = (n - 1) / kEntriesPerElement;
    for (int steps = 0; skip > 0; --skip, ++steps) {
        const int next = GetElement(current).Next;
        if (next == 0 || !IsValidIndex(next) || steps >= GetCount()) return false;
        current = next;
    }
    slot = (n - 1) % kEntriesPerElement;
    // The element may exist with this slot still free, as for n = 5 in a chain of four.
    if (GetElement(current).Entries[slot].Key == 0) return false;
    element = current;
    return true;
}

// Starts from head on each call, so reading a long chain number by number takes quadratic time;
// ReadChain does it in one walk. On false, entry is left as it was.
bool WLinkArray::GetEntry(int head, int n, WLinkEntry& entry) const
{
    int element = 0, slot = 0;
    if (!LocateEntry(head, n, element, slot)) return false;
    entry = GetElement(element).Entries[slot];
    return true;
}

std::int32_t WLinkArray::GetKey(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Key : 0;
}

std::int32_t WLinkArray::GetSortKey(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.SortKey : 0;
}

std::int32_t WLinkArray::GetExtra1(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Extra1 : 0;
}

std::int32_t WLinkArray::GetExtra2(int head, int n) const
{
    WLinkEntry entry;
    return GetEntry(head, n, entry) ? entry.Extra2 : 0;
}

bool WLinkArray::SetEntry(int head, int n, std::int32_t key, std::int32_t extra1, std::int32_t extra2)
{
    int index = 0, slot = 0;
    if (!LocateEntry(head, n, index, slot)) return false;
    WLinkElement element = GetElement(index);
    WLinkEntry& entry = element.Entries[slot];
    entry.Key = key;
    entry.Extra1 = extra1;
    entry.Extra2 = extra2;
    SetElement(index, element);
    return true;
}

bool WLinkArray::SetSortKey(int head, int n, std::int32_t sortKey)
{
    int index = 0, slot = 0;
    if (!LocateEntry(head, n, index, slot)) return false;
    WLinkElement element = GetElement(index);
    element.Entries[slot].SortKey = sortKey;
    SetElement(index, element);
    return true;
}

int WLinkArray::CountEntries(int head) const
{
    if (!IsValidIndex(head)) return 0;
    int count = 0;
    int current = head;
    for (int steps = 0;; ++steps) {
        const WLinkElement element = GetElement(current);
        for (const WLinkEntry& entry : element.Entries) {
            // A free entry ends the count even within an element: four entries are three in the
            // head and one in the next.
            if (entry.Key == 0) return count;
            ++count;
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) return count;
        current = element.Next;
    }
}

std::vector<WLinkEntry> WLinkArray::ReadChain(int head, int maxEntries) const
{
    std::vector<WLinkEntry> entries;
    if (!IsValidIndex(head) || maxEntries <= 0) return entries;
    int current = head;
    for (int steps = 0;; ++steps) {
        const WLinkElement element = GetElement(current);
        for (const WLinkEntry& entry : element.Entries) {
            if (entry.Key == 0 || int(entries.size()) >= maxEntries) return entries;
            entries.push_back(entry);
        }
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) return entries;
        current = element.Next;
    }
}

int WLinkArray::WriteChain(int head, const std::vector<WLinkEntry>& entries)
{
    if (!IsValidIndex(head)) return 0;
    std::size_t written = 0;
    int current = head;
    for (int steps = 0; written < entries.size(); ++steps) {
        WLinkElement element = GetElement(current);
        bool changed = false;
        for (WLinkEntry& entry : element.Entries) {
            // A free entry is not filled, so the chain keeps its length: of five new entries for a
            // chain of four, the last is dropped and the result is 4. With fewer new entries than
            // used ones, the rest stay as they were.
            if (entry.Key == 0 || written >= entries.size()) break;
            entry = entries[written++];
            changed = true;
        }
        if (changed) SetElement(current, element);
        if (element.Next == 0 || !IsValidIndex(element.Next) || steps >= GetCount()) break;
        current = element.Next;
    }
    return static_cast<int>(written);
}

} // namespace kinloom
