#pragma once
// The state behind one whole-file list of the main window (the List tab, the
// Highlighted tab, the member table of the Islands tab): which ordering it
// shows, when that ordering is rebuilt, its count text, and the sort clicks.
// The table model only asks it for the individual at a row and the set for
// the cell texts, so nothing here knows about widgets.
//
// The column set is shared: the List and Highlighted tabs show the one
// "List" set, so its sort column and direction follow the user from one tab
// to the other. A newly shown ordering is attached to the set, which sorts
// it the way the set was last sorted (an ordering already sorted by that
// column only takes the direction).
//
// Ownership: the model owns its ordering and detaches it from the set before
// freeing it; the set, the collection and the highlighting are not owned and
// must outlive the model (or be replaced first).
#include <memory>
#include <string>

#include "model/Progress.h"

namespace kinloom {

class WABSCollection;
class WColSortIterator;
class WHLMembership;
class WListColumns;

class WListPageModel {
public:
    enum Mode { AllIndividuals, Highlighted, IslandMembers };

    WListPageModel(WListColumns& set, Mode mode);
    ~WListPageModel();
    WListPageModel(const WListPageModel&) = delete;
    WListPageModel& operator=(const WListPageModel&) = delete;

    // A new document (or none): the ordering goes.
    void SetCollection(WABSCollection* collection);
    WABSCollection* GetCollection() const { return collection_; }

    // The List or Highlighted tab is shown. rebuild (the page's rebuild flag)
    // makes a new ordering: every individual of the collection's view, or
    // those the highlighting holds (none without highlighting). With
    // sortFirstColumn, a rebuilt List ordering comes up sorted by column 1.
    // The set's reference individual becomes the active one. The ordering is
    // then attached to the set; false when a sort it needed was cancelled.
    bool Build(bool rebuild, int activeIndividual, const WHLMembership* highlighting, bool sortFirstColumn,
               WProgressSink& progress = SilentProgress());
    // Build in two steps, so that the desktop program can show filling and
    // sorting under their own wait messages: the ordering, then the sort.
    void Prepare(bool rebuild, int activeIndividual, const WHLMembership* highlighting, bool sortFirstColumn,
                 WProgressSink& progress = SilentProgress());
    bool AttachToSet(WProgressSink& progress = SilentProgress());
    // The Islands tab's member table: the members of the island of this rank
    // (none for 0 or a rank beyond the island count), attached to the set.
    bool ShowIsland(int rank, WProgressSink& progress = SilentProgress());
    // Lets go of the ordering (the set detaches it first).
    void Clear();

    WColSortIterator* GetOrdering() const { return ordering_.get(); }
    // The individuals shown; 0 without an ordering.
    int GetCount() const;
    // "<count> Individuals" (thousands separated); empty without an ordering.
    std::string GetCountText() const;
    // Rows are 0-based; 0 / -1 when there is no such row or individual.
    int IndividualAtRow(int row) const;
    int RowOfIndividual(int ind) const;

    // A click on the title of column (1-based): the set sorts this ordering
    // by it (the sorted column again reverses). False when cancelled or when
    // there is nothing to sort.
    bool ClickColumn(int column, WProgressSink& progress = SilentProgress());
    bool IsSorting() const;

private:
    bool Attach(WProgressSink& progress);

    WListColumns& set_;
    Mode mode_;
    WABSCollection* collection_ = nullptr;
    std::unique_ptr<WColSortIterator> ordering_;
};

} // namespace kinloom
