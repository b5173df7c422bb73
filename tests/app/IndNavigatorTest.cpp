// The active individual and the back/forward history, over a real loaded
// file of ten people, without widgets.
#include <set>

#include <QtTest>

#include "app/HighlightColors.h"
#include "app/IndNavigator.h"
#include "gedcom/GEDCollection.h"
#include "tests/app/AppFixtures.h"

using namespace kinloom;

namespace {

// Highlights exactly the individuals a test puts in Marked, so the targets of a highlighted search
// are chosen by number.
class SetHighlighter : public WHighlightColors {
public:
    std::set<int> Marked;
    mutable int Asked = 0;
    bool IsHighlighted(int ind) const override
    {
        ++Asked;
        return Marked.count(ind) != 0;
    }
    // Goes through IsHighlighted, so asking for a colour raises Asked as well.
    std::uint32_t GetBackgroundColor(int ind) const override { return IsHighlighted(ind) ? 65535 : kColorWhite; }
    std::uint32_t GetTextColor(int) const override { return kColorBlack; }
};

// An island of individuals 3, 5 and 8, in that order.
class IslandView : public WIndividualView {
public:
    std::vector<int> Members{3, 5, 8};
    int GetViewCount() const override { return int(Members.size()); }
    // Positions count from 1 while the vector counts from 0: position 3 reads Members[2] and gives
    // 8. Position 0 or 4 gives 0, meaning no individual.
    int ViewToIndividual(int p) const override { return p >= 1 && p <= GetViewCount() ? Members[p - 1] : 0; }
    int IndividualToView(int ind) const override
    {
        // Searches by position and returns it 1-based: individual 5 gives 2, while 4 is not a
        // member and falls through to 0.
        for (int p = 1; p <= GetViewCount(); ++p)
            if (Members[p - 1] == ind) return p;
        return 0;
    }
};

} // namespace

class IndNavigatorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void resetMakesTheFirstIndividualActive();
    void backThenForward();
    void clickAfterBackKeepsForward();
    void scrollStepClearsForward();
    void sameIndividualTwiceIsRecordedOnce();
    void outOfRangeRequestsAreIgnored_data();
    void outOfRangeRequestsAreIgnored();
    void islandViewRestrictsAndResets();
    void highlightedSearchDoesNotWrap();
    void highlightedSearchNeedsAHighlighter();
    void fatherAndMother();
    void noCollectionDoesNothing();

private:
    // Members are destroyed in reverse order, so nav_ goes first, while the collections it was
    // given as raw pointers still exist.
    kinloom::test::FixtureDir dir_;
    std::unique_ptr<WGEDCollection> family_;   // the small family
    std::unique_ptr<WGEDCollection> ten_;      // ten unrelated people
    WIndNavigator nav_;
    int changes_ = 0;
};

// Qt Test runs this once before the test functions. Both collections are loaded here and then
// shared, so a test must not change them.
void IndNavigatorTest::initTestCase()
{
    family_ = std::make_unique<WGEDCollection>(
        QFile::encodeName(dir_.Write("family.ged", kinloom::test::SmallFamilyGedcom())).toStdString());
    QVERIFY(family_->Load(SilentProgress()));
    ten_ = std::make_unique<WGEDCollection>(
        QFile::encodeName(dir_.Write("ten.ged", kinloom::test::ManyPeopleGedcom(10))).toStdString());
    QVERIFY(ten_->Load(SilentProgress()));
    QCOMPARE(ten_->GetIndividualCount(), 10);
}

// Runs before every test function. Assigning a fresh navigator drops the history, view,
// highlighter and collection that the previous test left.
void IndNavigatorTest::init()
{
    nav_ = WIndNavigator();
    changes_ = 0;
    // Installed before SetCollection, because attaching a collection already reports one change.
    // With the two calls swapped, the count of 1 expected after init would be 0.
    nav_.SetOnActiveChanged([this] { ++changes_; });
    nav_.SetCollection(ten_.get());
}

