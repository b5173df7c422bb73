#pragma once
// The List page: every individual of the current view in a table whose
// columns the user chooses (the "List" column set), sortable by a click on a
// column title. The Highlighted tab shows the same page for the individuals
// the highlighting selects; both share the one column set, so a sort made on
// one tab is the sort of the other.
//
// The table keeps only the ordering; cell texts are computed for the rows on
// screen (TListTableModel).
#include <memory>

#include "analysis/ListPageModel.h"
#include "views/ViewPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kinloom {

class TListTableModel;
class WListColumns;

// Runs a long list operation behind the wait dialog with Cancel and the busy
// cursor; the shared shape of every sort click.
bool RunListSort(WViewHost& host, const std::function<bool(WProgressSink&)>& sort);

class TListTab : public TViewPage {
    Q_OBJECT
public:
    TListTab(WViewHost& host, WListColumns& set, bool highlighted, QWidget* parent = nullptr);
    ~TListTab() override;

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void Redisplay() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;

    // A click on the title of column (0-based).
    void ClickColumnTitle(int column);
    // A double-click on row (0-based): that individual becomes active.
    void ActivateRow(int row);
    // Selects and shows the active individual's row (when it is listed).
    void MoveToIndividual(int ind);
    // OK in the column dialog with this column list.
    void ApplyColumnList(const std::string& columnList);
    void ShowColumnsDialog();

    bool IsHighlighted() const { return highlighted_; }
    const WListPageModel& Page() const { return page_; }
    TListTableModel* Model() const { return model_; }
    QTableView* Table() const { return table_; }
    QString CountText() const;
    QCheckBox* MoveToActiveBox() const { return moveToActive_; }

private:
    void ApplyWidths();
    void UpdateSortIndicator();

    WListColumns& set_;
    bool highlighted_;
    WListPageModel page_;
    TListTableModel* model_;
    QTableView* table_;
    QLabel* count_;
    QPushButton* columns_;
    QCheckBox* moveToActive_;
    bool applyingWidths_ = false;
};

// The table's sort arrow from the set: none, ascending or descending.
void ShowSortIndicator(QTableView& table, const WListColumns& set);

} // namespace kinloom
