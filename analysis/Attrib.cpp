/*
 * Computes the text, number and sort key for each of the 68 column kinds, and holds the tables
 * that give a kind its title, width and place in the choice list. CreateAttribute picks the class
 * for a kind, and the object keeps its kind number because a class often serves several kinds and
 * switches on it for each value. A call normally checks the individual index against the bound
 * collection, reads a record or the collection's shared analysis, and turns the result into UTF-8
 * text or a number. Rebinding goes through SetCollection, which some classes extend to refresh a
 * value type, a calculator or the islands. For the ancestor and descendant counts, Prepare can do
 * the shared work before rows are read.
 */
#include "analysis/Attrib.h"

#include "analysis/CollectionAnalysis.h"
#include "analysis/RelationShipCalc.h"
#include "text/TextKeys.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"
#include "model/Date.h"

#include <array>
#include <charconv>
#include <cstdio>

namespace kinloom {

// ---------------------------------------------------------------- the kind table

namespace {

// Rows are found by position alone, so a new kind must go at the end and kAttribKindCount must
// grow with it. A row left out would hold null titles, and GetKindTitle would then build a string
// from a null pointer.
struct KindInfo {
    const char* Short;
    const char* Long;
    int Width;
};

// Index = kind; entry 0 is no kind.
constexpr std::array<KindInfo, kAttribKindCount + 1> kKinds = {{
    {"", "", 0},
    {"Index", "Index", 40},                                                                   // 1
    {"RIN", "RIN", 40},                                                                       // 2
    {"AFN", "AFN", 40},                                                                       // 3
    {"Surname", "Surname", 160},                                                              // 4
    {"Given", "Given", 160},                                                                  // 5
    {"Full Name", "Full Name", 160},                                                          // 6
    {"Surname, Given", "Surname, Given", 160},                                                // 7
    {"Note", "Note", 160},                                                                    // 8
    {"Sex", "Sex", 25},                                                                       // 9
    {"Birth Date", "Birth Date", 75},                                                         // 10
    {"Birth Place", "Birth Place", 130},                                                      // 11
    {"Chr Date", "Christening Date", 75},                                                     // 12
    {"Chr Place", "Christening Place", 130},                                                  // 13
    {"Death Date", "Death Date", 75},                                                         // 14
    {"Death Place", "Death Place", 130},                                                      // 15
    {"Burial Date", "Burial Date", 75},                                                       // 16
    {"Burial Place", "Burial Place", 130},                                                    // 17
    {"Father/Mother(M)/Spouse(S)", "Father/Mother(M)/Spouse(S)", 160},                        // 18
    {"Age", "Age", 30},                                                                       // 19
    {"Mar. Age", "Married Age", 40},                                                          // 20
    {"Has Note", "Has a Note", 40},                                                           // 21
    {"Has Source", "Has a Source", 40},                                                       // 22
    {"Has Events", "Has Events", 40},                                                         // 23
    {"#Mars", "Number of Marriages", 40},                                                     // 24
    {"#Pars", "Number of Parents", 40},                                                       // 25
    {"#Chds", "Number of Children", 40},                                                      // 26
    {"#Anc", "Number of Ancestors", 40},                                                      // 27
    {"#Des", "Number of Descendants", 40},                                                    // 28
    {"LDS", "LDS Information", 36},                                                           // 29
    {"LDS B", "LDS Baptism", 75},                                                             // 30
    {"LDS B Temple", "LDS Baptism Temple", 70},                                               // 31
    {"LDS E", "LDS Endowment", 75},                                                           // 32
    {"LDS E Temple", "LDS Endowment Temple", 70},                                             // 33
    {"LDS SP", "LDS Sealed to Parents", 75},                                                  // 34
    {"LDS SP Temple", "LDS Sealed to Parents Temple", 70},                                    // 35
    {"LDS SS", "LDS Sealed to Spouse", 75},                                                   // 36
    {"LDS SS Temple", "LDS Sealed to Spouse Temple", 70},                                     // 37
    {"Relationship", "Relationship", 160},                                                    // 38
    {"Common Ancestor", "Common Ancestor", 160},                                              // 39
    {"Alive", "Alive", 40},                                                                   // 40
    {"Mar Place", "Marriage Place", 130},                                                     // 41
    {"Mar Date", "Marriage Date", 75},                                                        // 42
    {"Father", "Father", 160},                                                                // 43
    {"Mother", "Mother", 160},                                                                // 44
    {"Spouse", "Spouse", 160},                                                                // 45
    {"Sur Sdx", "Surname Soundex", 50},                                                       // 46
    {"Name Sdx", "Given Name Soundex", 50},                                                   // 47
    {"Custom ID", "Custom ID", 40},                                                           // 48
    {"Father (Last, First)", "Father (Last, First)", 160},                                    // 49
    {"Mother (Last, First)", "Mother (Last, First)", 160},                                    // 50
    {"Spouse (Last, First)", "Spouse (Last, First)", 160},                                    // 51
    {"Common Ancestor (L, F)", "Common Ancestor (Last, First)", 160},                         // 52
    {"Father/Mother(M)/Spouse(S) (L, F)", "Father/Mother(M)/Spouse(S) (Last, First)", 160},   // 53
    {"Create Date", "Create Date", 75},                                                       // 54
    {"Modify Date", "Modify Date", 75},                                                       // 55
    {"Spouse/Father(F)/Mother(M) (F, L)", "Spouse/Father(F)/Mother(M) (First, Last)", 160},   // 56
    {"Spouse/Father(F)/Mother(M) (L, F)", "Spouse/Father(F)/Mother(M) (Last, First)", 160},   // 57
    {"Island #", "Island Number", 40},                                                        // 58
    {"F. Age", "Father's age at birth", 40},                                                  // 59
    {"M. Age", "Mother's age at birth", 40},                                                  // 60
    {"A Gens", "Largest Ancestor Generation", 40},                                            // 61
    {"D Gens", "Largest Descendant Generation", 40},                                          // 62
    {"Avg A Gens", "Average Ancestor Generations", 50},                                       // 63
    {"Avg D Gens", "Average Descendant Generations", 50},                                     // 64
    {"Birth/[C] Date", "Birth/[Christening] Date", 75},                                       // 65
    {"Birth/[C] Place", "Birth/[Christening] Place", 130},                                    // 66
    {"Death/[B] Date", "Death/[Burial] Date", 75},                                            // 67
    {"Death/[B] Place", "Death/[Burial] Place", 130},                                         // 68
}};

// A permutation of 1..68: each kind stands here exactly once, which lets GetCatalogKind and
// GetCatalogPosition undo each other. Kind 48 is fourth, for example, so position 4 gives 48 and
// kind 48 gives 4. A new kind needs an entry here too, or the unfilled last slot would read as
// kind 0.
constexpr std::array<int, kAttribKindCount> kCatalog = {
    1,  2,  3,  48, 4,  5,  6,  7,  8,  9,  65, 66, 67, 68, 10, 11, 12, 13, 14, 15, 16, 17, 18,
    53, 56, 57, 19, 20, 59, 60, 21, 22, 23, 58, 27, 61, 63, 28, 62, 64, 24, 25, 26, 29, 30, 31,
    32, 33, 34, 35, 36, 37, 38, 39, 52, 40, 41, 42, 46, 47, 43, 49, 44, 50, 45, 51, 54, 55,
};

// Keeps table lookups inside kKinds and also turns away its row 0, which is a valid array index
// but not a kind.
bool IsKind(int kind) { return kind >= 1 && kind <= kAttribKindCount; }

// Relative kinds of GetNearestRelative.
constexpr int kRelativeFather = 1;
constexpr int kRelativeMother = 2;
constexpr int kRelativeSpouse = 3;

// "Surname, Given"; ", " for a missing name.
std::string LastFirst(WABSName* name)
{
    // The same text results from a name whose two parts are both empty, so callers cannot tell a
    // missing name from a blank one.
    if (!name) return ", ";
    return name->GetSurnameText() + ", " + name->GetGivenName();
}

// An index the collection cannot supply gives ", " and not an empty text, so the result always
// contains the separator.
std::string LastFirstOf(const WABSCollection& collection, int ind)
{
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    if (!person) return ", ";
    auto name = person->GetName();
    return LastFirst(name.get());
}

// Unlike LastFirstOf, a person who cannot be supplied gives an empty text here.
std::string FullNameOf(const WABSCollection& collection, int ind)
{
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    return person ? person->GetFullName(true) : std::string();
}

// Empty stays empty, so a row with neither the main value nor its substitute shows a blank cell
// and not "[]".
std::string Bracketed(const std::string& text)
{
    return text.empty() ? text : "[" + text + "]";
}

// The own family for a row: number max(subIndex, 1); 0 when there is none.
int RowMarriage(WABSIndividual& person, int subIndex)
{
    const int count = person.GetMarriageCount();
    const int n = subIndex < 1 ? 1 : subIndex;
    // With two families, subIndex 0 reads family 1, subIndex 2 reads family 2 and subIndex 3 gives
    // 0.
    if (count < 1 || n > count) return 0;
    return person.GetMarriage(n);
}

// The caller owns the family and must keep it while using pointers obtained from it. A row without
// a family and an index the collection rejects both come back as null, so callers need a single
// test.
std::unique_ptr<WABSMarriage> RowFamily(const WABSCollection& collection, WABSIndividual& person, int subIndex)
{
    const int fam = RowMarriage(person, subIndex);
    return collection.IsMarriageIndex(fam) ? collection.GetMarriage(fam) : nullptr;
}

// The date of the first event of a kind, when it has a valid one. The event
// owns the date, so it is handed back to be kept alive.
const WDate* EventDate(WABSIndividual& person, int kind, std::unique_ptr<WABSVitEvent>& holder)
{
    // Refilling the holder destroys the event it held before, and a date pointer taken from that
    // event goes with it. Reuse a holder only when the earlier date is no longer needed.
    holder = person.GetEvent(kind, 1);
    if (!holder) return nullptr;
    const WDate* date = holder->GetDate();
    // A date that exists but is not valid counts as missing, which lets WAttribAge go on to the
    // christening.
    return date && date->IsValid() ? date : nullptr;
}

// Separates an unknown row (blank) from a real count of 0 ("0"). Both arguments are evaluated
// before the call, so the expression passed as value must cope with a bad index itself, as the
// GetIntValue methods do by returning 0.
std::string DecimalOrEmpty(bool known, long long value)
{
    return known ? std::to_string(value) : std::string();
}

} // namespace

// ---------------------------------------------------------------- WAttrib

WAttrib::WAttrib(int kind, WABSCollection* collection) : Collection(collection), Kind(kind) {}

WAttrib::~WAttrib() = default;

// Overrides call this first, so that Collection is already the new one when they refresh their own
// state.
void WAttrib::SetCollection(WABSCollection* collection) { Collection = collection; }

// The numeric defaults serve kinds that have only a text; a class whose ValueType is vtInteger or
// vtFloat overrides the matching getter.
std::int32_t WAttrib::GetIntValue(int) { return 0; }

long double WAttrib::GetFloatValue(int) { return 0.0L; }

std::string WAttrib::GetSortText(int) { return {}; }

// With no shared work to do, the only thing to report is whether the user has already cancelled.
bool WAttrib::Prepare(WProgressSink& progress) { return !progress.IsCancelled(); }

// The caller owns the returned record, and its names, notes and dates should be read while it is
// held. A non-null result also proves that Collection is set, which is why methods dereference
// Collection without a further test after this call succeeds.
std::unique_ptr<WABSIndividual> WAttrib::Individual(int ind) const
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return nullptr;
    return Collection->GetIndividual(ind);
}

