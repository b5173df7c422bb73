// The update and news check against a web server on the loopback interface:
// what the dialog shows for a good file, a failed connection, a "not found"
// answer, an oversized or foreign answer, each with and without an earlier
// copy; that the earlier copy changes only after a good download; that no
// request leaves before the user agrees; the start-up period; and which
// links are handed to the system.
#include <QDate>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>

#include "app/LogoMain.h"
#include "app/Options.h"
#include "tests/ui/LoopbackHttp.h"
#include "update/NetDialog.h"
#include "update/NetDirect.h"
#include "update/NewsDownload.h"

using namespace kinloom;
using kinloom::test::LoopbackHttp;

namespace {

// Exercises the news dialog, its checker and the main window's update action against one loopback
// server, and judges them by the texts shown, the links offered, the cached copy and the server's
// connection count. The server's answers are registered once and stay the same, while a fresh
// cache folder is made before each test function and each data row, so no row sees a copy left by
// another. A dialog test sets the cache folder, calls Prepare with address, version key, running
// version and product name, and then refreshes. The window tests replace the question to the user
// with a lambda, so nothing waits for a person.
const QByteArray kNews =
    "PellamVER=1.3\r\n"
    "item0=New versions\r\n"
    "subitem0-0=Kinloom 1.3|https://kinloom.example/get/kinloom-1.3.zip\r\n"
    "subitem0-1=Release notes|https://kinloom.example/notes.htm\r\n"
    "subitem0-2=Local file|file:///etc/passwd\r\n"
    "item1=Documents\r\n"
    "subitem1-0=Guide|https://kinloom.example/guide.htm\r\n";
// Uses bare line feeds where kNews has CR LF. Both must give clean group titles, so the reader has
// to cope with either line ending. Its only group title differs from those in kNews, which shows
// at once which of the two filled the tree.
const QByteArray kEarlier = "PellamVER=1.23\nitem0=Earlier news\nsubitem0-0=Old|https://kinloom.example/old.exe\n";

QStringList TopTitles(QTreeWidget* tree)
{
    QStringList titles;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) titles << tree->topLevelItem(i)->text(0);
    return titles;
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<none>");
}

} // namespace

// Qt Test calls the private slots itself: initTestCase once, init before every test function and
// data row, and the slot ending in _data to fill the table for the slot of the same name. Renaming
// one of that pair alone would leave the other without its partner.
class NewsCheckTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void downloadsAndFallsBack_data();
    void downloadsAndFallsBack();
    void showsGroupsLinksAndPictures();
    void opensOnlyWebLinks();
    void asksBeforeAnyRequest();
    void startupCheckFollowsThePeriod();

private:
    std::unique_ptr<QTemporaryDir> cache_;
    // Lives as long as the test object, so its connection count keeps growing from test to test.
    // Compare it with a value read earlier, not with a fixed number.
    LoopbackHttp server_;
};

void NewsCheckTest::initTestCase()
{
    QVERIFY(server_.IsListening());
    // The text starts with a valid item line, so a reader that cut the answer at its limit and
    // parsed the rest would show a group "x". The rows expect no such group: 8 + 300 * 1024 =
    // 307208 bytes must be refused as a whole.
    QByteArray huge = "item0=x\n";
    huge += QByteArray(300 * 1024, 'a');
    server_.Set("/news.txt", {200, kNews});
    // The error bodies are valid news text on purpose. If the status code were ignored, their
    // titles would appear in the tree and the rows for these paths would fail.
    server_.Set("/missing.txt", {404, "item0=A server's page that happens to parse\n"});
    server_.Set("/gone.txt", {410, "item0=Gone\n"});
    server_.Set("/broken.txt", {500, "item0=Server error\n"});
    server_.Set("/huge.txt", {200, huge});
    server_.Set("/huge-unannounced.txt", {200, huge, false});
    server_.Set("/page.txt", {200, "<html><body>Welcome</body></html>", true, "text/html"});
    // The reverse case: status 200 with "404" in the body. It has no PellamVER line either, which
    // a later test uses to see the version label hidden.
    server_.Set("/says404.txt", {200, "note=Error 404 was fixed\nitem0=Fixes\n"});
}

void NewsCheckTest::init()
{
    cache_ = std::make_unique<QTemporaryDir>();
    QVERIFY(cache_->isValid());
}

