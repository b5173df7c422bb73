// The shared view controls and the General and Sources tabs, over a small
// loaded GEDCOM file: the active-individual bar, the person box, the choice
// button, and what the two tabs show.
#include <set>

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "app/HighlightColors.h"
#include "app/Options.h"
#include "gedcom/GEDCollection.h"
#include "tests/app/AppFixtures.h"
#include "views/GeneralTab.h"
#include "views/IndInfoPanel.h"
#include "views/IndScroll.h"
#include "views/SelectionButton.h"
#include "views/SourcesTab.h"
#include "views/SummaryTip.h"

using namespace kinloom;

namespace {

// A host for the tabs under test. Individual 1 is active for good, since SetActiveIndividual does
// nothing, and calls for quick help, busy state and rebuild flags are kept where a test can look
// at them.
class FakeViewHost : public WViewHost {
public:
    WOptions Settings;
    // One flag per page, all false at the start. A test sets the flag of its page before calling
    // Rebuild().
    std::array<bool, kPageIdCount> Flags{};
    QList<int> QuickHelp;
    bool Raw = false;
    // The depth of nested busy calls. It is back at 0 only when every BeginBusy() had its
    // EndBusy().
    int Busy = 0;
    WOptions& Options() override { return Settings; }
    int GetActiveIndividual() const override { return 1; }
    void SetActiveIndividual(int) override {}
    void ShowQuickHelp(int topic) override { QuickHelp << topic; }
    // Reads the flag and clears it in one step, so a second call gives false until the flag is set
    // again. The id is used directly as an index and must be below kPageIdCount.
    bool TakeRebuildFlag(int id) override
    {
        const bool set = Flags[std::size_t(id)];
        Flags[std::size_t(id)] = false;
        return set;
    }
    void BeginBusy() override { ++Busy; }
    void EndBusy() override { --Busy; }
    void ShowWaitMessage(const QString&, bool, bool) override {}
    void HideWaitMessage() override {}
    WProgressSink& LongLoopProgress() override { return SilentProgress(); }
    bool IsRawView() const override { return Raw; }
    const WHighlightColors* Highlighter() const override { return nullptr; }
};

// A highlighter that marks exactly the individuals a test puts into Marked.
class Marks : public WHighlightColors {
public:
    std::set<int> Marked;
    bool IsHighlighted(int ind) const override { return Marked.count(ind) != 0; }
    // Red is in the lowest byte of these numbers: 0x00FFFF is expected on screen as yellow (255,
    // 255, 0), and 0x0000FF, the text colour, as red (255, 0, 0).
    std::uint32_t GetBackgroundColor(int ind) const override { return IsHighlighted(ind) ? 0x00FFFF : kColorWhite; }
    std::uint32_t GetTextColor(int ind) const override { return IsHighlighted(ind) ? 0x0000FF : kColorBlack; }
};

// Loads a file and puts its marriages in order. A failed load gives null, which initTestCase
// checks once for all tests.
std::unique_ptr<WGEDCollection> Load(const QString& path)
{
    auto collection = std::make_unique<WGEDCollection>(QFile::encodeName(path).toStdString());
    if (!collection->Load(SilentProgress())) return nullptr;
    collection->SortMarriages();
    return collection;
}

} // namespace

class ViewsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void barLabelAndParentButtons();
    void barLabelLeavesOutWhatIsMissing_data();
    void barLabelLeavesOutWhatIsMissing();
    void summaryTooltipAlignsItsLabels();
    void relativesListOfAParent();
    void relativesListWithoutASpouse();
    void barTakesHighlightColours();
    void barScrollingMovesAndRecords();
    void narrowBarHidesItsScrollBar();
    void personBoxLinesAndStandIns();
    void personBoxGeometry();
    void personBoxForNobody();
    void selectionButtonPicks();
    void generalTabWithAndWithoutAFile();
    void generalTabRawMode();
    void sourcesTabRowsAndDetails();
    void sourcesTabSortsByAColumnAndBack();
    void sourcesTabWithoutSources();

