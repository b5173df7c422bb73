// The condition editors as widgets: rows, connectors and option panels
// clicked as a user would, the combination text read back through every
// option panel, manual and automatic apply, a change made while the owner is
// busy, and the highlighting panel of the main window with --highlight.
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QLabel>
#include <QTimer>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include "../app/AppFixtures.h"
#include "analysis/CollectionAnalysis.h"
#include "app/ErrorGuard.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "views/ListTab.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLString.h"
#include "highlight/ui/DateButtons.h"
#include "highlight/ui/DatePickDlg.h"
#include "highlight/ui/HLGuiCond.h"
#include "highlight/ui/HLGuiMan.h"
#include "views/SelectionButton.h"
#include "model/ABSCollection.h"
#include "model/Date.h"

using kinloom::WHLGuiColMan;
using kinloom::WHLGuiMan;
using kinloom::WHLGuiSearchMan;

namespace {

// Turns a condition kind into its place in a row's list, which follows the order of OfferedKinds.
// A kind that isn't offered gives the number of kinds, one past the last entry, so callers must
// pass a kind the editor offers.
int PositionOf(const WHLGuiMan& editor, int kind)
{
    const auto& kinds = editor.Model().OfferedKinds();
    return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
}

// Chooses a list entry as the user does.
void Choose(QComboBox* list, int position)
{
    list->setCurrentIndex(position);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand to reach whatever listens for it.
    emit list->activated(position);
}

// An option text the panel of the kind can show other than its default.
std::string SampleOption(int panel)
{
    using namespace kinloom;
    // These texts must already have the exact form the panel writes, since the read-back test
    // compares them character by character.
    switch (panel) {
    case kPanelSex: return "U";
    case kPanelIndividualGenerations: return "3^4";
    case kPanelIndividual: return "2";
    case kPanelText: return "4Smith Jr.";
    case kPanelSoundex: return "2S530";
    // WDate produces the text so that its spelling is the display form: "12 MAR 1850" goes in, and
    // the panel writes dates like "12 Mar 1850".
    case kPanelDate: return "AFT " + WDate("12 MAR 1850").GetDisplayText();
    case kPanelNumber: return "3" + std::to_string(42);
    case kPanelAgeLimit: return "95";
    default: return "5";  // LDS lists: the fourth status word
    }
}

} // namespace

// Qt Test calls init before and cleanup after each test function, so every test starts with no
// messages and a fresh small.ged. Some tests drive a bare editor; others go through the main
// window, where a loaded file supplies the individuals.
class HLEditorTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void rowsConnectorsSignAndTheEleventhAdd();
    void everyKindReadsBackThroughItsPanel();
    void manualApplyWaitsForTheRedApplyButton();
    void aChangeMadeWhileBusyIsAppliedOnceMore();
    void individualPanelsStepWithinTheFile();
    void theDatePanelTakesTheDialogsDateAndTheControlsSteps();
    void theMainWindowAppliesTheEditorAndKeepsItOnCancel();

private:
    // Declared outside the slots because Qt Test would run a private slot as a test of its own.
    void Open(kinloom::TLogoAppForm& form);

    // Filled by two routes: the application's message box hook, and the handler that the row test
    // gives its editor directly.
    QStringList messages_;
    std::unique_ptr<kinloom::test::FixtureDir> dir_;
};

void HLEditorTest::init()
{
    messages_.clear();
    // The hook keeps a pointer to this object and replaces the message box, which would otherwise
    // wait for a click and block the run.
    kinloom::SetMessageBoxHook([this](const QString& text) { messages_ << text; });
    dir_ = std::make_unique<kinloom::test::FixtureDir>();
    dir_->Write("small.ged", kinloom::test::SmallFamilyGedcom());
}

void HLEditorTest::Open(kinloom::TLogoAppForm& form)
{
    form.resize(900, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenFile(dir_->Path(QStringLiteral("small.ged"))));
}

