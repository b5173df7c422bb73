#pragma once
// The table of a whole-file list whose columns the user chooses (the List
// and Highlighted tabs, the members of an island): one column set, one page
// ordering, the lazy table model over them. The table keeps the set's
// column widths, sorts on a click on a column title, shows the set's sort
// arrow, opens the column dialog, and makes a double-clicked row's
// individual the active one.
#include <functional>
#include <string>

#include <QTableView>

class QPushButton;

namespace kinloom {

class TListTableModel;
class WListColumns;
class WListPageModel;
class WViewHost;

class TColumnTable : public QTableView {
    Q_OBJECT
public:
    TColumnTable(WViewHost& host, WListColumns& set, WListPageModel& page, QWidget* parent = nullptr);

    TListTableModel* ListModel() const { return model_; }

    // Runs change (which replaces the ordering or the columns) with the
    // model reading nothing, then shows the table afresh; also when change
    // throws.
    void Refill(const std::function<void()>& change);
    // A click on the title of column (0-based): sorts behind the wait
    // message with Cancel; nothing while there is no ordering or a sort runs.
    void ClickColumnTitle(int column);
    // OK in the column dialog with this column list.
    void ApplyColumnList(const std::string& columnList);
    // The column dialog, with the widths as they are on screen.
    void ShowColumnsDialog();
    // The widths and the sort arrow from the set.
    void ApplyWidths();
    void UpdateSortIndicator();
    void ApplyFontSize(int fontSize, int rowHeight);

signals:
    // A title click sorted the rows.
    void sorted();

private:
    void StoreWidths();

    WViewHost& host_;
    WListColumns& set_;
    WListPageModel& page_;
    TListTableModel* model_;
    bool applyingWidths_ = false;
};

// The "Columns" button that opens a column table's dialog.
QPushButton* NewColumnsButton(TColumnTable& table, QWidget* parent);

// The table's sort arrow from the set: none, ascending or descending.
void ShowSortIndicator(QTableView& table, const WListColumns& set);

} // namespace kinloom
