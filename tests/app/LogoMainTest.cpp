// The main window: caption and status bar, loading through every way in,
// the recent-files menu, Cancel and closing during a load, errors in slots,
// reload, tabs, side panel, actions, options, quick help and F1.
#include <QAction>
#include <QDir>
#include <QHeaderView>
#include <QListWidget>
#include <QMessageBox>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

#include "app/DateTimeFormat.h"
#include "app/ErrorGuard.h"
#include "app/HelpViewer.h"
#include "app/IniFile.h"
#include "app/InitHelpDialog.h"
#include "app/LaunchArgs.h"
#include "app/LogoMain.h"
#include "views/InternetTab.h"
#include "app/Options.h"
#include "app/SidePanel.h"
#include "app/WinPos.h"
#include "model/ABSCollection.h"
#include "tests/app/AppFixtures.h"
#include "views/GeneralTab.h"
#include "views/IndScroll.h"
#include "views/SourcesTab.h"

using kinloom::TLogoAppForm;
using kinloom::WAction;
using kinloom::WOptions;
using kinloom::WOpenOutcome;
using kinloom::test::FixtureDir;
using kinloom::test::QuietOptions;

namespace {

// The window's title without a document; a loaded file adds " - " and its path.
const QString kIdle = QStringLiteral("Orvelle Kinloom Pellam 1.23");

// Closes the next modal dialog once it runs and reports its title and first
// label. Polls, since events are let through (during a load, say) before the
// dialog exists.
void CloseNextModal(QString* title)
{
    // On the heap, because it must outlive this function: the dialog appears later and blocks in
    // its own event loop, where the timer keeps firing. It deletes itself after the first dialog.
    // The caller's string must live until then.
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, title] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) return;
        // Stopped before the dialog is closed, so one call deals with one dialog. A later dialog
        // needs a new call.
        poll->stop();
        poll->deleteLater();
        // The dialog must contain at least one label; value(0) gives a null pointer for an empty
        // list.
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
    void firstStartLoadsTheFileThenWelcomesWithNoWaitBox();
    void quickHelpAskedForDuringALoadWaitsForTheWaitMessage();
    void draggingTheScrollerThumbRecordsHistory();
    void refusedFileClearsTheCountsAndReloadKeepsTheDate();
    void messagesUseWarningAndCriticalIcons();
    void launchArgsParse_data();
    void launchArgsParse();
    void launchArgsChooseThePersonAndTheTab_data();
    void launchArgsChooseThePersonAndTheTab();
    void reloadLastFileOptionOpensItWithItsIndividual();
    void manualOpenedFromQuickHelpTakesClicksAndClosesWithEsc();
    void widthsAndLabelsFollowTheFontSize_data();
    void widthsAndLabelsFollowTheFontSize();

private:
    std::unique_ptr<FixtureDir> dir_;
    QStringList messages_;
};

// Runs before every test function and gives each a new directory with its own family.ged, so tests
// can overwrite or delete files freely.
void LogoMainTest::init()
{
    dir_ = std::make_unique<FixtureDir>();
    dir_->Write("family.ged", kinloom::test::SmallFamilyGedcom());
    messages_.clear();
    // With the hook set, messages land in messages_ and no box opens. A real box would wait for a
    // click and hold up the test.
    kinloom::SetMessageBoxHook([this](const QString& text) { messages_ << text; });
}

void LogoMainTest::cleanup()
{
    // The hook captures the test object, so it does not stay installed between tests. An empty
    // function brings the real message boxes back.
    kinloom::SetMessageBoxHook({});
}

void LogoMainTest::captionAndStatusPanels()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    QCOMPARE(form.windowTitle(), kIdle);
    // Only direct children of the status bar count as panels, so labels nested deeper cannot
    // disturb the number or the order.
    const QList<QLabel*> panels = form.statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(panels.size(), 5);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // Indexed like the panels. The first entry is a placeholder, since the loop starts at panel 1.
    const int minimum[] = {0, 70, 70, 70, 80};
    for (int i = 1; i < panels.size(); ++i) {
        QVERIFY(panels.at(i)->width() >= minimum[i]);
        // A count in the millions is not cut, whatever the desktop's font.
        QVERIFY(panels.at(i)->width() > panels.at(i)->fontMetrics().horizontalAdvance("I: 1,000,000"));
    }
    // Field 0 takes the rest of the bar.
    QVERIFY(panels.at(0)->width() > form.width() / 2);
    QCOMPARE(form.StatusPanelText(0), QString());
    // The panels are numbered 0 to 4. Writing to 5 is ignored, and reading it gives an empty text,
    // with no access past the end.
    form.SetStatusPanelText(5, "ignored");
    QCOMPARE(form.StatusPanelText(5), QString());
}