void HLEditorTest::cleanup()
{
    // An empty hook drops the pointer to this object, so a later message can't be written into it.
    kinloom::SetMessageBoxHook({});
}

void HLEditorTest::rowsConnectorsSignAndTheEleventhAdd()
{
    WHLGuiColMan editor;
    editor.SetMessageHandler([this](const QString& text) { messages_ << text; });
    editor.resize(260, 400);
    editor.show();
    QCOMPARE(editor.GetRowCount(), 0);
    QVERIFY(!editor.DeleteButton()->isEnabled());
    QVERIFY(editor.ApplyButton()->isHidden());

    QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
    QCOMPARE(editor.GetRowCount(), 1);
    QCOMPARE(editor.Row(0)->List()->currentText(), QStringLiteral("Select a Condition"));
    // A row whose condition is still unset counts as a row but adds nothing to the combination
    // text.
    QCOMPARE(editor.HLStrings(), QString());
    QVERIFY(editor.DeleteButton()->isEnabled());
    QVERIFY(editor.AddButton()->isEnabled());

    // The spy starts after the first Add, so the count checked further down covers just the steps
    // from here on.
    QSignalSpy changed(&editor, &WHLGuiMan::Changed);
    Choose(editor.Row(0)->List(), PositionOf(editor, 17));
    auto* sex = qobject_cast<kinloom::WHLOptList*>(editor.Row(0)->OptionPanel());
    QVERIFY(sex);
    QCOMPARE(sex->List()->currentText(), QStringLiteral("Male"));
    Choose(sex->List(), 1);
    QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
    // A connector has the number of the row below it, so Connector(1) joins rows 0 and 1. A click
    // toggles it between And and Or, written as A and O.
    QTest::mouseClick(editor.Connector(1)->Button(), Qt::LeftButton);
    QCOMPARE(editor.Connector(1)->Button()->text(), QStringLiteral("Or"));
    QTest::mouseClick(editor.Row(1)->SignButton(), Qt::LeftButton);
    QCOMPARE(editor.Row(1)->SignButton()->text(), QStringLiteral("-"));
    Choose(editor.Row(1)->List(), PositionOf(editor, 6));
    QCOMPARE(editor.Row(1)->List()->currentText(), QStringLiteral("Has a Death Date"));
    // Parts are separated by semicolons: sign, kind and option of row 0, then the connector, then
    // row 1. Kind 6 takes no option, so no colon follows it.
    QCOMPARE(editor.HLStrings(), QStringLiteral("+17:F;O;-6"));
    QCOMPARE(editor.Row(1)->HLCondStr(), QStringLiteral("-6"));
    QTest::mouseClick(editor.Connector(1)->Button(), Qt::LeftButton);
    QCOMPARE(editor.HLStrings(), QStringLiteral("+17:F;A;-6"));
    // The second Add isn't among the six, because an unset row doesn't alter the combination.
    // Turning the sign of that unset row does count.
    QCOMPARE(changed.count(), 6);  // kind, sex, connector, sign, kind, connector

    // The sign keeps the selection while every caption turns.
    QTest::mouseClick(editor.Row(0)->SignButton(), Qt::LeftButton);
    QCOMPARE(editor.Row(0)->List()->currentText(), QStringLiteral("Is Not of Sex Type"));
    QCOMPARE(editor.Row(0)->List()->itemText(0), QStringLiteral("Select a Condition"));

    while (editor.GetRowCount() < 10) QTest::mouseClick(editor.AddButton(), Qt::LeftButton);
    // With ten rows the button can no longer be clicked, so the limit and its message are reached
    // by calling AddRow directly.
    QVERIFY(!editor.AddButton()->isEnabled());
    editor.AddRow(true);  // the eleventh
    QCOMPARE(editor.GetRowCount(), 10);
    QCOMPARE(messages_, QStringList{QStringLiteral("Too many conditions.  Max = 10")});
    while (editor.GetRowCount() > 0) editor.DeleteLastRow();
    // Deleting with no rows left must leave the editor empty and report it, as the limit does at
    // the other end.
    editor.DeleteLastRow();
    QCOMPARE(messages_.last(), QStringLiteral("No more conditions."));
}

