/*
 * Answers questions about people and families by walking from an index to a record object and on
 * to the indices it holds. IndividualAt and MarriageAt guard these steps: an index outside
 * 1..count becomes a null pointer, which the methods turn into 0, false, null or empty text.
 * Record objects are held only for the length of a call, and indices or texts are mostly what goes
 * back to the caller. The simple lookups for father, mother and spouse feed the nearest-relative
 * searches and the summary text, while the yes-or-no questions about families share AnyOwnFamily.
 */
#include "model/ABSCollection.h"

#include <array>
#include <functional>
#include <unordered_set>
#include <utility>

#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"

namespace kinloom {

namespace {

// Relationship labels by code; each group of six runs natural, adopted, step,
// god, foster, other.
constexpr std::array<const char*, 37> kRelationLabels = {
    "Unknown",
    "Father", "Father-Ado", "Father-Ste", "Father-God", "Father-Fst", "Father-Oth",
    "Mother", "Mother-Ado", "Mother-Ste", "Mother-God", "Mother-Fst", "Mother-Oth",
    "Parent", "Parent-Ado", "Parent-Ste", "Parent-God", "Parent-Fst", "Parent-Oth",
    "Son", "Son-Ado", "Son-Ste", "Son-God", "Son-Fst", "Son-Oth",
    "Daughter", "Dau-Ado", "Dau-Ste", "Dau-God", "Dau-Fst", "Dau-Oth",
    "Child", "Child-Ado", "Child-Ste", "Child-God", "Child-Fst", "Child-Oth",
};
// Position of "Son" in the table above: one entry for "Unknown" plus three groups of six. These
// codes must move with the table if a group is added or resized.
constexpr int kFirstSonCode = 19;
constexpr int kFirstDaughterCode = 25;
constexpr int kFirstChildCode = 31;
constexpr int kLastParentCode = 18;

// Relative kinds of GetNearestRelative.
constexpr int kRelativeFather = 1;
constexpr int kRelativeMother = 2;
constexpr int kRelativeSpouse = 3;

} // namespace

// Reads through to the collection rather than keeping a copy, so Collection must be set and still
// alive.
const WModelOptions& WABSCollectionItem::Options() const
{
    return Collection->GetOptions();
}

WABSCollection::WABSCollection(std::string fileName, WModelOptions options)
    : FileName(std::move(fileName)), Options(options)
{
    // A missing clock is replaced here, so the stored options hold a usable one from construction
    // on.
    if (!Options.Clock) Options.Clock = &SystemClock();
}

WABSCollection::~WABSCollection() = default;

void WABSCollection::FlushFile() {}

// Sorts nothing at this level and reports success unless the user has already cancelled.
bool WABSCollection::SortMarriages(WProgressSink& progress) { return !progress.IsCancelled(); }

// Index and record number are the same here, and neither direction checks the range.
int WABSCollection::IndexToRIN(int ind) const
{
    return ind;
}

int WABSCollection::RINToIndex(int rin) const
{
    return rin;
}

// Ignores its argument and reports 0, which cannot be a record because indices start at 1. The
// four finders below do the same.
int WABSCollection::FindIndividual(std::string_view) const
{
    return 0;
}

int WABSCollection::FindMarriage(std::string_view) const
{
    return 0;
}

int WABSCollection::FindNote(std::string_view) const
{
    return 0;
}

int WABSCollection::FindSource(std::string_view) const
{
    return 0;
}

int WABSCollection::FindRepo(std::string_view) const
{
    return 0;
}

std::string WABSCollection::GetFamilyIdText(int fam) const
{
    return std::to_string(fam);
}

std::string WABSCollection::GetFormatName() const
{
    switch (FileType) {
    case kFileTypeGEDCOM: return "GEDCOM";
    case kFileTypePAF: return "PAF";
    default: return "unknown";
    }
}

// Codes outside 0..36 give an empty text; 15, for example, gives "Parent-Ste".
std::string WABSCollection::GetRelationText(int code) const
{
    if (code < 0 || code >= static_cast<int>(kRelationLabels.size())) return {};
    return kRelationLabels[static_cast<std::size_t>(code)];
}

// Turns a parent's code into the child's label of the same kind. Code 8, "Mother-Ado", has kind (8
// - 1) % 6 = 1, so a daughter gets 25 + 1 = 26, "Dau-Ado". A sex other than M or F falls back to
// the "Child" group.
std::string WABSCollection::GetChildRelationText(int parentCode, char sex) const
{
    if (parentCode < 0 || parentCode > kLastParentCode) return {};
    // Code 0 belongs to no group of six: the formula below would give kind -1 and pick a label
    // from the group before.
    if (parentCode == 0) return GetRelationText(0);
    const int kind = (parentCode - 1) % 6;
    int first = kFirstChildCode;
    if (sex == 'M' || sex == 'm') first = kFirstSonCode;
    else if (sex == 'F' || sex == 'f') first = kFirstDaughterCode;
    return GetRelationText(first + kind);
}

bool WABSCollection::IsIndividualIndex(int ind) const
{
    return ind >= 1 && ind <= GetIndividualCount();
}

bool WABSCollection::IsMarriageIndex(int fam) const
{
    return fam >= 1 && fam <= GetMarriageCount();
}

// Accepts any number, so callers can pass on an index read from a record without checking it
// first.
std::unique_ptr<WABSIndividual> WABSCollection::IndividualAt(int ind) const
{
    return IsIndividualIndex(ind) ? GetIndividual(ind) : nullptr;
}

std::unique_ptr<WABSMarriage> WABSCollection::MarriageAt(int fam) const
{
    return IsMarriageIndex(fam) ? GetMarriage(fam) : nullptr;
}

namespace {

// An individual index from a record, or 0 when it names nobody (a PAF reader
// hands out -1 for a deleted record).
int Present(const WABSCollection& collection, int ind)
{
    return collection.IsIndividualIndex(ind) ? ind : 0;
}

} // namespace

// Looks only at the first parent family. If that one has no usable husband the answer is 0, even
// when a later family has one.
int WABSCollection::GetFather(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person || person->GetParentFamilyCount() < 1) return 0;
    auto family = MarriageAt(person->GetParentFamily(1));
    return family ? Present(*this, family->GetHusband()) : 0;
}

