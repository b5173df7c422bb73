/*
 * Reads a marriage record for both layouts. The derived constructors call LoadRecord, which finds
 * the record and walks its child chain at once; date and citations wait for first use, and
 * spouses, sealing and note are looked up on each call. The base does the walking and caching, and
 * leaves decoding of date, place and sealing to the derived classes. Without a record, the
 * accessors answer with 0, an empty text or nullptr.
 */
#include "paf/PAFMarriage.h"

#include "model/ABSCitation.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"
#include "text/Error.h"
#include "paf/PAFCitation.h"
#include "paf/PAFCollection.h"
#include "paf/PAFLDSEvent.h"
#include "paf/PAFNote.h"
#include "paf/PAFPlace.h"
#include "paf/PafDate.h"

#include <algorithm>
#include <utility>

namespace kinloom {

using namespace paf;

WPAFMarriage::WPAFMarriage(const WPAFCollection& owner, int mrin) : WABSMarriage(owner), Owner(owner)
{
    Index = mrin;
}

void WPAFMarriage::LoadRecord(std::uint64_t offset)
{
    // Everything cached is dropped before the lookup, so nothing of an earlier record survives a
    // reload, even one that throws. Offset 0 then leaves an empty marriage and is no error.
    Record = nullptr;
    Children.clear();
    ChildCount = 0;
    CitationsLoaded = false;
    Citations.clear();
    CitationCount = 0;
    DateLoaded = false;
    MarriageDate.reset();
    Sorted = false;
    if (offset == 0) return;
    Record = Owner.RecordAt(offset, kTypeMarriage);
    if (!Record)
        throw WError(FormatMessage("Error getting pointer to marriage %llu", static_cast<unsigned long long>(offset)));

    // The child chain in family order; a child that is no live individual is
    // left out, a child met again ends the list, and so does a link met again.
    const WPAFLayout& layout = Owner.Layout();
    WPAFChainGuard guard;
    // links counts the records passed, including those whose child is left out, so the walk is
    // bounded even when Children hardly grows.
    for (std::uint32_t link = U32(Record + layout.MarFirstChild), links = 0; links < kMaxChildLinks; ++links) {
        const int n = RecordNumber(link);
        if (n == 0 || !guard.Visit(std::uint64_t(n))) break;
        const unsigned char* childLink = Owner.FindRecord(n, kTypeChildLink);
        // Without the child link record there is no next link to follow, so the children found so
        // far stand.
        if (!childLink) break;
        // Index 0 skips just this child; the walk still goes on to the next link below.
        if (const int child = Owner.RINToIndex(RecordNumber(U32(childLink + layout.ChildRIN)))) {
            if (std::find(Children.begin(), Children.end(), child) != Children.end()) break;
            if (Children.size() >= kMaxChildren) break;
            Children.push_back(child);
        }
        link = U32(childLink + layout.ChildNextInFamily);
    }
    ChildCount = static_cast<int>(Children.size());
}

void WPAFMarriage::LoadMarriageDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    const unsigned char* block = Record ? Record + Owner.Layout().MarEvent : nullptr;
    if (block && !AllZero(block, 4)) MarriageDate = MakeDate(block);
}

int WPAFMarriage::SpouseIndex(int field) const
{
    // field is a byte offset in the record. A link of 0, 0xFFFFFFFF or above INT_MAX becomes
    // record number 0 before the lookup.
    return Record ? Owner.RINToIndex(RecordNumber(U32(Record + field))) : 0;
}

int WPAFMarriage::GetHusband() { return SpouseIndex(Owner.Layout().MarHusband); }
int WPAFMarriage::GetWife() { return SpouseIndex(Owner.Layout().MarWife); }

int WPAFMarriage::GetSpouseCount()
{
    return (GetHusband() > 0 ? 1 : 0) + (GetWife() > 0 ? 1 : 0);
}

int WPAFMarriage::GetChild(int n)
{
    // n counts from 1: with three children, 1 to 3 give entries 0 to 2, while 0 and 4 give 0.
    return n >= 1 && n <= static_cast<int>(Children.size()) ? Children[static_cast<std::size_t>(n - 1)] : 0;
}