// ---------------------------------------------------------------- catalogue

std::unique_ptr<WAttrib> CreateAttribute(int kind, WABSCollection* collection)
{
    // Every kind from 1 to 68 has a case, and kind is passed on so that a shared class knows which
    // value to give. Creating kind 58 on a real collection computes the islands at once, so that
    // case can take noticeably longer than the others.
    switch (kind) {
    case 1: return std::make_unique<WAttribIndex>(kind, collection);
    case 2: case 3: case 48: return std::make_unique<WAttribID>(kind, collection);
    case 4: case 5: case 6: case 7: case 46: case 47: return std::make_unique<WAttribName>(kind, collection);
    case 8: return std::make_unique<WAttribNote>(kind, collection);
    case 9: return std::make_unique<WAttribSex>(kind, collection);
    case 10: case 12: case 14: case 16: case 42: case 54: case 55: case 65: case 67:
        return std::make_unique<WAttribDate>(kind, collection);
    case 11: case 13: case 15: case 17: case 41: case 66: case 68:
        return std::make_unique<WAttribPlace>(kind, collection);
    case 18: case 43: case 44: case 45: case 49: case 50: case 51: case 53: case 56: case 57:
        return std::make_unique<WAttribFMS>(kind, collection);
    case 19: case 20: case 59: case 60: return std::make_unique<WAttribAge>(kind, collection);
    case 21: case 22: case 23: return std::make_unique<WAttribHas>(kind, collection);
    case 24: return std::make_unique<WAttribNumMarriages>(kind, collection);
    case 25: return std::make_unique<WAttribNumParents>(kind, collection);
    case 26: return std::make_unique<WAttribNumChildren>(kind, collection);
    case 27: case 61: return std::make_unique<WAttribNumAnc>(kind, collection);
    case 28: case 62: return std::make_unique<WAttribNumDes>(kind, collection);
    case 29: return std::make_unique<WAttribLDS>(kind, collection);
    case 30: case 32: case 34: case 36: return std::make_unique<WAttribLDSDate>(kind, collection);
    case 31: case 33: case 35: case 37: return std::make_unique<WAttribLDSTemple>(kind, collection);
    case 38: case 39: case 52: return std::make_unique<WAttribRelation>(kind, collection);
    case 40: return std::make_unique<WAttribALive>(kind, collection);
    case 58: return std::make_unique<WAttribIsland>(kind, collection);
    case 63: case 64: return std::make_unique<WAttribAvgGens>(kind, collection);
    default: return nullptr;
    }
}

