#pragma once
// The five orderings of one file that the finds search: index order, record
// id, "Surname, Given", full name (without titles) and custom ID. Each is
// created and sorted the first time a find needs it and then kept for the
// file's lifetime, so a file that is never searched never pays for a sort.
//
// Ownership: owns the orderings; the collection is not owned and must
// outlive this object (the main window frees it with the file).
#include <array>
#include <memory>

#include "model/Progress.h"

namespace kinloom {

class WABSCollection;
class WColSortIterator;

// What an ordering is sorted by. The numbers are the find box's kinds
// (1..4) plus the custom ID that only the Advanced Find dialog uses.
enum WFindOrderKind {
    kOrderIndex = 1,
    kOrderId = 2,
    kOrderSurname = 3,
    kOrderFullName = 4,
    kOrderCustomId = 5,
};

class WFindOrders {
public:
    explicit WFindOrders(WABSCollection* collection);
    ~WFindOrders();
    WFindOrders(const WFindOrders&) = delete;
    WFindOrders& operator=(const WFindOrders&) = delete;

    // The ordering of a kind (1..5), created if missing; null for another
    // kind or without a collection. With sort set it is sorted first (index
    // order never is); the sort ticks the progress sink, which may process
    // pending user input (see IsSorting).
    WColSortIterator* Get(int kind, bool sort, WProgressSink& progress = SilentProgress());
    // Created already (sorted or not); null when not.
    WColSortIterator* Existing(int kind) const;
    // A sort of one of the orderings is under way.
    bool IsSorting() const;
    // The list column kind each ordering sorts by (0 for another kind).
    static int AttributeKind(int kind);

    WABSCollection* GetCollection() const { return Collection; }

private:
    WABSCollection* Collection;  // not owned
    std::array<std::unique_ptr<WColSortIterator>, 5> Orders;
};

} // namespace kinloom
