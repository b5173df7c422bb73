// The person tabs (Individual, Family, Pedigree, Descendants) over small
// loaded GEDCOM files: what each shows for the active individual, and where
// each double-click and "+" button sends the user, both against a recording
// host and through the main window's history.
#include <set>

#include <QCheckBox>
#include <QHeaderView>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include "app/HighlightColors.h"
#include "app/LogoMain.h"
#include "app/Options.h"
#include "gedcom/GEDCollection.h"
#include "model/ABSMarriage.h"
#include "tests/app/AppFixtures.h"
#include "tests/ui/RecordingHost.h"
#include "views/DescendantsTab.h"
#include "views/FamilyTab.h"
#include "views/IndInfoPanel.h"
#include "views/IndScroll.h"
#include "views/IndividualTab.h"
#include "views/ListColumnsDlg.h"
#include "views/PedigreeTab.h"

using namespace kinloom;
using kinloom::test::RecordingHost;

namespace {

class Marks : public WHighlightColors {
public:
    std::set<int> Marked;
    bool IsHighlighted(int ind) const override { return Marked.count(ind) != 0; }
    std::uint32_t GetBackgroundColor(int ind) const override { return IsHighlighted(ind) ? 0x00FFFF : kColorWhite; }
    std::uint32_t GetTextColor(int ind) const override { return IsHighlighted(ind) ? 0x0000FF : kColorBlack; }
};

std::unique_ptr<WGEDCollection> Load(const QString& path)
{
    auto collection = std::make_unique<WGEDCollection>(QFile::encodeName(path).toStdString());
    if (!collection->Load(SilentProgress())) return nullptr;
    collection->SortMarriages();
    return collection;
}

// A line of fathers: I1's father is I2, whose father is I3, ... up to I7.
QByteArray FatherLineGedcom()
{
    QByteArray text = "0 HEAD\n1 CHAR ASCII\n";
    for (int i = 1; i <= 7; ++i) {
        text += "0 @I" + QByteArray::number(i) + "@ INDI\n1 NAME Gen" + QByteArray::number(i) + " /Line/\n1 SEX M\n";
        if (i < 7) text += "1 FAMC @F" + QByteArray::number(i) + "@\n";
        if (i > 1) text += "1 FAMS @F" + QByteArray::number(i - 1) + "@\n";
    }
    for (int i = 1; i < 7; ++i)
        text += "0 @F" + QByteArray::number(i) + "@ FAM\n1 HUSB @I" + QByteArray::number(i + 1) + "@\n1 CHIL @I" +
                QByteArray::number(i) + "@\n";
    return text + "0 TRLR\n";
}

// Damaged links: Adam is his own father, and the family lists Kid twice.
QByteArray LoopGedcom()
{
    return "0 HEAD\n1 CHAR ASCII\n"
           "0 @I1@ INDI\n1 NAME Adam /Loop/\n1 SEX M\n1 FAMC @F1@\n1 FAMS @F1@\n"
           "0 @I2@ INDI\n1 NAME Beth /Loop/\n1 SEX F\n1 FAMS @F1@\n"
           "0 @I3@ INDI\n1 NAME Kid /Loop/\n1 SEX M\n1 FAMC @F1@\n"
           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I1@\n1 CHIL @I3@\n1 CHIL @I3@\n"
           "0 TRLR\n";
}

void DoubleClickCell(QTableView& table, int row, int column)
{
    const QRect cell = table.visualRect(table.model()->index(row, column));
    QVERIFY(cell.isValid());
    QTest::mouseClick(table.viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, {}, cell.center());
}

int RowLinkedTo(const TIndividualTab& tab, int ind)
{
    for (std::size_t r = 0; r < tab.Rows().size(); ++r)
        if (tab.Rows()[r].Link == ind && tab.Rows()[r].TypeText != "Name") return static_cast<int>(r);
    return -1;
}

} // namespace

class PersonViewsTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void individualTabDoubleClickAndColours();
    void individualTabChronologicalAndRaw();
    void familyTabBoxesPlusAndChildGrid();
    void pedigreeTabPlusStepsOneGenerationBack();
    void pedigreeTabSideListsAndSpouse();
    void descendantsTabRowsLimitAndDoubleClick();
    void ownAncestorFileShowsInEveryPersonTab();
    void windowHistoryFollowsDoubleClicks();

private:
    kinloom::test::FixtureDir dir_;
    std::unique_ptr<WGEDCollection> family_;
    std::unique_ptr<WGEDCollection> line_;
    std::unique_ptr<WGEDCollection> loop_;
};

void PersonViewsTest::initTestCase()
{
    family_ = Load(dir_.Write("family.ged", kinloom::test::SmallFamilyGedcom()));
    line_ = Load(dir_.Write("line.ged", FatherLineGedcom()));
    loop_ = Load(dir_.Write("loop.ged", LoopGedcom()));
    QVERIFY(family_ && line_ && loop_);
}

void PersonViewsTest::individualTabDoubleClickAndColours()
{
    RecordingHost host;
    Marks marks;
    marks.Marked = {2};
    host.Colours = &marks;
    TIndividualTab tab(host);
    tab.resize(800, 600);
    tab.show();
    tab.SetCollection(family_.get());
    tab.Rebuild();
    QCOMPARE(tab.SexText(), QStringLiteral("M"));
    const int mary = RowLinkedTo(tab, 2);
    QVERIFY(mary > 0);
    QCOMPARE(tab.Rows()[std::size_t(mary)].TypeText, std::string("Marriage (2)"));
    // The spouse's row is drawn in her highlight colours, the type cell is not.
    QAbstractItemModel* model = tab.Table()->model();
    QCOMPARE(model->index(mary, 4).data(Qt::BackgroundRole).value<QBrush>().color(), ColorFromNumber(0x00FFFF));
    QVERIFY(!model->index(mary, 2).data(Qt::BackgroundRole).isValid());
    DoubleClickCell(*tab.Table(), mary, 4);
    QCOMPARE(host.Moves, QList<int>{2});
    // A row without a link (the Birth row) does nothing.
    host.Active = 1;
    tab.Rebuild();
    DoubleClickCell(*tab.Table(), 2, 2);
    QCOMPARE(host.Moves, QList<int>{2});
    // Moving to someone with fewer rows than the selected row selects the first.
    tab.SelectRow(int(tab.Rows().size()) - 1);
    const int john = int(tab.Rows().size());
    host.Active = 5;
    tab.Rebuild();
    QVERIFY(int(tab.Rows().size()) < john);
    QCOMPARE(tab.SelectedRow(), 0);
}

void PersonViewsTest::individualTabChronologicalAndRaw()
{
    RecordingHost host;
    host.Settings.SetBool("Chrono", false);
    TIndividualTab tab(host);
    tab.SetCollection(family_.get());
    host.Active = 2;  // Mary: a christening only
    tab.Rebuild();
    QCOMPARE(tab.Rows()[2].TypeText, std::string("Birth"));
    QCOMPARE(tab.Rows()[3].AgeText, std::string("-----"));
    tab.ChronologicalBox()->click();
    QVERIFY(host.Settings.GetBool("Chrono"));
    // Label-only rows are gone. Rows of people carry no date of their own in
    // this order: with the undated marriage they come first, by type, then
    // the christening.
    QStringList types;
    for (const IndividualRow& row : tab.Rows()) types << QString::fromStdString(row.TypeText);
    QCOMPARE(types, (QStringList{"REF/AFN/Custom", "Name", "Daughter", "Marriage", "Son", "Christening"}));
    tab.SetRawView(true);
    tab.Rebuild();
    QVERIFY(tab.ShowsRawText());
    QVERIFY(tab.RawText().startsWith(QStringLiteral("0 @I2@ INDI")));
    tab.SetRawView(false);
    tab.Rebuild();
    QVERIFY(!tab.ShowsRawText());
}

