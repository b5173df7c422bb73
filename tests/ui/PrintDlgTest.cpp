// The print dialog in the main window, offscreen: the page chosen from the
// visible tab, the marriage list following the dialog's own individual bar,
// the column-width slider, the options kept in the settings, and "Save to
// File" (suggested name, format, the saved file opened as a local file only).
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "app/LogoMain.h"
#include "app/Options.h"
#include "model/ABSCollection.h"
#include "reports/PrintDlg.h"
#include "tests/app/AppFixtures.h"
#include "views/IndScroll.h"

using namespace kinloom;

// Builds a main window with a small family file for each test, takes the print dialog from it with
// CreatePrintDialog, and reads the outcome from the widgets, from BuildRequest and from the
// options. The window and its dialogs work on one options object, so a change made in a dialog can
// be read back there and by the next dialog. Saving is driven by lambdas in place of the file
// chooser, the file opener and the message box. The order matters: select the tab or set the
// options first, then create the dialog, because it takes its starting state at that moment.
class PrintDlgTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void pageFollowsTheVisibleTab();
    void marriageListFollowsTheDialogsIndividual();
    void optionsAreKeptInThePrintingSettings();
    void saveToFileWritesTheChosenFormatAndOpensOnlyThatLocalFile();

private:
    void Open();
    std::unique_ptr<WOptions> options_;
    std::unique_ptr<TLogoAppForm> form_;
    std::unique_ptr<test::FixtureDir> dir_;
};

// The options are made quiet before the window is built from them, and the file is written before
// Open() loads it.
void PrintDlgTest::init()
{
    dir_ = std::make_unique<test::FixtureDir>();
    dir_->Write(QStringLiteral("smith family.ged"), test::SmallFamilyGedcom());
    options_ = std::make_unique<WOptions>();
    test::QuietOptions(*options_);
    form_ = std::make_unique<TLogoAppForm>(*options_);
    Open();
}

// The window goes first, since it was built on the options object and has the file from the folder
// open.
void PrintDlgTest::cleanup()
{
    form_.reset();
    options_.reset();
    dir_.reset();
}

// Not a slot, so Qt Test doesn't run it as a test. A failed QVERIFY returns from this helper only,
// but it marks init() as failed, and Qt Test then skips the test function.
void PrintDlgTest::Open()
{
    form_->resize(900, 600);
    form_->show();
    QVERIFY(QTest::qWaitForWindowExposed(form_.get()));
    // The space in the name is deliberate: the suggested name in the save test has to keep it.
    QVERIFY(form_->OpenFile(dir_->Path(QStringLiteral("smith family.ged"))));
    QVERIFY(form_->Action(WAction::Print)->isEnabled());
}

void PrintDlgTest::pageFollowsTheVisibleTab()
{
    // Pairs a window tab with the caption of the dialog page expected for it. The last pair is the
    // special one: the Sources tab leads to the "Individual" page.
    const std::pair<int, const char*> cases[] = {
        {TLogoAppForm::TabGeneral, "General"},         {TLogoAppForm::TabFamily, "Family"},
        {TLogoAppForm::TabPedigree, "Pedigree"},       {TLogoAppForm::TabDescendants, "Descendants"},
        {TLogoAppForm::TabList, "List"},               {TLogoAppForm::TabHighlighted, "Highlighted"},
        {TLogoAppForm::TabIslands, "Islands"},         {TLogoAppForm::TabSources, "Individual"},
    };
    for (const auto& [tab, caption] : cases) {
        form_->SelectTab(tab);
        std::unique_ptr<TPrintDlg> dialog = form_->CreatePrintDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->Pages()->tabText(dialog->Pages()->currentIndex()), QString::fromLatin1(caption));
        QCOMPARE(dialog->Individual(), form_->GetActiveIndividual());
    }
}