void LogoMainTest::fileToOpenIsShownAsAnAbsolutePath()
{
    WOptions options;
    TLogoAppForm form(options);
    // The path is made absolute against the working directory at once. The file need not exist
    // here, because loading waits for the first show and this form is never shown.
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
    // Stored as four edges, not as a size: 430 minus 30 gives the width 400, and 340 minus 40 the
    // height 300.
    for (const auto& [key, value] : QList<QPair<const char*, int>>{
             {"ShowCmd", 1}, {"Top", 40}, {"Left", 30}, {"Bottom", 340}, {"Right", 430}})
        options.WriteInteger("General", key, value);
    TLogoAppForm form(options);
    QCOMPARE(form.size(), QSize(863, 607));  // until a placement is applied
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QCOMPARE(form.geometry(), QRect(30, 40, 400, 300));

    form.hide();
    // Moved while hidden. If the second show applied the stored placement again, the window would
    // jump back to 30, 40.
    form.setGeometry(60, 70, 500, 350);
    form.show();
    QCOMPARE(form.geometry(), QRect(60, 70, 500, 350));
}

void LogoMainTest::closeSavesPlacementAndDestructionWritesTheFile()
{
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("kinloom.ini")).toStdString();
    WOptions options;
    // The file does not exist yet. Loading it still ties the options to this path, which is where
    // they are written later.
    options.Load(path);
    QuietOptions(options);
    options.WriteInteger("General", "ShowCmd", 1);
    {
        TLogoAppForm form(options);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        form.setGeometry(20, 30, 640, 480);
        QVERIFY(form.close());
        // Closing only puts the placement into the options. The file is written when the form and
        // the options leave the block, hence the block.
        QVERIFY(!QFile::exists(QString::fromStdString(path)));
    }
    WOptions reloaded;
    reloaded.Load(path);
    const kinloom::WWindowPlacement p = kinloom::ReadWindowPlacement(reloaded, 0, 0);
    QCOMPARE(p.ShowCmd, 1);
    // Right and Bottom lie one past the last pixel, while QRect's second corner is the last pixel
    // itself. With Left 20 and Right 660 the corner is 659, which makes the width 640.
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
        // Declared before the form and therefore destroyed after it, so the form can still store
        // settings while it is being destroyed.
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
    // Goes through the program's own table of settings, so a setting added there is covered
    // without changing this test. Entries not marked Written are not expected in the file.
    for (const kinloom::WOptionEntry& entry : WOptions::Entries()) {
        if (!entry.Written) continue;
        QVERIFY2(file.Find(entry.Section, entry.Key).has_value(), entry.Key);
    }
    // The window placement keys are listed by hand. The key is passed as the failure text, so a
    // failure names the missing one.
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
    // An empty item and a letter make the whole list invalid, so the default replaces it and the 1
    // is not kept alone. The two-column list on the next line is valid and stays.
    options.SetText("ListColumns", "1,,x");
    options.SetText("DesColumns", "65,19");
    TLogoAppForm form(options);
    QCOMPARE(form.Columns(TLogoAppForm::ListSet)->GetColumnList(), std::string("1,2,7,65,67,29,30,32,34,36"));
    QCOMPARE(form.Columns(TLogoAppForm::DescendantSet)->GetColumnCount(), 2);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    // Opening a file hands the new collection to the column sets; the island set is checked
    // because it is not the one on screen.
    QCOMPARE(form.Columns(TLogoAppForm::IslandSet)->GetCollection(), form.Collection());
}

void LogoMainTest::datesIgnoreTheLocale()
{
    // A default-constructed QLocale is a copy of the current default, which is put back at the end
    // because it applies to the whole process.
    const QLocale previous;
    // German would write dates with points and the day first, so any use of the locale would show
    // in the texts below.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QDateTime when(QDate(2024, 3, 5), QTime(7, 8, 9));
    QCOMPARE(kinloom::FormatShortDate(when.date()), QStringLiteral("2024/03/05"));
    QCOMPARE(kinloom::FormatLongDate(when), QStringLiteral("2024/03/05 07:08:09"));
    // An invalid date gives an empty text and not a row of zeros.
    QCOMPARE(kinloom::FormatShortDate(QDate()), QString());
    QLocale::setDefault(previous);
}

void LogoMainTest::loadingRoyal92ShowsCaptionCountsAndGeneralTab()
{
    const QString path = QStringLiteral(KINLOOM_TESTDATA_DIR "/large/royal92.ged");
    // The large file may be absent on a machine; the test is then skipped, not failed.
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
    // The time differs from run to run, so only its form is checked: digits, a point, three digits
    // and the unit.
    QVERIFY(QRegularExpression("^\\d+\\.\\d{3} seconds$")
                .match(general->StatsValue(kinloom::TGeneralTab::RowImporting))
                .hasMatch());
    QCOMPARE(general->StatsValue(kinloom::TGeneralTab::RowInds), QStringLiteral("3,010"));
    QCOMPARE(general->StatsValue(kinloom::TGeneralTab::RowFams), QStringLiteral("1,422"));
    QVERIFY(general->HeaderRowCount() >= 3);
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.IndividualBar()->LabelText().startsWith(QStringLiteral(" 1 - ")));
    // A successful load puts its path first in the recent files.
    QCOMPARE(options.GetText("File1"), path.toStdString());
    QVERIFY(messages_.isEmpty());
}

