#pragma once
// WAdvancedFind: the "Find Individual" dialog without its widgets. It keeps
// the mode (which ordering the grid shows), the row texts, the key written
// into the edit for a row, the search of a typed text and the rows of the
// marriage list.
//
// The FindDlg setting stores the mode in another numbering than the dialog's
// radio buttons: ModeFromSetting and SettingFromMode are the only crossing.
//
// Ownership: the orderings belong to the caller (the main window's
// WFindOrders) and outlive the dialog; a mode's ordering is sorted on first
// use and stays sorted for later finds.
#include <string>
#include <string_view>
#include <vector>

#include "model/Progress.h"

namespace kinloom {

class WABSCollection;
class WColSortIterator;
class WFindOrders;

// The dialog's modes, in the order of its radio buttons.
enum WAdvancedFindMode {
    kModeIndex = 0,
    kModeId = 1,
    kModeCustom = 2,
    kModeSurnameName = 3,
    kModeNameSurname = 4,
};
inline constexpr int kAdvancedFindModeCount = 5;

// FindDlg (1 Index, 2 RIN/REF, 3 Surname Name, 4 Name Surname, 5 Custom;
// anything else is the default, 3) to a mode, and back.
int ModeFromSetting(int findDlg);
int SettingFromMode(int mode);

class WAdvancedFind {
public:
    // The marriage list has room for this many rows (spouses and children).
    static constexpr int kMaxMarriageRows = 200;

    explicit WAdvancedFind(WFindOrders& orders);

    // Sorts the mode's ordering if it is not yet (the sort ticks progress).
    void SetMode(int mode, WProgressSink& progress = SilentProgress());
    int Mode() const { return Mode_; }
    WColSortIterator* Order() const { return Order_; }
    const WABSCollection* Collection() const;

    int RowCount() const;
    int IndividualAt(int row) const;
    // The row of an individual in the current order; 0 when absent.
    int RowOf(int ind) const;

    // The title of the second column and the caption of the second radio button.
    std::string IdColumnTitle() const;
    std::string IdButtonCaption() const;

    // The key of row's individual as the edit shows it in the current mode.
    std::string KeyText(int row) const;
    // The row a typed text leads to; 0 when it finds nothing (the grid stays).
    int Search(std::string_view text) const;

    struct RowTexts {
        std::string Index, Id, Name, Birth;
    };
    RowTexts Row(int row) const;

    struct MarriageRow {
        bool Spouse = false;  // else a child of the spouse row above
        int Ind = 0;          // 0: a family without the other spouse
        bool HasChildren = false;
        int BirthYear = 0;
        std::string Name;     // full name with titles; "<No Given Name>" when empty
    };
    // Per own family (children sorted): the other spouse, then the children.
    std::vector<MarriageRow> MarriageRows(int ind) const;
    // "Spouse: name", "Spouse: <Not Entered>" or the child's name.
    static std::string MarriageRowText(const MarriageRow& row);

private:
    WFindOrders& Orders;
    int Mode_ = kModeSurnameName;
    WColSortIterator* Order_ = nullptr;
};

} // namespace kinloom
