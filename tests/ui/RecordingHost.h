#pragma once
// A stand-in for the main window that view tests hand to a page: settings of
// its own, an active individual the test sets, and a record of every move and
// quick-help topic the page asks for.
#include <QList>

#include "app/Options.h"
#include "model/Progress.h"
#include "views/ViewPage.h"

namespace kinloom::test {

// A host that holds the active individual and records every move.
class RecordingHost : public WViewHost {
public:
    WOptions Settings;
    int Active = 1;
    QList<int> Moves;
    QList<int> Topics;  // quick-help topics asked for
    const WHighlightColors* Colours = nullptr;
    WOptions& Options() override { return Settings; }
    int GetActiveIndividual() const override { return Active; }
    void SetActiveIndividual(int ind) override
    {
        Moves << ind;
        Active = ind;
    }
    void ShowQuickHelp(int topic) override { Topics << topic; }
    bool TakeRebuildFlag(int) override { return false; }
    void BeginBusy() override {}
    void EndBusy() override {}
    void ShowWaitMessage(const QString&, bool, bool) override {}
    void HideWaitMessage() override {}
    WProgressSink& LongLoopProgress() override { return SilentProgress(); }
    bool IsRawView() const override { return false; }
    const WHighlightColors* Highlighter() const override { return Colours; }
};

} // namespace kinloom::test
