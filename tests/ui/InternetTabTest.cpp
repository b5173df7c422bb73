// The Internet tab over a small file, with its browser loading pages from a
// web server on the loopback interface: the form filled from the active
// individual and the settings, a site button's address as it reaches the
// server (names encoded), the progress animation and Stop, Back and Forward,
// and "Start Browser" handing only web addresses to the system.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QWebEngineView>
#include <QtTest>

#include "app/Options.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "tests/app/AppFixtures.h"
#include "tests/ui/LoopbackHttp.h"
#include "tests/ui/RecordingHost.h"
#include "views/InternetTab.h"

using namespace kinloom;
using kinloom::test::FixtureDir;
using kinloom::test::LoopbackHttp;
using kinloom::test::RecordingHost;

namespace {

// The first person has only a birth date and the second only a death date, so the year box is
// tested with both kinds. The first name carries "&", "'" and "#", which would split or cut a
// query if sent raw; the second holds UTF-8 bytes outside ASCII.
const QByteArray kFile =
    "0 HEAD\n1 CHAR UTF-8\n"
    "0 @I1@ INDI\n1 NAME Tom & Jerry /O'Brien#1/\n1 BIRT\n2 DATE 12 MAY 1850\n"
    "0 @I2@ INDI\n1 NAME Zo\xC3\xAB /M\xC3\xBCller/\n1 DEAT\n2 DATE 1901\n"
    "0 TRLR\n";

const QByteArray kPage = "<html><head><title>Results</title></head><body><h1>Search results</h1></body></html>";

} // namespace

class InternetTabTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void formFollowsTheIndividualAndTheSettings();
    void siteButtonSendsTheEncodedNames();
    void backForwardAndStop();
    void startBrowserHandsOnlyWebAddresses();

private:
    // Returns false on a timeout. It must follow a call that has already started the animation,
    // because with nothing loading it returns true at once.
    bool WaitForLoad();

    FixtureDir dir_;
    LoopbackHttp server_;
    // Both the file and the host are handed to the tab, which is declared last so that it is
    // destroyed before them.
    std::unique_ptr<WGEDCollection> file_;
    std::unique_ptr<RecordingHost> host_;
    std::unique_ptr<TInternetTab> tab_;
};

void InternetTabTest::initTestCase()
{
    QVERIFY(server_.IsListening());
    // The server matches a route on the path alone, with the query cut off, so one entry answers
    // whatever names are searched for.
    server_.Set("/search", {200, kPage, true, "text/html"});
    server_.Set("/cgi-bin/metasearch", {200, kPage, true, "text/html"});
    file_ = std::make_unique<WGEDCollection>(QFile::encodeName(dir_.Write("web.ged", kFile)).toStdString());
    QVERIFY(file_->Load(SilentProgress()));
    QCOMPARE(file_->GetIndividualCount(), 2);
}

// Qt Test runs this before each test function, so settings changed by one test don't reach the
// next. The loaded file and the server are shared by all of them.
void InternetTabTest::init()
{
    host_ = std::make_unique<RecordingHost>();
    // One address is stored without a final "/" and the other with it. The request lines checked
    // later have a single "/" before the path in both cases.
    host_->Settings.SetText("SiteGoogle", server_.Base().toStdString());
    host_->Settings.SetText("SiteRootsWeb", (server_.Base() + "/").toStdString());
    tab_ = std::make_unique<TInternetTab>(*host_);
    tab_->resize(900, 600);
    tab_->show();
    // A widget's isVisible() is false while its window is hidden, so the progress bar checks need
    // the tab on screen.
    QVERIFY(QTest::qWaitForWindowExposed(tab_.get()));
}

// The tab goes first, because the next init() replaces the host it was built on.
void InternetTabTest::cleanup() { tab_.reset(); }

bool InternetTabTest::WaitForLoad()
{
    // qWaitFor turns the event loop, which is also what lets the loopback server, living in this
    // thread, accept the connection and answer.
    return QTest::qWaitFor([this] { return !tab_->IsAnimating(); }, 20000);
}

