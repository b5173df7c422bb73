#pragma once
// Writes PAF 3, PAF 4 and PAF 5 database files for tests, from a logical
// family tree, byte for byte as the PAF layout tables lay them out. No real
// PAF database can be shipped, so this is where the reader's fixtures come
// from; it deliberately shares no code with paf/ so the two check each other.
//
// Layout choices the tables leave open (the reader must cope with them, and
// the reader's author should know them):
// - Text records live in blocks of type 1 in every layout. PAF 3/4 text
//   records are 269-byte slots, 30 to a block (13 unused bytes, then up to
//   256 text bytes, zero-terminated when shorter). PAF 5 text records are
//   packed one after another inside type-1 blocks and never straddle a block:
//   plain records are 13 zero bytes + text + a zero byte; chained records are
//   next link (4), 8 zero bytes, kind (1), length (2), text, a zero byte.
// - The PAF 5 name's chained record has kind 0; AFN is kind 10 and the
//   reference number kind 11. Empty AFN/reference texts get no record.
// - The type-count tables (PAF 4 type-14 block, PAF 5 table at 4096) count
//   every block by its map type, including the map (11) and the type-count
//   block (14). The PAF 3/4 header table at 2048 holds types 1..10 only.
// - The PAF 4 type-count block is block 1 of group 0 (header 1736 holds 2).
// - Header 190 (group count) is also written in PAF 3 files.
// - Note record numbers: note i's first piece is record i, so the header's
//   note count is the number of notes; continuation pieces take the numbers
//   after the last note, in note order.
// - Marriage count = highest MRIN, deleted marriages included.
// - A deleted individual or marriage is an all-zero slot except its next
//   link; the deleted chains run in ascending record number and end with 0.
// - Bytes no table mentions are zero.
// - Twelve-byte dates: a year-only or month-only date is the Julian Day
//   Number of the first day of that year/month with the unknown-part flags
//   set; an unknown year uses the year 2000. Two dates are written as form 3.
// - Six-byte dates: bits 0..2 of both words are written as 0.
// - The sex byte is written as given; the tree's default is 'U'.
// - PAF 4 has an individual extension for every RIN (all zero for a deleted
//   one) and a source extension for every source.
// - Numbering: child links family by family in chain order; citations,
//   other events and event types in the order the writer meets them (person
//   by person, then family by family); PafLayout::chains says which is which.
// - Left out because the layout has no field: PAF 3 other events, name
//   prefix, LDS place parts, source second note, submitter e-mail; PAF 5
//   creation time, name prefix, event and LDS note links, LDS place parts
//   (its one place text is the present place parts joined with ", ").
//
// All text in the tree is the exact bytes to store (UTF-8 where the reader
// decodes UTF-8, ANSEL bytes for PAF 4 event-type names and descriptions,
// raw bytes for reference numbers and AFNs). The writer throws
// std::invalid_argument for a value the target layout has a field for but
// cannot hold (a text too wide for its field, a BC date in six bytes, ...),
// and silently leaves out what the layout has no field for at all (PAF 3
// other events, PAF 5 creation times, ...). Record numbers and RINs in the
// tree are written as given, so a test can link to -1, to 0 or past the end.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace kinloom::test::paf {

// Record types of the block maps.
enum PafType : int {
    kText = 1, kIndividual = 2, kMarriage = 3, kNotePiece = 4, kChildLink = 5,
    kCitation = 6, kSource = 7, kRepository = 8, kGroupMap = 11, kOtherEvent = 12,
    kEventType = 13, kTypeCountBlock = 14, kIndividualExt = 15, kSourceExt = 19,
};

constexpr std::uint64_t kBlockSize = 8192;
constexpr std::uint64_t kGroupSize = std::uint64_t(1) << 26;
constexpr int kBlocksPerGroup = 8192;

// Offset of group 0: 4096 (PAF 3/4) or 12288 (PAF 5).
std::uint64_t PafBase(int version);
// Records per block and record size of a type in a layout; {0, 0} when the
// layout has no such type (PAF 5 text records have no fixed size either).
struct PafSlotShape { int perBlock = 0; int size = 0; };
PafSlotShape PafShape(int version, int type);
// Most groups the layout's type-count table can describe (102 or 31).
int PafMaxGroups(int version);

struct PafDatePart {
    int year = 0, month = 0, day = 0;   // 0 = unknown
    bool bc = false;
    bool isText = false;                // written as a text link (twelve-byte form; six-byte only in LDS blocks)
    std::string text;
};

enum class PafQualifier { None, About, After, Before, Estimated, Calculated };

struct PafDate {
    PafQualifier qualifier = PafQualifier::None;
    PafDatePart first;
    std::optional<PafDatePart> second;  // six-byte form: year only, at most 255 years after the first
    std::string status;                 // non-empty: a status word ("CHILD", "BIC", ...) instead of a date
    std::optional<std::array<std::uint8_t, 6>> raw6;    // written verbatim in PAF 3/4 when set
    std::optional<std::array<std::uint8_t, 12>> raw12;  // written verbatim in PAF 5 when set
    bool twelveFormFour = false;        // two dates as form 4 instead of 3

