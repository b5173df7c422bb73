// The shell's dialogs: Options, the wait message, the busy cursor, a quick
// help dialog, the About box and the help window.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "app/AboutBox.h"
#include "app/HelpViewer.h"
#include "app/InitHelpDialog.h"
#include "app/Options.h"
#include "app/OptionsDlg.h"
#include "app/QuickHelp.h"
#include "app/WaitDlg.h"

using namespace kinloom;

// Drives the dialogs of the desktop shell in one process and checks their texts, sizes, stored
// settings and state. Qt Test runs each private slot as a test of its own, and the slot ending in
// _data supplies the rows for its namesake. Settings pass from a WOptions into the Options dialog
// when it is built and return only when it is accepted. The wait message and the busy cursor are
// counters that must be balanced, so their tests follow nested and unmatched calls. The help tests
// go from quick help links to topic numbers and on to pages.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void optionsPagesAndControls();
    void optionsOkStoresAndCancelDoesNot();
    void identifierChoiceFollowsItsBox();
    void fontChoices_data();
    void fontChoices();
    void waitDialogAppearsOnlyAfterTheDelay();
    void nestedWaitMessagesKeepTheFirstText();
    void cancelSetsTheFlagUntilTheNextCancellableShow();
    void busyCursorNests();
    void quickHelpLinksSitFifteenPixelsApart();
    void quickHelpWithoutLinksHidesTheirArea();
    void aboutBoxTexts();
    void everyHelpLinkHasAPage();
};

void DialogsTest::optionsPagesAndControls()
{
    // A newly made WOptions holds the default settings, so the states compared below are those of
    // a first start.
    WOptions options;
    TOptionsDlg dialog(options);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Options"));
    QStringList pages;
    for (int i = 0; i < dialog.Pages()->count(); ++i) pages << dialog.Pages()->tabText(i);
    QCOMPARE(pages, (QStringList{"General", "Display", "Colors", "Pellam"}));
    QCOMPARE(dialog.Pages()->currentIndex(), 0);
    // Each pair is a setting's key and the caption of its check box; the key serves both to find
    // the box and to read the setting.
    const QList<QPair<const char*, const char*>> boxes = {
        {"OpenLastFile", "Restore settings at startup"},
        {"LoadLastFile", "Reload last file viewed"},
        {"HLManual", "Use \"Apply\" button for highlighting"},
        {"AutoSearch", "Automatic Search in Find Dialog Box"},
        {"CheckUpdates", "Check for updates (every 30 days)"},
        {"SortFirstColumn", "Automatically sort first column in the List Tab"},
        {"CalcIslands", "Automatically calculate Islands"},
        {"IslandWit", "When calculating islands, use witness events (re-load file when changed)"},
        {"ShowSplash", "Show splash screen at startup"},
        {"UseLDS", "Use LDS information"},
        {"HLText", "Show highlighting description"},
        {"ShowHlPanel", "Display Highlighting Panel when in Highlighted Tab"},
        {"ShowIndHint", "Display Individual Popups in the Family and Pedigree Tabs"},
        {"FNValueFlag", "After an Individual's name, display the following value:"},
        {"AgeCalcCB", "Use Christening/Burial dates for age calculations"},
        {"NameSlash", "Display \"/\" around Surnames"},
        {"NameUpper", "Display Surnames in UPPERCASE"},
        {"PreSuf", "Display Prefix and Suffix"},
        {"Chrono", "Display events in chronological order in Individual Tab"},
        {"SortChildren", "Sort Children in Marriages (Must re-load genealogy file if turned off)"},
        {"PlaceCommas", "Ignore leading ',' in place names"},
        {"FamBirChr", "Use Christening/Burial if Birth/Death is missing"},
        {"PellamOpen", "Start with Open Dialog Box"},
    };
    for (const auto& [key, caption] : boxes) {
        QCheckBox* box = dialog.CheckBoxFor(key);
        // This stops the test before a null box is used, and the key passed as the message tells
        // which entry failed.
        QVERIFY2(box, key);
        QCOMPARE(box->text(), QString::fromUtf8(caption));
        // The dialog must open showing the stored value, whether that is on or off.
        QCOMPARE(box->isChecked(), options.GetBool(key));
    }
    // The choices are numbered from 1, the same numbers that the FNValue setting stores.
    QCOMPARE(dialog.IdentifierChoice(1)->text(), QStringLiteral("[RIN]"));
    QCOMPARE(dialog.IdentifierChoice(2)->text(), QStringLiteral("(ID)"));
    QCOMPARE(dialog.IdentifierChoice(3)->text(), QStringLiteral("{Custom ID}"));
    QCOMPARE(dialog.FontChoice()->count(), 3);
    QCOMPARE(dialog.FontChoice()->itemText(1), QStringLiteral("Medium (10)"));
    QCOMPARE(dialog.HighlightBackground(), 65535u);
    QCOMPARE(dialog.HighlightText(), 0u);
}

