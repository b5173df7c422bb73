#pragma once
// The "Working..." wait dialog and the nested wait message over it, the busy
// cursor, and the progress sink that long core loops report to.
//
// A wait message shows its dialog only after 250 ms, so a short task shows
// nothing. Nested messages keep the first text; only the outermost Hide
// removes the dialog and enables the owner window again. The dialog has no
// parent: it must stay usable while its owner is disabled.
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>

#include "model/Progress.h"

class QLabel;
class QPushButton;

namespace kinloom {

class TWaitDlg : public QDialog {
    Q_OBJECT
public:
    TWaitDlg();
    void SetMessage(const QString& text);
    QString Message() const;
    void SetCancellable(bool cancellable, bool largeFonts);
    bool IsCancellable() const;

signals:
    void cancelRequested();

protected:
    void reject() override;  // Esc and the window's close button cancel too

private:
    QLabel* message_;
    QPushButton* cancel_;
};

class WWaitMessage : public QObject {
    Q_OBJECT
public:
    static constexpr int DelayMs = 250;

    explicit WWaitMessage(QObject* parent = nullptr);
    ~WWaitMessage() override;

    // owner: the window disabled while the dialog shows; nullptr means the
    // active window at the time of the outermost call.
    void Show(const QString& text, bool showNow, bool cancellable, QWidget* owner = nullptr);
    void Hide();

    // The Cancel button was pressed since the message was last shown
    // cancellable or outermost: a Cancel never reaches the next operation.
    bool IsCancelled() const { return cancelled_; }
    void Cancel() { cancelled_ = true; }

    int Depth() const { return depth_; }
    bool IsDialogVisible() const;
    TWaitDlg* Dialog() const { return dialog_; }
    void SetLargeFonts(bool large) { largeFonts_ = large; }

signals:
    // The outermost Hide: the dialog is gone and the owner usable again.
    void finished();

private:
    void ShowDialog();

    QPointer<TWaitDlg> dialog_;
    QPointer<QWidget> owner_;
    QTimer delay_;
    int depth_ = 0;
    bool cancelled_ = false;
    bool largeFonts_ = false;
};

// The hourglass, nested: shown from the first Begin until the matching End.
class WBusyCursor {
public:
    ~WBusyCursor();
    void Begin();
    void End();  // never below 0
    int Depth() const { return depth_; }

private:
    int depth_ = 0;
};

// The progress sink of the desktop program: a tick lets pending events
// through (at most every IntervalMs, so a million records do not spend their
// time in the event loop), and Cancel is the wait dialog's.
class WGuiProgress : public WProgressSink {
public:
    explicit WGuiProgress(const WWaitMessage& wait) : wait_(wait) {}
    void Tick() override;
    bool IsCancelled() const override { return wait_.IsCancelled(); }
    void SetIntervalMs(int ms) { intervalMs_ = ms; }
    // True while a Tick is processing events: whatever runs then is nested
    // inside a long loop.
    bool IsInsideTick() const { return insideTick_ > 0; }

private:
    const WWaitMessage& wait_;
    QElapsedTimer sinceEvents_;
    int intervalMs_ = 20;
    int insideTick_ = 0;
};

} // namespace kinloom
