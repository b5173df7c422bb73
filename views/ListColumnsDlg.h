#pragma once
// The column dialog ("List Columns"): the attribute catalogue on the left,
// the columns of one column set on the right, and the buttons that move
// entries between and within them. What the lists hold and which buttons
// are enabled comes from WListColumnsDialogModel; the dialog draws it.
#include <string>

#include <QDialog>

#include "analysis/ListColumnsDialogModel.h"

class QLabel;
class QListWidget;
class QToolButton;

namespace kinloom {

class WListColumns;

class TdlgListColumns : public QDialog {
    Q_OBJECT
public:
    enum Button { Right, AllRight, Left, AllLeft, Up, Down, ButtonCount };

    TdlgListColumns(const WListColumns& set, QWidget* parent = nullptr);

    // The column list OK returns.
    std::string ColumnList() const { return model_.GetColumnList(); }
    const WListColumnsDialogModel& Model() const { return model_; }
    QListWidget* MasterList() const { return master_; }
    QListWidget* DisplayedList() const { return displayed_; }
    QToolButton* ButtonAt(Button which) const { return buttons_[which]; }

private:
    void Act(void (WListColumnsDialogModel::*move)());
    void Refill();

    WListColumnsDialogModel model_;
    QListWidget* master_;
    QListWidget* displayed_;
    QLabel* masterCount_;
    QLabel* displayedCount_;
    QToolButton* buttons_[ButtonCount];
    bool filling_ = false;
};

} // namespace kinloom
