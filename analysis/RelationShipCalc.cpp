#include "analysis/RelationShipCalc.h"

#include "analysis/CollectionAnalysis.h"
#include "analysis/FamilyGraph.h"
#include "analysis/RelativeCursor.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"

#include <cstdlib>
#include <algorithm>
#include <memory>

namespace kinloom {

WRelCalc::WRelCalc(const WABSCollection* collection)
    : Collection(collection),
      SiblingTerms{"Brother", "Sister", "Brother or Sister"},
      NephewTerms{"Nephew", "Niece", "Nephew or Niece"},
      ChildTerms{"Son", "Daughter", "Son or Daughter"},
      ParentTerms{"Father", "Mother", "Parent"},
      UncleTerms{"Uncle", "Aunt", "Uncle or Aunt"}
{
}

std::string WRelCalc::GetRelationship(int reference, int other)
{
    if (!Collection) return {};
    WFamilyGraph& graph = AnalysisOf(*Collection).GetFamilyGraph();
    if (!ArraysCreated || AncestorDepth.size() != static_cast<std::size_t>(graph.GetIndividualCount()) + 1) {
        // Also when the collection was first asked before its Load.
        AncestorDepth.assign(static_cast<std::size_t>(graph.GetIndividualCount()) + 1, -1);
        MarkedAncestors.clear();
        HasCachedReference = false;
        ArraysCreated = true;
    }
    // The first computation always builds the map, whatever the reference.
    if (!HasCachedReference || reference != CachedReference) {
        for (const std::int32_t ind : MarkedAncestors) AncestorDepth[static_cast<std::size_t>(ind)] = -1;
        MarkedAncestors.clear();
        HasCachedReference = false;  // until the map is complete (a reader may raise)
        MarkAncestors(reference);
        CachedReference = reference;
        HasCachedReference = true;
    }
    CommonAncestor = 0;
    ReferenceGenerations = kNoGenerations;
    OtherGenerations = kNoGenerations;
    FindCommonAncestor(other);
    if (CommonAncestor == 0 || !graph.HasIndividual(other)) return {};
    return NameRelationship(ReferenceGenerations, OtherGenerations, graph.GetSex(other));
}

// The least number of generations from the reference up to each of its
// ancestors. Breadth first gives every ancestor its least depth at the first
// arrival, the same map the depth-first "least depth wins" marking ends with,
// in one visit per ancestor however often the lines cross.
void WRelCalc::MarkAncestors(int reference)
{
    WFamilyGraph& graph = AnalysisOf(*Collection).GetFamilyGraph();
    if (reference < 1 || reference > graph.GetIndividualCount()) return;
    AncestorDepth[static_cast<std::size_t>(reference)] = 0;
    MarkedAncestors.push_back(reference);
    for (std::size_t next = 0; next < MarkedAncestors.size(); ++next) {
        const int x = MarkedAncestors[next];
        if (!graph.HasIndividual(x)) continue;  // reached, but its parents are unknown
        const std::int32_t depth = AncestorDepth[static_cast<std::size_t>(x)] + 1;
        WRelativeCursor cursor;
        int parent = 0;
        while (cursor.Next(graph, true, x, parent)) {
            if (parent == 0 || AncestorDepth[static_cast<std::size_t>(parent)] != -1) continue;
            AncestorDepth[static_cast<std::size_t>(parent)] = depth;
            MarkedAncestors.push_back(parent);
        }
    }
}

// Depth-first from the other individual, father's side before mother's and
// parent families in their order, each individual once; the walk does not go
// above an ancestor of the reference. The closest such ancestor to the
// reference wins, the first reached among equals; its depth here is the depth
// of that first arrival.
void WRelCalc::FindCommonAncestor(int other)
{
    WFamilyGraph& graph = AnalysisOf(*Collection).GetFamilyGraph();
    Visited.Begin(graph.GetIndividualCount());
    struct Frame {
        int Individual;
        int Depth;
        WRelativeCursor Cursor;
    };
    std::vector<Frame> path;
    auto visit = [&](int x, int depth) {
        if (x < 1 || x > graph.GetIndividualCount() || !Visited.Mark(x)) return;
        const std::int32_t referenceDepth = AncestorDepth[static_cast<std::size_t>(x)];
        if (referenceDepth == -1) {
            if (graph.HasIndividual(x)) path.push_back(Frame{x, depth, WRelativeCursor{}});
        } else if (CommonAncestor == 0 || referenceDepth < ReferenceGenerations) {
            // The first one found counts even beyond 65535 generations, where
            // the "none yet" value would hide it.
            CommonAncestor = x;
            ReferenceGenerations = referenceDepth;
            OtherGenerations = depth;
        }
    };

    visit(other, 0);
    // Nothing can come closer than the reference itself.
    while (!path.empty() && ReferenceGenerations > 0) {
        Frame& top = path.back();
        int parent = 0;
        if (top.Cursor.Next(graph, true, top.Individual, parent)) visit(parent, top.Depth + 1);
        else path.pop_back();
    }
}

std::string WRelCalc::GetCommonAncestorName(int reference, int other, bool displayForm)
{
    if (!Collection || CommonAncestor == 0 || CommonAncestor == reference || CommonAncestor == other) return {};
    std::unique_ptr<WABSIndividual> ancestor = Collection->GetIndividual(CommonAncestor);
    if (!ancestor) return {};
    if (displayForm) return ancestor->GetDisplayName();
    return ancestor->GetSurname() + ", " + ancestor->GetGivenName();
}

int WRelCalc::SexIndex(char sex)
{
    if (sex == 'M') return 0;
    if (sex == 'F') return 1;
    return 2;
}

std::string WRelCalc::GreatPrefix(int n)
{
    switch (n) {
    case 0: return "";
    case 1: return "G";
    case 2: return "GG";
    case 3: return "GGG";
    default: return std::to_string(n) + "G";
    }
}

std::string WRelCalc::CousinName(int up, int down)
{
    std::string text = std::to_string(std::min(up - 1, down - 1)) + "C";
    if (up != down) text += std::to_string(std::abs(up - down)) + "R";
    return text;
}

std::string WRelCalc::NameRelationship(int up, int down, char sex) const
{
    if (up < 0 || down < 0) return {};
    const std::size_t s = static_cast<std::size_t>(SexIndex(sex));
    switch (up) {
    case 0:
        if (down == 0) return "* Selected Person *";
        if (down == 1) return ChildTerms[s];
        if (down == 2) return "Grand " + ChildTerms[s];
        return GreatPrefix(down - 2) + " Grand " + ChildTerms[s];
    case 1:
        if (down == 0) return ParentTerms[s];
        if (down == 1) return SiblingTerms[s];
        if (down == 2) return NephewTerms[s];
        if (down == 3) return "Grand " + NephewTerms[s];
        return GreatPrefix(down - 3) + " Grand " + NephewTerms[s];
    case 2:
        if (down == 0) return "Grand " + ParentTerms[s];
        if (down == 1) return UncleTerms[s];
        if (down == 2) return "1st Cousin";
        return "1C" + std::to_string(down - 2) + "R";
    case 3:
        if (down == 0) return GreatPrefix(1) + " Grand " + ParentTerms[s];
        if (down == 1) return "Great " + UncleTerms[s];
        return CousinName(up, down);
    default:
        if (down == 0) return GreatPrefix(up - 2) + " Grand " + ParentTerms[s];
        if (down == 1) return GreatPrefix(up - 3) + " Great " + UncleTerms[s];
        return CousinName(up, down);
    }
}

} // namespace kinloom
