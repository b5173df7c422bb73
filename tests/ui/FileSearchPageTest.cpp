// The File Search page in the main window, offscreen: a search with a
// condition lists each file with hits and its people; choosing a line opens
// the file once and makes the person active; Stop ends a search inside a
// large file; an unusable combination or folder never starts one.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

#include "app/ErrorGuard.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "app/SidePanel.h"
#include "search/ui/CombinationEdit.h"
#include "search/ui/FileSearchPage.h"
#include "highlight/HLNames.h"
#include "highlight/ui/HLGuiMan.h"
#include "tests/app/AppFixtures.h"

using namespace kinloom;

namespace {

QByteArray ManyPeople(int count)
{
    QByteArray g = "0 HEAD\n1 CHAR UTF-8\n";
    for (int i = 1; i <= count; ++i)
        g += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Pat" + QByteArray::number(i) + " /Many/\n1 SEX F\n";
    return g + "0 TRLR\n";
}

// The page's condition editor, set to a combination written with names.
void SetConditions(TFileSearchPage* page, const char* combination)
{
    auto* editor = page->findChild<WHLGuiSearchMan*>();
    QVERIFY(editor);
    std::string numbered;
    WCombinationError error;
    QVERIFY(ResolveCombination(combination, numbered, error));
    editor->SetHLStrings(QString::fromStdString(numbered));
    // The editor writes each condition with its sign: "+17:M".
    QCOMPARE(editor->CombinationText(), QStringLiteral("+") + QString::fromStdString(numbered));
}

QStringList Rows(const QListWidget* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i) rows << list->item(i)->text();
    return rows;
}

} // namespace

class FileSearchPageTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase() { SetMessageBoxHook({}); }
    void findListsHitsAndChoosingOneOpensItsFile();
    void stopEndsTheSearchInsideALargeFile();
    void unusableConditionOrFolderStartsNothing();

private:
    std::unique_ptr<test::FixtureDir> dir_;
    std::unique_ptr<test::FixtureDir> large_;
    QStringList messages_;
};

void FileSearchPageTest::initTestCase()
{
    SetMessageBoxHook([this](const QString& text) { messages_ << text; });
    dir_ = std::make_unique<test::FixtureDir>();
    dir_->Write(QStringLiteral("a.ged"), test::SmallFamilyGedcom());
    dir_->Write(QStringLiteral("b.ged"), QByteArray());  // skipped, the search goes on
    QDir(dir_->Path(QString())).mkdir(QStringLiteral("sub"));
    dir_->Write(QStringLiteral("sub/c.ged"), ManyPeople(2));
    large_ = std::make_unique<test::FixtureDir>();
    large_->Write(QStringLiteral("big.ged"), ManyPeople(150000));
    large_->Write(QStringLiteral("small.ged"), ManyPeople(1));
}

void FileSearchPageTest::findListsHitsAndChoosingOneOpensItsFile()
{
    WOptions options;
    test::QuietOptions(options);
    options.SetInt("LastPanelWidth", 300);
    TLogoAppForm form(options);
    form.show();
    form.ShowSidePanel(kSideFileSearch, false);
    QVERIFY(form.SidePanel()->IsPageAvailable(kSideFileSearch));
    TFileSearchPage* page = form.FileSearchPage();
    page->SetFolder(dir_->Path(QString()));
    QCOMPARE(options.GetText("Finddir"), dir_->StdPath(QString()));  // every edit is stored
    page->SetSearchesSubfolders(true);
    SetConditions(page, "sex:M");
    QVERIFY(page->FindButton()->isEnabled());
    QVERIFY(!page->StopButton()->isEnabled());

    QSignalSpy finished(page, &TFileSearchPage::finished);
    QTest::mouseClick(page->FindButton(), Qt::LeftButton);
    QVERIFY(!page->FindButton()->isEnabled());
    QVERIFY(finished.wait(20000));
    QCOMPARE(Rows(page->Results()), QStringList({QStringLiteral("a.ged"), QStringLiteral("   Smith, John, 1 Jan 1900, Leeds"),
                                                 QStringLiteral("   Smith, Bob, , "), QStringLiteral("   Brown, Tom, 1955, ")}));
    QCOMPARE(page->CountLabel()->text(), QStringLiteral("3 Items"));
    QVERIFY(page->FindButton()->isEnabled());
    QVERIFY(!page->StopButton()->isEnabled());
    QCOMPARE(page->Skipped().size(), std::size_t(1));
    QVERIFY(page->CountLabel()->toolTip().contains(QStringLiteral("b.ged: the file is empty")));

    // The person's line opens the file and activates the person.
    QListWidget* list = page->Results();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(2)).center());
    QCOMPARE(QFileInfo(form.CurrentFileName()).canonicalFilePath(),
             QFileInfo(dir_->Path(QStringLiteral("a.ged"))).canonicalFilePath());
    QCOMPARE(form.GetActiveIndividual(), 4);
    // Another line of the same file does not read it again.
    const WABSCollection* opened = form.Collection();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(form.Collection(), opened);
    QCOMPARE(form.GetActiveIndividual(), 1);
    // The file's own line keeps the person.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(form.GetActiveIndividual(), 1);

    if (qEnvironmentVariableIsSet("KINLOOM_SHOT")) {
        form.resize(1100, 650);
        QTest::qWait(300);
        form.grab().save(qEnvironmentVariable("KINLOOM_SHOT"));
    }
}