std::string GetKindTitle(int kind, bool longTitle, const WABSCollection* collection)
{
    if (!IsKind(kind)) return {};
    // Applies to the short and the long title alike, and must come before the table lookup. With a
    // null collection the file type is unknown and the title stays "RIN".
    if (kind == 2 && collection && collection->GetFileType() == kFileTypeGEDCOM) return "REF";
    const KindInfo& info = kKinds[static_cast<std::size_t>(kind)];
    return longTitle ? info.Long : info.Short;
}

int GetKindDefaultWidth(int kind)
{
    return IsKind(kind) ? kKinds[static_cast<std::size_t>(kind)].Width : 0;
}

int GetCatalogKind(int position)
{
    // Positions count from 1 and the array from 0, so position 1 reads element 0 and position 68
    // reads element 67.
    return position >= 1 && position <= kAttribKindCount ? kCatalog[static_cast<std::size_t>(position - 1)] : 0;
}

int GetCatalogPosition(int kind)
{
    // A linear search is enough for 68 entries. The table holds only real kinds, so 0, 69 or a
    // negative number runs through to the final 0 without a range check.
    for (std::size_t i = 0; i < kCatalog.size(); ++i)
        if (kCatalog[i] == kind) return static_cast<int>(i) + 1;
    return 0;
}

