// The 68 attribute kinds on a small GEDCOM file: a golden table of cell texts
// for five individuals under the default display settings, the cells another
// settings profile changes, the kinds that depend on the row's marriage, the
// catalogue, and the text keys (accents, case, Soundex).
#include "analysis/Attrib.h"
#include "text/TextKeys.h"
#include "gedcom/GEDCollection.h"
#include "model/Progress.h"
#include "support/MemoryCollection.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::TempFile;

// Three generations: George (I6) and Ellen (I7) are John's parents; John (I1)
// and Mary (I2) have Elise (I3) and Tom (I9); William (I4) married the
// unnamed I5 and then Zoe (I8). Mary has only an LDS baptism without a
// temple, Elise only a christening and a burial, William only a birth year.
constexpr const char* kFamilyFile =
    "0 HEAD\r\n1 SOUR TEST\r\n1 CHAR ANSI\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n2 NPFX Dr.\r\n2 NSFX Jr.\r\n1 SEX M\r\n1 REFN 42\r\n"
    "1 AFN 1234-567\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n2 PLAC Leeds, Yorkshire\r\n1 DEAT\r\n"
    "2 DATE 15 MAR 1970\r\n2 PLAC York\r\n1 OCCU Carpenter\r\n1 ENDL\r\n2 DATE 5 MAY 1950\r\n"
    "2 TEMP SLAKE\r\n1 NOTE First line\r\n2 CONT second line\r\n1 FAMS @F1@\r\n1 FAMC @F2@\r\n"
    "1 CHAN\r\n2 DATE 2 FEB 2001\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE ABT 1902\r\n1 BAPL\r\n"
    "2 DATE 1 JAN 1910\r\n1 FAMS @F1@\r\n"
    "0 @I3@ INDI\r\n1 NAME \xC9lise Ann /Smith/\r\n1 SEX F\r\n1 CHR\r\n2 DATE 12 MAR 1930\r\n"
    "2 PLAC Leeds\r\n1 BURI\r\n2 DATE 1 JAN 2000\r\n2 PLAC Leeds Cemetery\r\n1 SLGC\r\n"
    "2 DATE 3 APR 1980\r\n2 TEMP LOGAN\r\n1 FAMC @F1@\r\n"
    "0 @I4@ INDI\r\n1 NAME William /Brown/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 1950\r\n1 FAMS @F3@\r\n"
    "1 FAMS @F4@\r\n"
    "0 @I5@ INDI\r\n1 FAMS @F3@\r\n"
    "0 @I6@ INDI\r\n1 NAME George /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE ABT 1870\r\n1 FAMS @F2@\r\n"
    "0 @I7@ INDI\r\n1 NAME Ellen /Dubois/\r\n1 SEX F\r\n1 BIRT\r\n2 DATE 1700\r\n1 FAMS @F2@\r\n"
    "0 @I8@ INDI\r\n1 NAME Zoe /Lee/\r\n1 SEX F\r\n1 FAMS @F4@\r\n"
    "0 @I9@ INDI\r\n1 NAME Tom /Smith/\r\n1 SEX M\r\n1 FAMC @F1@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I9@\r\n1 MARR\r\n"
    "2 DATE 12 MAY 1925\r\n2 PLAC York\r\n1 SLGS\r\n2 DATE 1 JUN 1960\r\n2 TEMP LOGAN\r\n"
    "0 @F2@ FAM\r\n1 HUSB @I6@\r\n1 WIFE @I7@\r\n1 CHIL @I1@\r\n"
    "0 @F3@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I5@\r\n1 MARR\r\n2 DATE 1975\r\n"
    "0 @F4@ FAM\r\n1 HUSB @I4@\r\n1 WIFE @I8@\r\n1 MARR\r\n2 DATE 1990\r\n2 PLAC Paris\r\n"
    "0 TRLR\r\n";

constexpr int kTom = 9;  // the reference individual of the relationship kinds

const WFixedClock& Today()
{
    static const WFixedClock clock({2024, 6, 1});
    return clock;
}

WModelOptions DefaultProfile()
{
    WModelOptions options;
    options.Clock = &Today();
    return options;
}