void IndNavigatorTest::resetMakesTheFirstIndividualActive()
{
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    QCOMPARE(nav_.GetActivePosition(), 1);
    QCOMPARE(changes_, 1);
    QVERIFY(!nav_.CanGoBack());
    QVERIFY(!nav_.CanGoForward());
    QCOMPARE(nav_.GetLast(), 1);
}

// Walks the history 1, 4, 7 in both directions. Moving back must not record new entries, or the
// second GoBack could not reach 1.
void IndNavigatorTest::backThenForward()
{
    nav_.SetActiveIndividual(4);  // A
    nav_.SetActiveIndividual(7);  // B
    nav_.GoBack();
    QCOMPARE(nav_.GetActiveIndividual(), 4);
    QVERIFY(nav_.CanGoForward());
    nav_.GoForward();
    QCOMPARE(nav_.GetActiveIndividual(), 7);
    nav_.GoBack();
    QCOMPARE(nav_.GetActiveIndividual(), 4);
    nav_.GoBack();
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    QVERIFY(!nav_.CanGoBack());
    nav_.GoBack();  // nothing left
    QCOMPARE(nav_.GetActiveIndividual(), 1);
}

// Going back from 7 to 4 leaves 7 ahead. Selecting 9 directly does not discard it, so Forward
// leads from 9 to 7; only a scroll step clears what lies ahead.
void IndNavigatorTest::clickAfterBackKeepsForward()
{
    nav_.SetActiveIndividual(4);
    nav_.SetActiveIndividual(7);
    nav_.GoBack();
    nav_.SetActiveIndividual(9);  // C
    QVERIFY(nav_.CanGoForward());
    nav_.GoForward();
    QCOMPARE(nav_.GetActiveIndividual(), 7);
}

void IndNavigatorTest::scrollStepClearsForward()
{
    nav_.SetActiveIndividual(4);
    nav_.SetActiveIndividual(7);
    nav_.GoBack();
    QVERIFY(nav_.CanGoForward());
    // One arrow click: reported before the move and again at its end.
    nav_.ReportScrollStep();
    // The first report comes while 4 is active and the second once 5 is. Together they drop the 7
    // that was ahead and leave 4 one step back.
    nav_.ScrollTo(5);
    nav_.ReportScrollStep();
    QVERIFY(!nav_.CanGoForward());
    QCOMPARE(nav_.GetActiveIndividual(), 5);
    nav_.GoBack();
    QCOMPARE(nav_.GetActiveIndividual(), 4);
}

void IndNavigatorTest::sameIndividualTwiceIsRecordedOnce()
{
    nav_.SetActiveIndividual(1);  // already active: Back must not light up for nothing
    QVERIFY(!nav_.CanGoBack());
    // Taken after the repeated selection of 1, so whatever that call reported stays out of the
    // comparison below.
    const int before = changes_;
    nav_.SetActiveIndividual(6);
    nav_.SetActiveIndividual(6);
    nav_.SetActiveIndividual(6);
    // The single entry is 1, left by the first selection of 6. The other two selections start from
    // 6 itself and add nothing.
    QCOMPARE(nav_.BackStack(), std::vector<int>{1});
    QCOMPARE(changes_, before + 3);  // each double-click still rebuilds the tab
    nav_.GoBack();
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    nav_.GoForward();
    QCOMPARE(nav_.GetActiveIndividual(), 6);
}

void IndNavigatorTest::outOfRangeRequestsAreIgnored_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("zero") << 0;
    QTest::newRow("negative") << -3;
    QTest::newRow("one past the count") << 11;
    QTest::newRow("far past the count") << 1000000;
}

// With ten people the valid range is 1 to 10, so 0 and 11 are the nearest values on either side of
// it.
void IndNavigatorTest::outOfRangeRequestsAreIgnored()
{
    QFETCH(int, index);
    nav_.SetActiveIndividual(5);
    const int before = changes_;
    nav_.SetActiveIndividual(index);
    QCOMPARE(nav_.GetActiveIndividual(), 5);
    QCOMPARE(changes_, before);
    // The entry 1 comes from the valid move to 5; the ignored request adds none.
    QCOMPARE(nav_.BackStack(), std::vector<int>{1});
}

