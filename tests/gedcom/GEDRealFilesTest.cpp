// Every real file of the shared test data opens through the factory: the
// UTF-16 ones are refused with the Unicode message, all others load with the
// record counts the data's README lists, links that agree on both sides, and
// individuals and families that decode without a crash.
#include "gedcom/GEDCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSNote.h"
#include "readers/CollectionFactory.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace kinloom {
namespace {

namespace fs = std::filesystem;

struct ReadmeCounts {
    int individuals = 0;
    int families = 0;
};

// "| `large/royal92.ged` | 499666 | 3010/1422 | ANSEL | ..." rows of the README.
std::map<std::string, ReadmeCounts> CountsFromReadme()
{
    std::map<std::string, ReadmeCounts> counts;
    std::ifstream readme(test::TestDataPath("README.md"));
    const std::regex row(R"(^\| `([^`]+)` \| [0-9]+ \| ([0-9]+)/([0-9]+) \|)");
    std::string line;
    while (std::getline(readme, line)) {
        std::smatch m;
        if (std::regex_search(line, m, row)) counts[m[1]] = {std::stoi(m[2]), std::stoi(m[3])};
    }
    return counts;
}

bool IsGedcomName(const fs::path& path)
{
    std::string ext = path.extension().string();
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".ged";
}

// Every link of the tables points into range and is known from both sides.
void ExpectConsistentLinks(const WGEDCollection& c, const std::string& name)
{
    const WIndLinks& inds = *c.GetIndividualLinks();
    const WFamLinks& fams = *c.GetFamilyLinks();
    const int individuals = c.GetIndividualCount();
    const int families = c.GetMarriageCount();
    for (int f = 1; f <= families; ++f) {
        for (int spouse : {fams.GetHusband(f), fams.GetWife(f)}) {
            if (spouse == 0) continue;
            ASSERT_LE(spouse, individuals) << name;
            bool found = false;
            for (int n = 1; n <= inds.GetMarriageCount(spouse); ++n) found |= inds.GetMarriage(spouse, n) == f;
            EXPECT_TRUE(found) << name << " family " << f << " spouse " << spouse;
        }
        for (int n = 1; n <= fams.GetChildCount(f); ++n) {
            const int child = fams.GetChild(f, n);
            ASSERT_GE(child, 1) << name;
            ASSERT_LE(child, individuals) << name;
            bool found = false;
            for (int k = 1; k <= inds.GetParentFamilyCount(child); ++k) found |= inds.GetParentFamily(child, k) == f;
            EXPECT_TRUE(found) << name << " family " << f << " child " << child;
        }
    }
    for (int i = 1; i <= individuals; ++i) {
        for (int n = 1; n <= inds.GetParentFamilyCount(i); ++n) {
            const int f = inds.GetParentFamily(i, n);
            ASSERT_GE(f, 1) << name;
            ASSERT_LE(f, families) << name;
        }
        for (int n = 1; n <= inds.GetMarriageCount(i); ++n) {
            const int f = inds.GetMarriage(i, n);
            ASSERT_GE(f, 1) << name;
            ASSERT_LE(f, families) << name;
        }
    }
}

void DecodeEverything(const WABSCollection& c)
{
    for (int i = 1; i <= c.GetIndividualCount(); ++i) {
        std::unique_ptr<WABSIndividual> ind = c.GetIndividual(i);
        ASSERT_NE(ind, nullptr);
        const char sex = ind->GetSex();
        EXPECT_TRUE(sex == 'M' || sex == 'F' || sex == 'U') << int(sex);
        ind->GetDisplayName();
        ind->GetEventDatePlaceText(1, 1);
        ind->GetNoteText();
        ind->GetCitationsText();
        c.GetSummaryText(i);
    }
    for (int f = 1; f <= c.GetMarriageCount(); ++f) {
        std::unique_ptr<WABSMarriage> fam = c.GetMarriage(f);
        ASSERT_NE(fam, nullptr);
        fam->GetMarriageDatePlaceText();
        fam->GetNoteText();
    }
    for (int n = 1; n <= c.GetNoteCount(); ++n) EXPECT_NE(c.GetNote(n), nullptr);
}

TEST(GEDRealFiles, EveryFileOpensWithTheListedCounts)
{
    KINLOOM_REQUIRE_TESTDATA();
    const std::map<std::string, ReadmeCounts> readme = CountsFromReadme();
    ASSERT_GT(readme.size(), 50u);
    // Where the format rules read a file differently from a plain count of its INDI/FAM lines.
    const std::map<std::string, ReadmeCounts> byTheRules = {
        // Without a HEAD line the first record is the header and is not indexed.
        {"negative/cacack-missing-header.ged", {0, 0}},
    };
    // The GEDCOM 5.5.5 samples are not in the README's table; counted by hand
    // and keyed by file name alone (the names are unique in the folder tree).
    const std::map<std::string, ReadmeCounts> handCounted = {
        {"555SAMPLE.GED", {3, 2}},
        {"MINIMAL555.GED", {0, 0}},
        {"REMARR.GED", {3, 3}},
        {"SSMARR.GED", {2, 1}},
    };
    int opened = 0, refused = 0;
    for (const auto& entry : fs::recursive_directory_iterator(test::TestDataPath(""))) {
        if (!entry.is_regular_file() || !IsGedcomName(entry.path())) continue;
        const std::string path = entry.path().string();
        const std::string name = fs::relative(entry.path(), test::TestDataPath("")).generic_string();
        SCOPED_TRACE(name);
        WCreateResult created = CreateCollection(path);
        if (!created.Collection) {
            EXPECT_EQ(created.ErrorText, "Error: Cannot read unicode GEDCOM file\r" + path);
            EXPECT_NE(name.find("16"), std::string::npos) << "only the UTF-16 files are refused";
            ++refused;
            continue;
        }
        ASSERT_TRUE(created.Collection->Load(SilentProgress()));
        created.Collection->SortMarriages();
        ++opened;
        const std::string fileName = entry.path().filename().string();
        auto expected = byTheRules.count(name)       ? byTheRules.at(name)
                        : handCounted.count(fileName) ? handCounted.at(fileName)
                        : readme.count(name)          ? readme.at(name)
                                                      : ReadmeCounts{-1, -1};
        if (expected.individuals >= 0) {
            EXPECT_EQ(created.Collection->GetIndividualCount(), expected.individuals);
            EXPECT_EQ(created.Collection->GetMarriageCount(), expected.families);
        } else {
            ADD_FAILURE() << "not listed in the README";
        }
        const auto& ged = static_cast<const WGEDCollection&>(*created.Collection);
        ExpectConsistentLinks(ged, name);
        DecodeEverything(*created.Collection);
    }
    EXPECT_EQ(refused, 6);  // four gedcom7code UTF-16 files and the two 5.5.5 samples
    EXPECT_GT(opened, 60);
}

// The families whose first MARR line has a DATE among its direct children,
// counted by a plain walk over the file's lines: any line break, blanks and
// tabs anywhere around the level, identifier and tag.
int PlainCountOfDatedMarriages(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) bytes.erase(0, 3);
    int dated = 0;
    bool inFamily = false, marriageSeen = false, inMarriage = false, marriageDated = false;
    int marriageLevel = 0;
    auto endFamily = [&] {
        if (marriageDated) ++dated;
        inFamily = marriageSeen = inMarriage = marriageDated = false;
    };
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t stop = bytes.find_first_of("\r\n", pos);
        if (stop == std::string::npos) stop = bytes.size();
        std::istringstream line(bytes.substr(pos, stop - pos));
        pos = stop + 1;
        std::string levelText, tag;
        if (!(line >> levelText >> tag) || levelText.find_first_not_of("0123456789") != std::string::npos) continue;
        const int level = std::stoi(levelText.substr(0, 6));
        const bool ownXref = tag.size() > 1 && tag.front() == '@' && tag.back() == '@';
        if (ownXref && !(line >> tag)) tag.clear();
        if (level == 0) {
            endFamily();
            if (tag == "TRLR") break;
            inFamily = ownXref && tag == "FAM";
            continue;
        }
        if (!inFamily) continue;
        if (inMarriage && level <= marriageLevel) inMarriage = false;
        if (tag == "MARR" && !marriageSeen) {
            marriageSeen = inMarriage = true;
            marriageLevel = level;
        } else if (inMarriage && level == marriageLevel + 1 && tag == "DATE") {
            marriageDated = true;
        }
    }
    endFamily();
    return dated;
}