// ---------------------------------------------------------------- 1 Index

std::string WAttribIndex::GetValueText(int ind, int)
{
    // Only the index is checked; no record is built, which keeps this column cheap on long lists.
    return DecimalOrEmpty(Collection && Collection->IsIndividualIndex(ind), ind);
}

std::int32_t WAttribIndex::GetIntValue(int ind)
{
    return Collection && Collection->IsIndividualIndex(ind) ? ind : 0;
}

// ---------------------------------------------------------------- 2, 3, 48 identifiers

WAttribID::WAttribID(int kind, WABSCollection* collection) : WAttrib(kind, collection)
{
    // The base constructor has stored the pointer but cannot choose the value type, so the class's
    // own step is run here. The qualified name makes plain that no further override is reached
    // during construction.
    WAttribID::SetCollection(collection);
}

void WAttribID::SetCollection(WABSCollection* collection)
{
    WAttrib::SetCollection(collection);
    // The sort type of kind 2 depends on the file, so it is chosen again at each rebinding, and
    // code holding an earlier GetValueType result must ask again. Without a collection, kind 2
    // sorts as an integer.
    if (Kind == 2) ValueType = collection && collection->GetFileType() == kFileTypeGEDCOM ? vtIdentifier : vtInteger;
    else ValueType = vtString;
}

std::string WAttribID::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    if (!person) return {};
    switch (Kind) {
    case 2: return person->GetIDText();
    case 3: return person->GetAFN();
    default: return person->GetRefNumber();
    }
}

std::int32_t WAttribID::GetIntValue(int ind)
{
    auto person = Individual(ind);
    if (!person) return 0;
    const std::string id = person->GetIDText();
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(id.data(), id.data() + id.size(), value);
    // The whole text has to be a number that fits 32 bits: "12" gives 12, while "I12", "12A", an
    // empty text and an overflowing number all give 0. Testing the error code alone would let
    // "12A" pass as 12.
    return error == std::errc() && end == id.data() + id.size() ? value : 0;
}

// ---------------------------------------------------------------- names

std::string WAttribName::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    if (!person) return {};
    // The name can be missing even when the person exists, so it needs its own test before the
    // switch dereferences it.
    auto name = person->GetName();
    if (!name) return {};
    switch (Kind) {
    case 4: return name->GetSurnameText();
    case 5: return name->GetGivenName();
    // The flag says "without" and the argument says "with", hence the negation; the default of
    // false asks for the titles.
    case 6: return name->GetFullName(!withoutTitles_);
    case 7: return LastFirst(name.get());
    case 46: return Soundex(name->GetSurnameText());
    case 47: {
        // Only the first given name is coded, so "Mary Ann" is coded as "Mary". With no space,
        // find returns npos and substr takes the whole text. The string is kept in a local so that
        // the view has storage to point into.
        const std::string given = name->GetGivenName();
        return Soundex(std::string_view(given).substr(0, given.find(' ')));
    }
    default: return {};
    }
}

// ---------------------------------------------------------------- 8 note, 9 sex

std::string WAttribNote::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    if (!person) return {};
    auto note = person->GetNote();
    // A person without a note gives the same blank cell as an index that cannot be supplied.
    return note ? note->GetText(" ") : std::string();
}

std::string WAttribSex::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    // The count-and-character constructor turns the single letter into a one-character string.
    return person ? std::string(1, person->GetSex()) : std::string();
}

// ---------------------------------------------------------------- dates