// Each row gives the path, whether an earlier copy exists, and the expected status text, group
// titles and copy contents. An empty status stands for success. On failure the ending depends on
// the copy: "request aborted" without one, "using previous update" with one.
void NewsCheckTest::downloadsAndFallsBack_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("earlier");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("groups");
    QTest::addColumn<QByteArray>("copyAfter");

    const QStringList fresh{"New versions", "Documents"};
    const QStringList old{"Earlier news"};
    QTest::newRow("success") << "/news.txt" << false << "" << fresh << kNews;
    QTest::newRow("success over an earlier copy") << "/news.txt" << true << "" << fresh << kNews;
    QTest::newRow("a 404 in the text is not a 404 answer")
        << "/says404.txt" << true << "" << QStringList{"Fixes"} << QByteArray("note=Error 404 was fixed\nitem0=Fixes\n");
    QTest::newRow("not found") << "/missing.txt" << false << "Remote server \"Not Found\" error, request aborted"
                               << QStringList{} << QByteArray("<none>");
    // Same answer as the row before, but with a copy on disk: the tree shows the old groups and
    // the copy must keep its exact bytes, so the body of the 404 answer may not be written over
    // it.
    QTest::newRow("not found, earlier copy")
        << "/missing.txt" << true << "Remote server \"Not Found\" error, using previous update" << old << kEarlier;
    QTest::newRow("gone, earlier copy")
        << "/gone.txt" << true << "Remote server \"Not Found\" error, using previous update" << old << kEarlier;
    QTest::newRow("server error") << "/broken.txt" << false << "Connection error, request aborted" << QStringList{}
                                  << QByteArray("<none>");
    QTest::newRow("server error, earlier copy")
        << "/broken.txt" << true << "Connection error, using previous update" << old << kEarlier;
    QTest::newRow("oversized") << "/huge.txt" << false << "No update information received, request aborted"
                               << QStringList{} << QByteArray("<none>");
    QTest::newRow("oversized without a length, earlier copy")
        << "/huge-unannounced.txt" << true << "No update information received, using previous update" << old
        << kEarlier;
    QTest::newRow("not a news file, earlier copy")
        << "/page.txt" << true << "No update information received, using previous update" << old << kEarlier;
    QTest::newRow("no server") << "@closed" << false << "Connection error, request aborted" << QStringList{}
                               << QByteArray("<none>");
    QTest::newRow("no server, earlier copy")
        << "@closed" << true << "Connection error, using previous update" << old << kEarlier;
}

void NewsCheckTest::downloadsAndFallsBack()
{
    QFETCH(QString, path);
    QFETCH(bool, earlier);
    QFETCH(QString, status);
    QFETCH(QStringList, groups);
    QFETCH(QByteArray, copyAfter);

    QString address;
    if (path == QLatin1String("@closed")) {
        // A port that was just free: nobody answers there.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        // The port has to be read before close(), because a server that isn't listening reports
        // port 0.
        address = QStringLiteral("http://127.0.0.1:%1/news.txt").arg(probe.serverPort());
        probe.close();
    } else {
        address = server_.Base() + path;
    }
    TNetDialog dialog;
    dialog.SetCacheFolder(cache_->path());
    dialog.Prepare(QUrl(address), QStringLiteral("PellamVER"), QStringLiteral("1.23"), QStringLiteral("Kinloom for Pellam"));
    const QString copy = dialog.LocalCopyPath();
    // The copy must lie directly in the folder that was set, not in a subfolder, since the file
    // count further down looks at that folder alone.
    QCOMPARE(QFileInfo(copy).absolutePath(), QDir(cache_->path()).absolutePath());
    // Written after Prepare, because the copy's path is asked from the prepared dialog. The inner
    // block closes the file and so flushes it before Refresh may read it.
    if (earlier) {
        QFile file(copy);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(kEarlier);
    }
    // The results are compared right after this call with no waiting in between, so Refresh must
    // have finished the request, or given up, by the time it returns.
    dialog.Refresh();
    QCOMPARE(dialog.StatusText(), status);
    QCOMPARE(TopTitles(dialog.Tree()), groups);
    QCOMPARE(ReadAll(copy), copyAfter);
    // No temporary file is left beside the copy.
    QCOMPARE(QDir(cache_->path()).entryList(QDir::Files).size(), copyAfter == "<none>" ? 0 : 1);
    // The dialog has to be usable again after every outcome. The poll in asksBeforeAnyRequest also
    // relies on this, as it waits for an enabled dialog.
    QVERIFY(dialog.isEnabled());
}

