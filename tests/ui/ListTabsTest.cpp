// The List, Highlighted and Islands tabs in the main window: title clicks sort
// and reverse, F8 then F7 keeps the sort, double-clicks move the active
// individual, only the rows on screen compute their texts, "Use Islands"
// restricts the view, and the column dialog edits a column set.
#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "analysis/ListColumns.h"
#include "analysis/CollectionAnalysis.h"
#include "analysis/ListPageModel.h"
#include "app/ErrorGuard.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "app/SidePanel.h"
#include "model/ABSCollection.h"
#include "tests/app/AppFixtures.h"
#include "views/IndScroll.h"
#include "views/IslandsTab.h"
#include "views/ListColumnsDlg.h"
#include "views/ListTab.h"
#include "views/ListTableModel.h"

using kinloom::TLogoAppForm;
using kinloom::TListTab;
using kinloom::WOptions;
using kinloom::test::FixtureDir;
using kinloom::test::QuietOptions;

namespace {

// The individuals of a list tab, row by row.
QList<int> Rows(const kinloom::WListPageModel& page)
{
    // The result follows the display order and holds just the rows the page currently shows, so
    // one comparison checks sorting and filtering together.
    QList<int> rows;
    for (int r = 0; r < page.GetCount(); ++r) rows << page.IndividualAtRow(r);
    return rows;
}

void ClickTitle(QTableView* table, int column)
{
    QHeaderView* header = table->horizontalHeader();
    // The header's viewport is the widget that takes the mouse. The section position already
    // allows for horizontal scrolling, and the few added pixels put the click inside the section
    // instead of on its border.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 4, header->height() / 2));
}

void DoubleClickRow(QTableView* table, int row)
{
    // A row outside the viewport has no clickable rectangle there, so it is scrolled into view
    // before its position is taken.
    table->scrollTo(table->model()->index(row, 0));
    const QPoint at = table->visualRect(table->model()->index(row, 0)).center();
    // The plain click comes first so that the row has been pressed and made current when the
    // double-click arrives.
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, at);
}

// The small family of the shared fixture and two people linked to nobody.
QByteArray FamilyAndStrangers()
{
    QByteArray text = kinloom::test::SmallFamilyGedcom();
    // The trailer must end the file, so it is cut off, the new records are added and it is written
    // again. This relies on the fixture ending in exactly these bytes, CR LF included.
    text.chop(QByteArray("0 TRLR\r\n").size());
    return text + "0 @I6@ INDI\r\n1 NAME Zoe /Zimmer/\r\n1 SEX F\r\n"
                  "0 @I7@ INDI\r\n1 NAME Yan /Young/\r\n1 SEX M\r\n0 TRLR\r\n";
}

} // namespace

class ListTabsTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void titleClicksSortReverseAndSurviveF8ThenF7();
    void doubleClicksMoveTheActiveIndividual();
    void onlyRowsOnScreenComputeTheirTexts();
    void useIslandsRestrictsTheView();
    void columnDialogEditsTheSet();
    void columnsButtonOpensTheDialogForTheListSet();

private:
    void Open(TLogoAppForm& form, const QString& name);
    std::unique_ptr<FixtureDir> dir_;
    QStringList messages_;
};

// Each test gets its own directory and an empty message list. The hook collects message texts, so
// a test can assert at its end that nothing was reported.
void ListTabsTest::init()
{
    dir_ = std::make_unique<FixtureDir>();
    dir_->Write("family.ged", FamilyAndStrangers());
    messages_.clear();
    kinloom::SetMessageBoxHook([this](const QString& text) { messages_ << text; });
}

void ListTabsTest::cleanup()
{
    // The hook captures this object, so it is taken out after each test.
    kinloom::SetMessageBoxHook({});
}

// A failing QVERIFY returns from this helper only: the test is marked as failed, but its remaining
// lines still run. The fixed size keeps the number of visible rows bounded for the lazy computing
// test.
void ListTabsTest::Open(TLogoAppForm& form, const QString& name)
{
    form.resize(900, 600);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QVERIFY(form.OpenFile(dir_->Path(name)));
}

