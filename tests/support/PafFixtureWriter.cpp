/*
 * Builds complete PAF 3, 4 or 5 files in memory from a described tree, together with a layout that
 * tells where everything landed. Builder first fills one zero-padded byte store per record type
 * and a separate stream of text records, using record numbers and stream positions. Once all
 * counts are final it assigns blocks to groups, copies the stores into them and patches the text
 * links with real file offsets. Header and type counts are written last, from the totals gathered
 * on the way. Input that a layout cannot hold is refused by Fail instead of being shortened.
 */
#include "PafFixtureWriter.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

namespace kinloom::test::paf {
namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::invalid_argument("PAF fixture: " + what);
}

void CheckVersion(int version)
{
    if (version != 300 && version != 400 && version != 500)
        Fail("unknown layout " + std::to_string(version));
}

// Uses at(), so a position outside the buffer throws std::out_of_range instead of writing past it.
// Put16 and Put32 go through here and store the lowest byte first.
void Put8(std::string& b, std::uint64_t at, std::uint8_t v) { b.at(at) = static_cast<char>(v); }

void Put16(std::string& b, std::uint64_t at, std::uint16_t v)
{
    Put8(b, at, v & 0xFF);
    Put8(b, at + 1, v >> 8);
}

void Put32(std::string& b, std::uint64_t at, std::uint32_t v)
{
    for (int i = 0; i < 4; ++i) Put8(b, at + i, (v >> (8 * i)) & 0xFF);
}

