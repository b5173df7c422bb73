#pragma once
// TdlgQuickFind, the "Quick Find" dialog: choose an individual by index (the
// edit, its Up/Down/Page keys and the scroll bar) and move among father,
// mother, spouses and children; "Advanced Find" opens the Find Individual
// dialog on the same orderings. The logic is WQuickFind's; this class only
// draws it.
//
// Ownership: modal and created per use. The collection, the orderings, the
// settings and the highlighter belong to the main window and outlive it.
#include <functional>
#include <memory>

#include <QDialog>

#include "search/QuickFind.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

namespace kinloom {

class TIndInfoPanel;
class WABSCollection;
class WFindOrders;
class WHighlightColors;
class WOptions;
class WProgressSink;
class WSelectionButton;

// How the Find Individual dialog shows its "Sorting" message; may be empty.
struct WSortWait {
    std::function<void()> Show;
    std::function<void()> Hide;
    WProgressSink* Progress = nullptr;
};

class TdlgQuickFind : public QDialog {
    Q_OBJECT
public:
    TdlgQuickFind(WOptions& options, WFindOrders& orders, const WHighlightColors* highlighter, WSortWait wait,
                  QWidget* parent = nullptr);
    ~TdlgQuickFind() override;

    void SetSelected(int ind);
    int GetSelected() const { return model_.Selected(); }

    // For tests and the screenshots.
    QLineEdit* IndexEdit() const { return edit_; }
    QPushButton* OkButton() const { return ok_; }
    QPushButton* FatherButton() const { return father_; }
    QScrollBar* ScrollBar() const { return scroll_; }
    WSelectionButton* SpouseButton() const { return spouses_; }
    TIndInfoPanel* PersonBox() const { return box_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ShowSelection();
    void RunAdvancedFind();

    WOptions& options_;
    WFindOrders& orders_;
    const WABSCollection& collection_;
    const WHighlightColors* highlighter_;
    WSortWait wait_;
    WQuickFind model_;
    std::vector<WQuickFind::SpouseItem> spouseItems_;
    bool updating_ = false;

    QLineEdit* edit_ = nullptr;
    QLabel* count_ = nullptr;
    QLabel* index_ = nullptr;
    QScrollBar* scroll_ = nullptr;
    TIndInfoPanel* box_ = nullptr;
    QPushButton* father_ = nullptr;
    QPushButton* mother_ = nullptr;
    WSelectionButton* spouses_ = nullptr;
    QPushButton* advanced_ = nullptr;
    QPushButton* ok_ = nullptr;
};

} // namespace kinloom
