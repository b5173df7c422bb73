// Checks the PAF fixture writer against the layout tables, reading the bytes
// it produces with small readers of this file's own (they share nothing with
// the writer but the tree).
#include "support/PafCorruptors.h"
#include "support/PafFixtureWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <tuple>

namespace kinloom::test::paf {
namespace {

// at() throws when an offset lies past the end, so a wrong offset fails the test instead of
// reading stray memory. The cast to an unsigned byte keeps values from 0x80 up from turning
// negative.
std::uint32_t U8(const std::string& f, std::uint64_t at) { return static_cast<std::uint8_t>(f.at(at)); }
// Low byte first: the bytes 0x40 0x3E read as 0x3E40. The shift binds tighter than the or, so no
// brackets are needed.
std::uint32_t U16(const std::string& f, std::uint64_t at) { return U8(f, at) | U8(f, at + 1) << 8; }
std::uint32_t U32(const std::string& f, std::uint64_t at) { return U16(f, at) | U16(f, at + 2) << 16; }

// A fixed field: up to its first zero byte or its width.
std::string Field(const std::string& f, std::uint64_t at, std::size_t width)
{
    // substr shortens a field that runs over the end of the file but throws if the field starts
    // beyond it. With no zero byte in the field, find gives npos and the full width is returned.
    std::string s = f.substr(at, width);
    return s.substr(0, s.find('\0'));
}

// A plain text record: the text from 13 bytes in, zero-terminated, at most 256 bytes.
std::string TextAt(const std::string& f, std::uint32_t link) { return link == 0 ? std::string() : Field(f, link + 13, 256); }

// The layout choice rule: bytes 8..11 "300" or "400", or "PAF" with bytes 4..7 "500".
int DetectVersion(const std::string& f)
{
    // Field stops at the zero byte, so "PAF" followed by a zero compares equal to "PAF". Bytes
    // 8..11 decide first; bytes 4..7 matter only for PAF 5. The answer 1 means that no layout
    // matched.
    const std::string first = Field(f, 4, 4), second = Field(f, 8, 4);
    if (second == "300") return 300;
    if (second == "400") return 400;
    if (second == "PAF" && first == "500") return 500;
    return 1;
}

// Records per block and record size, retyped from the layout tables.
struct Shape { int per, size; };
// The version matters only as PAF 5 or not; PAF 3 and 4 share one set of shapes. With 37
// individuals to a PAF 5 block, RIN 38 opens the second block; with 27 in the older layouts, RIN
// 28 does.
Shape ShapeOf(int version, int type)
{
    const bool p5 = version == 500;
    switch (type) {
    case kIndividual: return p5 ? Shape{37, 221} : Shape{27, 298};
    case kMarriage: return p5 ? Shape{77, 106} : Shape{74, 110};
    case kNotePiece: return {32, 256};
    case kChildLink: return p5 ? Shape{178, 46} : Shape{210, 39};
    case kCitation: return p5 ? Shape{56, 145} : Shape{64, 127};
    case kSource: return p5 ? Shape{16, 507} : Shape{17, 479};
    case kRepository: return p5 ? Shape{16, 497} : Shape{27, 299};
    case kOtherEvent: return p5 ? Shape{138, 59} : Shape{97, 84};
    case kEventType: return p5 ? Shape{57, 143} : Shape{136, 60};
    case kIndividualExt: return {85, 96};
    case kSourceExt: return {204, 40};
    }
    // A type without a shape gives zero records per block, which Locate must catch before it
    // divides by that number.
    return {0, 0};
}

// Offset of the map within group 0. Adding g * kGroupSize gives the map of group g, and block k of
// that group starts k * kBlockSize after its map.
std::uint64_t Base(int version) { return version == 500 ? 12288 : 4096; }
int Groups(const std::string& f, int version) { return static_cast<int>(U32(f, version == 500 ? 18 : 190)); }

// Blocks of `type` in group g, in the order of the group's map.
std::vector<int> BlocksOfType(const std::string& f, int version, int g, int type)
{
    // Byte k of the map holds the type of block k. The scan starts at 1 because byte 0 describes
    // the map itself, so a search for kGroupMap does not find that entry.
    std::vector<int> out;
    const std::uint64_t map = g * kGroupSize + Base(version);
    for (int k = 1; k < kBlocksPerGroup; ++k)
        if (static_cast<int>(U8(f, map + k)) == type) out.push_back(k);
    return out;
}

// Count of blocks of `type` in group g, from the table a reader of this layout uses.
int TypeCount(const std::string& f, int version, int g, int type)
{
    // PAF 5 keeps 32 two-byte counts per group from offset 4096, with type t in column t - 1.
    // Group 1, type 3 is at 4096 + 2 * (32 + 2) = 4164.
    if (version == 500) return static_cast<int>(U16(f, 4096 + 2 * (32 * g + type - 1)));
    // The header table of PAF 3 and 4 has ten two-byte columns, 20 bytes per group. Types above 10
    // have no column there and would read into the next group's row, so they count as 0.
    const int header = type <= 10 ? static_cast<int>(U16(f, 2048 + 20 * g + 2 * (type - 1))) : 0;
    if (version == 300) return header;
    // Offset 1736 holds the one-based number of the block with the type counts, counted from
    // offset 4096 on, hence b - 1. Its rows are 40 columns wide.
    const std::uint32_t b = U32(f, 1736);
    const int table = static_cast<int>(U16(f, 4096 + (b - 1) * kBlockSize + 2 * (40 * g + type - 1)));
    // The larger count wins, so a file whose header table was left empty is still read through its
    // type-count block.
    return std::max(table, header);
}

// Record number n of type t, located from the maps and type counts alone.
std::uint64_t Locate(const std::string& f, int version, int type, int n)
{
    // Returns the record's file offset, or 0 when the counts or the maps have no slot for it. No
    // record can start at 0, since the first map already lies at 4096 or beyond.
    const Shape s = ShapeOf(version, type);
    if (n < 1 || s.per == 0) return 0;
    const int groups = Groups(f, version);
    if (version == 300) {
        // The e-th block of the type overall, found by scanning each group's map.
        const int e = (n - 1) / s.per;
        // sum is the number of blocks of the type up to and including group g. Example with 27 per
        // block and one block in each of two groups: record 28 gives e = 1, group 0 is passed with
        // sum = 1, and group 1 gives target = 1 - (2 - 1) = 0, its first block.
        int sum = 0;
        for (int g = 0; g < groups; ++g) {
            const int c = TypeCount(f, version, g, type);
            sum += c;
            if (e >= sum) continue;
            const auto blocks = BlocksOfType(f, version, g, type);
            const int target = e - (sum - c);
            // The count may promise more blocks than the map lists; such a record has no place.
            if (target >= static_cast<int>(blocks.size())) return 0;
            return g * kGroupSize + 4096 + blocks[static_cast<std::size_t>(target)] * kBlockSize
                   + static_cast<std::uint64_t>(s.size) * ((n - 1) % s.per);
        }
        return 0;
    }
    // PAF 4 and 5 walk the groups by record capacity instead. With 37 per block and one block in
    // group 0, record 40 leaves before = 37, so r = 3 and k = 0: the third slot of group 1's first
    // block, 2 * 221 = 442 bytes in.
    int before = 0;
    for (int g = 0; g < groups; ++g) {
        const int c = TypeCount(f, version, g, type);
        if (before + s.per * c < n) {
            before += s.per * c;
            continue;
        }
        const int r = n - before, k = (r - 1) / s.per;
        const auto blocks = BlocksOfType(f, version, g, type);
        if (k >= static_cast<int>(blocks.size())) return 0;
        return g * kGroupSize + Base(version) + blocks[static_cast<std::size_t>(k)] * kBlockSize
               + static_cast<std::uint64_t>(s.size) * ((r - 1) - s.per * k);
    }
    return 0;
}

// The PAF 5 chain of text records of an individual: (kind, text) pairs.
std::vector<std::pair<int, std::string>> NameChain(const std::string& f, std::uint32_t link)
{
    // Each record has the next link in bytes 0..3, the kind in byte 12, a two-byte length at 13
    // and the text from 15. The length alone ends the text. The guard stops after ten records, so
    // a chain that loops fails a comparison instead of hanging the test.
    std::vector<std::pair<int, std::string>> out;
    for (int guard = 0; link != 0 && guard < 10; ++guard) {
        out.emplace_back(static_cast<int>(U8(f, link + 12)), f.substr(link + 15, U16(f, link + 13)));
        link = U32(f, link);
    }
    return out;
}

// ------------------------------------------------------------------ header and maps

class PafLayouts : public ::testing::TestWithParam<int> {
protected:
    int V() const { return GetParam(); }
    // Picks between the PAF 5 offset and the one PAF 3 and 4 share wherever a test lists both.
    bool P5() const { return GetParam() == 500; }
};

// Dividing by 100 gives the suffixes PAF3, PAF4 and PAF5. Test names must be unique and made of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Versions, PafLayouts, ::testing::Values(300, 400, 500),
                         [](const auto& info) { return "PAF" + std::to_string(info.param / 100); });

// Each row gives the offset for PAF 3 and 4, the offset for PAF 5 and the one value expected at
// both, since all three files are written from the same tree.
TEST_P(PafLayouts, HeaderFieldsAndVersionBytesSitAtTheirOffsets)
{
    const std::string f = WritePaf(SampleTree(), V());
    EXPECT_EQ(DetectVersion(f), V());
    struct Case { std::uint64_t paf34, paf5; std::uint32_t expected; const char* what; };
    const Case cases[] = {
        {14, 22, 11, "highest RIN, deleted included"},
        {26, 34, 6, "first deleted RIN"},
        {30, 130, 4, "marriage count"},
        {38, 142, 3, "first deleted MRIN"},
        {62, 150, 4, "note count"},
        {86, 190, 2, "source count"},
        {190, 18, 1, "group count"},
    };
    for (const auto& c : cases) EXPECT_EQ(U32(f, P5() ? c.paf5 : c.paf34), c.expected) << c.what;
    if (P5()) {
        EXPECT_EQ(Field(f, 0, 4), "5.2");
        EXPECT_EQ(Field(f, 734, 84), "Orvelle Pellam");
        EXPECT_EQ(Field(f, 1318, 84), "orvelle@example.org");
    } else {
        EXPECT_EQ(Field(f, 4, 4), V() == 300 ? "300" : "400");
        EXPECT_EQ(Field(f, 1664, 64), "Smith family of Leeds");
        EXPECT_EQ(Field(f, 416, 61), "Orvelle");
        EXPECT_EQ(Field(f, 477, 61), "Pellam");
        // PAF 3 is expected to leave this field empty although the tree has an e-mail address.
        EXPECT_EQ(Field(f, 1600, 61), V() == 400 ? "orvelle@example.org" : "");
        EXPECT_EQ(U8(f, 275), static_cast<std::uint32_t>('R'));
    }
    if (P5()) {
        // "PAF" without "500" before it is not PAF 5.
        PafTree odd = SampleTree();
        // Bytes 8..11 still say "PAF", but bytes 4..7 no longer say "500", so detection falls
        // through to 1.
        odd.header.oldestVersion = "501";
        EXPECT_EQ(DetectVersion(WritePaf(odd, 500)), 1);
    }
}

TEST_P(PafLayouts, TypeCountTablesAgreeWithTheBlockMaps)
{
    const PafImage img = BuildPaf(SampleTree(), V());
    const std::string& f = img.bytes;
    // The file must end on a block boundary counted from the first map, with no partial block
    // after it.
    ASSERT_EQ(f.size() % kBlockSize, Base(V()) % kBlockSize);
    EXPECT_EQ(U8(f, Base(V())), 11u) << "the map marks itself";
    if (V() == 400) {
        const std::uint32_t b = U32(f, 1736);
        // Block numbers start at 1. A zero would wrap around in the unsigned b - 1 below and send
        // the reads far outside the file, so the test stops here.
        ASSERT_GE(b, 1u);
        // Finds the map byte of block b: the quotient of b - 1 gives the group, the remainder the
        // place in its map. That byte must carry type 14.
        EXPECT_EQ(U8(f, 4096 + (b - 1) / kBlocksPerGroup * kGroupSize + (b - 1) % kBlocksPerGroup), 14u);
        EXPECT_EQ(4096 + (b - 1) * kBlockSize, img.layout.typeCountOffset);
    }
    // Only types that have a column in the version's table can be compared: 32 for PAF 5, 40 for
    // PAF 4 and 10 for PAF 3.
    const int columns = V() == 500 ? 32 : V() == 400 ? 40 : 10;
    for (int t = 1; t <= columns; ++t) {
        // BlocksOfType skips the map's own entry, so one is added for kGroupMap.
        const int inMap = static_cast<int>(BlocksOfType(f, V(), 0, t).size()) + (t == kGroupMap ? 1 : 0);
        EXPECT_EQ(TypeCount(f, V(), 0, t), inMap) << "type " << t;
        // TypeCount returns the larger of PAF 4's two tables and would hide a header count that is
        // too low, so the header table is checked by itself.
        if (V() == 400 && t <= 10) {
            EXPECT_EQ(static_cast<int>(U16(f, 2048 + 2 * (t - 1))), inMap) << "header table, type " << t;
        }
    }
    EXPECT_GT(BlocksOfType(f, V(), 0, kText).size(), 0u) << "text records live in type-1 blocks";
}

// ------------------------------------------------------------------ record slots

struct SlotCase { int version; const char* name; PafWriteOptions options; };

// GoogleTest finds this function by its name and the parameter's type, and prints the case with it
// instead of dumping raw bytes.
void PrintTo(const SlotCase& c, std::ostream* os) { *os << c.version << " " << c.name; }

class PafSlots : public ::testing::TestWithParam<SlotCase> {};

// With both options on, the test below expects a free block after every data block and a marriage
// block between the two blocks of individuals.
PafWriteOptions Interleaved()
{
    PafWriteOptions o;
    o.interleaveTypes = true;
    o.freeBlockGaps = true;
    return o;
}

// PAF 4 then locates through its type-count block alone (the header table stays empty).
PafWriteOptions IndividualsSpillIntoGroupOne()
{
    PafWriteOptions o;
    // One block of individuals per group sends RIN 38 and up (PAF 5) or 28 and up (PAF 3 and 4)
    // into a second group, so Locate has to carry its count across groups.
    o.maxBlocksPerGroup[kIndividual] = 1;
    o.paf4HeaderTypeCounts = false;
    return o;
}

// Three versions times three placements make nine cases. The name becomes part of the test's name,
// so it must not contain spaces.
std::vector<SlotCase> SlotCases()
{
    std::vector<SlotCase> out;
    for (int v : {300, 400, 500}) {
        out.push_back({v, "Packed", {}});
        out.push_back({v, "InterleavedWithGaps", Interleaved()});
        out.push_back({v, "TwoGroups", IndividualsSpillIntoGroupOne()});
    }
    return out;
}

INSTANTIATE_TEST_SUITE_P(Layouts, PafSlots, ::testing::ValuesIn(SlotCases()), [](const auto& info) {
    return "PAF" + std::to_string(info.param.version / 100) + info.param.name;
});

// A tree of 40 people (two blocks of individuals in every layout), married in pairs.
PafTree FortyPeople()
{
    // The sample tree comes first, with its deleted records and families, and fillers bring it to
    // 40 people. Index i is RIN i + 1, so i = 11 gives "Person12". Forty is more than one block
    // holds (27 or 37) and less than two, which the tests below rely on.
    PafTree t = SampleTree();
    for (int i = static_cast<int>(t.people.size()); i < 40; ++i) {
        PafPerson p;
        p.sex = i % 2 ? 'F' : 'M';
        p.given = "Person" + std::to_string(i + 1);
        p.surname = "Filler";
        t.people.push_back(p);
    }
    return t;
}

TEST_P(PafSlots, EveryRecordSitsInTheSlotTheMapsAndCountsGive)
{
    const SlotCase& c = GetParam();
    const PafTree tree = FortyPeople();
    const PafImage img = BuildPaf(tree, c.version, c.options);
    const std::string& f = img.bytes;
    // Only the two-group case sets a block limit, so a non-empty limit table stands for that case.
    const bool twoGroups = !c.options.maxBlocksPerGroup.empty();
    ASSERT_EQ(Groups(f, c.version), twoGroups ? 2 : 1);

    // Compares each offset the writer reports with the one Locate works out from the bytes alone,
    // for all record types and numbers. An error in the writer's bookkeeping or in its maps shows
    // up as a difference.
    for (const auto& [type, offsets] : img.layout.records)
        for (std::size_t n = 1; n <= offsets.size(); ++n)
            ASSERT_EQ(Locate(f, c.version, type, static_cast<int>(n)), offsets[n - 1]) << "type " << type << " record " << n;
    if (c.options.freeBlockGaps) {
        // No two data blocks touch, and the two blocks of individuals have a marriage block between them.
        const std::uint64_t map = Base(c.version);
        // The loop looks at pairs k and k + 1, so it ends one block early. A type-count block is
        // exempt and may have a neighbour.
        for (int k = 1; k + 1 < kBlocksPerGroup; ++k) {
            const std::uint32_t a = U8(f, map + k), b = U8(f, map + k + 1);
            if (a != 0 && a != kTypeCountBlock) {
                ASSERT_EQ(b, 0u) << "block " << k + 1;
            }
        }
        const auto people = BlocksOfType(f, c.version, 0, kIndividual);
        const auto couples = BlocksOfType(f, c.version, 0, kMarriage);
        // Must hold before people[1] is read below.
        ASSERT_EQ(people.size(), 2u);
        EXPECT_LT(people[0], couples[0]);
        EXPECT_LT(couples[0], people[1]);
    }
    const int perBlock = ShapeOf(c.version, kIndividual).per;
    // Two blocks hold 74 individuals in PAF 5 and 54 in the others, so number 75 or 55 has no slot
    // and Locate gives 0.
    EXPECT_EQ(Locate(f, c.version, kIndividual, 2 * perBlock + 1), 0u) << "past the last block of individuals";
    if (twoGroups) {
        // The first record of the second block must lie beyond the start of group 1's map.
        EXPECT_GE(Locate(f, c.version, kIndividual, perBlock + 1), kGroupSize + Base(c.version));
    }

    // The slots hold the right people and couples.
    for (int rin = 1; rin <= 40; ++rin) {
        const PafPerson& p = tree.people[static_cast<std::size_t>(rin) - 1];
        const std::uint64_t at = Locate(f, c.version, kIndividual, rin);
        // A deleted record keeps its slot, but its bytes hold the link to the next deleted one, so
        // there is no person to compare.
        if (p.deleted) continue;
        if (c.version == 500) {
            EXPECT_EQ(U8(f, at + 202), static_cast<std::uint32_t>(p.sex)) << rin;
            const auto chain = NameChain(f, U32(f, at));
            ASSERT_FALSE(chain.empty()) << rin;
            EXPECT_EQ(chain[0].first, 0);
            // In PAF 5 the whole name is one text with the surname between slashes; the older
            // layouts link to the surname directly from offset 1.
            EXPECT_NE(chain[0].second.find("/" + p.surname + "/"), std::string::npos) << rin;
        } else {
            EXPECT_EQ(U8(f, at), static_cast<std::uint32_t>(p.sex)) << rin;
            EXPECT_EQ(TextAt(f, U32(f, at + 1)), p.surname) << rin;
        }
    }
    for (int mrin = 1; mrin <= 4; ++mrin) {
        const PafFamily& fam = tree.families[static_cast<std::size_t>(mrin) - 1];
        const std::uint64_t at = Locate(f, c.version, kMarriage, mrin);
        if (fam.deleted) continue;
        EXPECT_EQ(U32(f, at + (c.version == 500 ? 4 : 5)), static_cast<std::uint32_t>(fam.husband)) << mrin;
        EXPECT_EQ(U32(f, at + (c.version == 500 ? 8 : 9)), static_cast<std::uint32_t>(fam.wife)) << mrin;
    }
}

// ------------------------------------------------------------------ record contents

TEST_P(PafLayouts, NamesAndTextRecordsFollowTheRecordLayouts)
{
    const std::string f = WritePaf(SampleTree(), V());
    const std::uint64_t john = Locate(f, V(), kIndividual, 1);
    const std::uint64_t william = Locate(f, V(), kIndividual, 4);
    if (P5()) {
        using Chain = std::vector<std::pair<int, std::string>>;
        // The name comes first, and the other kinds follow in an order that differs by person:
        // John has 10 before 11, William 11 before 10. Comparing the whole chain checks the order
        // as well as the texts.
        EXPECT_EQ(NameChain(f, U32(f, john)), (Chain{{0, "John Henry /Smith/ Sr"}, {10, "1ABC-2DE"}, {11, "R1"}}));
        EXPECT_EQ(NameChain(f, U32(f, william)), (Chain{{0, "William /Smith/"}, {11, "R4"}, {10, "9XYZ-8WV"}}));
        EXPECT_EQ(U32(f, john + 20), 1000000000u) << "change time";
        // The birth block starts at 64 in the PAF 5 record, and its place link comes after the
        // twelve-byte date.
        EXPECT_EQ(TextAt(f, U32(f, john + 64 + 12)), "Leeds, Yorkshire, England") << "birth place";
    } else {
        const char* expected[] = {"Smith", "John", "Henry", "", "Sr"};
        // The five links are four bytes apart, at offsets 1, 5, 9, 13 and 17. TextAt reads a link
        // of 0 as empty text, which is how an absent part matches "".
        for (int i = 0; i < 5; ++i) EXPECT_EQ(TextAt(f, U32(f, john + 1 + 4 * i)), expected[i]) << "name link " << i;
        EXPECT_EQ(U32(f, john + 254), 946684800u) << "creation time";
        EXPECT_EQ(Field(f, john + 270, 11), "R1");
        EXPECT_EQ(Field(f, john + 281, 13), "1ABC-2DE");
        // The death block starts at 98, with a six-byte date and then the place links at 6, 10 and
        // 14. A missing part leaves its own link at 0 and does not move the later ones up.
        const std::uint64_t maryDeath = Locate(f, V(), kIndividual, 2) + 98;
        EXPECT_EQ(TextAt(f, U32(f, maryDeath + 6)), "Leeds");
        EXPECT_EQ(U32(f, maryDeath + 10), 0u) << "absent place part 2";
        EXPECT_EQ(TextAt(f, U32(f, maryDeath + 14)), "England");
    }
    // George's birth: an empty date beside a place.
    const std::uint64_t george = Locate(f, V(), kIndividual, 7) + (P5() ? 64 : 22);
    // An absent date is all zero bytes at its full width, and the place link behind it stays at
    // its usual offset.
    EXPECT_EQ(f.substr(george, P5() ? 12 : 6), std::string(P5() ? 12 : 6, '\0'));
    EXPECT_EQ(TextAt(f, U32(f, george + (P5() ? 12 : 6))), P5() ? "York, Yorkshire, England" : "York");
    // William's LDS baptism date is a text link: first word 1 (six bytes) or form 2 with text encoding (twelve).
    const std::uint64_t baptism = william + (P5() ? 160 : 174);
    // 0x22 is form 2 in the low bits plus text encoding 2 shifted up by four. The text link
    // follows at offset 2 in both date forms, so the check below needs no version.
    if (P5()) EXPECT_EQ(U8(f, baptism), 0x22u);
    else EXPECT_EQ(U16(f, baptism), 1u);
    EXPECT_EQ(TextAt(f, U32(f, baptism + 2)), "JUN 1955");
    EXPECT_EQ(TextAt(f, U32(f, baptism + (P5() ? 12 : 6))), "LONDO") << "temple";
    if (V() == 400) {
        const std::uint64_t ext = Locate(f, V(), kIndividualExt, 1);
        EXPECT_EQ(TextAt(f, U32(f, ext + 28)), "Rev.") << "prefix in the extension";
    }
}

TEST_P(PafLayouts, ChainsLinkTheRecordsInTreeOrder)
{
    const std::string f = WritePaf(SampleTree(), V());
    // Turns a type and record number into an offset. Links between records are one-based numbers,
    // not file offsets, so each step along a chain goes through this.
    auto rec = [&](int type, int n) { return Locate(f, V(), type, n); };
    // Deleted individuals 6 -> 11 -> 0, deleted marriage 3 -> 0.
    const int next = P5() ? 0 : 1;
    EXPECT_EQ(U32(f, rec(kIndividual, 6) + next), 11u);
    EXPECT_EQ(U32(f, rec(kIndividual, 11) + next), 0u);
    EXPECT_EQ(U32(f, rec(kMarriage, 3) + next), 0u);
    // John remarried: own marriages 1 then 2 along the husband's chain.
    EXPECT_EQ(U32(f, rec(kIndividual, 1) + (P5() ? 4 : 218)), 1u);
    EXPECT_EQ(U32(f, rec(kMarriage, 1) + (P5() ? 16 : 77)), 2u);
    EXPECT_EQ(U32(f, rec(kMarriage, 2) + (P5() ? 16 : 77)), 0u);
    // Family 4's children in chain order: Emma (10) then Thomas (9); each link names the family.
    std::vector<std::uint32_t> children;
    // Starts at the family's first child link and follows the links to 0; the size limit ends the
    // loop if the chain runs in a circle. Each stop must name family 4 as its owner.
    for (std::uint32_t link = U32(f, rec(kMarriage, 4) + (P5() ? 12 : 13)); link != 0 && children.size() < 5;) {
        const std::uint64_t at = rec(kChildLink, static_cast<int>(link));
        EXPECT_EQ(U32(f, at + (P5() ? 0 : 1)), 4u);
        children.push_back(U32(f, at + (P5() ? 12 : 13)));
        link = U32(f, at + (P5() ? 4 : 5));
    }
    EXPECT_EQ(children, (std::vector<std::uint32_t>{10, 9}));
    // William's birth citations: two records chained, the second with note 3.
    const std::uint64_t birth = rec(kIndividual, 4) + (P5() ? 64 : 22);
    // Follows the birth block to its first citation and from there to the second, whose own next
    // link must be 0.
    const std::uint32_t c1 = U32(f, birth + (P5() ? 20 : 26));
    const std::uint64_t c1at = rec(kCitation, static_cast<int>(c1));
    const std::uint32_t c2 = U32(f, c1at + (P5() ? 120 : 115));
    const std::uint64_t c2at = rec(kCitation, static_cast<int>(c2));
    EXPECT_EQ(Field(f, c1at + (P5() ? 4 : 5), 92), "p. 30");
    EXPECT_EQ(U32(f, c2at + (P5() ? 108 : 103)), 3u);
    EXPECT_EQ(U32(f, c2at + (P5() ? 116 : 111)), 2u);
    EXPECT_EQ(U32(f, c2at + (P5() ? 120 : 115)), 0u);

    // A person's own marriages can be chained against MRIN order.
    PafTree t = SampleTree();
    // Setting the order by hand turns the husband's chain round: the person now points to marriage
    // 2, marriage 2 to 1, and marriage 1 ends it.
    t.people[0].marriageOrder = {2, 1};
    const std::string g = WritePaf(t, V());
    EXPECT_EQ(U32(g, Locate(g, V(), kIndividual, 1) + (P5() ? 4 : 218)), 2u);
    EXPECT_EQ(U32(g, Locate(g, V(), kMarriage, 2) + (P5() ? 16 : 77)), 1u);
    EXPECT_EQ(U32(g, Locate(g, V(), kMarriage, 1) + (P5() ? 16 : 77)), 0u);
    t.people[0].marriageOrder = {4};
    EXPECT_THROW(WritePaf(t, V()), std::invalid_argument) << "not a spouse there";
}

TEST_P(PafLayouts, GeneratedTreeGivesTheSameFileAsTheTree)
{
    const PafTree tree = SampleTree();
    PafGeneratedTree g;
    g.people = static_cast<int>(tree.people.size());
    g.families = static_cast<int>(tree.families.size());
    g.person = [&](int rin) { return tree.people.at(static_cast<std::size_t>(rin) - 1); };
    g.family = [&](int mrin) { return tree.families.at(static_cast<std::size_t>(mrin) - 1); };
    // The rest of the tree is handed over with people and families emptied, so the writer can get
    // those only through the two callbacks. They capture the tree by reference, so it must outlive
    // the build. Numbers start at 1 and at() throws outside the range.
    g.rest = tree;
    g.rest.people.clear();
    g.rest.families.clear();
    EXPECT_EQ(BuildPaf(g, V()).bytes, WritePaf(tree, V()));
}

TEST_P(PafLayouts, NotePiecesJoinToTheNoteWithTheSplitCharacterIntact)
{
    const std::string f = WritePaf(SampleTree(), V());
    // The text fills the rest of a 256-byte record: 13 + 243 or 12 + 244.
    const std::size_t textAt = P5() ? 13 : 12, width = P5() ? 243 : 244;
    std::string joined;
    std::vector<std::uint32_t> pieces;
    for (std::uint32_t n = 1; n != 0 && pieces.size() < 10;) {
        pieces.push_back(n);
        const std::uint64_t at = Locate(f, V(), kNotePiece, static_cast<int>(n));
        // Pieces are joined as raw bytes with nothing added between them, so a character cut in
        // two by a piece boundary becomes whole again.
        joined += Field(f, at + textAt, width);
        n = U32(f, at);
    }
    EXPECT_EQ(pieces, (std::vector<std::uint32_t>{1, 5, 6})) << "continuations follow the four notes";
    // The literal is broken after \xA9 because a hex escape takes in every hex digit that follows,
    // and the "e" of the next word would become part of it.
    EXPECT_EQ(joined, "John Henry Smith was a wool merchant in Leeds.\rHis first wife Mary Jones (n\xC3\xA9"
                      "e Taylor) died in 1849.\r\rHe married again in 1850.\rSource: family bible.");
    // A text longer than a piece is split at the piece width.
    PafTree t;
    // 500 characters need three pieces: 243 + 243 + 14 in PAF 5, 244 + 244 + 12 in the others. The
    // first is full, without a zero byte, and links to record 2 because this tree has no other
    // note.
    t.notes.push_back({std::string(500, 'x'), {}});
    const std::string g = WritePaf(t, V());
    const std::uint64_t first = Locate(g, V(), kNotePiece, 1);
    EXPECT_EQ(Field(g, first + textAt, width).size(), width);
    EXPECT_EQ(U32(g, first), 2u);
}

// ------------------------------------------------------------------ dates

TEST(PafDates, SixByteFormMatchesTheWorkedExamples)
{
    using B = std::array<std::uint8_t, 6>;
    // 1992 << 3 is 0x3E40, stored low byte first. Month 3 << 3 plus day 15 << 11 is 0x7818, which
    // gives the bytes 0x18 0x78.
    EXPECT_EQ(EncodeDate6(PafDate::Day(1992, 3, 15)), (B{0x40, 0x3E, 0x18, 0x78, 0, 0}));
    EXPECT_EQ(EncodeDate6(PafDate::Status("CHILD")), (B{0, 0, 120, 0, 0, 0}));
    EXPECT_EQ(EncodeDate6(PafDate::Between(1850, 1852, PafQualifier::About))[4], 3);
    // The second year is stored as its distance from the first: 1852 - 1850 = 2.
    EXPECT_EQ(EncodeDate6(PafDate::Between(1850, 1852, PafQualifier::About))[5], 2);
    const PafQualifier qs[] = {PafQualifier::After, PafQualifier::Before, PafQualifier::About, PafQualifier::Calculated,
                               PafQualifier::Estimated};
    // The codes skip 5, so Estimated is 6. They follow the order of qs above and must be changed
    // together with it.
    const int codes[] = {1, 2, 3, 4, 6};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(EncodeDate6(PafDate::Day(1900, 0, 0, qs[i]))[4], codes[i]);
    // The flag permits a text date; the first word then holds 1 and the link follows from byte 2,
    // low byte first.
    EXPECT_EQ(EncodeDate6(PafDate::Text("JUN 1955"), true, 0x11223344), (B{1, 0, 0x44, 0x33, 0x22, 0x11}));
    EXPECT_EQ(EncodeDate6(PafDate{}), B{});
    PafDate twelveOnly;
    // Only the first seven bytes are listed; the rest are zero. Raw bytes bypass the encoding and
    // must come back from the twelve-byte encoder unchanged.
    twelveOnly.raw12 = std::array<std::uint8_t, 12>{0x12, 0, 0, 0, 1, 2, 3};
    EXPECT_EQ(EncodeDate6(twelveOnly), B{}) << "the other form's bytes are not a six-byte date";
    EXPECT_EQ(EncodeDate12(twelveOnly), *twelveOnly.raw12);
}

TEST(PafDates, TwelveByteFormMatchesTheWorkedExamples)
{
    struct Day { std::int64_t jdn; int year, month, day; bool bc; };
    const Day days[] = {
        {2299161, 1582, 10, 15, false}, {2299160, 1582, 10, 4, false}, {2451545, 2000, 1, 1, false},
        {1721423, 1, 12, 31, true},     {1721057, 2, 12, 31, true},    {0, 4713, 1, 1, true},
    };
    for (const auto& d : days) EXPECT_EQ(JulianDayNumber(d.year, d.month, d.day, d.bc), d.jdn) << d.jdn;

    using C = std::array<std::uint8_t, 12>;
    // 1 January 2000 = day 2451545 = 0x256859; with the day unknown, c3 bit 5.
    EXPECT_EQ(EncodeDate12(PafDate::Day(2000, 1, 1)), (C{0x12, 0, 0, 0x00, 0x59, 0x68, 0x25, 0, 0, 0, 0, 0}));
    // With the month known and the day not, only bit 5 is set.
    EXPECT_EQ(EncodeDate12(PafDate::Day(2000, 1))[3], 0x20);
    // Form 3: a day number, then a text link.
    PafDate mixed = PafDate::Day(1850, 0, 0, PafQualifier::Before);
    // A second part that is only marked as text; its link is passed to the encoder as the last
    // argument.
    mixed.second = PafDatePart{};
    mixed.second->isText = true;
    const C c = EncodeDate12(mixed, 0, 0xA1B2C3D4);
    EXPECT_EQ(c[0], 3 | 1 << 4 | 2 << 6);
    // The two date forms number their qualifiers differently: 3 is Before here but About in the
    // six-byte form, so the codes must not be shared.
    EXPECT_EQ(c[1], 3) << "Bef";
    EXPECT_EQ(c[3], 0x60) << "month and day unknown";
    // A second text link takes bytes 7 to 10, whereas a second day number has its flags in byte 8
    // and its value in bytes 9 to 11, as the range below shows.
    EXPECT_EQ((C{c[7], c[8], c[9], c[10]}), (C{0xD4, 0xC3, 0xB2, 0xA1}));
    // Two day numbers: 1850 and 1852 with month and day unknown.
    const C range = EncodeDate12(PafDate::Between(1850, 1852));
    // A year alone is stored as the day number of its 1 January; flags 0x60 say that month and day
    // are not known.
    const std::int64_t jdn1852 = JulianDayNumber(1852, 1, 1);
    EXPECT_EQ(range[0], 3 | 1 << 4 | 1 << 6);
    EXPECT_EQ((C{range[7], range[8], range[9], range[10], range[11]}),
              (C{0, 0x60, static_cast<std::uint8_t>(jdn1852 & 0xFF), static_cast<std::uint8_t>(jdn1852 >> 8 & 0xFF),
                 static_cast<std::uint8_t>(jdn1852 >> 16)}));
    // The array's remaining ten bytes are zero, so a status date may fill nothing beyond its form
    // and its code.
    EXPECT_EQ(EncodeDate12(PafDate::Status("INFANT")), (C{1, 11}));
    EXPECT_EQ(EncodeDate12(PafDate::Status("NOTMARRIED")), (C{1, 12}));
}

// The day-number encoder inverts the layout's floating-point conversion over every day it can store.
TEST(PafDates, DayNumbersInvertTheFloatingPointConversion)
{
    // Converts each day number to a date with the formula and expects the encoder to lead back to
    // the same number. The range starts at 1 January 4713 BC and reaches into the year 2406, so it
    // crosses both the change of era and the change of calendar.
    for (std::int64_t n = 0; n <= 2600000; ++n) {
        const double z = static_cast<double>(n);
        double a = z;
        // From 2299161 on, the Gregorian correction applies. For that day alpha is 11, so a = z +
        // 11 + 1 - 2 = z + 10, the ten days skipped in October 1582.
        if (n > 2299160) {
            const double alpha = std::trunc((z - 1867216.25) / 36524.25);
            a = z + alpha + 1 - std::trunc(alpha / 4);
        }
        const double b = a + 1524, c = std::trunc((b - 122.1) / 365.25), d = std::trunc(365.25 * c);
        const double e = std::trunc((b - d) / 30.6001);
        const int day = static_cast<int>(std::trunc(b - d - 30.6001 * e + 1.0));
        // The formula counts months from March, so e = 14 and 15 are January and February. These
        // belong to the next calendar year, hence 4715 in place of 4716 below.
        const int month = e < 14 ? static_cast<int>(e) - 1 : (e <= 15 ? static_cast<int>(e) - 13 : 1);
        int year = static_cast<int>(month > 2 ? c - 4716 : c - 4715);
        const bool bc = year <= 0;
        // The formula has a year 0 and the calendar does not: 0 becomes 1 BC and -4712 becomes
        // 4713 BC.
        if (bc) year = 1 - year;
        ASSERT_EQ(JulianDayNumber(year, month, day, bc), n) << year << "-" << month << "-" << day << (bc ? " BC" : "");
    }
}

TEST(PafDates, ValuesTheFieldCannotHoldAreRefused)
{
    PafDate bc = PafDate::Day(44, 3, 15);
    bc.first.bc = true;
    PafDate fullSecond = PafDate::Between(1850, 1851);
    // The six-byte form keeps only a year distance for the second date, so a month there has
    // nowhere to go.
    fullSecond.second->month = 2;
    EXPECT_THROW(EncodeDate6(bc), std::invalid_argument);
    EXPECT_THROW(EncodeDate6(fullSecond), std::invalid_argument);
    EXPECT_THROW(EncodeDate6(PafDate::Text("1850")), std::invalid_argument) << "text only in LDS blocks";
    EXPECT_THROW(EncodeDate6(PafDate::Status("DEAD")), std::invalid_argument) << "twelve-byte status only";
    // Thirteen bits end at 8191.
    EXPECT_THROW(EncodeDate6(PafDate::Day(9000)), std::invalid_argument) << "13-bit year";
    // 4 October 1582 was followed directly by 15 October, so the 10th has no day number.
    EXPECT_THROW(EncodeDate12(PafDate::Day(1582, 10, 10)), std::invalid_argument) << "skipped by the calendar change";
    // 1900 is not a leap year in the Gregorian calendar, while 1500 falls under the Julian rule of
    // every fourth year.
    EXPECT_THROW(EncodeDate12(PafDate::Day(1900, 2, 29)), std::invalid_argument);
    EXPECT_NO_THROW(EncodeDate12(PafDate::Day(1500, 2, 29))) << "a Julian leap year";
    EXPECT_NO_THROW(EncodeDate12(bc));

    PafTree t;
    t.people.resize(1);
    t.people[0].citations = {{1, std::string(93, 'p'), 0}};
    EXPECT_THROW(WritePaf(t, 400), std::invalid_argument) << "citation detail wider than 92 bytes";
    // The long citation must go first, or the next throw could still come from it and prove
    // nothing about the place.
    t.people[0].citations.clear();
    t.people[0].birth.place[0] = std::string(257, 'x');
    EXPECT_THROW(WritePaf(t, 300), std::invalid_argument) << "PAF 3/4 text slots hold 256 bytes";
    EXPECT_NO_THROW(WritePaf(t, 500)) << "PAF 5 text records have no fixed size";
}

// ------------------------------------------------------------------ corruptors

// Every byte outside the touched ranges is unchanged, and some touched byte changed.
void ExpectOnlyTouched(const std::string& before, const PafCorrupted& after)
{
    // Sizes must match, so this suits corruptors that overwrite bytes and not truncation. A failed
    // ASSERT leaves only this helper; the calling test goes on.
    ASSERT_EQ(before.size(), after.bytes.size());
    bool changed = false;
    for (std::uint64_t i = 0; i < before.size(); ++i) {
        if (before[i] == after.bytes[i]) continue;
        bool inside = false;
        // Ranges include their first byte and exclude offset + length. A byte inside a reported
        // range may stay unchanged, but at least one byte in the file must differ.
        for (const auto& t : after.touched) inside = inside || (i >= t.offset && i < t.offset + t.length);
        ASSERT_TRUE(inside) << "byte " << i << " changed outside the reported ranges";
        changed = true;
    }
    EXPECT_TRUE(changed);
}

TEST_P(PafLayouts, CorruptorsChangeExactlyWhatTheyReport)
{
    const PafImage img = BuildPaf(SampleTree(), V());
    const std::string& f = img.bytes;
    const PafLayout& l = img.layout;

    const PafCorrupted groups = SetHeaderField(l, f, PafHeaderField::GroupCount, 1000000);
    ExpectOnlyTouched(f, groups);
    // Besides the reach of the change, the new value is read back at its known offset, so a
    // corruptor that hits the wrong field cannot pass by reporting that wrong range.
    EXPECT_EQ(U32(groups.bytes, P5() ? 18 : 190), 1000000u);
    const PafCorrupted rins = SetHeaderField(l, f, PafHeaderField::HighestRin, 0x7FFFFFFF);
    ExpectOnlyTouched(f, rins);
    EXPECT_EQ(U32(rins.bytes, P5() ? 22 : 14), 0x7FFFFFFFu);

    // Citations of William's birth loop back to the first.
    const auto& cits = l.Chain("citations:I4.birth");
    // The loop needs two records, and cits[1] is read below. After closing, the last record's next
    // field must hold the first record's number.
    ASSERT_EQ(cits.size(), 2u);
    const PafCorrupted loop = CloseChain(l, f, "citations:I4.birth", PafLink::CitationNext);
    ExpectOnlyTouched(f, loop);
    EXPECT_EQ(U32(loop.bytes, Locate(f, V(), kCitation, static_cast<int>(cits[1])) + (P5() ? 120 : 115)),
              static_cast<std::uint32_t>(cits[0]));
    // Deleted individuals loop 6 -> 11 -> 6; a child link points at -1; a place link beyond the file.
    const PafCorrupted deleted = CloseChain(l, f, "deleted:I", PafLink::DeletedIndividualNext);
    ExpectOnlyTouched(f, deleted);
    // RIN 11 ended the chain with 0; it now leads back to 6.
    EXPECT_EQ(U32(deleted.bytes, Locate(f, V(), kIndividual, 11) + (P5() ? 0 : 1)), 6u);
    const PafCorrupted minusOne = SetLink(l, f, PafLink::MarriageFirstChildLink, 4, kLinkMinusOne);
    ExpectOnlyTouched(f, minusOne);
    EXPECT_EQ(U32(minusOne.bytes, Locate(f, V(), kMarriage, 4) + (P5() ? 12 : 13)), kLinkMinusOne);
    const PafCorrupted beyond = SetLink(l, f, PafLink::BirthPlace, 1, TextOffsetBeyondFile(l));
    ExpectOnlyTouched(f, beyond);
    // 76 is the birth block at 64 plus 12, and 28 is the block at 22 plus 6: the place link behind
    // the date in each layout.
    EXPECT_GT(U32(beyond.bytes, Locate(f, V(), kIndividual, 1) + (P5() ? 76 : 28)), f.size());
    const std::uint32_t far = RecordNumberBeyondBlocks(l, kIndividual);
    // The number must be the very first without a slot: the one before it still has a place in the
    // last block, and the number itself has none.
    EXPECT_NE(Locate(f, V(), kIndividual, static_cast<int>(far) - 1), 0u);
    EXPECT_EQ(Locate(f, V(), kIndividual, static_cast<int>(far)), 0u);
    // The map's own mark and the type counts.
    ExpectOnlyTouched(f, SetMapByte(l, f, 0, 0, 0));
    const PafCorrupted counts = SetTypeCount(l, f, 0, kIndividual, 9);
    ExpectOnlyTouched(f, counts);
    // For PAF 4 this reads the larger of the two count tables, so it shows the 9 if either one
    // holds it.
    EXPECT_EQ(TypeCount(counts.bytes, V(), 0, kIndividual), 9);
    if (!P5()) {
        // The older layouts have no chained text records, so asking for that link must throw
        // instead of giving an offset.
        EXPECT_THROW(LinkField(V(), PafLink::ChainedTextNext), std::invalid_argument);
    } else {
        const auto& names = l.Chain("nameText:I1");
        // John's chain has three records, the name and two more; the last one is then linked back
        // to the first.
        ASSERT_EQ(names.size(), 3u);
        ExpectOnlyTouched(f, SetLink(l, f, PafLink::ChainedTextNext, static_cast<int>(names[2]), static_cast<std::uint32_t>(names[0])));
    }
    // PAF 3 has no next link for other events, so asking for one must throw.
    if (V() == 300) EXPECT_THROW(LinkField(V(), PafLink::OtherEventNext), std::invalid_argument);
    else ExpectOnlyTouched(f, CloseChain(l, f, "otherEvents:I9", PafLink::OtherEventNext));
    ExpectOnlyTouched(f, CloseChain(l, f, "note:1", PafLink::NotePieceNext));
    ExpectOnlyTouched(f, CloseChain(l, f, "children:F4", PafLink::ChildLinkNextInFamily));
    ExpectOnlyTouched(f, CloseChain(l, f, "marriages:I1", PafLink::MarriageHusbandNext));
}

TEST_P(PafLayouts, TruncationCutsAtTheOffsetGiven)
{
    const PafImage img = BuildPaf(SampleTree(), V());
    const auto cuts = CutPoints(img.layout);
    ASSERT_FALSE(cuts.empty());
    EXPECT_TRUE(std::is_sorted(cuts.begin(), cuts.end()));
    // As the list is sorted, a last cut below the file size means that every cut removes at least
    // one byte.
    EXPECT_LT(cuts.back(), img.bytes.size());
    EXPECT_NE(std::find(cuts.begin(), cuts.end(), Base(V())), cuts.end()) << "the first map";
    // The cuts leave an empty file, one that ends inside the version bytes 8..11, and one that
    // holds a single byte of the first map.
    for (std::uint64_t cut : {std::uint64_t{0}, std::uint64_t{11}, Base(V()) + 1}) {
        const PafCorrupted t = Truncate(img.bytes, cut);
        EXPECT_EQ(t.bytes, img.bytes.substr(0, cut));
        ASSERT_EQ(t.touched.size(), 1u);
        // The reported range is the part removed: it starts at the cut and runs to the old end of
        // the file.
        EXPECT_EQ(t.touched[0].offset, cut);
        EXPECT_EQ(t.touched[0].length, img.bytes.size() - cut);
    }
}

} // namespace
} // namespace kinloom::test::paf
