/*
 * Finds the people who stand in a given relation to one chosen individual X and keeps a true or
 * false state for each person. Most kinds work ahead: Prepare reads the option, sets the states
 * false and calls Mark, which walks the families and sets the true ones. Kind 64 and the blood
 * relatives of kind 23 are answered per person in Evaluate, the latter from a set that Prepare
 * normally builds. The longer walks share AppendRelatives for one step up or down and
 * WalkStepCancelled for progress and Cancel.
 */
#include "highlight/HLRelativeConditions.h"

#include "analysis/CollectionAnalysis.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <limits>
#include <string>
#include <utility>

namespace kinloom {

namespace {

// The parents (husband then wife of each parent family) or the children (of
// each own family) of x, in order, absent ones left out; appended to out.
void AppendRelatives(const WABSCollection& collection, int x, bool upwards, std::vector<int>& out)
{
    // Index and record are both checked at each step, so a broken link ends one branch and not the
    // whole walk. Duplicates are kept: someone listed in two families is appended twice, and the
    // callers have to cope with that.
    if (!collection.IsIndividualIndex(x)) return;
    auto person = collection.GetIndividual(x);
    if (!person) return;
    const int families = upwards ? person->GetParentFamilyCount() : person->GetMarriageCount();
    for (int n = 1; n <= families; ++n) {
        const int fam = upwards ? person->GetParentFamily(n) : person->GetMarriage(n);
        if (!collection.IsMarriageIndex(fam)) continue;
        auto family = collection.GetMarriage(fam);
        if (!family) continue;
        if (upwards) {
            if (const int husband = family->GetHusband(); husband > 0) out.push_back(husband);
            if (const int wife = family->GetWife(); wife > 0) out.push_back(wife);
        } else {
            const int children = family->GetChildCount();
            for (int c = 1; c <= children; ++c)
                if (const int child = family->GetChild(c); child > 0) out.push_back(child);
        }
    }
}

// Every this many people a walk ticks progress and looks at Cancel.
constexpr unsigned kWalkTickInterval = 4096;

// Counts a walk's steps; true when the walk is to stop (cancelled).
bool WalkStepCancelled(unsigned& steps, WProgressSink& progress)
{
    // The counter belongs to the calling walk. Steps 1 to 4095 return at once; step 4096 is the
    // first to tick and look at Cancel.
    if (++steps % kWalkTickInterval != 0) return false;
    progress.Tick();
    return progress.IsCancelled();
}

} // namespace

// ---------------------------------------------------------------- WHLMarkingCondition

bool WHLMarkingCondition::Prepare(WProgressSink& progress)
{
    // An option that is not a number stops here, leaving nobody marked.
    FillStates(kStateUnknown);
    ReadOption();
    FillStates(kStateFalse);
    // Option 0 leaves everybody false. Other values, negative ones included, do reach Mark, so
    // each Mark has to check the individual itself.
    if (OptionIndividual != 0 && !Mark(progress)) return false;
    // A walk shorter than 4096 steps has not looked at Cancel yet, so it is asked once more here.
    return !progress.IsCancelled();
}

void WHLMarkingCondition::Evaluate(int ind)
{
    SetState(ind, false);
}

std::string WHLMarkingCondition::WhereDescription(const char* relative)
{
    const std::string name = OptionName();
    if (name.empty()) return {};
    return std::string("where ") + relative + (Negated ? " is not " : " is ") + name;
}

// ---------------------------------------------------------------- ancestors and descendants

void WHLLineage::ReadOption()
{
    ParseIndividualOption(ConditionText, OptionIndividual, OptionGenerations);
}

bool WHLLineage::Mark(WProgressSink& progress)
{
    const int start = OptionIndividual;
    if (!Collection || !Collection->IsIndividualIndex(start)) return true;
    const bool upwards = ConditionKind == 21;
    const bool unlimited = OptionGenerations == 0;
    if (OptionGenerations < 0) return true;

    // Unlimited: each person is walked once (a true state stops the walk).
    // Limited: the most generations left with which each person was walked;
    // a path that arrives with more walks it again.
    std::vector<std::int32_t> best;
    // -1 lies below the smallest count that matters, 0, so a first arrival with no generations
    // left still gets through. The extra element lets an individual's number, which starts at 1,
    // serve as the index.
    if (!unlimited) best.assign(static_cast<std::size_t>(StateCount()) + 1, -1);
    std::vector<std::pair<int, int>> work;  // (individual, generations left)
    work.emplace_back(start, unlimited ? 0 : OptionGenerations);
    std::vector<int> relatives;
    unsigned steps = 0;
    while (!work.empty()) {
        if (WalkStepCancelled(steps, progress)) return false;
        const auto [x, left] = work.back();
        work.pop_back();
        if (x < 1 || x > StateCount()) continue;
        if (unlimited) {
            // Prepare has set the states false, so a true one means that this walk has been here
            // already.
            if (IsTrueNoEvaluate(x)) continue;
        } else {
            std::int32_t& seen = best[static_cast<std::size_t>(x)];
            // With a limit of 3, someone reached first over three steps has 0 left; reached again
            // over one step, 2 are left. 0 >= 2 fails, so the person is walked again and two more
            // generations come in. A trip round a loop comes back with fewer left and is dropped.
            if (left < 0 || seen >= left) continue;
            seen = left;
        }
        SetState(x, true);
        // The last generation is marked but its relatives are not read. With a limit of 1, X
        // starts with 1 left, its parents get 0, and the grandparents are never queued.
        if (!unlimited && left == 0) continue;
        relatives.clear();
        AppendRelatives(*Collection, x, upwards, relatives);
        // Reversed, so that the first family's people are walked first.
        for (auto it = relatives.rbegin(); it != relatives.rend(); ++it) work.emplace_back(*it, unlimited ? 0 : left - 1);
    }
    // X was marked like anyone else during the walk, and an unlimited walk needs that mark to end
    // loops. It can be taken back only now, when no path can set it again.
    SetState(start, false);
    return true;
}

std::string WHLLineage::GetDescription()
{
    const std::string name = OptionName();
    if (name.empty()) return {};
    std::string text;
    if (ConditionKind == 21) text = (Negated ? "Not Ancestors of " : "Ancestors of ") + name;
    else text = (Negated ? "Not descendants of " : "Descendants of ") + name;
    if (OptionGenerations != 0) text += " (" + std::to_string(OptionGenerations) + " generations)";
    return text;
}

// ---------------------------------------------------------------- parents, spouses, siblings, children

bool WHLRelationIs::Prepare(WProgressSink& progress)
{
    // Kind 64 depends on no chosen individual, so no option is read, and the unknown states leave
    // each answer to Evaluate.
    if (ConditionKind == 64) {
        FillStates(kStateUnknown);
        return !progress.IsCancelled();
    }
    return WHLMarkingCondition::Prepare(progress);
}

void WHLRelationIs::Evaluate(int ind)
{
    if (ConditionKind != 64) {
        WHLMarkingCondition::Evaluate(ind);
        return;
    }
    if (!Individual(ind)) return;
    SetState(ind, !Collection->IsConnected(ind));
}

void WHLRelationIs::ReadOption()
{
    OptionIndividual = ReadIndividualIndex(ConditionText, -1);
}

bool WHLRelationIs::Mark(WProgressSink&)
{
    // One person's own or parent families: no walk to tick in.
    auto person = Individual(OptionIndividual);
    if (!person) return true;
    const int x = OptionIndividual;
    // Kinds 60 and 61 go through X's own marriages, 62 and 63 through the families in which X is a
    // child.
    const bool ownFamilies = ConditionKind == 60 || ConditionKind == 61;
    const int count = ownFamilies ? person->GetMarriageCount() : person->GetParentFamilyCount();
    for (int n = 1; n <= count; ++n) {
        auto family = Marriage(ownFamilies ? person->GetMarriage(n) : person->GetParentFamily(n));
        if (!family) continue;
        switch (ConditionKind) {
        case 61: SetState(family->GetOtherSpouse(x), true); break;
        case 63:
            SetState(family->GetHusband(), true);
            SetState(family->GetWife(), true);
            break;
        default: {  // 60 the children of X's families, 62 those of X's parents' families
            const int children = family->GetChildCount();
            // For kind 62 only X's parent families are read. A half-sibling from another marriage
            // of a parent stays false unless X is linked to that family too.
            for (int c = 1; c <= children; ++c) SetState(family->GetChild(c), true);
            break;
        }
        }
    }
    // X is a child of the families just read, so the loop marked it along with its siblings.
    if (ConditionKind == 62) SetState(x, false);
    return true;
}

// The word says what X is to the people marked, not what they are to X: kind 60 marks X's children
// and reads "where parent is" and X's name.
std::string WHLRelationIs::GetDescription()
{
    switch (ConditionKind) {
    case 60: return WhereDescription("parent");
    case 61: return WhereDescription("spouse");
    case 62: return WhereDescription("sibling");
    case 63: return WhereDescription("child");
    case 64: return Negated ? "who are linked" : "who are unlinked";
    default: return {};
    }
}

// ---------------------------------------------------------------- longest lines

void WHLPaths::ReadOption()
{
    OptionIndividual = ReadIndividualIndex(ConditionText, -1);
}

bool WHLPaths::Mark(WProgressSink& progress)
{
    const bool upwards = ConditionKind == 95;
    int x = OptionIndividual;
    if (!Collection || !Collection->IsIndividualIndex(x)) return true;
    // Unlike in a lineage, X belongs to its own line. The mark also stops a loop that leads back
    // to X.
    SetState(x, true);
    const WCollectionAnalysis& analysis = AnalysisOf(*Collection);
    std::vector<int> candidates;
    unsigned steps = 0;
    for (;;) {
        if (WalkStepCancelled(steps, progress)) return false;
        candidates.clear();
        AppendRelatives(*Collection, x, upwards, candidates);
        int chosen = 0;
        int chosenGenerations = std::numeric_limits<int>::min();
        for (const int candidate : candidates) {
            const int generations = upwards ? analysis.GetAncestorGenerations(candidate)
                                            : analysis.GetDescendantGenerations(candidate);
            // The strict comparison keeps the first among equals: with counts 3, 5 and 5 the
            // second candidate wins and the third does not replace it.
            if (chosen == 0 || generations > chosenGenerations) {
                chosen = candidate;
                chosenGenerations = generations;
            }
        }
        // No one left, or a loop in the file brought the line back onto itself.
        if (chosen == 0 || !Collection->IsIndividualIndex(chosen) || IsTrueNoEvaluate(chosen)) break;
        SetState(chosen, true);
        x = chosen;
    }
    return true;
}

std::string WHLPaths::GetDescription()
{
    const std::string name = OptionName();
    if (name.empty()) return {};
    if (ConditionKind == 95) return (Negated ? "Not longest Ancestor path of " : "Longest ancestor path of ") + name;
    return (Negated ? "Not longest descendant path of " : "Longest descendant path of ") + name;
}

// ---------------------------------------------------------------- blood relatives

WHLRelation::WHLRelation(const WABSCollection* collection, int conditionKind) : WABSHLInd(collection, conditionKind) {}

WHLRelation::~WHLRelation() = default;

bool WHLRelation::Prepare(WProgressSink& progress)
{
    FillStates(kStateUnknown);
    RelatedBuilt = false;
    Related.clear();
    OptionIndividual = ReadIndividualIndex(ConditionText, 0);
    if (OptionIndividual != 0 && !BuildRelated(progress)) return false;
    return !progress.IsCancelled();
}

bool WHLRelation::BuildRelated(WProgressSink& progress)
{
    Related.assign(static_cast<std::size_t>(StateCount()) + 1, 0);
    if (!Collection || !Collection->IsIndividualIndex(OptionIndividual)) {
        // An X outside the collection counts as built with an all-zero set, so everybody is
        // answered false without a new attempt at each question.
        RelatedBuilt = true;
        return true;
    }
    // X and its ancestors, then everyone below them. Each person is taken
    // once (marked before its relatives are read), so loops end.
    std::vector<int> ancestors{OptionIndividual};
    std::vector<std::uint8_t> isAncestor(Related.size(), 0);
    isAncestor[static_cast<std::size_t>(OptionIndividual)] = 1;
    std::vector<int> relatives;
    unsigned steps = 0;
    // A cancelled walk keeps nothing: the next question walks again.
    auto cancelled = [&] {
        if (!WalkStepCancelled(steps, progress)) return false;
        Related.clear();
        return true;
    };
    // The list is queue and result in one: parents are appended while it is being read. It is read
    // by index because push_back may move the elements and invalidate an iterator.
    for (std::size_t next = 0; next < ancestors.size(); ++next) {
        if (cancelled()) return false;
        relatives.clear();
        AppendRelatives(*Collection, ancestors[next], true, relatives);
        for (const int parent : relatives) {
            if (parent < 1 || parent > StateCount() || isAncestor[static_cast<std::size_t>(parent)]) continue;
            isAncestor[static_cast<std::size_t>(parent)] = 1;
            ancestors.push_back(parent);
        }
    }
    std::vector<int> work;
    // If X is 5, its father 3 and his father 1, the list is 5, 3, 1. Going down from 1 also finds
    // another child 2 and that child's child 6, so uncle and cousin are related. The spouse of 2
    // is not, unless descended from someone in the list.
    for (const int ancestor : ancestors) {
        Related[static_cast<std::size_t>(ancestor)] = 1;
        work.push_back(ancestor);
    }
    while (!work.empty()) {
        if (cancelled()) return false;
        const int x = work.back();
        work.pop_back();
        relatives.clear();
        AppendRelatives(*Collection, x, false, relatives);
        for (const int child : relatives) {
            if (child < 1 || child > StateCount() || Related[static_cast<std::size_t>(child)]) continue;
            Related[static_cast<std::size_t>(child)] = 1;
            work.push_back(child);
        }
    }
    RelatedBuilt = true;
    return true;
}

void WHLRelation::Evaluate(int ind)
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return;
    if (OptionIndividual == 0) {
        SetState(ind, false);
        return;
    }
    // The set is missing after a cancelled Prepare, because that walk kept nothing. Once built
    // here it serves the later questions as well.
    if (!RelatedBuilt) BuildRelated(SilentProgress());
    SetState(ind, Related[static_cast<std::size_t>(ind)] != 0);
}

std::string WHLRelation::GetDescription()
{
    if (OptionIndividual == 0) return {};
    const std::string name = OptionName();
    if (name.empty()) return {};
    return (Negated ? "not related to " : "related to ") + name;
}

} // namespace kinloom