// A fixed text field: the text, zero-padded to its width; a text that fills
// the width has no terminator.
void PutText(std::string& b, std::uint64_t at, std::string_view text, std::size_t width, const std::string& what)
{
    if (text.size() > width)
        Fail(what + " \"" + std::string(text) + "\" is longer than its " + std::to_string(width) + "-byte field");
    // Needed besides the width test, because a text may fit its field while the field itself runs
    // past the buffer.
    if (at + width > b.size()) Fail(what + " lies outside its record");
    // Copies the text alone; the padding is whatever the buffer held, so the target must still be
    // zero-filled.
    std::copy(text.begin(), text.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
}

// Keeps the bit pattern, so a -1 in a test tree is written as 0xFFFFFFFF.
std::uint32_t Link(int v) { return static_cast<std::uint32_t>(v); }

std::string JoinPlace(const std::array<std::string, 4>& parts)
{
    std::string out;
    for (const auto& p : parts) {
        // Skipping empty parts avoids doubled commas: {"Leeds", "", "England", ""} becomes "Leeds,
        // England".
        if (p.empty()) continue;
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

// 2000 is a leap year by the last term, 1900 is not.
bool GregorianLeap(std::int64_t y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// Astronomical year; Julian leap years are every fourth, including year 0 (1 BC).
bool JulianLeap(std::int64_t y) { return ((y % 4) + 4) % 4 == 0; }

// A `six` of 0 marks a word that the six-byte form cannot express; EncodeDate6 then fails.
struct StatusWord { const char* word; std::uint32_t six; int twelve; };

// Six-byte status values (b2..b5 as one number) and twelve-byte status codes.
constexpr StatusWord kStatusWords[] = {
    {"BIC", 104, 1},        {"CANCELLED", 0, 2},  {"CHILD", 120, 3},      {"CLEARED", 128, 4},
    {"COMPLETED", 136, 5},  {"DEAD", 0, 6},       {"DECEASED", 0, 7},     {"DONE", 0, 8},
    {"DNS", 0, 9},          {"DNSCAN", 0, 10},    {"INFANT", 184, 11},    {"NOTMARRIED", 0, 12},
    {"PRE-1970", 200, 13},  {"STILLBORN", 208, 14}, {"SUBMITTED", 232, 15}, {"UNCLEARED", 216, 16},
    {"QUALIFIED", 0, 17},   {"DONTDOIT", 0, 18},  {"INPROCESS", 0, 19},
};

// The comparison is exact, including case. An unknown word gives a null pointer, which both
// encoders turn into an error.
const StatusWord* FindStatus(const std::string& word)
{
    for (const auto& s : kStatusWords)
        if (word == s.word) return &s;
    return nullptr;
}

// A text part counts as filled even when its text is empty, and a lone BC flag does not count at
// all.
bool PartIsEmpty(const PafDatePart& p) { return !p.isText && p.year == 0 && p.month == 0 && p.day == 0; }

// Empty apart from the verbatim bytes of either form, which only their own form uses.
bool LogicallyEmpty(const PafDate& d)
{
    // The qualifier is not looked at either, so "about" with no date behind it is encoded as all
    // zeros.
    return d.status.empty() && PartIsEmpty(d.first) && (!d.second || PartIsEmpty(*d.second));
}

// One date of the twelve-byte form in day-number encoding: flags byte, then
// the 24-bit day number.
void PutDayNumber(std::array<std::uint8_t, 12>& c, int at, const PafDatePart& p)
{
    // Refused because an unknown year is replaced by 2000 below, which would make the BC flag
    // produce an unrelated day.
    if (p.year == 0 && p.bc) Fail("a BC date needs its year");
    std::uint8_t flags = 0;
    if (p.year == 0) flags |= 0x80;
    if (p.month == 0) flags |= 0x40;
    if (p.day == 0) flags |= 0x20;
    std::int64_t jdn = JulianDayNumber(p.year ? p.year : 2000, p.month ? p.month : 1, p.day ? p.day : 1, p.bc);
    if (jdn < 0 || jdn > 0xFFFFFF) Fail("day number " + std::to_string(jdn) + " does not fit 24 bits");
    // The number follows its flags lowest byte first: 1 January 2000 is 2451545, or 0x256859,
    // stored as 59 68 25.
    c[at] = flags;
    c[at + 1] = static_cast<std::uint8_t>(jdn & 0xFF);
    c[at + 2] = static_cast<std::uint8_t>((jdn >> 8) & 0xFF);
    c[at + 3] = static_cast<std::uint8_t>((jdn >> 16) & 0xFF);
}

} // namespace

// ------------------------------------------------------------------ shapes

std::uint64_t PafBase(int version)
{
    CheckVersion(version);
    // Everything before this offset belongs to the header and its tables. The PAF 3/4 table at
    // 2048 ends at 4088 at the latest; the PAF 5 table at 4096 takes at most 31 * 64 = 1984 bytes.
    return version == 500 ? 12288 : 4096;
}

// Gives the records per block and the bytes per record. A type without fixed slots in the layout
// gets an empty shape, which callers must test before dividing by it. PAF 5 text is such a case,
// since its records are packed by length.
PafSlotShape PafShape(int version, int type)
{
    CheckVersion(version);
    if (version == 500) {
        switch (type) {
        case kIndividual: return {37, 221};
        case kMarriage: return {77, 106};
        case kNotePiece: return {32, 256};
        case kChildLink: return {178, 46};
        case kCitation: return {56, 145};
        case kSource: return {16, 507};
        case kRepository: return {16, 497};
        case kOtherEvent: return {138, 59};
        case kEventType: return {57, 143};
        default: return {};
        }
    }
    switch (type) {
    case kText: return {30, 269};
    case kIndividual: return {27, 298};
    case kMarriage: return {74, 110};
    case kNotePiece: return {32, 256};
    case kChildLink: return {210, 39};
    case kCitation: return {64, 127};
    case kSource: return {17, 479};
    case kRepository: return {27, 299};
    default: break;
    }
    // These types exist in PAF 4 but not in PAF 3, so for version 300 they fall through to the
    // empty shape.
    if (version == 400) {
        switch (type) {
        case kOtherEvent: return {97, 84};
        case kEventType: return {136, 60};
        case kIndividualExt: return {85, 96};
        case kSourceExt: return {204, 40};
        default: break;
        }
    }
    return {};
}

// The PAF 3/4 limit matches the header table: 102 rows of 20 bytes take 2040 of the 2048 bytes
// between 2048 and the first group.
int PafMaxGroups(int version)
{
    CheckVersion(version);
    return version == 500 ? 31 : 102;
}

// ------------------------------------------------------------------ dates

bool PafDate::IsEmpty() const
{
    // Given raw bytes make a date non-empty even if they are all zeros, whichever form they belong
    // to.
    return !raw6 && !raw12 && LogicallyEmpty(*this);
}

PafDate PafDate::Day(int year, int month, int day, PafQualifier q)
{
    PafDate d;
    d.qualifier = q;
    d.first.year = year;
    d.first.month = month;
    d.first.day = day;
    return d;
}

// The second part holds a year alone, which is what the six-byte form can store as a distance from
// the first.
PafDate PafDate::Between(int year1, int year2, PafQualifier q)
{
    PafDate d = Day(year1, 0, 0, q);
    d.second = PafDatePart{};
    d.second->year = year2;
    return d;
}

PafDate PafDate::Status(std::string word)
{
    PafDate d;
    d.status = std::move(word);
    return d;
}

// A text date can be written in PAF 5 anywhere, but in PAF 3/4 just inside LDS blocks; EncodeDate6
// enforces this.
PafDate PafDate::Text(std::string text)
{
    PafDate d;
    d.first.isText = true;
    d.first.text = std::move(text);
    return d;
}

bool PafEvent::IsEmpty() const
{
    return date.IsEmpty() && JoinPlace(place).empty() && citations.empty() && note == 0;
}

bool PafLds::IsEmpty() const
{
    return date.IsEmpty() && temple.empty() && citations.empty() && note == 0 && !doneAfterDeath;
}

// Counts days continuously across the change of calendar: 4 October 1582 (Julian) gives 2299160
// and the next day, 15 October (Gregorian), 2299161. 1 January 4713 BC gives 0. Earlier dates come
// out negative and are turned away by PutDayNumber, not here.
std::int64_t JulianDayNumber(int year, int month, int day, bool bc)
{
    if (year < 1) Fail("year " + std::to_string(year) + " (BC years are positive with the BC flag)");
    if (month < 1 || month > 12) Fail("month " + std::to_string(month));
    // There is no year 0 between 1 BC and AD 1, so 1 BC becomes 0 and 2 BC becomes -1, which keeps
    // the leap-year rule and the arithmetic regular.
    const std::int64_t y = bc ? 1 - static_cast<std::int64_t>(year) : year;   // astronomical year
    const bool gregorian = y > 1582 || (y == 1582 && (month > 10 || (month == 10 && day >= 15)));
    // Has to be tested separately, because these ten days would pass the length check for October.
    if (y == 1582 && month == 10 && day > 4 && day < 15) Fail("5..14 October 1582 do not exist");
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int last = kDays[month - 1];
    if (month == 2 && (gregorian ? GregorianLeap(y) : JulianLeap(y))) last = 29;
    if (day < 1 || day > last) Fail("day " + std::to_string(day) + " of month " + std::to_string(month));
    // Treats the year as starting in March, so that the leap day comes last. January and February
    // get a = 1 and count as months 10 and 11 of the year before; March is month 0.
    const std::int64_t a = (14 - month) / 12;
    const std::int64_t yy = y + 4800 - a;
    // Keeps yy at zero or above, where integer division rounds down as the formula needs; below
    // zero C++ would round the other way.
    if (yy < 0) Fail("year before 4800 BC");
    const std::int64_t m = month + 12 * a - 3;
    // For 1 January 2000, yy is 6799 and m is 10: 1 + 306 + 2481635 + 1699, then -67 + 16 - 32045,
    // gives 2451545.
    std::int64_t jdn = day + (153 * m + 2) / 5 + 365 * yy + yy / 4;
    jdn += gregorian ? -yy / 100 + yy / 400 - 32045 : -32083;
    return jdn;
}

// Produces the PAF 3/4 form. Raw bytes win over all other fields, and an empty date is six zeros.
// A status leaves the first word 0 and puts its value into bytes 2 to 5; a text date sets the
// first word to 1 and puts a link there.
std::array<std::uint8_t, 6> EncodeDate6(const PafDate& date, bool ldsBlock, std::uint32_t textLink)
{
    if (date.raw6) return *date.raw6;
    std::array<std::uint8_t, 6> b{};
    if (LogicallyEmpty(date)) return b;
    auto putTail = [&](std::uint32_t v) {
        for (int i = 0; i < 4; ++i) b[2 + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    };
    if (!date.status.empty()) {
        const StatusWord* s = FindStatus(date.status);
        if (!s || s->six == 0) Fail("status \"" + date.status + "\" has no six-byte value");
        putTail(s->six);
        return b;
    }
    if (date.first.isText) {
        if (!ldsBlock) Fail("a date written as text needs an LDS block in PAF 3/4");
        if (date.second) Fail("a six-byte text date has no second date");
        b[0] = 1;   // first word 1: bytes 2..5 are a text link
        putTail(textLink);
        return b;
    }
    const PafDatePart& f = date.first;
    if (f.bc) Fail("six-byte dates have no BC");
    // The year is shifted left by three in a 16-bit word, so 13 bits remain and 8191 is the
    // largest that fits.
    if (f.year < 0 || f.year > 8191) Fail("six-byte year " + std::to_string(f.year));
    if (f.month < 0 || f.month > 12) Fail("month " + std::to_string(f.month));
    if (f.day < 0 || f.day > 31) Fail("day " + std::to_string(f.day));
    // 15 March 1820 gives 1820 << 3 = 0x38E0 and (3 << 3) | (15 << 11) = 0x7818, stored as E0 38
    // 18 78. Unknown months and days simply stay 0.
    const std::uint16_t y = static_cast<std::uint16_t>(f.year << 3);
    const std::uint16_t w = static_cast<std::uint16_t>((f.month << 3) | (f.day << 11));
    b[0] = y & 0xFF;
    b[1] = y >> 8;
    b[2] = w & 0xFF;
    b[3] = w >> 8;
    // These codes differ from those of the twelve-byte form: After is 1 here and 2 there, so the
    // two tables must stay separate.
    switch (date.qualifier) {
    case PafQualifier::None: b[4] = 0; break;
    case PafQualifier::After: b[4] = 1; break;
    case PafQualifier::Before: b[4] = 2; break;
    case PafQualifier::About: b[4] = 3; break;
    case PafQualifier::Calculated: b[4] = 4; break;
    case PafQualifier::Estimated: b[4] = 6; break;
    }
    if (date.second) {
        const PafDatePart& s = *date.second;
        if (s.isText || s.bc || s.month || s.day) Fail("a six-byte second date holds a year only");
        // The second year is stored as a distance in one byte: 1895 to 1900 is 5. Equal or
        // descending years are refused, since 0 in this byte is what a single date leaves there.
        const int span = s.year - f.year;
        if (span < 1 || span > 255) Fail("six-byte second year must be 1..255 years after the first");
        b[5] = static_cast<std::uint8_t>(span);
    }
    return b;
}

// Produces the PAF 5 form. Byte 0 packs the form and the encoding of both parts, byte 1 the
// qualifier or status code. The first part uses a link at 2 or day flags at 3, the second a link
// at 7 or day flags at 8, so the two do not overlap.
std::array<std::uint8_t, 12> EncodeDate12(const PafDate& date, std::uint32_t linkFirst, std::uint32_t linkSecond)
{
    if (date.raw12) return *date.raw12;
    std::array<std::uint8_t, 12> c{};
    if (LogicallyEmpty(date)) return c;
    if (!date.status.empty()) {
        const StatusWord* s = FindStatus(date.status);
        if (!s) Fail("status \"" + date.status + "\" has no twelve-byte code");
        c[0] = 1;
        c[1] = static_cast<std::uint8_t>(s->twelve);
        return c;
    }
    auto putLink = [&](int at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) c[at + i] = static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF);
    };
    const int form = date.second ? (date.twelveFormFour ? 4 : 3) : 2;
    int encFirst = 1, encSecond = 0;
    if (date.first.isText) {
        encFirst = 2;
        putLink(2, linkFirst);
    } else {
        PutDayNumber(c, 3, date.first);
    }
    if (date.second) {
        if (date.second->isText) {
            encSecond = 2;
            putLink(7, linkSecond);
        } else {
            encSecond = 1;
            PutDayNumber(c, 8, *date.second);
        }
    }
    // A single day gives 2 | 0x10 = 0x12, a single text 2 | 0x20 = 0x22, and a span of two day
    // numbers in form 3 gives 3 | 0x10 | 0x40 = 0x53.
    c[0] = static_cast<std::uint8_t>(form | (encFirst << 4) | (encSecond << 6));
    switch (date.qualifier) {
    case PafQualifier::None: c[1] = 0; break;
    case PafQualifier::About: c[1] = 1; break;
    case PafQualifier::After: c[1] = 2; break;
    case PafQualifier::Before: c[1] = 3; break;
    case PafQualifier::Estimated: c[1] = 4; break;
    case PafQualifier::Calculated: c[1] = 5; break;
    }
    return c;
}

// ------------------------------------------------------------------ layout

std::uint64_t PafLayout::RecordOffset(int type, int number) const
{
    auto it = records.find(type);
    // Record numbers start at 1. An answer of 0 is unambiguous, because records lie in blocks at
    // or after the layout's base.
    if (it == records.end() || number < 1 || static_cast<std::size_t>(number) > it->second.size()) return 0;
    return it->second[static_cast<std::size_t>(number) - 1];
}

const std::vector<std::int64_t>& PafLayout::Chain(const std::string& key) const
{
    // Static, so that the reference returned for an unknown key stays valid after the call.
    static const std::vector<std::int64_t> kNone;
    auto it = chains.find(key);
    return it == chains.end() ? kNone : it->second;
}

// ------------------------------------------------------------------ builder

namespace {

// Builds every record in memory per type (records of one type back to back,
// in record-number order) and the text records as a stream of whole blocks;
// text links are left as fixups until the blocks have file offsets.
class Builder {
public:
    // People and families come from the tree, or from the generator when one is given.
    Builder(const PafTree& tree, const PafGeneratedTree* generated, int version, const PafWriteOptions& options)
        : tree_(tree), gen_(generated), v_(version), opt_(options), p5_(version == 500), p3_(version == 300)
    {
        CheckVersion(version);
    }

    // Meant to run once per Builder, since Assemble moves the layout out. People come before
    // families because LivePerson reads the deletion marks, and both come before the chains that
    // link them. AllocateBlocks has to wait until no further record or text can be added.
    PafImage Build()
    {
        layout_.version = v_;
        layout_.base = PafBase(v_);
        layout_.highestRin = gen_ ? gen_->people : static_cast<int>(tree_.people.size());
        layout_.marriageCount = gen_ ? gen_->families : static_cast<int>(tree_.families.size());
        if (layout_.highestRin < 0 || layout_.marriageCount < 0) Fail("negative count of people or families");
        // Notes, sources and repositories are read from the tree in both modes; a generator
        // supplies just people and families.
        layout_.noteCount = static_cast<int>(tree_.notes.size());
        layout_.sourceCount = static_cast<int>(tree_.sources.size());
        BuildPeople();
        BuildFamilies();
        BuildSpouseAndParentChains();
        BuildDeletedChains();
        BuildNotes();
        BuildSources();
        BuildRepositories();
        AllocateBlocks();
        return Assemble();
    }

private:
    struct Fixup {
        int type;              // record type, or kText for a chained text record's next link
        std::uint64_t where;   // record number, or the text record's stream position
        int field;
        std::uint64_t text;    // stream position of the text record linked to
    };

    // ---- records

    std::string& Store(int type) { return store_[type]; }

    // Makes sure record `number` of `type` exists (zero-filled) and returns its position in the store.
    std::uint64_t Rec(int type, int number)
    {
        const PafSlotShape shape = PafShape(v_, type);
        if (shape.size == 0) Fail("layout " + std::to_string(v_) + " has no record type " + std::to_string(type));
        if (number < 1) Fail("record number " + std::to_string(number));
        int& count = counts_[type];
        // The count is the highest number asked for, so any skipped numbers exist as zero-filled
        // records. The result is a position and not a pointer, because a later resize may move the
        // bytes.
        if (number > count) {
            count = number;
            Store(type).resize(static_cast<std::size_t>(count) * static_cast<std::size_t>(shape.size), '\0');
        }
        return static_cast<std::uint64_t>(number - 1) * static_cast<std::uint64_t>(shape.size);
    }

    // The order in which the arguments are evaluated does not matter: Store returns a reference to
    // the string in the map, which stays valid while Rec enlarges that string.
    void Set8(int type, int number, int field, std::uint8_t value) { Put8(Store(type), Rec(type, number) + field, value); }
    void Set32(int type, int number, int field, std::uint32_t value) { Put32(Store(type), Rec(type, number) + field, value); }
    void SetText(int type, int number, int field, std::string_view text, std::size_t width, const std::string& what)
    {
        const std::uint64_t at = Rec(type, number) + field;
        // PutText checks against the whole store of the type, so without this test a wide field
        // could spill into the next record unnoticed.
        if (field + width > static_cast<std::size_t>(PafShape(v_, type).size)) Fail(what + " lies outside its record");
        PutText(Store(type), at, text, width, what);
    }

    void Chain(const std::string& key, std::vector<std::int64_t> values)
    {
        // With keepChains off the links in the file are the same, but the layout lists no chains.
        if (opt_.keepChains && !values.empty()) layout_.chains[key] = std::move(values);
    }

    // ---- text records

    std::uint64_t PlaceInTextStream(std::uint64_t size)
    {
        if (size > kBlockSize) Fail("a text record of " + std::to_string(size) + " bytes does not fit a block");
        // Moves on to the next block when the record would cross a block boundary. Neighbouring
        // stream blocks may end up far apart in the file, so a record split between two of them
        // would be torn. The size test above ensures that one skip is enough.
        if (textCursor_ % kBlockSize + size > kBlockSize) textCursor_ = (textCursor_ / kBlockSize + 1) * kBlockSize;
        const std::uint64_t pos = textCursor_;
        textCursor_ += size;
        // The stream is kept at a whole number of blocks, which BlocksNeeded and Assemble rely on
        // when they divide and copy by block.
        const std::uint64_t blocks = (textCursor_ + kBlockSize - 1) / kBlockSize;
        if (text_.size() < blocks * kBlockSize) text_.resize(blocks * kBlockSize, '\0');
        return pos;
    }

    // A plain text record: 13 unused bytes, then the text. PAF 3/4 use
    // 269-byte slots, 30 to a block; PAF 5 packs records of their own size.
    std::uint64_t AddPlainText(std::string_view text)
    {
        std::uint64_t pos;
        if (p5_) {
            // The extra byte is a terminating zero, supplied by the zero fill.
            pos = PlaceInTextStream(13 + text.size() + 1);
        } else {
            // 13 + 256 = 269 fills the slot completely, so a text of full length has no
            // terminator.
            if (text.size() > 256) Fail("text \"" + std::string(text) + "\" is longer than 256 bytes");
            const std::uint64_t index = textSlots_++;
            // Slot 31, counted from 0, is slot 1 of the second block: kBlockSize + 269.
            pos = index / 30 * kBlockSize + index % 30 * 269;
            const std::uint64_t need = (index / 30 + 1) * kBlockSize;
            if (text_.size() < need) text_.resize(need, '\0');
        }
        std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(pos + 13));
        return pos;
    }

    // A PAF 5 chained text record: next link, kind at 12, 16-bit length at 13, text from 15.
    std::uint64_t AddChainedText(std::uint8_t kind, std::string_view text)
    {
        if (text.size() > 0xFFFF) Fail("chained text longer than 65535 bytes");
        // The next link in the first four bytes stays 0 until a fixup fills it, so the last record
        // of a chain ends it without further work.
        const std::uint64_t pos = PlaceInTextStream(15 + text.size() + 1);
        Put8(text_, pos + 12, kind);
        Put16(text_, pos + 13, static_cast<std::uint16_t>(text.size()));
        std::copy(text.begin(), text.end(), text_.begin() + static_cast<std::ptrdiff_t>(pos + 15));
        return pos;
    }

    void TextLink(int type, int number, int field, std::string_view text)
    {
        // Called before the empty test, so that the record exists even when there is no text and
        // its link stays 0. Equal texts are not shared; another call adds another text record.
        Rec(type, number);
        if (text.empty()) return;
        fixups_.push_back({type, static_cast<std::uint64_t>(number), field, AddPlainText(text)});
    }

    // ---- dates, events, LDS blocks, citations

    void PutBytes(int type, int number, int field, const std::uint8_t* bytes, int n)
    {
        const std::uint64_t at = Rec(type, number) + field;
        for (int i = 0; i < n; ++i) Put8(Store(type), at + i, bytes[i]);
    }

    void Date(int type, int number, int at, const PafDate& d, bool lds)
    {
        // The encoders are called without link values, so a text date first gets a provisional
        // link, and the fixups below supply the real one at byte 2, or byte 7 for a second text.
        const bool asGiven = p5_ ? d.raw12.has_value() : d.raw6.has_value();
        if (p5_) {
            const auto c = EncodeDate12(d);
            PutBytes(type, number, at, c.data(), 12);
        } else {
            const auto b = EncodeDate6(d, lds);
            PutBytes(type, number, at, b.data(), 6);
        }
        // Verbatim bytes must stay as the test gave them, so no link may be written over them.
        if (asGiven || !d.status.empty() || LogicallyEmpty(d)) return;
        if (d.first.isText) fixups_.push_back({type, static_cast<std::uint64_t>(number), at + 2, AddPlainText(d.first.text)});
        if (p5_ && d.second && d.second->isText)
            fixups_.push_back({type, static_cast<std::uint64_t>(number), at + 7, AddPlainText(d.second->text)});
    }

    // Allocates one citation record per entry, chained in order; returns the first number (0 when none).
    int Citations(const std::vector<PafCitation>& list, const std::string& key)
    {
        if (list.empty()) return 0;
        std::vector<std::int64_t> numbers;
        for (std::size_t i = 0; i < list.size(); ++i) {
            const int n = nextCitation_++;
            // The next number can be predicted because nothing in the loop allocates another
            // citation. In SampleTree the two birth citations of RIN 4 become records 3 and 4; 3
            // links to 4, and 4 ends the chain with 0.
            const int next = i + 1 < list.size() ? n + 1 : 0;
            const PafCitation& c = list[i];
            if (p5_) {
                SetText(kCitation, n, 4, c.detail, 92, "citation detail");
                Set32(kCitation, n, 108, Link(c.note));
                Set32(kCitation, n, 116, Link(c.source));
                Set32(kCitation, n, 120, Link(next));
            } else {
                SetText(kCitation, n, 5, c.detail, 92, "citation detail");
                Set32(kCitation, n, 103, Link(c.note));
                Set32(kCitation, n, 111, Link(c.source));
                Set32(kCitation, n, 115, Link(next));
            }
            numbers.push_back(n);
        }
        const int first = static_cast<int>(numbers.front());
        Chain("citations:" + key, std::move(numbers));
        return first;
    }

    // PAF 3/4: 38-byte block (date, four place parts, citation, note);
    // PAF 5: 24-byte block (date, place, citation).
    void Event(int type, int number, int at, const PafEvent& e, const std::string& key)
    {
        // The key names the owner and block, for example "I4.birth", and becomes the layout key
        // "citations:I4.birth".
        const int cit = Citations(e.citations, key);
        Date(type, number, at, e.date, false);
        if (p5_) {
            // PAF 5 has a single link for the whole place, so the parts are joined into one text.
            // The event's own note has no field in this block and is left out.
            TextLink(type, number, at + 12, JoinPlace(e.place));
            Set32(type, number, at + 20, Link(cit));
        } else {
            // The four parts have separate links at 6, 10, 14 and 18; an empty part leaves a 0 in
            // its position, so a gap in the middle is preserved.
            for (int i = 0; i < 4; ++i) TextLink(type, number, at + 6 + 4 * i, e.place[static_cast<std::size_t>(i)]);
            Set32(type, number, at + 26, Link(cit));
            Set32(type, number, at + 30, Link(e.note));
        }
    }

    // PAF 3/4: 22-byte block (date, temple, citation, note); PAF 5: 21 bytes (date, temple, citation, after death).
    void Lds(int type, int number, int at, const PafLds& l, const std::string& key)
    {
        const int cit = Citations(l.citations, key);
        Date(type, number, at, l.date, true);
        if (p5_) {
            TextLink(type, number, at + 12, l.temple);
            Set32(type, number, at + 16, Link(cit));
            // The after-death mark exists in this form alone, while the note is written in the PAF
            // 3/4 branch alone.
            Set8(type, number, at + 20, l.doneAfterDeath ? 1 : 0);
        } else {
            TextLink(type, number, at + 6, l.temple);
            Set32(type, number, at + 10, Link(cit));
            Set32(type, number, at + 14, Link(l.note));
        }
    }

    int EventType(const std::string& name)
    {
        // Names share one record. In SampleTree "Occupation" is met first and becomes 1, is reused
        // for RIN 9, and "Residence" becomes 2.
        auto it = eventTypes_.find(name);
        if (it != eventTypes_.end()) return it->second;
        const int n = static_cast<int>(eventTypes_.size()) + 1;
        eventTypes_[name] = n;
        TextLink(kEventType, n, 0, name);
        return n;
    }

    // Writes the person's other-event chain; returns the first number (0 when none).
    int OtherEvents(int rin, const PafPerson& p)
    {
        // PAF 3 has no record for these events, so they are dropped silently rather than refused;
        // one tree can thus be written in all layouts.
        if (p3_ || p.otherEvents.empty()) return 0;
        std::vector<std::int64_t> numbers;
        for (std::size_t i = 0; i < p.otherEvents.size(); ++i) {
            const PafOtherEvent& o = p.otherEvents[i];
            const int n = nextOtherEvent_++;
            const int next = i + 1 < p.otherEvents.size() ? n + 1 : 0;
            Rec(kOtherEvent, n);
            Set32(kOtherEvent, n, 0, Link(next));
            TextLink(kOtherEvent, n, p5_ ? 12 : 13, o.description);
            // The field holds a record number, not a text link, so it can be set right away
            // without a fixup.
            Set32(kOtherEvent, n, p5_ ? 16 : 17, Link(EventType(o.typeName)));
            Event(kOtherEvent, n, p5_ ? 20 : 21, o.event, "I" + std::to_string(rin) + ".other" + std::to_string(i + 1));
            numbers.push_back(n);
        }
        const int first = static_cast<int>(numbers.front());
        Chain("otherEvents:I" + std::to_string(rin), std::move(numbers));
        return first;
    }

    // ---- individuals

    const PafPerson& Person(int rin)
    {
        // With a generator the result refers to current_, which the next call overwrites. Whatever
        // is needed later must be copied out first, as personDeleted_ and marriageOrder_ are.
        // Family works the same way with currentFamily_.
        if (!gen_) return tree_.people[static_cast<std::size_t>(rin) - 1];
        current_ = gen_->person(rin);
        return current_;
    }

    const PafFamily& Family(int mrin)
    {
        if (!gen_) return tree_.families[static_cast<std::size_t>(mrin) - 1];
        currentFamily_ = gen_->family(mrin);
        return currentFamily_;
    }

    // Each person and family is read once; the chains are built afterwards
    // from what these passes note down.
    void BuildPeople()
    {
        const int count = layout_.highestRin;
        int extensions = 0;
        // A negative option gives an extension to everybody. A value of 2 gives one to RIN 1 and
        // 2, and larger values are capped at the number of people.
        if (v_ == 400) extensions = opt_.paf4ExtensionRecords < 0 ? count : std::min(count, opt_.paf4ExtensionRecords);
        personDeleted_.assign(static_cast<std::size_t>(count) + 1, 0);
        for (int rin = 1; rin <= count; ++rin) {
            const PafPerson& p = Person(rin);
            Rec(kIndividual, rin);
            // Deleted people get their extension too, so that its number stays equal to the RIN.
            if (rin <= extensions) Rec(kIndividualExt, rin);
            // The record stays zero-filled for now; BuildDeletedChains later writes its one link.
            if (p.deleted) {
                personDeleted_[static_cast<std::size_t>(rin)] = 1;
                continue;
            }
            if (!p.marriageOrder.empty()) marriageOrder_[rin] = p.marriageOrder;
            const std::string id = "I" + std::to_string(rin);
            const int cit = Citations(p.citations, id);
            if (p5_) BuildPerson5(rin, p, id, cit);
            else BuildPerson34(rin, p, id, cit, rin <= extensions);
        }
    }

    void BuildPerson34(int rin, const PafPerson& p, const std::string& id, int cit, bool hasExtension)
    {
        const int t = kIndividual;
        Set8(t, rin, 0, static_cast<std::uint8_t>(p.sex));
        TextLink(t, rin, 1, p.surname);
        // Given names 1..3: the first two blanks separate them, the third takes the rest.
        std::string_view rest = p.given;
        // "Anna Maria Louise Jane" gives "Anna", "Maria" and "Louise Jane", linked at 5, 9 and 13.
        // Without a blank the remainder becomes empty and the loop stops, leaving the other links
        // 0.
        for (int i = 0; i < 3 && !rest.empty(); ++i) {
            std::string_view part = rest;
            if (i < 2) {
                const auto blank = rest.find(' ');
                part = rest.substr(0, blank);
                rest = blank == std::string_view::npos ? std::string_view{} : rest.substr(blank + 1);
            } else {
                rest = {};
            }
            TextLink(t, rin, 5 + 4 * i, part);
        }
        TextLink(t, rin, 17, p.suffix);
        Event(t, rin, 22, p.birth, id + ".birth");
        Event(t, rin, 60, p.christening, id + ".christening");
        Event(t, rin, 98, p.death, id + ".death");
        Event(t, rin, 136, p.burial, id + ".burial");
        Lds(t, rin, 174, p.baptism, id + ".baptism");
        Lds(t, rin, 196, p.endowment, id + ".endowment");
        Set32(t, rin, 226, Link(p.note));
        Set32(t, rin, 234, Link(cit));
        Set32(t, rin, 254, static_cast<std::uint32_t>(p.createTime));
        Set32(t, rin, 258, static_cast<std::uint32_t>(p.changeTime));
        SetText(t, rin, 270, p.refNumber, 11, "reference number");
        SetText(t, rin, 281, p.afn, 13, "AFN");
        // Prefix, LDS places and other events live in the extension. Without it they are left out,
        // and no other-event records are allocated for the person.
        if (hasExtension) {
            Set32(kIndividualExt, rin, 4, Link(OtherEvents(rin, p)));
            TextLink(kIndividualExt, rin, 28, p.prefix);
            for (int i = 0; i < 4; ++i) TextLink(kIndividualExt, rin, 52 + 4 * i, p.ldsPlace[static_cast<std::size_t>(i)]);
        }
    }

    void BuildPerson5(int rin, const PafPerson& p, const std::string& id, int cit)
    {
        const int t = kIndividual;
        // PAF 5 keeps the name as one text with the surname between slashes: "John Henry /Smith/
        // Sr". A given paf5NameText replaces it entirely. Prefix, creation time and LDS places are
        // not written in this layout.
        std::string name;
        if (p.paf5NameText) {
            name = *p.paf5NameText;
        } else {
            name = p.given;
            if (!name.empty()) name += ' ';
            name += "/" + p.surname + "/";
            if (!p.suffix.empty()) name += " " + p.suffix;
        }
        // The leftover follows a zero byte but is still counted in the record's stored length, so
        // a reader that goes by the length alone sees it as well.
        if (!p.paf5NameLeftover.empty()) {
            name += '\0';
            name += p.paf5NameLeftover;
        }
        // The name record first, then AFN (10) and reference number (11).
        std::vector<std::uint64_t> chain{AddChainedText(0, name)};
        auto addKind = [&](std::uint8_t kind, const std::string& text) {
            // An empty text adds no record, so a chain may consist of the name alone.
            if (!text.empty()) chain.push_back(AddChainedText(kind, text));
        };
        if (p.refBeforeAfn) {
            addKind(11, p.refNumber);
            addKind(10, p.afn);
        } else {
            addKind(10, p.afn);
            addKind(11, p.refNumber);
        }
        Rec(t, rin);
        // The individual links to the first text record and each text record to the next. For the
        // latter, `where` is the stream position of the linking record.
        fixups_.push_back({t, static_cast<std::uint64_t>(rin), 0, chain[0]});
        for (std::size_t i = 0; i + 1 < chain.size(); ++i) fixups_.push_back({kText, chain[i], 0, chain[i + 1]});
        // Kept as stream positions; Assemble turns them into the file offsets of the "nameText"
        // chain.
        nameChains_.emplace_back(rin, chain);

        Set32(t, rin, 12, Link(p.note));
        Set32(t, rin, 16, Link(cit));
        Set32(t, rin, 20, static_cast<std::uint32_t>(p.changeTime));
        Event(t, rin, 64, p.birth, id + ".birth");
        Event(t, rin, 88, p.christening, id + ".christening");
        Event(t, rin, 112, p.death, id + ".death");
        Event(t, rin, 136, p.burial, id + ".burial");
        Lds(t, rin, 160, p.baptism, id + ".baptism");
        Lds(t, rin, 181, p.endowment, id + ".endowment");
        Set32(t, rin, 28, Link(OtherEvents(rin, p)));
        Set8(t, rin, 202, static_cast<std::uint8_t>(p.sex));
    }

    bool LivePerson(int rin) const
    {
        // The range test comes first, since it protects the index. RIN 0, meaning no person, is
        // therefore not live.
        return rin >= 1 && rin <= layout_.highestRin && !personDeleted_[static_cast<std::size_t>(rin)];
    }

    bool LiveFamily(int mrin) const
    {
        return mrin >= 1 && mrin <= layout_.marriageCount && !familyDeleted_[static_cast<std::size_t>(mrin)];
    }

    // ---- marriages and child links

    void BuildFamilies()
    {
        // Child links are numbered through all families: in SampleTree MRIN 1 gets 1 and 2, MRIN 2
        // gets 3, and MRIN 4 gets 4 and 5.
        int nextLink = 1;
        const std::size_t people = static_cast<std::size_t>(layout_.highestRin) + 1;
        const std::size_t families = static_cast<std::size_t>(layout_.marriageCount) + 1;
        childLinksOf_.assign(people, {});
        familiesOf_.assign(people, {});
        familyDeleted_.assign(families, 0);
        spouses_.assign(families, {0, 0});
        for (int mrin = 1; mrin <= layout_.marriageCount; ++mrin) {
            const PafFamily& f = Family(mrin);
            const int t = kMarriage;
            Rec(t, mrin);
            if (f.deleted) {
                familyDeleted_[static_cast<std::size_t>(mrin)] = 1;
                continue;
            }
            // Kept because a generated family is read once, yet the spouse chains need to know
            // later who was the husband.
            spouses_[static_cast<std::size_t>(mrin)] = {f.husband, f.wife};
            // The links in the marriage record are written as given, even to a deleted or absent
            // person. The lists used for chaining take live people alone.
            if (LivePerson(f.husband)) familiesOf_[static_cast<std::size_t>(f.husband)].push_back(mrin);
            // If the same person is named twice, a second entry would make the marriage link to
            // itself in the chain.
            if (LivePerson(f.wife) && f.wife != f.husband) familiesOf_[static_cast<std::size_t>(f.wife)].push_back(mrin);
            const std::string id = "F" + std::to_string(mrin);
            Set32(t, mrin, p5_ ? 4 : 5, Link(f.husband));
            Set32(t, mrin, p5_ ? 8 : 9, Link(f.wife));
            Set32(t, mrin, p5_ ? 28 : 89, Link(f.note));
            Event(t, mrin, p5_ ? 52 : 17, f.marriage, id + ".marriage");
            Lds(t, mrin, p5_ ? 76 : 55, f.sealing, id + ".sealing");
            std::vector<std::int64_t> links;
            for (std::size_t j = 0; j < f.children.size(); ++j) {
                const PafChild& c = f.children[j];
                const int n = nextLink++;
                const int next = j + 1 < f.children.size() ? n + 1 : 0;
                Rec(kChildLink, n);
                Set32(kChildLink, n, p5_ ? 0 : 1, Link(mrin));
                Set32(kChildLink, n, p5_ ? 4 : 5, Link(next));
                Set32(kChildLink, n, p5_ ? 12 : 13, Link(c.rin));
                Lds(kChildLink, n, p5_ ? 16 : 17, c.sealing, id + ".child" + std::to_string(j + 1) + ".sealing");
                if (LivePerson(c.rin)) childLinksOf_[static_cast<std::size_t>(c.rin)].push_back(n);
                links.push_back(n);
            }
            // Must be done before the next line moves the list away.
            Set32(t, mrin, p5_ ? 12 : 13, Link(links.empty() ? 0 : static_cast<int>(links.front())));
            Chain("children:" + id, std::move(links));
        }
    }

    void BuildSpouseAndParentChains()
    {
        for (int rin = 1; rin <= layout_.highestRin; ++rin) {
            if (!LivePerson(rin)) continue;
            std::vector<int>& fams = familiesOf_[static_cast<std::size_t>(rin)];
            auto order = marriageOrder_.find(rin);
            if (order != marriageOrder_.end()) {
                // The given order replaces the ascending one. It may name just live families of
                // this person; families it leaves out stay out of the chain.
                for (int m : order->second) {
                    if (!LiveFamily(m)) Fail("marriage order of RIN " + std::to_string(rin) + " names MRIN " + std::to_string(m));
                    if (std::find(fams.begin(), fams.end(), m) == fams.end())
                        Fail("RIN " + std::to_string(rin) + " is no spouse in MRIN " + std::to_string(m));
                }
                fams = order->second;
            }
            if (!fams.empty()) {
                Set32(kIndividual, rin, p5_ ? 4 : 218, Link(fams.front()));
                for (std::size_t i = 0; i + 1 < fams.size(); ++i) {
                    const int husband = spouses_[static_cast<std::size_t>(fams[i])].first;
                    // A marriage record lies on two chains, one per spouse, and has a next link
                    // for each. Choosing by role keeps them apart. For RIN 1 in SampleTree,
                    // marriage 1 gets its husband link set to 2, and marriage 2 ends the chain
                    // with 0.
                    const int field = husband == rin ? (p5_ ? 16 : 77) : (p5_ ? 20 : 81);
                    Set32(kMarriage, fams[i], field, Link(fams[i + 1]));
                }
                Chain("marriages:I" + std::to_string(rin), {fams.begin(), fams.end()});
            }
            const auto& links = childLinksOf_[static_cast<std::size_t>(rin)];
            if (!links.empty()) {
                // The list is in ascending link number, because BuildFamilies hands the numbers
                // out in that order.
                Set32(kIndividual, rin, p5_ ? 8 : 222, Link(links.front()));
                for (std::size_t i = 0; i + 1 < links.size(); ++i) Set32(kChildLink, links[i], p5_ ? 8 : 9, Link(links[i + 1]));
                Chain("parents:I" + std::to_string(rin), {links.begin(), links.end()});
            }
        }
    }

    void BuildDeletedChains()
    {
        std::vector<std::int64_t> people, families;
        for (int rin = 1; rin <= layout_.highestRin; ++rin)
            if (personDeleted_[static_cast<std::size_t>(rin)]) people.push_back(rin);
        for (int mrin = 1; mrin <= layout_.marriageCount; ++mrin)
            if (familyDeleted_[static_cast<std::size_t>(mrin)]) families.push_back(mrin);
        // The link sits where a live individual has its first text link. In SampleTree RIN 6 links
        // to 11 and 11 to 0, and the header names 6 as the first deleted.
        const int field = p5_ ? 0 : 1;
        for (std::size_t i = 0; i < people.size(); ++i)
            Set32(kIndividual, static_cast<int>(people[i]), field, Link(i + 1 < people.size() ? static_cast<int>(people[i + 1]) : 0));
        for (std::size_t i = 0; i < families.size(); ++i)
            Set32(kMarriage, static_cast<int>(families[i]), field, Link(i + 1 < families.size() ? static_cast<int>(families[i + 1]) : 0));
        layout_.firstDeletedRin = people.empty() ? 0 : static_cast<int>(people.front());
        layout_.firstDeletedMrin = families.empty() ? 0 : static_cast<int>(families.front());
        Chain("deleted:I", std::move(people));
        Chain("deleted:F", std::move(families));
    }

    // ---- notes, sources, repositories

    void BuildNotes()
    {
        // The text fills the rest of the 256-byte record: 12 + 244 in PAF 3/4, 13 + 243 in PAF 5.
        const std::size_t capacity = p5_ ? 243 : 244;
        const int textAt = p5_ ? 13 : 12;
        // First pieces keep the note's own number, so continuations start after the last note.
        // With four notes, the three pieces of note 1 become records 1, 5 and 6.
        int nextContinuation = layout_.noteCount + 1;
        for (int n = 1; n <= layout_.noteCount; ++n) {
            const PafNote& note = tree_.notes[static_cast<std::size_t>(n) - 1];
            std::vector<std::string> pieces = note.pieces;
            // Given pieces take precedence over the text. The automatic split counts bytes and may
            // cut a multi-byte character in two.
            if (pieces.empty())
                for (std::size_t at = 0; at < note.text.size(); at += capacity) pieces.push_back(note.text.substr(at, capacity));
            // An empty note still needs one record, so that its number exists.
            if (pieces.empty()) pieces.emplace_back();
            std::vector<std::int64_t> numbers{n};
            for (std::size_t i = 1; i < pieces.size(); ++i) numbers.push_back(nextContinuation++);
            for (std::size_t i = 0; i < pieces.size(); ++i) {
                const int r = static_cast<int>(numbers[i]);
                SetText(kNotePiece, r, textAt, pieces[i], capacity, "note piece");
                Set32(kNotePiece, r, 0, Link(i + 1 < pieces.size() ? static_cast<int>(numbers[i + 1]) : 0));
            }
            Chain("note:" + std::to_string(n), std::move(numbers));
        }
    }

    void BuildSources()
    {
        for (int n = 1; n <= layout_.sourceCount; ++n) {
            const PafSource& s = tree_.sources[static_cast<std::size_t>(n) - 1];
            const int t = kSource;
            if (p5_) {
                SetText(t, n, 0, s.author, 124, "source author");
                SetText(t, n, 124, s.title, 124, "source title");
                SetText(t, n, 248, s.publication, 124, "source publication");
                SetText(t, n, 372, s.callNumber, 92, "source call number");
                Set32(t, n, 464, Link(s.note));
                Set32(t, n, 480, Link(s.repository));
                Set32(t, n, 488, Link(s.textNote));
            } else {
                SetText(t, n, 1, s.author, 122, "source author");
                SetText(t, n, 123, s.title, 122, "source title");
                SetText(t, n, 245, s.publication, 122, "source publication");
                SetText(t, n, 367, s.callNumber, 92, "source call number");
                Set32(t, n, 459, Link(s.note));
                Set32(t, n, 475, Link(s.repository));
                // The extension carries the number of its source and is created even if the link
                // is 0. PAF 3 has no such record, so textNote is not written there.
                if (v_ == 400) Set32(kSourceExt, n, 8, Link(s.textNote));
            }
        }
    }

    void BuildRepositories()
    {
        // The header has no count of repositories; they show up through their blocks alone.
        const int count = static_cast<int>(tree_.repositories.size());
        for (int n = 1; n <= count; ++n) {
            const PafRepository& r = tree_.repositories[static_cast<std::size_t>(n) - 1];
            const int t = kRepository;
            if (p5_) {
                SetText(t, n, 0, r.name, 84, "repository name");
                SetText(t, n, 84, r.address, 84, "repository address");
                SetText(t, n, 168, r.addressLine1, 84, "repository address line 1");
                SetText(t, n, 252, r.addressLine2, 84, "repository address line 2");
                SetText(t, n, 420, r.phone, 52, "repository phone");
            } else {
                SetText(t, n, 1, r.name, 92, "repository name");
                // The address fields are half as wide here as in PAF 5, so an address of 43 to 84
                // bytes can be written in PAF 5 but fails in PAF 3/4.
                SetText(t, n, 93, r.address, 42, "repository address");
                SetText(t, n, 135, r.addressLine1, 42, "repository address line 1");
                SetText(t, n, 177, r.addressLine2, 42, "repository address line 2");
                SetText(t, n, 261, r.phone, 26, "repository phone");
            }
        }
    }

    // ---- blocks

    std::vector<int> TypeOrder() const
    {
        // A type used by the builders has to be listed here. One that is missing would get no
        // blocks, and Assemble would then fail when it looks up the place of its first record.
        if (v_ == 500) return {kIndividual, kMarriage, kNotePiece, kChildLink, kCitation, kSource, kRepository, kOtherEvent, kEventType, kText};
        if (v_ == 400)
            return {kIndividual, kMarriage, kNotePiece, kChildLink, kCitation, kSource, kRepository,
                    kOtherEvent, kEventType, kIndividualExt, kSourceExt, kText};
        return {kIndividual, kMarriage, kNotePiece, kChildLink, kCitation, kSource, kRepository, kText};
    }

    int BlocksNeeded(int type) const
    {
        if (type == kText) return static_cast<int>(text_.size() / kBlockSize);
        auto it = counts_.find(type);
        if (it == counts_.end()) return 0;
        const int per = PafShape(v_, type).perBlock;
        // Rounds up: 38 individuals at 37 per block give (38 + 36) / 37 = 2.
        return (it->second + per - 1) / per;
    }

    void AllocateBlocks()
    {
        const int maxGroups = PafMaxGroups(v_);
        std::vector<int> requests;
        const std::vector<int> order = TypeOrder();
        if (opt_.interleaveTypes) {
            // Takes one block of each type per round, so needs of 2, 1 and 2 give the order A B C
            // A C. The loop ends with the first round that adds nothing.
            for (int round = 0;; ++round) {
                bool any = false;
                for (int t : order)
                    if (BlocksNeeded(t) > round) {
                        requests.push_back(t);
                        any = true;
                    }
                if (!any) break;
            }
        } else {
            for (int t : order)
                for (int i = BlocksNeeded(t); i > 0; --i) requests.push_back(t);
        }
        // Block 0 of a group is its map, and in PAF 4 block 1 of group 0 holds the type counts.
        auto firstData = [&](int g) { return g == 0 && v_ == 400 ? 2 : 1; };
        std::vector<int> cursor{firstData(0)};
        std::map<std::pair<int, int>, int> placed;   // (group, type) -> blocks
        std::map<int, int> groupOf;
        auto put = [&](int type, int g, int k) {
            layout_.blocks[type].push_back({g, k, g * kGroupSize + layout_.base + static_cast<std::uint64_t>(k) * kBlockSize});
            // The map and type-count blocks are counted as well, since they pass through here like
            // data blocks.
            ++groupCounts_[{g, type}];
        };
        int lastGroup = 0;
        put(kGroupMap, 0, 0);
        if (v_ == 400) put(kTypeCountBlock, 0, 1);   // the type-count block sits right after the map
        for (int t : requests) {
            auto capIt = opt_.maxBlocksPerGroup.find(t);
            const int cap = capIt == opt_.maxBlocksPerGroup.end() ? kBlocksPerGroup : capIt->second;
            if (cap < 1) Fail("maxBlocksPerGroup must be at least 1");
            // Resumes at the group that took this type's previous block, so the blocks of a type
            // are listed in file order and the record numbers ascend with them.
            int g = groupOf[t];
            for (;;) {
                if (g >= maxGroups) Fail("more groups than layout " + std::to_string(v_) + " can describe");
                // Opening a group places its map at once, before any data can go there.
                while (static_cast<int>(cursor.size()) <= g) {
                    cursor.push_back(firstData(static_cast<int>(cursor.size())));
                    put(kGroupMap, static_cast<int>(cursor.size()) - 1, 0);
                }
                int k = cursor[static_cast<std::size_t>(g)];
                // Skips one block before all but the group's first data block, which gives
                // positions 1, 3, 5 and so on. The skipped blocks stay unmarked in the map.
                if (opt_.freeBlockGaps && k > firstData(g)) ++k;
                // A full group, or one that has reached the cap for this type, sends the block to
                // the next group. Other types may still use the room left here.
                if (k >= kBlocksPerGroup || placed[{g, t}] >= cap) {
                    ++g;
                    continue;
                }
                put(t, g, k);
                cursor[static_cast<std::size_t>(g)] = k + 1;
                ++placed[{g, t}];
                groupOf[t] = g;
                lastGroup = std::max(lastGroup, g);
                break;
            }
        }
        layout_.groups = lastGroup + 1;
        // Maps of groups past the last used one are not wanted.
        auto& maps = layout_.blocks[kGroupMap];
        while (static_cast<int>(maps.size()) > layout_.groups) {
            --groupCounts_[{maps.back().group, kGroupMap}];
            maps.pop_back();
        }
    }

    std::uint64_t TextOffset(std::uint64_t pos) const
    {
        // Works because the list of text blocks is in stream order and no text record crosses a
        // block boundary.
        return layout_.blocks.at(kText)[pos / kBlockSize].offset + pos % kBlockSize;
    }

    PafImage Assemble()
    {
        std::uint64_t size = 0;
        for (const auto& [type, list] : layout_.blocks)
            for (const auto& b : list) size = std::max(size, b.offset + kBlockSize);
        PafImage image;
        std::string& out = image.bytes;
        // Zero fill is what makes unused slots, free blocks, text padding and absent links come
        // out as 0.
        out.assign(size, '\0');
        layout_.fileSize = size;

        // Maps.
        for (const auto& [type, list] : layout_.blocks)
            for (const auto& b : list) Put8(out, layout_.MapOffset(b.group) + static_cast<std::uint64_t>(b.block), static_cast<std::uint8_t>(type));

        // Records, in record-number order through the type's blocks.
        for (const auto& [type, bytes] : store_) {
            const PafSlotShape shape = PafShape(v_, type);
            const auto& blocks = layout_.blocks[type];
            auto& offsets = layout_.records[type];
            const int count = counts_[type];
            offsets.reserve(static_cast<std::size_t>(count));
            for (int n = 1; n <= count; ++n) {
                // Record 38 of the PAF 5 individuals is slot 0 of the second block, with (38 - 1)
                // / 37 = 1 and a remainder of 0.
                const auto& b = blocks.at(static_cast<std::size_t>((n - 1) / shape.perBlock));
                const std::uint64_t at = b.offset + static_cast<std::uint64_t>((n - 1) % shape.perBlock) * shape.size;
                offsets.push_back(at);
            }
            for (std::size_t e = 0; e < blocks.size(); ++e) {
                const std::uint64_t from = e * static_cast<std::uint64_t>(shape.perBlock) * shape.size;
                // The last block may be filled partly, so the length is limited to what the store
                // still holds. The bytes behind the last slot of a block stay zero.
                const std::uint64_t len = std::min<std::uint64_t>(static_cast<std::uint64_t>(shape.perBlock) * shape.size, bytes.size() - from);
                std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(from), len, out.begin() + static_cast<std::ptrdiff_t>(blocks[e].offset));
            }
        }
        if (!text_.empty()) {
            const auto& blocks = layout_.blocks[kText];
            for (std::size_t e = 0; e < blocks.size(); ++e)
                std::copy_n(text_.begin() + static_cast<std::ptrdiff_t>(e * kBlockSize), kBlockSize,
                            out.begin() + static_cast<std::ptrdiff_t>(blocks[e].offset));
        }

        // Text links.
        for (const Fixup& f : fixups_) {
            // Has to follow the copying above: the stores hold 0 in these fields and would
            // overwrite the links.
            const std::uint64_t target = TextOffset(f.text);
            if (target > 0xFFFFFFFFu) Fail("a text record lies beyond 4 GiB");
            // For a text record `where` is a stream position, for other types a record number, so
            // each needs its own translation.
            const std::uint64_t at = f.type == kText ? TextOffset(f.where) : layout_.RecordOffset(f.type, static_cast<int>(f.where));
            Put32(out, at + static_cast<std::uint64_t>(f.field), static_cast<std::uint32_t>(target));
        }
        for (auto& [rin, chain] : nameChains_) {
            std::vector<std::int64_t> offsets;
            for (std::uint64_t pos : chain) offsets.push_back(static_cast<std::int64_t>(TextOffset(pos)));
            Chain("nameText:I" + std::to_string(rin), std::move(offsets));
        }

        // Both writers read totals that are known by now, and WriteTypeCounts still fills in
        // typeCountOffset. The layout can be moved out only after that.
        WriteHeader(out);
        WriteTypeCounts(out);
        image.layout = std::move(layout_);
        return image;
    }

    void WriteHeader(std::string& out)
    {
        const PafHeader& h = tree_.header;
        const PafSubmitter& s = tree_.submitter;
        if (p5_) {
            PutText(out, 0, h.versionText, 4, "version text");
            PutText(out, 4, h.oldestVersion.empty() ? "500" : h.oldestVersion, 4, "oldest version");
            PutText(out, 8, "PAF", 4, "version");
            Put32(out, 18, static_cast<std::uint32_t>(layout_.groups));
            Put32(out, 22, Link(layout_.highestRin));
            Put32(out, 34, Link(layout_.firstDeletedRin));
            Put32(out, 130, Link(layout_.marriageCount));
            Put32(out, 142, Link(layout_.firstDeletedMrin));
            Put32(out, 150, Link(layout_.noteCount));
            Put32(out, 190, Link(layout_.sourceCount));
            std::string name = s.name;
            // PAF 5 has one field for the name, so both parts are joined with a blank. Title and
            // flags are not written in this layout.
            if (!s.nameSecondPart.empty()) name += " " + s.nameSecondPart;
            PutText(out, 734, name, 84, "submitter name");
            PutText(out, 818, s.addressLine1, 84, "submitter address line 1");
            PutText(out, 902, s.addressLine2, 84, "submitter address line 2");
            PutText(out, 986, s.addressLine3, 84, "submitter address line 3");
            PutText(out, 1154, s.country, 84, "submitter country");
            PutText(out, 1238, s.phone, 52, "submitter phone");
            PutText(out, 1318, s.email, 84, "submitter e-mail");
            return;
        }
        const char* version = v_ == 300 ? "300" : "400";
        // The default is the layout's own version; three digits in a four-byte field leave a
        // terminating zero.
        PutText(out, 4, h.oldestVersion.empty() ? version : h.oldestVersion, 4, "oldest version");
        PutText(out, 8, version, 4, "version");
        Put32(out, 14, Link(layout_.highestRin));
        Put32(out, 26, Link(layout_.firstDeletedRin));
        Put32(out, 30, Link(layout_.marriageCount));
        Put32(out, 38, Link(layout_.firstDeletedMrin));
        Put32(out, 62, Link(layout_.noteCount));
        Put32(out, 86, Link(layout_.sourceCount));
        Put32(out, 190, static_cast<std::uint32_t>(layout_.groups));
        for (int i = 0; i < 6; ++i) Put8(out, 272 + static_cast<std::uint64_t>(i), h.flags[static_cast<std::size_t>(i)]);
        PutText(out, 416, s.name, 61, "submitter name");
        PutText(out, 477, s.nameSecondPart, 61, "submitter name, second part");
        PutText(out, 538, s.addressLine1, 61, "submitter address line 1");
        PutText(out, 599, s.addressLine2, 61, "submitter address line 2");
        PutText(out, 660, s.addressLine3, 61, "submitter address line 3");
        PutText(out, 782, s.country, 61, "submitter country");
        PutText(out, 843, s.phone, 26, "submitter phone");
        if (v_ == 400) PutText(out, 1600, s.email, 61, "submitter e-mail");
        PutText(out, 1664, h.title, 64, "title");
        if (v_ == 400) {
            const PafBlockRef& b = layout_.blocks.at(kTypeCountBlock).front();
            // The type-count block is block 1 of group 0, so the value written is 0 + 1 + 1 = 2.
            Put32(out, 1736, static_cast<std::uint32_t>(b.group * kBlocksPerGroup + b.block + 1));   // 1-based global block number
        }
    }

    void WriteTypeCounts(std::string& out)
    {
        auto count = [&](int g, int t) {
            auto it = groupCounts_.find({g, t});
            return static_cast<std::uint16_t>(it == groupCounts_.end() ? 0 : it->second);
        };
        // PAF 3 needs this table, as it has no other; in PAF 4 it is optional. It ends at type 10,
        // so blocks of higher types do not appear in it.
        if (v_ != 500 && (v_ == 300 || opt_.paf4HeaderTypeCounts))
            for (int g = 0; g < layout_.groups; ++g)
                for (int t = 1; t <= 10; ++t) Put16(out, 2048 + 20 * static_cast<std::uint64_t>(g) + 2 * static_cast<std::uint64_t>(t - 1), count(g, t));
        if (v_ == 300) {
            layout_.typeCountOffset = 2048;
        } else if (v_ == 400) {
            const std::uint64_t at = layout_.blocks.at(kTypeCountBlock).front().offset;
            // Recorded so that SetTypeCount can find the table without knowing how the block was
            // placed.
            layout_.typeCountOffset = at;
            for (int g = 0; g < layout_.groups; ++g)
                for (int t = 1; t <= 40; ++t) Put16(out, at + 2 * (40 * static_cast<std::uint64_t>(g) + static_cast<std::uint64_t>(t - 1)), count(g, t));
        } else {
            layout_.typeCountOffset = 4096;
            for (int g = 0; g < layout_.groups; ++g)
                for (int t = 1; t <= 32; ++t) Put16(out, 4096 + 2 * (32 * static_cast<std::uint64_t>(g) + static_cast<std::uint64_t>(t - 1)), count(g, t));
        }
    }

    // Tree, generator and options are borrowed and must outlive the Builder. The BuildPaf
    // functions use it within one expression, so their arguments last long enough.
    const PafTree& tree_;
    const PafGeneratedTree* gen_;
    PafPerson current_;
    PafFamily currentFamily_;
    // Indexed directly by RIN or MRIN; entry 0 is unused.
    std::vector<char> personDeleted_, familyDeleted_;
    std::vector<std::pair<int, int>> spouses_;     // per MRIN: husband, wife
    std::vector<std::vector<int>> familiesOf_;     // per RIN: own marriages in ascending MRIN
    std::map<int, std::vector<int>> marriageOrder_;
    const int v_;
    const PafWriteOptions& opt_;
    const bool p5_, p3_;
    PafLayout layout_;
    std::map<int, std::string> store_;
    std::map<int, int> counts_;
    std::string text_;
    // The cursor serves the packed text of PAF 5, the slot count the fixed slots of PAF 3/4; a
    // single build advances just one of them.
    std::uint64_t textCursor_ = 0;
    std::uint64_t textSlots_ = 0;
    std::vector<Fixup> fixups_;
    std::vector<std::pair<int, std::vector<std::uint64_t>>> nameChains_;
    std::vector<std::vector<int>> childLinksOf_;
    std::map<std::string, int> eventTypes_;
    // Number of blocks by (group, type), including maps; the source of all type-count tables.
    std::map<std::pair<int, int>, int> groupCounts_;
    // Numbering starts at 1 because a link of 0 means that nothing follows.
    int nextCitation_ = 1;
    int nextOtherEvent_ = 1;
};

} // namespace