std::string WAttribDate::GetValueText(int ind, int subIndex)
{
    auto person = Individual(ind);
    if (!person) return {};
    switch (Kind) {
    case 10: return person->GetEventDateText(kEventBirth, 1);
    case 12: return person->GetEventDateText(kEventChristening, 1);
    case 14: return person->GetEventDateText(kEventDeath, 1);
    case 16: return person->GetEventDateText(kEventBurial, 1);
    case 42: {
        // The one case here that follows subIndex, so a person with two marriages can show a
        // different date on each row. The dereference of Collection relies on Individual having
        // succeeded above.
        auto family = RowFamily(*Collection, *person, subIndex);
        return family ? family->GetMarriageDateText() : std::string();
    }
    case 54: {
        // Record dates may be absent, so the pointer is tested, and its text is copied out while
        // person is still alive.
        const WDate* date = person->GetCreateDate();
        return date ? date->GetDisplayText() : std::string();
    }
    case 55: {
        const WDate* date = person->GetChangeDate();
        return date ? date->GetDisplayText() : std::string();
    }
    case 65: {
        // The choice depends on whether the birth text is empty, not on whether the date is valid.
        // With no birth text and a christening of "1850" the cell reads "[1850]"; with neither it
        // stays blank.
        std::string text = person->GetEventDateText(kEventBirth, 1);
        return text.empty() ? Bracketed(person->GetEventDateText(kEventChristening, 1)) : text;
    }
    case 67: {
        // The same rule as for births, with the burial standing in for the death.
        std::string text = person->GetEventDateText(kEventDeath, 1);
        return text.empty() ? Bracketed(person->GetEventDateText(kEventBurial, 1)) : text;
    }
    default: return {};
    }
}

std::string WAttribDate::GetSortText(int ind)
{
    // A sort key belongs to a person and not to a family row, so sub-index 1 is fixed and kind 42
    // sorts by the first marriage.
    std::string text = GetValueText(ind, 1);
    if ((Kind == 65 || Kind == 67) && !text.empty() && text.front() == '[') {
        text.erase(0, 1);
        // "[1850]" has become "1850]" by now and ends as "1850". The test is needed because
        // pop_back on an empty string is undefined.
        if (!text.empty()) text.pop_back();
    }
    return text;
}

// ---------------------------------------------------------------- places

std::string WAttribPlace::GetValueText(int ind, int subIndex)
{
    auto person = Individual(ind);
    if (!person) return {};
    switch (Kind) {
    case 11: return person->GetEventPlaceText(kEventBirth, 1);
    case 13: return person->GetEventPlaceText(kEventChristening, 1);
    case 15: return person->GetEventPlaceText(kEventDeath, 1);
    case 17: return person->GetEventPlaceText(kEventBurial, 1);
    case 41: {
        // Follows the row's family just as the marriage date does, so the two columns describe the
        // same marriage on a row.
        auto family = RowFamily(*Collection, *person, subIndex);
        return family ? family->GetMarriagePlaceText() : std::string();
    }
    case 66: {
        // Place and date choose their substitutes separately: a birth with a date but no place
        // shows the plain date beside the bracketed christening place.
        std::string text = person->GetEventPlaceText(kEventBirth, 1);
        return text.empty() ? Bracketed(person->GetEventPlaceText(kEventChristening, 1)) : text;
    }
    case 68: {
        // Falls back to the burial place only when the death place text is empty, whatever the
        // death date holds.
        std::string text = person->GetEventPlaceText(kEventDeath, 1);
        return text.empty() ? Bracketed(person->GetEventPlaceText(kEventBurial, 1)) : text;
    }
    default: return {};
    }
}

// ---------------------------------------------------------------- relatives

std::string WAttribFMS::GetValueText(int ind, int subIndex)
{
    // The record is built only to prove that the individual exists and that Collection is set; the
    // names come from the relatives' own records.
    if (!Individual(ind)) return {};
    const WABSCollection& c = *Collection;
    // Must list every kind whose title has the surname first. One left out would still show the
    // right relative, but with the full name.
    const bool lastFirst = Kind == 49 || Kind == 50 || Kind == 51 || Kind == 53 || Kind == 57;
    int relative = 0;
    const char* prefix = "";
    switch (Kind) {
    case 18: case 53: {
        int which = 0;
        relative = c.GetNearestRelative(ind, which, subIndex);
        // The father is the expected relative in these two kinds and carries no mark; only a
        // mother or a spouse is flagged, from the value the call leaves in which.
        prefix = which == kRelativeMother ? "(M)-" : which == kRelativeSpouse ? "(S)-" : "";
        break;
    }
    case 56: case 57: {
        int which = 0;
        relative = c.GetNearestRelativeSpouseFirst(ind, which, subIndex);
        // Here the spouse is the expected relative, so the marks move to the father and the
        // mother.
        prefix = which == kRelativeFather ? "(F)-" : which == kRelativeMother ? "(M)-" : "";
        break;
    }
    case 43: case 49: relative = c.GetFather(ind); break;
    case 44: case 50: relative = c.GetMother(ind); break;
    // Raises a sub-index below 1 to 1, the same rule RowMarriage applies, so the spouse shown
    // belongs with the marriage columns of that row.
    case 45: case 51: relative = c.GetSpouse(ind, subIndex < 1 ? 1 : subIndex); break;
    default: break;
    }
    // Returning here keeps a person without such a relative from showing a bare prefix.
    if (relative == 0) return {};
    // For kind 53 with a mother as the relative, this gives "(M)-" followed by "Surname, Given".
    // The right-hand side is a std::string, which is what makes the + with a plain character
    // pointer a concatenation.
    return prefix + (lastFirst ? LastFirstOf(c, relative) : FullNameOf(c, relative));
}