void LogoMainTest::commandLineFileIsOpenedAtFirstShow()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.SetFileToOpen(dir_->Path("family.ged"));
    // Setting the file only remembers it.
    QVERIFY(!form.Collection());
    form.show();
    // The load starts from the event loop after the window is shown, so the test keeps the loop
    // running until a collection appears.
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
    // Runs the same slot as a click in the menu, including the message and the update of the list,
    // before it returns.
    form.RecentFileActions().at(0)->trigger();
    QCOMPARE(messages_, QStringList{"The file: " + missing + "\ndoes not exist.  Please select another file."});
    // The entry is dropped and the next one moves up, so File2 becomes empty and its menu entry is
    // hidden.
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
    // With no minimum interval the load lets events through readily, so the Cancel queued below
    // arrives while the file is being read.
    form.Progress().SetIntervalMs(0);
    // Pressing Cancel while the reader lets events through.
    QTimer::singleShot(0, &form, [&form] { form.WaitMessage().Cancel(); });
    QCOMPARE(form.OpenFileWithOutcome(many), WOpenOutcome::Cancelled);
    QVERIFY(!form.Collection());
    QCOMPARE(form.windowTitle(), kIdle);
    // Panels 1 to 4 hold the counts, which were filled by the family file and must be cleared
    // along with it.
    for (int panel = 1; panel <= 4; ++panel) QCOMPARE(form.StatusPanelText(panel), QString());
    QVERIFY(messages_.isEmpty());
    // The family file went first when it loaded; Cancel leaves the list as it was.
    QCOMPARE(options.GetText("File1"), dir_->StdPath("family.ged"));
    QCOMPARE(options.GetText("File2"), many.toStdString());
    // The busy cursor and the wait message are nested counts. A cancelled load leaves by another
    // path than a finished one and must undo both just the same.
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
    // Starts as true, so the false checked below can only come from close being refused during the
    // load.
    bool closedAtOnce = true;
    bool wasLoading = false;
    QTimer::singleShot(0, &form, [&] {
        wasLoading = form.IsLoading();
        // The load is still on the call stack here, so the window must not go away yet. The close
        // is refused, the load is cancelled, and the window closes later from the event loop.
        closedAtOnce = form.close();
    });
    // The caller never pressed Cancel: the outcome shows that the close request was turned into
    // one.
    QCOMPARE(form.OpenFileWithOutcome(many), WOpenOutcome::Cancelled);
    QVERIFY(wasLoading);
    QVERIFY(!closedAtOnce);
    QVERIFY(!form.Collection());
    // Once the load has unwound the window closes by itself.
    QTRY_VERIFY_WITH_TIMEOUT(!form.isVisible(), 2000);
}

void LogoMainTest::errorInASlotIsShownNotThrown()
{
    // A file of zero bytes cannot be mapped, which makes the open raise an error in place of
    // returning an ordinary refusal.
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
    // The busy count must be back at 0 although the slot was left by an exception.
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
    // Opening the same path again would do nothing, so reloading goes through its own action.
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
    // Answers in place of the dialog. The lambda refers to answer, so changing the variable later
    // changes the reply without setting the question again.
    form.SetReloadQuestion([&](const QString& text) {
        asked << text;
        return answer;
    });

    // Another program re-exports the file with one more person, in place.
    QByteArray text = kinloom::test::SmallFamilyGedcom();
    // Inserted before the trailer record, which has to stay the last one in a GEDCOM file.
    text.insert(text.lastIndexOf("0 TRLR"), "0 @XNEW@ INDI\r\n1 NAME Added /Later/\r\n");
    dir_->Write("family.ged", text);
    // The change notice arrives through the event loop some time after the write, so the count is
    // polled for up to five seconds.
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 1, 5000);
    QCOMPARE(asked.front(), QStringLiteral("The file has changed on disk. Reload?"));
    // No: the loaded file stays as it was, and the watch goes on.
    QCOMPARE(form.Collection()->GetIndividualCount(), before);
    QCOMPARE(form.WatchedFiles(), QStringList{path});

    answer = true;
    // text still holds the first addition, which was declined. The reload therefore brings in both
    // people at once, and the count goes from 5 to 7.
    text.insert(text.lastIndexOf("0 TRLR"), "0 @XTWO@ INDI\r\n1 NAME Second /Later/\r\n");
    dir_->Write("family.ged", text);
    QTRY_COMPARE_WITH_TIMEOUT(asked.size(), 2, 5000);
    QTRY_COMPARE_WITH_TIMEOUT(form.Collection()->GetIndividualCount(), before + 2, 2000);
    QCOMPARE(form.GetActiveIndividual(), 4);
    QCOMPARE(form.CurrentFileName(), path);
    // The file is watched again after the reload, and listed once, not twice.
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
    // Consecutive function keys: tab 0 gets F2 and tab 9 gets F11, which leaves F1 free for help.
    for (int tab = 0; tab < TLogoAppForm::TabCount; ++tab)
        QCOMPARE(form.TabAction(tab)->shortcut(), QKeySequence(Qt::Key_F2 + tab));
    form.TabAction(TLogoAppForm::TabSources)->trigger();
    QCOMPARE(form.CurrentTab(), int(TLogoAppForm::TabSources));
    // Sources is the ninth caption, and tabs are numbered from 0.
    QCOMPARE(options.GetInt("LastTab"), 8);
    form.TabAction(TLogoAppForm::TabHighlighted)->trigger();
    // The List and Highlighted tabs differ by this mode: choosing one switches it on, choosing the
    // other switches it off.
    QVERIFY(form.IsHighlightedMode());
    form.TabAction(TLogoAppForm::TabList)->trigger();
    QVERIFY(!form.IsHighlightedMode());
    QVERIFY(form.InternetTab());
    QCOMPARE(form.PageForTab(TLogoAppForm::TabInternet), static_cast<kinloom::TViewPage*>(form.InternetTab()));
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
    // The same action again hides the panel. A different panel's action, as further down, changes
    // the page and keeps the panel open.
    form.Action(WAction::IslandsPanel)->trigger();
    QVERIFY(!form.IsSidePanelVisible());
    form.Action(WAction::IslandsPanel)->trigger();
    form.Action(WAction::HighlightingPanel)->trigger();
    QVERIFY(form.IsSidePanelVisible());
    QCOMPARE(form.SidePage(), int(kinloom::kSideHighlighting));
    QVERIFY(form.SidePanel()->width() >= 80);
    // Closing stores the page and whether the panel was open, ready for the next start.
    form.close();
    QCOMPARE(options.GetInt("LastPanel"), int(kinloom::kSideHighlighting));
    QVERIFY(options.GetBool("LastPanelState"));
}

