/*
 * Models a two-list column chooser as data: a flag per catalogue position says whether it is
 * offered, and a vector holds the displayed positions in column order. The constructor fills both
 * from a column set's kinds, the moves shift positions between them or reorder the vector, and
 * GetColumnList turns the result back into kind numbers. Selections are row indexes into the
 * current lists, so the moves that change a list's length finish with Settle, which brings both
 * selections back into range.
 */
#include "analysis/ListColumnsDialogModel.h"

#include "analysis/Attrib.h"
#include "analysis/ListColumns.h"

#include <utility>

namespace kinloom {

namespace {

// "ERROR" columns yield kind 0 here, and the constructor receiving the list sorts out which kinds
// have a catalogue position.
std::vector<int> KindsOf(const WListColumns& set)
{
    std::vector<int> kinds;
    for (int column = 1; column <= set.GetColumnCount(); ++column) kinds.push_back(set.GetColumnKind(column));
    return kinds;
}

} // namespace

WListColumnsDialogModel::WListColumnsDialogModel(const std::vector<int>& columnKinds, const WABSCollection* collection)
    : collection_(collection)
{
    // Everything starts as offered and the loop below strikes out what is displayed. Positions
    // count from 1, so element 0 stays false and unused.
    for (int position = 1; position <= kAttribKindCount; ++position) offered_[position] = true;
    for (const int kind : columnKinds) {
        const int position = GetCatalogPosition(kind);
        // Guards the array index. A skipped column is also missing from GetColumnList, so
        // accepting the choice removes it from the set.
        if (position < 1 || position > kAttribKindCount) continue;
        offered_[position] = false;
        displayed_.push_back(position);
    }
    offeredSel_ = OfferedCount() > 0 ? 0 : -1;
    displayedSel_ = displayed_.empty() ? -1 : 0;
}

// The kinds are copied out of the set, so later changes to the set do not reach the model; only
// the collection pointer is kept.
WListColumnsDialogModel::WListColumnsDialogModel(const WListColumns& set)
    : WListColumnsDialogModel(KindsOf(set), set.GetCollection())
{
}

int WListColumnsDialogModel::OfferedCount() const
{
    int count = 0;
    for (int position = 1; position <= kAttribKindCount; ++position) count += offered_[position] ? 1 : 0;
    return count;
}

std::vector<int> WListColumnsDialogModel::OfferedPositions() const
{
    std::vector<int> positions;
    // Scanning the flags gives catalogue order whatever the order of moves, so an entry moved back
    // returns to its old place, not to the end.
    for (int position = 1; position <= kAttribKindCount; ++position)
        if (offered_[position]) positions.push_back(position);
    return positions;
}

std::vector<std::string> WListColumnsDialogModel::OfferedTitles() const
{
    std::vector<std::string> titles;
    for (const int position : OfferedPositions()) titles.push_back(GetKindTitle(GetCatalogKind(position), true, collection_));
    return titles;
}

std::vector<std::string> WListColumnsDialogModel::DisplayedTitles() const
{
    std::vector<std::string> titles;
    for (const int position : displayed_) titles.push_back(GetKindTitle(GetCatalogKind(position), true, collection_));
    return titles;
}

std::string WListColumnsDialogModel::OfferedCountText() const
{
    return std::to_string(OfferedCount()) + " Items";
}

std::string WListColumnsDialogModel::DisplayedCountText() const
{
    return std::to_string(displayed_.size()) + " Items";
}

void WListColumnsDialogModel::SelectOffered(int row)
{
    // A row out of range clears the selection instead of being clamped, and the single-entry move
    // then does nothing.
    offeredSel_ = row >= 0 && row < OfferedCount() ? row : -1;
}

void WListColumnsDialogModel::SelectDisplayed(int row)
{
    displayedSel_ = row >= 0 && row < static_cast<int>(displayed_.size()) ? row : -1;
}

void WListColumnsDialogModel::Clamp(int& selection, int size)
{
    // The same index in the rebuilt list, the new last entry when the index
    // fell off the end, the first entry when there was none.
    if (size <= 0) {
        selection = -1;
    } else if (selection < 0) {
        selection = 0;
    } else if (selection >= size) {
        // With five entries and row 4 selected, removing that entry leaves size 4 and selects row
        // 3.
        selection = size - 1;
    }
}

// Both lists are clamped because a move changes both lengths: the first entry to reach an empty
// displayed list turns its selection from -1 to 0.
void WListColumnsDialogModel::Settle()
{
    Clamp(offeredSel_, OfferedCount());
    Clamp(displayedSel_, static_cast<int>(displayed_.size()));
}

void WListColumnsDialogModel::MoveRight()
{
    const std::vector<int> offered = OfferedPositions();
    if (offeredSel_ < 0 || offeredSel_ >= static_cast<int>(offered.size())) return;
    // The row must be turned into a position before the flag is cleared, since clearing it shifts
    // the later rows. Afterwards the same row number selects the entry that followed.
    const int position = offered[static_cast<std::size_t>(offeredSel_)];
    offered_[position] = false;
    displayed_.push_back(position);
    Settle();
}

void WListColumnsDialogModel::MoveAllRight()
{
    // The loop runs over a copy made by OfferedPositions, so clearing flags inside it skips
    // nothing. Entries already displayed keep their places ahead of the new ones.
    for (const int position : OfferedPositions()) {
        offered_[position] = false;
        displayed_.push_back(position);
    }
    Settle();
}

void WListColumnsDialogModel::MoveLeft()
{
    if (displayedSel_ < 0 || displayedSel_ >= static_cast<int>(displayed_.size())) return;
    // Read before the erase, which moves the following entry into this row.
    const int position = displayed_[static_cast<std::size_t>(displayedSel_)];
    displayed_.erase(displayed_.begin() + displayedSel_);
    offered_[position] = true;
    Settle();
}

void WListColumnsDialogModel::MoveAllLeft()
{
    displayed_.clear();
    for (int position = 1; position <= kAttribKindCount; ++position) offered_[position] = true;
    Settle();
}

void WListColumnsDialogModel::MoveUp()
{
    if (displayedSel_ < 1 || displayedSel_ >= static_cast<int>(displayed_.size())) return;
    std::swap(displayed_[static_cast<std::size_t>(displayedSel_)], displayed_[static_cast<std::size_t>(displayedSel_ - 1)]);
    // The selection follows the entry, so repeated calls carry it on to the top. Settle is not
    // needed because the lengths stay the same.
    --displayedSel_;
}

void WListColumnsDialogModel::MoveDown()
{
    // Stops at the last row; with no selection there is nothing to swap.
    if (displayedSel_ < 0 || displayedSel_ + 1 >= static_cast<int>(displayed_.size())) return;
    std::swap(displayed_[static_cast<std::size_t>(displayedSel_)], displayed_[static_cast<std::size_t>(displayedSel_ + 1)]);
    ++displayedSel_;
}

WListColumnsDialogModel::Enables WListColumnsDialogModel::GetEnables() const
{
    // These conditions match the guards in the moves, so an enabled button does something. With
    // one displayed entry, selected, Left and AllLeft are true while Up and Down are false.
    Enables e;
    const int shown = static_cast<int>(displayed_.size());
    e.Right = offeredSel_ >= 0 && offeredSel_ < OfferedCount();
    e.AllRight = OfferedCount() > 0;
    const bool hasDisplayed = displayedSel_ >= 0 && displayedSel_ < shown;
    e.Left = hasDisplayed;
    e.Up = hasDisplayed && displayedSel_ > 0;
    e.Down = hasDisplayed && displayedSel_ < shown - 1;
    e.AllLeft = shown > 0;
    return e;
}

std::string WListColumnsDialogModel::GetColumnList() const
{
    std::string text;
    for (const int position : displayed_) {
        if (!text.empty()) text += ',';
        // Writes the kind, not the catalogue position, in the format WListColumns::SetColumnList
        // parses. With nothing displayed the text is empty, which that method turns into no
        // columns.
        text += std::to_string(GetCatalogKind(position));
    }
    return text;
}

} // namespace kinloom