void DialogsTest::optionsOkStoresAndCancelDoesNot()
{
    WOptions options;
    {
        // The block ends the first dialog's life before the second is built on the same options.
        TOptionsDlg dialog(options);
        dialog.CheckBoxFor("NameUpper")->setChecked(true);
        dialog.CheckBoxFor("UseLDS")->setChecked(false);
        dialog.FontChoice()->setCurrentIndex(2);
        dialog.SetHighlightColors(0x0000FF, 0xFFFFFF);
        // Rejecting must drop all the edits, so the three settings checked next still have their
        // starting values: off, on and 8.
        dialog.reject();
    }
    QVERIFY(!options.GetBool("NameUpper"));
    QVERIFY(options.GetBool("UseLDS"));
    QCOMPARE(options.GetInt("FontSize"), 8);
    {
        // The second dialog starts from the unchanged options, so the same edits have to be made
        // again before accepting.
        TOptionsDlg dialog(options);
        dialog.CheckBoxFor("NameUpper")->setChecked(true);
        dialog.CheckBoxFor("UseLDS")->setChecked(false);
        dialog.FontChoice()->setCurrentIndex(2);
        dialog.SetHighlightColors(0x0000FF, 0xFFFFFF);
        dialog.accept();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
    }
    QVERIFY(options.GetBool("NameUpper"));
    QVERIFY(!options.GetBool("UseLDS"));
    QCOMPARE(options.GetInt("FontSize"), 12);
    // The row height has no control of its own here: font choice 2 stores size 12 and, with it,
    // height 18.
    QCOMPARE(options.GetInt("GridHeight"), 18);
    QCOMPARE(options.GetInt("HLCol"), 0x0000FF);
    QCOMPARE(options.GetInt("HLTCol"), 0xFFFFFF);
}

void DialogsTest::identifierChoiceFollowsItsBox()
{
    WOptions options;
    options.SetInt("FNValue", 2);
    TOptionsDlg dialog(options);
    QVERIFY(dialog.IdentifierChoice(2)->isChecked());
    dialog.CheckBoxFor("FNValueFlag")->setChecked(false);
    // Clearing the box disables the three choices but must not clear the selection, because accept
    // still has to store the number 2 checked below.
    for (int v = 1; v <= 3; ++v) QVERIFY(!dialog.IdentifierChoice(v)->isEnabled());
    dialog.accept();
    QVERIFY(!options.GetBool("FNValueFlag"));
    QCOMPARE(options.GetInt("FNValue"), 2);
}

// Each row gives a stored font size, the list position it should select and the grid row height
// that belongs to that position.
void DialogsTest::fontChoices_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<int>("choice");
    QTest::addColumn<int>("height");
    QTest::newRow("8") << 8 << 0 << 14;
    QTest::newRow("10") << 10 << 1 << 16;
    QTest::newRow("12") << 12 << 2 << 18;
    // A size that is not offered falls back to the first choice, so 9 and 0 both lead to position
    // 0 and height 14.
    QTest::newRow("9 shows small") << 9 << 0 << 14;
    QTest::newRow("0 shows small") << 0 << 0 << 14;
}

void DialogsTest::fontChoices()
{
    QFETCH(int, stored);
    QFETCH(int, choice);
    QFETCH(int, height);
    QCOMPARE(TOptionsDlg::FontChoiceForSize(stored), choice);
    // Both start at 0, so a conversion that failed to fill them in would not match the expected
    // height.
    int size = 0;
    int rows = 0;
    TOptionsDlg::FontForChoice(choice, size, rows);
    QCOMPARE(rows, height);
    // The size goes back to the same choice, though not always to the stored number: 9 selects
    // choice 0, and it is that choice's own size which is converted back.
    QCOMPARE(TOptionsDlg::FontChoiceForSize(size), choice);
}

