// The condition editor without widgets: option texts of every panel and
// their way back, rows and connectors, the combination text in both
// directions, manual and automatic apply, and changes made while the owner
// is busy.
#include "highlight/ConditionEditorModel.h"
#include "highlight/HLCatalog.h"
#include "highlight/HLGroup.h"
#include "highlight/HLOptionValues.h"
#include "support/CancellingSink.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

// Follows a highlighting condition through its forms: the values a panel holds, the option text
// made from them, and the combination text such as "+17:F;A;-6" that joins several rows. The first
// tests call the option functions directly; the fixture tests drive a WConditionEditorModel and
// record what its callbacks report. The last test leaves the editor and gives a condition string
// to a WHLGroup, which evaluates a collection of people. The fixed day is passed in as today, so
// the date panel's default does not depend on the real date.
constexpr const char* kToday = "15 Dec 2026";

// Every offered kind: the option text a panel writes for sample values reads
// back into the same values, and the condition text of a row survives being
// written into another row.
TEST(HLOptionValues, EveryOfferedKindReadsBackWhatItsPanelWrote)
{
    // Merging both lists in a set tests a kind offered by both editors only once.
    std::set<int> kinds;
    for (int kind : WConditionEditorModel::HighlightingKinds()) kinds.insert(kind);
    for (int kind : WConditionEditorModel::FileSearchKinds()) kinds.insert(kind);
    std::set<int> panelsSeen;
    for (const int kind : kinds) {
        SCOPED_TRACE("kind " + std::to_string(kind));
        // A kind without options gets kPanelNone and an empty layout, because option 1 is looked
        // up only when it exists.
        const int panel = GetOptionCount(kind) >= 1 ? GetOptionPanelKind(kind, 1) : kPanelNone;
        const std::string optionLayout = GetOptionCount(kind) >= 1 ? GetOptionLayout(kind, 1) : std::string();
        panelsSeen.insert(panel);
        std::vector<WHLOptionValues> samples{DefaultOptionValues(panel, optionLayout, kToday)};
        // Starting from the defaults leaves the fields a panel does not write at their default,
        // which the comparison of whole values below relies on.
        WHLOptionValues v = samples.front();
        switch (panel) {
        case kPanelSex: v.Choice = 2; break;
        case kPanelIndividualGenerations: v.Individual = 17; v.Generations = 2; break;
        case kPanelIndividual: v.Individual = 4711; break;
        case kPanelText: v.Choice = 4; v.Text = "St. Mary's, Ely"; break;
        case kPanelSoundex: v.Choice = 2; v.Text = "S530"; break;
        case kPanelDate: v.Choice = 3; v.Text = "MAR 1850"; break;
        case kPanelNumber: v.Choice = 5; v.Number = 18; break;
        case kPanelAgeLimit: v.Number = 95; break;
        case kPanelNone: break;
        default: v.Choice = 11; break;  // the LDS lists' last status word
        }
        samples.push_back(v);
        for (const WHLOptionValues& values : samples) {
            const std::string text = OptionText(panel, values);
            EXPECT_EQ(ReadOptionText(panel, optionLayout, text, kToday), values) << text;
            // A colon divides the kind from its option and a semicolon divides conditions from
            // connectors, so either one inside an option would split the combination text in the
            // wrong place.
            EXPECT_EQ(text.find_first_of(":;"), std::string::npos) << text;
        }
        // Through a whole editor row: negated, with the sample values.
        WConditionEditorModel editor(WConditionEditorModel::HighlightingKinds(), kToday);
        // This editor offers only the highlighting kinds, and a kind it does not offer turns into
        // "+1". The round trip therefore also requires each file search kind to be among the
        // highlighting kinds.
        editor.AddRow();
        const std::string written =
            WHLString::FormatCondition(true, kind, panel == kPanelNone ? "" : OptionText(panel, v));
        editor.SetConditionText(0, written);
        EXPECT_EQ(editor.GetConditionText(0), written);
        EXPECT_EQ(editor.GetRow(0).Option, v);
    }
    // The switch above names nine panel values, kPanelNone included, so at least four more have to
    // pass through its default branch to reach 13.
    EXPECT_EQ(panelsSeen.size(), 13u) << "every panel kind, and none, is offered";
}

