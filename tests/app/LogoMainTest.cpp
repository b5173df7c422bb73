// The main window: its caption, the status bar, the file named on the command
// line, and the settings it restores, saves and writes.
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include "app/DateTimeFormat.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "app/WinPos.h"

using kinloom::TLogoAppForm;
using kinloom::WOptions;

class LogoMainTest : public QObject {
    Q_OBJECT
private slots:
    void captionAndStatusPanels();
    void fileToOpenIsShownAsAnAbsolutePath();
    void placementRestoredAtFirstShowOnly();
    void closeSavesPlacementAndDestructionWritesTheFile();
    void datesIgnoreTheLocale();
};

void LogoMainTest::captionAndStatusPanels()
{
    WOptions options;
    TLogoAppForm form(options);
    QCOMPARE(form.windowTitle(), QStringLiteral("Orvelle Kinloom Pellam 1.23"));
    const QList<QLabel*> panels = form.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 5);
    QList<int> widths;
    for (const QLabel* panel : panels) widths << panel->width();
    QCOMPARE(widths, (QList<int>{400, 70, 70, 70, 80}));
    QCOMPARE(form.StatusPanelText(0), QString());
    form.SetStatusPanelText(5, "ignored");
    QCOMPARE(form.StatusPanelText(5), QString());
}

void LogoMainTest::fileToOpenIsShownAsAnAbsolutePath()
{
    WOptions options;
    TLogoAppForm form(options);
    form.SetFileToOpen("examples/royal92.ged");
    const QString expected = QDir::current().absoluteFilePath("examples/royal92.ged");
    QCOMPARE(form.FileToOpen(), expected);
    QCOMPARE(form.StatusPanelText(0), expected);
    QCOMPARE(form.windowTitle(), QStringLiteral("Orvelle Kinloom Pellam 1.23"));  // nothing is loaded yet
}

void LogoMainTest::placementRestoredAtFirstShowOnly()
{
    WOptions options;
    for (const auto& [key, value] : QList<QPair<const char*, int>>{
             {"ShowCmd", 1}, {"Top", 40}, {"Left", 30}, {"Bottom", 340}, {"Right", 430}})
        options.WriteInteger("General", key, value);
    TLogoAppForm form(options);
    QCOMPARE(form.size(), QSize(863, 607));  // until a placement is applied
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.geometry(), QRect(30, 40, 400, 300));

    form.hide();
    form.setGeometry(60, 70, 500, 350);
    form.show();
    QCOMPARE(form.geometry(), QRect(60, 70, 500, 350));
}

void LogoMainTest::closeSavesPlacementAndDestructionWritesTheFile()
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("kinloom.ini")).toStdString();
    WOptions options;
    options.Load(path);
    options.WriteInteger("General", "ShowCmd", 1);
    {
        TLogoAppForm form(options);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setGeometry(20, 30, 640, 480);
        QVERIFY(form.close());
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }
    WOptions reloaded;
    reloaded.Load(path);
    const kinloom::WWindowPlacement p = kinloom::ReadWindowPlacement(reloaded, 0, 0);
    QCOMPARE(p.ShowCmd, 1);
    QCOMPARE(QRect(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1)), QRect(20, 30, 640, 480));
    QCOMPARE(reloaded.GetText("ListColumns"), std::string("1,2,7,65,67,29,30,32,34,36"));
}

void LogoMainTest::datesIgnoreTheLocale()
{
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    QCOMPARE(kinloom::FormatShortDate(when.date()), QStringLiteral("2024/03/05"));
    QCOMPARE(kinloom::FormatLongDate(when), QStringLiteral("2024/03/05 07:08:09"));
    QCOMPARE(kinloom::FormatShortDate(QDate()), QString());
    QLocale::setDefault(previous);
}

QTEST_MAIN(LogoMainTest)
#include "LogoMainTest.moc"