PafImage BuildPaf(const PafTree& tree, int version, const PafWriteOptions& options)
{
    return Builder(tree, nullptr, version, options).Build();
}

PafImage BuildPaf(const PafGeneratedTree& tree, int version, const PafWriteOptions& options)
{
    // Tested up front, so that a missing generator is reported before any record is built. With a
    // count of 0 none is needed.
    if (!tree.person && tree.people > 0) Fail("generated tree without a person generator");
    if (!tree.family && tree.families > 0) Fail("generated tree without a family generator");
    // `rest` supplies header, submitter, notes, sources and repositories. Any people or families
    // in it are not read.
    return Builder(tree.rest, &tree, version, options).Build();
}

std::string WritePaf(const PafTree& tree, int version, const PafWriteOptions& options)
{
    return BuildPaf(tree, version, options).bytes;
}

// ------------------------------------------------------------------ sample

PafTree SampleTree()
{
    using Q = PafQualifier;
    const std::array<std::string, 4> leeds{"Leeds", "Yorkshire", "England", ""};
    PafTree t;
    t.header.title = "Smith family of Leeds";
    t.submitter = {"Orvelle", "Pellam", "1 Loom Street", "Kinross", "", "Scotland", "01577 000000", "orvelle@example.org"};
    t.repositories.push_back({"West Yorkshire Archive Service", "Nepshaw Lane South", "Morley", "Leeds LS27 7JQ", "+44 113 535 0150"});
    t.sources.push_back({"Church of England. St Peter's Parish (Leeds)", "Parish registers, 1800-1860",
                         "Leeds: West Yorkshire Archive Service, 1975", "WYL/P/12", 2, 1, 4});
    t.sources.push_back({"Great Britain. Census Office", "1851 census of England", "London: Public Record Office",
                         "HO 107/2319", 0, 0, 0});

    // Note 1 is given as pieces so that every layout splits it the same way:
    // the two bytes of "é" (C3 A9) end piece 1 and start piece 2.
    PafNote n1;
    // The second literal is broken after \xA9 because the following "e" is a hexadecimal digit and
    // would be taken as part of the escape.
    n1.pieces = {"John Henry Smith was a wool merchant in Leeds.\rHis first wife Mary Jones (n\xC3",
                 "\xA9" "e Taylor) died in 1849.\r\rHe married again in 1850.",
                 "\rSource: family bible."};
    t.notes.push_back(n1);
    t.notes.push_back({"Registers deposited in 1970.", {}});
    t.notes.push_back({"Entry is faded; date read from the banns.\r", {}});
    t.notes.push_back({"Baptisms 1800-1850, marriages 1800-1860.", {}});

    // Sized once before the references below are taken; growing the vector afterwards would leave
    // them dangling. RIN n is element n - 1.
    t.people.resize(11);
    PafPerson& john = t.people[0];
    john.sex = 'M';
    john.given = "John Henry";
    john.surname = "Smith";
    john.suffix = "Sr";
    john.prefix = "Rev.";
    john.birth = {PafDate::Day(1820, 3, 15), leeds, {{1, "p. 12, entry 96", 0}}, 0};
    john.christening = {PafDate::Between(1820, 1821), {"St Peter", "Leeds", "Yorkshire", "England"}, {}, 0};
    john.death = {PafDate::Day(1890, 0, 0, Q::About), {"York", "Yorkshire", "England", ""}, {}, 0};
    john.note = 1;
    john.citations = {{2, "HO 107/2319 f. 12", 0}};
    john.createTime = 946684800;   // 2000-01-01
    john.changeTime = 1000000000;  // 2001-09-09
    john.refNumber = "R1";
    john.afn = "1ABC-2DE";

    PafPerson& mary = t.people[1];
    mary.sex = 'F';
    mary.given = "Mary";
    mary.surname = "Jones";
    mary.birth.date = PafDate::Day(1825, 0, 0, Q::Before);
    mary.death = {PafDate::Day(1880, 0, 0, Q::After), {"Leeds", "", "England", ""}, {}, 0};   // place parts 1 and 3

    PafPerson& zoe = t.people[2];
    zoe.sex = 'F';
    zoe.given = "Zo\xC3\xAB";
    zoe.surname = "Brown";
    zoe.birth = {PafDate::Day(1830, 7, 4), {"Wakefield", "Yorkshire", "England", ""}, {}, 0};

    PafPerson& william = t.people[3];
    william.sex = 'M';
    william.given = "William";
    william.surname = "Smith";
    william.birth = {PafDate::Day(1845, 2, 2), leeds, {{1, "p. 30", 0}, {2, "f. 13", 3}}, 0};
    // Allowed in all layouts because it sits in an LDS block; as a birth date it would make the
    // PAF 3/4 builds fail.
    william.baptism.date = PafDate::Text("JUN 1955");
    william.baptism.temple = "LONDO";
    william.baptism.citations = {{1, "LDS index", 0}};
    william.endowment.date = PafDate::Day(1956, 4, 12);
    william.endowment.doneAfterDeath = true;
    // Written to the PAF 4 extension alone, so PAF 3 and PAF 5 files lack these places.
    william.ldsPlace = {"London", "England", "", ""};
    william.refNumber = "R4";
    william.afn = "9XYZ-8WV";
    william.refBeforeAfn = true;

    PafPerson& elizabeth = t.people[4];
    elizabeth.sex = 'F';
    elizabeth.given = "Elizabeth";
    elizabeth.surname = "Smith";
    elizabeth.birth.date = PafDate::Day(1847);
    elizabeth.burial = {PafDate::Day(1900, 12), leeds, {}, 0};

    // Together with RIN 11 below this gives a deleted chain of two records, one in the middle and
    // one at the very end of the numbering.
    t.people[5].deleted = true;

    PafPerson& george = t.people[6];
    george.sex = 'M';
    george.given = "George";
    george.surname = "Smith";
    george.birth.place = {"York", "Yorkshire", "England", ""};   // a place and an empty date

    PafPerson& sarah = t.people[7];
    sarah.sex = 'F';
    sarah.given = "Sarah";
    sarah.surname = "Green";
    sarah.birth.date = PafDate::Day(1848, 0, 0, Q::Estimated);
    sarah.otherEvents = {{"Occupation", "Dressmaker", {PafDate::Day(1871), leeds, {}, 0}}};

    PafPerson& thomas = t.people[8];
    thomas.sex = 'M';
    thomas.given = "Thomas";
    thomas.surname = "Smith";
    thomas.birth.date = PafDate::Day(1870, 0, 0, Q::Calculated);
    thomas.otherEvents = {
        {"Occupation", "Wool sorter", {PafDate::Day(1891, 4, 5), {"Bradford", "Yorkshire", "England", ""}, {{2, "RG 12/3456", 0}}, 0}},
        {"Residence", "", {PafDate::Between(1895, 1900), {"Halifax", "Yorkshire", "England", ""}, {}, 0}},
    };

    PafPerson& emma = t.people[9];
    emma.sex = 'F';
    emma.given = "Emma";
    emma.surname = "Smith";
    emma.birth.date = PafDate::Day(1872, 1, 1);
    // The status words used in this tree have both a six-byte and a twelve-byte value, which lets
    // it be written in every layout.
    emma.death.date = PafDate::Status("INFANT");

    t.people[10].deleted = true;

    t.families.resize(4);
    PafFamily& f1 = t.families[0];
    f1.husband = 1;
    f1.wife = 2;
    f1.children = {{4, {}}, {5, {}}};
    f1.marriage = {PafDate::Day(1843, 6, 10), {"St Peter", "Leeds", "Yorkshire", "England"}, {{1, "p. 40", 3}}, 0};
    f1.sealing.date = PafDate::Day(1960, 9, 21);
    f1.sealing.temple = "LONDO";

    // A second marriage of RIN 1, so that his marriage chain has a real link, from MRIN 1 to MRIN
    // 2.
    PafFamily& f2 = t.families[1];
    f2.husband = 1;
    f2.wife = 3;
    f2.children = {{7, {}}};
    f2.marriage = {PafDate::Day(1850, 0, 0, Q::After), {"Wakefield", "Yorkshire", "England", ""}, {}, 0};

    t.families[2].deleted = true;

    PafFamily& f4 = t.families[3];
    f4.husband = 4;
    f4.wife = 8;
    PafChild emmaChild{10, {}};
    emmaChild.sealing.date = PafDate::Status("BIC");
    // RIN 10 is listed before RIN 9, so the order of the children differs from the order of their
    // numbers.
    f4.children = {emmaChild, {9, {}}};
    f4.marriage.date = PafDate::Day(1868, 0, 0, Q::About);
    return t;
}

} // namespace kinloom::test::paf