// Surnames in capitals without slashes, no titles, no christening or burial
// stand-ins for ages, and "(index)" after display names.
WModelOptions SecondProfile()
{
    WModelOptions options = DefaultProfile();
    options.SurnameSlashes = false;
    options.SurnameUpperCase = true;
    options.ShowNamePrefixSuffix = false;
    options.AgesFromChristeningBurial = false;
    options.IdentifierSuffixKind = 2;
    return options;
}

class FamilyFile {
public:
    explicit FamilyFile(const WModelOptions& options) : file_(kFamilyFile), collection_(file_.Path(), options)
    {
        loaded_ = collection_.Load(SilentProgress());
        collection_.SortMarriages();
    }
    WGEDCollection& Collection() { return collection_; }
    bool Loaded() const { return loaded_; }

private:
    TempFile file_;
    WGEDCollection collection_;
    bool loaded_ = false;
};

using Cells = std::array<std::string, 5>;  // individuals I1..I5

// Cell texts of every kind for I1..I5, default settings, reference Tom.
const std::map<int, Cells>& DefaultTable()
{
    static const std::map<int, Cells> table = {
        {1, {"1", "2", "3", "4", "5"}},  // Index
        {2, {"I1", "I2", "I3", "I4", "I5"}},  // REF
        {3, {"1234-567", "", "", "", ""}},  // AFN
        {4, {"Smith", "Jones", "Smith", "Brown", ""}},  // Surname
        {5, {"John", "Mary", "Élise Ann", "William", ""}},  // Given
        {6, {"Dr. John /Smith/ Jr.", "Mary /Jones/", "Élise Ann /Smith/", "William /Brown/", ""}},  // Full Name
        {7, {"Smith, John", "Jones, Mary", "Smith, Élise Ann", "Brown, William", ""}},  // Surname, Given
        {8, {"First line second line", "", "", "", ""}},  // Note
        {9, {"M", "F", "F", "M", "U"}},  // Sex
        {10, {"1 Jan 1900", "Abt 1902", "", "1950", ""}},  // Birth Date
        {11, {"Leeds, Yorkshire", "", "", "", ""}},  // Birth Place
        {12, {"", "", "12 Mar 1930", "", ""}},  // Christening Date
        {13, {"", "", "Leeds", "", ""}},  // Christening Place
        {14, {"15 Mar 1970", "", "", "", ""}},  // Death Date
        {15, {"York", "", "", "", ""}},  // Death Place
        {16, {"", "", "1 Jan 2000", "", ""}},  // Burial Date
        {17, {"", "", "Leeds Cemetery", "", ""}},  // Burial Place
        {18, {"George /Smith/", "(S)-Dr. John /Smith/ Jr.", "Dr. John /Smith/ Jr.", "(S)-", "(S)-William /Brown/"}},  // Father/Mother(M)/Spouse(S)
        {19, {"70", "", "[69]", "~74?", ""}},  // Age
        {20, {"25", "~23", "", "~25", ""}},  // Married Age
        {21, {"Yes", "No", "No", "No", "No"}},  // Has a Note
        {22, {"No", "No", "No", "No", "No"}},  // Has a Source
        {23, {"Yes", "No", "No", "No", "No"}},  // Has Events
        {24, {"1", "1", "0", "2", "1"}},  // Number of Marriages
        {25, {"2", "0", "2", "0", "0"}},  // Number of Parents
        {26, {"2", "2", "0", "0", "0"}},  // Number of Children
        {27, {"2", "0", "4", "0", "0"}},  // Number of Ancestors
        {28, {"2", "2", "0", "0", "0"}},  // Number of Descendants
        {29, {"-\tE\t-\tS", "B\t-\t-\tS", "-\t-\tP\t-", "-\t-\t-\t-", "-\t-\t-\t-"}},  // LDS Information
        {30, {"", "1 Jan 1910", "", "", ""}},  // LDS Baptism
        {31, {"", "", "", "", ""}},  // LDS Baptism Temple
        {32, {"5 May 1950", "", "", "", ""}},  // LDS Endowment
        {33, {"SLAKE", "", "", "", ""}},  // LDS Endowment Temple
        {34, {"", "", "3 Apr 1980", "", ""}},  // LDS Sealed to Parents
        {35, {"", "", "LOGAN", "", ""}},  // LDS Sealed to Parents Temple
        {36, {"1 Jun 1960", "1 Jun 1960", "", "", ""}},  // LDS Sealed to Spouse
        {37, {"LOGAN", "LOGAN", "", "", ""}},  // LDS Sealed to Spouse Temple
        {38, {"Father", "Mother", "Sister", "", ""}},  // Relationship
        {39, {"", "", "Dr. John /Smith/ Jr. [I1]", "", ""}},  // Common Ancestor
        {40, {"No", "No", "No", "Yes", "No"}},  // Alive
        {41, {"York", "York", "", "", ""}},  // Marriage Place
        {42, {"12 May 1925", "12 May 1925", "", "1975", "1975"}},  // Marriage Date
        {43, {"George /Smith/", "", "Dr. John /Smith/ Jr.", "", ""}},  // Father
        {44, {"Ellen /Dubois/", "", "Mary /Jones/", "", ""}},  // Mother
        {45, {"Mary /Jones/", "Dr. John /Smith/ Jr.", "", "", "William /Brown/"}},  // Spouse
        {46, {"S530", "J520", "S530", "B650", ""}},  // Surname Soundex
        {47, {"J500", "M600", "E420", "W450", ""}},  // Given Name Soundex
        {48, {"42", "", "", "", ""}},  // Custom ID
        {49, {"Smith, George", "", "Smith, John", "", ""}},  // Father (Last, First)
        {50, {"Dubois, Ellen", "", "Jones, Mary", "", ""}},  // Mother (Last, First)
        {51, {"Jones, Mary", "Smith, John", "", ", ", "Brown, William"}},  // Spouse (Last, First)
        {52, {"", "", "Smith, John", "", ""}},  // Common Ancestor (Last, First)
        {53, {"Smith, George", "(S)-Smith, John", "Smith, John", "(S)-, ", "(S)-Brown, William"}},  // Father/Mother(M)/Spouse(S) (Last, First)
        {54, {"", "", "", "", ""}},  // Create Date
        {55, {"2 Feb 2001", "", "", "", ""}},  // Modify Date
        {56, {"Mary /Jones/", "Dr. John /Smith/ Jr.", "(F)-Dr. John /Smith/ Jr.", "", "William /Brown/"}},  // Spouse/Father(F)/Mother(M) (First, Last)
        {57, {"Jones, Mary", "Smith, John", "(F)-Smith, John", ", ", "Brown, William"}},  // Spouse/Father(F)/Mother(M) (Last, First)
        {58, {"1", "1", "1", "2", "2"}},  // Island Number
        {59, {"~30", "", "[30]", "", ""}},  // Father's age at birth
        {60, {"", "", "[~28]", "", ""}},  // Mother's age at birth
        {61, {"1", "0", "2", "0", "0"}},  // Largest Ancestor Generation
        {62, {"1", "1", "0", "1", "1"}},  // Largest Descendant Generation
        {63, {"1.00", "0.00", "1.50", "0.00", "0.00"}},  // Average Ancestor Generations
        {64, {"1.00", "1.00", "0.00", "0.00", "0.00"}},  // Average Descendant Generations
        {65, {"1 Jan 1900", "Abt 1902", "[12 Mar 1930]", "1950", ""}},  // Birth/[Christening] Date
        {66, {"Leeds, Yorkshire", "", "[Leeds]", "", ""}},  // Birth/[Christening] Place
        {67, {"15 Mar 1970", "", "[1 Jan 2000]", "", ""}},  // Death/[Burial] Date
        {68, {"York", "", "[Leeds Cemetery]", "", ""}},  // Death/[Burial] Place
    };
    return table;
}