void DialogsTest::waitDialogAppearsOnlyAfterTheDelay()
{
    QWidget owner;
    owner.show();
    WWaitMessage wait;
    // The false asks for the delayed form and the true for a Cancel button. Until the delay is
    // over the owner stays enabled and nothing is shown.
    wait.Show("Reading.  Please Wait...", false, true, &owner);
    QVERIFY(!wait.IsDialogVisible());
    QVERIFY(owner.isEnabled());
    // A third of the delay leaves room for a slow machine before the timer is due.
    QTest::qWait(WWaitMessage::DelayMs / 3);
    QVERIFY(!wait.IsDialogVisible());
    // Polls for up to two seconds instead of sleeping for a fixed time, so a late timer does not
    // fail the test.
    QTRY_VERIFY_WITH_TIMEOUT(wait.IsDialogVisible(), 2000);
    // The owner is blocked only while the dialog is up, and Hide must enable it again.
    QVERIFY(!owner.isEnabled());
    QCOMPARE(wait.Dialog()->windowTitle(), QStringLiteral("Working..."));
    QCOMPARE(wait.Dialog()->width(), 432);
    // The height depends on the Cancel button: 100 with it, 67 without, as the nested test shows.
    QCOMPARE(wait.Dialog()->height(), 100);
    wait.Hide();
    QVERIFY(owner.isEnabled());
    QVERIFY(!wait.IsDialogVisible());

    // A task that ends inside the delay shows nothing.
    wait.Show("Sorting.  Please Wait...", false, false, &owner);
    wait.Hide();
    // Twice the delay is long enough for a timer that Hide had left running to fire and bring up
    // the dialog.
    QTest::qWait(WWaitMessage::DelayMs * 2);
    QVERIFY(!wait.IsDialogVisible());
    QVERIFY(owner.isEnabled());
}

void DialogsTest::nestedWaitMessagesKeepTheFirstText()
{
    WWaitMessage wait;
    wait.Show("Reading.  Please Wait...", true, true, nullptr);
    wait.Show("Calculating.  Please Wait...", true, false, nullptr);
    QCOMPARE(wait.Depth(), 2);
    // The outer text stays, while the height checked next follows the inner call, which removes
    // the Cancel button.
    QCOMPARE(wait.Dialog()->Message(), QStringLiteral("Reading.  Please Wait..."));
    QCOMPARE(wait.Dialog()->height(), 67);  // the inner one has no Cancel
    // Each Hide undoes one Show: the depth goes from 2 to 1 here, and only the next call, reaching
    // 0, closes the dialog.
    wait.Hide();
    QVERIFY(wait.IsDialogVisible());
    wait.Hide();
    QVERIFY(!wait.IsDialogVisible());
    wait.Hide();  // unmatched: harmless
    QCOMPARE(wait.Depth(), 0);
}

void DialogsTest::cancelSetsTheFlagUntilTheNextCancellableShow()
{
    WWaitMessage wait;
    wait.Show("Reading.  Please Wait...", true, true, nullptr);
    QVERIFY(!wait.IsCancelled());
    // The pointer is used again after later calls to Show, so the dialog and its button must be
    // kept between messages, not rebuilt.
    QPushButton* cancel = wait.Dialog()->findChild<QPushButton*>();
    QVERIFY(cancel && cancel->isVisible());
    QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
    cancel->click();
    QVERIFY(wait.IsCancelled());
    wait.Hide();
    // Hiding leaves the flag set, so an operation can still ask whether it was cancelled once its
    // message is gone.
    QVERIFY(wait.IsCancelled());
    wait.Show("Reading.  Please Wait...", false, true, nullptr);
    // The new Show has cleared the flag at once, even though its dialog is still waiting for the
    // delay.
    QVERIFY(!wait.IsCancelled());
    wait.Hide();
    // A Cancel never reaches the next operation, even one that cannot be
    // cancelled: it would stop at its first progress tick.
    wait.Show("Reading.  Please Wait...", true, true, nullptr);
    cancel->click();
    wait.Hide();
    wait.Show("Sorting.  Please Wait...", false, false, nullptr);
    QVERIFY(!wait.IsCancelled());
    wait.Hide();
}

void DialogsTest::busyCursorNests()
{
    WBusyCursor busy;
    busy.End();  // never below zero
    QCOMPARE(busy.Depth(), 0);
    // Qt returns a null pointer when no override cursor is set, which is how the test tells that
    // the normal cursor is in effect.
    QVERIFY(!QGuiApplication::overrideCursor());
    busy.Begin();
    busy.Begin();
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // With two Begins open, the first End must keep the wait cursor and only the second may
    // restore the normal one.
    busy.End();
    QVERIFY(QGuiApplication::overrideCursor());
    busy.End();
    QVERIFY(!QGuiApplication::overrideCursor());
}

