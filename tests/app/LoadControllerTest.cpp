// The load driver without widgets: what an open does to the document, the
// caption, the counts and the messages, and what the recent-files list makes
// of each outcome.
#include <functional>
#include <vector>

#include <QtTest>

#include "app/LoadController.h"
#include "app/Options.h"
#include "app/RecentFiles.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "tests/app/AppFixtures.h"

using namespace kinloom;
using kinloom::test::FixtureDir;

namespace {

// The caption without a document. A loaded file appends " - " and its full path, so tests compare
// against this text in both states.
const std::string kIdle = "Orvelle Kinloom Pellam 1.23";

// Stands in for the progress of a load. OnTick lets a test act in the middle of Open, where it can
// cancel or call the controller again.
class FakeProgress : public WProgressSink {
public:
    std::function<void()> OnTick;
    bool Cancelled = false;
    int Ticks = 0;
    void Tick() override
    {
        // Counted before the hook runs, so OnTick sees a number that includes the current tick.
        // The test that cancels after the load's own ticks relies on this.
        ++Ticks;
        if (OnTick) OnTick();
    }
    bool IsCancelled() const override { return Cancelled; }
};

// Records what the controller asks of the window.
class FakeHost : public WLoadHost {
public:
    std::string Caption = kIdle;
    std::vector<std::string> Messages;
    std::string Counts;  // "I F N S" or empty
    std::string LoadedName, LoadTime;
    // Busy and Waits are depths that go up and down and must end at 0. Attached and Detached only
    // grow, so tests can tell how often the views were switched.
    int Busy = 0, Waits = 0, Attached = 0, Detached = 0;
    bool MainAreaEnabled = true;
    bool ImportTimerRunning = false;
    int Active = 0;
    WABSCollection* AttachedTo = nullptr;
    FakeProgress Progress;
    mutable std::int64_t Now = 1000;  // each reading is a quarter second later

    void SetCaption(const std::string& caption) override { Caption = caption; }
    void ShowMessage(const std::string& text, bool) override { Messages.push_back(text); }
    void BeginBusy() override { ++Busy; }
    void EndBusy() override { --Busy; }
    // The checks run inside the controller's call. A failing one records the failure and returns
    // before Waits is raised, so VerifySettled may then report an imbalance too.
    void ShowWaitMessage(const std::string& text, bool showNow, bool cancellable) override
    {
        QCOMPARE(text, std::string("Reading.  Please Wait..."));
        QVERIFY(!showNow);
        QVERIFY(cancellable);
        // Each wait starts uncancelled, so a cancel during one load does not end the next one at
        // its first check.
        Progress.Cancelled = false;
        ++Waits;
    }
    void HideWaitMessage() override { --Waits; }
    bool IsWaitCancelled() const override { return Progress.Cancelled; }
    WProgressSink& LoadProgress() override { return Progress; }
    bool IsComputingIslands() const override { return false; }
    WModelOptions GetModelOptions() const override { return {}; }
    void DetachDocument() override
    {
        ++Detached;
        AttachedTo = nullptr;
    }
    void ShowNoDocument() override {}
    void StartImportTimer() override { ImportTimerRunning = true; }
    void FinishImportTimer() override { ImportTimerRunning = false; }
    void StartClearStatusTimer() override {}
    void StopClearStatusTimer() override {}
    void EnableMainArea(bool enabled) override { MainAreaEnabled = enabled; }
    void ShowCounts(const WABSCollection* c) override
    {
        // The order is individuals, marriages, notes, sources: the small family gives "5 2 1 2". A
        // null collection gives an empty string, which tests read as cleared counts.
        Counts = c ? std::to_string(c->GetIndividualCount()) + " " + std::to_string(c->GetMarriageCount()) + " " +
                         std::to_string(c->GetNoteCount()) + " " + std::to_string(c->GetSourceCount())
                   : std::string();
    }
    void ShowLoadStatistics(const std::string& name, const std::string& time) override
    {
        LoadedName = name;
        LoadTime = time;
    }
    void AttachDocument(WABSCollection& c) override
    {
        ++Attached;
        AttachedTo = &c;
        // Attaching always starts at the first individual, or at 0 in an empty collection. A
        // reload must therefore set the earlier individual again itself.
        Active = c.GetIndividualCount() > 0 ? 1 : 0;
    }
    int GetActiveIndividual() const override { return Active; }
    void SetActiveIndividual(int ind) override
    {
        // Ignores a number outside the attached collection, and any number while nothing is
        // attached.
        if (AttachedTo && ind >= 1 && ind <= AttachedTo->GetIndividualCount()) Active = ind;
    }
    std::int64_t Milliseconds() const override
    {
        // Returns the time before advancing it, so two successive readings differ by 250. Now is
        // mutable because the method is const.
        const std::int64_t now = Now;
        Now += 250;
        return now;
    }