void LogoMainTest::actionsFollowTheDocumentAndHistory()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    // Open and the directory panel work without a document. Reload and highlighting need one, so
    // they wait for a file.
    QVERIFY(form.Action(WAction::Open)->isEnabled());
    QVERIFY(!form.Action(WAction::Reload)->isEnabled());
    QVERIFY(!form.Action(WAction::HighlightingPanel)->isEnabled());
    QVERIFY(form.Action(WAction::DirectoryPanel)->isEnabled());
    QVERIFY(!form.Action(WAction::Print)->isEnabled());  // not part of the program yet
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QVERIFY(form.Action(WAction::Reload)->isEnabled());
    QVERIFY(form.Action(WAction::RawData)->isEnabled());
    // Opening a file selects individual 1 without recording it as a step, so there is nothing to
    // go back to.
    QVERIFY(!form.Action(WAction::Back)->isEnabled());
    form.SetActiveIndividual(3);
    QVERIFY(form.Action(WAction::Back)->isEnabled());
    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.Action(WAction::Forward)->isEnabled());
    form.Action(WAction::Forward)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 3);
    // The family has five people, so 99 is ignored and not clamped to the last one.
    form.SetActiveIndividual(99);  // past the count: ignored
    QCOMPARE(form.GetActiveIndividual(), 3);
}

void LogoMainTest::optionsOkRebuildsNamesAndFontSizeZeroIsRepaired()
{
    WOptions options;
    QuietOptions(options);
    // A size of 0 cannot be used, so the constructor replaces it in the options: 8 for the font
    // and 14 for the row height, six more than the font size.
    options.SetInt("FontSize", 0);
    TLogoAppForm form(options);
    QCOMPARE(options.GetInt("FontSize"), 8);
    QCOMPARE(options.GetInt("GridHeight"), 14);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    QVERIFY(form.IndividualBar()->LabelText().contains(QStringLiteral("/Smith/")));
    options.SetBool("NameUpper", true);
    options.SetBool("NameSlash", false);
    // Names are built with the options in force at the time, so changed name options show only
    // after this call rebuilds them.
    form.ApplyOptions();
    QVERIFY2(form.IndividualBar()->LabelText().contains(QStringLiteral("SMITH")),
             qPrintable(form.IndividualBar()->LabelText()));
    QVERIFY(!form.IndividualBar()->LabelText().contains(QLatin1Char('/')));
}

void LogoMainTest::quickHelpShowsOnceAndAgainAfterReset()
{
    WOptions options;
    // These two lines switch off the Open dialog and the welcome topic, which leaves the General
    // tab's topic as the first dialog to come.
    options.SetBool("PellamOpen", false);
    options.SetBool("IH1", false);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QString shown;
    // Set up before the file is opened, because the topic is modal and nothing after the call
    // would run until it is closed.
    CloseNextModal(&shown);
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));  // the General tab is built with a file
    QTRY_COMPARE(shown, QStringLiteral("Quick Help|General Tab"));  // once the load's wait message is gone
    // IH2 is the switch of the General tab's topic. Showing the topic turns it off, which is why
    // rebuilding the tab does not show it again.
    QVERIFY(!options.GetBool("IH2"));
    shown.clear();
    form.SelectTab(TLogoAppForm::TabGeneral);  // rebuilt: not again
    QCOMPARE(shown, QString());
    // The first poll ended with its dialog, so the one coming from the reset needs another.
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
    // Keyboard focus takes effect only in the active window, and the help topic is found from the
    // focused widget.
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QTableView* table = form.GeneralTab()->findChild<QTableView*>();
    QCOMPARE(TLogoAppForm::HelpContextOf(table), 1000);
    QCOMPARE(TLogoAppForm::HelpContextOf(form.IndividualBar()), 2070);
    QCOMPARE(TLogoAppForm::HelpContextOf(form.SidePanel()->Directory()), 2201);
    table->setFocus();
    form.ShowContextHelp();
    QVERIFY(form.HelpViewer());
    // The topic's number is the name of the page: context 1000 opens 1000.html.
    QCOMPARE(form.HelpViewer()->CurrentPage(), QStringLiteral("qrc:/help/1000.html"));
    // The help viewer is a window of its own, so closing the main window has to hide it too.
    form.close();
    QVERIFY(!form.HelpViewer()->isVisible());
}