void DialogsTest::quickHelpLinksSitFifteenPixelsApart()
{
    const WQuickHelpTopic* topic = FindQuickHelpTopic(1);
    QList<int> opened;
    // The callback records the topic numbers instead of opening help, so a click can be checked
    // without a viewer.
    TInitHelpDialog dialog(*topic, [&](int n) { opened << n; });
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Quick Help"));
    QCOMPARE(int(dialog.Links().size()), 4);
    QList<int> tops;
    for (TLinkLabel* link : dialog.Links()) tops << link->y();
    // Link i sits at 15 * i, so the fourth, with index 3, is at 45.
    QCOMPARE(tops, (QList<int>{0, 15, 30, 45}));
    QCOMPARE(dialog.Notice(),
             QStringLiteral("This help dialog box for \"Welcome to Kinloom for Pellam\" is only displayed once."));
    dialog.show();
    QTest::mouseClick(dialog.Links()[2], Qt::LeftButton);
    // Exactly one entry is expected, so a click that fired twice or reached a neighbouring link
    // would fail.
    QCOMPARE(opened, QList<int>{140});
    QVERIFY(dialog.isVisible());  // a link leaves the dialog open
    QVERIFY(!dialog.StopDisplaying());
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(!dialog.isVisible());
}

void DialogsTest::quickHelpWithoutLinksHidesTheirArea()
{
    const WQuickHelpTopic bare{12, "IH12", "Bare", "Text only.", ""};
    // The callback is left empty, which is enough because there is no link that could call it.
    TInitHelpDialog dialog(bare, {});
    QVERIFY(dialog.Links().empty());
    QPlainTextEdit* description = dialog.findChild<QPlainTextEdit*>();
    // The dialog is never shown, so this height must already be set when the constructor returns.
    QCOMPARE(description->height(), 310);
    QCOMPARE(dialog.Description(), QStringLiteral("Text only."));
}

void DialogsTest::aboutBoxTexts()
{
    TAboutBox about;
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    QStringList texts;
    for (QLabel* label : about.findChildren<QLabel*>()) texts << label->text();
    // Looks for each text among all the labels and ignores their order, so further labels do not
    // disturb the test.
    for (const char* expected : {"Orvelle Kinloom Pellam", "Version: 1.23.2289", "Built: Tue Aug 21 2007 - 22:41:49",
                                 "Questions/Support", "Suggestions", "Web Site", "Announcements Mailing List",
                                 "Kinloom Mailing List"})
        QVERIFY2(texts.contains(QString::fromLatin1(expected)), expected);
    // Two mailing lists are named above, and the same link text is expected twice; a membership
    // test alone would not notice if one were gone.
    QCOMPARE(texts.count(QStringLiteral("Join Mailing List")), 2);
    QDialogButtonBox* buttons = about.findChild<QDialogButtonBox*>();
    QCOMPARE(buttons->buttons().size(), 1);
}

void DialogsTest::everyHelpLinkHasAPage()
{
    // A set, since several dialogs may link to the same topic and one check for each number is
    // enough.
    QSet<int> numbers;
    for (const WQuickHelpTopic& topic : QuickHelpTopics())
        for (const WHelpLink& link : ParseHelpLinks(topic.Links)) numbers << link.Topic;
    // Help contexts of the window's areas.
    for (int context : {1700, 1000, 1100, 1200, 1300, 1400, 1500, 2050, 1800, 1900, 2060, 2070, 2200, 2201, 2202,
                        2203, 2204})
        numbers << context;
    // The exact address is compared because an unknown topic does not fail but yields the contents
    // page, as 4242 does below. For 1800 it must be qrc:/help/1800.html.
    for (int number : numbers)
        QVERIFY2(HelpPageForTopic(number) == QStringLiteral("qrc:/help/%1.html").arg(number),
                 qPrintable(QString::number(number)));
    QCOMPARE(HelpPageForTopic(4242), QString::fromLatin1(kHelpContentsPage));

    THelpViewer viewer;
    // The loop above compares addresses only; here the title read back shows that the viewer
    // really moved to the topic and then to the contents.
    viewer.ShowTopic(1800);
    QCOMPARE(viewer.CurrentTitle(), QStringLiteral("Sources Tab"));
    viewer.ShowContents();
    QCOMPARE(viewer.CurrentTitle(), QStringLiteral("Kinloom User Manual"));
    viewer.close();
}

// Supplies main, with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