TEST(GEDRealFiles, EveryDatedMarriageOfEveryFileHasItsDate)
{
    KINLOOM_REQUIRE_TESTDATA();
    int files = 0, total = 0;
    for (const auto& entry : fs::recursive_directory_iterator(test::TestDataPath(""))) {
        if (!entry.is_regular_file() || !IsGedcomName(entry.path())) continue;
        WCreateResult created = CreateCollection(entry.path().string());
        if (!created.Collection) continue;  // the UTF-16 files
        const std::string name = fs::relative(entry.path(), test::TestDataPath("")).generic_string();
        ASSERT_TRUE(created.Collection->Load(SilentProgress())) << name;
        int withDate = 0;
        for (int f = 1; f <= created.Collection->GetMarriageCount(); ++f)
            withDate += created.Collection->GetMarriage(f)->GetMarriageDate() != nullptr;
        EXPECT_EQ(withDate, PlainCountOfDatedMarriages(entry.path())) << name;
        if (name == "large/gramps-example-export.ged") {
            EXPECT_EQ(withDate, 313);  // every MARR starts with TYPE
        }
        total += withDate;
        ++files;
    }
    EXPECT_GT(files, 60);
    EXPECT_GT(total, 1000);
}

TEST(GEDRealFiles, Royal92)
{
    KINLOOM_REQUIRE_TESTDATA();
    WCreateResult created = CreateCollection(test::TestDataPath("large/royal92.ged").string());
    ASSERT_NE(created.Collection, nullptr);
    ASSERT_TRUE(created.Collection->Load(SilentProgress()));
    const WABSCollection& c = *created.Collection;
    EXPECT_EQ(c.GetIndividualCount(), 3010);
    EXPECT_EQ(c.GetMarriageCount(), 1422);
    EXPECT_EQ(c.GetCharSet(), kCharSetANSEL);
    EXPECT_EQ(c.FindIndividual("I1"), 1);
    EXPECT_EQ(c.FindIndividual("I3010"), 3010);
    // Victoria (I1) married Albert (I2) in family F1, with nine children.
    EXPECT_EQ(c.GetSpouse(1, 1), 2);
    std::unique_ptr<WABSMarriage> f1 = c.GetMarriage(c.FindMarriage("F1"));
    ASSERT_NE(f1, nullptr);
    EXPECT_EQ(f1->GetChildCount(), 9);
    EXPECT_EQ(c.GetFather(f1->GetChild(1)), 2);
    EXPECT_EQ(c.GetMother(f1->GetChild(1)), 1);
}

