// The main window: caption and status bar, loading through every way in,
// the recent-files menu, Cancel and closing during a load, errors in slots,
// reload, tabs, side panel, actions, options, quick help and F1.
#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QtTest>

#include "app/DateTimeFormat.h"
#include "app/ErrorGuard.h"
#include "app/HelpViewer.h"
#include "app/IniFile.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "app/SidePanel.h"
#include "app/WinPos.h"
#include "model/ABSCollection.h"
#include "tests/app/AppFixtures.h"
#include "views/GeneralTab.h"
#include "views/IndScroll.h"

using kinloom::TLogoAppForm;
using kinloom::WAction;
using kinloom::WOptions;
using kinloom::WOpenOutcome;
using kinloom::test::FixtureDir;
using kinloom::test::QuietOptions;

namespace {

const QString kIdle = QStringLiteral("Orvelle Kinloom Pellam 1.23");

// Closes the next modal dialog once it runs and reports its title and first
// label. Polls, since events are let through (during a load, say) before the
// dialog exists.
void CloseNextModal(QString* title)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, title] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        poll->stop();
        poll->deleteLater();
        if (title) *title = modal->windowTitle() + QLatin1Char('|') + modal->findChildren<QLabel*>().value(0)->text();
        modal->close();
    });
    poll->start();
}

} // namespace

class LogoMainTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void captionAndStatusPanels();
    void fileToOpenIsShownAsAnAbsolutePath();
    void placementRestoredAtFirstShowOnly();
    void closeSavesPlacementAndDestructionWritesTheFile();
    void freshStartWritesEverySetting();
    void damagedColumnListFallsBackToTheDefault();
    void datesIgnoreTheLocale();
    void loadingRoyal92ShowsCaptionCountsAndGeneralTab();
    void commandLineFileIsOpenedAtFirstShow();
    void missingRecentFileIsRemovedFromTheMenu();
    void cancelledLoadLeavesNoDocumentAndKeepsTheRecentEntry();
    void closingTheWindowDuringALoadWaitsForTheLoopToUnwind();
    void errorInASlotIsShownNotThrown();
    void reloadKeepsTheActiveIndividual();
    void fileChangedOnDiskOffersReloadKeepingTheActiveIndividual();
    void tabsAndTheirKeys();
    void sidePanelToggling();
    void actionsFollowTheDocumentAndHistory();
    void optionsOkRebuildsNamesAndFontSizeZeroIsRepaired();
    void quickHelpShowsOnceAndAgainAfterReset();
    void f1OpensTheTopicOfTheFocusedArea();

private:
    std::unique_ptr<FixtureDir> dir_;
    QStringList messages_;
};

void LogoMainTest::init()
{
    dir_ = std::make_unique<FixtureDir>();
    dir_->Write("family.ged", kinloom::test::SmallFamilyGedcom());
    messages_.clear();
    kinloom::SetMessageBoxHook([this](const QString& text) { messages_ << text; });
}

void LogoMainTest::cleanup()
{
    kinloom::SetMessageBoxHook({});
}

void LogoMainTest::captionAndStatusPanels()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    QCOMPARE(form.windowTitle(), kIdle);
    const QList<QLabel*> panels = form.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 5);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int minimum[] = {0, 70, 70, 70, 80};
    for (int i = 1; i < panels.size(); ++i) {
        QVERIFY(panels.at(i)->width() >= minimum[i]);
        // A count in the millions is not cut, whatever the desktop's font.
        QVERIFY(panels.at(i)->width() > panels.at(i)->fontMetrics().horizontalAdvance("I: 1,000,000"));
    }
    // Field 0 takes the rest of the bar.
    QVERIFY(panels.at(0)->width() > form.width() / 2);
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
    QCOMPARE(form.windowTitle(), kIdle);  // nothing is loaded yet
}

