// Generated PAF 3, 4 and 5 files of one logical tree show every individual
// exactly as the GEDCOM file of that tree does, through kinloom-cli person
// (names, dates, places, ordinances, parents, spouses, children, notes and
// citations). GEDCOM identifiers (I4, F2) are written as the PAF RIN or MRIN
// (4, 2) before comparing; nothing else is changed.
#include "support/CliRun.h"
#include "PafTestFile.h"

#include "support/PafGedcomTwin.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace kinloom::test {
namespace {

using namespace kinloom::test::paf;

// kinloom-cli's standard output followed by its standard error, as one text.
CliRun RunCliMerged(const std::vector<std::string>& words)
{
    CliRun run = RunCliWords(words);
    run.Out += run.Err;
    return run;
}

// The sample tree, kept to what GEDCOM and every PAF layout can both say:
// no text-only dates, no second date beside a qualifier, no empty note lines,
// ordinances with a temple marked done after death (PAF 5 reads its temple
// mark from that byte), children and marriages already in date order (the
// GEDCOM reader orders marriages by date; both order children by birth).
PafTree TwinTree()
{
    PafTree t = SampleTree();
    t.notes[0].pieces[1] = "\xA9" "e Taylor) died in 1849.\rHe married again in 1850.";
    PafPerson& william = t.people[3];
    william.baptism.date = PafDate::Day(1955, 6);
    william.baptism.doneAfterDeath = true;
    william.endowment.doneAfterDeath = false;
    t.families[0].sealing.doneAfterDeath = true;
    std::swap(t.families[3].children[0], t.families[3].children[1]);  // Thomas (1870), then Emma (1872)
    // A second generation of marriages and a person with two parent families' worth of links.
    PafPerson extra;
    extra.sex = 'M';
    extra.given = "Arthur";
    extra.surname = "Smith";
    extra.birth = {PafDate::Day(1895, 8, 30, PafQualifier::Estimated), {"Halifax", "", "", ""}, {}, 0};
    extra.note = 3;
    t.people.push_back(extra);  // RIN 12
    PafFamily f5;
    f5.husband = 9;
    f5.wife = 0;
    f5.children = {{12, {}}};
    f5.marriage.date = PafDate::Day(1894, 5, 1);
    t.families.push_back(f5);  // MRIN 5
    return t;
}

std::string WithPafIdentifiers(const std::string& gedcomOutput)
{
    static const std::regex xref(R"(\[[IF](\d+)\])");
    return std::regex_replace(gedcomOutput, xref, "[$1]");
}

class PafTwin : public ::testing::TestWithParam<int> {};

TEST_P(PafTwin, EveryIndividualShowsAsInTheGedcomTwin)
{
    const int v = GetParam();
    const PafTree tree = TwinTree();
    TempFile paf(WritePaf(tree, v), ".paf");
    TempFile ged(WriteGedcomTwin(tree, v), ".ged");

    int live = 0;
    for (const PafPerson& p : tree.people) live += p.deleted ? 0 : 1;
    ASSERT_EQ(live, 10);
    for (int n = 1; n <= live; ++n) {
        const std::string id = "#" + std::to_string(n);
        const CliRun fromPaf = RunCliMerged({"person", paf.Path(), id});
        const CliRun fromGed = RunCliMerged({"person", ged.Path(), id});
        ASSERT_EQ(fromPaf.Exit, 0) << fromPaf.Out;
        ASSERT_EQ(fromGed.Exit, 0) << fromGed.Out;
        EXPECT_EQ(fromPaf.Out, WithPafIdentifiers(fromGed.Out)) << "individual " << id << " of PAF " << v / 100;
    }
    // The PAF identifier is the RIN: RIN 12 is the tenth live individual.
    EXPECT_EQ(RunCliMerged({"person", paf.Path(), "12"}).Out, RunCliMerged({"person", paf.Path(), "#10"}).Out);
    const CliRun deleted = RunCliMerged({"person", paf.Path(), "6"});
    EXPECT_EQ(deleted.Exit, 1);
    EXPECT_EQ(deleted.Out, "kinloom-cli: no individual with the identifier \"6\"\n");
}

TEST_P(PafTwin, TheTwinHoldsWhatTheComparisonRestsOn)
{
    // Guards the comparison above against a twin that says nothing: the
    // outputs it is compared with carry the tree's facts.
    const int v = GetParam();
    TempFile ged(WriteGedcomTwin(TwinTree(), v), ".ged");
    const std::string john = RunCliMerged({"person", ged.Path(), "I1"}).Out;
    for (const char* fact : {"John Henry /Smith/ Sr\n", "Birth: 15 Mar 1820, Leeds, Yorkshire, England",
                             "Christening: 1820/1821", "spouse Zo\xC3\xAB /Brown/ [I3]", "Child: George /Smith/ [I7]",
                             "n\xC3\xA9" "e Taylor", "1) HO 107/2319 f. 12"})
        EXPECT_NE(john.find(fact), std::string::npos) << fact << "\n" << john;
    const std::string thomas = RunCliMerged({"person", ged.Path(), "I9"}).Out;
    EXPECT_EQ(thomas.find("Occupation: 5 Apr 1891") != std::string::npos, v != 300) << thomas;
    EXPECT_NE(RunCliMerged({"person", ged.Path(), "I10"}).Out.find("Sealing to parents: BIC"), std::string::npos);
}

TEST_P(PafTwin, InfoShowsTheLayoutAsTheFileType)
{
    const int v = GetParam();
    TempFile paf(WritePaf(TwinTree(), v), ".paf");
    const CliRun info = RunCliMerged({"info", paf.Path()});
    ASSERT_EQ(info.Exit, 0) << info.Out;
    const std::string layout = "PAF " + std::to_string(v / 100);
    for (const std::string& line : {"File type: " + layout + "\n", std::string("Individuals: 10\n"),
                                   std::string("Families: 5\n"), std::string("Notes: 4\n"),
                                   std::string("Sources: 2\n"), std::string("Deleted Individuals: 2\n")})
        EXPECT_NE(info.Out.find(line), std::string::npos) << line << info.Out;
    const CliRun json = RunCliMerged({"info", paf.Path(), "--format", "json"});
    EXPECT_NE(json.Out.find("\"fileType\":\"" + layout + "\""), std::string::npos) << json.Out;
    // A damaged file: the one message, exit 1.
    TempFile cut(WritePaf(TwinTree(), v).substr(0, 5000), ".paf");
    const CliRun damaged = RunCliMerged({"info", cut.Path()});
    EXPECT_EQ(damaged.Exit, 1);
    EXPECT_EQ(damaged.Out, "Invalid " + layout + " File\n");
}

INSTANTIATE_TEST_SUITE_P(, PafTwin, ::testing::ValuesIn(kPafVersions),
                         [](const auto& info) { return "PAF" + std::to_string(info.param / 100); });

TEST(PafGedcomTwin, DatesAsGedcomTexts)
{
    EXPECT_EQ(GedcomDate(PafDate::Day(1820, 3, 15, PafQualifier::About)), "ABT 15 MAR 1820");
    EXPECT_EQ(GedcomDate(PafDate::Between(1820, 1821)), "1820/1821");
    EXPECT_EQ(GedcomDate(PafDate::Day(1900, 12)), "DEC 1900");
    EXPECT_EQ(GedcomDate(PafDate::Status("INFANT")), "INFANT");
    EXPECT_EQ(GedcomDate(PafDate::Text("JUN 1955")), "JUN 1955");
    EXPECT_EQ(GedcomDate(PafDate{}), "");
}

} // namespace
} // namespace kinloom::test
