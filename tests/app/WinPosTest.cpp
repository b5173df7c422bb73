// Window placement: the nine integers, their defaults, and the round trip
// through a real window.
#include <climits>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>

#include "app/Options.h"
#include "app/WinPos.h"

using kinloom::WOptions;
using kinloom::WWindowPlacement;

namespace {

// Only the keys passed in are written, so each key left out stays missing and the reader must
// supply its default.
void Store(WOptions& options, const QList<QPair<const char*, int>>& values)
{
    for (const auto& [key, value] : values) options.WriteInteger("General", key, value);
}

QRect ScreenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Rebuilds the expected fallback from the real primary screen. The far edges are seven times the
// near ones after the integer division, and QRect takes an inclusive bottom-right corner, hence
// the - 1. On 1280 by 800: left 160, top 100, corner (1119, 699), size 960 by 600.
QRect DefaultNormalRect()
{
    const int top = ScreenRect().height() / 8;
    const int left = ScreenRect().width() / 8;
    return QRect(QPoint(left, top), QPoint(7 * left - 1, 7 * top - 1));
}

} // namespace

// Qt Test runs the private slots as tests, and the _data slot supplies the rows for the slot of
// the same name. The tests share no members, so none depends on another having run.
class WinPosTest : public QObject {
    Q_OBJECT
private slots:
    void defaultsComeFromTheScreen();
    void missingBottomRightAreSevenTimesTopLeft();
    void normalWindowRoundTrip();
    void maximisedWindowKeepsItsNormalRectangle();
    void minimisedStateIsRestored();
    void unusableRectangleFallsBackToTheDefault_data();
    void unusableRectangleFallsBackToTheDefault();
};

void WinPosTest::defaultsComeFromTheScreen()
{
    WOptions options;
    const WWindowPlacement p = kinloom::ReadWindowPlacement(options, 1280, 800);
    QCOMPARE(p.ShowCmd, 3);
    QCOMPARE(p.MinX, -1);
    QCOMPARE(p.MinY, -1);
    QCOMPARE(p.MaxX, 0);
    QCOMPARE(p.MaxY, 0);
    // An eighth of 800 is 100 and of 1280 is 160; bottom and right are 7 * 100 and 7 * 160.
    QCOMPARE(p.Top, 100);
    QCOMPARE(p.Left, 160);
    QCOMPARE(p.Bottom, 700);
    QCOMPARE(p.Right, 1120);
}

void WinPosTest::missingBottomRightAreSevenTimesTopLeft()
{
    WOptions options;
    // Bottom and Right must follow the stored Top and Left, not the screen: 7 * 50 = 350 and 7 *
    // 60 = 420.
    Store(options, {{"Top", 50}, {"Left", 60}});
    WWindowPlacement p = kinloom::ReadWindowPlacement(options, 1280, 800);
    QCOMPARE(p.Bottom, 350);
    QCOMPARE(p.Right, 420);

    // Seven times either value is outside the range of int; the result must stop at the nearest
    // limit instead of wrapping round.
    Store(options, {{"Top", INT_MAX / 2}, {"Left", INT_MIN / 2}});
    p = kinloom::ReadWindowPlacement(options, 1280, 800);
    QCOMPARE(p.Bottom, INT_MAX);
    QCOMPARE(p.Right, INT_MIN);
}