void LogoMainTest::placementRestoredAtFirstShowOnly()
{
    WOptions options;
    QuietOptions(options);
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
    QuietOptions(options);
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
    QCOMPARE(reloaded.GetInt("LastTab"), 0);
    QCOMPARE(reloaded.GetInt("LastID"), 0);
    QCOMPARE(reloaded.GetText("SrcCol5"), std::string("150"));
}

void LogoMainTest::freshStartWritesEverySetting()
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("kinloom.ini")).toStdString();
    {
        WOptions options;
        options.Load(path);
        QuietOptions(options);
        TLogoAppForm form(options);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        QVERIFY(form.close());
    }
    kinloom::WIniFile file;
    QVERIFY(file.LoadFromFile(path));
    for (const kinloom::WOptionEntry& entry : WOptions::Entries()) {
        if (!entry.Written) continue;
        QVERIFY2(file.Find(entry.Section, entry.Key).has_value(), entry.Key);
    }
    for (const char* key : {"ShowCmd", "MinX", "MinY", "MaxX", "MaxY", "Top", "Left", "Bottom", "Right"})
        QVERIFY2(file.Find("General", key).has_value(), key);
    // The three column sets keep their widths in sections of their own.
    QVERIFY(file.Find("List", "65").has_value());
    QVERIFY(file.Find("DesList", "59").has_value());
    QVERIFY(file.Find("IslandList", "54").has_value());
}

void LogoMainTest::damagedColumnListFallsBackToTheDefault()
{
    WOptions options;
    QuietOptions(options);
    options.SetText("ListColumns", "1,,x");
    options.SetText("DesColumns", "65,19");
    TLogoAppForm form(options);
    QCOMPARE(form.Columns(TLogoAppForm::ListSet)->GetColumnList(), std::string("1,2,7,65,67,29,30,32,34,36"));
    QCOMPARE(form.Columns(TLogoAppForm::DescendantSet)->GetColumnCount(), 2);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QCOMPARE(form.Columns(TLogoAppForm::IslandSet)->GetCollection(), form.Collection());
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

void LogoMainTest::loadingRoyal92ShowsCaptionCountsAndGeneralTab()
{
    const QString path = QStringLiteral(KINLOOM_TESTDATA_DIR "/large/royal92.ged");
    if (!QFile::exists(path)) QSKIP("shared test data not found");
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(form.OpenFile(path));
    QCOMPARE(form.windowTitle(), kIdle + QStringLiteral(" - ") + path);
    QCOMPARE(form.StatusPanelText(1), QStringLiteral("I: 3,010"));
    QCOMPARE(form.StatusPanelText(2), QStringLiteral("F: 1,422"));
    QCOMPARE(form.StatusPanelText(0), QString());  // "(Analyzing - Please Wait...)" is gone
    kinloom::TGeneralTab* general = form.GeneralTab();
    QCOMPARE(general->StatsValue(kinloom::TGeneralTab::RowName), QStringLiteral("royal92.ged"));
    QVERIFY(QRegularExpression("^\\d+\\.\\d{3} seconds$")
                .match(general->StatsValue(kinloom::TGeneralTab::RowImporting))
                .hasMatch());
    QCOMPARE(general->StatsValue(kinloom::TGeneralTab::RowInds), QStringLiteral("3,010"));
    QCOMPARE(general->StatsValue(kinloom::TGeneralTab::RowFams), QStringLiteral("1,422"));
    QVERIFY(general->HeaderRowCount() >= 3);
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.IndividualBar()->LabelText().startsWith(QStringLiteral(" 1 - ")));
    QCOMPARE(options.GetText("File1"), path.toStdString());
    QVERIFY(messages_.isEmpty());
}

void LogoMainTest::commandLineFileIsOpenedAtFirstShow()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.SetFileToOpen(dir_->Path("family.ged"));
    QVERIFY(!form.Collection());
    form.show();
    QTRY_VERIFY(form.Collection() != nullptr);
    QCOMPARE(form.Collection()->GetIndividualCount(), 5);
    QCOMPARE(form.CurrentFileName(), dir_->Path("family.ged"));
}

