// The pedigree report: one chart as a single sheet; with cascading sheets a
// continuation chart for every last-generation person with parents, and
// references instead of repeats for people printed before.
#include "ReportTestSupport.h"
#include "support/MemoryCollection.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace kinloom::test {
namespace {

// The cells' texts of a chart.
std::vector<std::string> Texts(const WReportBand& band)
{
    std::vector<std::string> texts;
    for (const WReportCell& cell : band.Cells) texts.push_back(cell.Text);
    return texts;
}

bool Has(const std::vector<std::string>& texts, const std::string& text)
{
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// The texts that follow the first cell holding `text`.
std::vector<std::string> After(const std::vector<std::string>& texts, const std::string& text, std::size_t count)
{
    auto it = std::find(texts.begin(), texts.end(), text);
    if (it == texts.end()) return {};
    ++it;
    std::vector<std::string> result;
    for (; it != texts.end() && result.size() < count; ++it) result.push_back(*it);
    return result;
}

std::string Quoted(int at, int on)
{
    return "No. 1 on this chart is the same as no. " + std::to_string(at) + " on chart no. " + std::to_string(on);
}

class PedigreeReportTest : public ::testing::Test {
protected:
    // A father and a mother for the child, married, named after the child.
    int AddParents(int child, const std::string& tag)
    {
        const int father = file.Person("F" + tag + " /Line/").Male();
        const int mother = file.Person("M" + tag + " /Line/").Female();
        return file.Family(father, mother).Married("1 JAN 18" + std::to_string(10 + static_cast<int>(tag.size())),
                                                   "Town " + tag).Child(child);
    }

    // Positions 1..15 of the subject's chart, built the way the chart numbers them.
    void FourGenerations(int subject)
    {
        position.assign(32, 0);
        position[1] = subject;
        for (int p = 1; p <= 7; ++p) {
            AddParents(position[p], std::to_string(p));
            position[2 * p] = file.GetFather(position[p]);
            position[2 * p + 1] = file.GetMother(position[p]);
        }
    }

    std::vector<WReportBand> Report(int subject, bool cascading, int marriage = 0, bool lds = false)
    {
        WReportRequest request;
        request.Kind = WReportKind::Pedigree;
        request.Collection = &file;
        request.Individual = subject;
        request.Cascading = cascading;
        request.Marriage = marriage;
        request.UseLDS = lds;
        auto report = CreateReport(request);
        EXPECT_EQ(report->Title(), "");
        return AllBands(*report);
    }

    MemoryCollection file;
    std::vector<int> position;
};

TEST_F(PedigreeReportTest, EightGreatGrandparentsWithParentsGiveNineCharts)
{
    const int subject = file.Person("Sam /Line/").Male().Born("2 FEB 1900", "York").Ordinance(7, "1910")
                            .Ordinance(9, "1911");
    const int wife = file.Person("Wendy /Wed/").Female();
    file.Family(subject, wife).Married("3 MAR 1925", "Hull");
    FourGenerations(subject);
    for (int p = 8; p <= 15; ++p) AddParents(position[p], "g" + std::to_string(p));

    const auto charts = Report(subject, true, 1, true);
    ASSERT_EQ(charts.size(), 9u);
    for (const auto& chart : charts) {
        EXPECT_EQ(chart.Kind, WReportBandKind::Chart);
        EXPECT_TRUE(chart.NewPage);
        EXPECT_LE(chart.Height, kReportHeight);
    }
    const auto first = Texts(charts[0]);
    EXPECT_EQ(first[0], "Pedigree Chart");
    EXPECT_EQ(After(first, "Chart No.", 1), std::vector<std::string>{"1"});
    EXPECT_TRUE(Has(first, "Completed Ordinances:"));
    EXPECT_TRUE(Has(first, "Sealed to Spouse"));
    // The subject: fields, the chosen marriage and its spouse.
    EXPECT_EQ(After(first, "Sam /Line/", 13),
              (std::vector<std::string>{"B:", "2 Feb 1900", "P:", "York", "D:", "", "P:", "", "M:", "3 Mar 1925", "P:",
                                        "Hull", "B P "}));
    EXPECT_EQ(After(first, "(Spouse of #1)", 1), std::vector<std::string>{"Wendy /Wed/"});
    // Every position is filled; the last generation continues on charts 2..9.
    for (int p = 2; p <= 15; ++p) EXPECT_TRUE(Has(first, file.GetIndividualName(position[p]))) << p;
    for (int p = 8; p <= 15; ++p) {
        const auto after = After(first, file.GetIndividualName(position[p]), 16);
        ASSERT_FALSE(after.empty());
        EXPECT_TRUE(Has(after, std::to_string(p - 6))) << p;
    }
    // Chart k continues the person at position k + 6 of chart 1.
    for (int k = 2; k <= 9; ++k) {
        const auto texts = Texts(charts[k - 1]);
        EXPECT_EQ(After(texts, "Chart No.", 1), std::vector<std::string>{std::to_string(k)});
        EXPECT_TRUE(Has(texts, Quoted(k + 6, 1))) << k;
        EXPECT_TRUE(Has(texts, file.GetIndividualName(position[k + 6]))) << k;
        EXPECT_TRUE(Has(texts, file.GetIndividualName(file.GetFather(position[k + 6])))) << k;
        EXPECT_FALSE(Has(texts, "    Already printed.")) << k;
    }
    // Even positions of the last generation show their couple's marriage on
    // the continuation chart too: the spouse is the other position.
    EXPECT_EQ(After(Texts(charts[1]), "(Spouse of #1)", 1),
              std::vector<std::string>{file.GetIndividualName(position[9])});

    // A single sheet is the first chart alone, without chart numbers.
    const auto single = Report(subject, false, 1, true);
    ASSERT_EQ(single.size(), 1u);
    EXPECT_FALSE(Has(Texts(single[0]), "Chart No."));
}

TEST_F(PedigreeReportTest, PeoplePrintedBeforeAreReferencedAndNotContinued)
{
    // The two grandfathers are brothers: great-grandparents 8/9 and 12/13
    // are the same couple.
    const int subject = file.Person("Sue /Line/").Female();
    const int father = file.Person("Fred /Line/").Male();
    const int mother = file.Person("Mona /Kin/").Female();
    file.Family(father, mother).Child(subject);
    const int gf1 = file.Person("Gus /Line/").Male();
    const int gm1 = file.Person("Gwen /Line/").Female();
    const int gf2 = file.Person("Gil /Kin/").Male();
    const int gm2 = file.Person("Gail /Kin/").Female();
    file.Family(gf1, gm1).Child(father);
    file.Family(gf2, gm2).Child(mother);
    const int x = file.Person("Xavier /Line/").Male();
    const int y = file.Person("Yvonne /Line/").Female();
    file.Family(x, y).Children({gf1, gf2});
    AddParents(gm1, "gm1");
    AddParents(gm2, "gm2");
    AddParents(x, "x");
    AddParents(y, "y");
    const auto charts = Report(subject, true);
    // Continued: 8 (x), 9 (y), 10, 11 (Gwen's parents, who have no parents:
    // not continued), 14, 15 (Gail's parents, none either). Only x and y.
    ASSERT_EQ(charts.size(), 3u);
    const auto first = Texts(charts[0]);
    // Xavier printed at 8, Yvonne at 9; at 12 and 13 they are references.
    const auto xs = std::count(first.begin(), first.end(), "Xavier /Line/");
    EXPECT_EQ(xs, 2);
    auto second = std::find(std::find(first.begin(), first.end(), "Xavier /Line/") + 1, first.end(),
                            "Xavier /Line/");
    ASSERT_NE(second, first.end());
    EXPECT_EQ(*(second + 1), "    Already printed.");
    EXPECT_EQ(*(second + 2), "    See #8 on Page 1");
    auto secondY = std::find(std::find(first.begin(), first.end(), "Yvonne /Line/") + 1, first.end(),
                             "Yvonne /Line/");
    ASSERT_NE(secondY, first.end());
    EXPECT_EQ(*(secondY + 2), "    See #9 on Page 1");
    EXPECT_TRUE(Has(Texts(charts[1]), Quoted(8, 1)));
    EXPECT_TRUE(Has(Texts(charts[2]), Quoted(9, 1)));
}

TEST_F(PedigreeReportTest, OwnAncestorLoopsEndWithReferences)
{
    // A damaged file: a line of 40 generations whose top is the father of
    // its own bottom.
    std::vector<int> line;
    for (int i = 0; i < 40; ++i) line.push_back(file.Person("Gen" + std::to_string(i) + " /Loop/").Male());
    for (int i = 0; i < 40; ++i) file.Family(line[(i + 1) % 40], 0).Child(line[i]);

    const auto charts = Report(line[0], true);
    ASSERT_FALSE(charts.empty());
    EXPECT_LE(charts.size(), 40u);
    // The loop closes: someone on the last chart is a reference to chart 1.
    bool referenced = false;
    for (const auto& chart : charts)
        for (const auto& text : Texts(chart))
            if (text == "    See #1 on Page 1") referenced = true;
    EXPECT_TRUE(referenced);

    // A person who is their own father, on a single sheet and cascading.
    const int self = file.Person("Ouro /Boros/").Male();
    file.Family(self, 0).Child(self);
    for (bool cascading : {false, true}) {
        const auto own = Report(self, cascading);
        ASSERT_EQ(own.size(), 1u);
        const auto texts = Texts(own[0]);
        EXPECT_EQ(After(texts, "Ouro /Boros/", 30).size(), 30u);
        EXPECT_TRUE(Has(texts, "    See #1 on Page 1"));
    }
}

}  // namespace
}  // namespace kinloom::test
