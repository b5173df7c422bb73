#pragma once
// WQuickFind: what the Quick Find dialog shows and allows, without its
// widgets. It holds the selected index (0 = none) and answers the dialog's
// enable states, its Up/Down/Page keys and its "Spouse(s)" list.
//
// Ownership: the collection is not owned and must outlive this object.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WABSCollection;

class WQuickFind {
public:
    // The "Spouse(s)" list has room for this many entries; the rest of a
    // very large family is left out.
    static constexpr int kMaxSpouseItems = 500;

    explicit WQuickFind(const WABSCollection& collection);

    int Count() const { return Count_; }
    // Page Up / Page Down step: a hundredth of the file, at least 1.
    int PageStep() const { return PageStep_; }

    int Selected() const { return Selected_; }
    // Selects i (0 = none; outside 0..count it is ignored).
    void Select(int i);
    // The edit's text changed: a number above the count disables the
    // controls (the person shown stays); otherwise it is selected.
    void EditChanged(std::string_view text);
    // Up, Down, Page Up, Page Down in the edit: amount +1, -1, +page, -page.
    void Step(std::string_view editText, int amount);

    // OK, the scroll bar and Advanced Find: a valid selection.
    bool ControlsEnabled() const { return Selected_ != 0 && !OutOfRange; }
    bool CanFather() const;
    bool CanMother() const;
    bool CanSpouses() const;

    struct SpouseItem {
        std::string Text;
        int Ind = 0;
    };
    // For the selected individual: "Spouse: " and the other spouse's name per
    // own family, each followed by its children.
    std::vector<SpouseItem> SpouseItems() const;

private:
    static int Number(std::string_view text);

    const WABSCollection& Collection;
    int Count_ = 0;
    int PageStep_ = 1;
    int Selected_ = 0;
    bool OutOfRange = false;
};

} // namespace kinloom