void LogoMainTest::missingRecentFileIsRemovedFromTheMenu()
{
    WOptions options;
    QuietOptions(options);
    const QString missing = dir_->Path("deleted.ged");
    options.SetText("File1", missing.toStdString());
    options.SetText("File2", dir_->StdPath("family.ged"));
    TLogoAppForm form(options);
    form.show();
    QTRY_VERIFY(form.RecentFileActions().at(0)->isVisible());
    QCOMPARE(form.RecentFileActions().at(0)->text(), missing);
    form.RecentFileActions().at(0)->trigger();
    QCOMPARE(messages_, QStringList{"The file: " + missing + "\ndoes not exist.  Please select another file."});
    QCOMPARE(options.GetText("File1"), dir_->StdPath("family.ged"));
    QCOMPARE(options.GetText("File2"), std::string());
    QCOMPARE(form.RecentFileActions().at(0)->text(), dir_->Path("family.ged"));
    QVERIFY(!form.RecentFileActions().at(1)->isVisible());
}

void LogoMainTest::cancelledLoadLeavesNoDocumentAndKeepsTheRecentEntry()
{
    const QString many = dir_->Write("many.ged", kinloom::test::ManyPeopleGedcom(5000));
    WOptions options;
    QuietOptions(options);
    options.SetText("File1", many.toStdString());
    TLogoAppForm form(options);
    form.show();
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    form.Progress().SetIntervalMs(0);
    // Pressing Cancel while the reader lets events through.
    QTimer::singleShot(0, &form, [&form] { form.WaitMessage().Cancel(); });
    QCOMPARE(form.OpenFileWithOutcome(many), WOpenOutcome::Cancelled);
    QVERIFY(!form.Collection());
    QCOMPARE(form.windowTitle(), kIdle);
    for (int panel = 1; panel <= 4; ++panel) QCOMPARE(form.StatusPanelText(panel), QString());
    QVERIFY(messages_.isEmpty());
    // The family file went first when it loaded; Cancel leaves the list as it was.
    QCOMPARE(options.GetText("File1"), dir_->StdPath("family.ged"));
    QCOMPARE(options.GetText("File2"), many.toStdString());
    QCOMPARE(form.BusyDepth(), 0);
    QCOMPARE(form.WaitMessage().Depth(), 0);
}

void LogoMainTest::closingTheWindowDuringALoadWaitsForTheLoopToUnwind()
{
    const QString many = dir_->Write("many.ged", kinloom::test::ManyPeopleGedcom(5000));
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.Progress().SetIntervalMs(0);
    bool closedAtOnce = true;
    bool wasLoading = false;
    QTimer::singleShot(0, &form, [&] {
        wasLoading = form.IsLoading();
        closedAtOnce = form.close();
    });
    QCOMPARE(form.OpenFileWithOutcome(many), WOpenOutcome::Cancelled);
    QVERIFY(wasLoading);
    QVERIFY(!closedAtOnce);
    QVERIFY(!form.Collection());
    // Once the load has unwound the window closes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
}

void LogoMainTest::errorInASlotIsShownNotThrown()
{
    const QString empty = dir_->Write("empty.ged", QByteArray());
    WOptions options;
    QuietOptions(options);
    options.SetText("File1", empty.toStdString());
    TLogoAppForm form(options);
    form.show();
    QTRY_VERIFY(form.RecentFileActions().at(0)->isVisible());
    form.RecentFileActions().at(0)->trigger();  // throws inside: the slot shows it
    QCOMPARE(messages_, QStringList{"Error using the file " + empty +
                                    "\nPlease check that this file is not being used by another application."});
    QCOMPARE(form.windowTitle(), kIdle);
    QVERIFY(!form.Collection());
    QCOMPARE(options.GetText("File1"), std::string());  // unreadable: dropped
    QCOMPARE(form.BusyDepth(), 0);
}

