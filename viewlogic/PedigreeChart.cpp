/*
 * Works out who appears in an ancestor chart and where the boxes and lines go, as two separate
 * halves. Build checks the subject, reads the marriage list once and calls Fill, which derives the
 * boxes, spouse, siblings and children from the collection; NextMarriage only moves the current
 * marriage and calls Fill again. NumberAncestors applies the same 2k and 2k + 1 numbering to a
 * list of variable depth. LayOutPedigree needs no people at all, only the area and the two text
 * heights.
 */
#include "viewlogic/PedigreeChart.h"

#include <cmath>
#include <memory>
#include <unordered_map>

#include "model/ABSCollection.h"
#include "model/ABSCollectionItem.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

namespace kinloom {

void WPedigreeChart::Build(const WABSCollection* collection, int subject)
{
    collection_ = collection;
    // An index the collection does not accept becomes 0, so later code only has to test for 0.
    subject_ = collection && collection->IsIndividualIndex(subject) ? subject : 0;
    marriages_.clear();
    if (subject_ != 0)
        if (auto person = collection_->GetIndividual(subject_))
            for (int n = 1, count = person->GetMarriageCount(); n <= count; ++n)
                marriages_.push_back(person->GetMarriage(n));
    // Marriages count from 1. This stays 1 even when there are none, and Fill checks it against
    // the list before use.
    current_ = 1;
    Fill();
}

void WPedigreeChart::NextMarriage()
{
    if (marriages_.empty()) return;
    // With two marriages the sequence is 1, 2, 1.
    current_ = current_ >= MarriageCount() ? 1 : current_ + 1;
    Fill();
}

int WPedigreeChart::Box(int k) const
{
    return k >= 1 && k <= kBoxCount ? boxes_[static_cast<std::size_t>(k)] : 0;
}

bool WPedigreeChart::HasPlus(int k) const
{
    return k >= kFirstOuterBox && k <= kBoxCount && plus_[static_cast<std::size_t>(k)];
}

std::string WPedigreeChart::SiblingsCaption() const
{
    if (subject_ == 0) return "Siblings";
    return "Siblings (" + std::to_string(siblings_.size()) + ")";
}

std::string WPedigreeChart::ChildrenCaption() const
{
    return "Children (" + std::to_string(children_.size()) + ")";
}

void WPedigreeChart::Fill()
{
    // Everything derived is cleared before the early return, so a chart without a subject shows
    // nothing left over from the last one.
    boxes_.fill(0);
    plus_.fill(false);
    spouse_ = 0;
    spouseHasParents_ = false;
    siblings_.clear();
    children_.clear();
    if (!collection_ || subject_ == 0) return;
    const WABSCollection& c = *collection_;
    auto hasParents = [&c](int ind) { return ind != 0 && (c.GetFather(ind) != 0 || c.GetMother(ind) != 0); };

    // Siblings: the children of the first parent family, but the subject.
    if (auto person = c.GetIndividual(subject_)) {
        const int fam = person->GetParentFamily(1);
        if (auto family = c.IsMarriageIndex(fam) ? c.GetMarriage(fam) : nullptr) {
            // Sorted before the children are read by position, so the list comes out in the
            // family's sorted order.
            family->SortChildren();
            for (int i = 1, n = family->GetChildCount(); i <= n; ++i) {
                const int child = family->GetChild(i);
                if (child != subject_ && c.IsIndividualIndex(child)) siblings_.push_back(child);
            }
        }
    }
    // Spouse and children of the marriage shown.
    if (current_ >= 1 && current_ <= MarriageCount()) {
        const int fam = marriages_[static_cast<std::size_t>(current_ - 1)];
        if (auto family = c.IsMarriageIndex(fam) ? c.GetMarriage(fam) : nullptr) {
            const int other = family->GetOtherSpouse(subject_);
            // A marriage with no known partner, or one naming the subject twice, leaves the spouse
            // at 0.
            if (other != subject_ && c.IsIndividualIndex(other)) {
                spouse_ = other;
                spouseHasParents_ = hasParents(other);
            }
            family->SortChildren();
            for (int i = 1, n = family->GetChildCount(); i <= n; ++i) {
                const int child = family->GetChild(i);
                if (child != subject_ && c.IsIndividualIndex(child)) children_.push_back(child);
            }
        }
    }
    // The heap: 31 fixed places, so a loop in the links only repeats people.
    boxes_[1] = subject_;
    // Each box is filled before the loop reaches it, since its number is larger than its child's.
    // Box 5 fills 10 and 11, and box 15 fills the last two, 30 and 31. An empty box passes 0 on to
    // both parents.
    for (int k = 1; k <= 15; ++k) {
        const int person = boxes_[static_cast<std::size_t>(k)];
        boxes_[static_cast<std::size_t>(2 * k)] = person ? c.GetFather(person) : 0;
        boxes_[static_cast<std::size_t>(2 * k + 1)] = person ? c.GetMother(person) : 0;
    }
    for (int k = kFirstOuterBox; k <= kBoxCount; ++k) plus_[static_cast<std::size_t>(k)] = hasParents(boxes_[k]);
}

WPedigreeListEntry PedigreeListEntry(const WABSCollection& collection, int ind)
{
    WPedigreeListEntry entry;
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    // An unknown person yields the default entry, whose LDS text is empty rather than four dashes.
    if (!person) return entry;
    entry.HasChildren = collection.HasChildren(ind);
    entry.Qualifier = person->GetEventQualifierLetter(kEventBirth, 1);
    entry.BirthYear = person->GetEventYear(kEventBirth, 1);
    entry.GivenName = person->GetGivenName();
    if (entry.GivenName.empty()) entry.GivenName = "<No Given Name>";
    // Each test adds exactly one character, so a letter's position is fixed: baptism and a spouse
    // sealing alone give "B--S".
    entry.LDS += person->HasLDSEvent(kLDSBaptism) ? 'B' : '-';
    entry.LDS += person->HasLDSEvent(kLDSEndowment) ? 'E' : '-';
    entry.LDS += person->HasLDSEvent(kLDSSealingToParents) ? 'P' : '-';
    entry.LDS += collection.HasSealing(ind, 0) ? 'S' : '-';
    return entry;
}

std::vector<WAncestorEntry> NumberAncestors(const WABSCollection& collection, int ind, int generations)
{
    std::vector<WAncestorEntry> result;
    if (!collection.IsIndividualIndex(ind)) return result;
    if (generations < 0) generations = 0;
    // Numbers in generation g stay below 2 to the power g + 1, so generation 62 still fits in 64
    // bits.
    if (generations > 62) generations = 62;
    std::unordered_map<int, unsigned long long> firstNumber;  // person -> number where they were walked
    std::vector<WAncestorEntry> level{{1, 0, ind, 0}};
    firstNumber.emplace(ind, 1);
    result.push_back(level.front());
    for (int g = 1; g <= generations && !level.empty(); ++g) {
        std::vector<WAncestorEntry> next;
        for (const WAncestorEntry& child : level) {
            if (child.SameAs != 0) continue;  // their ancestors are listed at the first number
            const int parents[2] = {collection.GetFather(child.Individual), collection.GetMother(child.Individual)};
            for (int side = 0; side < 2; ++side) {
                if (!collection.IsIndividualIndex(parents[side])) continue;
                WAncestorEntry entry{child.Number * 2 + static_cast<unsigned>(side), g, parents[side], 0};
                // emplace keeps an existing number, and the map is updated at once, so repeats
                // within one generation are found too. If persons 2 and 3 share a father, he is
                // listed at 4, and again at 6 with SameAs 4.
                auto [it, fresh] = firstNumber.emplace(entry.Individual, entry.Number);
                if (!fresh) entry.SameAs = it->second;
                next.push_back(entry);
            }
        }
        // Copied into the result before the move below empties next. Walking the level in order
        // keeps the numbers ascending.
        result.insert(result.end(), next.begin(), next.end());
        level = std::move(next);
    }
    return result;
}

WPedigreeLayout LayOutPedigree(int width, int height, int threeLineHeight, int oneLineHeight)
{
    WPedigreeLayout layout;
    const int A = height - 5;
    if (width <= 0 || A <= 0) return layout;
    layout.Valid = true;
    // For a width of 1000, b is 280 and c is 320. The columns then start at 5, 46, 140, 385 and
    // 700, and the last one ends at 980, leaving room for the 10 pixel plus buttons.
    const int b = static_cast<int>(std::lround(width * 0.28));
    const int c = static_cast<int>(std::lround(width * 0.32));
    const int h = oneLineHeight / 3;
    auto& boxes = layout.Boxes;
    boxes[1] = {5, A / 2 - threeLineHeight / 2, c, threeLineHeight};
    // Each column centres its boxes on odd multiples of an equal share of A: with A at 640 these
    // two are centred on 160 and 480.
    for (int i = 0; i < 2; ++i)
        boxes[2 + i] = {b / 6, static_cast<int>(std::lround(A / 4.0 * (2 * i + 1))) - threeLineHeight / 2, b,
                        threeLineHeight};
    for (int i = 0; i < 4; ++i)
        boxes[4 + i] = {b / 2, static_cast<int>(std::lround(A / 8.0 * (2 * i + 1) - h)), b, oneLineHeight};
    for (int i = 0; i < 8; ++i)
        boxes[8 + i] = {b + b / 4 + b / 8, static_cast<int>(std::lround(A / 16.0 * (2 * i + 1) - h)), b,
                        oneLineHeight};
    for (int i = 0; i < 16; ++i)
        boxes[16 + i] = {2 * b + b / 2, static_cast<int>(std::lround(A / 32.0 * (2 * i + 1) - A / 128.0)), b,
                         oneLineHeight};
    layout.Spouse = {5, A - oneLineHeight - 5, b, oneLineHeight};
    layout.SpouseButton = {12, layout.Spouse.Top - 2 - 16, 17, 16};
    layout.SpouseMarker = {layout.Spouse.Right() - 1, layout.Spouse.Top, 11, 16};
    for (int k = 0; k < 16; ++k) layout.Plus[static_cast<std::size_t>(k)] = {boxes[16 + k].Right(), boxes[16 + k].Top, 10, 17};

    auto& lines = layout.Lines;
    // Runs down the left side from the top of the subject's box to the spouse box.
    lines.push_back({layout.Spouse.Left + 1, boxes[1].Top, layout.Spouse.Left + 1, layout.Spouse.Top});
    const int G = boxes[16].Left - boxes[8].Left - boxes[8].Width;
    const int g = G / 2;
    // Three segments per couple make a bracket: a stub from the father's box, a vertical line, and
    // a stub to the mother's box.
    for (int k = 1; k <= 15; ++k) {
        const WBox& upper = boxes[static_cast<std::size_t>(2 * k)];
        const WBox& lower = boxes[static_cast<std::size_t>(2 * k + 1)];
        const int x = upper.Left - g;
        lines.push_back({upper.Left, upper.MiddleY(), x, upper.MiddleY()});
        lines.push_back({x, upper.MiddleY(), x, lower.MiddleY()});
        lines.push_back({x, lower.MiddleY(), lower.Left, lower.MiddleY()});
        // Only the outermost couples need a link back to the child. At width 1000 the vertical
        // line for box 8 is at 683, beyond that box's right edge at 665, while the inner brackets
        // pass through the child's own box.
        if (k >= 8) {
            const int y = (upper.MiddleY() + lower.MiddleY()) / 2;
            lines.push_back({upper.Left - G - 1, y, x, y});
        }
    }
    return layout;
}

} // namespace kinloom
