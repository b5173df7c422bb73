#pragma once
// The application object. Exceptions must not unwind through Qt's event
// loop, so whatever an event handler lets escape stops here: a WError shows
// its message, an input/output failure shows "Error with I/O", and anything
// else ends the program (the event loop leaves with FatalExitCode, so main()
// still saves the settings).
#include <functional>

#include <QApplication>
#include <QString>

namespace kinloom {

class TKinloomApp : public QApplication {
    Q_OBJECT
public:
    static constexpr int FatalExitCode = 70;
    using ErrorReporter = std::function<void(const QString& message)>;

    TKinloomApp(int& argc, char** argv);

    bool notify(QObject* receiver, QEvent* event) override;

    // Shows an escaped error's message; a message box unless replaced.
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }
    // What ended the program, empty while nothing has.
    const QString& FatalError() const { return fatalError_; }

private:
    void Report(const QString& message);
    void EndWith(const QString& what);

    ErrorReporter reporter_;
    QString fatalError_;
};

} // namespace kinloom