    bool IsEmpty() const;
    // Shorthands for tests: a plain day, a status word, a date written as text.
    static PafDate Day(int year, int month = 0, int day = 0, PafQualifier q = PafQualifier::None);
    static PafDate Between(int year1, int year2, PafQualifier q = PafQualifier::None);
    static PafDate Status(std::string word);
    static PafDate Text(std::string text);
};

struct PafCitation {
    int source = 0;          // source record number
    std::string detail;      // page (92 bytes at most)
    int note = 0;
};

struct PafEvent {
    PafDate date;
    std::array<std::string, 4> place;   // PAF 3/4 place parts; PAF 5 stores the present parts joined with ", "
    std::vector<PafCitation> citations;
    int note = 0;                        // PAF 3/4 event-block note link
    bool IsEmpty() const;
};

struct PafLds {
    PafDate date;                        // the reader shows an ordinance only when its date bytes are not zero
    std::string temple;
    std::vector<PafCitation> citations;
    int note = 0;                        // PAF 3/4 only
    bool doneAfterDeath = false;         // PAF 5 only (byte 20)
    bool IsEmpty() const;
};

struct PafOtherEvent {                   // PAF 4 and 5 only
    std::string typeName;                // event types are shared by name, numbered in order of first use
    std::string description;             // empty: no description link
    PafEvent event;
};

struct PafPerson {
    char sex = 'U';
    std::string given;                   // PAF 3/4: split at its first two blanks into given names 1..3
    std::string surname, suffix;
    std::string prefix;                  // PAF 4 only (extension)
    std::optional<std::string> paf5NameText;  // PAF 5: the name record's text verbatim instead of "given /surname/ suffix"
    std::string paf5NameLeftover;        // PAF 5: what is left of an earlier, longer name behind the zero byte that
                                         // ends this one; the record's length counts it (as PAF 5 writes a renamed person)
    PafEvent birth, christening, death, burial;
    PafLds baptism, endowment;
    std::array<std::string, 4> ldsPlace;  // PAF 4 only: extension place parts for ordinances without temple
    std::vector<PafOtherEvent> otherEvents;
    std::vector<PafCitation> citations;
    int note = 0;
    std::int32_t createTime = 0;         // seconds since 1970-01-01; PAF 3/4 only
    std::int32_t changeTime = 0;
    std::string refNumber, afn;          // raw; PAF 3/4 widths 11 and 13
    bool refBeforeAfn = false;           // PAF 5: chain order name, ref, AFN instead of name, AFN, ref
    std::vector<int> marriageOrder;      // own marriages (MRINs) in chain order; empty: ascending MRIN
    bool deleted = false;
};

struct PafChild {
    int rin = 0;
    PafLds sealing;                      // sealing to parents, in the child link
};

struct PafFamily {
    int husband = 0, wife = 0;           // RINs; 0 = none
    std::vector<PafChild> children;      // chain order
    PafEvent marriage;
    PafLds sealing;                      // sealing to spouse
    int note = 0;
    bool deleted = false;
};

struct PafNote {
    std::string text;                    // split at the piece capacity (244 PAF 3/4, 243 PAF 5) ...
    std::vector<std::string> pieces;     // ... unless the pieces are given
};

struct PafSource {
    std::string author, title, publication, callNumber;
    int note = 0;
    int repository = 0;
    int textNote = 0;                    // second note: PAF 4 source extension, PAF 5 record
};

struct PafRepository {
    std::string name, address, addressLine1, addressLine2, phone;
};

struct PafSubmitter {
    std::string name, nameSecondPart;    // PAF 3/4 two fields; PAF 5 one field: name + " " + second part
    std::string addressLine1, addressLine2, addressLine3, country, phone, email;
};

struct PafHeader {
    std::string title;                   // PAF 3/4
    std::string versionText = "5.2";     // PAF 5 bytes 0..3
    std::string oldestVersion;           // empty: "300", "400" or "500" by layout
    // PAF 3/4 bytes 272..277: verify names, exact match, display LDS, print identifier, force upper case, auto cap.
    std::array<std::uint8_t, 6> flags{1, 0, 1, 'R', 0, 1};
};

struct PafTree {
    std::vector<PafPerson> people;       // RIN = position + 1
    std::vector<PafFamily> families;     // MRIN = position + 1
    std::vector<PafNote> notes;          // note number = position + 1
    std::vector<PafSource> sources;
    std::vector<PafRepository> repositories;
    PafSubmitter submitter;
    PafHeader header;
};

struct PafWriteOptions {
    bool interleaveTypes = false;        // allocate blocks round-robin over the types instead of type after type
    bool freeBlockGaps = false;          // leave a free (type 0) block before every data block but the first of a group
    std::map<int, int> maxBlocksPerGroup;  // type -> blocks of that type per group before it moves on to the next group
    int paf4ExtensionRecords = -1;       // individual extensions written for RINs 1..n; -1: every RIN
    bool paf4HeaderTypeCounts = true;    // also fill the header table at 2048 in PAF 4
    bool keepChains = true;              // fill PafLayout::chains (turn off for very large trees)
};