private:
    // Declared before the collections and therefore destroyed after them, so the files outlive the
    // objects loaded from them.
    kinloom::test::FixtureDir dir_;
    // Loaded once and shared by the tests. The views get a plain pointer, and ownership stays
    // here.
    std::unique_ptr<WGEDCollection> family_;
    std::unique_ptr<WGEDCollection> bare_;
};

void ViewsTest::initTestCase()
{
    family_ = Load(dir_.Write("family.ged", kinloom::test::SmallFamilyGedcom()));
    // Three people and neither submitter nor sources, for the tests of empty tabs.
    bare_ = Load(dir_.Write("bare.ged", kinloom::test::ManyPeopleGedcom(3)));
    QVERIFY(family_ && bare_);
    // The source tests address rows 1 and 2 and treat 3 as past the end.
    QCOMPARE(family_->GetSourceCount(), 2);
}

void ViewsTest::barLabelAndParentButtons()
{
    WOptions options;
    WIndScroll bar(options);
    bar.resize(500, WIndScroll::BarHeight);
    QVERIFY(!bar.isEnabled());
    QCOMPARE(bar.LabelText(), QString());
    QSignalSpy changed(&bar, &WIndScroll::activeChanged);
    bar.SetCollection(family_.get());
    // Setting a collection makes the first individual active, and that counts as one change.
    QCOMPARE(changed.count(), 1);
    QVERIFY(bar.isEnabled());
    QVERIFY(bar.LabelText().startsWith(QStringLiteral(" 1 - John /Smith/ [I1], ")));
    QVERIFY(bar.LabelText().endsWith(QStringLiteral(", Leeds")));
    // John has no parents in the file but does have a family, so only the relatives button can be
    // used.
    QVERIFY(!bar.FatherButton()->isEnabled());
    QVERIFY(bar.RelativesButton()->isEnabled());
    bar.SetActiveIndividual(3);
    QVERIFY(bar.FatherButton()->isEnabled());
    QCOMPARE(bar.FatherButton()->toolTip(), QStringLiteral("John /Smith/ [I1]"));
    QCOMPARE(bar.MotherButton()->toolTip(), QStringLiteral("Mary /Jones/ [I2]"));
    // A click on a parent has to move both the active individual and the scroll bar, which are
    // compared separately.
    bar.FatherButton()->click();
    QCOMPARE(bar.GetActiveIndividual(), 1);
    QCOMPARE(bar.ScrollBar()->value(), 1);
    // No highlighter is set, so there is nobody to jump to.
    QVERIFY(!bar.PreviousHighlightedButton()->isEnabled());
    bar.SetCollection(nullptr);
    QCOMPARE(bar.LabelText(), QString());
    QVERIFY(!bar.isEnabled());
}

void ViewsTest::barLabelLeavesOutWhatIsMissing_data()
{
    QTest::addColumn<int>("ind");
    QTest::addColumn<QString>("label");
    // A missing part takes its comma with it. Mary is christened but has no birth, and the bar,
    // unlike the person box, shows nothing in its place.
    QTest::newRow("date, no place") << 3 << " 3 - Ann /Smith/ [I3], 1930";
    QTest::newRow("christened only") << 2 << " 2 - Mary /Jones/ [I2]";
    QTest::newRow("no birth at all") << 4 << " 4 - Bob /Smith/ [I4]";
}

void ViewsTest::barLabelLeavesOutWhatIsMissing()
{
    QFETCH(int, ind);
    WOptions options;
    WIndScroll bar(options);
    bar.resize(600, WIndScroll::BarHeight);
    // Qt holds back the resize event of a hidden widget until it is shown. With the bar visible,
    // the later resize takes effect at once.
    bar.show();
    bar.SetCollection(family_.get());
    bar.SetActiveIndividual(ind);
    // Compares with the "label" column of the current data row.
    QTEST(bar.LabelText(), "label");
    // Too narrow for the text: cut with an ellipsis, the whole text kept.
    bar.resize(120, bar.height());
    QLabel* label = bar.findChild<QLabel*>();
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // The shortening concerns only what is drawn; LabelText() still returns the whole text.
    QTEST(bar.LabelText(), "label");
}