// For every kind both editors offer: the combination written into the
// editor shows in the panel, and the panel writes the same text back.
void HLEditorTest::everyKindReadsBackThroughItsPanel()
{
    WHLGuiColMan highlighting;
    WHLGuiSearchMan search;
    // The casts give both pointers the common base type, without which the braced list has no
    // single element type for the loop.
    for (WHLGuiMan* editor : {static_cast<WHLGuiMan*>(&highlighting), static_cast<WHLGuiMan*>(&search)}) {
        for (const int kind : editor->Model().OfferedKinds()) {
            // Kind 1 is what a row without a usable condition reports, as the last check of this
            // test shows, so it has no option to read back.
            if (kind == 1) continue;
            // A kind without options gets 0, which below stands for both "no sample text" and "no
            // panel expected".
            const int panel = kinloom::GetOptionCount(kind) ? kinloom::GetOptionPanelKind(kind, 1) : 0;
            // The parity of the kind selects the sign, so one pass over the kinds covers both
            // signs.
            const std::string text =
                kinloom::WHLString::FormatCondition(kind % 2 == 0, kind, panel ? SampleOption(panel) : "");
            // The kind under test goes into the second row, behind a connector, so the parsing of
            // a whole combination is covered too. The unsigned 13 comes back as +13, while text
            // already has its sign and must return unchanged.
            editor->SetHLStrings(QString::fromStdString("13;O;" + text));
            QCOMPARE(editor->HLStrings(), QString::fromStdString("+13;O;" + text));
            kinloom::WHLABSOption* option = editor->Row(1)->OptionPanel();
            QCOMPARE(option != nullptr, panel != 0);
            // The whole text can match only if the panel took the option over, but asking the
            // panel itself shows which side failed.
            if (option) QCOMPARE(option->HLString().toStdString(), SampleOption(panel));
        }
    }
    // The search editor offers no kind that needs an individual.
    search.SetHLStrings(QStringLiteral("21:5^0"));
    QCOMPARE(search.Row(0)->HLCondStr(), QStringLiteral("+1"));
}

