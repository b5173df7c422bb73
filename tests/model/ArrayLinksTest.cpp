// Link chains and the family link table.
#include "model/FamLinks.h"
#include "model/LinkArray.h"
#include "model/ModelOptions.h"

#include <gtest/gtest.h>

#include <vector>

namespace kinloom {
namespace {

// Walks positions from 1 until GetKey answers 0, so both the walk's end and the helper's own
// return depend on 0 for a position past the last entry. A key of 0 inside a chain would cut the
// list short.
std::vector<int> Keys(const WLinkArray& links, int head)
{
    std::vector<int> keys;
    for (int n = 1; int key = links.GetKey(head, n); ++n) keys.push_back(key);
    return keys;
}

// Goes by GetChildCount instead of stopping at 0, so a position that wrongly answers 0 shows up in
// the compared vector.
std::vector<int> Children(const WFamLinks& fams, int fam)
{
    std::vector<int> children;
    for (int n = 1; n <= fams.GetChildCount(fam); ++n) children.push_back(fams.GetChild(fam, n));
    return children;
}

// Uses the same positions as Children, so the same index in both vectors describes one child.
std::vector<int> ChildKeys(const WFamLinks& fams, int fam)
{
    std::vector<int> keys;
    for (int n = 1; n <= fams.GetChildCount(fam); ++n) keys.push_back(fams.GetChildSortKey(fam, n));
    return keys;
}

TEST(LinkArray, ChainsFillThreeEntriesPerElement)
{
    WLinkArray links(2);
    const int a = links.NewChain(10, 1, 100, 200);
    const int b = links.NewChain(50, 0, 0, 0);
    // The sort keys run from 2 to 7 (11 - 9 up to 16 - 9), after the 1 given to NewChain. Chain b
    // already exists when a grows, so a has to continue past b's element.
    for (int key = 11; key <= 16; ++key) EXPECT_TRUE(links.AddToChain(a, false, key, key - 9, 0, 0));
    EXPECT_EQ(Keys(links, a), (std::vector<int>{10, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(Keys(links, b), (std::vector<int>{50}));
    EXPECT_EQ(links.CountEntries(a), 7);
    EXPECT_EQ(links.GetCount(), 4);  // 7 entries take 3 elements, plus chain b
    EXPECT_EQ(links.GetExtra1(a, 1), 100);
    EXPECT_EQ(links.GetExtra2(a, 1), 200);
    EXPECT_EQ(links.GetSortKey(a, 7), 7);
    // Positions start at 1. With 7 entries in 3 elements of 3, position 8 is an unused place in
    // the last element, while 1000 lies far beyond the chain; both must read as 0.
    for (int n : {0, -1, 8, 1000}) {
        EXPECT_EQ(links.GetKey(a, n), 0) << n;
        EXPECT_EQ(links.GetSortKey(a, n), 0) << n;
    }
}

TEST(LinkArray, DuplicatesUpdateTheSortKeyUnlessAllowed)
{
    WLinkArray links(0);
    const int head = links.NewChain(7, 1, 0, 0);
    EXPECT_TRUE(links.AddToChain(head, false, 8, 2, 0, 0));
    // False means that no entry was added, not that nothing changed: key 7 keeps its place and its
    // sort key goes from 1 to 9.
    EXPECT_FALSE(links.AddToChain(head, false, 7, 9, 0, 0));
    EXPECT_EQ(Keys(links, head), (std::vector<int>{7, 8}));
    EXPECT_EQ(links.GetSortKey(head, 1), 9);
    EXPECT_TRUE(links.AddToChain(head, true, 7, 3, 0, 0));
    EXPECT_EQ(Keys(links, head), (std::vector<int>{7, 8, 7}));
}

TEST(LinkArray, RefusesBadHeadsFreeChainsAndKeyZero)
{
    WLinkArray links(0);
    // A chain started with key 0 still takes up an element, but it cannot be extended afterwards.
    const int freeHead = links.NewChain(0, 0, 0, 0);
    EXPECT_FALSE(links.AddToChain(freeHead, false, 5, 0, 0, 0));
    EXPECT_EQ(links.GetKey(freeHead, 1), 0);
    const int head = links.NewChain(5, 0, 0, 0);
    // Key 0 is refused even with duplicates allowed, because 0 is the answer for "no entry".
    EXPECT_FALSE(links.AddToChain(head, true, 0, 0, 0, 0));
    for (int bad : {0, -1, 99}) {
        EXPECT_FALSE(links.AddToChain(bad, false, 5, 0, 0, 0));
        EXPECT_EQ(links.GetKey(bad, 1), 0);
        EXPECT_FALSE(links.SetEntry(bad, 1, 5, 0, 0));
        EXPECT_EQ(links.CountEntries(bad), 0);
    }
    // Only the two NewChain calls took an element; none of the refused calls left one behind.
    EXPECT_EQ(links.GetCount(), 2);
}

TEST(LinkArray, SetEntryKeepsTheSortKey)
{
    WLinkArray links(0);
    const int head = links.NewChain(1, 11, 0, 0);
    for (int key = 2; key <= 4; ++key) links.AddToChain(head, false, key, key + 10, 0, 0);
    // Entry 4 is the first one in the second element, so the call has to follow the link. Its sort
    // key stays 4 + 10 = 14.
    EXPECT_TRUE(links.SetEntry(head, 4, 40, 1, 2));
    EXPECT_EQ(links.GetKey(head, 4), 40);
    EXPECT_EQ(links.GetSortKey(head, 4), 14);
    EXPECT_EQ(links.GetExtra1(head, 4), 1);
    EXPECT_FALSE(links.SetEntry(head, 5, 50, 0, 0));  // no such entry
    EXPECT_EQ(links.CountEntries(head), 4);
}

TEST(LinkArray, ALinkCycleCannotHangAWalk)
{
    WLinkArray links(0);
    const int head = links.NewChain(1, 0, 0, 0);
    for (int key = 2; key <= 6; ++key) links.AddToChain(head, false, key, 0, 0, 0);
    // The element is copied out, so the changed link takes effect only once SetElement writes it
    // back.
    WLinkElement second = links.GetElement(2);
    second.Next = head;  // 1 -> 2 -> 1 -> ...
    links.SetElement(2, second);
    // Six keys fill two elements, so the limit is 3 * (2 + 1) = 9 entries, however often the links
    // lead back to the head.
    EXPECT_LE(links.CountEntries(head), 3 * (links.GetCount() + 1));
    EXPECT_EQ(links.GetKey(head, 1000000), 0);
    // Both elements are full and the cycle has no last element, yet the call must still return and
    // report success.
    EXPECT_TRUE(links.AddToChain(head, false, 7, 0, 0, 0));
}

TEST(FamLinks, SpousesAndRangeRules)
{
    WFamLinks fams(3);
    EXPECT_EQ(fams.GetCount(), 3);
    fams.SetHusband(1, 10);
    fams.SetWife(1, 11);
    fams.SetWife(1, 12);  // a later call replaces
    EXPECT_EQ(fams.GetHusband(1), 10);
    EXPECT_EQ(fams.GetWife(1), 12);
    EXPECT_EQ(fams.GetHusband(2), 0);
    // With three families, 4 is the first number past the end. Writes there are ignored and reads
    // answer 0.
    for (int bad : {0, 4, -1}) {
        fams.SetHusband(bad, 1);
        fams.AddChild(bad, 1, 1);
        EXPECT_EQ(fams.GetHusband(bad), 0);
        EXPECT_EQ(fams.GetWife(bad), 0);
        EXPECT_EQ(fams.GetChildCount(bad), 0);
        EXPECT_EQ(fams.GetChild(bad, 1), 0);
    }
}

TEST(FamLinks, ChildrenCountOnceAndKeepTheOrderAdded)
{
    WFamLinks fams(2);
    fams.AddChild(1, 20, 1);
    fams.AddChild(1, 21, 2);
    fams.AddChild(1, 20, 5);  // again: one entry, later position
    EXPECT_EQ(fams.GetChildCount(1), 2);
    EXPECT_EQ(ChildKeys(fams, 1), (std::vector<int>{5, 2}));
    fams.AddChild(1, 22, 3);
    fams.AddChild(1, 23, 4);
    EXPECT_EQ(fams.GetChildCount(1), 4);
    // The sort keys are now 5, 2, 3, 4, yet the order is still that of adding: only SortChildren
    // moves children.
    EXPECT_EQ(Children(fams, 1), (std::vector<int>{20, 21, 22, 23}));
    EXPECT_EQ(fams.GetChild(1, 0), 0);
    EXPECT_EQ(fams.GetChild(1, 5), 0);
    EXPECT_EQ(fams.GetChildCount(2), 0);
    EXPECT_EQ(fams.GetChild(2, 1), 0);
    // Individual 0 ("none") is not a child.
    fams.AddChild(2, 0, 1);
    EXPECT_EQ(fams.GetChildCount(2), 0);
}

TEST(FamLinks, SortChildrenPutsRecordedOrderFirstAndOnlyOnce)
{
    WModelOptions options;
    WFamLinks fams(1);
    fams.AddChild(1, 30, 2);
    fams.AddChild(1, 31, 0);
    fams.AddChild(1, 32, 1);
    fams.SortChildren(1, &options);
    EXPECT_EQ(ChildKeys(fams, 1), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(Children(fams, 1), (std::vector<int>{31, 32, 30}));
    EXPECT_TRUE(fams.GetLinkFlags(1) & WFamLinks::kChildOrderFinal);

    fams.SortChildren(1, &options);
    EXPECT_EQ(Children(fams, 1), (std::vector<int>{31, 32, 30}));

    // A child added afterwards clears the mark and sorts among the others.
    fams.AddChild(1, 33, 1);
    EXPECT_FALSE(fams.GetLinkFlags(1) & WFamLinks::kChildOrderFinal);
    // Children 32 and 33 share sort key 1, so the checks cover the keys and the last child but
    // leave the order of those two open.
    fams.SortChildren(1, &options);
    EXPECT_EQ(ChildKeys(fams, 1), (std::vector<int>{0, 1, 1, 2}));
    EXPECT_EQ(Children(fams, 1).back(), 30);
}

TEST(FamLinks, SortChildrenDoesNothingWhenSwitchedOff)
{
    WModelOptions off;
    off.SortChildren = false;
    WFamLinks fams(1);
    fams.AddChild(1, 30, 2);
    fams.AddChild(1, 31, 1);
    // Null options count as switched off. The call for family 2 adds a family number that does not
    // exist. The final mark must stay clear in these cases, as no sorting took place.
    fams.SortChildren(1, nullptr);
    fams.SortChildren(1, &off);
    fams.SortChildren(2, nullptr);
    EXPECT_EQ(Children(fams, 1), (std::vector<int>{30, 31}));
    EXPECT_FALSE(fams.GetLinkFlags(1) & WFamLinks::kChildOrderFinal);
}

TEST(FamLinks, FamilyAboveTheExchangeLimitSortsByPosition)
{
    WModelOptions options;
    WFamLinks fams(1);
    const int n = 3000;
    // Child 1 gets key 2999 and child 3000 gets key 0, so sorting has to reverse the whole list.
    // Position 98 then holds child 3000 - 98 + 1 = 2903 with key 97.
    for (int i = 1; i <= n; ++i) fams.AddChild(1, i, n - i);  // reversed positions
    ASSERT_EQ(fams.GetChildCount(1), n);
    fams.SortChildren(1, &options);
    for (int k = 1; k <= n; k += 97) {
        EXPECT_EQ(fams.GetChild(1, k), n - k + 1) << k;
        EXPECT_EQ(fams.GetChildSortKey(1, k), k - 1) << k;
    }
}

} // namespace
} // namespace kinloom