void ViewsTest::summaryTooltipAlignsItsLabels()
{
    const QString tip = SummaryToolTip(QString::fromLatin1(family_->GetSummaryText(3).c_str()));
    QVERIFY(tip.startsWith(QStringLiteral("<table")));
    // Blanks are kept as they are inside a cell, so the indentation in the expected texts below
    // counts.
    const QString cell = QStringLiteral("<td style=\"white-space:pre\">");
    // Labels in one column, whatever blanks the text put after them.
    QVERIFY2(tip.contains(QStringLiteral("<b>Name</b></td>") + cell + QStringLiteral("Ann /Smith/ [I3]</td>")),
             qPrintable(tip));
    QVERIFY(tip.contains(QStringLiteral("<b>Birth</b></td>") + cell + QStringLiteral("1930</td>")));  // no stray ", "
    QVERIFY(tip.contains(cell + QStringLiteral("   Mar. Date:</td>")));
    QVERIFY(tip.contains(QStringLiteral("<b>Spouse</b></td>") + cell + QStringLiteral("&lt;No Given Name&gt;</td>")));
    // Indented lines (the children) stay in the value column, indented.
    QVERIFY(tip.contains(QStringLiteral("<b></b></td>") + cell + QStringLiteral("      1955 Tom /Brown/ [I5]</td>")));
    // An empty summary gives no table at all, so no empty tooltip pops up.
    QCOMPARE(SummaryToolTip(QString()), QString());
}

void ViewsTest::relativesListOfAParent()
{
    WOptions options;
    WIndScroll bar(options);
    bar.SetCollection(family_.get());
    const QStringList entries = bar.BuildRelativesList();
    QCOMPARE(entries, (QStringList{"Spouse: Mary /Jones/ [I2]", "   < 1930 Ann /Smith/ [I3]",
                                   "              Bob /Smith/ [I4]"}));
    // Runs parallel to the entries: the spouse is individual 2, the children are 3 and 4.
    QCOMPARE(bar.RelativeIndices(), (std::vector<int>{2, 3, 4}));
    // Places in the list are counted from 1, so 3 is the last entry, Bob, who is individual 4.
    bar.PickRelative(3);
    QCOMPARE(bar.GetActiveIndividual(), 4);
}

void ViewsTest::relativesListWithoutASpouse()
{
    WOptions options;
    WIndScroll bar(options);
    bar.SetCollection(family_.get());
    bar.SetActiveIndividual(3);  // Ann: her family has no husband
    const QStringList entries = bar.BuildRelativesList();
    // The unknown spouse still takes up the first place, which keeps the children at place 2 and
    // after.
    QCOMPARE(entries.value(0), QStringLiteral("Spouse: <No Given Name>"));
    QCOMPARE(entries.value(1), QStringLiteral("      1955 Tom /Brown/ [I5]"));
    bar.PickRelative(1);  // nobody behind it
    QCOMPARE(bar.GetActiveIndividual(), 3);
    bar.PickRelative(7);  // past the list
    QCOMPARE(bar.GetActiveIndividual(), 3);
    // The second place is Tom, individual 5. The two picks before it must have left Ann active, or
    // this list would no longer be hers.
    bar.PickRelative(2);
    QCOMPARE(bar.GetActiveIndividual(), 5);
    QVERIFY(!bar.RelativesButton()->isEnabled());  // Tom has no family of his own
}

