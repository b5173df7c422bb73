// The find dialogs and the toolbar's find box, offscreen: the FindDlg setting
// against the dialog's radio buttons both ways, OK with and without
// AutoSearch, the Quick Find keys, and typing in the main window's box.
#include <QAction>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>
#include <QtTest>

#include "app/LogoMain.h"
#include "app/Options.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "search/FindOrders.h"
#include "search/ui/FindBar.h"
#include "search/ui/FindDlg.h"
#include "search/ui/QuickFindDlg.h"
#include "tests/app/AppFixtures.h"
#include "views/IndInfoPanel.h"
#include "views/SelectionButton.h"

using namespace kinloom;

namespace {

// Ten people; I1 John Smith is married to I2 Mary Jones, children I3 Ann and
// I4 Bob Smith. "Surname, Given" order: Baker(9) Brown(8) Jones(2)
// Smith,Ann(3) Smith,Bob(4) Smith,John(1) Smithers(5) Taylor(6) Young(7)
// Zane(10).
QByteArray PeopleGedcom()
{
    QByteArray g = "0 HEAD\n1 CHAR ASCII\n";
    // The position in this array is the individual's index less one: people[0] is I1 and people[9]
    // is I10. The tests expect fixed indexes, so reordering or inserting names breaks their
    // numbers as well as the sorted order given above.
    const char* people[] = {"John /Smith/", "Mary /Jones/", "Ann /Smith/",  "Bob /Smith/", "Eve /Smithers/",
                            "Tim /Taylor/", "Zoe /Young/",  "Sam /Brown/", "Dan /Baker/", "Al /Zane/"};
    for (int i = 0; i < 10; ++i) {
        g += "0 @I" + QByteArray::number(i + 1) + "@ INDI\n1 NAME " + people[i] + "\n";
        // i counts from zero, so these two conditions cover I1 and I2 as spouses and I3 and I4 as
        // children. The links must agree with the F1 record appended after the loop.
        if (i == 0 || i == 1) g += "1 FAMS @F1@\n";
        if (i == 2 || i == 3) g += "1 FAMC @F1@\n";
        // The custom IDs run against the index, from R100 for I1 down to R91 for I10, so a key
        // taken from the wrong field can't pass for the right one.
        g += "1 REFN R" + QByteArray::number(100 - i) + "\n";
    }
    g += "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n0 TRLR\n";
    return g;
}

} // namespace

// One loaded collection serves the dialog tests, while each test builds its own WOptions,
// WFindOrders and dialog, so a setting stored by one test can't reach the next. The find box test
// doesn't use the collection: it has the main window open people.ged again.
class FindDlgTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    // Qt Test pairs this with the function of the same name without _data and runs that function
    // once for each row added here.
    void settingSelectsTheRadioButtonAndShowsTheKey_data();
    void settingSelectsTheRadioButtonAndShowsTheKey();
    void clickingARadioButtonStoresTheSetting();
    void okWithoutAutoSearchSearchesFirstThenCloses();
    void autoSearchMovesAsTheUserTypes();
    void quickFindKeysAndOutOfRange();
    void findBoxSearchesAsTheUserTypes();

private:
    // Kept for the whole run, because the find box test reads people.ged from it after the
    // collection was loaded.
    std::unique_ptr<test::FixtureDir> dir_;
    std::unique_ptr<WGEDCollection> file_;
};

// Runs once before the tests. If a check fails here, Qt Test runs none of them, so they can take a
// loaded file of ten people for granted.
void FindDlgTest::initTestCase()
{
    dir_ = std::make_unique<test::FixtureDir>();
    const QString path = dir_->Write(QStringLiteral("people.ged"), PeopleGedcom());
    file_ = std::make_unique<WGEDCollection>(path.toStdString());
    QVERIFY(file_->Load(SilentProgress()));
    QCOMPARE(file_->GetIndividualCount(), 10);
}

void FindDlgTest::settingSelectsTheRadioButtonAndShowsTheKey_data()
{
    QTest::addColumn<int>("setting");
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("key");
    // The stored values and the radio order differ (5 is the third button).
    QTest::newRow("1 Index") << 1 << 0 << QStringLiteral("1");  // John is row 1 in index order
    QTest::newRow("2 REF") << 2 << 1 << QStringLiteral("I1");
    QTest::newRow("3 Surname, Name") << 3 << 3 << QStringLiteral("Smith, John");
    QTest::newRow("4 Name Surname") << 4 << 4 << QStringLiteral("John Smith");
    QTest::newRow("5 Custom") << 5 << 2 << QStringLiteral("R100");
    // A stored value outside the list selects the same button and key as setting 3. The test also
    // expects the 7 to remain stored, so the fallback must not be written back.
    QTest::newRow("7 out of range") << 7 << 3 << QStringLiteral("Smith, John");
}

