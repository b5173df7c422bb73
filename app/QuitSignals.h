#pragma once
// SIGTERM, SIGINT and SIGHUP end the desktop program the way Exit does, as a
// desktop logout or a Ctrl+C in the starting terminal expects: a load in
// progress is cancelled and the settings are saved.
//
// A signal handler may do almost nothing, so it only writes a byte to a pipe
// (the self-pipe); a QSocketNotifier on the other end turns that into the
// QuitRequested signal on the event loop, where closing is safe. A second
// signal of the same kind while the first is being handled ends the program
// at once (the handler is installed with SA_RESETHAND), for a program that
// no longer reacts.
#include <QObject>

class QSocketNotifier;

namespace kinloom {

class TQuitSignals : public QObject {
    Q_OBJECT
public:
    // Installs the handlers; one instance at a time.
    explicit TQuitSignals(QObject* parent = nullptr);
    // Restores the handlers found at construction.
    ~TQuitSignals() override;

    bool IsInstalled() const { return notifier_ != nullptr; }

signals:
    void QuitRequested(int signalNumber);

private:
    void Drain();

    QSocketNotifier* notifier_ = nullptr;
};

// Closes the main window the way Exit does, closing modal dialogs first (and
// any that open meanwhile) so that nothing waits for an answer nobody will
// give.
void CloseForQuit(QWidget& mainWindow);

} // namespace kinloom