    // Balanced after every open, whatever its outcome.
    void VerifySettled() const
    {
        QCOMPARE(Busy, 0);
        QCOMPARE(Waits, 0);
        QVERIFY(MainAreaEnabled);
        QVERIFY(!ImportTimerRunning);
    }
};

} // namespace

class LoadControllerTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void loadFillsCaptionCountsAndStatistics();
    void samePathIsANoOp();
    void missingFileKeepsTheDocument();
    void refusedFilesLeaveNoDocument_data();
    void refusedFilesLeaveNoDocument();
    void cancelLeavesNoDocumentAndNoMessage();
    void cancelWhileOrderingMarriagesLeavesNoDocument();
    void openDuringALoadIsIgnored();
    void reloadKeepsTheActiveIndividual();
    void reloadOfADeletedFileKeepsTheDocument();
    void loadTimeIsWrittenWithAPoint();
    void recentFilesFollowTheOutcome_data();
    void recentFilesFollowTheOutcome();
    void successfulOpenPutsThePathFirst();

private:
    // The controller is declared last and so destroyed first, while the host it was built on still
    // exists.
    std::unique_ptr<FixtureDir> dir_;
    std::unique_ptr<FakeHost> host_;
    std::unique_ptr<WLoadController> loader_;
};

void LoadControllerTest::init()
{
    dir_ = std::make_unique<FixtureDir>();
    dir_->Write("family.ged", kinloom::test::SmallFamilyGedcom());
    dir_->Write("many.ged", kinloom::test::ManyPeopleGedcom(400));
    // The old controller goes before its host is replaced, since it was constructed with a
    // reference to that host.
    loader_.reset();
    host_ = std::make_unique<FakeHost>();
    loader_ = std::make_unique<WLoadController>(*host_);
}

void LoadControllerTest::loadFillsCaptionCountsAndStatistics()
{
    const std::string path = dir_->StdPath("family.ged");
    // Only the difference between two readings counts: 5250 minus 5000 gives 0.250 seconds. One
    // more reading between start and end would make it 0.500.
    host_->Now = 5000;
    QCOMPARE(loader_->Open(path), WOpenOutcome::Loaded);
    QCOMPARE(host_->Caption, kIdle + " - " + path);
    QCOMPARE(host_->Counts, std::string("5 2 1 2"));
    // The statistics get the bare file name, while the caption and GetCurrentFileName carry the
    // full path.
    QCOMPARE(host_->LoadedName, std::string("family.ged"));
    QCOMPARE(host_->LoadTime, std::string("0.250 seconds"));
    QCOMPARE(host_->Attached, 1);
    QVERIFY(loader_->HasDocument());
    QCOMPARE(loader_->GetCurrentFileName(), path);
    QVERIFY(host_->Messages.empty());
    host_->VerifySettled();
}

void LoadControllerTest::samePathIsANoOp()
{
    const std::string path = dir_->StdPath("family.ged");
    QCOMPARE(loader_->Open(path), WOpenOutcome::Loaded);
    // Comparing this pointer later, along with Attached staying at 1, shows that the file was not
    // loaded a second time.
    WABSCollection* first = loader_->GetCollection();
    QCOMPARE(loader_->Open(path), WOpenOutcome::NothingToDo);
    // An empty path is not an error either: the document stays open and the outcome is the same as
    // for the current file.
    QCOMPARE(loader_->Open(""), WOpenOutcome::NothingToDo);
    QCOMPARE(loader_->GetCollection(), first);
    QCOMPARE(host_->Attached, 1);
    QVERIFY(OpenSucceeded(WOpenOutcome::NothingToDo));
}

