#pragma once
// WIndScroll, the active-individual bar above the tabs: who is active (label),
// a scroll bar through every individual of the current view, jumps to father,
// mother, spouses and children, and the next/previous highlighted search. The
// rules (history, ranges) are WIndNavigator's; this widget draws them and
// turns user gestures into navigator calls.
//
// The collection and the highlighter are not owned; the main window detaches
// them before it frees them.
#include <vector>

#include <QWidget>

#include "app/IndNavigator.h"

class QLabel;
class QScrollBar;
class QToolButton;

namespace kinloom {

class WOptions;
class WSelectionButton;

class WIndScroll : public QWidget {
    Q_OBJECT
public:
    static constexpr int BarHeight = 41;
    static constexpr int MaxChildEntries = 500;

    explicit WIndScroll(const WOptions& options, QWidget* parent = nullptr);

    WIndNavigator& Navigator() { return nav_; }
    const WIndNavigator& Navigator() const { return nav_; }

    void SetCollection(const WABSCollection* collection);
    void ResetView();
    void SetHighlighter(const WHighlightColors* highlighter);
    int GetActiveIndividual() const { return nav_.GetActiveIndividual(); }
    void SetActiveIndividual(int ind) { nav_.SetActiveIndividual(ind); }

    // Label font size; label height size + 6.
    void SetFontSize(int size);
    // Recomputes the label and the enable states (after the Options dialog).
    void RedrawLabel();

    QString LabelText() const;
    // The "S" list as it would pop up now, and the individuals behind it.
    QStringList BuildRelativesList();
    const std::vector<int>& RelativeIndices() const { return relatives_; }
    // Picks entry k (1-based) of the "S" list.
    void PickRelative(int k);

    QScrollBar* ScrollBar() const { return scroll_; }
    QToolButton* FatherButton() const { return father_; }
    QToolButton* MotherButton() const { return mother_; }
    WSelectionButton* RelativesButton() const { return relativesButton_; }
    QToolButton* PreviousHighlightedButton() const { return previous_; }
    QToolButton* NextHighlightedButton() const { return next_; }

signals:
    // After every change of the active individual (ActiveChanged).
    void activeChanged();
    // The back or forward history changed without a move: the thumb was
    // released where it was dragged to.
    void historyChanged();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnNavigatorChanged();
    void SyncScrollBar();
    void LayoutFields();
    void OnScrollAction(int action);
    void OnScrollValue(int value);
    void ShowLabelText();

    const WOptions& options_;
    WIndNavigator nav_;
    QLabel* label_;
    QToolButton* father_;
    QToolButton* mother_;
    WSelectionButton* relativesButton_;
    QToolButton* previous_;
    QToolButton* next_;
    QScrollBar* scroll_;
    std::vector<int> relatives_;
    QString labelText_;  // whole; the label may show it cut
    int labelHeight_ = 14;
    int topRowHeight_ = 17;
    bool syncing_ = false;
    bool stepPending_ = false;
};

} // namespace kinloom
