/*
 * Holds one slot per kind of ordering, at index kind - 1, and fills it on the first Get. Existing
 * looks without creating, so a caller can tell beforehand whether a Get would have to sort.
 * Pointers handed out stay owned here and end with this object.
 */
#include "search/FindOrders.h"

#include "analysis/ColSortIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "model/ABSCollection.h"

namespace kinloom {

WFindOrders::WFindOrders(WABSCollection* collection) : Collection(collection) {}

WFindOrders::~WFindOrders() = default;

int WFindOrders::AttributeKind(int kind)
{
    // The list column numbers run differently from the ordering kinds, so a kind must be
    // translated before it goes to EnsureSortedBy.
    switch (kind) {
    case kOrderIndex: return 1;
    case kOrderId: return 2;
    case kOrderSurname: return 7;
    case kOrderFullName: return 6;
    case kOrderCustomId: return 48;
    default: return 0;
    }
}

WColSortIterator* WFindOrders::Existing(int kind) const
{
    if (kind < kOrderIndex || kind > kOrderCustomId) return nullptr;
    return Orders[static_cast<std::size_t>(kind - 1)].get();
}

WColSortIterator* WFindOrders::Get(int kind, bool sort, WProgressSink& progress)
{
    if (!Collection || kind < kOrderIndex || kind > kOrderCustomId) return nullptr;
    auto& order = Orders[static_cast<std::size_t>(kind - 1)];
    if (!order) order = std::make_unique<WColSortIterator>(Collection, AnalysisOf(*Collection).GetViewCount());
    // Full names are searched without titles, so they are sorted without them too.
    if (sort && kind != kOrderIndex) order->EnsureSortedBy(AttributeKind(kind), kind == kOrderFullName, progress);
    return order.get();
}

bool WFindOrders::IsSorting() const
{
    // Slots that no Get has filled are null and are skipped.
    for (const auto& order : Orders)
        if (order && order->IsSorting()) return true;
    return false;
}

} // namespace kinloom
