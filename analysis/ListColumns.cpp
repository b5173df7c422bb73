/*
 * Turns a comma-separated list of kind numbers into attribute columns and keeps their widths, sort
 * column and direction. Widths are read from the settings store in the constructor, changed in
 * memory and written back by SaveWidths, which the destructor also calls. AttachIterator,
 * SortByColumn and the public Resort sort through the private Resort, which does nothing while the
 * ordering or the sort column is missing. Rebuilding the columns or changing the collection
 * forgets the sort column but leaves the ordering attached.
 */
#include "analysis/ListColumns.h"

#include "analysis/ColSortIterator.h"
#include "text/Error.h"

#include <charconv>
#include <climits>
#include <optional>

namespace kinloom {

namespace {

// Columns that are not a kind ("ERROR") share this width until given another.
constexpr int kNonKindWidth = 64;

// A decimal integer as the settings file and column lists write it: blanks
// before it, an optional sign, digits and nothing after them.
std::optional<int> ParseDecimal(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ') ++i;
    text.remove_prefix(i);
    // std::from_chars accepts a leading minus but no plus, so the plus is taken off by hand: " +7"
    // gives 7.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return std::nullopt;
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The ptr check rejects leftovers such as "7a" or "7 ". The value is parsed as long long and
    // then range checked, so "3000000000" gives no number instead of a wrapped int.
    if (ec != std::errc() || ptr != end || value < INT_MIN || value > INT_MAX) return std::nullopt;
    return static_cast<int>(value);
}

std::string KindKey(int kind) { return std::to_string(kind); }

} // namespace

// ---------------------------------------------------------------- WMemorySettings

int WMemorySettings::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    const auto it = values_.find(std::pair<std::string, std::string>(section, key));
    if (it == values_.end()) return defaultValue;
    return ParseDecimal(it->second).value_or(defaultValue);
}

void WMemorySettings::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

std::string WMemorySettings::ReadString(std::string_view section, std::string_view key,
                                        std::string_view defaultValue) const
{
    const auto it = values_.find(std::pair<std::string, std::string>(section, key));
    return it == values_.end() ? std::string(defaultValue) : it->second;
}

void WMemorySettings::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    values_[std::pair<std::string, std::string>(section, key)] = std::string(value);
}

bool WMemorySettings::Has(std::string_view section, std::string_view key) const
{
    return values_.count(std::pair<std::string, std::string>(section, key)) > 0;
}

std::vector<std::pair<std::string, std::string>> WMemorySettings::SectionEntries(std::string_view section) const
{
    std::vector<std::pair<std::string, std::string>> entries;
    // The map is ordered by section and then by key text, so within a section key "10" comes
    // before "2".
    for (const auto& [where, value] : values_)
        if (where.first == section) entries.emplace_back(where.second, value);
    return entries;
}

std::string ReadColumnList(const WColumnSettings* settings, const WColumnSetInfo& set)
{
    if (!settings) return set.DefaultColumns;
    return settings->ReadString(kColumnListSection, set.ListKey, set.DefaultColumns);
}

void WriteColumnList(WColumnSettings* settings, const WColumnSetInfo& set, std::string_view columnList)
{
    if (settings) settings->WriteString(kColumnListSection, set.ListKey, columnList);
}

// ---------------------------------------------------------------- WListColumns

WListColumns::WListColumns(WABSCollection* collection, std::string setName, WColumnSettings* settings)
    : Collection(collection), SetName(std::move(setName)), Settings(settings)
{
    // Slot 0 is never read from or written to the store; it serves the columns whose kind is
    // outside 1..kAttribKindCount.
    Widths[0] = kNonKindWidth;
    for (int kind = 1; kind <= kAttribKindCount; ++kind) {
        const int width = GetKindDefaultWidth(kind);
        // Widths are loaded for all kinds, not just shown ones, so a later SetColumnList finds
        // them without reading the store again.
        Widths[static_cast<std::size_t>(kind)] = Settings ? Settings->ReadInteger(SetName, KindKey(kind), width) : width;
    }
}

WListColumns::~WListColumns() { SaveWidths(); }

void WListColumns::SaveWidths() const
{
    if (!Settings) return;
    for (const auto& column : Columns) {
        if (!column) continue;
        const int kind = column->GetKind();
        // Keeps slot 0 out of the store. Two columns of one kind write the same key twice with the
        // same value, which is harmless.
        if (kind >= 1 && kind <= kAttribKindCount)
            Settings->WriteInteger(SetName, KindKey(kind), Widths[static_cast<std::size_t>(kind)]);
    }
}