void LoadControllerTest::missingFileKeepsTheDocument()
{
    const std::string path = dir_->StdPath("family.ged");
    QCOMPARE(loader_->Open(path), WOpenOutcome::Loaded);
    // The first open may detach something itself, so only the difference from here on matters.
    const int detached = host_->Detached;
    const std::string missing = dir_->StdPath("gone.ged");
    QCOMPARE(loader_->Open(missing), WOpenOutcome::Missing);
    // The lines are separated by a bare carriage return at this level; the message texts seen by
    // the main window's tests have a line feed there.
    QCOMPARE(host_->Messages, std::vector<std::string>{"The file: " + missing + "\rdoes not exist.  Please select another file."});
    QVERIFY(loader_->HasDocument());
    QCOMPARE(host_->Caption, kIdle + " - " + path);
    QCOMPARE(host_->Detached, detached);  // the views keep the document
    QVERIFY(!OpenSucceeded(WOpenOutcome::Missing));
}

void LoadControllerTest::refusedFilesLeaveNoDocument_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QString>("message");  // %1 is the path
    QTest::newRow("no reader for .fdb") << "a.fdb" << QByteArray("0 HEAD\n") << int(WOpenOutcome::NoReader)
                                        << "Unknown file format";
    QTest::newRow("unknown PAF layout") << "short.paf" << QByteArray("PAF") << int(WOpenOutcome::NoReader)
                                        << "Unknown PAF file format";
    // The length is given because the text contains zero bytes, at which a plain C string would
    // end. The literal is split after FE so that the digit 0 is not read as part of the hex
    // escape.
    QTest::newRow("UTF-16 GEDCOM") << "wide.ged" << QByteArray("\xFF\xFE" "0\0 \0H\0", 8) << int(WOpenOutcome::NoReader)
                                   << "Error: Cannot read unicode GEDCOM file\r%1";
    // An empty file gets past the choice of reader and fails on opening, so its outcome is Error,
    // not NoReader.
    QTest::newRow("empty file cannot be mapped")
        << "empty.ged" << QByteArray() << int(WOpenOutcome::Error)
        << "Error using the file %1\r\nPlease check that this file is not being used by another application.";
}

// Starts with a loaded document to show that a refused file, unlike a missing one, costs the
// document that was open.
void LoadControllerTest::refusedFilesLeaveNoDocument()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(int, outcome);
    QFETCH(QString, message);
    QCOMPARE(loader_->Open(dir_->StdPath("family.ged")), WOpenOutcome::Loaded);
    const QString path = dir_->Write(name, bytes);
    // Rows without %1 come through arg unchanged; the others get the path in its place.
    const std::string expected = message.arg(path).toStdString();
    // Twice: choosing the same refused file again shows the message again.
    for (int round = 0; round < 2; ++round) {
        // Cleared in each round, so the comparison below proves exactly one message per attempt.
        host_->Messages.clear();
        QCOMPARE(int(loader_->Open(path.toStdString())), outcome);
        QCOMPARE(host_->Messages, std::vector<std::string>{expected});
        QVERIFY(!loader_->GetCollection());
        // The name must be empty here: if it still held the refused path, the second round would
        // be taken for reopening the current file and end as NothingToDo.
        QCOMPARE(loader_->GetCurrentFileName(), std::string());
        QCOMPARE(host_->Caption, kIdle);
        host_->VerifySettled();
    }
}

void LoadControllerTest::cancelLeavesNoDocumentAndNoMessage()
{
    QCOMPARE(loader_->Open(dir_->StdPath("family.ged")), WOpenOutcome::Loaded);
    // Cancels at the first tick, so the load stops while the file is still being read.
    host_->Progress.OnTick = [this] { host_->Progress.Cancelled = true; };
    QCOMPARE(loader_->Open(dir_->StdPath("many.ged")), WOpenOutcome::Cancelled);
    QVERIFY(host_->Progress.Ticks >= 1);
    // The family file opened before is gone too: a cancel does not bring back the previous
    // document.
    QVERIFY(!loader_->GetCollection());
    QCOMPARE(host_->Caption, kIdle);
    QCOMPARE(host_->Counts, std::string());
    QVERIFY(host_->Messages.empty());
    QCOMPARE(loader_->GetCurrentFileName(), std::string());
    host_->VerifySettled();
}