// The cells the second profile changes; every other cell is as above.
const std::map<int, Cells>& SecondProfileChanges()
{
    static const std::map<int, Cells> table = {
        {4, {"SMITH", "JONES", "SMITH", "BROWN", ""}},  // Surname
        {6, {"John SMITH", "Mary JONES", "Élise Ann SMITH", "William BROWN", ""}},  // Full Name
        {7, {"SMITH, John", "JONES, Mary", "SMITH, Élise Ann", "BROWN, William", ""}},  // Surname, Given
        {18, {"George SMITH", "(S)-John SMITH", "John SMITH", "(S)-", "(S)-William BROWN"}},  // Father/Mother(M)/Spouse(S)
        {19, {"70", "", "", "~74?", ""}},  // Age
        {39, {"", "", "John SMITH (1)", "", ""}},  // Common Ancestor
        {43, {"George SMITH", "", "John SMITH", "", ""}},  // Father
        {44, {"Ellen DUBOIS", "", "Mary JONES", "", ""}},  // Mother
        {45, {"Mary JONES", "John SMITH", "", "", "William BROWN"}},  // Spouse
        {49, {"SMITH, George", "", "SMITH, John", "", ""}},  // Father (Last, First)
        {50, {"DUBOIS, Ellen", "", "JONES, Mary", "", ""}},  // Mother (Last, First)
        {51, {"JONES, Mary", "SMITH, John", "", ", ", "BROWN, William"}},  // Spouse (Last, First)
        {52, {"", "", "SMITH, John", "", ""}},  // Common Ancestor (Last, First)
        {53, {"SMITH, George", "(S)-SMITH, John", "SMITH, John", "(S)-, ", "(S)-BROWN, William"}},  // Father/Mother(M)/Spouse(S) (Last, First)
        {56, {"Mary JONES", "John SMITH", "(F)-John SMITH", "", "William BROWN"}},  // Spouse/Father(F)/Mother(M) (First, Last)
        {57, {"JONES, Mary", "SMITH, John", "(F)-SMITH, John", ", ", "BROWN, William"}},  // Spouse/Father(F)/Mother(M) (Last, First)
        {59, {"~30", "", "", "", ""}},  // Father's age at birth
        {60, {"", "", "", "", ""}},  // Mother's age at birth
    };
    return table;
}

