/*
 * Answers questions about one individual's close family by going through the collection to
 * parents, families, spouses and children and comparing upper-cased names. Test gives the plain
 * answer and does not look at Negated; GetDescription chooses its wording by it. A family or
 * relative that cannot be fetched is passed over and never counts as a match.
 */
#include "highlight/HLFamilyConditions.h"

#include "text/TextKeys.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <set>
#include <string>

namespace kinloom {

// ---------------------------------------------------------------- surname comparisons

bool WHLWarning::Test(int ind, WABSIndividual& person)
{
    const std::string surname = FastUpperCase(person.GetSurname());
    // Without this, a blank surname would equal the empty text that surnameOf gives for an absent
    // relative.
    if (surname.empty()) return false;
    // The surname of a relative, upper-cased; empty when the relative is absent.
    auto surnameOf = [this](int relative) {
        auto other = Individual(relative);
        return other ? FastUpperCase(other->GetSurname()) : std::string();
    };
    switch (ConditionKind) {
    case 53: {
        const std::string father = surnameOf(Collection->GetFather(ind));
        // An unknown father's surname gives false, not "different". Smith with father Jones is
        // true, smith with father SMITH is false.
        return !father.empty() && father != surname;
    }
    case 54: {
        const std::string father = surnameOf(Collection->GetFather(ind));
        const std::string mother = surnameOf(Collection->GetMother(ind));
        // Both parents' surnames must be known: with one missing, the surname might still have
        // come from that side.
        return !father.empty() && !mother.empty() && father != surname && mother != surname;
    }
    case 55: {
        const std::string father = surnameOf(Collection->GetFather(ind));
        // The father takes precedence: a Smith whose parents are both Smith does not match. When
        // his surname is unknown, the mother's alone decides.
        if (!father.empty() && father == surname) return false;
        const std::string mother = surnameOf(Collection->GetMother(ind));
        return !mother.empty() && mother == surname;
    }
    case 56: {
        bool found = false;
        const int count = person.GetMarriageCount();
        for (int n = 1; n <= count; ++n) {
            auto family = Marriage(person.GetMarriage(n));
            if (!family) continue;
            const int spouse = family->GetOtherSpouse(ind);
            // The person's own surname is not empty here, so a spouse who is absent or has no
            // surname cannot compare equal.
            if (spouse == 0 || spouse == ind || surnameOf(spouse) != surname) continue;
            // The relation is symmetric: the spouse's answer is the same.
            SetState(spouse, true);
            // The loop goes on after a match so that each further spouse with the same surname is
            // marked too.
            found = true;
        }
        return found;
    }
    default: return false;
    }
}

std::string WHLWarning::GetDescription()
{
    const bool different = ConditionKind == 53 || ConditionKind == 54;
    std::string text;
    if (different) text = Negated ? "with surname not different than " : "with surname different than ";
    else text = Negated ? "with surname not same as " : "with surname same as ";
    switch (ConditionKind) {
    case 53: return text + "father";
    case 54: return text + "parents";
    case 55: return text + "mother";
    case 56: return text + "spouse";
    default: return text;
    }
}

// ---------------------------------------------------------------- marriages and children

bool WHLMarriedNoSpouse::Test(int ind, WABSIndividual& person)
{
    const int count = person.GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        auto family = Marriage(person.GetMarriage(n));
        // An other spouse of 0 means that none is entered in the family; one such family is
        // enough, whatever the others hold.
        if (family && family->GetOtherSpouse(ind) == 0) return true;
    }
    return false;
}

std::string WHLMarriedNoSpouse::GetDescription()
{
    return Negated ? "married with spouse entered" : "married with no spouse entered";
}

bool WHLMarriedSameName::Test(int ind, WABSIndividual& person)
{
    const int count = person.GetMarriageCount();
    // One marriage cannot give two spouses to compare, so the common case ends before any record
    // is fetched.
    if (count <= 1) return false;
    std::set<std::string> names;
    int collected = 0;
    // The limit counts the spouses actually found, not the marriages visited, so skipped families
    // do not use it up.
    for (int n = 1; n <= count && collected < kMaxNames; ++n) {
        auto family = Marriage(person.GetMarriage(n));
        if (!family) continue;
        auto spouse = Individual(family->GetOtherSpouse(ind));
        if (!spouse) continue;
        ++collected;
        // insert reports false in second when the name is already in the set, which is the first
        // repeated name.
        if (!names.insert(FastUpperCase(spouse->GetFullName(true))).second) return true;
    }
    return false;
}

std::string WHLMarriedSameName::GetDescription()
{
    return Negated ? "married with spouses with different names" : "married with spouses with same names";
}

bool WHLChildSameName::Test(int, WABSIndividual& person)
{
    std::set<std::string> names;
    int collected = 0;
    const int count = person.GetMarriageCount();
    for (int n = 1; n <= count && collected < kMaxChildren; ++n) {
        auto family = Marriage(person.GetMarriage(n));
        if (!family) continue;
        const int children = family->GetChildCount();
        // The set and the counter span all the marriages, so half-siblings are compared as well.
        // The limit is tested in both loops because leaving the inner one alone would start on the
        // next family.
        for (int c = 1; c <= children && collected < kMaxChildren; ++c) {
            auto child = Individual(family->GetChild(c));
            if (!child) continue;
            ++collected;
            if (!names.insert(FastUpperCase(child->GetFullName(true))).second) return true;
        }
    }
    return false;
}

std::string WHLChildSameName::GetDescription()
{
    return Negated ? "with no children having the same name" : "with children having the same name";
}

} // namespace kinloom