void HLEditorTest::manualApplyWaitsForTheRedApplyButton()
{
    WHLGuiColMan editor;
    editor.show();
    editor.SetManualApply(true);
    QVERIFY(editor.ApplyButton()->isVisible());
    editor.SetHLStrings(QStringLiteral("13"));
    // Applies the starting combination before the spies exist, so that the pending state checked
    // below comes from the choice of kind 15 alone.
    editor.Apply();
    QSignalSpy changed(&editor, &WHLGuiMan::Changed);
    QSignalSpy applyState(&editor, &WHLGuiMan::ApplyStateChanged);
    Choose(editor.Row(0)->List(), PositionOf(editor, 15));
    QCOMPARE(changed.count(), 0);
    // How often the state is announced isn't fixed, only that it is announced. Changed, in
    // contrast, must stay silent until the button is clicked.
    QVERIFY(applyState.count() >= 1);
    QVERIFY(editor.IsApplyPending());
    QVERIFY(editor.ApplyButton()->isEnabled());
    QCOMPARE(editor.ApplyButton()->palette().color(QPalette::ButtonText), QColor(255, 0, 0));
    QTest::mouseClick(editor.ApplyButton(), Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QVERIFY(!editor.IsApplyPending());
    QVERIFY(!editor.ApplyButton()->isEnabled());
    QVERIFY(editor.ApplyButton()->palette().color(QPalette::ButtonText) != QColor(255, 0, 0));
}

void HLEditorTest::aChangeMadeWhileBusyIsAppliedOnceMore()
{
    WHLGuiColMan editor;
    editor.show();
    // Set before the connection is made, so this starting combination isn't recorded as applied.
    editor.SetHLStrings(QStringLiteral("13;A;14"));
    QStringList applied;
    connect(&editor, &WHLGuiMan::Changed, this, [&] {
        applied << editor.HLStrings();
        editor.SetBusy(true);
        // The clicks are limited to the first call. Otherwise each application would make another
        // change and the exchange would never end.
        if (applied.size() == 1) {
            // The user clicks twice while the owner still works.
            QTest::mouseClick(editor.Connector(1)->Button(), Qt::LeftButton);
            QTest::mouseClick(editor.Row(0)->SignButton(), Qt::LeftButton);
            // Neither click may start a nested application while the editor is busy.
            QCOMPARE(applied.size(), 1);
        }
        // Leaving the busy state releases the changes held back. Both clicks arrive together: from
        // "+13;A;-14" the connector turns to O and the first sign to minus, giving "-13;O;-14" in
        // one further call.
        editor.SetBusy(false);
    });
    QTest::mouseClick(editor.Row(1)->SignButton(), Qt::LeftButton);
    QCOMPARE(applied, (QStringList{QStringLiteral("+13;A;-14"), QStringLiteral("-13;O;-14")}));
}

void HLEditorTest::theDatePanelTakesTheDialogsDateAndTheControlsSteps()
{
    WHLGuiColMan editor;
    editor.show();
    editor.SetHLStrings(QStringLiteral("-41:BEF 1 Mar 2000"));
    auto* panel = qobject_cast<kinloom::WHLOptDate*>(editor.Row(0)->OptionPanel());
    QVERIFY(panel);
    QCOMPARE(panel->Qualifier()->text(), QStringLiteral("BEF"));
    QSignalSpy changed(&editor, &WHLGuiMan::Changed);
    // A click on the day steps back a day: 29 February 2000.
    QTest::mouseClick(panel->Date()->DayButton(), Qt::LeftButton);
    QCOMPARE(editor.HLStrings(), QStringLiteral("-41:BEF 29 Feb 2000"));

    // The calendar button: the dialog starts on the panel's date; OK hands its date back.
    int dialogYear = 0;
    // The timer has to be armed before the click, because the modal dialog holds up the test
    // inside that click. The dialog's own event loop then runs this function, which fills in the
    // date and closes it.
    QTimer::singleShot(0, this, [&] {
        auto* dialog = qobject_cast<kinloom::TdlgDatePick*>(QApplication::activeModalWidget());
        // Without a dialog the year stays 0, so the comparison with 2000 fails instead of a null
        // pointer being used.
        if (!dialog) return;
        dialogYear = dialog->GetYear();
        dialog->SetDate(1850, 3, 12);
        QTest::mouseClick(dialog->OkButton(), Qt::LeftButton);
    });
    QTest::mouseClick(panel->CalendarButton(), Qt::LeftButton);
    QCOMPARE(dialogYear, 2000);
    QCOMPARE(editor.HLStrings(), QStringLiteral("-41:BEF 12 Mar 1850"));
    // One change for the day step and one for the dialog's OK.
    QCOMPARE(changed.count(), 2);
}

void HLEditorTest::individualPanelsStepWithinTheFile()
{
    kinloom::WOptions options;
    kinloom::test::QuietOptions(options);
    kinloom::TLogoAppForm form(options);
    Open(form);
    WHLGuiColMan* editor = form.HighlightingPanel();
    QCOMPARE(editor->HLStrings(), QString());  // one unset row after a load
    QCOMPARE(editor->GetRowCount(), 1);
    Choose(editor->Row(0)->List(), PositionOf(*editor, 23));
    auto* panel = qobject_cast<kinloom::WHLOptInd*>(editor->Row(0)->OptionPanel());
    QVERIFY(panel);
    QVERIFY(panel->NameLabel()->text().startsWith(QStringLiteral("1 - John")));
    // The panel starts on individual 1, so a step back must stay there instead of reaching 0.
    QTest::mouseClick(panel->PreviousButton(), Qt::LeftButton);
    QCOMPARE(editor->HLStrings(), QStringLiteral("+23:1"));
    // Six steps from 1 would lead to 7, and stepping must stop at the last individual. The small
    // family must therefore have no more than seven people for this check to reach the end.
    for (int i = 0; i < 6; ++i) QTest::mouseClick(panel->NextButton(), Qt::LeftButton);
    const int last = AnalysisOf(*form.Collection()).GetViewCount();
    QCOMPARE(editor->HLStrings(), QStringLiteral("+23:%1").arg(last));
}

void HLEditorTest::theMainWindowAppliesTheEditorAndKeepsItOnCancel()
{
    kinloom::WOptions options;
    kinloom::test::QuietOptions(options);
    kinloom::TLogoAppForm form(options);
    Open(form);
    WHLGuiColMan* editor = form.HighlightingPanel();

    form.SetHighlightCombination("17:F");
    QCOMPARE(editor->HLStrings(), QStringLiteral("+17:F"));
    QVERIFY(form.HighlightStrip()->isVisible());
    QCOMPARE(form.HighlightStrip()->text(), QStringLiteral("Highlight Individuals: female"));

    // A change in the panel applies at once in automatic mode.
    QTest::mouseClick(editor->Row(0)->SignButton(), Qt::LeftButton);
    QCOMPARE(form.HighlightStrip()->text(), QStringLiteral("Highlight Individuals: not female"));

    // Cancel while the new combination is evaluated: the old highlighting
    // stays. The Cancel comes from the events a progress tick lets through.
    form.Progress().SetIntervalMs(0);
    // Enough individuals for a tick: the evaluation sees the Cancel there.
    kinloom::test::FixtureDir big;
    QByteArray gedcom = "0 HEAD\r\n1 CHAR UTF-8\r\n";
    // Odd numbers are male and even ones female, which gives 2500 of each.
    for (int i = 1; i <= 5000; ++i)
        gedcom += "0 @I" + QByteArray::number(i) + "@ INDI\r\n1 NAME A /B/\r\n1 SEX " + (i % 2 ? "M" : "F") + "\r\n";
    gedcom += "0 TRLR\r\n";
    QVERIFY(form.OpenFile(big.Write(QStringLiteral("big.ged"), gedcom)));
    // This evaluation runs to its end and becomes the old highlighting that the cancelled one must
    // leave in place.
    form.SetHighlightCombination("17:M");
    QCOMPARE(form.HighlightStrip()->text(), QStringLiteral("Highlight Individuals: male"));
    bool cancelled = false;
    // Only queued here: it runs when events are next processed, which is inside the evaluation
    // started by the click below.
    QTimer::singleShot(0, &form, [&] {
        form.WaitMessage().Cancel();
        cancelled = true;
    });
    QTest::mouseClick(editor->Row(0)->SignButton(), Qt::LeftButton);
    // Proves that the Cancel arrived during the click. Without this check, a Cancel that never ran
    // would be harder to tell from one that was ignored.
    QVERIFY(cancelled);
    QCOMPARE(form.HighlightStrip()->text(), QStringLiteral("Highlight Individuals: male"));
    form.TabAction(kinloom::TLogoAppForm::TabHighlighted)->trigger();
    const kinloom::WListPageModel& highlighted = form.HighlightedTab()->Page();
    // The count alone can't tell the two results apart, since "male" and "not male" both give
    // 2500. The odd numbers in the first rows show that the list still holds the males.
    QCOMPARE(highlighted.GetCount(), 2500);
    for (int row = 0; row < 3; ++row) QVERIFY(highlighted.IndividualAtRow(row) % 2 == 1);
}

QTEST_MAIN(HLEditorTest)
#include "HLEditorTest.moc"