std::map<int, Cells> CellsOf(WABSCollection& collection)
{
    std::map<int, Cells> cells;
    for (int kind = 1; kind <= kAttribKindCount; ++kind) {
        auto attribute = CreateAttribute(kind, &collection);
        if (!attribute) continue;
        attribute->SetReferenceIndividual(kTom);
        for (int ind = 1; ind <= 5; ++ind) cells[kind][ind - 1] = attribute->GetValueText(ind, 1);
    }
    return cells;
}

void ExpectTable(const std::map<int, Cells>& actual, const std::map<int, Cells>& expected)
{
    ASSERT_EQ(expected.size(), std::size_t(kAttribKindCount));
    for (const auto& [kind, row] : expected) {
        ASSERT_TRUE(actual.count(kind)) << "kind " << kind << " has no attribute";
        for (int i = 0; i < 5; ++i)
            EXPECT_EQ(actual.at(kind)[i], row[i]) << "kind " << kind << " (" << GetKindTitle(kind, true, nullptr)
                                                  << "), individual I" << i + 1;
    }
}

TEST(AttribGoldenTable, EveryKindUnderTheDefaultSettings)
{
    FamilyFile file(DefaultProfile());
    ASSERT_TRUE(file.Loaded());
    ExpectTable(CellsOf(file.Collection()), DefaultTable());
}

TEST(AttribGoldenTable, EveryKindUnderTheSecondProfile)
{
    FamilyFile file(SecondProfile());
    ASSERT_TRUE(file.Loaded());
    std::map<int, Cells> expected = DefaultTable();
    for (const auto& [kind, row] : SecondProfileChanges()) expected[kind] = row;
    ExpectTable(CellsOf(file.Collection()), expected);
}

