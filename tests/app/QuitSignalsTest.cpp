// SIGTERM, SIGINT and SIGHUP reach the event loop as a request to quit, and
// the program then ends as Exit ends it: settings written, exit code 0.
#include <csignal>

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <signal.h>

#include "app/QuitSignals.h"

using kinloom::TQuitSignals;

class QuitSignalsTest : public QObject {
    Q_OBJECT
private slots:
    void signalsArriveOnTheEventLoop_data();
    void signalsArriveOnTheEventLoop();
    void programSavesItsSettingsWhenTerminated_data();
    void programSavesItsSettingsWhenTerminated();
};

void QuitSignalsTest::signalsArriveOnTheEventLoop_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGINT") << SIGINT;
    QTest::newRow("SIGHUP") << SIGHUP;
}

void QuitSignalsTest::signalsArriveOnTheEventLoop()
{
    QFETCH(int, signalNumber);
    TQuitSignals quit;
    QVERIFY(quit.IsInstalled());
    QVERIFY(!TQuitSignals().IsInstalled());  // one owner of the handlers at a time
    QSignalSpy spy(&quit, &TQuitSignals::QuitRequested);
    ::raise(signalNumber);
    QCOMPARE(spy.count(), 0);  // nothing happens inside the handler
    QTRY_COMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), signalNumber);
}

void QuitSignalsTest::programSavesItsSettingsWhenTerminated_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::addColumn<QStringList>("arguments");
    // Without a file the Open dialog is up (modal) when the signal comes.
    QTest::newRow("SIGTERM, Open dialog up") << SIGTERM << QStringList();
    QTest::newRow("SIGINT, file open")
        << SIGINT << QStringList{QStringLiteral(KINLOOM_SOURCE_DIR "/examples/royal92.ged")};
}

void QuitSignalsTest::programSavesItsSettingsWhenTerminated()
{
    QFETCH(int, signalNumber);
    QFETCH(QStringList, arguments);
    QTemporaryDir config;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", config.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(KINLOOM_GUI_PATH), arguments);
    QVERIFY(program.waitForStarted());
    QTest::qWait(2500);  // up, with its window (and any dialog) shown
    QCOMPARE(program.state(), QProcess::Running);
    QVERIFY(!QFile::exists(config.filePath("kinloom/kinloom.ini")));
    ::kill(static_cast<pid_t>(program.processId()), signalNumber);
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QFile settings(config.filePath("kinloom/kinloom.ini"));
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray text = settings.readAll();
    QVERIFY(text.contains("LastPanelWidth="));
}

QTEST_MAIN(QuitSignalsTest)
#include "QuitSignalsTest.moc"
