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
class QTableView;

namespace kinloom {

class TColumnTable;
class TListTableModel;
class WListColumns;

class TListTab : public TViewPage {
    Q_OBJECT
public:
    TListTab(WViewHost& host, WListColumns& set, bool highlighted, QWidget* parent = nullptr);
    ~TListTab() override;

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void Redisplay() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;

    // Selects and shows the active individual's row (when it is listed).
    void MoveToIndividual(int ind);

    bool IsHighlighted() const { return highlighted_; }
    const WListPageModel& Page() const { return page_; }
    TListTableModel* Model() const;
    QTableView* Table() const;
    QString CountText() const;
    QCheckBox* MoveToActiveBox() const { return moveToActive_; }

private:
    WListColumns& set_;
    bool highlighted_;
    WListPageModel page_;
    TColumnTable* table_;
    QLabel* count_;
    QCheckBox* moveToActive_;
};

} // namespace kinloom