void ViewsTest::barTakesHighlightColours()
{
    WOptions options;
    WIndScroll bar(options);
    bar.SetCollection(family_.get());
    Marks marks;
    // Ann comes after John, who is active, so there is a marked individual ahead and the button
    // for the next one is enabled.
    marks.Marked = {3};
    bar.SetHighlighter(&marks);
    QVERIFY(bar.NextHighlightedButton()->isEnabled());
    QLabel* label = bar.findChild<QLabel*>();
    QCOMPARE(label->palette().color(QPalette::Window), bar.palette().color(QPalette::Button));  // John is not marked
    bar.NextHighlightedButton()->click();
    QCOMPARE(bar.GetActiveIndividual(), 3);
    QCOMPARE(label->palette().color(QPalette::Window), QColor(255, 255, 0));
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    // The bar was given only a pointer, and marks is destroyed before the bar at the end of this
    // test. Taking the highlighter away also has to bring back the normal colours at once.
    bar.SetHighlighter(nullptr);
    QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::black));
}

void ViewsTest::barScrollingMovesAndRecords()
{
    WOptions options;
    WIndScroll bar(options);
    bar.resize(400, WIndScroll::BarHeight);
    bar.SetCollection(family_.get());
    // The scroll bar's value is the number of the individual, so its range is 1 to 5 and one step
    // is one person.
    QCOMPARE(bar.ScrollBar()->minimum(), 1);
    QCOMPARE(bar.ScrollBar()->maximum(), 5);
    QCOMPARE(bar.ScrollBar()->pageStep(), 1);
    // Triggers the action a click on the arrow would, so the move goes the same way as a user's.
    bar.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar.GetActiveIndividual(), 2);
    bar.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    QCOMPARE(bar.GetActiveIndividual(), 3);
    // The moves went 1, 2, 3. Going back must bring the scroll bar along without being recorded as
    // a new move.
    bar.Navigator().GoBack();
    QCOMPARE(bar.GetActiveIndividual(), 2);
    QCOMPARE(bar.ScrollBar()->value(), 2);
    // A new move after going back, here to 1, discards the way forward to 3.
    bar.ScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    QVERIFY(!bar.Navigator().CanGoForward());
}

void ViewsTest::narrowBarHidesItsScrollBar()
{
    WOptions options;
    WIndScroll bar(options);
    bar.show();
    // Too narrow for any control. They have to be hidden here and come back when the bar grows
    // again.
    bar.resize(8, WIndScroll::BarHeight);
    QVERIFY(bar.ScrollBar()->isHidden());
    QVERIFY(bar.NextHighlightedButton()->isHidden());
    bar.resize(300, WIndScroll::BarHeight);
    QVERIFY(!bar.ScrollBar()->isHidden());
    // At a width of 300 the scroll bar is 300 - 32 - 10 = 258 wide, and the father button starts
    // at 300 - 48 - 3 = 249.
    QCOMPARE(bar.ScrollBar()->geometry(), QRect(21, 20, 300 - 2 * 16 - 10, 16));
    QCOMPARE(bar.FatherButton()->geometry(), QRect(300 - 3 * 16 - 3, 0, 16, 17));
}

void ViewsTest::personBoxLinesAndStandIns()
{
    WOptions options;
    TIndInfoPanel box;
    ShowPersonInBox(box, family_.get(), 2, options, nullptr);  // Mary: christened, no birth
    QCOMPARE(box.NameString(), QStringLiteral("Mary /Jones/ [I2]"));
    // Square brackets mark a christening that stands in for a missing birth.
    QVERIFY2(box.BirthString().startsWith(QLatin1Char('[')) && box.BirthString().endsWith(QStringLiteral(", York]")),
             qPrintable(box.BirthString()));
    QCOMPARE(box.DeathString(), QString());
    // The tag holds the number of the person shown, and 0 means nobody.
    QCOMPARE(box.Tag(), 2);
    QCOMPARE(box.BoxColor(), QColor(Qt::white));
    QVERIFY(box.toolTip().contains(QStringLiteral("Mary")));
    options.SetBool("FamBirChr", false);
    options.SetBool("ShowIndHint", false);
    ShowPersonInBox(box, family_.get(), 2, options, nullptr);
    QCOMPARE(box.BirthString(), QString());
    QCOMPARE(box.toolTip(), QString());
    ShowPersonInBox(box, family_.get(), 3, options, nullptr);  // a birth with a date and no place
    QCOMPARE(box.BirthString(), QStringLiteral("1930"));
    Marks marks;
    marks.Marked = {3};
    ShowPersonInBox(box, family_.get(), 3, options, &marks);
    QCOMPARE(box.BoxColor(), QColor(255, 255, 0));
    QCOMPARE(box.FontColor(), QColor(255, 0, 0));
    // With only one of date and place there is no comma.
    QCOMPARE(EventText("", "York"), QStringLiteral("York"));
    QCOMPARE(EventText("1900", ""), QStringLiteral("1900"));
}

