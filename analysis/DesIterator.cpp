/*
 * Builds a descendants chart as a flat list of fixed-size rows by walking depth-first from a root
 * individual through marriages to children. A collection must be set before Start, which resets
 * the earlier results and drives the walk with an explicit stack of frames. Rows go into the
 * inherited item buffer through AppendRow, whose Truncated flag also stops the walk; GetRow copies
 * them out again.
 */
#include "analysis/DesIterator.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"

#include <cstring>
#include <memory>

namespace kinloom {

WDesIterator::WDesIterator(int capacity) : WABSIterator(capacity, static_cast<int>(sizeof(WDesRecord))) {}

bool WDesIterator::SetCollection(const WABSCollection* collection)
{
    // A null is stored too, so later Starts fail; rows already built stay until a Start succeeds.
    Collection = collection;
    return Collection != nullptr;
}

void WDesIterator::AppendRow(int generation, int marriageNumber, int marriageCount, int individual, int spouse,
                             bool repeated)
{
    // Truncated is set only when a row is refused, so a chart of exactly kMaxRows rows still
    // counts as complete.
    if (GetCount() >= kMaxRows) {
        Truncated = true;
        return;
    }
    // Zeroed first, so that the stored bytes (padding included) are defined.
    char bytes[sizeof(WDesRecord)];
    std::memset(bytes, 0, sizeof bytes);
    WDesRecord row;
    std::memcpy(&row, bytes, sizeof row);
    row.Generation = static_cast<std::int16_t>(generation);
    row.MarriageNumber = static_cast<std::uint8_t>(marriageNumber & 0xFF);
    row.MarriageCount = static_cast<std::uint8_t>(marriageCount & 0xFF);
    row.Individual = individual;
    row.Spouse = spouse;
    row.Repeated = repeated ? 1 : 0;
    AddItem(&row);
}

bool WDesIterator::GetRow(int position, WDesRecord& row) const
{
    const char* record = ItemPtr(position);
    if (!record) return false;
    std::memcpy(&row, record, sizeof row);
    return true;
}

bool WDesIterator::Start(int root, int generationLimit, bool repeatIndividuals)
{
    // Tested before any member changes, so a refused Start leaves the previous chart intact.
    if (root <= 0 || !Collection) return false;
    Root = root;
    DescendantCount = -1;
    Truncated = false;
    Clear();
    CurrentPosition = 0;
    GenerationLimit = generationLimit >= 1 && generationLimit <= kMaxGenerations ? generationLimit : kMaxGenerations;
    RepeatIndividuals = repeatIndividuals;

    const int count = Collection->GetIndividualCount();
    if (!RepeatIndividuals) Visited.Begin(count);
    // One slot more than the count, because indices are 1-based. Reassigning also clears marks
    // left by a walk that was cut short.
    OnLine.assign(static_cast<std::size_t>(count > 0 ? count : 0) + 1, 0);
    auto onLine = [&](int x) -> std::uint8_t* {
        return x >= 0 && static_cast<std::size_t>(x) < OnLine.size() ? &OnLine[static_cast<std::size_t>(x)] : nullptr;
    };

    // One frame per individual on the current line of descent: the marriage
    // being listed and the next child of it to visit.
    struct Frame {
        int Individual;
        int Generation;
        std::unique_ptr<WABSIndividual> Person;
        int MarriageCount;
        int Marriage;  // 0 before the first
        std::unique_ptr<WABSMarriage> Family;
        int Child;     // children of Family visited so far
    };
    std::vector<Frame> line;

    // An individual's own row when it has no marriages, else its frame; the
    // rows of its marriages come as the frame is walked.
    auto visit = [&](int x, int g) {
        // The root is generation 0, so a limit of 2 lists generations 0, 1 and 2.
        if (g > GenerationLimit || Truncated) return;
        std::uint8_t* mark = onLine(x);
        if (!RepeatIndividuals) {
            if (Visited.IsMarked(x)) return AppendRow(g, 0, 0, x, 0, true);
            Visited.Mark(x);
        } else if (mark && *mark) {
            return AppendRow(g, 0, 0, x, 0, true);  // own ancestor: the loop ends here
        }
        // Starts from -1 so that the root itself brings it to 0; a root with two childless
        // children ends at 2.
        ++DescendantCount;
        std::unique_ptr<WABSIndividual> person = Collection->GetIndividual(x);
        if (!person) return;
        const int marriages = person->GetMarriageCount();
        if (marriages <= 0) return AppendRow(g, 0, 0, x, 0, false);
        if (mark) *mark = 1;
        line.push_back(Frame{x, g, std::move(person), marriages, 0, nullptr, 0});
    };

    visit(root, 0);
    while (!line.empty() && !Truncated) {
        Frame& top = line.back();
        if (top.Family && top.Child < top.Family->GetChildCount()) {
            const int child = top.Family->GetChild(++top.Child);
            // Growing the vector can invalidate top, so nothing may use it after this call; the
            // continue fetches it afresh.
            if (child > 0) visit(child, top.Generation + 1);  // may grow `line`
            continue;
        }
        top.Family.reset();
        // With two marriages this passes 1 and 2, then 3 ends the frame and unmarks the
        // individual, who may then be expanded again on another line.
        if (++top.Marriage > top.MarriageCount) {
            if (std::uint8_t* mark = onLine(top.Individual)) *mark = 0;
            line.pop_back();
            continue;
        }
        std::unique_ptr<WABSMarriage> family = Collection->GetMarriage(top.Person->GetMarriage(top.Marriage));
        // Family is still empty here, so the next pass moves on to the following marriage.
        if (!family) continue;
        family->SortChildren();
        int spouse = family->GetHusband();
        if (spouse == top.Individual) spouse = family->GetWife();
        // Added before the children are visited, so their rows follow their parents' row.
        AppendRow(top.Generation, top.Marriage, top.MarriageCount, top.Individual, spouse, false);
        top.Family = std::move(family);
        top.Child = 0;
    }
    return true;
}

} // namespace kinloom