void PersonViewsTest::familyTabBoxesPlusAndChildGrid()
{
    RecordingHost host;
    TFamilyTab tab(host);
    tab.resize(800, 600);
    tab.show();
    tab.SetCollection(family_.get());
    host.Active = 5;  // Tom: mother Ann, whose parents are John and Mary
    tab.Rebuild();
    QCOMPARE(tab.PersonBox(TFamilyTab::Mother)->Tag(), 3);
    QCOMPARE(tab.PersonBox(TFamilyTab::Father)->Tag(), 0);
    QVERIFY(!tab.PlusButton(TFamilyTab::Father)->isVisible());
    QVERIFY(tab.PlusButton(TFamilyTab::Mother)->isVisible());
    tab.PlusButton(TFamilyTab::Mother)->click();
    QCOMPARE(host.Moves, QList<int>{3});

    host.Active = 1;  // John: married to Mary, children Ann and Bob
    tab.Rebuild();
    QCOMPARE(tab.PersonBox(TFamilyTab::Spouse)->Tag(), 2);
    QCOMPARE(tab.CounterText(), QString());
    QVERIFY(!tab.NextSpouseButton()->isVisible());
    QCOMPARE(tab.Table()->model()->rowCount(), 2);
    QCOMPARE(tab.Table()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Children (2)"));
    QVERIFY(!tab.PlusButton(TFamilyTab::Father)->isVisible());
    // Double-clicks: a box, the child's name, a column that leads nowhere.
    QTest::mouseDClick(tab.PersonBox(TFamilyTab::Spouse), Qt::LeftButton);
    QTest::mouseDClick(tab.PersonBox(TFamilyTab::Subject), Qt::LeftButton);  // the subject box does not react
    DoubleClickCell(*tab.Table(), 1, 1);
    DoubleClickCell(*tab.Table(), 0, 2);
    QCOMPARE(host.Moves, (QList<int>{3, 2, 4}));
    // Ann's first family has no spouse: her spouse cell stays empty.
    QCOMPARE(tab.Table()->model()->index(0, 5).data().toString(), QString());
}

void PersonViewsTest::pedigreeTabPlusStepsOneGenerationBack()
{
    RecordingHost host;
    TPedigreeTab tab(host);
    tab.resize(1000, 700);
    tab.show();
    tab.SetCollection(line_.get());
    host.Active = 1;
    tab.Rebuild();
    const int fathers[] = {1, 2, 4, 8, 16};
    for (int g = 0; g < 5; ++g) QCOMPARE(tab.AncestorBox(fathers[g])->Tag(), g + 1);
    QCOMPARE(tab.AncestorBox(3)->Tag(), 0);
    QVERIFY(tab.PlusButton(16)->isVisible());  // Gen5 has a father in the file
    QVERIFY(!tab.PlusButton(17)->isVisible());
    tab.PlusButton(16)->click();
    QCOMPARE(host.Moves, QList<int>{2});
    tab.Rebuild();
    QCOMPARE(tab.AncestorBox(8)->Tag(), 5);  // box 16's person moved to box 8
    QCOMPARE(tab.AncestorBox(16)->Tag(), 6);
    QVERIFY(tab.PlusButton(16)->isVisible());  // Gen6's father is Gen7
    tab.PlusButton(16)->click();
    tab.Rebuild();
    QCOMPARE(tab.AncestorBox(16)->Tag(), 7);
    QVERIFY(!tab.PlusButton(16)->isVisible());  // Gen7 is the top of the line
    // The boxes are laid out inside the chart, the outer column right of the inner ones.
    QVERIFY(tab.AncestorBox(16)->x() > tab.AncestorBox(8)->x());
    QVERIFY(tab.AncestorBox(31)->geometry().bottom() <= tab.ChartArea()->height());
    QTest::mouseDClick(tab.AncestorBox(4), Qt::LeftButton);
    QCOMPARE(host.Moves, (QList<int>{2, 3, 5}));
}

void PersonViewsTest::pedigreeTabSideListsAndSpouse()
{
    RecordingHost host;
    TPedigreeTab tab(host);
    tab.resize(1000, 700);
    tab.show();
    tab.SetCollection(family_.get());
    host.Active = 3;  // Ann: sibling Bob, a family without a spouse, child Tom
    tab.Rebuild();
    QCOMPARE(tab.SiblingsCaption(), QStringLiteral("Siblings (1)"));
    QCOMPARE(tab.ChildrenCaption(), QStringLiteral("Children (1)"));
    QCOMPARE(tab.SpouseBox()->Tag(), 0);
    QVERIFY(!tab.SpouseButton()->isVisible());
    QListWidgetItem* bob = tab.Siblings()->item(0);
    QVERIFY(bob);
    const QRect r = tab.Siblings()->visualItemRect(bob);
    QVERIFY(r.isValid());
    QTest::mouseClick(tab.Siblings()->viewport(), Qt::LeftButton, {}, r.center());
    QTest::mouseDClick(tab.Siblings()->viewport(), Qt::LeftButton, {}, r.center());
    QCOMPARE(host.Moves, QList<int>{4});
    host.Active = 1;
    tab.Rebuild();
    QCOMPARE(tab.SpouseBox()->Tag(), 2);
    QCOMPARE(tab.SiblingsCaption(), QStringLiteral("Siblings (0)"));
    QCOMPARE(tab.Children()->count(), 2);
    tab.ToggleSidePane();
    QVERIFY(!tab.SidePane()->isVisible());
    tab.ToggleSidePane();
    QVERIFY(tab.SidePane()->isVisible());
}

void PersonViewsTest::descendantsTabRowsLimitAndDoubleClick()
{
    RecordingHost host;
    host.Settings.SetInt("DesGenLimit", 0);
    host.Settings.SetBool("DesRepDups", false);
    WListColumns columns(nullptr, "DesList", nullptr);
    columns.SetColumnList("65,67");
    TDescendantsTab tab(host, &columns);
    tab.resize(900, 500);
    tab.show();
    tab.SetCollection(family_.get());
    columns.SetCollection(family_.get());
    host.Active = 1;
    tab.Rebuild();
    QCOMPARE(tab.TitleText(), QStringLiteral("Descendants (3 individuals)"));
    QCOMPARE(tab.Table()->model()->rowCount(), 4);
    QCOMPARE(tab.NameText(0), QStringLiteral("1 - John /Smith/ [I1] + Mary /Jones/ [I2]"));
    QCOMPARE(tab.NameText(2), QStringLiteral("3 - Tom /Brown/ [I5]"));
    QCOMPARE(tab.Table()->model()->columnCount(), 3);
    DoubleClickCell(*tab.Table(), 2, 0);
    QCOMPARE(host.Moves, QList<int>{5});
    host.Active = 1;
    tab.GenerationBox()->setValue(1);
    QCOMPARE(tab.GenerationCaption(), QStringLiteral("Show 1 Generations"));
    QCOMPARE(host.Settings.GetInt("DesGenLimit"), 1);
    QCOMPARE(tab.Table()->model()->rowCount(), 3);  // John, Ann, Bob
    tab.GenerationBox()->setValue(0);
    QCOMPARE(tab.GenerationCaption(), QStringLiteral("Show ALL Generations"));

    // "Columns" opens the list-columns dialog over the "DesList" set; OK
    // applies what is left to the chart's columns.
    QTimer::singleShot(50, [] {
        auto* dialog = qobject_cast<kinloom::TdlgListColumns*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->DisplayedList()->setCurrentRow(0);
        dialog->ButtonAt(kinloom::TdlgListColumns::Left)->click();
        dialog->accept();
    });
    QPushButton* columnsButton = nullptr;
    for (QPushButton* button : tab.findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Columns")) columnsButton = button;
    QVERIFY(columnsButton);
    columnsButton->click();
    QCOMPARE(columns.GetColumnList(), std::string("67"));
    QCOMPARE(tab.Table()->model()->columnCount(), 2);
}

void PersonViewsTest::ownAncestorFileShowsInEveryPersonTab()
{
    RecordingHost host;
    host.Settings.SetInt("DesGenLimit", 0);
    host.Settings.SetBool("DesRepDups", true);
    TIndividualTab individual(host);
    TFamilyTab family(host);
    TPedigreeTab pedigree(host);
    TDescendantsTab descendants(host, nullptr);
    for (TViewPage* page : std::initializer_list<TViewPage*>{&individual, &family, &pedigree, &descendants}) {
        page->SetCollection(loop_.get());
        page->Rebuild();
    }
    // Adam's own family lists him among its children; the rows show the
    // children the file gives the family, Adam included.
    const int children = loop_->GetMarriage(1)->GetChildCount();
    QVERIFY(children >= 2);
    QCOMPARE(family.Table()->model()->rowCount(), children);
    QCOMPARE(pedigree.AncestorBox(16)->Tag(), 1);
    QCOMPARE(pedigree.Children()->count(), children - 1);
    // With repeats listed, the chart still ends: the person on their own line
    // of descent is a repeat, not a new branch.
    QVERIFY(descendants.Table()->model()->rowCount() < 10);
    QVERIFY(descendants.NameText(1).endsWith(QStringLiteral("(DUPLICATED)")));
}

void PersonViewsTest::windowHistoryFollowsDoubleClicks()
{
    WOptions options;
    kinloom::test::QuietOptions(options);
    TLogoAppForm form(options);
    form.resize(1000, 700);
    form.show();
    QVERIFY(form.OpenFile(dir_.Path("family.ged")));
    form.SelectTab(TLogoAppForm::TabIndividual);
    auto* individual = qobject_cast<TIndividualTab*>(form.PageForTab(TLogoAppForm::TabIndividual));
    QVERIFY(individual);
    QCOMPARE(form.GetActiveIndividual(), 1);
    DoubleClickCell(*individual->Table(), RowLinkedTo(*individual, 2), 4);
    QCOMPARE(form.GetActiveIndividual(), 2);
    QCOMPARE(individual->Rows()[1].Link, 2);  // the tab was rebuilt for Mary
    QVERIFY(form.Action(WAction::Back)->isEnabled());

    form.SelectTab(TLogoAppForm::TabPedigree);
    auto* pedigree = qobject_cast<TPedigreeTab*>(form.PageForTab(TLogoAppForm::TabPedigree));
    QVERIFY(pedigree);
    QCOMPARE(pedigree->AncestorBox(1)->Tag(), 2);
    QTest::mouseDClick(pedigree->SpouseBox(), Qt::LeftButton);
    QCOMPARE(form.GetActiveIndividual(), 1);

    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 2);
    QCOMPARE(pedigree->AncestorBox(1)->Tag(), 2);
    QVERIFY(form.Action(WAction::Forward)->isEnabled());
    form.Action(WAction::Forward)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);

    form.SelectTab(TLogoAppForm::TabDescendants);
    auto* descendants = qobject_cast<TDescendantsTab*>(form.PageForTab(TLogoAppForm::TabDescendants));
    QVERIFY(descendants);
    DoubleClickCell(*descendants->Table(), 1, 0);
    QCOMPARE(form.GetActiveIndividual(), 3);
    form.SelectTab(TLogoAppForm::TabFamily);
    auto* family = qobject_cast<TFamilyTab*>(form.PageForTab(TLogoAppForm::TabFamily));
    QVERIFY(family);
    QCOMPARE(family->PersonBox(TFamilyTab::Subject)->Tag(), 3);
    form.Action(WAction::Back)->trigger();
    QCOMPARE(form.GetActiveIndividual(), 1);
}

QTEST_MAIN(PersonViewsTest)
#include "PersonViewsTest.moc"
