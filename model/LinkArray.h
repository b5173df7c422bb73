#pragma once
// Chains of link entries, three to an element (WLinkArray).
#include "model/ABSArrayIndex.h"

#include <cstdint>
#include <vector>

namespace kinloom {

// One entry of a link chain. Key 0 marks a free entry.
struct WLinkEntry {
    std::int32_t Key = 0;
    std::int32_t Extra1 = 0;
    std::int32_t Extra2 = 0;
    std::int32_t SortKey = 0;
};

// One element of a link chain: three entries and the index of the next element (0 = last).
struct WLinkElement {
    WLinkEntry Entries[3];
    std::int32_t Next = 0;
};

// Singly linked chains of entries, three to an element, filled in order: a
// chain of n entries takes ceil(n / 3) elements and is named by the index of
// its first element. Chain walks stop after GetCount() elements, so a damaged
// link can never make them loop.
class WLinkArray : public WABSArrayIndex {
public:
    static constexpr int kEntriesPerElement = 3;

    // Starts empty; `capacity` only sizes the buffer.
    explicit WLinkArray(int capacity);

    // Appends a chain holding one entry; returns its element index.
    int NewChain(std::int32_t key, std::int32_t sortKey, std::int32_t extra1, std::int32_t extra2);
    // Adds an entry to the chain at head. Without allowDuplicates an entry with
    // the same key only takes the new sortKey (false). True when an entry was
    // added; false also for an invalid head or a chain whose first entry is free.
    bool AddToChain(int head, bool allowDuplicates, std::int32_t key, std::int32_t sortKey,
                    std::int32_t extra1, std::int32_t extra2);
    // The n-th entry's fields (n from 1 across elements); 0 when there is none.
    std::int32_t GetKey(int head, int n) const;
    std::int32_t GetSortKey(int head, int n) const;
    std::int32_t GetExtra1(int head, int n) const;
    std::int32_t GetExtra2(int head, int n) const;
    // Overwrites Key, Extra1 and Extra2 of the n-th entry (its SortKey stays);
    // false when the chain has no such entry.
    bool SetEntry(int head, int n, std::int32_t key, std::int32_t extra1, std::int32_t extra2);
    // Overwrites the SortKey of the n-th entry; false when there is none.
    bool SetSortKey(int head, int n, std::int32_t sortKey);
    // Number of used entries in the chain at head.
    int CountEntries(int head) const;
    // The used entries of the chain in order, in one walk (at most maxEntries).
    std::vector<WLinkEntry> ReadChain(int head, int maxEntries) const;
    // Overwrites the chain's used entries in order with entries (as many as
    // both have), in one walk; returns how many were written.
    int WriteChain(int head, const std::vector<WLinkEntry>& entries);

    WLinkElement GetElement(int n) const;
    void SetElement(int n, const WLinkElement& element);

private:
    // Element index and slot (0..2) of the n-th entry, or false.
    bool LocateEntry(int head, int n, int& element, int& slot) const;
    bool GetEntry(int head, int n, WLinkEntry& entry) const;
};

} // namespace kinloom