// ---------------------------------------------------------------- ages

WAttribAge::WAttribAge(int kind, WABSCollection* collection)
    : WAttrib(kind, collection), diff_(std::make_unique<WDateDiff>())
{
    // The difference object is made once and reused for each row, so its years and text belong to
    // the latest Compute. One attribute must therefore not be asked for values from two threads at
    // once.
    ValueType = vtAge;
}

// Defined here because the header only forward-declares WDateDiff, and unique_ptr needs the
// complete type to delete it.
WAttribAge::~WAttribAge() = default;

std::string WAttribAge::GetValueText(int ind, int subIndex)
{
    auto person = Individual(ind);
    if (!person) return {};
    // The person works out the current age; the christening option and the brackets below apply
    // only to kinds 20, 59 and 60.
    if (Kind == 19) return person->GetAgeText();

    // Start: the birth, or (with the christening stand-in) the christening, bracketed.
    std::unique_ptr<WABSVitEvent> startEvent;
    const WDate* start = EventDate(*person, kEventBirth, startEvent);
    bool bracketed = false;
    if (!start && Collection->GetOptions().AgesFromChristeningBurial) {
        // Reusing startEvent is fine because start is null at this point, so nothing points into
        // the event being replaced.
        start = EventDate(*person, kEventChristening, startEvent);
        // Set only when the christening really supplied the date, since the brackets tell the
        // reader that the age was reckoned from a substitute.
        bracketed = start != nullptr;
    }
    if (!start) return {};

    // End: the row's marriage, or the parent's own birth (no stand-in).
    std::unique_ptr<WABSMarriage> family;
    // These owners sit outside the branches because end points at a date reached through them and
    // is still read by Compute further down.
    std::unique_ptr<WABSIndividual> parent;
    std::unique_ptr<WABSVitEvent> parentBirth;
    const WDate* end = nullptr;
    if (Kind == 20) {
        family = RowFamily(*Collection, *person, subIndex);
        if (family) end = family->GetMarriageDate();
    } else {
        // Kind 60 takes the second branch. A parent the collection cannot supply leaves end null
        // and the cell blank.
        const int parentIndex = Kind == 59 ? Collection->GetFather(ind) : Collection->GetMother(ind);
        parent = Individual(parentIndex);
        if (parent) end = EventDate(*parent, kEventBirth, parentBirth);
    }
    // EventDate has already checked a parent's birth, but the marriage date comes straight from
    // the family and may be invalid.
    if (!end || !end->IsValid()) return {};
    // The years are read only after Compute has succeeded. A difference of 110 years is still
    // shown, while 111 gives a blank cell, which keeps implausible dates from producing an age.
    if (!diff_->Compute(start, end) || diff_->GetYears() > kLivingYears) return {};
    const std::string text = diff_->GetText();
    return bracketed ? "[" + text + "]" : text;
}

// ---------------------------------------------------------------- flags

std::string WAttribHas::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    if (!person) return {};
    bool yes = false;
    switch (Kind) {
    // Notes and sources are asked of the collection by index because those on the person's
    // marriages count as well, and the person's record alone would not cover them.
    case 21: yes = Collection->HasNotesIncludingMarriages(ind); break;
    case 22: yes = Collection->HasSourcesIncludingMarriages(ind); break;
    case 23: yes = person->GetEventCount(kEventOther) > 0; break;
    default: break;
    }
    return yes ? "Yes" : "No";
}

std::string WAttribALive::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    // The null test comes first, so an individual who cannot be supplied reads "No" here, where
    // WAttribHas would leave the cell blank.
    return person && person->IsPossiblyLiving(kLivingYears) ? "Yes" : "No";
}

// ---------------------------------------------------------------- counts

std::string WAttribNumMarriages::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    // Zero marriages show as "0"; only an individual who cannot be supplied gives a blank.
    return person ? std::to_string(person->GetMarriageCount()) : std::string();
}

