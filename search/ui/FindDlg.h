#pragma once
// TWFindDlg, the "Find Individual" dialog: every individual of the current
// view in one of five orders, searched as the user types (or on "Search"
// when AutoSearch is off), with the person boxes of the row under the cursor,
// its father and mother, and its marriages with their children. The rows,
// keys and searches come from WAdvancedFind; this class only draws them.
//
// Ownership: modal and created per use. The orderings belong to the main
// window and stay sorted there after the dialog closes; the grid model
// computes the texts of visible rows only.
#include <array>
#include <memory>

#include <QDialog>

#include "search/AdvancedFind.h"
#include "search/ui/QuickFindDlg.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTableView;

namespace kinloom {

class TFindGridModel;
class TIndInfoPanel;
class WFindOrders;
class WHighlightColors;
class WOptions;

class TWFindDlg : public QDialog {
    Q_OBJECT
public:
    TWFindDlg(WOptions& options, WFindOrders& orders, const WHighlightColors* highlighter, WSortWait wait,
              QWidget* parent = nullptr);
    ~TWFindDlg() override;

    // Before the dialog is shown: the individual to start on.
    void SetSelected(int ind) { selected_ = ind; }
    // After OK: the chosen individual (-1 before any).
    int GetSelected() const { return selected_; }

    // OK as the button does it: with AutoSearch off and a search pending it
    // searches and stays open; otherwise it closes with the current row.
    void Ok();
    void Search();

    const WAdvancedFind& Logic() const { return find_; }
    QLineEdit* Edit() const { return edit_; }
    QPushButton* SearchButton() const { return search_; }
    QPushButton* OkButton() const { return ok_; }
    QRadioButton* ModeButton(int mode) const { return modes_[std::size_t(mode)]; }
    QTableView* Grid() const { return grid_; }
    QListWidget* Marriages() const { return marriages_; }
    TIndInfoPanel* PersonBox(int which) const { return boxes_[std::size_t(which)]; }  // 0 selected, 1 father, 2 mother
    int CurrentRow() const;  // 1-based; 0 for none

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseMode(int mode, bool store);
    void MoveToRow(int row);
    void RowEntered(int row);
    void ShowIndividual(int ind);
    void WriteKey(int row);

    WOptions& options_;
    const WHighlightColors* highlighter_;
    WSortWait wait_;
    WAdvancedFind find_;
    std::unique_ptr<TFindGridModel> model_;
    int selected_ = -1;
    bool writingAllowed_ = true;
    bool autoSearch_ = true;
    bool shown_ = false;

    std::array<QRadioButton*, kAdvancedFindModeCount> modes_{};
    QLineEdit* edit_ = nullptr;
    QPushButton* search_ = nullptr;
    QTableView* grid_ = nullptr;
    QLabel* count_ = nullptr;
    std::array<TIndInfoPanel*, 3> boxes_{};
    QLabel* marriagesLabel_ = nullptr;
    QListWidget* marriages_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kinloom
