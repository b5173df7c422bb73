/*
 * Turns a sort request into a permutation of 1-based source indices and answers which source
 * stands at a given position. The constructor fills the permutation and sorts it by column 1; a
 * later sort by another column rebuilds it from file order, while a repeated column just flips
 * ascending_. GetSourceAt applies that flag when reading, so order_ itself stays as last sorted
 * and does not show the current direction.
 */
#include "views/SourceOrder.h"

#include <algorithm>
#include <numeric>

#include "model/ABSCollection.h"
#include "model/ABSSource.h"

namespace kinloom {

namespace {

unsigned char FoldAscii(unsigned char c)
{
    // Bytes above 127 pass unchanged, so accented letters keep their case and sort by byte value
    // after the ASCII letters.
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

} // namespace

int CompareIgnoringAsciiCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = FoldAscii(static_cast<unsigned char>(a[i]));
        const unsigned char y = FoldAscii(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

WSourceOrder::WSourceOrder(const WABSCollection& collection) : collection_(collection)
{
    const int count = std::max(0, collection.GetSourceCount());
    order_.resize(static_cast<std::size_t>(count));
    std::iota(order_.begin(), order_.end(), 1);
    SortBySourceColumn(1, true);
}

int WSourceOrder::GetSourceAt(int position) const
{
    const int count = GetSourceCount();
    if (position < 1 || position > count) return 0;
    // Reversed reading mirrors the position: with 5 sources, position 2 becomes 5 - 2 + 1 = 4 and
    // reads order_[3].
    if (!ascending_) position = count - position + 1;
    return order_[static_cast<std::size_t>(position - 1)];
}

std::string WSourceOrder::ColumnText(WABSSource& source, int column)
{
    switch (column) {
    case 2: return source.HasNote() ? "Y" : " ";
    case 3: return source.HasText() ? "Y" : " ";
    case 4: return source.HasRepo() ? "Y" : " ";
    case 5: return source.GetTitle();
    case 6: return source.GetAbbreviation();
    case 7: return source.GetAuthor();
    case 8: return source.GetPublication();
    case 9: return source.GetCallNumber();
    default: return {};
    }
}

void WSourceOrder::SortBySourceColumn(int column, bool upward)
{
    if (order_.empty() || sorting_) return;
    // A repeat ignores upward, and because it mirrors positions, equal texts also appear in
    // reverse file order.
    if (column == sortColumn_) {
        ascending_ = !ascending_;
        return;
    }
    sortColumn_ = column;
    sortUpward_ = upward;
    ascending_ = true;
    sorting_ = true;
    std::iota(order_.begin(), order_.end(), 1);
    if (column != 1) {
        // Each source is read once; the comparisons then work on its text.
        std::vector<std::string> keys(order_.size() + 1);
        // Keys are addressed by source index, so slot 0 stays unused. A source that comes back
        // null keeps an empty key and sorts first going upward.
        for (int index : order_) {
            std::unique_ptr<WABSSource> source = collection_.GetSource(index);
            if (source) keys[static_cast<std::size_t>(index)] = ColumnText(*source, column);
        }
        // Stable, so equal texts keep the file order; texts compared this way
        // are a strict weak order.
        std::stable_sort(order_.begin(), order_.end(), [&](int a, int b) {
            const int result = CompareIgnoringAsciiCase(keys[static_cast<std::size_t>(a)],
                                                        keys[static_cast<std::size_t>(b)]);
            return sortUpward_ ? result < 0 : result > 0;
        });
    }
    sorting_ = false;
}

} // namespace kinloom
