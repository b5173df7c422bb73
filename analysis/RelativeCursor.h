#pragma once
// A cursor over the relatives of one individual in the family graph.
#include "analysis/FamilyGraph.h"

namespace kinloom {

// The relatives of one individual in walking order: upwards the husband and
// then the wife of each parent family in turn, downwards the children of each
// own family in turn. Families that cannot be fetched are passed over. A walk
// keeps one cursor per individual on its own stack.
struct WRelativeCursor {
    int Family = 1;  // the family being read, 1-based
    int Member = 0;  // next husband/wife slot or child, 0-based

    // The next relative of x (0 for an absent husband or wife); false at the end.
    bool Next(WFamilyGraph& graph, bool upwards, int x, int& relative)
    {
        const int families = upwards ? graph.GetParentFamilyCount(x) : graph.GetMarriageCount(x);
        while (Family <= families) {
            const int fam = upwards ? graph.GetParentFamily(x, Family) : graph.GetMarriage(x, Family);
            const int members = !graph.HasFamily(fam) ? 0 : upwards ? 2 : graph.GetChildCount(fam);
            if (Member < members) {
                relative = upwards ? (Member == 0 ? graph.GetHusband(fam) : graph.GetWife(fam))
                                   : graph.GetChild(fam, Member + 1);
                ++Member;
                return true;
            }
            ++Family;
            Member = 0;
        }
        return false;
    }
};

} // namespace kinloom