// Follows the same path as GetFather, to the wife of the first parent family.
int WABSCollection::GetMother(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person || person->GetParentFamilyCount() < 1) return 0;
    auto family = MarriageAt(person->GetParentFamily(1));
    return family ? Present(*this, family->GetWife()) : 0;
}

// Here n counts the person's own families from 1, and a number outside them gives 0. In a family
// of husband 5 and wife 8, asking for 5 gives 8 and asking for 8 gives 5.
int WABSCollection::GetSpouse(int ind, int n) const
{
    auto person = IndividualAt(ind);
    if (!person || n < 1 || n > person->GetMarriageCount()) return 0;
    auto family = MarriageAt(person->GetMarriage(n));
    if (!family) return 0;
    const int husband = family->GetHusband();
    // Someone recorded as both husband and wife gets the wife: himself.
    return Present(*this, husband == ind ? family->GetWife() : husband);
}

// Returns the first family in a's order that b also lists, or 0. The set makes the cost grow with
// the sum of the two lists, not their product.
int WABSCollection::GetCommonMarriage(int a, int b) const
{
    auto first = IndividualAt(a);
    auto second = IndividualAt(b);
    if (!first || !second) return 0;
    // A damaged file may give someone thousands of families: no pairwise scan.
    std::unordered_set<int> secondFamilies;
    const int secondCount = second->GetMarriageCount();
    for (int j = 1; j <= secondCount; ++j) secondFamilies.insert(second->GetMarriage(j));
    const int firstCount = first->GetMarriageCount();
    for (int i = 1; i <= firstCount; ++i) {
        const int fam = first->GetMarriage(i);
        // The index test comes first because both lists may hold the same invalid number, which
        // would otherwise count as a match.
        if (IsMarriageIndex(fam) && secondFamilies.count(fam) != 0) return fam;
    }
    return 0;
}

// Stops at the first family that passes. The family object is destroyed after each round, so the
// test must not keep a reference to it.
bool WABSCollection::AnyOwnFamily(int ind, const std::function<bool(WABSMarriage&)>& test) const
{
    auto person = IndividualAt(ind);
    if (!person) return false;
    const int count = person->GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        auto family = MarriageAt(person->GetMarriage(n));
        if (family && test(*family)) return true;
    }
    return false;
}

bool WABSCollection::HasChildren(int ind) const
{
    return AnyOwnFamily(ind, [](WABSMarriage& family) { return family.GetChildCount() > 0; });
}

// Adds up the family counts without looking at the children, so a child listed in two of the
// families counts twice.
int WABSCollection::CountChildren(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return 0;
    int children = 0;
    const int count = person->GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        if (auto family = MarriageAt(person->GetMarriage(n))) children += family->GetChildCount();
    }
    return children;
}