// Kinds that follow the row's marriage (the descendants list passes its
// number) and the ones that must not.
TEST(AttribSubIndex, KindsFollowTheRowsMarriage)
{
    FamilyFile file(DefaultProfile());
    ASSERT_TRUE(file.Loaded());
    struct Case {
        int Kind, Individual, SubIndex;
        const char* Text;
    };
    const Case cases[] = {
        {18, 4, 2, "(S)-Zoe /Lee/"},   // no parents: the spouse of the row's marriage
        {53, 4, 2, "(S)-Lee, Zoe"},
        {56, 4, 2, "Zoe /Lee/"},
        {45, 4, 2, "Zoe /Lee/"},
        {51, 4, 2, "Lee, Zoe"},
        {45, 4, 0, ""},                 // sub-index 0 reads as marriage 1: I5 has no name
        {51, 4, 0, ", "},
        {41, 4, 2, "Paris"},
        {42, 4, 2, "1990"},
        {42, 4, 3, ""},                 // beyond the individual's marriages
        {20, 4, 2, "~40"},
        {20, 4, 3, ""},
        {36, 1, 0, ""},                 // the sealing to spouse needs a real marriage number
        {37, 1, 0, ""},
        {36, 1, 1, "1 Jun 1960"},
        {43, 1, 2, "George /Smith/"},   // the father does not depend on the row
        {10, 1, 2, "1 Jan 1900"},
    };
    for (const Case& c : cases) {
        auto attribute = CreateAttribute(c.Kind, &file.Collection());
        EXPECT_EQ(attribute->GetValueText(c.Individual, c.SubIndex), c.Text)
            << "kind " << c.Kind << ", I" << c.Individual << ", sub-index " << c.SubIndex;
    }
}

TEST(AttribSubIndex, SubstituteDatesSortByTheirDate)
{
    FamilyFile file(DefaultProfile());
    ASSERT_TRUE(file.Loaded());
    auto birth = CreateAttribute(65, &file.Collection());
    auto death = CreateAttribute(67, &file.Collection());
    EXPECT_EQ(birth->GetValueText(3, 1), "[12 Mar 1930]");
    EXPECT_EQ(birth->GetSortText(3), "12 Mar 1930");
    EXPECT_EQ(death->GetSortText(3), "1 Jan 2000");
    EXPECT_EQ(birth->GetSortText(1), "1 Jan 1900");
    // Only the bracket substitutes lose their first and last characters.
    EXPECT_EQ(CreateAttribute(10, &file.Collection())->GetSortText(2), "Abt 1902");
}

// Without a collection every kind is empty, except "No" (40) and "0" (58);
// an index outside the file is empty for every kind, "No" for 40.
TEST(AttribMissing, NullCollectionAndUnknownIndividual)
{
    FamilyFile file(DefaultProfile());
    ASSERT_TRUE(file.Loaded());
    for (int kind = 1; kind <= kAttribKindCount; ++kind) {
        auto detached = CreateAttribute(kind, nullptr);
        ASSERT_NE(detached, nullptr);
        detached->SetReferenceIndividual(1);
        const std::string none = kind == 40 ? "No" : kind == 58 ? "0" : "";
        EXPECT_EQ(detached->GetValueText(1, 1), none) << "kind " << kind;
        EXPECT_EQ(detached->GetIntValue(1), 0) << "kind " << kind;
        EXPECT_EQ(detached->GetFloatValue(1), 0.0L) << "kind " << kind;

        auto attached = CreateAttribute(kind, &file.Collection());
        attached->SetReferenceIndividual(1);
        for (int ind : {0, 10, -1})
            EXPECT_EQ(attached->GetValueText(ind, 1), kind == 40 ? "No" : "") << "kind " << kind << ", index " << ind;
    }
}