void InternetTabTest::formFollowsTheIndividualAndTheSettings()
{
    // Without a file the buttons wait and the form stays empty.
    tab_->Rebuild();
    QVERIFY(!tab_->SiteButton(WSearchSite::Google)->isEnabled());
    QVERIFY(!tab_->StartBrowserButton()->isEnabled());
    QVERIFY(tab_->GivenBox()->text().isEmpty());

    tab_->SetCollection(file_.get());
    tab_->Rebuild();
    QCOMPARE(tab_->GivenBox()->text(), QStringLiteral("Tom & Jerry"));
    QCOMPARE(tab_->SurnameBox()->text(), QStringLiteral("O'Brien#1"));
    QCOMPARE(tab_->YearBox()->text(), QStringLiteral("1850"));
    QVERIFY(tab_->SiteButton(WSearchSite::Google)->isEnabled());
    // One entry is expected after two Rebuild calls, the one without a file included.
    QCOMPARE(host_->Topics, QList<int>{11});

    host_->Active = 2;
    tab_->Rebuild();
    QCOMPARE(tab_->GivenBox()->text(), QString::fromUtf8("Zo\xC3\xAB"));
    QCOMPARE(tab_->YearBox()->text(), QStringLiteral("1901"));

    // The settings follow the controls; "Use Year" off empties the year.
    tab_->UseYearBox()->setChecked(false);
    QVERIFY(!host_->Settings.GetBool("UseYear"));
    QVERIFY(!tab_->YearBox()->isEnabled() && !tab_->RangeList()->isEnabled());
    QVERIFY(tab_->YearBox()->text().isEmpty());
    // The button is the inverse of the stored setting: checking "match any" writes MatchAll as
    // false.
    tab_->MatchAnyButton()->setChecked(true);
    QVERIFY(!host_->Settings.GetBool("MatchAll"));
    tab_->RangeList()->setCurrentIndex(3);
    QCOMPARE(host_->Settings.GetInt("YearRange"), 3);

    // A new tab takes them.
    TInternetTab again(*host_);
    QVERIFY(!again.UseYearBox()->isChecked());
    QVERIFY(again.MatchAnyButton()->isChecked());
    QCOMPARE(again.RangeList()->currentIndex(), 3);
    QCOMPARE(again.RangeList()->itemText(6), QStringLiteral("+/- 40 years"));
}

void InternetTabTest::siteButtonSendsTheEncodedNames()
{
    tab_->SetCollection(file_.get());
    tab_->Rebuild();
    QVERIFY(tab_->Browser());
    // Requests pile up across the tests, so the count taken here is the index of the first request
    // caused by the click.
    const qsizetype before = server_.Requests().size();
    tab_->SiteButton(WSearchSite::Google)->click();
    // No event has been processed since the click, so the click itself must switch on the
    // animation, the bar and the Stop button.
    QVERIFY(tab_->IsAnimating());
    QVERIFY(tab_->ProgressBar()->isVisible());
    QVERIFY(tab_->StopButton()->isEnabled());
    QVERIFY(tab_->StopButton()->font().bold());
    QVERIFY(WaitForLoad());
    QVERIFY(!tab_->ProgressBar()->isVisible());
    QVERIFY(!tab_->StopButton()->isEnabled());
    QVERIFY(!tab_->StopButton()->font().bold());
    QVERIFY(tab_->SiteButton(WSearchSite::Google)->font().bold());
    QVERIFY(!tab_->SiteButton(WSearchSite::Yahoo)->font().bold());
    // The request as the server saw it: every name character stays inside the query.
    QVERIFY(server_.Requests().size() > before);
    // The quotes become %22, "&" becomes %26, "'" becomes %27, "#" becomes %23 and spaces become
    // "+". A raw "&" would start another parameter, and a raw "#" would start a fragment, which
    // browsers don't send.
    QCOMPARE(server_.Requests()[before],
             QByteArray("GET /search?q=%22Tom+%26+Jerry+O%27Brien%231%22+ HTTP/1.1"));
    QCOMPARE(tab_->Browser()->title(), QStringLiteral("Results"));
    QVERIFY(tab_->StartBrowserButton()->isEnabled());

    // Edited boxes count; a site without a quoted name; a trailing "/" on the address.
    tab_->GivenBox()->setText(QStringLiteral("50% off?"));
    tab_->SiteButton(WSearchSite::RootsWeb)->click();
    QVERIFY(WaitForLoad());
    // "50% off?" becomes "50%25+off%3F": the percent sign is itself encoded, so the server can't
    // take it for an escape. The surname still comes from the individual, as only the given name
    // was edited.
    QCOMPARE(server_.Requests().last(),
             QByteArray("GET /cgi-bin/metasearch?given=50%25+off%3F&surname=O%27Brien%231+ HTTP/1.1"));
    QVERIFY(tab_->SiteButton(WSearchSite::RootsWeb)->font().bold());
    QVERIFY(!tab_->SiteButton(WSearchSite::Google)->font().bold());
}