namespace {

// Every modal dialog that shows, in order: its title and first label, and
// what the window looked like at that moment. Each is closed at once.
struct ModalRecord {
    QString Title;
    // Whether a collection was open when the dialog appeared, which tells if the dialog came
    // before or after the load.
    bool Loaded = false;
    int WaitDepth = 0;
    bool WaitVisible = false;
};

// Watches by timer because a modal dialog blocks the test but not its own event loop. Declare it
// after the form it watches, so that it is destroyed first.
class ModalRecorder : public QObject {
public:
    explicit ModalRecorder(TLogoAppForm& form) : form_(form)
    {
        poll_.setInterval(5);
        connect(&poll_, &QTimer::timeout, this, [this] {
            // Looked at on each poll before anything else, so the wait dialog is noticed even
            // while it is the active modal one.
            if (form_.WaitMessage().IsDialogVisible()) WaitEverVisible = true;
            QWidget* modal = QApplication::activeModalWidget();
            // The wait dialog is neither recorded nor closed: it belongs to the load and goes away
            // with it.
            if (!modal || modal == form_.WaitMessage().Dialog()) return;
            // The state is copied before the dialog is closed, since closing it lets the program
            // go on and change.
            ModalRecord record;
            const QLabel* first = modal->findChild<QLabel*>();
            record.Title = modal->windowTitle() + QLatin1Char('|') + (first ? first->text() : QString());
            record.Loaded = form_.Collection() != nullptr;
            record.WaitDepth = form_.WaitMessage().Depth();
            record.WaitVisible = form_.WaitMessage().IsDialogVisible();
            Shown << record;
            modal->close();
        });
        poll_.start();
    }
    QList<ModalRecord> Shown;
    bool WaitEverVisible = false;

private:
    TLogoAppForm& form_;
    QTimer poll_;
};

} // namespace

void LogoMainTest::firstStartLoadsTheFileThenWelcomesWithNoWaitBox()
{
    // A new user: every setting at its default (quick help on, Open dialog on).
    WOptions options;
    TLogoAppForm form(options);
    form.SetFileToOpen(dir_->Path("family.ged"));
    ModalRecorder recorder(form);
    form.show();
    // The two topics come one after the other, and the recorder closes the first so that the
    // second can show.
    QTRY_COMPARE(recorder.Shown.size(), 2);
    QCOMPARE(recorder.Shown.at(0).Title, QStringLiteral("Quick Help|Welcome to Kinloom for Pellam"));
    // The file is loaded before the welcome appears, so a user who takes time to read it does not
    // delay the load.
    QVERIFY2(recorder.Shown.at(0).Loaded, "the welcome held the load back");
    QCOMPARE(recorder.Shown.at(1).Title, QStringLiteral("Quick Help|General Tab"));
    for (const ModalRecord& record : recorder.Shown) {
        QCOMPARE(record.WaitDepth, 0);
        QVERIFY(!record.WaitVisible);
    }
    QVERIFY(!recorder.WaitEverVisible);
    QTest::qWait(300);  // past the wait dialog's delay: nothing else comes
    QCOMPARE(recorder.Shown.size(), 2);  // no Open dialog: a file was given
    QVERIFY(form.TabBar()->isEnabled());
}

void LogoMainTest::quickHelpAskedForDuringALoadWaitsForTheWaitMessage()
{
    // A load long enough for the wait dialog: the General tab's topic shows
    // only once the dialog is gone.
    WOptions options;
    options.SetBool("PellamOpen", false);
    options.SetBool("IH1", false);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    ModalRecorder recorder(form);
    form.Progress().SetIntervalMs(0);
    // Raises the depth to 1 before the load. The load's own wait goes to 2 and back to 1, never to
    // 0, so the topic has to stay pending after the file is open.
    form.WaitMessage().Show(QStringLiteral("Working"), true, false, &form);  // an outer wait, shown at once
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    // Leaves time for the topic to appear too early, which would show up in the recorder.
    QTest::qWait(50);
    QVERIFY(recorder.Shown.isEmpty());
    // The waiting topic is kept by number; 2 is the General tab's.
    QCOMPARE(form.PendingQuickHelp(), std::vector<int>{2});
    // The last level is gone, and the pending topic is released through the event loop.
    form.WaitMessage().Hide();
    QTRY_COMPARE(recorder.Shown.size(), 1);
    QCOMPARE(recorder.Shown.at(0).Title, QStringLiteral("Quick Help|General Tab"));
    QCOMPARE(recorder.Shown.at(0).WaitDepth, 0);
    QVERIFY(!recorder.Shown.at(0).WaitVisible);
    QVERIFY(form.PendingQuickHelp().empty());
}