TEST(AttribCatalogue, FactoryTypesTitlesAndWidths)
{
    EXPECT_EQ(CreateAttribute(0, nullptr), nullptr);
    EXPECT_EQ(CreateAttribute(69, nullptr), nullptr);

    std::set<int> types[8];
    for (int kind = 1; kind <= kAttribKindCount; ++kind) {
        auto attribute = CreateAttribute(kind, nullptr);
        ASSERT_NE(attribute, nullptr);
        EXPECT_EQ(attribute->GetKind(), kind);
        types[attribute->GetValueType()].insert(kind);
        EXPECT_EQ(attribute->GetTabStops() != nullptr, kind == 29) << "kind " << kind;
    }
    EXPECT_EQ(types[vtInteger], (std::set<int>{1, 2, 24, 25, 26, 27, 28, 58, 61, 62}));  // 2: not a GEDCOM file
    EXPECT_EQ(types[vtDate], (std::set<int>{10, 12, 14, 16, 30, 32, 34, 36, 42, 54, 55, 65, 67}));
    EXPECT_EQ(types[vtAge], (std::set<int>{19, 20, 59, 60}));
    EXPECT_EQ(types[vtFloat], (std::set<int>{63, 64}));
    EXPECT_TRUE(types[vtIdentifier].empty());

    const auto lds = CreateAttribute(29, nullptr);
    const WTabStops* stops = lds->GetTabStops();
    ASSERT_NE(stops, nullptr);
    EXPECT_EQ(stops->Count, 3);
    EXPECT_EQ(stops->Offsets[0], 8);
    EXPECT_EQ(stops->Offsets[1], 16);
    EXPECT_EQ(stops->Offsets[2], 24);

    EXPECT_EQ(GetKindTitle(12, false, nullptr), "Chr Date");
    EXPECT_EQ(GetKindTitle(12, true, nullptr), "Christening Date");
    EXPECT_EQ(GetKindTitle(59, true, nullptr), "Father's age at birth");
    EXPECT_EQ(GetKindTitle(53, false, nullptr), "Father/Mother(M)/Spouse(S) (L, F)");
    EXPECT_EQ(GetKindTitle(69, false, nullptr), "");
    EXPECT_EQ(GetKindDefaultWidth(9), 25);
    EXPECT_EQ(GetKindDefaultWidth(29), 36);
    EXPECT_EQ(GetKindDefaultWidth(63), 50);
    EXPECT_EQ(GetKindDefaultWidth(0), 0);
}

TEST(AttribCatalogue, OrderOffersEveryKindOnce)
{
    std::vector<int> order;
    for (int p = 1; p <= kAttribKindCount; ++p) order.push_back(GetCatalogKind(p));
    EXPECT_EQ(std::vector<int>(order.begin(), order.begin() + 12),
              (std::vector<int>{1, 2, 3, 48, 4, 5, 6, 7, 8, 9, 65, 66}));
    EXPECT_EQ(order.back(), 55);
    EXPECT_EQ(std::set<int>(order.begin(), order.end()).size(), std::size_t(kAttribKindCount));
    for (int kind = 1; kind <= kAttribKindCount; ++kind) EXPECT_EQ(GetCatalogKind(GetCatalogPosition(kind)), kind);
    EXPECT_EQ(GetCatalogPosition(0), 0);
    EXPECT_EQ(GetCatalogPosition(69), 0);
    EXPECT_EQ(GetCatalogKind(69), 0);
}

// Kind 2 is "REF" and an identifier on GEDCOM files, "RIN" and a number
// elsewhere, decided again when the collection changes.
TEST(AttribCatalogue, RecordNumberKindFollowsTheFileType)
{
    struct PafLike : test::MemoryCollection {
        PafLike() { FileType = kFileTypePAF; }
    } paf;
    paf.Person("A /B/").Id("12");
    paf.Person("C /D/").Id("x7");
    test::MemoryCollection ged;
    ged.Person("A /B/");

    auto attribute = CreateAttribute(2, &ged);
    EXPECT_EQ(attribute->GetValueType(), vtIdentifier);
    EXPECT_EQ(GetKindTitle(2, false, &ged), "REF");
    EXPECT_EQ(GetKindTitle(2, true, &ged), "REF");
    attribute->SetCollection(&paf);
    EXPECT_EQ(attribute->GetValueType(), vtInteger);
    EXPECT_EQ(GetKindTitle(2, false, &paf), "RIN");
    EXPECT_EQ(attribute->GetIntValue(1), 12);
    EXPECT_EQ(attribute->GetIntValue(2), 0);  // not a number
    EXPECT_EQ(attribute->GetValueText(1, 1), "12");
}

TEST(AttribCatalogue, IndexKindHasItsIndexAsValue)
{
    test::MemoryCollection file;
    for (int i = 0; i < 3; ++i) file.Person("P /Q/");
    auto index = CreateAttribute(1, &file);
    EXPECT_EQ(index->GetIntValue(1), 1);
    EXPECT_EQ(index->GetIntValue(3), 3);
    EXPECT_EQ(index->GetIntValue(4), 0);
    EXPECT_EQ(index->GetValueText(3, 1), "3");
}

} // namespace
} // namespace kinloom