void ListTabsTest::titleClicksSortReverseAndSurviveF8ThenF7()
{
    WOptions options;
    QuietOptions(options);
    // Table columns count from 0 in the order of this list, so column id 7 is table column 1.
    options.SetText("ListColumns", "1,7");
    TLogoAppForm form(options);
    Open(form, "family.ged");
    form.TabAction(TLogoAppForm::TabList)->trigger();
    TListTab* list = form.ListTab();
    // A newly loaded file comes up sorted by the first column.
    QCOMPARE(Rows(list->Page()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QCOMPARE(list->CountText(), QStringLiteral("7 Individuals"));

    ClickTitle(list->Table(), 1);  // Surname, Given
    // By surname 5 is Brown, 2 is Jones, 7 is Young and 6 is Zimmer, with 3, 4 and 1 in between.
    // The second click must give the exact mirror of this order.
    QCOMPARE(Rows(list->Page()), (QList<int>{5, 2, 3, 4, 1, 7, 6}));
    QCOMPARE(list->Model()->CellText(0, 1), QStringLiteral("Brown, Tom"));
    QVERIFY(list->Table()->horizontalHeader()->isSortIndicatorShown());
    QCOMPARE(list->Table()->horizontalHeader()->sortIndicatorSection(), 1);
    ClickTitle(list->Table(), 1);  // again: reversed
    QCOMPARE(Rows(list->Page()), (QList<int>{6, 7, 1, 4, 3, 2, 5}));
    QCOMPARE(list->Model()->CellText(0, 1), QStringLiteral("Zimmer, Zoe"));
    // The direction is remembered rather than spelled out, so the later check is simply that
    // switching tabs leaves it alone.
    const Qt::SortOrder descending = list->Table()->horizontalHeader()->sortIndicatorOrder();

    // F8 with the males highlighted: the same sort, only the males.
    form.SetHighlightCombination("17:M");
    form.TabAction(TLogoAppForm::TabHighlighted)->trigger();  // F8
    QCOMPARE(form.CurrentTab(), int(TLogoAppForm::TabHighlighted));
    TListTab* highlighted = form.HighlightedTab();
    // This is the reversed order 6, 7, 1, 4, 3, 2, 5 with 6, 3 and 2 taken out. An ascending sort
    // would have given 5, 4, 1, 7.
    QCOMPARE(Rows(highlighted->Page()), (QList<int>{7, 1, 4, 5}));
    QCOMPARE(highlighted->CountText(), QStringLiteral("4 Individuals"));
    // The highlighted list is drawn in plain colours; the full list shows the highlight.
    QVERIFY(!highlighted->Model()->data(highlighted->Model()->index(0, 0), Qt::BackgroundRole).isValid());

    // F7: the full list keeps the sort and its direction.
    form.TabAction(TLogoAppForm::TabList)->trigger();  // F7
    QCOMPARE(form.CurrentTab(), int(TLogoAppForm::TabList));
    QCOMPARE(Rows(list->Page()), (QList<int>{6, 7, 1, 4, 3, 2, 5}));
    QCOMPARE(list->Table()->horizontalHeader()->sortIndicatorSection(), 1);
    QCOMPARE(list->Table()->horizontalHeader()->sortIndicatorOrder(), descending);
    // In the reversed order row 2 is individual 1, who is highlighted, and row 0 is individual 6,
    // who is not.
    const QVariant john = list->Model()->data(list->Model()->index(2, 0), Qt::BackgroundRole);
    const QVariant zoe = list->Model()->data(list->Model()->index(0, 0), Qt::BackgroundRole);
    QVERIFY(john.isValid());
    QCOMPARE(john.value<QBrush>().color(), QColor(Qt::yellow));
    QCOMPARE(zoe.value<QBrush>().color(), QColor(Qt::white));

    // A sort made on the Highlighted tab is the List tab's sort too.
    form.TabAction(TLogoAppForm::TabHighlighted)->trigger();  // F8
    // The sort was descending by surname. A click on another column starts ascending again, giving
    // 1, 4, 5, 7 here and 1 to 7 on the full list.
    ClickTitle(highlighted->Table(), 0);
    QCOMPARE(Rows(highlighted->Page()), (QList<int>{1, 4, 5, 7}));
    form.TabAction(TLogoAppForm::TabList)->trigger();  // F7
    QCOMPARE(Rows(list->Page()), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    QVERIFY(messages_.isEmpty());
}

void ListTabsTest::doubleClicksMoveTheActiveIndividual()
{
    WOptions options;
    QuietOptions(options);
    options.SetText("ListColumns", "1,7");
    options.SetBool("FindInList", true);
    TLogoAppForm form(options);
    Open(form, "family.ged");
    QCOMPARE(form.GetActiveIndividual(), 1);
    form.SelectTab(TLogoAppForm::TabList);
    TListTab* list = form.ListTab();
    ClickTitle(list->Table(), 1);  // by surname: Brown, Jones, Smith ...
    // Row 0 is individual 5 after the surname sort, so row 1 is individual 2. Without the sort the
    // same row number would also be 2, so the row check below relies on the order staying as it
    // is.
    DoubleClickRow(list->Table(), 1);
    QCOMPARE(form.GetActiveIndividual(), 2);  // Mary Jones
    QVERIFY(form.IndividualBar()->Navigator().CanGoBack());
    // "Move to Active Individual in List" keeps her row selected.
    QCOMPARE(list->Table()->currentIndex().row(), 1);

    form.SelectTab(TLogoAppForm::TabIslands);
    kinloom::TIslandsTab* islands = form.IslandsTab();
    // The five family members form one island, and each of the two unlinked people forms another.
    QCOMPARE(islands->IslandCountText(), QStringLiteral("3 islands"));
    QCOMPARE(islands->IslandTable()->model()->data(islands->IslandTable()->model()->index(0, 1)).toString(),
             QStringLiteral("5"));
    QCOMPARE(islands->MemberCountText(), QStringLiteral("5 Individuals"));
    DoubleClickRow(islands->MemberTable(), 4);
    // The expected individual is read from the member page, so the test doesn't depend on how the
    // members are ordered.
    QCOMPARE(form.GetActiveIndividual(), islands->Members().IndividualAtRow(4));
    // An island row: its first individual.
    DoubleClickRow(islands->IslandTable(), 2);
    // Table row 2 is island number 3, since islands are numbered from 1. The next check pins the
    // result to one of the two unlinked people, 6 or 7.
    QCOMPARE(form.GetActiveIndividual(), AnalysisOf(*form.Collection()).GetIslandFirstIndividual(3));
    QVERIFY(form.GetActiveIndividual() >= 6);
    QCOMPARE(islands->MemberCountText(), QStringLiteral("1 Individuals"));
    QVERIFY(messages_.isEmpty());
}

void ListTabsTest::onlyRowsOnScreenComputeTheirTexts()
{
    dir_->Write("many.ged", kinloom::test::ManyPeopleGedcom(20000));
    WOptions options;
    QuietOptions(options);
    TLogoAppForm form(options);
    Open(form, "many.ged");
    form.SelectTab(TLogoAppForm::TabList);
    TListTab* list = form.ListTab();
    QCOMPARE(list->Model()->rowCount(), 20000);
    // Texts are computed when the table paints, so pending events must run before the counter is
    // read.
    QCoreApplication::processEvents();
    // The two extra rows allow for partly visible ones at the top and bottom. With a viewport 500
    // pixels high and rows of 25, this gives 22 and a limit of 66, far below 20000.
    const int onScreen = list->Table()->viewport()->height() / list->Table()->verticalHeader()->defaultSectionSize() + 2;
    // Without this check a counter stuck at zero would pass the upper limit.
    QVERIFY(list->Model()->ComputedRowCount() > 0);
    QVERIFY2(list->Model()->ComputedRowCount() <= 3 * onScreen,
             qPrintable(QString::number(list->Model()->ComputedRowCount())));
    const int before = list->Model()->ComputedRowCount();
    list->Table()->scrollToBottom();
    QCoreApplication::processEvents();
    // Jumping to the end may compute about another screenful, but not the thousands of rows
    // skipped on the way.
    QVERIFY(list->Model()->ComputedRowCount() - before <= 3 * onScreen);
    QCOMPARE(list->Model()->CellText(19999, 0), QStringLiteral("20000"));
}

void ListTabsTest::useIslandsRestrictsTheView()
{
    WOptions options;
    QuietOptions(options);
    // With the calculation on loading turned off, the panel can be seen in its empty state before
    // Calculate is called.
    options.SetBool("CalcIslands", false);
    TLogoAppForm form(options);
    Open(form, "family.ged");
    form.SelectTab(TLogoAppForm::TabList);
    form.ShowSidePanel(kinloom::kSideIslands, false);
    kinloom::TIslandsPanel* panel = form.IslandsPanel();
    QVERIFY(!panel->UseIslandsBox()->isEnabled());  // nothing computed yet
    QCOMPARE(panel->Table()->model()->rowCount(), 0);

    form.SelectTab(TLogoAppForm::TabIslands);
    QVERIFY(form.IslandsTab()->CalculateButton()->isEnabled());
    // One call on the tab must also fill the side panel and enable its box, which is why both are
    // checked afterwards.
    form.IslandsTab()->Calculate();
    QVERIFY(!form.IslandsTab()->CalculateButton()->isEnabled());
    QCOMPARE(panel->CountText(), QStringLiteral("3 islands"));
    QVERIFY(panel->UseIslandsBox()->isEnabled());

    // Moving to 3 sets up the reset checked below. Individual 3 belongs to the first island too,
    // yet ticking the box makes 1 active and clears the history.
    form.SetActiveIndividual(3);
    // The box acts on the selected row, so an island is chosen before it is ticked. Row 0 appears
    // in the label as island 1.
    panel->Table()->setCurrentIndex(panel->Table()->model()->index(0, 0));
    panel->UseIslandsBox()->setChecked(true);
    QCOMPARE(panel->UseIslandsBox()->text(), QStringLiteral("Use Island (1)"));
    QCOMPARE(AnalysisOf(*form.Collection()).GetViewCount(), 5);
    QVERIFY(!form.IndividualBar()->Navigator().CanGoBack());  // the history starts afresh
    QCOMPARE(form.GetActiveIndividual(), 1);

    form.SelectTab(TLogoAppForm::TabList);
    QCOMPARE(form.ListTab()->CountText(), QStringLiteral("5 Individuals"));
    // Another island while the box is ticked: the view follows.
    panel->Table()->setCurrentIndex(panel->Table()->model()->index(2, 0));
    QCOMPARE(panel->UseIslandsBox()->text(), QStringLiteral("Use Island (3)"));
    QCOMPARE(AnalysisOf(*form.Collection()).GetViewCount(), 1);
    QCOMPARE(form.ListTab()->CountText(), QStringLiteral("1 Individuals"));

    // Unticking brings back the whole file: 5 family members and 2 others make 7.
    panel->UseIslandsBox()->setChecked(false);
    QCOMPARE(panel->UseIslandsBox()->text(), QStringLiteral("Use Islands"));
    QCOMPARE(AnalysisOf(*form.Collection()).GetViewCount(), 7);
    QCOMPARE(form.ListTab()->CountText(), QStringLiteral("7 Individuals"));
    QVERIFY(messages_.isEmpty());
}

void ListTabsTest::columnDialogEditsTheSet()
{
    // The dialog is given a column set of its own, with no form or loaded file, so this test
    // covers the editing alone.
    kinloom::WListColumns set(nullptr, "List", nullptr);
    set.SetColumnList("1,2,7");
    kinloom::TdlgListColumns dialog(set);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("List Columns"));
    QCOMPARE(dialog.DisplayedList()->count(), 3);
    QCOMPARE(dialog.MasterList()->count(), 65);
    QVERIFY(!dialog.ButtonAt(kinloom::TdlgListColumns::Up)->isEnabled());

    // Double-clicking a master entry moves it right.
    const QString moved = dialog.MasterList()->item(0)->text();
    QListWidgetItem* first = dialog.MasterList()->item(0);
    // The signal is emitted directly, so the dialog needs neither to be shown nor to receive mouse
    // events.
    emit dialog.MasterList()->itemDoubleClicked(first);
    QCOMPARE(dialog.DisplayedList()->count(), 4);
    QCOMPARE(dialog.DisplayedList()->item(3)->text(), moved);

    // Row 3 is the last of four, so Down has nowhere to go. Up then swaps it into row 2 and the
    // selection goes with it, so repeated clicks keep moving the same column.
    dialog.DisplayedList()->setCurrentRow(3);
    QVERIFY(!dialog.ButtonAt(kinloom::TdlgListColumns::Down)->isEnabled());
    dialog.ButtonAt(kinloom::TdlgListColumns::Up)->click();
    QCOMPARE(dialog.DisplayedList()->item(2)->text(), moved);
    QCOMPARE(dialog.DisplayedList()->currentRow(), 2);
    dialog.ButtonAt(kinloom::TdlgListColumns::AllLeft)->click();
    QCOMPARE(dialog.DisplayedList()->count(), 0);
    QVERIFY(!dialog.ButtonAt(kinloom::TdlgListColumns::Left)->isEnabled());
    // An empty set is allowed and is written as an empty string.
    QCOMPARE(dialog.ColumnList(), std::string());
    dialog.MasterList()->setCurrentRow(2);
    dialog.ButtonAt(kinloom::TdlgListColumns::Right)->click();
    QCOMPARE(dialog.DisplayedList()->count(), 1);
    // The dialog's text and its model must agree after an edit, here one starting from the empty
    // set.
    QCOMPARE(dialog.ColumnList(), dialog.Model().GetColumnList());
    QVERIFY(!dialog.ColumnList().empty());
}

void ListTabsTest::columnsButtonOpensTheDialogForTheListSet()
{
    WOptions options;
    QuietOptions(options);
    options.SetText("ListColumns", "1,7");
    TLogoAppForm form(options);
    Open(form, "family.ged");
    form.SelectTab(TLogoAppForm::TabList);
    QString seen;
    // The timer is set before the click because the modal dialog blocks inside click(); it fires
    // in the dialog's own event loop. If no such dialog is active, the title stays empty and the
    // comparison after the click fails.
    QTimer::singleShot(50, [&seen] {
        auto* dialog = qobject_cast<kinloom::TdlgListColumns*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen = dialog->windowTitle();
        // Surname, Given goes; OK applies the rest to the list.
        dialog->DisplayedList()->setCurrentRow(1);
        dialog->ButtonAt(kinloom::TdlgListColumns::Left)->click();
        dialog->accept();
    });
    QPushButton* columns = nullptr;
    // The button is found by its caption, so changing that text makes the check after the loop
    // fail.
    for (QPushButton* button : form.ListTab()->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Columns")) columns = button;
    QVERIFY(columns);
    columns->click();
    QCOMPARE(seen, QStringLiteral("List Columns"));
    // The stored set and the visible table are checked separately, since accepting the dialog has
    // to update both.
    QCOMPARE(form.Columns(TLogoAppForm::ListSet)->GetColumnList(), std::string("1"));
    QCOMPARE(form.ListTab()->Model()->columnCount(), 1);
}

QTEST_MAIN(ListTabsTest)
#include "ListTabsTest.moc"
