/*
 * Owns the ordering behind one list page and lends it to a column set that other pages may share.
 * Prepare or ShowIsland creates the ordering, and Attach hands it to the set, which does the
 * sorting. Since another page can take the set over, methods compare the set's current ordering
 * with their own before they detach, re-sort or handle a click. Clear must run before an ordering
 * is replaced or freed, so that the set is not left pointing at it.
 */
#include "analysis/ListPageModel.h"

#include "analysis/ColHLIterator.h"
#include "analysis/ColSortIterator.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/IslandIterator.h"
#include "analysis/ListColumns.h"
#include "model/ABSCollection.h"
#include "model/FormatCount.h"

namespace kinloom {

WListPageModel::WListPageModel(WListColumns& set, Mode mode) : set_(set), mode_(mode) {}

WListPageModel::~WListPageModel() { Clear(); }

void WListPageModel::Clear()
{
    // The set is left alone if it holds another page's ordering, which must stay attached.
    if (ordering_ && set_.GetIterator() == ordering_.get()) set_.AttachIterator(nullptr);
    ordering_.reset();
}

void WListPageModel::SetCollection(WABSCollection* collection)
{
    if (collection == collection_) return;
    Clear();
    collection_ = collection;
}

bool WListPageModel::Attach(WProgressSink& progress)
{
    // Having no ordering is normal for an empty page, but Prepare also drops a cancelled one, and
    // the sink tells the two apart.
    if (!ordering_) return !progress.IsCancelled();
    // AttachIterator returns at once for an ordering it already holds, so the sort has to be
    // requested directly.
    if (set_.GetIterator() == ordering_.get()) return set_.Resort(progress);
    set_.AttachIterator(ordering_.get(), progress);
    // Attaching sorts; a cancelled sort leaves the ordering unsorted but whole.
    return !progress.IsCancelled();
}

bool WListPageModel::Build(bool rebuild, int activeIndividual, const WHLMembership* highlighting, bool sortFirstColumn,
                           WProgressSink& progress)
{
    Prepare(rebuild, activeIndividual, highlighting, sortFirstColumn, progress);
    return AttachToSet(progress);
}

bool WListPageModel::AttachToSet(WProgressSink& progress)
{
    return collection_ ? Attach(progress) : true;
}

void WListPageModel::Prepare(bool rebuild, int activeIndividual, const WHLMembership* highlighting,
                             bool sortFirstColumn, WProgressSink& progress)
{
    if (!collection_) return;
    set_.SetCollection(collection_);
    set_.SetReferenceIndividual(activeIndividual);
    if (rebuild || !ordering_) {
        Clear();
        if (mode_ == AllIndividuals && sortFirstColumn && set_.GetColumnCount() > 0) {
            // Whatever ordering the set holds (the other tab's) lets go first,
            // so that naming the column sorts nothing and reverses nothing.
            set_.AttachIterator(nullptr);
            // With nothing attached this only records column 1; the actual sort happens when the
            // new ordering is attached.
            set_.SortByColumn(1);
        }
        if (mode_ == Highlighted) {
            if (highlighting) {
                ordering_ = std::make_unique<WColHLIterator>(highlighting, collection_, 0, progress);
                if (progress.IsCancelled()) ordering_.reset();  // no partial list
            }
        } else if (mode_ == AllIndividuals) {
            ordering_ = std::make_unique<WColSortIterator>(collection_, AnalysisOf(*collection_).GetViewCount());
        }
    }
}

bool WListPageModel::ShowIsland(int rank, WProgressSink& progress)
{
    // Runs before the checks, so an invalid rank leaves an empty table and not the previous
    // island's members.
    Clear();
    if (!collection_ || rank < 1) return true;
    std::unique_ptr<WIslandIterator> island = AnalysisOf(*collection_).CreateIslandIterator(rank);
    if (!island) return true;
    ordering_ = std::move(island);
    // The columns must be bound to this collection before Attach sorts by one of them.
    set_.SetCollection(collection_);
    return Attach(progress);
}

int WListPageModel::GetCount() const
{
    return ordering_ ? ordering_->GetCount() : 0;
}

std::string WListPageModel::GetCountText() const
{
    if (!ordering_) return {};
    return FormatCount(ordering_->GetCount()) + " Individuals";
}

int WListPageModel::IndividualAtRow(int row) const
{
    if (!ordering_ || row < 0) return 0;
    // Rows count from 0 and ordering positions from 1, so row 0 asks for position 1.
    return ordering_->GetIndividualAt(row + 1);
}

int WListPageModel::RowOfIndividual(int ind) const
{
    if (!ordering_ || ind <= 0) return -1;
    // The reverse shift: position 1 becomes row 0, and a result of 0 becomes -1, the value for no
    // row.
    return ordering_->PositionOf(ind) - 1;
}

bool WListPageModel::ClickColumn(int column, WProgressSink& progress)
{
    // A click during a running sort is refused, so a second sort does not start on the same
    // ordering.
    if (!ordering_ || ordering_->IsSorting() || column < 1 || column > set_.GetColumnCount()) return false;
    // The set may hold another page's ordering; without this the click would sort that list
    // instead.
    if (set_.GetIterator() != ordering_.get()) set_.AttachIterator(ordering_.get(), progress);
    return set_.SortByColumn(column, progress);
}

bool WListPageModel::IsSorting() const
{
    return ordering_ && ordering_->IsSorting();
}

} // namespace kinloom
