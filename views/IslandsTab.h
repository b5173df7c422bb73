#pragma once
// The Islands tab and the islands side panel. The tab shows the islands of
// the file (groups of individuals linked through families), ranked by size,
// and under them the members of the selected island in a list whose columns
// the user chooses (the "IslandList" column set). The side panel shows the
// same counts in a compact table and the "Use Islands" switch that restricts
// the whole program to one island.
//
// Both read the island tables the collection computes once; neither keeps
// anything of them but the member ordering of the selected island.
#include <QAbstractTableModel>
#include <QWidget>

#include "analysis/ListPageModel.h"
#include "views/ViewPage.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace kinloom {

class TColumnTable;
class TListTableModel;
class WListColumns;

// Counts the islands when that is due (always when forced, else only with the
// setting CalcIslands), behind the wait message with Cancel; the count, or -1
// when the islands are not computed.
int CountIslands(WViewHost& host, WABSCollection* collection, bool forced);
// "<count> islands"; empty when the islands are not computed.
QString IslandCountText(const WABSCollection* collection);

// Rows are island ranks; the columns are the island table's or the side
// table's.
class TIslandTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    TIslandTableModel(bool compact, QObject* parent = nullptr) : QAbstractTableModel(parent), compact_(compact) {}
    void SetCollection(const WABSCollection* collection);
    void Reset();
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    bool compact_;
    const WABSCollection* collection_ = nullptr;
};

class TIslandsTab : public TViewPage {
    Q_OBJECT
public:
    TIslandsTab(WViewHost& host, WListColumns& set, QWidget* parent = nullptr);
    ~TIslandsTab() override;

    void SetCollection(WABSCollection* collection) override;
    void Rebuild() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;
    void ApplyDisplaySettings();

    // Selecting island row (0-based) shows its members.
    void SelectIsland(int row);
    // Double-clicks: on an island row its first individual, on a member row
    // that member, becomes active.
    void ActivateIslandRow(int row);
    // "Calculate": the islands now, then the tab again.
    void Calculate();

    int SelectedIsland() const { return selectedIsland_; }
    const WListPageModel& Members() const { return members_; }
    QTableView* IslandTable() const { return islands_; }
    QTableView* MemberTable() const;
    TListTableModel* MemberModel() const;
    QString IslandCountText() const;
    QString MemberCountText() const;
    QPushButton* CalculateButton() const { return calculate_; }

private:
    void UpdateCounts();

    WListColumns& set_;
    WListPageModel members_;
    TIslandTableModel* islandModel_;
    QTableView* islands_;
    TColumnTable* memberTable_;
    QLabel* islandCount_;
    QLabel* memberCount_;
    QPushButton* calculate_;
    int selectedIsland_ = 0;
};

// The islands page of the side panel.
class TIslandsPanel : public QWidget {
    Q_OBJECT
public:
    TIslandsPanel(WViewHost& host, QWidget* parent = nullptr);

    void SetCollection(WABSCollection* collection);
    // Counts the islands when due and redraws the table.
    void Refresh();
    void ApplyDisplaySettings();
    void ApplyFontSize(int fontSize, int rowHeight);
    // The "Use Islands" box and choosing a row of the side table.
    void SetUseIslands(bool on);
    void ChooseRow(int row);

    QCheckBox* UseIslandsBox() const { return useIslands_; }
    QTableView* Table() const { return table_; }
    QString CountText() const;

signals:
    // The collection's view changed (an island chosen or dropped).
    void viewChanged();

private:
    void UpdateEnables();
    void Restrict(int rank);

    WViewHost& host_;
    WABSCollection* collection_ = nullptr;
    TIslandTableModel* model_;
    QTableView* table_;
    QCheckBox* useIslands_;
    QLabel* count_;
    QPushButton* calculate_;
    int lastChosen_ = -1;
    bool updating_ = false;
};

} // namespace kinloom