void WinPosTest::normalWindowRoundTrip()
{
    WOptions options;
    Store(options, {{"ShowCmd", 1}, {"MinX", 5}, {"MinY", 6}, {"Top", 40}, {"Left", 30},
                    {"Bottom", 340}, {"Right", 430}});
    QWidget window;
    kinloom::RestoreWindowPlacement(options, window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(!window.isMaximized());
    // Width and height are differences of the stored edges: 430 - 30 and 340 - 40.
    QCOMPARE(window.geometry(), QRect(30, 40, 400, 300));

    window.setGeometry(50, 60, 200, 100);
    kinloom::SaveWindowPlacement(options, window);
    const WWindowPlacement p = kinloom::ReadWindowPlacement(options, 0, 0);
    QCOMPARE(p.ShowCmd, 1);
    QCOMPARE(p.Left, 50);
    QCOMPARE(p.Top, 60);
    // Right and Bottom are stored one past the last pixel: 50 + 200 = 250, where QRect::right()
    // would give 249.
    QCOMPARE(p.Right, 250);
    QCOMPARE(p.Bottom, 160);
    QCOMPARE(p.MinX, 5);  // the window system's, carried through
    QCOMPARE(p.MinY, 6);
}

void WinPosTest::maximisedWindowKeepsItsNormalRectangle()
{
    WOptions options;
    Store(options, {{"Top", 40}, {"Left", 30}, {"Bottom", 340}, {"Right", 430}});  // ShowCmd by default 3
    QWidget window;
    kinloom::RestoreWindowPlacement(options, window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(window.isMaximized());
    // While maximised, geometry() gives the enlarged rectangle; normalGeometry() gives the one the
    // window returns to.
    QCOMPARE(window.normalGeometry(), QRect(30, 40, 400, 300));

    // A fresh store, so the rectangle read below can only come from the save. MaxX and MaxY start
    // with other values to show that saving a maximised window replaces them.
    WOptions saved;
    Store(saved, {{"MaxX", 77}, {"MaxY", 88}});
    kinloom::SaveWindowPlacement(saved, window);
    const WWindowPlacement p = kinloom::ReadWindowPlacement(saved, 0, 0);
    QCOMPARE(p.ShowCmd, 3);
    QCOMPARE(QRect(QPoint(p.Left, p.Top), QPoint(p.Right - 1, p.Bottom - 1)), QRect(30, 40, 400, 300));
    QCOMPARE(QPoint(p.MaxX, p.MaxY), window.frameGeometry().topLeft());
}

void WinPosTest::minimisedStateIsRestored()
{
    WOptions options;
    Store(options, {{"ShowCmd", 2}, {"Top", 40}, {"Left", 30}, {"Bottom", 340}, {"Right", 430}});
    QWidget window;
    kinloom::RestoreWindowPlacement(options, window);
    // The window is never shown here, so this checks the state the restore itself has set.
    // windowState() is a set of flags, so each is tested separately.
    QVERIFY(window.windowState() & Qt::WindowMinimized);
    QVERIFY(!(window.windowState() & Qt::WindowMaximized));

    WOptions saved;
    kinloom::SaveWindowPlacement(saved, window);
    // The fallback of 0 makes a key that was not written fail the comparison.
    QCOMPARE(saved.ReadInteger("General", "ShowCmd", 0), 2);
}

void WinPosTest::unusableRectangleFallsBackToTheDefault_data()
{
    QTest::addColumn<int>("top");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("bottom");
    QTest::addColumn<int>("right");

    // Values are streamed in column order: top, left, bottom, right. Here right is 30 and left is
    // 400.
    QTest::newRow("right before left") << 40 << 400 << 300 << 30;
    QTest::newRow("zero height") << 40 << 30 << 40 << 430;
    QTest::newRow("on no screen") << 100000 << 100000 << 100300 << 100400;
    // Right minus left is 4294967295, which an int cannot hold, so a width computed in int would
    // overflow.
    QTest::newRow("wider than a widget can be") << 0 << INT_MIN << 500 << INT_MAX;
}

void WinPosTest::unusableRectangleFallsBackToTheDefault()
{
    QFETCH(int, top);
    QFETCH(int, left);
    QFETCH(int, bottom);
    QFETCH(int, right);
    WOptions options;
    // ShowCmd 1 keeps the window normal, so geometry() below is the restored rectangle itself.
    Store(options, {{"ShowCmd", 1}, {"Top", top}, {"Left", left}, {"Bottom", bottom}, {"Right", right}});
    QWidget window;
    kinloom::RestoreWindowPlacement(options, window);
    // The rectangle is replaced as a whole: the zero height row has a usable left of 30, yet that
    // is dropped too.
    QCOMPARE(window.geometry(), DefaultNormalRect());
}

QTEST_MAIN(WinPosTest)
#include "WinPosTest.moc"