void LogoMainTest::draggingTheScrollerThumbRecordsHistory()
{
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenFile(dir_->Path("family.ged")));
    // Forward history first: 1 -> 2, back to 1.
    form.SetActiveIndividual(2);
    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.Action(WAction::Forward)->isEnabled());
    QVERIFY(!form.Action(WAction::Back)->isEnabled());

    QScrollBar* bar = form.IndividualBar()->ScrollBar();
    // The style needs the bar's current range, value and steps to work out where the thumb is.
    // With a default option the rectangle would not match the bar on screen.
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect thumb = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, bar);
    QVERIFY(thumb.isValid());
    const QPoint start = thumb.center();
    // Far enough to the right to pass individual 2, yet still inside the bar.
    const QPoint end(bar->width() - thumb.width(), start.y());
    QTest::mousePress(bar, Qt::LeftButton, {}, start);
    for (int x = start.x(); x <= end.x(); x += 10) {
        // Built by hand so that the left button counts as held; the bar follows the pointer only
        // during a drag. Steps of ten pixels pass through the positions between.
        QMouseEvent move(QEvent::MouseMove, QPointF(x, start.y()), bar->mapToGlobal(QPointF(x, start.y())),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(bar, &move);
    }
    // Confirms that the press caught the thumb. A click beside it would have moved the bar by a
    // page and proved nothing about dragging.
    QVERIFY(bar->isSliderDown());
    QTest::mouseRelease(bar, Qt::LeftButton, {}, end);
    const int reached = form.GetActiveIndividual();
    // Past 2 the drag has crossed several individuals, none of which may appear in the history:
    // one Back leads straight to 1.
    QVERIFY2(reached > 2, qPrintable(QString::number(reached)));
    // The individual left behind is one Back away; the forward history is gone.
    QVERIFY(form.Action(WAction::Back)->isEnabled());
    QVERIFY(!form.Action(WAction::Forward)->isEnabled());
    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);
    QVERIFY(form.Action(WAction::Forward)->isEnabled());
    form.Action(WAction::Forward)->trigger();
    QCOMPARE(form.GetActiveIndividual(), reached);
}

void LogoMainTest::refusedFileClearsTheCountsAndReloadKeepsTheDate()
{
    QByteArray utf16("\xFF\xFE", 2);
    // The explicit length 12 keeps the zero bytes: six characters, "0 HEAD", at two bytes each,
    // after the two-byte mark.
    utf16 += QByteArray("0\0 \0H\0E\0A\0D\0", 12);
    const QString unicode = dir_->Write("wide.ged", utf16);
    const QString unknown = dir_->Write("notes.txt", "0 HEAD\n");
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    for (const QString& refused : {unicode, unknown}) {
        // Loaded again in each round, so there are counts on display for the refused file to
        // clear.
        QVERIFY(form.OpenFile(dir_->Path("family.ged")));
        QCOMPARE(form.StatusPanelText(1), QStringLiteral("I: 5"));
        messages_.clear();
        QCOMPARE(form.OpenFileWithOutcome(refused), WOpenOutcome::NoReader);
        QCOMPARE(messages_.size(), 1);
        QVERIFY(!form.Collection());
        for (int panel = 1; panel <= 4; ++panel) QCOMPARE(form.StatusPanelText(panel), QString());
    }

    // Reload of a file deleted meanwhile: the document stays, and so does its date.
    const QString doomed = dir_->Write("doomed.ged", kinloom::test::SmallFamilyGedcom());
    QVERIFY(form.OpenFile(doomed));
    // Read while the file exists. After the file is removed the same text must still be there, so
    // a failed reload may not look the date up anew.
    const QString date = form.GeneralTab()->StatsValue(kinloom::TGeneralTab::RowDate);
    QVERIFY(!date.isEmpty());
    QVERIFY(QFile::remove(doomed));
    messages_.clear();
    form.Action(WAction::Reload)->trigger();
    QCOMPARE(messages_.size(), 1);
    QVERIFY(form.Collection());
    QCOMPARE(form.GeneralTab()->StatsValue(kinloom::TGeneralTab::RowDate), date);
    QCOMPARE(form.StatusPanelText(1), QStringLiteral("I: 5"));
}

void LogoMainTest::messagesUseWarningAndCriticalIcons()
{
    // Takes out the hook set by init, because the icon can be seen only on a real message box.
    kinloom::SetMessageBoxHook({});
    const QString empty = dir_->Write("empty.ged", QByteArray());
    const QString unknown = dir_->Write("notes.txt", "0 HEAD\n");
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QList<QPair<QString, QMessageBox::Icon>> cases = {
        {dir_->Path("missing.ged"), QMessageBox::Warning},
        {unknown, QMessageBox::Warning},
        {empty, QMessageBox::Critical},  // the file cannot be mapped
    };
    for (const auto& [path, icon] : cases) {
        // If no box appears, this value stays and the comparison fails, since no case expects it.
        QMessageBox::Icon seen = QMessageBox::NoIcon;
        QTimer poll;
        poll.setInterval(5);
        // OpenFile does not return until the box is closed, so the icon is read from a timer
        // running in the box's own event loop.
        connect(&poll, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen = box->icon();
                box->close();
            }
        });
        poll.start();
        form.OpenFile(path);
        QCOMPARE(seen, icon);
    }
}