void WListColumns::SetColumnList(std::string_view text)
{
    // Returning here keeps the sort column and the attribute objects when the text has not
    // changed.
    if (text == ColumnList) return;
    ColumnList = std::string(text);
    Columns.clear();
    // The sort column is a position, not a kind, so after a rebuild the old number could name a
    // different column.
    SortColumn = -1;

    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t comma = text.find(',', start);
        if (comma == std::string_view::npos) {
            // "1,2," leaves start at 4, the text's size, so it gives two pieces, and an empty text
            // gives none. In "1,,2" the middle piece is empty and is still added below, so it
            // fails the number check.
            if (start < text.size()) pieces.push_back(text.substr(start));  // no trailing empty piece
            break;
        }
        pieces.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
    for (const std::string_view piece : pieces) {
        // Tested before parsing, so a malformed piece beyond the limit is dropped without
        // throwing.
        if (GetColumnCount() >= kMaxColumns) break;  // the set holds 68 columns; the rest are dropped
        const std::optional<int> kind = ParseDecimal(piece);
        if (!kind) throw WError(FormatMessage("'%s' is not a valid integer value", std::string(piece).c_str()));
        // A null attribute is stored too: it holds its place, so the columns after it keep their
        // numbers, and the other methods test for it.
        Columns.push_back(CreateAttribute(*kind, Collection));
    }
}

void WListColumns::SetCollection(WABSCollection* collection)
{
    if (collection == Collection) return;
    Collection = collection;
    SortColumn = -1;
    for (const auto& column : Columns) {
        if (!column) continue;
        column->SetCollection(collection);
        column->SetReferenceIndividual(0);
    }
}

void WListColumns::SetReferenceIndividual(int ind)
{
    for (const auto& column : Columns)
        if (column) column->SetReferenceIndividual(ind);
}

WAttrib* WListColumns::GetColumn(int column) const
{
    if (column < 1 || column > GetColumnCount()) return nullptr;
    return Columns[static_cast<std::size_t>(column - 1)].get();
}

int WListColumns::GetColumnKind(int column) const
{
    const WAttrib* attribute = GetColumn(column);
    return attribute ? attribute->GetKind() : 0;
}

std::string WListColumns::GetColumnTitle(int column, bool longTitle, int& sortState) const
{
    sortState = kSortStateNone;
    const WAttrib* attribute = GetColumn(column);
    if (!attribute) return "ERROR";
    // The direction comes from the attached ordering, so without one no column shows an arrow even
    // if a sort column is remembered.
    if (column == SortColumn && Iterator)
        sortState = Iterator->IsAscending() ? kSortStateAscending : kSortStateDescending;
    return GetKindTitle(attribute->GetKind(), longTitle, Collection);
}

std::string WListColumns::GetCellText(int column, int ind, int subIndex) const
{
    WAttrib* attribute = GetColumn(column);
    if (!attribute) return "ERROR";
    return attribute->GetValueText(ind, subIndex);
}

const WTabStops* WListColumns::GetColumnTabStops(int column) const
{
    const WAttrib* attribute = GetColumn(column);
    return attribute ? attribute->GetTabStops() : nullptr;
}

// Maps a column to its index in Widths. A number outside 1..count also ends up at 0, because
// GetColumnKind returns 0 for it, so callers check the range first.
int WListColumns::WidthSlot(int column) const
{
    const int kind = GetColumnKind(column);
    return kind >= 1 && kind <= kAttribKindCount ? kind : 0;
}

void WListColumns::SetColumnWidth(int column, int width)
{
    // Without this check an invalid column number would overwrite the width shared by the "ERROR"
    // columns.
    if (column < 1 || column > GetColumnCount()) return;
    Widths[static_cast<std::size_t>(WidthSlot(column))] = width;
}

int WListColumns::GetColumnWidth(int column) const
{
    if (column < 1 || column > GetColumnCount()) return 0;
    return Widths[static_cast<std::size_t>(WidthSlot(column))];
}

void WListColumns::AttachIterator(WColSortIterator* iterator, WProgressSink& progress)
{
    if (iterator == Iterator) return;
    Iterator = iterator;
    // Detaching leaves SortColumn and Ascending alone, which is how the next ordering attached
    // inherits the last sort.
    if (!Iterator) return;
    // The direction must be set before Resort, which sorts without toggling and then copies the
    // ordering's direction back into Ascending.
    Iterator->SetAscending(Ascending);
    Resort(false, progress);
}

bool WListColumns::SortByColumn(int column, WProgressSink& progress)
{
    const int previous = SortColumn;
    // Resort reads SortColumn, so it is set first and put back if the sort is cancelled. With no
    // ordering attached Resort returns true at once, so this call merely remembers the column.
    SortColumn = column;
    if (Resort(true, progress)) return true;
    SortColumn = previous;
    return false;
}

bool WListColumns::Resort(WProgressSink& progress) { return Resort(false, progress); }

bool WListColumns::Resort(bool toggle, WProgressSink& progress)
{
    if (!Iterator || SortColumn <= 0) return true;
    const bool done = Iterator->SortBy(GetColumn(SortColumn), toggle, progress);
    // Read back because a toggling sort may have changed the direction; the next ordering attached
    // starts from this value.
    Ascending = Iterator->IsAscending();
    return done;
}

std::string WListColumns::GetColumnsHint() const
{
    std::string hint;
    for (int column = 1; column <= GetColumnCount(); ++column) {
        if (column > 1) hint += "\r\n";
        // GetColumnTitle requires this output, but the hint does not use it.
        int sortState = 0;
        hint += "Column " + std::to_string(column) + ": " + GetColumnTitle(column, true, sortState);
    }
    return hint;
}

} // namespace kinloom
