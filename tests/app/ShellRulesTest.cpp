// The window's rules that need no window: when actions are enabled, what the
// highlighting strip says, and when a quick help topic is due.
#include <QtTest>

#include "app/ActionRules.h"
#include "app/HighlightStrip.h"
#include "app/Options.h"
#include "app/QuickHelp.h"
#include "model/ABSCollection.h"

using namespace kinloom;

// Checks the window's rules as plain calculations: a test fills a struct of facts, calls the
// function that computes the result, and compares what comes back. The quick help tests differ in
// that they keep their state in a WOptions, so a topic marked as shown is visible in the settings
// too. The metatype declaration lets a whole WActionFacts travel through a data row.
Q_DECLARE_METATYPE(kinloom::WActionFacts)

class ShellRulesTest : public QObject {
    Q_OBJECT
private slots:
    void enableRules_data();
    void enableRules();
    void unavailableFeaturesStayDisabled();
    void highlightStrip_data();
    void highlightStrip();
    void topicsAreShownOnceUntilReset();
    void stopAllSuppressesEveryTopic();
    void topicTableAndLinks();
    void malformedLinksAreDropped();
};

void ShellRulesTest::enableRules_data()
{
    QTest::addColumn<WActionFacts>("facts");
    // Open Back Forward HLPanel Islands Raw Reload FindSelector NextHL
    QTest::addColumn<QString>("expected");
    WActionFacts none;
    QTest::newRow("no file") << none << "O.......";
    WActionFacts ged;
    ged.Loaded = true;
    ged.FileType = kFileTypeGEDCOM;
    QTest::newRow("GEDCOM loaded") << ged << "O..HIRLS";
    // Copying the GEDCOM facts keeps Loaded set, so the file type is the only difference and the
    // missing R can come from nothing else.
    WActionFacts paf = ged;
    paf.FileType = kFileTypePAF;
    QTest::newRow("PAF: no raw data") << paf << "O..HI.LS";
    WActionFacts history = ged;
    history.CanGoBack = true;
    history.CanGoForward = true;
    QTest::newRow("history both ways") << history << "OBFHIRLS";
    WActionFacts stale = none;
    stale.CanGoBack = true;  // history without a document counts for nothing
    QTest::newRow("history without a file") << stale << "O.......";
}

// Turns the enable flags into one letter or dot per action, in a fixed order, so a row reads as a
// picture: in O..HIRLS only Back and Forward are off. A new action needs its place in both the
// rows and this list.
void ShellRulesTest::enableRules()
{
    QFETCH(WActionFacts, facts);
    QFETCH(QString, expected);
    const WActionEnables e = ComputeActionEnables(facts);
    QString got;
    got += e.Open ? 'O' : '.';
    got += e.Back ? 'B' : '.';
    got += e.Forward ? 'F' : '.';
    got += e.HighlightingPanel ? 'H' : '.';
    got += e.IslandsPanel ? 'I' : '.';
    got += e.RawData ? 'R' : '.';
    got += e.Reload ? 'L' : '.';
    got += e.FindSelector ? 'S' : '.';
    QCOMPARE(got, expected);
    // These two panels stay out of the string because they are enabled in every row, even with no
    // file loaded.
    QVERIFY(e.DirectoryPanel);
    QVERIFY(e.FileSearchPanel);
}

void ShellRulesTest::unavailableFeaturesStayDisabled()
{
    WActionFacts facts;
    facts.Loaded = true;
    facts.FileType = kFileTypeGEDCOM;
    // An active search alone enables nothing: FindNext and FindPrevious stay off while
    // FindAvailable is false.
    facts.FindActive = true;
    WActionEnables e = ComputeActionEnables(facts);
    QVERIFY(!e.Print && !e.QuickFind && !e.AdvancedFind && !e.FindNext && !e.FindPrevious && !e.FindBox);
    QVERIFY(!e.NextHighlighted && !e.PreviousHighlighted && !e.CheckForUpdates);

    facts.PrintAvailable = facts.FindAvailable = facts.UpdateCheckAvailable = facts.HasHighlighter = true;
    e = ComputeActionEnables(facts);
    QVERIFY(e.Print && e.QuickFind && e.AdvancedFind && e.FindNext && e.FindPrevious && e.FindBox);
    QVERIFY(e.NextHighlighted && e.PreviousHighlighted && e.CheckForUpdates);
    // Only the two stepping actions depend on an active search; QuickFind must stay on, or no
    // search could be started.
    facts.FindActive = false;  // nothing found yet: no stepping
    e = ComputeActionEnables(facts);
    QVERIFY(!e.FindNext && !e.FindPrevious && e.QuickFind);
}