void LogoMainTest::launchArgsParse_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("problems");
    QTest::newRow("file only") << QStringList{"a.ged"} << "a.ged" << "" << "" << 0;
    QTest::newRow("separate values") << QStringList{"--person", "I3", "--tab", "family", "a.ged"} << "a.ged" << "I3"
                                     << "family" << 0;
    QTest::newRow("joined values") << QStringList{"--tab=list", "a.ged", "--person=@I2@"} << "a.ged" << "@I2@"
                                   << "list" << 0;
    // After a bare double dash everything is a file name, even if it starts with dashes.
    QTest::newRow("after --") << QStringList{"--", "--odd.ged"} << "--odd.ged" << "" << "" << 0;
    // An unknown option is reported but takes no value with it, so the next argument is still read
    // as the file.
    QTest::newRow("unknown option") << QStringList{"--colour", "a.ged"} << "a.ged" << "" << "" << 1;
    QTest::newRow("value missing") << QStringList{"a.ged", "--person"} << "a.ged" << "" << "" << 1;
    // The first file wins, and the second counts as a problem.
    QTest::newRow("two files") << QStringList{"a.ged", "b.ged"} << "a.ged" << "" << "" << 1;
}

void LogoMainTest::launchArgsParse()
{
    QFETCH(QStringList, arguments);
    // The first argument is the program's name, as on a real command line, and must not be taken
    // for the file.
    arguments.prepend(QStringLiteral("kinloom"));
    const kinloom::WLaunchArgs args = kinloom::ParseLaunchArgs(arguments);
    QTEST(args.File, "file");
    QTEST(args.Person, "person");
    QTEST(args.Tab, "tab");
    QTEST(int(args.Problems.size()), "problems");
}

void LogoMainTest::launchArgsChooseThePersonAndTheTab_data()
{
    QTest::addColumn<QString>("person");
    QTest::addColumn<QString>("tab");
    QTest::addColumn<int>("active");
    QTest::addColumn<int>("shownTab");
    QTest::addColumn<QString>("status");
    // A person is given by identifier, with or without at-signs, or by position after a number
    // sign: "#5" is the fifth in the file.
    QTest::newRow("identifier and tab") << "I3" << "sources" << 3 << int(TLogoAppForm::TabSources) << "";
    QTest::newRow("at-signs, any case") << "@I4@" << "SOURCES" << 4 << int(TLogoAppForm::TabSources) << "";
    QTest::newRow("position in the file") << "#5" << "" << 5 << int(TLogoAppForm::TabGeneral) << "";
    // An unknown person leaves individual 1 active but does not stop the tab from being chosen.
    // The two settings are applied independently.
    QTest::newRow("no such person") << "I99" << "sources" << 1 << int(TLogoAppForm::TabSources)
                                    << "No individual \"I99\" in this file";
    QTest::newRow("past the count") << "#6" << "" << 1 << int(TLogoAppForm::TabGeneral)
                                    << "No individual \"#6\" in this file";
    QTest::newRow("no such tab") << "I2" << "charts" << 2 << int(TLogoAppForm::TabGeneral)
                                 << "No tab \"charts\" (the tabs are general, individual, family, pedigree, "
                                    "descendants, list, highlighted, islands, sources, internet)";
}

void LogoMainTest::launchArgsChooseThePersonAndTheTab()
{
    QFETCH(QString, person);
    QFETCH(QString, tab);
    QFETCH(int, active);
    QFETCH(int, shownTab);
    QFETCH(QString, status);
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    kinloom::WLaunchArgs args;
    args.File = dir_->Path("family.ged");
    args.Person = person;
    args.Tab = tab;
    // Set before show, because the first show starts the load and applies the person and the tab
    // after it.
    form.SetLaunchArgs(args);
    form.show();
    QTRY_VERIFY(form.Collection() != nullptr);
    // The person is chosen after the collection appears, so the number is polled too.
    QTRY_COMPARE(form.GetActiveIndividual(), active);
    QCOMPARE(form.CurrentTab(), shownTab);
    QCOMPARE(form.StatusPanelText(0), status);
    if (!status.isEmpty()) {
        QTest::qWait(3300);  // the status clearing after a load does not hide the problem
        QCOMPARE(form.StatusPanelText(0), status);
    }
}

void LogoMainTest::reloadLastFileOptionOpensItWithItsIndividual()
{
    WOptions options;
    QuietOptions(options);
    options.SetBool("PellamOpen", true);  // not wanted once the last file is open
    options.SetBool("LoadLastFile", true);
    options.SetText("File1", dir_->StdPath("family.ged"));
    // The individual to return to; without it the file would open at individual 1.
    options.SetInt("LastID", 4);
    TLogoAppForm form(options);
    ModalRecorder recorder(form);
    form.show();
    QTRY_VERIFY(form.Collection() != nullptr);
    QCOMPARE(form.CurrentFileName(), dir_->Path("family.ged"));
    QTRY_COMPARE(form.GetActiveIndividual(), 4);
    // Gives a wrongly queued dialog time to appear before checking that there was none.
    QTest::qWait(100);
    QVERIFY(recorder.Shown.isEmpty());
}

