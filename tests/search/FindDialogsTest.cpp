// The logic behind the Quick Find and Find Individual dialogs: the FindDlg
// setting against the dialog's modes, searching per mode, the key shown for a
// row, the Quick Find keys and the spouse and marriage lists.
#include "search/AdvancedFind.h"
#include "search/FindOrders.h"
#include "search/QuickFind.h"

#include "analysis/ColSortIterator.h"
#include "support/MemoryCollection.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::MemoryCollection;

// Stored values and radio order differ: 5 (Custom) is the third button.
TEST(FindDlgSetting, MapsToTheDialogsModesBothWays)
{
    const struct {
        int Setting;
        int Mode;
    } pairs[] = {{1, kModeIndex}, {2, kModeId}, {3, kModeSurnameName}, {4, kModeNameSurname}, {5, kModeCustom}};
    for (const auto& p : pairs) {
        EXPECT_EQ(ModeFromSetting(p.Setting), p.Mode) << p.Setting;
        EXPECT_EQ(SettingFromMode(p.Mode), p.Setting) << p.Mode;
    }
    for (int bad : {0, 6, -1}) EXPECT_EQ(ModeFromSetting(bad), kModeSurnameName) << bad;
}

// Anna Berg (I1), Bo Berg (I2, custom R-9), Carl Bergman (I3), Dora Ek (I4,
// christened only), Eva (I5, no surname).
class AdvancedFindTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        file.Person("Anna /Berg/").Born("3 MAR 1901");
        file.Person("Bo /Berg/").Ref("R-9");
        file.Person("Carl /Bergman/").Ref("R-10");
        file.Person("Dora /Ek/").Christened("1850");
        file.Person("Eva //");
    }
    MemoryCollection file;
    WFindOrders orders{&file};
    WAdvancedFind find{orders};
};

TEST_F(AdvancedFindTest, SearchMovesToTheRowOfEachMode)
{
    struct Case {
        int Mode;
        const char* Text;
        int Ind;  // the individual at the row found; 0 = the grid stays
    };
    const Case cases[] = {
        {kModeIndex, "4", 4},     {kModeIndex, "99", 5},  // beyond the view: the last row
        {kModeIndex, "x", 0},     {kModeId, "I3", 3},     {kModeId, "i2", 2},
        {kModeCustom, "r-1", 3},  {kModeSurnameName, "berg, b", 2},
        {kModeSurnameName, "bergm", 3},
        {kModeSurnameName, "C", 3},  // no surname starts with C: the row just before where it would be
        {kModeNameSurname, "dora", 4}, {kModeNameSurname, "", 0},
    };
    for (const Case& c : cases) {
        find.SetMode(c.Mode);
        const int row = find.Search(c.Text);
        EXPECT_EQ(row == 0 ? 0 : find.IndividualAt(row), c.Ind) << c.Mode << " " << c.Text;
    }
    // The orderings the dialog sorted stay sorted for the find box.
    EXPECT_TRUE(orders.Existing(kOrderSurname)->IsSorted());
    EXPECT_TRUE(orders.Existing(kOrderCustomId)->IsSorted());
}

TEST_F(AdvancedFindTest, KeyTextsRowTextsAndColumnTitles)
{
    const struct {
        int Mode;
        const char* Key;
        const char* Id;
        const char* Name;
        const char* Title;
    } cases[] = {
        {kModeId, "I2", "I2", "Bo Berg", "REF"},
        {kModeCustom, "R-9", "R-9", "Bo Berg", "Custom ID"},
        {kModeSurnameName, "Berg, Bo", "I2", "Berg, Bo", "REF"},
        {kModeNameSurname, "Bo Berg", "I2", "Bo Berg", "REF"},
    };
    for (const auto& c : cases) {
        find.SetMode(c.Mode);
        const int row = find.RowOf(2);
        ASSERT_GT(row, 0);
        EXPECT_EQ(find.KeyText(row), c.Key);
        EXPECT_EQ(find.Row(row).Id, c.Id);
        EXPECT_EQ(find.Row(row).Name, c.Name);
        EXPECT_EQ(find.IdColumnTitle(), c.Title);
    }
    find.SetMode(kModeIndex);
    EXPECT_EQ(find.KeyText(3), "3");
    EXPECT_EQ(find.Row(1).Birth, "3 Mar 1901");
    EXPECT_EQ(find.Row(4).Birth, "[1850]");  // christening stands in, in brackets
    EXPECT_EQ(find.Row(5).Name, "Eva ");  // given names, a blank, the (empty) surname
    EXPECT_EQ(find.Row(99).Name, "");
}