void LogoMainTest::reloadKeepsTheActiveIndividual()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    form.SetActiveIndividual(4);
    form.Action(WAction::Reload)->trigger();
    QVERIFY(form.Collection());
    QCOMPARE(form.GetActiveIndividual(), 4);
    QCOMPARE(form.CurrentFileName(), dir_->Path("family.ged"));
    QVERIFY(!form.IndividualBar()->Navigator().CanGoForward());
}

void LogoMainTest::fileChangedOnDiskOffersReloadKeepingTheActiveIndividual()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    const QString path = dir_->Path("family.ged");
    QVERIFY(form.OpenFile(path));
    QCOMPARE(form.WatchedFiles(), QStringList{path});
    const int before = form.Collection()->GetIndividualCount();
    form.SetActiveIndividual(4);
    QStringList asked;
    bool answer = false;
    form.SetReloadQuestion([&](const QString& text) {
        asked << text;
        return answer;
    });

    // Another program re-exports the file with one more person, in place.
    QByteArray text = kinloom::test::SmallFamilyGedcom();
    text.insert(text.lastIndexOf("0 TRLR"), "0 @XNEW@ INDI\r\n1 NAME Added /Later/\r\n");
    dir_->Write("family.ged", text);
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
    QCOMPARE(asked.front(), QStringLiteral("The file has changed on disk. Reload?"));
    // No: the loaded file stays as it was, and the watch goes on.
    QCOMPARE(form.Collection()->GetIndividualCount(), before);
    QCOMPARE(form.WatchedFiles(), QStringList{path});

    answer = true;
    text.insert(text.lastIndexOf("0 TRLR"), "0 @XTWO@ INDI\r\n1 NAME Second /Later/\r\n");
    dir_->Write("family.ged", text);
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(form.Collection()->GetIndividualCount(), before + 2, 2000);
    QCOMPARE(form.GetActiveIndividual(), 4);
    QCOMPARE(form.CurrentFileName(), path);
    QCOMPARE(form.WatchedFiles(), QStringList{path});
    QVERIFY(messages_.isEmpty());
}

void LogoMainTest::tabsAndTheirKeys()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    QStringList captions;
    for (int i = 0; i < form.TabBar()->count(); ++i) captions << form.TabBar()->tabText(i);
    QCOMPARE(captions, (QStringList{"General", "Individual", "Family", "Pedigree", "Descendants", "List",
                                    "Highlighted", "Islands", "Sources", "Internet"}));
    QCOMPARE(form.CurrentTab(), 0);
    for (int tab = 0; tab < TLogoAppForm::TabCount; ++tab)
        QCOMPARE(form.TabAction(tab)->shortcut(), QKeySequence(Qt::Key_F2 + tab));
    form.TabAction(TLogoAppForm::TabSources)->trigger();
    QCOMPARE(form.CurrentTab(), int(TLogoAppForm::TabSources));
    QCOMPARE(options.GetInt("LastTab"), 8);
    form.TabAction(TLogoAppForm::TabHighlighted)->trigger();
    QVERIFY(form.IsHighlightedMode());
    form.TabAction(TLogoAppForm::TabList)->trigger();
    QVERIFY(!form.IsHighlightedMode());
    auto* individual = qobject_cast<kinloom::TUnavailablePage*>(form.PageForTab(TLogoAppForm::TabIndividual));
    QVERIFY(individual);
    QCOMPARE(individual->Text(), QStringLiteral("The Individual tab is not available yet."));
}

void LogoMainTest::sidePanelToggling()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QVERIFY(!form.IsSidePanelVisible());
    form.Action(WAction::IslandsPanel)->trigger();
    QVERIFY(form.IsSidePanelVisible());
    QCOMPARE(form.SidePage(), int(kinloom::kSideIslands));
    form.Action(WAction::IslandsPanel)->trigger();
    QVERIFY(!form.IsSidePanelVisible());
    form.Action(WAction::IslandsPanel)->trigger();
    form.Action(WAction::HighlightingPanel)->trigger();
    QVERIFY(form.IsSidePanelVisible());
    QCOMPARE(form.SidePage(), int(kinloom::kSideHighlighting));
    QVERIFY(form.SidePanel()->width() >= 80);
    form.close();
    QCOMPARE(options.GetInt("LastPanel"), int(kinloom::kSideHighlighting));
    QVERIFY(options.GetBool("LastPanelState"));
}