namespace {

// The sex must match exactly, and children whose record cannot be found are skipped. Sons and
// daughters together can therefore be fewer than CountChildren reports.
int CountChildrenOfSex(const WABSCollection& collection, int ind, char sex)
{
    if (!collection.IsIndividualIndex(ind)) return 0;
    auto person = collection.GetIndividual(ind);
    if (!person) return 0;
    int found = 0;
    const int count = person->GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        const int fam = person->GetMarriage(n);
        if (!collection.IsMarriageIndex(fam)) continue;
        auto family = collection.GetMarriage(fam);
        if (!family) continue;
        const int children = family->GetChildCount();
        for (int c = 1; c <= children; ++c) {
            const int child = family->GetChild(c);
            if (!collection.IsIndividualIndex(child)) continue;
            auto kid = collection.GetIndividual(child);
            if (kid && kid->GetSex() == sex) ++found;
        }
    }
    return found;
}

} // namespace

int WABSCollection::CountSons(int ind) const
{
    return CountChildrenOfSex(*this, ind, 'M');
}

int WABSCollection::CountDaughters(int ind) const
{
    return CountChildrenOfSex(*this, ind, 'F');
}

// Counts over all parent families, not just the first: someone with two complete ones has 4. A
// parent who appears in both is counted in each.
int WABSCollection::CountParents(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return 0;
    int parents = 0;
    const int count = person->GetParentFamilyCount();
    for (int n = 1; n <= count; ++n) {
        auto family = MarriageAt(person->GetParentFamily(n));
        if (!family) continue;
        if (Present(*this, family->GetHusband()) != 0) ++parents;
        if (Present(*this, family->GetWife()) != 0) ++parents;
    }
    return parents;
}

// A valid n asks about that one family; any other n asks whether at least one family has a
// sealing. With two families, 0 and 3 both mean any of them.
bool WABSCollection::HasSealing(int ind, int n) const
{
    auto person = IndividualAt(ind);
    if (!person) return false;
    if (n >= 1 && n <= person->GetMarriageCount()) {
        auto family = MarriageAt(person->GetMarriage(n));
        return family && family->HasSealing();
    }
    return AnyOwnFamily(ind, [](WABSMarriage& family) { return family.HasSealing(); });
}

// The family object is destroyed on return, so the event handed out must not depend on it.
std::unique_ptr<WABSLDSEvent> WABSCollection::GetMarriageSealingEvent(int ind, int n) const
{
    auto person = IndividualAt(ind);
    if (!person || n < 1 || n > person->GetMarriageCount()) return nullptr;
    auto family = MarriageAt(person->GetMarriage(n));
    return family ? family->GetSealing() : nullptr;
}

std::string WABSCollection::GetMarriageSealingDateText(int ind, int n) const
{
    auto sealing = GetMarriageSealingEvent(ind, n);
    return sealing ? sealing->GetDateText() : std::string();
}

std::string WABSCollection::GetMarriageSealingPlaceText(int ind, int n, bool liveFlag) const
{
    auto sealing = GetMarriageSealingEvent(ind, n);
    if (!sealing) return {};
    // "Live" replaces the place only when a sealing exists but names no temple; without a sealing
    // the text stays empty even if the flag is set.
    if (liveFlag && !sealing->HasTemple()) return "Live";
    return sealing->GetPlaceText();
}

std::string WABSCollection::GetIndividualName(int ind) const
{
    auto person = IndividualAt(ind);
    return person ? person->GetFullName(true) : std::string();
}

std::string WABSCollection::GetIndividualDisplayName(int ind) const
{
    auto person = IndividualAt(ind);
    return person ? person->GetDisplayName() : std::string();
}

std::string WABSCollection::GetNameAndBirth(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return {};
    return person->GetDisplayName() + ", " + person->GetEventDatePlaceText(kEventBirth, 1);
}

// Tries father, mother, then spouse, and reports in kind which one was found. It is set to 0
// first, so a person without relatives leaves 0 in both results.
int WABSCollection::GetNearestRelative(int ind, int& kind, int n) const
{
    kind = 0;
    if (int father = GetFather(ind)) {
        kind = kRelativeFather;
        return father;
    }
    if (int mother = GetMother(ind)) {
        kind = kRelativeMother;
        return mother;
    }
    // Numbers below 1 mean the first spouse, but one above the family count finds nobody.
    if (int spouse = GetSpouse(ind, n < 1 ? 1 : n)) {
        kind = kRelativeSpouse;
        return spouse;
    }
    return 0;
}

