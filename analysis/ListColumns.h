#pragma once
// A column set: the ordered attribute columns one list shows (which kinds, in
// which order, how wide) and the column its list is sorted by. It answers the
// grid's questions (titles, cells, widths, sort arrows, the header hint) and
// sorts the ordering attached to it. The main window has three sets: "List"
// (List and Highlighted tabs), "DesList" (Descendants tab) and "IslandList".
//
// Ownership: the set owns its attribute objects; the collection, the attached
// ordering and the settings store are not owned and must outlive the set (or
// be replaced first). Texts are UTF-8 copies.
//
// Settings: the column list text lives under the set's key in section
// "General" (ReadColumnList / WriteColumnList); the widths live in a section
// named after the set, one key per kind ("7" = 160). The store is reached
// through WColumnSettings, which the desktop program backs with its WOptions
// and the command-line tool with a WMemorySettings, so the set stays GUI-free.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "analysis/Attrib.h"
#include "model/Progress.h"

namespace kinloom {

class WABSCollection;
class WColSortIterator;

// Section/key access to the settings file, as WOptions offers it.
class WColumnSettings {
public:
    virtual ~WColumnSettings() = default;
    // The stored number, or defaultValue when the key is absent or not a number.
    virtual int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const = 0;
    virtual void WriteInteger(std::string_view section, std::string_view key, int value) = 0;
    virtual std::string ReadString(std::string_view section, std::string_view key,
                                   std::string_view defaultValue) const = 0;
    virtual void WriteString(std::string_view section, std::string_view key, std::string_view value) = 0;
};

// A settings store held in memory (the command-line tool, tests). Section and
// key names are matched exactly.
class WMemorySettings : public WColumnSettings {
public:
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const override;
    void WriteInteger(std::string_view section, std::string_view key, int value) override;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const override;
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override;

    bool Has(std::string_view section, std::string_view key) const;
    // Every key of a section with its value, in key order.
    std::vector<std::pair<std::string, std::string>> SectionEntries(std::string_view section) const;

private:
    std::map<std::pair<std::string, std::string>, std::string, std::less<>> values_;
};

// The three column sets of the main window.
struct WColumnSetInfo {
    const char* SetName;         // also the section of its widths
    const char* ListKey;         // key of its column list in section "General"
    const char* DefaultColumns;  // the column list when the key is absent
};
inline constexpr const char* kColumnListSection = "General";
inline constexpr WColumnSetInfo kListColumnSet{"List", "ListColumns", "1,2,7,65,67,29,30,32,34,36"};
inline constexpr WColumnSetInfo kDesColumnSet{"DesList", "DesColumns", "65,67,19,59,60,29"};
inline constexpr WColumnSetInfo kIslandColumnSet{"IslandList", "IslandColumns", "1,2,7,65,67,19,18,54,55"};

// The set's column list from section "General"; the default without a store
// or without the key.
std::string ReadColumnList(const WColumnSettings* settings, const WColumnSetInfo& set);
void WriteColumnList(WColumnSettings* settings, const WColumnSetInfo& set, std::string_view columnList);

// Sort states of a column title: 1 not sorted, 2 ascending, 3 descending.
enum : int { kSortStateNone = 1, kSortStateAscending = 2, kSortStateDescending = 3 };

class WListColumns {
public:
    static constexpr int kMaxColumns = kAttribKindCount;

    // Reads the width of every kind 1..68 from section setName (the default
    // width of each kind when absent or without a store). No columns yet.
    WListColumns(WABSCollection* collection, std::string setName, WColumnSettings* settings);
    // Writes the widths of the kinds shown (SaveWidths).
    ~WListColumns();
    WListColumns(const WListColumns&) = delete;
    WListColumns& operator=(const WListColumns&) = delete;

    // Rebuilds the columns from kind numbers separated by ","; the same text
    // again changes nothing. A number that is not a kind gives an "ERROR"
    // column; pieces after the 68th are dropped. A piece that is not a decimal
    // number (also an empty piece between two commas) throws WError with the
    // conversion message; the columns built before it stay.
    void SetColumnList(std::string_view text);
    const std::string& GetColumnList() const { return ColumnList; }

    // A new collection: no column sorted, every column bound to it with
    // reference individual 0. The same collection changes nothing.
    void SetCollection(WABSCollection* collection);
    WABSCollection* GetCollection() const { return Collection; }
    // The individual relationship columns are computed against.
    void SetReferenceIndividual(int ind);

    int GetColumnCount() const { return static_cast<int>(Columns.size()); }
    // Columns are numbered from 1. The attribute, or null ("ERROR" columns
    // and numbers outside 1..count).
    WAttrib* GetColumn(int column) const;
    // 0 for an "ERROR" column or a number outside 1..count.
    int GetColumnKind(int column) const;
    // The short or long title ("ERROR" for a null column) and its sort state.
    std::string GetColumnTitle(int column, bool longTitle, int& sortState) const;
    std::string GetCellText(int column, int ind, int subIndex = 1) const;
    // Null for a one-piece column.
    const WTabStops* GetColumnTabStops(int column) const;
    // Widths belong to kinds: two columns of one kind share one width.
    void SetColumnWidth(int column, int width);
    int GetColumnWidth(int column) const;

    // Attaches the ordering the set sorts (null detaches); a newly attached
    // one takes the set's direction and is sorted by the set's sort column.
    void AttachIterator(WColSortIterator* iterator, WProgressSink& progress = SilentProgress());
    WColSortIterator* GetIterator() const { return Iterator; }
    // A click on a column title: the sorted column again reverses the
    // direction, another column sorts ascending by it. The desktop program
    // shows kSortingMessage meanwhile. A sort the sink cancels leaves the
    // list, its direction and the sort column as they were; false then.
    bool SortByColumn(int column, WProgressSink& progress = SilentProgress());
    bool Resort(WProgressSink& progress = SilentProgress());
    void ClearSortColumn() { SortColumn = -1; }
    int GetSortColumn() const { return SortColumn; }
    bool IsAscending() const { return Ascending; }

    // "Column n: <long title>" per column, joined with CR LF; empty without columns.
    std::string GetColumnsHint() const;

    // Writes the width of each column's kind to the set's section, column by
    // column (kinds not shown are not written).
    void SaveWidths() const;
    const std::string& GetSetName() const { return SetName; }

private:
    bool Resort(bool toggle, WProgressSink& progress);
    int WidthSlot(int column) const;

    WABSCollection* Collection;  // not owned
    std::string SetName;
    WColumnSettings* Settings;   // not owned; may be null
    std::vector<std::unique_ptr<WAttrib>> Columns;
    // Index 1..68 by kind; index 0 for columns that are not a kind.
    std::array<int, kAttribKindCount + 1> Widths{};
    std::string ColumnList;
    WColSortIterator* Iterator = nullptr;  // not owned
    int SortColumn = -1;
    bool Ascending = true;
};

} // namespace kinloom