void ViewsTest::personBoxGeometry()
{
    TIndInfoPanel box;
    box.resize(200, box.BoxHeight());
    box.SetFontSize(8);
    const int h = box.LineHeight();
    QCOMPARE(h, 14);
    // A box of n lines is n × h + n + 1 high. With h = 14 that gives 46 for three lines, 16 for
    // one and 31 for two.
    QCOMPARE(box.BoxHeight(), 3 * h + 4);
    box.SetLinesToShow(1);
    QCOMPARE(box.height(), h + 2);
    box.SetLinesToShow(0);  // ignored
    // Only 1 to 3 lines are possible. Both 0 and 4 leave the earlier setting of 1 in place.
    box.SetLinesToShow(4);
    QCOMPARE(box.LinesToShow(), 1);
    box.SetLinesToShow(2);
    QCOMPARE(box.height(), 2 * h + 3);
    QCOMPARE(box.LineRect(2).top(), h + 1);
    const int c = box.LDSCellWidth();
    // The area is measured from the right edge, four cells and 5 pixels in, so it moves with the
    // width of the box.
    QCOMPARE(box.LDSArea().left(), 200 - 4 * c - 5);
    QCOMPARE(box.LDSArea().top(), 1);
    QSignalSpy activated(&box, &TIndInfoPanel::personActivated);
    QTest::mouseDClick(&box, Qt::LeftButton);
    QCOMPARE(activated.count(), 0);  // nobody shown
    // The number set here is also the one the signal carries after a double click.
    box.SetTag(4);
    QTest::mouseDClick(&box, Qt::LeftButton);
    QCOMPARE(activated.count(), 1);
    QCOMPARE(activated.at(0).at(0).toInt(), 4);
}

void ViewsTest::personBoxForNobody()
{
    WOptions options;
    TIndInfoPanel box;
    // The box is filled first, so the next call has something to clear.
    ShowPersonInBox(box, family_.get(), 1, options, nullptr);
    QVERIFY(!box.NameString().isEmpty());
    ShowPersonInBox(box, family_.get(), 0, options, nullptr);
    QCOMPARE(box.NameString(), QString());
    QCOMPARE(box.BirthString(), QString());
    QCOMPARE(box.Tag(), 0);
    QCOMPARE(box.BoxColor(), box.palette().color(QPalette::Button));
    // A number past the last individual is treated like 0 and not looked up.
    ShowPersonInBox(box, family_.get(), 999, options, nullptr);  // past the count
    QCOMPARE(box.Tag(), 0);
}

void ViewsTest::selectionButtonPicks()
{
    WSelectionButton button;
    button.SetUpdateCaption(true);
    // Semicolons separate the entries, and "-" draws a line that is not counted. Choice 2 is
    // therefore "Find REF:", although it is the third part of the string.
    button.SetItemString("Find Index:;-;Find REF:;Find Surname:");
    QCOMPARE(button.ChoiceCount(), 3);
    QCOMPARE(button.ChoiceText(2), QStringLiteral("Find REF:"));
    QSignalSpy changed(&button, &WSelectionButton::itemChange);
    button.Pick(2);
    QCOMPARE(button.ItemSelected(), 2);
    QCOMPARE(button.text(), QStringLiteral("Find REF:"));
    QCOMPARE(changed.count(), 1);
    // Valid choices are 1 to 3. Values on either side must neither change the selection nor send
    // the signal.
    button.Pick(0);
    button.Pick(4);
    QCOMPARE(changed.count(), 1);
    button.SetItemSelected(3);
    QCOMPARE(button.text(), QStringLiteral("Find Surname:"));
    QCOMPARE(button.Popup()->actions().size(), 4);  // three choices and the separator
}

