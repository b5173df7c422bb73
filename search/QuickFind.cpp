/*
 * Backs a number box that picks an individual, with up and down steps and the relatives reachable
 * from the selection. Typed text and steps both pass through Select, which keeps Selected_ between
 * 0 and the count taken at construction. The parent and spouse queries then read the collection
 * for Selected_.
 */
#include "search/QuickFind.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <algorithm>

namespace kinloom {

// PageStep_ is computed from Count_, so Count_ must be declared before it. 250 individuals give a
// page of 2, and 50 give 0, raised to 1.
WQuickFind::WQuickFind(const WABSCollection& collection)
    : Collection(collection), Count_(collection.GetIndividualCount()), PageStep_(std::max(1, Count_ / 100))
{
}

int WQuickFind::Number(std::string_view text)
{
    // The edit takes at most nine digits, so the number fits.
    long long n = 0;
    for (char c : text.substr(0, 9)) {
        // One other character voids the whole text: "12a" gives 0, not 12. An empty text also
        // gives 0.
        if (c < '0' || c > '9') return 0;
        n = n * 10 + (c - '0');
    }
    return static_cast<int>(n);
}

void WQuickFind::Select(int i)
{
    if (i < 0 || i > Count_) return;
    Selected_ = i;
    OutOfRange = false;
}

void WQuickFind::EditChanged(std::string_view text)
{
    const int a = Number(text);
    if (a > Count_) {
        // The selection stays where it was; the next accepted Select clears the flag.
        OutOfRange = true;
        return;
    }
    Select(a);
}

void WQuickFind::Step(std::string_view editText, int amount)
{
    if (amount > 0) {
        if (editText.empty()) {
            // From an empty box an upward step goes to 1 whatever its size, or to 0 when the file
            // has no individuals.
            Select(std::min(1, Count_));
            return;
        }
        Select(std::min(Count_, Number(editText) + amount));
    } else {
        // With 250 individuals, "300" stepped by -1 gives 299, cut to 250. "5" stepped by -10
        // falls below 1, so the selection stays.
        const int i = std::min(Count_, Number(editText) + amount);
        if (!editText.empty() && i > 0) Select(i);
    }
}

bool WQuickFind::CanFather() const { return ControlsEnabled() && Collection.GetFather(Selected_) != 0; }
bool WQuickFind::CanMother() const { return ControlsEnabled() && Collection.GetMother(Selected_) != 0; }

bool WQuickFind::CanSpouses() const
{
    if (!ControlsEnabled()) return false;
    if (Collection.HasChildren(Selected_)) return true;
    auto person = Collection.GetIndividual(Selected_);
    return person && person->GetMarriageCount() > 0;
}

std::vector<WQuickFind::SpouseItem> WQuickFind::SpouseItems() const
{
    std::vector<SpouseItem> items;
    if (!Collection.IsIndividualIndex(Selected_)) return items;
    auto person = Collection.GetIndividual(Selected_);
    if (!person) return items;
    // The limit counts spouse and child lines together, so both loops test it before adding.
    auto full = [&] { return static_cast<int>(items.size()) >= kMaxSpouseItems; };
    for (int m = 1; m <= person->GetMarriageCount() && !full(); ++m) {
        auto family = Collection.GetMarriage(person->GetMarriage(m));
        if (!family) continue;
        const int spouse = family->GetOtherSpouse(Selected_);
        const std::string name = spouse > 0 ? Collection.GetIndividualDisplayName(spouse) : std::string();
        // A family without a known spouse still gets its line, so that its children have a
        // heading.
        items.push_back({"Spouse: " + (name.empty() ? std::string("<No Given Name>") : name), spouse});
        for (int c = 1; c <= family->GetChildCount() && !full(); ++c) {
            const int child = family->GetChild(c);
            if (child <= 0) continue;
            auto kid = Collection.GetIndividual(child);
            const int year = kid ? kid->GetEventYear(1, 1) : 0;
            std::string text = "   ";
            text += Collection.HasChildren(child) ? "< " : "   ";
            text += year > 0 ? std::to_string(year) + " " : std::string(8, ' ');
            text += Collection.GetIndividualDisplayName(child);
            items.push_back({text, child});
        }
    }
    return items;
}

} // namespace kinloom