void LogoMainTest::manualOpenedFromQuickHelpTakesClicksAndClosesWithEsc()
{
    WOptions options;
    options.SetBool("PellamOpen", false);
    TLogoAppForm form(options);
    QString afterClick;
    bool helpUsable = false;
    // While the welcome topic is up: follow its first link, then click an
    // entry of the manual's contents.
    QTimer::singleShot(200, &form, [&] {
        auto* dialog = qobject_cast<kinloom::TInitHelpDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        // Opens the manual while the topic is still modal. The viewer must accept clicks all the
        // same, which the next click proves by changing the page.
        QTest::mouseClick(dialog->Links().at(0), Qt::LeftButton);
        kinloom::THelpViewer* viewer = form.HelpViewer();
        if (viewer && viewer->isVisible()) {
            QListWidget* contents = viewer->findChild<QListWidget*>();
            QListWidgetItem* item = contents->item(contents->count() - 1);
            QTest::mouseClick(contents->viewport(), Qt::LeftButton, {}, contents->visualItemRect(item).center());
            afterClick = viewer->CurrentPage();
            helpUsable = QApplication::activeModalWidget() == dialog;  // the topic stays open meanwhile
        }
        // Ends the dialog's event loop, which lets the test go on below.
        dialog->close();
    });
    form.show();  // the welcome topic shows at once
    QTRY_VERIFY(form.HelpViewer() != nullptr);
    QTRY_VERIFY(!afterClick.isEmpty());
    QVERIFY(helpUsable);
    QCOMPARE(afterClick, QStringLiteral("qrc:/help/130.html"));  // the last contents entry
    kinloom::THelpViewer* viewer = form.HelpViewer();
    // Over the program's window, not in the screen's corner.
    QVERIFY(form.frameGeometry().contains(viewer->frameGeometry().center()));
    viewer->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_Escape);
    QVERIFY(!viewer->isVisible());
    // The same viewer is shown again, so the pointer taken above remains usable after Esc.
    form.ShowHelpTopic(1000);
    QVERIFY(viewer->isVisible());
    QVERIFY(QTest::qWaitForWindowActive(viewer));
    QTest::keyClick(viewer, Qt::Key_W, Qt::ControlModifier);
    QVERIFY(!viewer->isVisible());
    // F1 on a tab whose page holds nothing to focus: that tab's topic.
    form.SelectTab(TLogoAppForm::TabIndividual);
    // Asks the widget around the page, as happens when the page itself holds nothing that can take
    // the focus. Each tab must still give its own number.
    QCOMPARE(TLogoAppForm::HelpContextOf(form.PageForTab(TLogoAppForm::TabIndividual)->parentWidget()), 1100);
    QCOMPARE(TLogoAppForm::HelpContextOf(form.PageForTab(TLogoAppForm::TabList)->parentWidget()), 1500);
}

void LogoMainTest::widthsAndLabelsFollowTheFontSize_data()
{
    QTest::addColumn<int>("size");
    QTest::newRow("small") << 8;
    QTest::newRow("medium") << 10;
    QTest::newRow("large") << 12;
}

void LogoMainTest::widthsAndLabelsFollowTheFontSize()
{
    QFETCH(int, size);
    QTemporaryDir dir;
    const std::string path = QFile::encodeName(dir.filePath("kinloom.ini")).toStdString();
    {
        WOptions options;
        options.Load(path);
        QuietOptions(options);
        options.SetInt("FontSize", size);
        // Keeps the row height six above the font size, the same relation as the repaired values 8
        // and 14.
        options.SetInt("GridHeight", size + 6);
        TLogoAppForm form(options);
        form.show();
        // A real header with long labels ("Application Version") when there is one.
        const QString royal = QStringLiteral(KINLOOM_TESTDATA_DIR "/large/royal92.ged");
        // Falls back to the small family when the large file is absent; its header is shorter, so
        // the label check is then less strict.
        QVERIFY(form.OpenFile(QFile::exists(royal) ? royal : dir_->Path("family.ged")));
        QVERIFY(form.GeneralTab()->LabelsFit());
        QLabel* label = form.IndividualBar()->findChild<QLabel*>();
        QVERIFY(label->height() >= label->fontMetrics().height());
        // The name label must end before the Father button and, on the next line, above the scroll
        // bar, or larger fonts would make them overlap.
        QVERIFY(label->geometry().right() < form.IndividualBar()->FatherButton()->x());
        QVERIFY(form.IndividualBar()->ScrollBar()->y() >= label->geometry().bottom());
        QTableView* sources = form.SourcesTab()->findChild<QTableView*>();
        // Widths are scaled from size 8 and rounded to the nearest pixel: the stored 12 gives 12
        // at size 8, 124 / 8 = 15 at size 10 and 148 / 8 = 18 at size 12.
        QCOMPARE(sources->horizontalHeader()->sectionSize(1), (12 * size + 4) / 8);
        QVERIFY(form.close());
    }
    // The stored widths are the size-8 ones, whatever the font.
    WOptions reloaded;
    reloaded.Load(path);
    // Written back unscaled. If the width on screen were stored, 18 at size 12 would be scaled
    // again at the next start, and the columns would grow each time.
    for (const char* key : {"SrcCol2", "SrcCol3", "SrcCol4"}) QCOMPARE(reloaded.GetInt(key), 12);
    QCOMPARE(reloaded.GetInt("SrcCol1"), 40);
    QCOMPARE(reloaded.GetInt("SrcCol5"), 150);
}

// Creates a full QApplication, which the windows and dialogs here need; the navigator and load
// controller tests do without one.
QTEST_MAIN(LogoMainTest)
#include "LogoMainTest.moc"