void FileSearchPageTest::stopEndsTheSearchInsideALargeFile()
{
    WOptions options;
    test::QuietOptions(options);
    TLogoAppForm form(options);
    TFileSearchPage* page = form.FileSearchPage();
    page->SetFolder(large_->Path(QString()));
    SetConditions(page, "sex:F");
    QSignalSpy finished(page, &TFileSearchPage::finished);
    page->Find();
    QVERIFY(page->StopButton()->isEnabled());
    if (qEnvironmentVariableIsSet("KINLOOM_SHOT_SEARCHING")) {
        form.resize(1100, 650);
        form.show();
        form.ShowSidePanel(kSideFileSearch, false);
        QTest::qWait(400);
        form.grab().save(qEnvironmentVariable("KINLOOM_SHOT_SEARCHING"));
    }
    // The window stays responsive while big.ged is read: Stop is served.
    QTest::mouseClick(page->StopButton(), Qt::LeftButton);
    QVERIFY(!page->StopButton()->isEnabled());
    QVERIFY(finished.wait(5000));
    QVERIFY(page->FindButton()->isEnabled());
    // small.ged, after big.ged, was never reached.
    for (const QString& row : Rows(page->Results())) QVERIFY(row != QStringLiteral("small.ged"));
    QVERIFY(page->Results()->count() < 150000);
}

void FileSearchPageTest::unusableConditionOrFolderStartsNothing()
{
    WOptions options;
    test::QuietOptions(options);
    TLogoAppForm form(options);
    TFileSearchPage* page = form.FileSearchPage();
    page->SetFolder(dir_->Path(QString()));
    // The window's page takes its conditions from the search editor.
    QVERIFY(!page->CombinationEdit());
    QVERIFY(page->findChild<WHLGuiSearchMan*>());
    // A page with its own one-line editor: a mistyped combination disables
    // Find and says why.
    {
        TFileSearchPage own(WFileSearchHost{}, dir_->Path(QString()));
        QVERIFY(own.FindButton()->isEnabled());
        own.CombinationEdit()->SetCombinationText(QStringLiteral("sx:M"));
        QVERIFY(!own.FindButton()->isEnabled());
        QVERIFY(!own.CombinationEdit()->ErrorText().isEmpty());
    }
    // No condition lists the files.
    QVERIFY(page->FindButton()->isEnabled());
    QSignalSpy finished(page, &TFileSearchPage::finished);
    page->Find();
    QVERIFY(finished.wait(5000));
    QCOMPARE(Rows(page->Results()), QStringList({QStringLiteral("a.ged"), QStringLiteral("b.ged")}));
    QCOMPARE(page->CountLabel()->text(), QStringLiteral("2 Items"));

    // A folder that does not exist: the message, and the results stay.
    messages_.clear();
    const QString missing = dir_->Path(QStringLiteral("missing"));
    page->SetFolder(missing);
    page->Find();
    QCOMPARE(messages_, QStringList(QStringLiteral("The directory \n") + missing +
                                    QStringLiteral("\ndoesn't exist.  Please enter a valid directory.")));
    QVERIFY(!page->IsSearching());
    QCOMPARE(page->Results()->count(), 2);
}

QTEST_MAIN(FileSearchPageTest)
#include "FileSearchPageTest.moc"