void NewsCheckTest::showsGroupsLinksAndPictures()
{
    TNetDialog dialog;
    dialog.SetCacheFolder(cache_->path());
    dialog.Prepare(QUrl(server_.Base() + "/news.txt"), "PellamVER", "1.23", "Kinloom for Pellam");
    dialog.Refresh();
    QVERIFY(dialog.IsVersionShown());
    QCOMPARE(dialog.VersionText(), QStringLiteral("New Version 1.3 of Kinloom for Pellam is available"));
    QTreeWidgetItem* group0 = dialog.Tree()->topLevelItem(0);
    QTreeWidgetItem* group1 = dialog.Tree()->topLevelItem(1);
    QVERIFY(group0 && group1);
    // The first group comes up open and the second closed.
    QVERIFY(group0->isExpanded());
    QVERIFY(!group1->isExpanded());
    QCOMPARE(group0->childCount(), 3);
    QCOMPARE(group0->child(0)->text(0), QStringLiteral("Kinloom 1.3"));
    QCOMPARE(dialog.LinkAddress(group0->child(1)), QStringLiteral("https://kinloom.example/notes.htm"));
    // A group row has no address of its own and gives an empty string, which is how it differs
    // from a link row.
    QCOMPARE(dialog.LinkAddress(group0), QString());
    // The zip link and the page link carry different pictures.
    QVERIFY(group0->child(0)->icon(0).cacheKey() != group0->child(1)->icon(0).cacheKey());

    // The running version equal to the file's.
    dialog.Prepare(QUrl(server_.Base() + "/news.txt"), "PellamVER", "1.3", "Kinloom for Pellam");
    // Goes through the button instead of calling Refresh, so the button's connection is covered
    // too. The same dialog is prepared again, and the text from the first run must be replaced.
    dialog.RefreshButton()->click();
    QCOMPARE(dialog.VersionText(), QStringLiteral("You have the latest version of Kinloom"));
    // A file without the version key hides the label.
    dialog.Prepare(QUrl(server_.Base() + "/says404.txt"), "PellamVER", "1.3", "Kinloom for Pellam");
    dialog.Refresh();
    QVERIFY(!dialog.IsVersionShown());
}

void NewsCheckTest::opensOnlyWebLinks()
{
    QWidget window;
    TNetDirect checker(&window);
    TNetDialog* dialog = checker.Dialog();
    QVERIFY(dialog->isHidden());
    dialog->SetCacheFolder(cache_->path());
    QList<QUrl> opened;
    // Stands in for the system's URL handler: it records the address and reports success, so no
    // browser starts during the test.
    dialog->SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return true;
    });
    QSignalSpy selected(&checker, &TNetDirect::OnURLSelected);
    dialog->Prepare(QUrl(server_.Base() + "/news.txt"), "PellamVER", "1.23", "Kinloom for Pellam");
    dialog->Refresh();
    QTreeWidgetItem* group0 = dialog->Tree()->topLevelItem(0);
    QVERIFY(group0);
    // Activating a group neither opens anything nor emits the signal.
    dialog->ActivateItem(group0);
    QCOMPARE(selected.count(), 0);
    // Makes the row current, and so selected, first; otherwise the check for an empty selection
    // below would pass even if ActivateItem didn't clear it.
    dialog->Tree()->setCurrentItem(group0->child(1));
    dialog->ActivateItem(group0->child(1));
    QCOMPARE(opened, QList<QUrl>{QUrl("https://kinloom.example/notes.htm")});
    QCOMPARE(selected.count(), 1);
    // The second argument of the signal carries the address as text.
    QCOMPARE(selected[0][1].toString(), QStringLiteral("https://kinloom.example/notes.htm"));
    QVERIFY(dialog->Tree()->selectedItems().isEmpty());
    // The third link is the file address. The count of opened addresses stays at 1, and the status
    // line names the refused one.
    dialog->ActivateItem(group0->child(2));
    QCOMPARE(opened.size(), 1);
    QCOMPARE(dialog->StatusText(), QStringLiteral("Only web addresses are opened: file:///etc/passwd"));
}

