#pragma once
// The Family tab: the family group of the active individual (WFamilyGroup),
// drawn as six person boxes, the marriage line with its counter and "Next
// Spouse" button, and the table of the children of the marriage shown.
#include <array>

#include "viewlogic/FamilyGroup.h"
#include "views/ViewPage.h"

class QFrame;
class QLabel;
class QTableView;
class QToolButton;

namespace kinloom {

class TIndInfoPanel;
class TChildRowModel;

class TFamilyTab : public TViewPage {
    Q_OBJECT
public:
    enum Box { Subject, Father, Mother, Spouse, SpouseFather, SpouseMother, BoxCount };

    explicit TFamilyTab(WViewHost& host, QWidget* parent = nullptr);

    void Rebuild() override;
    void Redisplay() override;
    void ApplyFontSize(int fontSize, int rowHeight) override;
    void SaveSettings() override;

    const WFamilyGroup& Group() const { return group_; }
    TIndInfoPanel* PersonBox(Box box) const { return boxes_[box]; }
    // The "+" beside the father, mother, spouse's father and spouse's mother boxes.
    QToolButton* PlusButton(Box box) const;
    QToolButton* NextSpouseButton() const { return nextSpouse_; }
    QTableView* Table() const { return table_; }
    QString CounterText() const;
    QString MarriageLineText() const;
    // Double-click on a cell of the children table (0-based row, column).
    void ActivateCell(int row, int column);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void ShowGroup();
    void LayOut();

    WFamilyGroup group_;
    std::array<TIndInfoPanel*, BoxCount> boxes_{};
    std::array<QToolButton*, BoxCount> plus_{};
    QLabel* activeLabel_;
    QLabel* marriage_;
    QLabel* spouseLabel_;
    QLabel* counter_;
    QToolButton* nextSpouse_;
    QFrame* divider1_;
    QFrame* divider2_;
    TChildRowModel* model_;
    QTableView* table_;
    int fontSize_ = 8;
};

} // namespace kinloom