struct PafBlockRef {
    int group = 0;
    int block = 0;                        // 1..8191 within the group
    std::uint64_t offset = 0;
};

// Where everything went. Chains are keyed by owner, e.g. "citations:I3",
// "citations:I3.birth" (birth, christening, death, burial, baptism,
// endowment, other1, other2, ...), "citations:F2.marriage", "citations:F2.sealing",
// "citations:F2.child1.sealing", "children:F2" (child-link numbers),
// "parents:I5" (child-link numbers), "marriages:I1" (MRINs), "otherEvents:I3",
// "note:1" (piece numbers), "deleted:I" (RINs), "deleted:F" (MRINs),
// "nameText:I3" (PAF 5: offsets of the chained text records).
struct PafLayout {
    int version = 0;
    std::uint64_t base = 0;
    int groups = 0;
    int highestRin = 0, marriageCount = 0, noteCount = 0, sourceCount = 0;
    int firstDeletedRin = 0, firstDeletedMrin = 0;
    std::uint64_t typeCountOffset = 0;   // the counts the reader locates with: PAF 3 header 2048, PAF 4 type-14 block, PAF 5 4096
    std::map<int, std::vector<PafBlockRef>> blocks;          // per type, in record-number order
    std::map<int, std::vector<std::uint64_t>> records;       // per type: offset of record n at [n - 1]
    std::map<std::string, std::vector<std::int64_t>> chains;
    std::uint64_t fileSize = 0;

    std::uint64_t RecordOffset(int type, int number) const;  // 0 when not written
    const std::vector<std::int64_t>& Chain(const std::string& key) const;  // empty when none
    std::uint64_t MapOffset(int group) const { return group * kGroupSize + base; }
};

struct PafImage {
    std::string bytes;
    PafLayout layout;
};

PafImage BuildPaf(const PafTree& tree, int version, const PafWriteOptions& options = {});

// For very large files (benchmarks): people and families are made one at a
// time, each asked for once, in ascending RIN and MRIN order; `rest` gives
// the notes, sources, repositories, submitter and header (its people and
// families are ignored). Turn PafWriteOptions::keepChains off for such files.
struct PafGeneratedTree {
    int people = 0, families = 0;
    std::function<PafPerson(int rin)> person;
    std::function<PafFamily(int mrin)> family;
    PafTree rest;
};
PafImage BuildPaf(const PafGeneratedTree& tree, int version, const PafWriteOptions& options = {});
std::string WritePaf(const PafTree& tree, int version /* 300, 400, 500 */, const PafWriteOptions& options = {});

// Date fields as the layouts store them. linkFirst/linkSecond are the text
// links used for parts written as text.
std::array<std::uint8_t, 6> EncodeDate6(const PafDate& date, bool ldsBlock = false, std::uint32_t textLink = 0);
std::array<std::uint8_t, 12> EncodeDate12(const PafDate& date, std::uint32_t linkFirst = 0, std::uint32_t linkSecond = 0);
// Julian Day Number of a calendar date: Gregorian from 15 October 1582,
// Julian before; BC years count 1 BC, 2 BC, ... Throws for 5..14 October 1582.
std::int64_t JulianDayNumber(int year, int month, int day, bool bc = false);

// The documented example tree:
//  RIN 1  John Henry /Smith/ Sr  M  b. 15 Mar 1820 Leeds; chr. Bet 1820 and 1821; d. Abt 1890; note 1; AFN, ref
//  RIN 2  Mary /Jones/           F  b. Bef 1825; d. Aft 1880          (John's first wife)
//  RIN 3  Zoë /Brown/            F  b. 4 Jul 1830                     (John's second wife)
//  RIN 4  William /Smith/        M  b. 2 Feb 1845 (citations), LDS baptism (text date), endowment, ref before AFN
//  RIN 5  Elizabeth /Smith/      F  b. 1847 (year only); bur. Dec 1900 (month and year)
//  RIN 6  deleted
//  RIN 7  George /Smith/         M  birth with a place and an empty date
//  RIN 8  Sarah /Green/          F  b. Est 1848; other event (PAF 4/5)
//  RIN 9  Thomas /Smith/         M  b. Cal 1870; other events "Occupation" and "Residence"
//  RIN 10 Emma /Smith/           F  b. 1 Jan 1872; d. status "INFANT"
//  RIN 11 deleted
//  MRIN 1 John + Mary, m. 10 Jun 1843 (citation with note), children William, Elizabeth; sealing
//  MRIN 2 John + Zoë, m. Aft 1850, child George
//  MRIN 3 deleted
//  MRIN 4 William + Sarah, m. Abt 1868, children Emma then Thomas (chain order); Emma sealed to parents "BIC"
//  Notes: 1 (three pieces, "é" split across pieces 1 and 2, CR line breaks), 2 (source note), 3 (citation note), 4 (source text)
//  Sources: 1 parish register (repository 1, note 2, text note 4), 2 census; repository 1 "West Yorkshire Archive Service".
PafTree SampleTree();

} // namespace kinloom::test::paf