void ViewsTest::generalTabWithAndWithoutAFile()
{
    FakeViewHost host;
    TGeneralTab tab(host);
    tab.SetCollection(family_.get());
    // The name and the loading time are handed over by the caller, and the tab shows them with the
    // next Rebuild().
    tab.SetLoadStatistics("family.ged", "0.012 seconds");
    tab.Rebuild();
    // A rebuild asks the host for the tab's quick-help topic, once.
    QCOMPARE(host.QuickHelp, QList<int>{2});
    QStringList labels;
    for (int r = 0; r < tab.HeaderRowCount(); ++r) labels << tab.HeaderLabel(r);
    QVERIFY2(labels.contains("Application") && labels.contains("Char Set"), qPrintable(labels.join(',')));
    QCOMPARE(tab.SubmitterValue(0), QStringLiteral("Ann Submitter"));
    QCOMPARE(tab.SubmitterValue(5), QStringLiteral("0113 000 000"));
    QCOMPARE(tab.StatsValue(TGeneralTab::RowName), QStringLiteral("family.ged"));
    QCOMPARE(tab.StatsValue(TGeneralTab::RowImporting), QStringLiteral("0.012 seconds"));
    QCOMPARE(tab.StatsValue(TGeneralTab::RowInds), QStringLiteral("5"));
    QCOMPARE(tab.StatsValue(TGeneralTab::RowSrcs), QStringLiteral("2"));
    QVERIFY(!tab.StatsValue(TGeneralTab::RowSize).isEmpty());

    tab.SetCollection(bare_.get());  // no submitter record
    tab.Rebuild();
    // The submitter of the first file must not remain when the next file has none.
    for (int row = 0; row < 7; ++row) QCOMPARE(tab.SubmitterValue(row), QString());

    tab.SetCollection(nullptr);
    tab.Rebuild();
    // With no file a single blank header row is left, and every statistics value is cleared.
    QCOMPARE(tab.HeaderRowCount(), 1);
    QCOMPARE(tab.HeaderValue(0), QString());
    for (int row = 0; row < TGeneralTab::StatsRowCount; ++row) QCOMPARE(tab.StatsValue(row), QString());
}

void ViewsTest::generalTabRawMode()
{
    FakeViewHost host;
    // Set before the tab is built, so that it comes up in raw mode by asking its host.
    host.Raw = true;
    TGeneralTab tab(host);
    tab.SetCollection(family_.get());
    tab.Rebuild();
    QVERIFY(tab.IsShowingRaw());
    QVERIFY2(tab.HeaderRawText().contains(QStringLiteral("SOUR KINLOOM-TEST")), qPrintable(tab.HeaderRawText()));
    QVERIFY(tab.SubmitterRawText().contains(QStringLiteral("Ann Submitter")));
    // Switches the mode directly on the tab, with no rebuild in between.
    tab.SetRawView(false);
    QVERIFY(!tab.IsShowingRaw());
}