TEST(HLOptionValues, PanelTextsAndTheirDefaults)
{
    struct Case {
        int Panel;
        const char* OptionLayout;
        WHLOptionValues Values;
        const char* Text;
    };
    // Values are listed as Choice, Individual, Generations, Number, Text. Several panels write the
    // choice digit directly before the value: choice 2 with number 18 gives "218", and choice 3
    // with "  lon  " gives "3lon", its outer blanks dropped. The date panel writes a word instead,
    // or nothing for choice 1.
    const Case cases[] = {
        {kPanelSex, "1", {1, 0, 0, 0, ""}, "M"},
        {kPanelSex, "1", {3, 0, 0, 0, ""}, "U"},
        {kPanelIndividualGenerations, "2", {1, 17, 0, 0, ""}, "17^0"},
        {kPanelText, "3", {3, 0, 0, 0, "  lon  "}, "3lon"},
        // Separators of the combination text never reach an option.
        {kPanelText, "3", {1, 0, 0, 0, "a;A;17:F"}, "1aA17F"},
        {kPanelSoundex, "6", {1, 0, 0, 0, "Smith"}, "1Smith"},
        {kPanelDate, "4", {1, 0, 0, 0, "12 Mar 1850"}, "12 Mar 1850"},
        {kPanelDate, "4", {2, 0, 0, 0, "1850"}, "BEF 1850"},
        {kPanelNumber, "5,0,0", {2, 0, 0, 18, ""}, "218"},
        {kPanelAgeLimit, "8", {1, 0, 0, 110, ""}, "110"},
        {kPanelLDSSealingToSpouseDate, "12", {1, 0, 0, 0, ""}, "1"},
    };
    for (const Case& c : cases) EXPECT_EQ(OptionText(c.Panel, c.Values), c.Text) << c.Panel;

    EXPECT_EQ(OptionText(kPanelAgeLimit, DefaultOptionValues(kPanelAgeLimit, "8", kToday)), "110");
    // This "10" is choice 1 followed by the number 0, not ten.
    EXPECT_EQ(OptionText(kPanelNumber, DefaultOptionValues(kPanelNumber, "5,0,0", kToday)), "10");
    EXPECT_EQ(OptionText(kPanelDate, DefaultOptionValues(kPanelDate, "4", kToday)), kToday);
    // The second and third numbers of the layout are the lowest and highest value. A highest value
    // of 0 sets no limit of its own and yields 65535.
    EXPECT_EQ(NumberRangeOf("5,0,0").Maximum, 65535);
    EXPECT_EQ(NumberRangeOf("5,3,40").Minimum, 3);
    EXPECT_EQ(NumberRangeOf("5,3,40").Maximum, 40);

    // Values outside a panel's range read back as the panel can show them.
    EXPECT_EQ(ReadOptionText(kPanelAgeLimit, "8", "900", kToday).Number, 150);
    // Text without a number falls back to the default 110, while the 900 above is cut to the upper
    // limit.
    EXPECT_EQ(ReadOptionText(kPanelAgeLimit, "8", "x", kToday).Number, 110);
    // An unknown choice digit falls back to the first choice instead of rejecting the text. In the
    // next line the choice 2 is known, but -4 lies below the minimum and becomes 0.
    EXPECT_EQ(ReadOptionText(kPanelNumber, "5,0,0", "7-4", kToday).Choice, 1);
    EXPECT_EQ(ReadOptionText(kPanelNumber, "5,0,0", "2-4", kToday).Number, 0);
    EXPECT_EQ(ReadOptionText(kPanelText, "3", "9abc", kToday).Choice, 1);
    // Choices can have two digits, as the sample value 11 shows; 12 is one past the eleven items,
    // so the first is taken.
    EXPECT_EQ(ReadOptionText(kPanelLDSBaptismDate, "9", "12", kToday).Choice, 1);
    EXPECT_EQ(OptionItems(kPanelLDSBaptismDate).size(), 11u);
    EXPECT_EQ(OptionItems(kPanelLDSSealingToSpouseDate)[4], "CANCELED");
}

class EditorFixture : public ::testing::Test {
protected:
    EditorFixture() : editor(WConditionEditorModel::HighlightingKinds(), kToday)
    {
        // The callbacks only count or collect, so a test can tell a reported change from one that
        // merely altered the rows.
        editor.OnChange = [this] { ++changes; };
        editor.OnApply = [this] { ++applies; };
        editor.OnMessage = [this](const std::string& m) { messages.push_back(m); };
    }
    // SelectPosition expects an index into the offered list, not a kind number. A kind that is not
    // offered yields the list's size, one past its last entry.
    int Position(int kind) const
    {
        const auto& kinds = editor.OfferedKinds();
        return static_cast<int>(std::find(kinds.begin(), kinds.end(), kind) - kinds.begin());
    }

    WConditionEditorModel editor;
    int changes = 0;
    int applies = 0;
    std::vector<std::string> messages;
};