void InternetTabTest::backForwardAndStop()
{
    tab_->SetCollection(file_.get());
    tab_->Rebuild();
    QVERIFY(!tab_->BackButton()->isEnabled());
    QVERIFY(!tab_->ForwardButton()->isEnabled());
    tab_->SiteButton(WSearchSite::Google)->click();
    QVERIFY(WaitForLoad());
    tab_->SiteButton(WSearchSite::RootsWeb)->click();
    QVERIFY(WaitForLoad());
    // Back is polled apart from the animation, so its state may settle a little after the load has
    // ended.
    QVERIFY(QTest::qWaitFor([this] { return tab_->BackButton()->isEnabled(); }, 5000));
    QVERIFY(!tab_->ForwardButton()->isEnabled());
    tab_->BackButton()->click();
    QVERIFY(tab_->IsAnimating());
    QVERIFY(WaitForLoad());
    QVERIFY(QTest::qWaitFor([this] { return tab_->ForwardButton()->isEnabled(); }, 5000));
    QVERIFY(tab_->Browser()->url().path() == QStringLiteral("/search"));
    tab_->ForwardButton()->click();
    QVERIFY(WaitForLoad());
    QVERIFY(tab_->Browser()->url().path() == QStringLiteral("/cgi-bin/metasearch"));

    // Stop ends the animation at once.
    tab_->OpenAddress(QUrl(server_.Base() + "/search?q=stop"));
    // The event loop hasn't run since OpenAddress, so the server can't have answered yet, and the
    // idle state below is the work of Stop rather than of a finished load.
    QVERIFY(tab_->StopButton()->isEnabled());
    tab_->StopButton()->click();
    QVERIFY(!tab_->IsAnimating());
    QVERIFY(!tab_->ProgressBar()->isVisible());
    QVERIFY(!tab_->StopButton()->isEnabled());
}

void InternetTabTest::startBrowserHandsOnlyWebAddresses()
{
    tab_->SetCollection(file_.get());
    tab_->Rebuild();
    QList<QUrl> opened;
    QStringList messages;
    bool openerAnswer = true;
    // The opener stands in for the system browser. It records the address before returning its
    // answer, so a refused launch counts in the list too.
    tab_->SetUrlOpener([&](const QUrl& url) {
        opened << url;
        return openerAnswer;
    });
    tab_->SetMessageSink([&](const QString& text) { messages << text; });

    tab_->SiteButton(WSearchSite::Google)->click();
    QVERIFY(WaitForLoad());
    tab_->StartBrowserButton()->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened[0].path(), QStringLiteral("/search"));
    QVERIFY(messages.isEmpty());
    openerAnswer = false;
    tab_->StartBrowserButton()->click();
    QCOMPARE(messages, QStringList{"There is an error tring to start your default Internet Browser on your computer."});

    messages.clear();
    // A data address loads in the embedded browser without the server. The button stays enabled,
    // but the click gives a message and the opened list stays at two: one accepted launch and one
    // refused.
    tab_->OpenAddress(QUrl(QStringLiteral("data:text/html,<p>local</p>")));
    QVERIFY(WaitForLoad());
    QVERIFY(tab_->StartBrowserButton()->isEnabled());
    tab_->StartBrowserButton()->click();
    QCOMPARE(opened.size(), 2);
    QCOMPARE(messages.size(), 1);
    QVERIFY(messages[0].startsWith(QStringLiteral("Only web pages")));
}

int main(int argc, char** argv)
{
    // Qt reads this attribute when the application object is built, so it must be set first. Qt
    // WebEngine needs the shared contexts, hence a hand-written main.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    InternetTabTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "InternetTabTest.moc"
