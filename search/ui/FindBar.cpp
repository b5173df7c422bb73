/*
 * Routes the toolbar's find box, its kind selector and four actions to one WFindController. Typing
 * goes to TextChanged, and a new kind or document resets the box and writes the active
 * individual's key into it. The two dialogs work on the controller's orderings, start from the
 * active individual and hand an accepted choice back to the window through Activate. Most host
 * callbacks are optional and are tested before use.
 */
#include "search/ui/FindBar.h"

#include <QAction>
#include <QLineEdit>
#include <QSignalBlocker>

#include "app/ErrorGuard.h"
#include "app/QtText.h"
#include "search/ui/FindDlg.h"
#include "search/ui/QuickFindDlg.h"
#include "views/SelectionButton.h"

namespace kinloom {

TFindBar::TFindBar(QWidget* window, WOptions& options, WSelectionButton* selector, QLineEdit* box,
                   WFindBarHost host)
    : QObject(window), window_(window), options_(options), selector_(selector), box_(box), host_(std::move(host)),
      find_(*this)
{
    // textEdited: only what the user types; the box's own writes of the
    // active key do not search.
    connect(box_, &QLineEdit::textEdited, this, [this](const QString& text) {
        Guarded(window_, [&] {
            find_.TextChanged(ToCoreText(text));
            if (host_.ActionsChanged) host_.ActionsChanged();
        });
    });
    connect(selector_, &WSelectionButton::itemChange, this,
            [this](int n) { Guarded(window_, [&] { KindChosen(n); }); });
}

void TFindBar::ConnectActions(QAction* next, QAction* previous, QAction* quick, QAction* advanced)
{
    // The returned slot holds its own copy of body, because the connection outlives this call.
    auto guarded = [this](std::function<void()> body) {
        return [this, body] {
            Guarded(window_, body);
            if (host_.ActionsChanged) host_.ActionsChanged();
        };
    };
    connect(next, &QAction::triggered, this, guarded([this] { find_.FindNext(); }));
    connect(previous, &QAction::triggered, this, guarded([this] { find_.FindPrevious(); }));
    connect(quick, &QAction::triggered, this, guarded([this] { RunQuickFind(); }));
    connect(advanced, &QAction::triggered, this, guarded([this] { RunAdvancedFind(); }));
}

// The collection is set first, since KindChosen then asks the controller for a key from it.
void TFindBar::AttachDocument(WABSCollection* collection)
{
    find_.SetCollection(collection);
    KindChosen(selector_->ItemSelected());
}

// The box is emptied first, so the old kind's key does not stay when ActiveKeyText has nothing to
// offer for the new one.
void TFindBar::KindChosen(int kind)
{
    find_.SetFindKind(kind);
    {
        const QSignalBlocker blocker(box_);
        box_->clear();
    }
    ShowActive();
    if (host_.ActionsChanged) host_.ActionsChanged();
}

// When the controller gives no text, the box is left untouched.
void TFindBar::ShowActive()
{
    const int active = host_.Active ? host_.Active() : 0;
    if (const auto text = find_.ActiveKeyText(active)) {
        const QSignalBlocker blocker(box_);
        box_->setText(FromCoreText(*text));
    }
}

// Does nothing without orderings or without a way to ask for the active individual. The choice
// counts only after OK and when it is above 0, so Cancel leaves the active individual alone.
void TFindBar::RunQuickFind()
{
    WFindOrders* orders = find_.Orders();
    if (!orders || !host_.Active) return;
    TdlgQuickFind dialog(options_, *orders, host_.Highlighter ? host_.Highlighter() : nullptr, host_.Wait, window_);
    dialog.SetSelected(host_.Active());
    if (dialog.exec() == QDialog::Accepted && dialog.GetSelected() > 0) SetActiveIndividual(dialog.GetSelected());
}

void TFindBar::RunAdvancedFind()
{
    WFindOrders* orders = find_.Orders();
    if (!orders || !host_.Active) return;
    TWFindDlg dialog(options_, *orders, host_.Highlighter ? host_.Highlighter() : nullptr, host_.Wait, window_);
    dialog.SetSelected(host_.Active());
    if (dialog.exec() == QDialog::Accepted && dialog.GetSelected() > 0) SetActiveIndividual(dialog.GetSelected());
}

void TFindBar::SetActiveIndividual(int ind)
{
    if (host_.Activate) host_.Activate(ind);
}

// Returns a reference, so a sort needs a sink even when the window supplies none; the silent one
// stands in.
WProgressSink& TFindBar::SortProgress()
{
    return host_.Wait.Progress ? *host_.Wait.Progress : SilentProgress();
}

void TFindBar::BeginBusy()
{
    if (host_.BeginBusy) host_.BeginBusy();
}

void TFindBar::EndBusy()
{
    if (host_.EndBusy) host_.EndBusy();
}

} // namespace kinloom