TEST_F(EditorFixture, RowsConnectorsAndTheCombinationText)
{
    EXPECT_EQ(editor.GetRowCount(), 0);
    EXPECT_TRUE(editor.AddRow());
    // Kind 1 is the "Select a Condition" entry that a new row starts with.
    EXPECT_EQ(editor.GetConditionText(0), "+1");
    EXPECT_EQ(editor.GetHLStrings(), "") << "Select a Condition empties the whole text";
    EXPECT_TRUE(editor.Buttons().AddEnabled);
    EXPECT_TRUE(editor.Buttons().DeleteEnabled);

    editor.SelectPosition(0, Position(17));
    // Works on a copy, so the row changes only through SetOption and the other option fields keep
    // their values.
    WHLOptionValues female = editor.GetRow(0).Option;
    female.Choice = 2;
    editor.SetOption(0, female);
    editor.AddRow();
    // A connector belongs to the row it stands in front of, so index 1 is the link between the
    // first two rows. New rows start with A, and this toggle makes it O.
    editor.ToggleConnector(1);
    editor.ToggleSign(1);
    editor.SelectPosition(1, Position(6));
    // The captions depend on the sign: with the row negated, kind 6 reads "Has a Death Date" and
    // is written as "-6".
    EXPECT_EQ(editor.Captions(editor.GetRow(1).Negated)[static_cast<std::size_t>(editor.GetRow(1).Position)],
              "Has a Death Date");
    EXPECT_EQ(editor.GetHLStrings(), "+17:F;O;-6");
    editor.ToggleConnector(1);
    EXPECT_EQ(editor.GetHLStrings(), "+17:F;A;-6");

    // Age kinds: the age limit at 110, the number panel at "=" 0.
    editor.SelectPosition(1, Position(52));
    // The minus sign set earlier survives the change of kind; only the option is replaced by the
    // new panel's default.
    EXPECT_EQ(editor.GetConditionText(1), "-52:110");
    editor.SelectPosition(1, Position(44));
    EXPECT_EQ(editor.GetConditionText(1), "-44:10");

    while (editor.GetRowCount() < 10) editor.AddRow();
    EXPECT_FALSE(editor.Buttons().AddEnabled);
    EXPECT_FALSE(editor.AddRow());
    EXPECT_EQ(editor.GetRowCount(), 10);
    // Exactly one message: filling up to ten rows is silent, and only the refused eleventh
    // reports.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Too many conditions.  Max = 10");

    while (editor.GetRowCount() > 0) editor.DeleteLastRow();
    EXPECT_FALSE(editor.Buttons().DeleteEnabled);
    EXPECT_FALSE(editor.DeleteLastRow());
    EXPECT_EQ(messages.back(), "No more conditions.");
}

TEST_F(EditorFixture, WritingTheCombinationTextFillsRowsAndPanels)
{
    editor.SetContext(100);
    // Conditions and connectors alternate, so five conditions make five rows. In "24:3LON" the 3
    // is the choice and LON the text; in "21:17^2" individual 17 is followed by 2 generations.
    editor.SetHLStrings("+13;A;-17:F;O;+24:3LON;A;+21:17^2;O;-39:ABT 1850");
    ASSERT_EQ(editor.GetRowCount(), 5);
    EXPECT_EQ(editor.GetHLStrings(), "+13;A;-17:F;O;+24:3LON;A;+21:17^2;O;-39:ABT 1850");
    EXPECT_TRUE(editor.GetRow(1).Negated);
    EXPECT_EQ(editor.GetRow(3).Option.Individual, 17);

    editor.SetHLStrings("-17");
    ASSERT_EQ(editor.GetRowCount(), 1);
    // A condition written without its option takes the panel's default, here M, and the text read
    // back includes it.
    EXPECT_EQ(editor.GetHLStrings(), "-17:M");
    editor.SetHLStrings("1");
    EXPECT_EQ(editor.GetConditionText(0), "+1");
    editor.SetHLStrings("");
    EXPECT_EQ(editor.GetRowCount(), 0);

    // More than ten conditions: ignored, without a message.
    editor.SetHLStrings("13;A;14");
    // Kinds 2 to 12 are eleven conditions, one over the limit. The whole text is refused rather
    // than cut to ten, so the two rows set before remain.
    editor.SetHLStrings("2;A;3;A;4;A;5;A;6;A;7;A;8;A;9;A;10;A;11;A;12");
    EXPECT_EQ(editor.GetHLStrings(), "+13;A;+14");
    EXPECT_TRUE(messages.empty());
    // A kind this editor does not offer, or no number at all, shows "Select a Condition".
    WConditionEditorModel search(WConditionEditorModel::FileSearchKinds(), kToday);
    // Kind 21 is missing from the file search list and x is no number. Both parts still get a row,
    // so the row count matches the text.
    search.SetHLStrings("+21:5^0;A;x");
    EXPECT_EQ(search.GetConditionText(0), "+1");
    EXPECT_EQ(search.GetConditionText(1), "+1");
}