// Has the same rules as GetNearestRelative, with the spouse tried before the parents.
int WABSCollection::GetNearestRelativeSpouseFirst(int ind, int& kind, int n) const
{
    kind = 0;
    if (int spouse = GetSpouse(ind, n < 1 ? 1 : n)) {
        kind = kRelativeSpouse;
        return spouse;
    }
    if (int father = GetFather(ind)) {
        kind = kRelativeFather;
        return father;
    }
    if (int mother = GetMother(ind)) {
        kind = kRelativeMother;
        return mother;
    }
    return 0;
}

// Goes by the number of links alone and does not check that the families they name can be opened.
bool WABSCollection::IsConnected(int ind) const
{
    auto person = IndividualAt(ind);
    return person && (person->GetParentFamilyCount() > 0 || person->GetMarriageCount() > 0);
}

bool WABSCollection::HasSourcesIncludingMarriages(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return false;
    // The person's own record is asked first, and the families are opened only if it has no
    // sources.
    return person->HasSources() || MarriagesHaveSources(ind);
}

bool WABSCollection::HasNotesIncludingMarriages(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return false;
    return person->HasNotes() || MarriagesHaveNotes(ind);
}

bool WABSCollection::MarriagesHaveSources(int ind) const
{
    return AnyOwnFamily(ind, [](WABSMarriage& family) { return family.GetCitationCount() > 0; });
}

// Tests the note's text, so a family whose note is empty counts as having none.
bool WABSCollection::MarriagesHaveNotes(int ind) const
{
    return AnyOwnFamily(ind, [](WABSMarriage& family) { return !family.GetNoteText().empty(); });
}

// Writes the person's own facts one per line, then a block for each family that can be opened:
// spouse, marriage and children. Lines are separated by "\r\n", and an invalid index gives an
// empty text.
std::string WABSCollection::GetSummaryText(int ind) const
{
    auto person = IndividualAt(ind);
    if (!person) return {};

    // The label spacing is deliberate: it is part of the fixed text.
    std::string text;
    text += "Name :" + person->GetDisplayName();
    text += "\r\nSex    :";
    // Appended in a statement of its own because adding a character to a string literal would
    // shift the pointer instead of joining text.
    text += person->GetSex();
    text += "\r\nBirth   :" + person->GetEventDatePlaceText(kEventBirth, 1);
    text += "\r\nChr     :" + person->GetEventDatePlaceText(kEventChristening, 1);
    text += "\r\nDeath :" + person->GetEventDatePlaceText(kEventDeath, 1);
    text += "\r\nBur     :" + person->GetEventDatePlaceText(kEventBurial, 1);
    text += "\r\nAge     :" + person->GetAgeText();
    text += "\r\nFather :" + GetIndividualDisplayName(GetFather(ind));
    text += "\r\nMother :" + GetIndividualDisplayName(GetMother(ind));

    std::string families;
    const int count = person->GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        auto family = MarriageAt(person->GetMarriage(n));
        if (!family) continue;
        std::string spouse = GetIndividualDisplayName(family->GetOtherSpouse(ind));
        // Covers both a family without a valid other spouse and a spouse whose display name is
        // empty.
        if (spouse.empty()) spouse = "<No Given Name>";
        families += "Spouse: " + spouse + "\r\n";
        families += "   Mar. Date: " + family->GetMarriageDateText() + ", " + family->GetMarriagePlaceText() + "\r\n";
        // Has to come before the loop, which reads the children by position.
        family->SortChildren();
        const int children = family->GetChildCount();
        for (int c = 1; c <= children; ++c) {
            const int childIndex = family->GetChild(c);
            if (childIndex <= 0) continue;
            auto child = IndividualAt(childIndex);
            if (!child) continue;
            // The "<" marks a child who has children too. One born in 1850 gives "   < 1850 " and
            // then the name; a year of 0 is replaced by eight blanks.
            std::string line = HasChildren(childIndex) ? "< " : "   ";
            const int year = child->GetEventYear(kEventBirth, 1);
            line += year != 0 ? std::to_string(year) + " " : std::string(8, ' ');
            line += child->GetDisplayName();
            families += "   " + line + "\r\n";
        }
    }
    // Each family adds lines ending in "\r\n", so the last two characters are that break. With no
    // families the subtraction would wrap round to a huge size, hence the test.
    if (!families.empty()) {
        families.resize(families.size() - 2);  // no line break after the last line
        text += "\r\n" + families;
    }
    return text;
}

} // namespace kinloom
