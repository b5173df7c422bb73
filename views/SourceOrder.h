#pragma once
// The order of the Sources tab's rows: source indices sorted by one column
// of the table. Column 1 is the source number (file order); 2 to 4 the "Y"
// marks of note, text and repository; 5 to 9 title, abbreviation, author,
// publication and call number, compared ignoring the case of a to z. Asking
// for the column already sorted reverses the direction, which only flips the
// positions: nothing is sorted again.
//
// Plain C++ over the abstract model; holds the collection by reference, so it
// must not outlive it.
#include <string>
#include <vector>

namespace kinloom {

class WABSCollection;
class WABSSource;

class WSourceOrder {
public:
    explicit WSourceOrder(const WABSCollection& collection);

    int GetSourceCount() const { return static_cast<int>(order_.size()); }
    // The source index at a 1-based position; 0 outside 1..count.
    int GetSourceAt(int position) const;

    // Sorts by column (1..9); the same column again reverses the direction.
    // Nothing happens on a file without sources.
    void SortBySourceColumn(int column, bool upward);
    int GetSortColumn() const { return sortColumn_; }
    bool IsAscending() const { return ascending_; }
    bool IsSorting() const { return sorting_; }

    // The text a column sorts by.
    static std::string ColumnText(WABSSource& source, int column);

private:
    const WABSCollection& collection_;
    std::vector<int> order_;
    int sortColumn_ = 0;
    bool sortUpward_ = true;
    bool ascending_ = true;
    bool sorting_ = false;
};

// Compares two texts ignoring the case of the letters a to z only.
int CompareIgnoringAsciiCase(const std::string& a, const std::string& b);

} // namespace kinloom