TEST_F(EditorFixture, IndividualArrowsStayWithinTheView)
{
    // The context bounds the individual numbers: with 3, the arrows run from 1 to 3 and return
    // false at either end without moving.
    editor.SetContext(3);
    editor.AddRow();
    editor.SelectPosition(0, Position(23));
    EXPECT_EQ(editor.GetRow(0).Option.Individual, 1);
    EXPECT_FALSE(editor.PreviousIndividual(0));
    EXPECT_TRUE(editor.NextIndividual(0));
    EXPECT_TRUE(editor.NextIndividual(0));
    EXPECT_FALSE(editor.NextIndividual(0));
    EXPECT_EQ(editor.GetConditionText(0), "+23:3");
}

TEST_F(EditorFixture, ManualApplyCollectsChangesUntilApply)
{
    editor.SetManualApply(true);
    editor.SetHLStrings("13");
    // Read after SetHLStrings, so whatever loading the text may report is not counted.
    const int before = changes;
    editor.ToggleSign(0);
    EXPECT_EQ(changes, before) << "a change in manual mode is only pending";
    EXPECT_TRUE(editor.IsApplyPending());
    EXPECT_TRUE(editor.Buttons().ApplyVisible);
    EXPECT_TRUE(editor.Buttons().ApplyRed);
    // In automatic mode the end of a busy phase reports a held change; in manual mode that is left
    // to Apply.
    editor.SetBusy(false);  // ignored in manual mode
    EXPECT_EQ(changes, before);

    editor.Apply();
    EXPECT_EQ(changes, before + 1);
    EXPECT_FALSE(editor.IsApplyPending());
    EXPECT_FALSE(editor.Buttons().ApplyRed);
    EXPECT_FALSE(editor.Buttons().ApplyEnabled);

    editor.SetManualApply(false);
    editor.ToggleSign(0);
    EXPECT_EQ(changes, before + 2) << "automatic mode reports at once";
    EXPECT_FALSE(editor.Buttons().ApplyVisible);
}

TEST_F(EditorFixture, AChangeMadeWhileBusyIsReportedOnceAfterwards)
{
    editor.SetHLStrings("13;A;14");
    std::vector<std::string> seen;
    int nested = 0;
    // Replaces the fixture's counting callback. Only the first call makes further changes; without
    // that check each report would cause another one.
    editor.OnChange = [&] {
        seen.push_back(editor.GetHLStrings());
        editor.SetBusy(true);
        if (seen.size() == 1) {
            // The user changes two things while the first change is handled.
            editor.ToggleConnector(1);
            editor.ToggleSign(0);
            // Still 1 if neither toggle called back into this handler while the editor was busy.
            nested = static_cast<int>(seen.size());
        }
        editor.SetBusy(false);
    };
    editor.ToggleSign(1);
    EXPECT_EQ(nested, 1) << "nothing is reported while busy";
    // Two toggles made while busy are merged into one report that carries the final state:
    // connector O and the first row negated.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0], "+13;A;-14");
    EXPECT_EQ(seen[1], "-13;O;-14");
    EXPECT_FALSE(editor.IsPending());
}

using test::CancellingSink;

TEST(HLGroupRecalculateAll, EvaluatesEveryoneWithTicksAndStopsOnCancel)
{
    test::MemoryCollection file;
    // People are numbered from 1 while i starts at 0, so the women are 1, 4, 7 and so on, hence
    // (ind - 1) % 3 below.
    for (int i = 0; i < 5000; ++i) {
        if (i % 3 == 0) file.Person("A /Smith/").Female();
        else file.Person("B /Jones/").Male();
    }
    WHLGroup group(&file);
    group.SetConditionString("17:F");
    CancellingSink endless(1000);
    ASSERT_TRUE(group.RecalculateAll(endless));
    EXPECT_EQ(endless.ticks, 2);
    for (int ind = 1; ind <= 5000; ++ind) {
        ASSERT_TRUE(group.IsEvaluated(ind));
        ASSERT_EQ(group.IsTrueNoEvaluate(ind), (ind - 1) % 3 == 0) << ind;
    }
    // The group was fully evaluated just before. Person 4000 being unevaluated afterwards shows
    // that a new run drops the old results first, and that a cancelled run leaves the rest open.
    CancellingSink cancelling(1);
    EXPECT_FALSE(group.RecalculateAll(cancelling));
    EXPECT_FALSE(group.IsEvaluated(4000));
}

} // namespace
} // namespace kinloom
