// Errors that escape an event handler: shown, or the end of the program.
#include <filesystem>
#include <ios>
#include <stdexcept>
#include <system_error>

#include <QEvent>
#include <QtTest>

#include "app/KinloomApp.h"
#include "text/Error.h"

namespace {

// Throws whatever it was given from inside event handling.
class Thrower : public QObject {
public:
    // Runs for QEvent::User only, so other events that reach the object take the normal path.
    std::function<void()> Throw;
    bool event(QEvent* e) override
    {
        if (e->type() == QEvent::User && Throw) Throw();
        return QObject::event(e);
    }
};

} // namespace

class KinloomAppTest : public QObject {
    Q_OBJECT
public:
    // The reporter captures this object, so it can be used only as long as the test object lives.
    // main declares the application first, which makes the test object go first.
    explicit KinloomAppTest(kinloom::TKinloomApp& app) : app_(app)
    {
        app_.SetErrorReporter([this](const QString& message) { shown_ << message; });
    }

private slots:
    // One object serves all test functions, so messages from an earlier row would otherwise add
    // up.
    void init() { shown_.clear(); }
    void escapedErrorsAreShown_data();
    void escapedErrorsAreShown();
    void otherErrorsEndTheProgram();

private:
    // sendEvent delivers at once, through the application object's notify, so the target and the
    // event can live on the stack. The result tells whether the event counted as handled.
    bool Deliver(std::function<void()> thrower)
    {
        Thrower target;
        target.Throw = std::move(thrower);
        QEvent event(QEvent::User);
        return QCoreApplication::sendEvent(&target, &event);
    }

    kinloom::TKinloomApp& app_;
    QStringList shown_;
};

void KinloomAppTest::escapedErrorsAreShown_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("WError, UTF-8 text")
        << 0 << QString::fromUtf8("Error using the file /d/Ren\xC3\xA9.ged\r\nPlease check");
    // A path whose bytes are not UTF-8 still shows, with U+FFFD for them.
    QTest::newRow("WError, a path that is not UTF-8")
        << 3 << QString::fromUtf8("Error using the file /d/Ren\xEF\xBF\xBD.ged\r\nPlease check");
    QTest::newRow("stream failure") << 1 << "Error with I/O";
    QTest::newRow("file system error") << 2 << "Error with I/O";
}

void KinloomAppTest::escapedErrorsAreShown()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    const bool handled = Deliver([kind] {
        if (kind == 0) throw kinloom::WError("Error using the file /d/Ren\xC3\xA9.ged\r\nPlease check");
        // The lone byte E9 starts a UTF-8 sequence that the following dot does not continue, so
        // the expected text has one U+FFFD in its place.
        if (kind == 3) throw kinloom::WError("Error using the file /d/Ren\xE9.ged\r\nPlease check");
        if (kind == 1) throw std::ios_base::failure("read");
        throw std::filesystem::filesystem_error("stat", std::make_error_code(std::errc::io_error));
    });
    QVERIFY(!handled);
    QCOMPARE(shown_, QStringList{message});
    // An error that was shown must not be recorded as fatal as well.
    QCOMPARE(app_.FatalError(), QString());
}

void KinloomAppTest::otherErrorsEndTheProgram()
{
    // Both timers fire only once exec runs the event loop. The first error has to end it with the
    // fatal exit code, and the second must neither replace the recorded text nor be shown.
    QTimer::singleShot(0, [this] { Deliver([] { throw std::runtime_error("broken invariant"); }); });
    QTimer::singleShot(0, [this] { Deliver([] { throw std::logic_error("after the first"); }); });
    const int code = app_.exec();
    QCOMPARE(code, kinloom::TKinloomApp::FatalExitCode);
    QCOMPARE(app_.FatalError(), QStringLiteral("broken invariant"));
    QVERIFY(shown_.isEmpty());
}

// Written out because the application object must be a TKinloomApp: the macros of Qt Test would
// create a plain Qt one, and its notify would not handle the exceptions.
int main(int argc, char** argv)
{
    kinloom::TKinloomApp app(argc, argv);
    KinloomAppTest test(app);
    return QTest::qExec(&test, argc, argv);
}

#include "KinloomAppTest.moc"
