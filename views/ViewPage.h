#pragma once
// The pages of the main window's tab strip and what they may ask of the
// window. A page gets the document through SetCollection after a load and
// loses it (nullptr) before the document is freed; it never keeps record
// objects past a rebuild. The window calls Rebuild for the full rebuild
// (active individual or tab changed) and Redisplay for the lighter pass after
// a settings or highlighting change.
#include <QFont>
#include <QString>
#include <QWidget>

#include <functional>

class QLabel;

namespace kinloom {

class WABSCollection;
class WHighlightColors;
class WOptions;
class WProgressSink;

// Services of the main window for its pages.
class WViewHost {
public:
    virtual ~WViewHost() = default;
    virtual WOptions& Options() = 0;
    virtual int GetActiveIndividual() const = 0;
    virtual void SetActiveIndividual(int ind) = 0;
    virtual void ShowQuickHelp(int topic) = 0;
    // Reads and clears the rebuild flag of a page id (0..14).
    virtual bool TakeRebuildFlag(int pageId) = 0;
    virtual void BeginBusy() = 0;
    virtual void EndBusy() = 0;
    virtual void ShowWaitMessage(const QString& text, bool showNow, bool cancellable) = 0;
    virtual void HideWaitMessage() = 0;
    // The sink a long loop of a view reports to (events let through, Cancel).
    virtual WProgressSink& LongLoopProgress() = 0;
    virtual bool IsRawView() const = 0;
    // None until a highlighting condition exists.
    virtual const WHighlightColors* Highlighter() const = 0;
    // The islands were just counted: the current tab and the islands panel
    // show them.
    virtual void IslandsCounted() {}
    // The collection's view became another island (or the whole file again):
    // the history starts afresh and every ordering is rebuilt.
    virtual void IslandViewChanged() {}
};

// Runs a long operation under the busy cursor and, unless text is empty,
// the wait message (with Cancel when cancellable); both are taken down again
// however the operation ends. The operation's result: false when cancelled.
bool RunBehindWaitMessage(WViewHost& host, const QString& text, bool cancellable,
                          const std::function<bool(WProgressSink&)>& work);

// A page's count label at the views' font size.
void ApplyLabelFontSize(QLabel& label, int fontSize);

// The font of every raw-record box: fixed width, so that the levels and
// tags of a record line up, at the views' font size.
QFont RawTextFont(int pointSize);

// Page ids of the rebuild flags.
enum : int {
    kPageList = 5,
    kPageIslands = 6,
    kPageSources = 9,
    kPageHighlighted = 13,
    kPageIdCount = 15
};

class TViewPage : public QWidget {
    Q_OBJECT
public:
    TViewPage(WViewHost& host, QWidget* parent = nullptr) : QWidget(parent), host_(host) {}

    virtual void SetCollection(WABSCollection* collection) { collection_ = collection; }
    WABSCollection* Collection() const { return collection_; }

    // RefreshCurrentTab for this page.
    virtual void Rebuild() = 0;
    // RedisplayCurrentTab for this page; a full rebuild unless the page knows better.
    virtual void Redisplay() { Rebuild(); }
    // The raw-data toggle of the toolbar; only pages that have a raw page switch.
    virtual void SetRawView(bool raw) {}
    virtual void ApplyFontSize(int fontSize, int rowHeight) {}
    // Store column widths and the like when the window closes.
    virtual void SaveSettings() {}

protected:
    WViewHost& host_;
    WABSCollection* collection_ = nullptr;  // not owned; taken away before it is freed
};

// A tab whose view is not part of the program yet: it says so, plainly.
class TUnavailablePage : public TViewPage {
    Q_OBJECT
public:
    TUnavailablePage(WViewHost& host, const QString& caption, QWidget* parent = nullptr);
    void Rebuild() override {}
    QString Text() const;

private:
    QLabel* label_;
};

} // namespace kinloom
