/*
 * Gathers the data of a family page for one subject: the parents, the current marriage with the
 * spouse and the spouse's parents, and a row per child. Build resets everything and starts at the
 * first marriage; NextMarriage and SelectMarriage only move current_. All three then rely on Fill,
 * which recomputes the rest from subject_ and current_. The number 0 stands for nobody. The
 * collection is kept as a pointer, so it must stay alive while the object is in use.
 */
#include "viewlogic/FamilyGroup.h"

#include <memory>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

namespace kinloom {

// The brackets show that the date belongs to the other event: with no birth date and a christening
// in 1850, the text is "[1850]". It is empty for an unknown person, or when no permitted date
// exists.
std::string DateWithStandIn(const WABSCollection& collection, int ind, int kind, int standInKind, bool standIn)
{
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    if (!person) return {};
    std::string text = person->GetEventDateText(kind, 1);
    if (text.empty() && standIn) {
        const std::string other = person->GetEventDateText(standInKind, 1);
        if (!other.empty()) text = "[" + other + "]";
    }
    return text;
}

// An invalid subject becomes 0, which leaves the page empty. current_ is 1 even without marriages;
// Family() then returns 0.
void WFamilyGroup::Build(const WABSCollection* collection, int subject, bool famBirChr)
{
    collection_ = collection;
    famBirChr_ = famBirChr;
    subject_ = collection && collection->IsIndividualIndex(subject) ? subject : 0;
    marriages_.clear();
    if (subject_ != 0) {
        if (auto person = collection_->GetIndividual(subject_))
            for (int n = 1, count = person->GetMarriageCount(); n <= count; ++n)
                marriages_.push_back(person->GetMarriage(n));
    }
    current_ = 1;
    Fill();
}

// current_ counts from 1 and the vector from 0, hence the subtraction.
int WFamilyGroup::Family() const
{
    if (current_ < 1 || current_ > MarriageCount()) return 0;
    return marriages_[static_cast<std::size_t>(current_ - 1)];
}

// Wraps round: with three marriages the steps are 1, 2, 3, 1.
void WFamilyGroup::NextMarriage()
{
    if (marriages_.empty()) return;
    current_ = current_ >= MarriageCount() ? 1 : current_ + 1;
    Fill();
}

// A number out of range changes nothing.
void WFamilyGroup::SelectMarriage(int k)
{
    if (k < 1 || k > MarriageCount()) return;
    current_ = k;
    Fill();
}

std::string WFamilyGroup::CounterText() const
{
    if (MarriageCount() < 2) return {};
    return "(" + std::to_string(current_) + " of " + std::to_string(MarriageCount()) + ")";
}

// The number is fixed at 1 because the row names the child's first spouse: a MarriageCount of 3
// gives "(1 of 3) ".
std::string WFamilyGroup::SpousePrefix(const ChildRow& row)
{
    if (row.MarriageCount < 2) return {};
    return "(1 of " + std::to_string(row.MarriageCount) + ") ";
}

// Results are cleared first, so an early return leaves nothing of the previous marriage. The
// parents are set before the family is looked up, so a subject without a marriage still shows
// them.
void WFamilyGroup::Fill()
{
    father_ = mother_ = spouse_ = spouseFather_ = spouseMother_ = 0;
    marriageText_.clear();
    children_.clear();
    if (subject_ == 0 || !collection_) return;
    const WABSCollection& c = *collection_;
    father_ = c.GetFather(subject_);
    mother_ = c.GetMother(subject_);

    const int fam = Family();
    auto family = c.IsMarriageIndex(fam) ? c.GetMarriage(fam) : nullptr;
    if (!family) return;
    const int other = family->GetOtherSpouse(subject_);
    // A family naming the subject as its own spouse, or an invalid number, counts as having no
    // spouse.
    spouse_ = other != subject_ && c.IsIndividualIndex(other) ? other : 0;
    if (spouse_ != 0) {
        spouseFather_ = c.GetFather(spouse_);
        spouseMother_ = c.GetMother(spouse_);
    }
    family->LoadMarriageDate();
    marriageText_ = family->GetMarriageDatePlaceText();

    // A child listed twice by the family gets two rows: the table shows what
    // the file says, and the list stays as long as the family's.
    family->SortChildren();
    const int count = family->GetChildCount();
    children_.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (int i = 1; i <= count; ++i) {
        ChildRow row;
        const int child = family->GetChild(i);
        auto kid = c.IsIndividualIndex(child) ? c.GetIndividual(child) : nullptr;
        // A child that cannot be read still gets its row, with the default fields.
        if (kid) {
            row.Child = child;
            row.SexText = std::string(1, kid->GetSex());
            row.BirthText = DateWithStandIn(c, child, kEventBirth, kEventChristening, famBirChr_);
            row.DeathText = DateWithStandIn(c, child, kEventDeath, kEventBurial, famBirChr_);
            if (kid->GetMarriageCount() > 0) {
                // A first family that cannot be read leaves the spouse column empty.
                const int first = kid->GetMarriage(1);
                auto own = c.IsMarriageIndex(first) ? c.GetMarriage(first) : nullptr;
                const int mate = own ? own->GetOtherSpouse(child) : 0;
                // These fields are set together, and only for a valid spouse other than the child.
                // HasGrandchildren looks at the first family alone.
                if (mate != 0 && mate != child && c.IsIndividualIndex(mate)) {
                    row.FirstSpouse = mate;
                    row.MarriageCount = kid->GetMarriageCount();
                    row.HasGrandchildren = own->GetChildCount() > 0;
                }
            }
        }
        children_.push_back(std::move(row));
    }
}

} // namespace kinloom