// Empty text in a row stands for a hidden strip, which also has height 0.
void ShellRulesTest::highlightStrip_data()
{
    QTest::addColumn<bool>("show");
    QTest::addColumn<bool>("highlighter");
    QTest::addColumn<bool>("pending");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("rows");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::newRow("no highlighter") << true << false << false << "" << 1 << "" << 0;
    QTest::newRow("description") << true << true << false << "Born before 1900" << 1
                                 << "Highlight Individuals: Born before 1900" << 19;
    // The second line adds 14 to the height of a single line: 19 + 14 = 33.
    QTest::newRow("two lines") << true << true << false << "A\nB" << 2 << "Highlight Individuals: A\nB" << 33;
    // Two rows without a description bring up a prompt, whereas the single empty row below counts
    // as no condition and hides the strip.
    QTest::newRow("rows but no condition") << true << true << false << "" << 2
                                           << "Highlight Individuals: Please select a condition" << 19;
    QTest::newRow("one empty row") << true << true << false << "" << 1 << "" << 0;
    // While a change waits to be applied, the request to press Apply takes the place of the
    // description.
    QTest::newRow("apply pending") << true << true << true << "Born before 1900" << 1
                                   << "Highlight Individuals: Please press the Apply button" << 19;
    // The setting outranks everything else, even a pending change.
    QTest::newRow("switched off") << false << true << true << "Born before 1900" << 1 << "" << 0;
}

void ShellRulesTest::highlightStrip()
{
    QFETCH(bool, show);
    QFETCH(bool, highlighter);
    QFETCH(bool, pending);
    QFETCH(QString, description);
    QFETCH(int, rows);
    QFETCH(QString, text);
    QFETCH(int, height);
    WHighlightStripFacts facts;
    facts.ShowSetting = show;
    facts.HasHighlighter = highlighter;
    facts.ApplyPending = pending;
    facts.Description = description.toStdString();
    facts.ConditionRows = rows;
    const WHighlightStrip strip = ComputeHighlightStrip(facts);
    QCOMPARE(strip.Visible, !text.isEmpty());
    QCOMPARE(QString::fromStdString(strip.Text), text);
    QCOMPARE(strip.Height, height);
}

void ShellRulesTest::topicsAreShownOnceUntilReset()
{
    WOptions options;
    // The helper works on this options object and not on a copy, as the check of IH7 below shows,
    // so the options must outlive it.
    WQuickHelp help(options);
    QVERIFY(help.IsDue(7));
    help.MarkShown(7, false);
    QVERIFY(!help.IsDue(7));
    QVERIFY(help.IsDue(2));
    QVERIFY(!options.GetBool("IH7"));
    QVERIFY(!help.IsDue(12));  // not assigned
    // The settings end at IH16, so 17 has no key; the answer must be false rather than the
    // exception that an unknown key raises.
    QVERIFY(!help.IsDue(17));
    help.Reset();
    QVERIFY(help.IsDue(7));
}

// Passing true to MarkShown turns off the general switch DispInitHelp. The other topics keep their
// own flags, and Reset turns the switch on again.
void ShellRulesTest::stopAllSuppressesEveryTopic()
{
    WOptions options;
    WQuickHelp help(options);
    help.MarkShown(1, true);
    QVERIFY(!options.GetBool("DispInitHelp"));
    for (const WQuickHelpTopic& topic : QuickHelpTopics()) QVERIFY(!help.IsDue(topic.Number));
    QVERIFY(options.GetBool("IH2"));  // still due once the switch is on again
    help.Reset();
    QVERIFY(help.IsDue(1));
    QVERIFY(help.IsDue(2));
}

void ShellRulesTest::topicTableAndLinks()
{
    // The settings run from IH1 to IH16 and number 12 has no topic, which leaves 15.
    QCOMPARE(int(QuickHelpTopics().size()), 15);
    QVERIFY(!FindQuickHelpTopic(12));
    const WQuickHelpTopic* welcome = FindQuickHelpTopic(1);
    QVERIFY(welcome);
    QCOMPARE(QString(welcome->Title), QStringLiteral("Welcome to Kinloom for Pellam"));
    const std::vector<WHelpLink> links = ParseHelpLinks(welcome->Links);
    QCOMPARE(int(links.size()), 4);
    QCOMPARE(QString::fromStdString(links[3].Caption), QStringLiteral("Main Screen"));
    QCOMPARE(links[3].Topic, 200);
    QCOMPARE(QString::fromStdString(QuickHelpNotice("List Tab")),
             QStringLiteral("This help dialog box for \"List Tab\" is only displayed once."));
    for (const WQuickHelpTopic& topic : QuickHelpTopics()) {
        QCOMPARE(QString(topic.Setting), QStringLiteral("IH%1").arg(topic.Number));
        // Malformed links are dropped while parsing, so an empty result would reveal a topic whose
        // links are all mistyped.
        QVERIFY(!ParseHelpLinks(topic.Links).empty());
        QVERIFY(QString(topic.Text).size() > 40);
    }
}

void ShellRulesTest::malformedLinksAreDropped()
{
    // Entries are a caption, a bar and a number, separated by semicolons. Only A and F survive:
    // the others have no bar, no digits, a letter, a minus sign or trailing text, and the final
    // semicolon adds no entry.
    const std::vector<WHelpLink> links = ParseHelpLinks("A|1;no number;B|;C|x;D|-4;E|12z;F|2500;");
    QCOMPARE(int(links.size()), 2);
    QCOMPARE(links[0].Topic, 1);
    QCOMPARE(QString::fromStdString(links[1].Caption), QStringLiteral("F"));
    QVERIFY(ParseHelpLinks("").empty());
}

QTEST_GUILESS_MAIN(ShellRulesTest)
#include "ShellRulesTest.moc"