void LogoMainTest::actionsFollowTheDocumentAndHistory()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    QVERIFY(form.Action(WAction::Open)->isEnabled());
    QVERIFY(!form.Action(WAction::Reload)->isEnabled());
    QVERIFY(!form.Action(WAction::HighlightingPanel)->isEnabled());
    QVERIFY(form.Action(WAction::DirectoryPanel)->isEnabled());
    QVERIFY(!form.Action(WAction::Print)->isEnabled());  // not part of the program yet
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QVERIFY(form.Action(WAction::Reload)->isEnabled());
    QVERIFY(form.Action(WAction::RawData)->isEnabled());
    QVERIFY(!form.Action(WAction::Back)->isEnabled());
    form.SetActiveIndividual(3);
    QVERIFY(form.Action(WAction::Back)->isEnabled());
    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.Action(WAction::Forward)->isEnabled());
    form.Action(WAction::Forward)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 3);
    form.SetActiveIndividual(99);  // past the count: ignored
    QCOMPARE(form.GetActiveIndividual(), 3);
}

void LogoMainTest::optionsOkRebuildsNamesAndFontSizeZeroIsRepaired()
{
    WOptions options;
    QuietOptions(options);
    options.SetInt("FontSize", 0);
    TLogoAppForm form(options);
    QCOMPARE(options.GetInt("FontSize"), 8);
    QCOMPARE(options.GetInt("GridHeight"), 14);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QVERIFY(form.IndividualBar()->LabelText().contains(QStringLiteral("/Smith/")));
    options.SetBool("NameUpper", true);
    options.SetBool("NameSlash", false);
    form.ApplyOptions();
    QVERIFY2(form.IndividualBar()->LabelText().contains(QStringLiteral("SMITH")),
             qPrintable(form.IndividualBar()->LabelText()));
    QVERIFY(!form.IndividualBar()->LabelText().contains(QLatin1Char('/')));
}

void LogoMainTest::quickHelpShowsOnceAndAgainAfterReset()
{
    WOptions options;
    options.SetBool("PellamOpen", false);
    options.SetBool("IH1", false);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString shown;
    CloseNextModal(&shown);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));  // the General tab is built with a file
    QCOMPARE(shown, QStringLiteral("Quick Help|General Tab"));
    QVERIFY(!options.GetBool("IH2"));
    shown.clear();
    form.SelectTab(TLogoAppForm::TabGeneral);  // rebuilt: not again
    QCOMPARE(shown, QString());
    CloseNextModal(&shown);
    form.Action(WAction::ResetQuickHelp)->trigger();
    QCOMPARE(shown, QStringLiteral("Quick Help|General Tab"));
}

void LogoMainTest::f1OpensTheTopicOfTheFocusedArea()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTableView* table = form.GeneralTab()->findChild<QTableView*>();
    QCOMPARE(TLogoAppForm::HelpContextOf(table), 1000);
    QCOMPARE(TLogoAppForm::HelpContextOf(form.IndividualBar()), 2070);
    QCOMPARE(TLogoAppForm::HelpContextOf(form.SidePanel()->Directory()), 2201);
    table->setFocus();
    form.ShowContextHelp();
    QVERIFY(form.HelpViewer());
    QCOMPARE(form.HelpViewer()->CurrentPage(), QStringLiteral("qrc:/help/1000.html"));
    form.close();
    QVERIFY(!form.HelpViewer()->isVisible());
}

QTEST_MAIN(LogoMainTest)
#include "LogoMainTest.moc"