void LoadControllerTest::cancelWhileOrderingMarriagesLeavesNoDocument()
{
    // The ticks of the load itself, counted on a load of its own; a cancel
    // after them reaches the ordering of everyone's marriages, which comes
    // next and ticks every few thousand individuals.
    dir_->Write("large.ged", kinloom::test::ManyPeopleGedcom(9000));
    int loadTicks = 0;
    {
        FakeProgress counting;
        // Runs the reader directly, without the controller, so the count holds the load's ticks
        // and none of what follows it. The block releases this collection before the real open.
        auto collection = CreateCollection(dir_->StdPath("large.ged")).Collection;
        QVERIFY(collection && collection->Load(counting));
        loadTicks = counting.Ticks;
    }
    // The host is new in this test, so its counter starts at 0. If the load alone makes 20 ticks,
    // tick 21 is the first one from the ordering, and the cancel happens there.
    host_->Progress.OnTick = [this, loadTicks] {
        if (host_->Progress.Ticks > loadTicks) host_->Progress.Cancelled = true;
    };
    QCOMPARE(loader_->Open(dir_->StdPath("large.ged")), WOpenOutcome::Cancelled);
    // Without this check a cancel during the load itself would pass the test as well.
    QVERIFY(host_->Progress.Ticks > loadTicks);
    QVERIFY(!loader_->GetCollection());
    QCOMPARE(host_->Caption, kIdle);
    QVERIFY(host_->Messages.empty());
    host_->VerifySettled();
}

void LoadControllerTest::openDuringALoadIsIgnored()
{
    const std::string other = dir_->StdPath("family.ged");
    // Starts as Loaded, so the NothingToDo compared below can only come from the nested call.
    WOpenOutcome nested = WOpenOutcome::Loaded;
    bool wasLoading = false;
    host_->Progress.OnTick = [&] {
        // wasLoading serves as record and guard: after the first tick seen during a load, later
        // ticks return here and do not try the nested open again.
        if (wasLoading) return;
        wasLoading = loader_->IsLoading();
        nested = loader_->Open(other);
    };
    QCOMPARE(loader_->Open(dir_->StdPath("many.ged")), WOpenOutcome::Loaded);
    QVERIFY(wasLoading);
    QCOMPARE(nested, WOpenOutcome::NothingToDo);
    // 400 people means the outer load finished with its own file; the family file has five.
    QCOMPARE(loader_->GetCollection()->GetIndividualCount(), 400);
}

void LoadControllerTest::reloadKeepsTheActiveIndividual()
{
    const std::string path = dir_->StdPath("family.ged");
    QCOMPARE(loader_->Open(path), WOpenOutcome::Loaded);
    host_->SetActiveIndividual(4);
    QVERIFY(loader_->CanReload());
    QCOMPARE(loader_->Reload(), WOpenOutcome::Loaded);
    // A second attach proves that Reload really loaded again, although Open with the same path
    // would do nothing.
    QCOMPARE(host_->Attached, 2);
    QVERIFY(loader_->GetCollection() != nullptr);
    // The host went back to 1 on attaching, so the 4 was restored by the controller afterwards.
    QCOMPARE(host_->Active, 4);
    QCOMPARE(loader_->GetCurrentFileName(), path);
}

void LoadControllerTest::reloadOfADeletedFileKeepsTheDocument()
{
    const QString path = dir_->Write("doomed.ged", kinloom::test::SmallFamilyGedcom());
    QCOMPARE(loader_->Open(path.toStdString()), WOpenOutcome::Loaded);
    host_->SetActiveIndividual(3);
    WABSCollection* kept = loader_->GetCollection();
    QVERIFY(QFile::remove(path));
    QCOMPARE(loader_->Reload(), WOpenOutcome::Missing);
    QCOMPARE(loader_->GetCollection(), kept);
    QCOMPARE(loader_->GetCurrentFileName(), path.toStdString());
    QCOMPARE(host_->Caption, kIdle + " - " + path.toStdString());
    // Nothing was attached again, so the host's active individual was never reset to 1.
    QCOMPARE(host_->Active, 3);
    QCOMPARE(host_->Messages.size(), std::size_t(1));
    QVERIFY(loader_->CanReload());
}

// Milliseconds become seconds and a fraction of three padded digits: 87 gives 0.087. Seconds are
// not split into minutes, so 61234 stays 61.234.
void LoadControllerTest::loadTimeIsWrittenWithAPoint()
{
    QCOMPARE(WLoadController::FormatLoadTime(0), std::string("0.000 seconds"));
    QCOMPARE(WLoadController::FormatLoadTime(87), std::string("0.087 seconds"));
    QCOMPARE(WLoadController::FormatLoadTime(61234), std::string("61.234 seconds"));
    setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma must not leak in, if the locale exists
    QCOMPARE(WLoadController::FormatLoadTime(1500), std::string("1.500 seconds"));
    // The numeric locale belongs to the whole process, so it is put back for the tests that
    // follow.
    setlocale(LC_NUMERIC, "C");
}

