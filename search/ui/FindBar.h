#pragma once
// TFindBar: the main window's find box brought to life. It ties the toolbar's
// selector and box, the Find Next / Find Previous actions and the Quick Find
// and Advanced Find actions to one WFindController, and opens the two find
// dialogs. The window tells it when a file is attached or dropped and when
// the active individual changed; it asks the window to make someone active
// and to refresh its action states.
//
// Ownership: a child QObject of the window; the widgets, the actions and
// the settings belong to the window. The orderings live in the controller
// from one AttachDocument to the next.
#include <functional>

#include <QObject>

#include "search/FindController.h"
#include "search/ui/QuickFindDlg.h"

class QAction;
class QLineEdit;
class QWidget;

namespace kinloom {

class WABSCollection;
class WHighlightColors;
class WOptions;
class WSelectionButton;

struct WFindBarHost {
    std::function<void(int)> Activate;
    std::function<int()> Active;
    std::function<void()> ActionsChanged;
    std::function<void()> BeginBusy;
    std::function<void()> EndBusy;
    std::function<const WHighlightColors*()> Highlighter;
    WSortWait Wait;  // the "Sorting" message and the progress sink of long sorts
};

class TFindBar : public QObject, private WFindHost {
    Q_OBJECT
public:
    TFindBar(QWidget* window, WOptions& options, WSelectionButton* selector, QLineEdit* box, WFindBarHost host);

    // Connects the four actions (Find Next, Find Previous, Quick Find, Advanced Find).
    void ConnectActions(QAction* next, QAction* previous, QAction* quick, QAction* advanced);
    // A newly loaded file, or none.
    void AttachDocument(WABSCollection* collection);
    // Writes the active individual's key into the box (unless a find runs).
    void ShowActive();
    bool IsFindEnabled() const { return find_.IsFindEnabled(); }
    WFindController& Controller() { return find_; }

    void RunQuickFind();
    void RunAdvancedFind();

private:
    void SetActiveIndividual(int ind) override;
    WProgressSink& SortProgress() override;
    void BeginBusy() override;
    void EndBusy() override;
    void KindChosen(int kind);

    QWidget* window_;
    WOptions& options_;
    WSelectionButton* selector_;
    QLineEdit* box_;
    WFindBarHost host_;
    WFindController find_;
};

} // namespace kinloom