void FindDlgTest::settingSelectsTheRadioButtonAndShowsTheKey()
{
    QFETCH(int, setting);
    QFETCH(int, button);
    QFETCH(QString, key);
    WOptions options;
    // The setting is in place before the dialog is built, and the individual is chosen before it
    // is shown, so the checks see the state a user gets on opening.
    options.SetInt("FindDlg", setting);
    WFindOrders orders(file_.get());
    TWFindDlg dialog(options, orders, nullptr, {});
    dialog.SetSelected(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Comparing all the buttons, not just the expected one, also proves that no second button is
    // checked.
    for (int mode = 0; mode < kAdvancedFindModeCount; ++mode)
        QCOMPARE(dialog.ModeButton(mode)->isChecked(), mode == button);
    QCOMPARE(dialog.Edit()->text(), key);
    // The row is translated back to an individual because its place depends on the order: John
    // comes first by index but sixth by surname, after Baker, Brown, Jones, Ann Smith and Bob
    // Smith.
    QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 1);
    QCOMPARE(dialog.ModeButton(kModeId)->text(), QStringLiteral("REF"));  // a GEDCOM file
    QCOMPARE(dialog.PersonBox(0)->Tag(), 1);
    QCOMPARE(dialog.Marriages()->count(), 3);  // Mary, then Ann and Bob
    QVERIFY(dialog.Marriages()->item(0)->text().startsWith(QStringLiteral("Spouse: Mary /Jones/")));
    // Opening alone does not change the setting.
    QCOMPARE(options.GetInt("FindDlg"), setting);
}

void FindDlgTest::clickingARadioButtonStoresTheSetting()
{
    WOptions options;
    WFindOrders orders(file_.get());
    TWFindDlg dialog(options, orders, nullptr, {});
    dialog.SetSelected(4);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Read together with the loop: clicking the third button, mode 2, must store 5, and clicking
    // the fourth must store 3.
    const int stored[] = {1, 2, 5, 3, 4};  // by radio button
    const char* titles[] = {"REF", "REF", "Custom ID", "Custom ID", "Custom ID"};
    for (int mode = 0; mode < kAdvancedFindModeCount; ++mode) {
        QTest::mouseClick(dialog.ModeButton(mode), Qt::LeftButton);
        QCOMPARE(options.GetInt("FindDlg"), stored[mode]);
        // A click changes the order but must keep the individual, not the row. Bob is fourth by
        // index and fifth by surname, so keeping the row number would land on someone else.
        QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 4);  // stays on Bob
        if (mode <= kModeCustom)
            QCOMPARE(dialog.Grid()->model()->headerData(1, Qt::Horizontal).toString(), QString::fromLatin1(titles[mode]));
    }
}

void FindDlgTest::okWithoutAutoSearchSearchesFirstThenCloses()
{
    WOptions options;
    options.SetBool("AutoSearch", false);
    options.SetInt("FindDlg", 3);
    WFindOrders orders(file_.get());
    TWFindDlg dialog(options, orders, nullptr, {});
    dialog.SetSelected(7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QVERIFY(dialog.SearchButton()->isVisible());
    QVERIFY(!dialog.SearchButton()->isEnabled());
    // The edit already shows the key of the selected person, so it is selected first and the typed
    // text replaces it.
    dialog.Edit()->selectAll();
    // The sixth letter matters: "smith" would stop at Ann Smith, while "smithe" passes the three
    // Smiths and fits just Smithers, I5. The lower case shows that the search ignores case.
    QTest::keyClicks(dialog.Edit(), QStringLiteral("smithe"));
    QVERIFY(dialog.SearchButton()->isEnabled());
    QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 7);  // nothing searched yet
    // The first OK carries out the waiting search and disables the Search button. With nothing
    // left to search, the second OK accepts the dialog.
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QVERIFY(dialog.isVisible());  // OK searched instead of closing
    QVERIFY(!dialog.SearchButton()->isEnabled());
    QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 5);
    QCOMPARE(dialog.Edit()->text(), QStringLiteral("smithe"));  // the search did not rewrite the edit
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QVERIFY(!dialog.isVisible());
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetSelected(), 5);
}