void LoadControllerTest::recentFilesFollowTheOutcome_data()
{
    QTest::addColumn<int>("outcome");
    QTest::addColumn<QStringList>("after");
    // The path under test is second of three, so staying, moving first and being dropped all give
    // different lists.
    const QStringList kept{"/b.ged", "/a.ged", "/c.ged"};
    const QStringList dropped{"/b.ged", "/c.ged"};
    const QStringList first{"/a.ged", "/b.ged", "/c.ged"};
    QTest::newRow("loaded moves it first") << int(WOpenOutcome::Loaded) << first;
    QTest::newRow("cancelled keeps it") << int(WOpenOutcome::Cancelled) << kept;
    QTest::newRow("nothing to do keeps it") << int(WOpenOutcome::NothingToDo) << kept;
    QTest::newRow("missing drops it") << int(WOpenOutcome::Missing) << dropped;
    QTest::newRow("no reader drops it") << int(WOpenOutcome::NoReader) << dropped;
    QTest::newRow("unreadable drops it") << int(WOpenOutcome::Error) << dropped;
    QTest::newRow("reader failed drops it") << int(WOpenOutcome::Failed) << dropped;
}

void LoadControllerTest::recentFilesFollowTheOutcome()
{
    QFETCH(int, outcome);
    QFETCH(QStringList, after);
    WOptions options;
    options.SetText("File1", "/b.ged");
    // Differs from the recorded path only in case, so every row that moves or drops the entry also
    // shows that paths are matched regardless of case.
    options.SetText("File2", "/A.GED");
    options.SetText("File3", "/c.ged");
    WRecentFiles recent(options);
    recent.Record("/a.ged", WOpenOutcome(outcome));
    QStringList now;
    // Paths may contain empty slots, which are left out of the comparison.
    for (const std::string& path : recent.Paths())
        if (!path.empty()) now << QString::fromStdString(path);
    // A kept entry keeps its own spelling.
    if (after.contains("/a.ged") && WOpenOutcome(outcome) != WOpenOutcome::Loaded) after.replace(1, "/A.GED");
    // For a cancelled open the expected list is /b.ged, /A.GED, /c.ged. For a loaded one the path
    // goes first as it was passed to Record, /a.ged.
    QCOMPARE(now, after);
}

void LoadControllerTest::successfulOpenPutsThePathFirst()
{
    WOptions options;
    WRecentFiles recent(options);
    // Twelve additions overflow the list: the newest, f12, ends up in front, and f1 and f2 fall
    // off the end.
    for (int i = 1; i <= 12; ++i) recent.Add("/f" + std::to_string(i) + ".ged");
    std::vector<std::string> paths = recent.Paths();
    QCOMPARE(int(paths.size()), WRecentFiles::MaxCount);
    QCOMPARE(paths.front(), std::string("/f12.ged"));
    QCOMPARE(paths.back(), std::string("/f3.ged"));
    // Adding a path that is already listed moves it. The order becomes f7, f12, f11 and so on, and
    // f3 stays last because nothing was pushed out.
    recent.Add("/f7.ged");
    paths = recent.Paths();
    QCOMPARE(paths[0], std::string("/f7.ged"));
    QCOMPARE(paths[1], std::string("/f12.ged"));
    QCOMPARE(std::count(paths.begin(), paths.end(), std::string("/f7.ged")), 1L);
    QCOMPARE(paths[9], std::string("/f3.ged"));
    // Hand-edited gaps close up.
    options.SetText("File2", "");
    // File2 held f12, so clearing it leaves a gap behind f7. The new path goes first, and f11
    // follows f7 directly.
    recent.Add("/new.ged");
    paths = recent.Paths();
    QCOMPARE(paths[0], std::string("/new.ged"));
    QCOMPARE(paths[1], std::string("/f7.ged"));
    QCOMPARE(paths[2], std::string("/f11.ged"));
}

QTEST_GUILESS_MAIN(LoadControllerTest)
#include "LoadControllerTest.moc"
