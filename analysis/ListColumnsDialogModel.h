#pragma once
// What the column dialog shows and does, without the dialog: the catalogue
// positions still offered ("Master List", catalogue order), the positions
// displayed ("Columns Displayed", column order), the selection of each list,
// the six moves and which of them are possible, and the column list text OK
// returns. The dialog only draws these and forwards clicks.
//
// Ownership: nothing is held beyond the call that builds the model; the
// collection is only read for titles (kind 2 reads "REF" on a GEDCOM file).
#include <string>
#include <vector>

namespace kinloom {

class WABSCollection;
class WListColumns;

class WListColumnsDialogModel {
public:
    // The displayed list holds the catalogue position of each column kind, in
    // order; columns that are not a kind ("ERROR") are left out. Every other
    // position is offered. Both lists start with their first entry selected.
    WListColumnsDialogModel(const std::vector<int>& columnKinds, const WABSCollection* collection);
    explicit WListColumnsDialogModel(const WListColumns& set);

    // Catalogue positions 1..68.
    std::vector<int> OfferedPositions() const;
    const std::vector<int>& DisplayedPositions() const { return displayed_; }
    // Long titles of the entries of each list.
    std::vector<std::string> OfferedTitles() const;
    std::vector<std::string> DisplayedTitles() const;
    // "<count> Items".
    std::string OfferedCountText() const;
    std::string DisplayedCountText() const;

    // 0-based row of each list; -1 = none.
    int OfferedSelection() const { return offeredSel_; }
    int DisplayedSelection() const { return displayedSel_; }
    void SelectOffered(int row);
    void SelectDisplayed(int row);

    void MoveRight();     // the selected offered entry to the end of the displayed list
    void MoveAllRight();  // every offered entry, in catalogue order
    void MoveLeft();      // the selected displayed entry back to the offered list
    void MoveAllLeft();
    void MoveUp();
    void MoveDown();

    struct Enables {
        bool Right = false, AllRight = false, Left = false, AllLeft = false, Up = false, Down = false;
        bool operator==(const Enables&) const = default;
    };
    Enables GetEnables() const;

    // The kinds of the displayed entries joined by ",": what OK returns.
    std::string GetColumnList() const;

private:
    int OfferedCount() const;
    static void Clamp(int& selection, int size);
    void Settle();

    const WABSCollection* collection_;
    bool offered_[69] = {};  // by catalogue position 1..68
    std::vector<int> displayed_;
    int offeredSel_ = -1;
    int displayedSel_ = -1;
};

} // namespace kinloom