void PrintDlgTest::marriageListFollowsTheDialogsIndividual()
{
    const WABSCollection* file = form_->Collection();
    // Looks the people up by their ids in the file, so the test doesn't depend on the numbers the
    // collection gives them.
    const int john = file->FindIndividual("I1");
    const int ann = file->FindIndividual("I3");
    const int bob = file->FindIndividual("I4");
    form_->SetActiveIndividual(john);
    form_->SelectTab(TLogoAppForm::TabFamily);
    std::unique_ptr<TPrintDlg> dialog = form_->CreatePrintDialog();
    QListWidget* list = dialog->FamilyMarriages();
    QCOMPARE(list->count(), 1);
    QVERIFY(list->item(0)->text().startsWith(QStringLiteral("1: Mary")));
    QCOMPARE(list->currentRow(), 0);
    // List rows count from 0 and the request's marriages from 1, so the preselected row 0 becomes
    // marriage 1. The value 0 is left for "no particular marriage", as with Bob below.
    QCOMPARE(dialog->BuildRequest().Marriage, 1);
    QVERIFY(dialog->SaveButton()->isEnabled());

    // Ann's only marriage has no husband: the line has just its number.
    dialog->IndividualBar()->SetActiveIndividual(ann);
    QCOMPARE(list->count(), 1);
    QCOMPARE(list->item(0)->text(), QStringLiteral("1: "));
    QCOMPARE(dialog->BuildRequest().Individual, ann);

    // Bob has none: an empty list and no particular marriage.
    dialog->IndividualBar()->SetActiveIndividual(bob);
    QCOMPARE(list->count(), 0);
    QCOMPARE(dialog->BuildRequest().Marriage, 0);
    QCOMPARE(form_->GetActiveIndividual(), john);  // the window keeps its own individual

    // The pedigree page fills its own list when it is shown.
    dialog->SelectPage(WReportKind::Pedigree);
    dialog->IndividualBar()->SetActiveIndividual(john);
    QCOMPARE(dialog->PedigreeMarriages()->count(), 1);
    QCOMPARE(dialog->BuildRequest().Kind, WReportKind::Pedigree);
}

void PrintDlgTest::optionsAreKeptInThePrintingSettings()
{
    options_->SetBool("DesPC", true);
    options_->SetInt("DesColW", 36);
    form_->SelectTab(TLogoAppForm::TabDescendants);
    {
        std::unique_ptr<TPrintDlg> dialog = form_->CreatePrintDialog();
        dialog->show();
        // Larger slider values give a smaller width. The three checked pairs fit 8.5 * (72 -
        // value) / 72: 36 gives 4.25, 18 gives 6.375 and 54 gives 2.125, each shown with six
        // decimals.
        QCOMPARE(dialog->ColumnWidthText()->text(), QStringLiteral("4.250000\""));
        QVERIFY(dialog->ColumnArea()->isVisible());
        dialog->ColumnWidthSlider()->setValue(18);
        QCOMPARE(dialog->ColumnWidthText()->text(), QStringLiteral("6.375000\""));
        // The setting follows the slider at once, without waiting for the dialog to be accepted.
        QCOMPARE(options_->GetInt("DesColW"), 18);
        dialog->ColumnWidthSlider()->setValue(54);
        QCOMPARE(dialog->ColumnWidthText()->text(), QStringLiteral("2.125000\""));
        dialog->PrintColumnsBox()->setChecked(false);
        QVERIFY(!dialog->ColumnArea()->isVisible());
        QCOMPARE(dialog->BuildRequest().DesPrintColumns, false);
        // The slider is hidden by now, but its last value still goes into the request.
        QCOMPARE(dialog->BuildRequest().DesColumnWidth, 54);

        dialog->SelectPage(WReportKind::List);
        // Takes a check box of the page without knowing its object name; the comparison of its
        // text makes sure it is the intended one.
        auto* grey = dialog->Pages()->currentWidget()->findChild<QCheckBox*>();
        QVERIFY(grey);
        QCOMPARE(grey->text(), QStringLiteral("Grey alternating lines"));
        // Flips whatever the setting was, so the check at the end sees a real change and not the
        // default.
        grey->setChecked(!options_->GetBool("List_Grey"));
        // Closed by cancelling, and the options must keep the changes all the same. The block then
        // destroys the dialog before they are read.
        dialog->reject();
    }
    QCOMPARE(options_->GetBool("DesPC"), false);
    QCOMPARE(options_->GetInt("DesColW"), 54);
    // A new dialog starts from what the last one left.
    std::unique_ptr<TPrintDlg> again = form_->CreatePrintDialog();
    QCOMPARE(again->ColumnWidthSlider()->value(), 54);
    QCOMPARE(again->PrintColumnsBox()->isChecked(), false);
    again->SelectPage(WReportKind::List);
    QCOMPARE(again->BuildRequest().GreyLines, options_->GetBool("List_Grey"));
}