void FindDlgTest::autoSearchMovesAsTheUserTypes()
{
    WOptions options;
    options.SetInt("FindDlg", 3);
    WFindOrders orders(file_.get());
    TWFindDlg dialog(options, orders, nullptr, {});
    dialog.SetSelected(1);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // AutoSearch isn't set in this test, so it relies on the default being on. The hidden Search
    // button confirms that.
    QVERIFY(!dialog.SearchButton()->isVisible());
    dialog.Edit()->clear();
    QTest::keyClicks(dialog.Edit(), QStringLiteral("t"));
    QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 6);  // Taylor
    QTest::keyClick(dialog.Edit(), Qt::Key_Down);                    // to the grid, one row on
    // Young follows Taylor in surname order, so one row on from I6 is I7.
    QCOMPARE(dialog.Logic().IndividualAt(dialog.CurrentRow()), 7);
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetSelected(), 7);
}

void FindDlgTest::quickFindKeysAndOutOfRange()
{
    WOptions options;
    WFindOrders orders(file_.get());
    TdlgQuickFind dialog(options, orders, nullptr, {});
    dialog.SetSelected(7);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.IndexEdit()->text(), QStringLiteral("7"));
    // Up raises the number here, from 7 to 8, and the selection and scroll bar follow at once
    // without OK.
    QTest::keyClick(dialog.IndexEdit(), Qt::Key_Up);
    QCOMPARE(dialog.GetSelected(), 8);
    QCOMPARE(dialog.ScrollBar()->value(), 8);
    QVERIFY(!dialog.FatherButton()->isEnabled());  // Sam Brown has no parents
    // I3 Ann has a FAMC link to F1, whose husband is I1. The button is therefore enabled and leads
    // to 1.
    dialog.SetSelected(3);
    QVERIFY(dialog.FatherButton()->isEnabled());
    QTest::mouseClick(dialog.FatherButton(), Qt::LeftButton);
    QCOMPARE(dialog.GetSelected(), 1);
    QCOMPARE(dialog.IndexEdit()->text(), QStringLiteral("1"));
    dialog.IndexEdit()->clear();
    QTest::keyClicks(dialog.IndexEdit(), QStringLiteral("9a9"));  // letters are refused
    QCOMPARE(dialog.IndexEdit()->text(), QStringLiteral("99"));
    // The first 9 was a valid index and selected I9. The second makes 99, beyond the ten people,
    // which blocks OK but leaves I9 shown, so one Backspace is enough to make OK usable again.
    QVERIFY(!dialog.OkButton()->isEnabled());
    QCOMPARE(dialog.PersonBox()->Tag(), 9);  // the person shown stays
    QTest::keyClick(dialog.IndexEdit(), Qt::Key_Backspace);
    QVERIFY(dialog.OkButton()->isEnabled());
    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    QCOMPARE(dialog.GetSelected(), 9);
}

void FindDlgTest::findBoxSearchesAsTheUserTypes()
{
    WOptions options;
    test::QuietOptions(options);
    options.SetInt("QFind", 3);
    TLogoAppForm form(options);
    form.show();
    QVERIFY(form.OpenFile(dir_->Path(QStringLiteral("people.ged"))));
    QLineEdit* box = form.FindBox();
    // Opening the file fills the box from the active individual, so it must be cleared before
    // typing.
    QCOMPARE(box->text(), QStringLiteral("Smith"));  // the active individual's surname
    QVERIFY(form.Action(WAction::QuickFind)->isEnabled());
    box->clear();
    QTest::keyClicks(box, QStringLiteral("sm"));
    QCOMPARE(form.GetActiveIndividual(), 3);  // Smith, Ann
    QCOMPARE(box->text(), QStringLiteral("sm"));  // not rewritten by the activation
    QVERIFY(form.Action(WAction::FindNext)->isEnabled());
    // The matches for "sm" in surname order are 3, 4, 1, 5. Starting on 3, three steps reach 5 and
    // the fourth wraps round to 3.
    const int expected[] = {4, 1, 5, 3};
    for (int ind : expected) {
        form.Action(WAction::FindNext)->trigger();
        QCOMPARE(form.GetActiveIndividual(), ind);
    }
    form.Action(WAction::FindPrevious)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 5);  // from the first of the run to its last
    // Another kind empties the box, disables stepping and shows the active key.
    form.FindSelector()->Pick(1);
    // Stepping back left I5 active, so its index is the key shown for kind 1.
    QCOMPARE(box->text(), QStringLiteral("5"));
    QVERIFY(!form.Action(WAction::FindNext)->isEnabled());
    QCOMPARE(options.GetInt("QFind"), 1);
    box->clear();
    // Each keystroke searches, so "1" is looked up before "10" is complete. The final text decides
    // which individual is active.
    QTest::keyClicks(box, QStringLiteral("10"));
    QCOMPARE(form.GetActiveIndividual(), 10);
}

// Supplies main() for this test program. The moc include after it is needed because a class with
// Q_OBJECT is defined in this source file.
QTEST_MAIN(FindDlgTest)
#include "FindDlgTest.moc"