void WPAFMarriage::SortChildren()
{
    // Sorted stays false when this returns early because the option is off, so a later call reads
    // the option again.
    if (Sorted || !Options().SortChildren || Children.size() < 2) return;
    const std::size_t count = Children.size();
    // Holds the birth events for the whole sort, because dateOf hands out plain pointers obtained
    // from them.
    std::vector<std::unique_ptr<WABSVitEvent>> births(count);
    for (std::size_t i = 0; i < count; ++i)
        if (auto child = Owner.GetIndividual(Children[i])) births[i] = child->GetEvent(kEventBirth, 1);
    auto dateOf = [&](std::size_t i) -> const WDate* { return births[i] ? births[i]->GetDate() : nullptr; };
    // The exchange sort of the recorded order: children without a birth date
    // move behind dated ones.
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const WDate* d = dateOf(i);
        for (std::size_t j = i + 1; j < count; ++j) {
            const WDate* e = dateOf(j);
            // Slot i takes a later child when it has no date itself or the later one compares
            // lower. Undated A, B 1850, C 1840: A and B swap, then B and C, giving C, A, B; the
            // next pass swaps A and B, giving C, B, A.
            if (!d || (e && d->Compare(e) > 0)) {
                std::swap(Children[i], Children[j]);
                // Both lists must move together, as dateOf finds a child's date by its position.
                // Swapping moves only the owning pointers, so e stays valid and becomes the date
                // of slot i.
                std::swap(births[i], births[j]);
                d = e;
            }
        }
    }
    Sorted = true;
}

bool WPAFMarriage::HasSealing()
{
    // The first four bytes of the sealing's date decide alone; its temple, citation and note links
    // are not consulted.
    return Record && !AllZero(Record + Owner.Layout().MarSealing, 4);
}

std::unique_ptr<WABSLDSEvent> WPAFMarriage::GetSealing()
{
    return HasSealing() ? MakeSealing(Record + Owner.Layout().MarSealing) : nullptr;
}

void WPAFMarriage::LoadCitations()
{
    if (CitationsLoaded) return;
    CitationsLoaded = true;
    const WPAFLayout& layout = Owner.Layout();
    // EventCitation counts from the start of the event block, so both offsets are added: 17 + 26 =
    // 43 for PAF 3/4, 52 + 20 = 72 for PAF 5.
    CitationCount = Record ? Owner.CollectCitations(U32(Record + layout.MarEvent + layout.EventCitation), Citations) : 0;
}

int WPAFMarriage::GetCitationCount()
{
    LoadCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WPAFMarriage::GetCitation(int n)
{
    LoadCitations();
    return MakePAFCitation(Owner, Citations, n);
}

std::unique_ptr<WABSNote> WPAFMarriage::GetNote()
{
    return Record ? MakePAFNote(Owner, U32(Record + Owner.Layout().MarNote)) : nullptr;
}

WPAF34Marriage::WPAF34Marriage(const WPAFCollection& owner, std::uint64_t offset, int mrin) : WPAFMarriage(owner, mrin)
{
    LoadRecord(offset);
}

std::string WPAF34Marriage::GetMarriagePlaceText()
{
    const WPAFLayout& layout = Owner.Layout();
    // The four place links begin at 17 + 6 = 23 in the record.
    return Record ? JoinPAFPlaceParts(Owner, Record + layout.MarEvent + layout.EventPlace) : std::string();
}

std::unique_ptr<WDate> WPAF34Marriage::MakeDate(const unsigned char* field) const
{
    return std::make_unique<WPafDate>(field);
}

std::unique_ptr<WABSLDSEvent> WPAF34Marriage::MakeSealing(const unsigned char* block) const
{
    return std::make_unique<WPAF34LDSEvent>(Owner, block, 0, nullptr);
}

WPAF5Marriage::WPAF5Marriage(const WPAFCollection& owner, std::uint64_t offset, int mrin) : WPAFMarriage(owner, mrin)
{
    LoadRecord(offset);
}

std::string WPAF5Marriage::GetMarriagePlaceText()
{
    const WPAFLayout& layout = Owner.Layout();
    // A single text link at 52 + 12 = 64 holds the whole place; the text is copied, so the result
    // does not depend on the mapping.
    return Record ? std::string(Owner.GetText(U32(Record + layout.MarEvent + layout.EventPlace))) : std::string();
}

std::unique_ptr<WDate> WPAF5Marriage::MakeDate(const unsigned char* field) const
{
    return std::make_unique<WPafDate>(&Owner.GetFile(), field);
}

std::unique_ptr<WABSLDSEvent> WPAF5Marriage::MakeSealing(const unsigned char* block) const
{
    return std::make_unique<WPAF5LDSEvent>(Owner, block, 0);
}

} // namespace kinloom