std::int32_t WAttribNumMarriages::GetIntValue(int ind)
{
    auto person = Individual(ind);
    return person ? person->GetMarriageCount() : 0;
}

std::string WAttribNumParents::GetValueText(int ind, int)
{
    // The text needs a record that can be built, while the number needs only a valid index.
    // GetIntValue runs in either case, because arguments are evaluated before the call.
    return DecimalOrEmpty(Individual(ind) != nullptr, GetIntValue(ind));
}

std::int32_t WAttribNumParents::GetIntValue(int ind)
{
    // The count is taken from the collection by index, so sorting by this column builds no
    // individual records.
    return Collection && Collection->IsIndividualIndex(ind) ? Collection->CountParents(ind) : 0;
}

std::string WAttribNumChildren::GetValueText(int ind, int)
{
    // Follows the same pattern as the parents column: a childless person shows "0" and an
    // unavailable one a blank.
    return DecimalOrEmpty(Individual(ind) != nullptr, GetIntValue(ind));
}

std::int32_t WAttribNumChildren::GetIntValue(int ind)
{
    return Collection && Collection->IsIndividualIndex(ind) ? Collection->CountChildren(ind) : 0;
}

// The statistics are memoised by the collection and read its link tables, so
// these kinds do not build the individual's record.
std::string WAttribNumAnc::GetValueText(int ind, int)
{
    return DecimalOrEmpty(Collection && Collection->IsIndividualIndex(ind), GetIntValue(ind));
}

std::int32_t WAttribNumAnc::GetIntValue(int ind)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return 0;
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    // Kind 61 asks how far back the line reaches, kind 27 how many ancestors there are; both come
    // from the same shared analysis.
    return Kind == 61 ? analysis.GetAncestorGenerations(ind) : analysis.CountAncestors(ind);
}

bool WAttribNumAnc::Prepare(WProgressSink& progress)
{
    // Only the counts are prepared in advance. Kind 61 and an unbound attribute have nothing to
    // compute, so they just report the state of the sink.
    if (!Collection || Kind == 61) return !progress.IsCancelled();
    // The flag selects the direction: true for ancestors, and false in WAttribNumDes for
    // descendants.
    return AnalysisOf(*Collection).PrepareRelativeCounts(true, progress);
}

std::string WAttribNumDes::GetValueText(int ind, int)
{
    return DecimalOrEmpty(Collection && Collection->IsIndividualIndex(ind), GetIntValue(ind));
}

std::int32_t WAttribNumDes::GetIntValue(int ind)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return 0;
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    // Mirrors WAttribNumAnc in the other direction, with kind 62 giving generations and kind 28
    // the count.
    return Kind == 62 ? analysis.GetDescendantGenerations(ind) : analysis.CountDescendants(ind);
}

bool WAttribNumDes::Prepare(WProgressSink& progress)
{
    // As with ancestors, the generation kind skips the preparation and only passes on a
    // cancellation.
    if (!Collection || Kind == 62) return !progress.IsCancelled();
    return AnalysisOf(*Collection).PrepareRelativeCounts(false, progress);
}

std::string WAttribAvgGens::GetValueText(int ind, int)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return {};
    char text[64];
    // The L in the format has to match the long double argument; a mismatch would be undefined
    // behaviour. A value of 3.456 shows as "3.46", while sorting can use the unrounded
    // GetFloatValue.
    std::snprintf(text, sizeof text, "%.2Lf", GetFloatValue(ind));
    return text;
}

long double WAttribAvgGens::GetFloatValue(int ind)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return 0.0L;
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    // Any kind but 64 falls to the ancestor average, which in practice means 63, as
    // CreateAttribute uses this class for those two alone.
    return Kind == 64 ? analysis.GetAverageDescendantGenerations(ind) : analysis.GetAverageAncestorGenerations(ind);
}

// ---------------------------------------------------------------- LDS

WAttribLDS::WAttribLDS(int kind, WABSCollection* collection) : WAttrib(kind, collection)
{
    // Three stops serve four parts. By the rule given with WTabStops, the parts start at 0, 11, 19
    // and 27 pixels. The count must agree with the three tabs that GetValueText writes.
    TabStops.Count = 3;
    TabStops.Offsets[0] = 8;
    TabStops.Offsets[1] = 16;
    TabStops.Offsets[2] = 24;
}

std::string WAttribLDS::GetValueText(int ind, int)
{
    auto person = Individual(ind);
    if (!person) return {};
    // Every slot is written, with '-' for a missing ordinance, so that each letter keeps its
    // column. A person with only a baptism and a sealing to parents gives B, -, P, - with tabs
    // between them.
    std::string text;
    text += person->HasLDSEvent(kLDSBaptism) ? 'B' : '-';
    text += '\t';
    text += person->HasLDSEvent(kLDSEndowment) ? 'E' : '-';
    text += '\t';
    text += person->HasLDSEvent(kLDSSealingToParents) ? 'P' : '-';
    text += '\t';
    // The spouse sealing is looked up through the collection by index, while the other three flags
    // come from the person's record.
    text += Collection->HasSealing(ind, 0) ? 'S' : '-';
    return text;
}