void ViewsTest::sourcesTabRowsAndDetails()
{
    FakeViewHost host;
    host.Flags[kPageSources] = true;
    TSourcesTab tab(host);
    tab.SetCollection(family_.get());
    tab.Rebuild();
    QCOMPARE(host.QuickHelp, QList<int>{10});
    QCOMPARE(tab.CountText(), QStringLiteral("2 Sources"));
    QCOMPARE(tab.Table()->model()->rowCount(), 2);
    // Rows are counted from 1 as on screen, columns from 0. Column 0 holds the source's number.
    QCOMPARE(tab.CellText(1, 0), QStringLiteral("1"));
    QCOMPARE(tab.CellText(1, 1), QString());
    QCOMPARE(tab.CellText(1, 3), QStringLiteral("Y"));
    QCOMPARE(tab.CellText(1, 4), QStringLiteral("Parish register of Leeds"));  // the line break drawn as a blank
    QCOMPARE(tab.CellText(2, 1), QStringLiteral("Y"));
    QCOMPARE(tab.CellText(2, 5), QStringLiteral("C1911"));
    QCOMPARE(tab.SelectedRow(), 1);
    QCOMPARE(tab.DetailText(TSourcesTab::Title), QStringLiteral("Parish register of Leeds"));
    QCOMPARE(tab.DetailText(TSourcesTab::Author), QStringLiteral("Church of England"));
    QCOMPARE(tab.RepositoryText(), QStringLiteral("County Archive\nWakefield, England"));
    QVERIFY(tab.RawText().startsWith(QStringLiteral("0 @S1@ SOUR")));
    // The details follow the selection. The second source has a note but no repository, so the
    // repository text of the first has to disappear.
    tab.SelectSourceRow(2);
    QCOMPARE(tab.NoteText(), QStringLiteral("Transcribed by hand"));
    QCOMPARE(tab.RepositoryText(), QString());
    QCOMPARE(tab.DetailText(TSourcesTab::Abbrev), QStringLiteral("C1911"));
    tab.SelectSourceRow(3);  // past the count
    QCOMPARE(tab.DetailText(TSourcesTab::Title), QString());
    QCOMPARE(tab.Table()->horizontalHeader()->sectionSize(4), 150);
    // Eight line breaks, so the tooltip has nine lines.
    QCOMPARE(tab.Table()->horizontalHeader()->toolTip().count(QLatin1Char('\n')), 8);
}

void ViewsTest::sourcesTabSortsByAColumnAndBack()
{
    FakeViewHost host;
    host.Flags[kPageSources] = true;
    TSourcesTab tab(host);
    tab.SetCollection(family_.get());
    tab.Rebuild();
    QHeaderView* header = tab.Table()->horizontalHeader();
    QCOMPARE(header->sortIndicatorSection(), 0);
    tab.ClickColumnTitle(4);
    // "Census 1911" sorts before "Parish register of Leeds", so the second source of the file
    // moves to row 1.
    QCOMPARE(tab.CellText(1, 4), QStringLiteral("Census 1911"));
    QCOMPARE(header->sortIndicatorSection(), 4);
    QCOMPARE(tab.Order()->GetSortState(), 1);  // ascending
    QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);  // drawn as the up arrow
    // The selected row now holds the other source; its details follow.
    QCOMPARE(tab.DetailText(TSourcesTab::Title), QStringLiteral("Census 1911"));
    // A second click on the same title turns the order round.
    tab.ClickColumnTitle(4);
    QCOMPARE(tab.CellText(1, 4), QStringLiteral("Parish register of Leeds"));
    QCOMPARE(header->sortIndicatorOrder(), Qt::AscendingOrder);  // the down arrow
    // Sorting and rebuilding must leave no busy state open.
    QCOMPARE(host.Busy, 0);
    // A click on the number column brings back the order of the file.
    tab.ClickColumnTitle(0);
    QCOMPARE(tab.CellText(1, 0), QStringLiteral("1"));

}

void ViewsTest::sourcesTabWithoutSources()
{
    FakeViewHost host;
    host.Flags[kPageSources] = true;
    TSourcesTab tab(host);
    tab.SetCollection(bare_.get());
    tab.Rebuild();
    QCOMPARE(tab.CountText(), QStringLiteral("0 Sources"));
    // The click is ignored when there are no rows, and the sort column stays at 0.
    tab.ClickColumnTitle(4);  // nothing to sort
    QCOMPARE(tab.Order()->GetSortColumn(), 0);
    QCOMPARE(tab.Table()->model()->rowCount(), 0);
    tab.SetCollection(nullptr);
    tab.Rebuild();
    // No file gives an empty text, whereas a file without sources gives "0 Sources".
    QCOMPARE(tab.CountText(), QString());
}

QTEST_MAIN(ViewsTest)
#include "ViewsTest.moc"