TEST(GEDRealFiles, AnselMarksOnEveryLetterOfARealFile)
{
    // Each person of this file is named after the ANSEL mark it tests and was
    // born in a place spelt A..Z under that mark (died in a..z). Expected:
    // the letters with the combining mark, in Unicode's composed form, as
    // Python's unicodedata.normalize("NFC", ...) gives them.
    KINLOOM_REQUIRE_TESTDATA();
    WGEDCollection c(test::TestDataPath("encodings/gramps-ansel-lf.ged").string());
    ASSERT_TRUE(c.Load(SilentProgress()));
    ASSERT_EQ(c.GetCharSet(), kCharSetANSEL);
    const std::pair<const char*, const char*> births[] = {
        {"CHILD6", "ÁB́ĆD́ÉF́ǴH́ÍJ́ḰĹḾŃÓṔQ́ŔŚT́ÚV́ẂX́ÝŹ"},
        {"CHILD13", "ǍB̌ČĎĚF̌ǦȞǏJ̌ǨĽM̌ŇǑP̌Q̌ŘŠŤǓV̌W̌X̌Y̌Ž"},
        {"CHILD20", "A̧B̧ÇḐȨF̧ĢḨI̧J̧ĶĻM̧ŅO̧P̧Q̧ŖŞŢU̧V̧W̧X̧Y̧Z̧"},
    };
    for (const auto& [id, place] : births) {
        auto person = c.GetIndividual(c.FindIndividual(id));
        ASSERT_NE(person, nullptr) << id;
        EXPECT_EQ(person->GetEventPlaceText(kEventBirth, 1), place) << id;
    }
    EXPECT_EQ(c.GetIndividual(c.FindIndividual("CHILD13"))->GetFullName(true),
              "code: E9 (Unicode: caron, 030C) /hacek/");
}

TEST(GEDRealFiles, NegativeFilesGiveWhatTheFormatRulesSay)
{
    KINLOOM_REQUIRE_TESTDATA();
    auto load = [](const char* name) {
        WCreateResult created = CreateCollection(test::TestDataPath(name).string());
        EXPECT_NE(created.Collection, nullptr) << created.ErrorText;
        if (created.Collection) {
            EXPECT_TRUE(created.Collection->Load(SilentProgress()));
        }
        return std::move(created.Collection);
    };
    auto duplicate = load("negative/cacack-duplicate-xref.ged");
    EXPECT_EQ(duplicate->GetIndividualCount(), 3);
    EXPECT_EQ(duplicate->FindIndividual("I1"), 1);

    auto unterminated = load("negative/cacack-unterminated-xref.ged");
    EXPECT_EQ(unterminated->GetIndividualCount(), 0);

    auto html = load("negative/html-saved-as-ged.ged");
    EXPECT_EQ(html->GetIndividualCount(), 0);
    EXPECT_EQ(html->GetMarriageCount(), 0);

    auto dangling = load("negative/cacack-invalid-xref.ged");
    EXPECT_EQ(dangling->GetIndividualCount(), 1);
    std::unique_ptr<WABSIndividual> person = dangling->GetIndividual(1);
    EXPECT_EQ(person->GetParentFamilyCount(), 0);

    auto circular = load("negative/cacack-circular-reference.ged");
    EXPECT_EQ(circular->GetIndividualCount(), 3);
    // I1 is a child of F1, whose husband is I1 himself: the links say so and nothing loops.
    EXPECT_EQ(circular->GetFather(1), 1);
    EXPECT_EQ(circular->GetMother(1), 2);
    std::unique_ptr<WABSMarriage> f1 = circular->GetMarriage(1);
    ASSERT_EQ(f1->GetChildCount(), 2);
    EXPECT_EQ(f1->GetChild(1), 1);
    EXPECT_EQ(f1->GetChild(2), 3);
    EXPECT_FALSE(circular->GetSummaryText(1).empty());
}

} // namespace
} // namespace kinloom