std::string WAttribLDSDate::GetValueText(int ind, int subIndex)
{
    auto person = Individual(ind);
    if (!person) return {};
    switch (Kind) {
    case 30: return person->GetLDSEventDateText(kLDSBaptism);
    case 32: return person->GetLDSEventDateText(kLDSEndowment);
    case 34: return person->GetLDSEventDateText(kLDSSealingToParents);
    // A sub-index below 1 gives a blank here, whereas the marriage date of kind 42 treats it as
    // the first family.
    case 36: return subIndex < 1 ? std::string() : Collection->GetMarriageSealingDateText(ind, subIndex);
    default: return {};
    }
}

// Needed because the base returns an empty text, which would leave these date columns without a
// key. These texts get no substitute brackets, so there is nothing to strip.
std::string WAttribLDSDate::GetSortText(int ind) { return GetValueText(ind, 1); }

std::string WAttribLDSTemple::GetValueText(int ind, int subIndex)
{
    auto person = Individual(ind);
    if (!person) return {};
    switch (Kind) {
    case 31: return person->GetLDSEventPlaceText(kLDSBaptism, false);
    case 33: return person->GetLDSEventPlaceText(kLDSEndowment, false);
    case 35: return person->GetLDSEventPlaceText(kLDSSealingToParents, false);
    // Uses the same sub-index rule as the sealing date of kind 36, so the two columns are blank or
    // filled for the same family.
    case 37: return subIndex < 1 ? std::string() : Collection->GetMarriageSealingPlaceText(ind, subIndex, false);
    default: return {};
    }
}

// ---------------------------------------------------------------- relationships

WAttribRelation::WAttribRelation(int kind, WABSCollection* collection) : WAttrib(kind, collection)
{
    // The base constructor only stores the pointer; this call is what creates the calculator.
    WAttribRelation::SetCollection(collection);
}

// Defined where WRelCalc is complete, because the header only declares it and calc_ must be able
// to delete it.
WAttribRelation::~WAttribRelation() = default;

void WAttribRelation::SetCollection(WABSCollection* collection)
{
    WAttrib::SetCollection(collection);
    // The assignment destroys the previous calculator, so none is left tied to the old collection.
    // A null collection leaves calc_ null, and GetValueText then answers with an empty text.
    calc_ = collection ? std::make_unique<WRelCalc>(collection) : nullptr;
}

std::string WAttribRelation::GetValueText(int ind, int)
{
    // calc_ exists only while a collection is bound, so testing it first protects the dereference
    // of Collection. Until SetReferenceIndividual has been given a non-zero index, the whole
    // column stays blank.
    if (!calc_ || ReferenceIndividual == 0 || !Collection->IsIndividualIndex(ind)) return {};
    // Runs for kinds 39 and 52 as well, although they drop this text, because the ancestor lookup
    // below depends on the computation it makes.
    std::string relationship = calc_->GetRelationship(ReferenceIndividual, ind);
    if (Kind == 38) return relationship;
    // The common ancestor of the computation just made: display form (39) or "Surname, Given" (52).
    return calc_->GetCommonAncestorName(ReferenceIndividual, ind, Kind == 39);
}

// ---------------------------------------------------------------- islands

WAttribIsland::WAttribIsland(int kind, WABSCollection* collection) : WAttrib(kind, collection)
{
    ValueType = vtInteger;
    // Creating the attribute on a real collection therefore already does the island work, before
    // any value is asked for.
    WAttribIsland::SetCollection(collection);
}

void WAttribIsland::SetCollection(WABSCollection* collection)
{
    WAttrib::SetCollection(collection);
    // Computed now, behind the desktop program's kCalculatingIslandsMessage,
    // rather than in the middle of drawing or sorting the first row.
    if (collection) AnalysisOf(*collection).ComputeIslands();
}

std::string WAttribIsland::GetValueText(int ind, int)
{
    // An unbound attribute reads "0", while an index the bound collection cannot supply gives a
    // blank.
    if (!Collection) return "0";
    if (!Collection->IsIndividualIndex(ind)) return {};
    return std::to_string(GetIntValue(ind));
}

std::int32_t WAttribIsland::GetIntValue(int ind)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return 0;
    // Reads the analysis that SetCollection has already had computed, so the lookup for a row does
    // not have to start that work.
    return AnalysisOf(*Collection).GetIslandOfIndividual(ind);
}

} // namespace kinloom
