/*
 * Tests a text option against names, places, notes and identifiers of an individual or of
 * relatives. ReadOption splits the option into a match mode and an upper-case pattern, and must
 * run before any test. Most kinds are then decided by Test from one record and its immediate
 * families, with Matches or SoundexMatches doing the comparison. The ancestor and descendant kinds
 * bypass Test: RelativesMatch walks the tree and stores its findings in the condition's states,
 * with NameMatch as a second memo for names, so later questions reuse earlier walks.
 */
#include "highlight/HLStr.h"

#include "text/TextKeys.h"
#include "highlight/HLRecordConditions.h"
#include "model/ABSCollection.h"
#include "model/ABSEvent.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSVitEvent.h"

namespace kinloom {

namespace {

bool IsAncestorNameKind(int kind) { return kind == 106 || kind == 108; }
bool IsDescendantNameKind(int kind) { return kind == 107 || kind == 109; }

// The label of each kind in the description.
std::string LabelOf(int kind)
{
    // Kinds 57 and 58 have no label here because GetDescription words the soundex kinds itself.
    switch (kind) {
    case 19: return "note";
    case 24: return "birth place";
    case 25: return "christening place";
    case 26: return "death place";
    case 27: return "burial place";
    case 28: return "place";
    case 29: return "surname";
    case 30: return "name";
    case 43: return "marriage place";
    case 59: return "custom ID";
    case 91: return "LDS Baptism place";
    case 92: return "LDS Endowment place";
    case 93: return "LDS Sealed to Parents place";
    case 94: return "LDS Sealed to Spouse place";
    case 97: return "AFN";
    case 98: return "Reference ID";
    case 102: return "sibling name";
    case 103: return "child name";
    case 104: return "parent name";
    case 105: return "spouse name";
    case 106: return "ancestor name";
    case 107: return "descendant name";
    case 108: return "ancestor surname";
    case 109: return "descendant surname";
    case 110: return "sibling surname";
    case 111: return "child surname";
    case 112: return "parent surname";
    case 113: return "spouse surname";
    default: return {};
    }
}

// Kinds 102 to 113 that compare surnames rather than given names.
bool UsesSurname(int kind)
{
    return kind == 108 || kind == 109 || (kind >= 110 && kind <= 113);
}

} // namespace

void WHLStr::ReadOption()
{
    const std::string& text = ConditionText;
    // The first character is the mode and the rest the pattern: "3smi" gives mode 3 and "SMI". A
    // first character that is not a digit selects mode 1 and is still left out of the pattern.
    MatchMode = !text.empty() && text.front() >= '0' && text.front() <= '9' ? text.front() - '0' : 1;
    Pattern = text.empty() ? std::string() : FastUpperCase(std::string_view(text).substr(1));
    PatternLength = static_cast<int>(Pattern.size());
    SoundexCode.clear();
    SoundexComputed = false;
    NameMatch.clear();
    // The name memo depends on the pattern, so it is emptied with each new option. Only the kinds
    // that walk the tree get one, with an element per individual and an unused one at 0.
    if (IsAncestorNameKind(ConditionKind) || IsDescendantNameKind(ConditionKind))
        NameMatch.assign(static_cast<std::size_t>(StateCount()) + 1, 0);
}

const std::string& WHLStr::GetSoundexCode()
{
    // A separate flag is needed because an empty code is a valid result. In mode 1 the pattern is
    // a text to be encoded, in mode 2 it already is the code; other modes give an empty code,
    // which matches nobody.
    if (!SoundexComputed) {
        SoundexComputed = true;
        if (MatchMode == 1) SoundexCode = Soundex(Pattern);
        else if (MatchMode == 2) SoundexCode = Pattern;
        else SoundexCode.clear();
    }
    return SoundexCode;
}

bool WHLStr::Matches(std::string_view candidate) const
{
    // An empty pattern has to be refused here, since find would report it in every text.
    if (PatternLength == 0) return false;
    const std::string text = FastUpperCase(candidate);
    const std::size_t length = Pattern.size();
    switch (MatchMode) {
    case 1: return text.find(Pattern) != std::string::npos;
    case 2: return text == Pattern;
    case 3: return text.size() >= length && text.compare(0, length, Pattern) == 0;
    // The size test must come first, as the unsigned subtraction would wrap for a shorter text.
    // For "BOSTON" and "TON" the comparison starts at 6 - 3 = 3.
    case 4: return text.size() >= length && text.compare(text.size() - length, length, Pattern) == 0;
    default: return false;
    }
}

bool WHLStr::MatchesAny(const std::vector<std::string>& candidates) const
{
    for (const std::string& candidate : candidates)
        if (Matches(candidate)) return true;
    return false;
}

bool WHLStr::SoundexMatches(WABSIndividual& person)
{
    const std::string& code = GetSoundexCode();
    if (code.empty()) return false;
    if (ConditionKind == 57) return Soundex(person.GetSurname()) == code;
    const std::string given = person.GetGivenName();
    if (given.empty()) return false;
    // Each given name is tried on its own: "Anna Maria" is cut at the space into "Anna" from 0 and
    // "Maria" from 5, and one matching piece is enough.
    std::size_t start = 0;
    for (;;) {
        const std::size_t space = given.find(' ', start);
        const std::string_view piece = std::string_view(given).substr(start, space == std::string::npos ? std::string::npos : space - start);
        if (Soundex(piece) == code) return true;
        if (space == std::string::npos) return false;
        start = space + 1;
    }
}

void WHLStr::Evaluate(int ind)
{
    if (!IsAncestorNameKind(ConditionKind) && !IsDescendantNameKind(ConditionKind)) {
        WHLPersonCondition::Evaluate(ind);
        return;
    }
    if (!Individual(ind)) return;
    // With nothing to look for, the answer is false without walking the tree.
    if (PatternLength == 0) {
        SetState(ind, false);
        return;
    }
    // Leaves ind true exactly when one of its relatives' names matches.
    RelativesMatch(ind, IsAncestorNameKind(ConditionKind));
}

bool WHLStr::Test(int ind, WABSIndividual& person)
{
    if (PatternLength == 0) return false;
    const WABSCollection& collection = *Collection;
    const int kind = ConditionKind;
    switch (kind) {
    case 24:
    case 25:
    case 26:
    // The four arguments are in the order birth, christening, death, burial, while the event kinds
    // are numbered differently: kind 25 becomes event 3 and kind 26 becomes event 2.
    case 27: return Matches(person.GetEventPlaceText(VitalEventOfKind(kind, 24, 25, 26, 27), 1));
    case 28: {
        for (int event : {kEventBirth, kEventDeath, kEventChristening, kEventBurial})
            if (Matches(person.GetEventPlaceText(event, 1))) return true;
        const int others = person.GetEventCount(kEventOther);
        for (int n = 1; n <= others; ++n)
            if (Matches(person.GetEventPlaceText(kEventOther, n))) return true;
        return false;
    }
    case 29: return Matches(person.GetSurname());
    case 30: return Matches(person.GetGivenName());
    case 43: {
        // Every matching marriage also answers for its other spouse.
        bool found = false;
        const int count = person.GetMarriageCount();
        for (int n = 1; n <= count; ++n) {
            auto family = Marriage(person.GetMarriage(n));
            if (!family || !Matches(family->GetMarriagePlaceText())) continue;
            // There is no early return, because each matching marriage has its own other spouse to
            // mark. The answer for ind itself goes back as the return value.
            found = true;
            SetState(family->GetOtherSpouse(ind), true);
        }
        return found;
    }
    case 57:
    case 58: return SoundexMatches(person);
    case 59: return Matches(person.GetRefNumber());
    case 97: return Matches(person.GetAFN());
    case 98: return Matches(person.GetIDText());
    case 91:
    case 92:
    // This relies on the constants for baptism, endowment and sealing to parents being
    // consecutive: kind 93 gives kLDSBaptism + 2.
    case 93: return Matches(person.GetLDSEventPlaceText(kLDSBaptism + (kind - 91), false));
    case 94: return Matches(collection.GetMarriageSealingPlaceText(ind, 1, false));
    case 19: {
        // The search goes from the record to the name, the vital events and then the other events,
        // and stops at the first match. A name or event that is absent is passed over.
        if (Matches(person.GetNoteText())) return true;
        if (auto name = person.GetName(); name && Matches(name->GetNoteText())) return true;
        for (int event : {kEventBirth, kEventChristening, kEventDeath, kEventBurial})
            if (auto vital = person.GetEvent(event, 1); vital && Matches(vital->GetNoteText())) return true;
        const int others = person.GetEventCount(kEventOther);
        for (int n = 1; n <= others; ++n)
            if (auto other = person.GetEvent(kEventOther, n); other && Matches(other->GetNoteText())) return true;
        return false;
    }
    default: break;
    }

    // Names of relatives (102 to 105, 110 to 113).
    const bool surname = UsesSurname(kind);
    auto relativeMatches = [&](int relative) {
        // A relative without a record counts as no match, so callers can pass a husband, wife or
        // child number unchecked.
        auto other = Individual(relative);
        return other && Matches(surname ? other->GetSurname() : other->GetGivenName());
    };
    if (kind == 102 || kind == 110 || kind == 104 || kind == 112) {
        const int count = person.GetParentFamilyCount();
        for (int n = 1; n <= count; ++n) {
            auto family = Marriage(person.GetParentFamily(n));
            if (!family) continue;
            if (kind == 104 || kind == 112) {
                if (relativeMatches(family->GetHusband()) || relativeMatches(family->GetWife())) return true;
                continue;
            }
            const int children = family->GetChildCount();
            for (int c = 1; c <= children; ++c) {
                const int child = family->GetChild(c);
                // The individual is among the children of its own parent family and must not count
                // as its own sibling.
                if (child != ind && relativeMatches(child)) return true;
            }
        }
        return false;
    }
    if (kind == 103 || kind == 111 || kind == 105 || kind == 113) {
        const int count = person.GetMarriageCount();
        for (int n = 1; n <= count; ++n) {
            auto family = Marriage(person.GetMarriage(n));
            if (!family) continue;
            if (kind == 105 || kind == 113) {
                const int husband = family->GetHusband(), wife = family->GetWife();
                // Either partner may be the individual, so both are looked at and the individual
                // is left out. Without that, a person's own name would match as the spouse's.
                if ((husband != ind && relativeMatches(husband)) || (wife != ind && relativeMatches(wife))) return true;
                continue;
            }
            const int children = family->GetChildCount();
            for (int c = 1; c <= children; ++c)
                if (relativeMatches(family->GetChild(c))) return true;
        }
        return false;
    }
    return false;
}

bool WHLStr::NameMatches(int x)
{
    // For kinds that do not walk the tree the memo is empty, so this test also keeps them from
    // indexing it.
    if (x < 1 || static_cast<std::size_t>(x) >= NameMatch.size()) return false;
    std::uint8_t& known = NameMatch[static_cast<std::size_t>(x)];
    // 0 means not asked yet, 1 no match, 2 a match. One ancestor can be reached from many
    // descendants, and the memo spares reading and comparing that name again.
    if (known == 0) {
        auto person = Individual(x);
        const bool match = person && Matches(UsesSurname(ConditionKind) ? person->GetSurname() : person->GetGivenName());
        known = match ? 2 : 1;
    }
    return known == 2;
}

std::vector<int> WHLStr::RelativesOf(int x, bool upwards) const
{
    std::vector<int> relatives;
    auto person = Individual(x);
    if (!person) return relatives;
    const int families = upwards ? person->GetParentFamilyCount() : person->GetMarriageCount();
    for (int n = 1; n <= families; ++n) {
        auto family = Marriage(upwards ? person->GetParentFamily(n) : person->GetMarriage(n));
        if (!family) continue;
        if (upwards) {
            if (const int husband = family->GetHusband(); husband > 0) relatives.push_back(husband);
            if (const int wife = family->GetWife(); wife > 0) relatives.push_back(wife);
        } else {
            const int children = family->GetChildCount();
            for (int c = 1; c <= children; ++c)
                if (const int child = family->GetChild(c); child > 0) relatives.push_back(child);
        }
    }
    return relatives;
}

// The memo walk, with the path on an explicit stack. An individual entered
// is stored false at once, which both marks it evaluated and closes loops: a
// later visit reads its state (true only once a relative has matched) or,
// while it is still false, its own name.
bool WHLStr::RelativesMatch(int x, bool upwards)
{
    if (x <= 0) return false;
    // The state tells only about x's relatives, so x's own name is added here. The result thus
    // answers for someone one step nearer the start: does this branch hold a match, x included?
    if (IsEvaluated(x)) return IsTrueNoEvaluate(x) || NameMatches(x);

    struct Frame {
        int Individual;
        std::vector<int> Relatives;
        std::size_t Next = 0;
    };
    std::vector<Frame> path;
    SetState(x, false);
    path.push_back({x, RelativesOf(x, upwards)});
    bool result = false;
    bool returned = false;  // result holds the answer of the frame just left
    while (!path.empty()) {
        Frame& frame = path.back();
        // One matching branch settles this frame, and its remaining relatives are not visited. If
        // 1 has parent 2 and 2 has parent 3 with a matching name, 3 stays false but reports true,
        // then 2 and 1 are set true in turn.
        if (returned && result) {
            SetState(frame.Individual, true);
            path.pop_back();
            continue;  // result stays true for the frame below
        }
        returned = false;
        if (frame.Next >= frame.Relatives.size()) {
            // No relative matched, so the state stays false as stored on entry. The person's own
            // name is still reported, because it counts for the frame below.
            result = NameMatches(frame.Individual);
            path.pop_back();
            returned = true;
            continue;
        }
        // Next has to advance before the push further down: growing the path may move its frames,
        // after which this reference must not be used.
        const int relative = frame.Relatives[frame.Next++];
        if (IsEvaluated(relative)) {
            result = IsTrueNoEvaluate(relative) || NameMatches(relative);
            returned = true;
            continue;
        }
        SetState(relative, false);
        std::vector<int> relatives = RelativesOf(relative, upwards);
        path.push_back({relative, std::move(relatives)});
    }
    return result;
}

std::string WHLStr::GetDescription()
{
    const int kind = ConditionKind;
    if (kind == 57 || kind == 58) {
        std::string text = kind == 57 ? "with surname soundex" : "with given name soundex";
        // The code is worked out on demand, so the description does not depend on a test having
        // run before.
        if (MatchMode == 1) text += " text = \"" + Pattern + "\" (" + GetSoundexCode() + ")";
        else if (MatchMode == 2) text += " code = \"" + Pattern + "\"";
        return text;
    }
    // Kind 29 with mode 1 and pattern "SMI", negated, reads: with surname not containing "SMI".
    // The pattern appears in upper case, as ReadOption stored it.
    std::string text = "with " + LabelOf(kind);
    if (Negated) text += " not";
    switch (MatchMode) {
    case 1: text += " containing "; break;
    case 2: text += " equal to "; break;
    case 3: text += " begining with "; break;
    case 4: text += " ending with "; break;
    default: break;
    }
    return text + "\"" + Pattern + "\"";
}

} // namespace kinloom