void PrintDlgTest::saveToFileWritesTheChosenFormatAndOpensOnlyThatLocalFile()
{
    QTemporaryDir out;
    form_->SelectTab(TLogoAppForm::TabIslands);
    std::unique_ptr<TPrintDlg> dialog = form_->CreatePrintDialog();
    QString offered;
    QStringList messages;
    QList<QUrl> opened;
    bool openerWorks = true;
    QString answer;
    QString answerFilter;
    // Plays the user in the file chooser: it notes the suggested name and hands back the current
    // answer. An empty answer counts as cancelling. The variables are captured by reference, so
    // each save below only changes them first.
    dialog->SetSaveChooser([&](const QString&, const QString& suggested, QString& path, QString& filter) {
        offered = suggested;
        path = answer;
        filter = answerFilter;
        return !answer.isEmpty();
    });
    dialog->SetFileOpener([&](const QUrl& url) {
        opened << url;
        return openerWorks;
    });
    dialog->SetMessageSink([&](const QString& text) { messages << text; });
    dialog->ViewSavedBox()->setChecked(true);

    // Cancelled: nothing happens.
    dialog->SaveToFile();
    // The suggestion is made from the loaded file's name, extension included, and the caption of
    // the page.
    QCOMPARE(offered, QStringLiteral("smith family.ged - Islands"));
    QVERIFY(opened.isEmpty());

    // A name without extension takes the filter's format and extension.
    answer = out.filePath(QStringLiteral("islands"));
    answerFilter = QStringLiteral("PDF (*.pdf)");
    dialog->SaveToFile();
    const QString pdf = out.filePath(QStringLiteral("islands.pdf"));
    QVERIFY(QFile::exists(pdf));
    QCOMPARE(opened.size(), 1);
    QVERIFY(opened.front().isLocalFile());
    QCOMPARE(opened.front().toLocalFile(), pdf);
    // The folder of the saved file is remembered in the settings.
    QCOMPARE(QString::fromStdString(options_->GetText("SaveToFileDir")), out.path());
    QProcess text;
    // Needs the pdftotext program on the machine; the argument "-" makes it write the text to
    // standard output. If it can't be started, the wait returns false and the test fails.
    text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QVERIFY(text.waitForFinished(30000));
    const QString content = QString::fromUtf8(text.readAllStandardOutput());
    QVERIFY2(content.contains(QStringLiteral("Islands")) && content.contains(QStringLiteral("Printed by Kinloom")),
             qPrintable(content));

    // No program for the type: the message names it.
    openerWorks = false;
    // The filter still says PDF, yet the message names HTML: an extension typed by the user wins
    // over the filter. The file must exist even though no viewer could be started.
    answer = out.filePath(QStringLiteral("islands.htm"));
    dialog->SaveToFile();
    QVERIFY(QFile::exists(answer));
    QCOMPARE(messages, QStringList{QStringLiteral(
                           "Error: There is currently no default viewer set up for the file type \"HTML\" on your computer.")});

    // Not viewed when the box is off.
    dialog->ViewSavedBox()->setChecked(false);
    QCOMPARE(options_->GetBool("ViewSaved"), false);
    answer = out.filePath(QStringLiteral("islands.rtf"));
    dialog->SaveToFile();
    QVERIFY(QFile::exists(answer));
    // The PDF and the HTML file were handed to the opener, the second without success; the RTF
    // file adds no third call.
    QCOMPARE(opened.size(), 2);
}

QTEST_MAIN(PrintDlgTest)
#include "PrintDlgTest.moc"