void IndNavigatorTest::islandViewRestrictsAndResets()
{
    IslandView island;
    nav_.SetActiveIndividual(6);
    nav_.SetView(&island);
    // Restarts at the view's first member: 6 was active and is not in the island, so 3 takes over
    // and the earlier history is gone.
    nav_.ResetView();
    QCOMPARE(nav_.GetViewCount(), 3);
    QCOMPARE(nav_.GetActiveIndividual(), 3);
    QVERIFY(!nav_.CanGoBack());
    nav_.SetActiveIndividual(4);  // in another island: ignored, not mapped to 0
    QCOMPARE(nav_.GetActiveIndividual(), 3);
    QCOMPARE(nav_.GetActivePosition(), 1);
    nav_.SetActiveIndividual(8);
    // Individual 8 is the third member of 3, 5, 8, so the position differs from the individual's
    // number.
    QCOMPARE(nav_.GetActivePosition(), 3);
    nav_.ScrollTo(99);  // clamped to the view
    QCOMPARE(nav_.GetActivePosition(), 3);
    // The island is local to this function and the navigator outlives it, so the pointer is taken
    // back before returning.
    nav_.SetView(nullptr);
}

void IndNavigatorTest::highlightedSearchDoesNotWrap()
{
    SetHighlighter marks;
    // From 1 the search forward finds 3, then 10, and back from 10 it finds 3 again, skipping the
    // unmarked individuals between.
    marks.Marked = {3, 10};
    nav_.SetHighlighter(&marks);
    nav_.PreviousHighlighted();  // first of the view: nothing before it
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    nav_.NextHighlighted();
    QCOMPARE(nav_.GetActiveIndividual(), 3);
    nav_.NextHighlighted();
    QCOMPARE(nav_.GetActiveIndividual(), 10);
    nav_.NextHighlighted();  // last: stays
    QCOMPARE(nav_.GetActiveIndividual(), 10);
    nav_.PreviousHighlighted();
    QCOMPARE(nav_.GetActiveIndividual(), 3);
    nav_.SetHighlighter(nullptr);
}

void IndNavigatorTest::highlightedSearchNeedsAHighlighter()
{
    QVERIFY(!nav_.CanSearchHighlighted());
    nav_.NextHighlighted();
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    // The one change is the attach in init; a search without a highlighter must not report
    // another.
    QCOMPARE(changes_, 1);
}

void IndNavigatorTest::fatherAndMother()
{
    nav_.SetCollection(family_.get());
    nav_.SetActiveIndividual(3);  // Ann
    nav_.GoToFather();
    QCOMPARE(nav_.GetActiveIndividual(), 1);
    // GoToFather moved the active individual to 1, so 3 is selected again before asking for the
    // mother.
    nav_.SetActiveIndividual(3);
    nav_.GoToMother();
    QCOMPARE(nav_.GetActiveIndividual(), 2);
    nav_.GoToFather();  // Mary has no recorded father
    QCOMPARE(nav_.GetActiveIndividual(), 2);
}

void IndNavigatorTest::noCollectionDoesNothing()
{
    nav_.SetCollection(nullptr);
    QVERIFY(!nav_.IsEnabled());
    QCOMPARE(nav_.GetActiveIndividual(), 0);
    // Individual 2 exists in both collections, so only the absence of a collection can make this
    // call do nothing.
    nav_.SetActiveIndividual(2);
    nav_.GoBack();
    nav_.GoForward();
    nav_.ReportScrollStep();
    nav_.ScrollTo(3);
    nav_.GoToFather();
    QCOMPARE(nav_.GetActiveIndividual(), 0);
    QVERIFY(nav_.BackStack().empty());
}

QTEST_GUILESS_MAIN(IndNavigatorTest)
#include "IndNavigatorTest.moc"