void NewsCheckTest::asksBeforeAnyRequest()
{
    WOptions options;
    options.SetBool("DispInitHelp", false);
    options.SetBool("PellamOpen", false);
    options.SetText("NewsURL", (server_.Base() + "/news.txt").toStdString());
    TLogoAppForm form(options);
    // The address was set before the window was built; this makes sure that building it didn't put
    // another one in its place.
    QCOMPARE(options.GetText("NewsURL"), (server_.Base() + "/news.txt").toStdString());
    QStringList asked;
    form.SetUpdateQuestion([&](const QString& text) {
        asked << text;
        return false;
    });
    const int before = server_.Connections();
    QVERIFY(form.Action(WAction::CheckUpdates)->isEnabled());
    form.Action(WAction::CheckUpdates)->trigger();
    QCOMPARE(asked, QStringList{QStringLiteral(
                        "Do you want Kinloom to check for updates and news?\r\rAn Internet connection is required "
                        "for this check.\rYou can disable this feature by going to the Options Dialog Box")});
    // Runs the event loop for a moment, so that a request sent in spite of the "no" would have
    // time to reach the server and be counted.
    QTest::qWait(100);
    QCOMPARE(server_.Connections(), before);

    // Yes: the dialog comes up, fetches once and is closed by the user.
    form.SetUpdateQuestion([](const QString&) { return true; });
    TNetDialog* dialog = form.UpdateChecker()->Dialog();
    QString statusSeen, titleSeen;
    QStringList groupsSeen;
    QTimer poll;
    poll.setInterval(20);
    // CheckForUpdates below returns only after the dialog is closed, so the test has to act from a
    // timer inside the dialog's event loop. It waits until the dialog is visible, enabled and
    // filled, notes what it shows and closes it. The noted strings are compared afterwards.
    connect(&poll, &QTimer::timeout, this, [&] {
        if (!dialog->isVisible() || !dialog->isEnabled() || TopTitles(dialog->Tree()).isEmpty()) return;
        titleSeen = dialog->windowTitle();
        groupsSeen = TopTitles(dialog->Tree());
        statusSeen = dialog->StatusText();
        dialog->reject();
    });
    poll.start();
    QTimer::singleShot(10000, dialog, &QDialog::reject);  // never hang the suite
    QVERIFY(form.CheckForUpdates());
    QCOMPARE(titleSeen, QStringLiteral("Orvelle Kinloom Pellam Updates"));
    QCOMPARE(groupsSeen, (QStringList{"New versions", "Documents"}));
    QCOMPARE(statusSeen, QString());
    // Exactly one more connection: opening the dialog fetches once, not once for showing and again
    // for filling.
    QCOMPARE(server_.Connections(), before + 1);
    // The copy lives in the cache folder, named after the address.
    QVERIFY(QFile::exists(qEnvironmentVariable("XDG_CACHE_HOME") + "/kinloom/news.txt"));
}

void NewsCheckTest::startupCheckFollowsThePeriod()
{
    WOptions options;
    options.SetBool("DispInitHelp", false);
    options.SetBool("PellamOpen", false);
    TLogoAppForm form(options);
    int asked = 0;
    form.SetUpdateQuestion([&](const QString&) {
        ++asked;
        return false;
    });
    const QDate today = QDate::currentDate();
    QVERIFY(!form.RunStartupUpdateCheck());  // CheckUpdates is off by default
    QCOMPARE(asked, 0);
    options.SetBool("CheckUpdates", true);
    // Returns true although the question is answered with "no": the result says that the check was
    // due, not that the user agreed. The date is stored in this case as well, so a refusal also
    // starts a new period.
    QVERIFY(form.RunStartupUpdateCheck());  // no date yet: due
    QCOMPARE(asked, 1);
    const std::optional<WCalendarDay> stored = options.GetDate("LastUpdate");
    QVERIFY(stored);
    QCOMPARE(QDate(stored->Year, stored->Month, stored->Day), today);
    // Same day as the stored date, so the check isn't due and the question isn't asked again.
    QVERIFY(!form.RunStartupUpdateCheck());
    QCOMPARE(asked, 1);
    // Moves the stored date 31 days back, which is past the default period, and the question comes
    // a second time.
    const QDate old = today.addDays(-31);
    options.SetDate("LastUpdate", WCalendarDay{old.year(), old.month(), old.day()});
    QVERIFY(form.RunStartupUpdateCheck());
    QCOMPARE(asked, 2);
}

int main(int argc, char** argv)
{
    // The settings and the news file's copy go to folders of this run.
    QTemporaryDir home;
    // Set before the application object and the tests exist, so that whatever looks up the cache
    // folder later finds this one. The folder object is declared first and therefore removed last,
    // after the application is gone.
    qputenv("XDG_CACHE_HOME", QFile::encodeName(home.path() + "/cache"));
    // Qt requires this attribute to be set before the application object is created.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    NewsCheckTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "NewsCheckTest.moc"