TEST(AdvancedFindMarriages, FamilyWithoutSpouseShowsNotEnteredThenItsChildren)
{
    MemoryCollection file;
    const int tom = file.Person("Tom /Hill/").Male();
    const int amy = file.Person("Amy /Hill/").Female().Born("1960");
    const int kim = file.Person("Kim /Hill/");
    const int sue = file.Person("Sue /Lee/").Female();
    const int grand = file.Person("Al /Hill/");
    file.Family(tom, 0).Children({amy, kim});
    file.Family(tom, sue);
    file.Family(amy, 0).Child(grand);
    WFindOrders orders(&file);
    WAdvancedFind find(orders);
    std::vector<std::string> texts;
    for (const auto& row : find.MarriageRows(tom)) texts.push_back(WAdvancedFind::MarriageRowText(row));
    EXPECT_EQ(texts, (std::vector<std::string>{"Spouse: <Not Entered>", "Amy /Hill/", "Kim /Hill/",
                                               "Spouse: Sue /Lee/"}));
    const auto rows = find.MarriageRows(tom);
    EXPECT_TRUE(rows[1].HasChildren);
    EXPECT_EQ(rows[1].BirthYear, 1960);
    EXPECT_FALSE(rows[2].HasChildren);

    WQuickFind quick(file);
    quick.Select(tom);
    std::vector<std::string> items;
    for (const auto& item : quick.SpouseItems()) items.push_back(item.Text);
    EXPECT_EQ(items, (std::vector<std::string>{"Spouse: <No Given Name>", "   < 1960 Amy /Hill/ [I2]",
                                               "              Kim /Hill/ [I3]", "Spouse: Sue /Lee/ [I4]"}));
}

TEST(AdvancedFindMarriages, HugeFamilyStopsAtTheListsRoom)
{
    MemoryCollection file;
    const int father = file.Person("Big /Family/");
    auto family = file.Family(father, 0);
    for (int i = 0; i < 600; ++i) family.Child(file.Person("Kid /Family/"));
    WFindOrders orders(&file);
    EXPECT_EQ(WAdvancedFind(orders).MarriageRows(father).size(), std::size_t(WAdvancedFind::kMaxMarriageRows));
    WQuickFind quick(file);
    quick.Select(father);
    EXPECT_EQ(quick.SpouseItems().size(), std::size_t(WQuickFind::kMaxSpouseItems));
}

TEST(QuickFindKeys, StepsPagesAndOutOfRange)
{
    MemoryCollection file;
    for (int i = 0; i < 250; ++i) file.Person("A /B/");
    WQuickFind quick(file);
    EXPECT_EQ(quick.PageStep(), 2);
    const struct {
        const char* Edit;
        int Amount;
        int Selected;
    } steps[] = {
        {"7", 1, 8}, {"7", -1, 6}, {"7", 2, 9}, {"249", 2, 250}, {"", 1, 1}, {"1", -1, 1}, {"", -1, 1},
    };
    for (const auto& s : steps) {
        quick.Step(s.Edit, s.Amount);
        EXPECT_EQ(quick.Selected(), s.Selected) << s.Edit << " " << s.Amount;
    }
    quick.EditChanged("12");
    EXPECT_TRUE(quick.ControlsEnabled());
    quick.EditChanged("9999");
    EXPECT_FALSE(quick.ControlsEnabled());
    EXPECT_EQ(quick.Selected(), 12);  // the person shown stays
    quick.EditChanged("");
    EXPECT_FALSE(quick.ControlsEnabled());
    EXPECT_EQ(quick.Selected(), 0);
}

} // namespace
} // namespace kinloom
