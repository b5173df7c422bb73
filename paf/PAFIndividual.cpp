/*
 * Binds an individual to its record in the mapped file and turns fields into values, events, names
 * and family lists when a getter asks. The base class holds what the layouts share, and the
 * subclasses supply the event, name and other-event steps that differ. Binding goes through
 * LoadRecordAt, which drops cached lists, sets Record and then calls RecordBound so that PAF 4 can
 * find its extension. Each list is built on the first call that needs it and kept until the next
 * binding. Index must hold the RIN before binding, because the extension lookup and the marriage
 * walk both compare or search by it.
 */
#include "paf/PAFIndividual.h"

#include "text/Encoding.h"
#include "model/ABSCitation.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSVitEvent.h"
#include "text/Error.h"
#include "paf/PAFCitation.h"
#include "paf/PAFCollection.h"
#include "paf/PAFLDSEvent.h"
#include "paf/PAFName.h"
#include "paf/PAFNote.h"
#include "paf/PAFVitEvent.h"
#include "paf/PafDate.h"

#include <algorithm>

namespace kinloom {

using namespace paf;

namespace {

// A linear search is enough here, since the marriage list it serves is capped at 255 entries.
bool Contains(const std::vector<int>& list, int value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// Only stores the RIN. The record is bound in the body of the most derived constructor, because a
// virtual RecordBound called from here would not reach the subclass override.
WPAFIndividual::WPAFIndividual(const WPAFCollection& owner, int rin) : WABSIndividual(owner), Owner(owner)
{
    Index = rin;
}

WPAFIndividual::~WPAFIndividual() = default;

// Clears each loaded flag along with its data, so the next getter reads the newly bound record and
// not the old one. Date pointers handed out earlier by GetCreateDate and GetChangeDate are invalid
// after this.
void WPAFIndividual::ForgetLists()
{
    CreateDate.reset();
    ChangeDate.reset();
    CreateLoaded = ChangeLoaded = false;
    MarriagesLoaded = ParentsLoaded = OtherEventsLoaded = false;
    Marriages.clear();
    ParentFamilies.clear();
    OtherEvents.clear();
    Citations.clear();
    CitationsLoaded = false;
    CitationCount = 0;
}

// Index is left alone, so the caller must have set it to the RIN that belongs to this offset. The
// record is checked before anything is changed, so a throw leaves the old record and its lists in
// place.
void WPAFIndividual::LoadRecordAt(std::uint64_t offset)
{
    if (offset == 0) return;
    const unsigned char* record = Owner.RecordAt(offset, kTypeIndividual);
    if (!record)
        throw WError(FormatMessage("Error getting pointer to individual %llu", static_cast<unsigned long long>(offset)));
    ForgetLists();
    Record = record;
    // Must come after Record is set, since the PAF 4 override tests Record before it looks for the
    // extension.
    RecordBound();
}

// An ind out of range gives RIN 0, which in turn gives offset 0.
void WPAFIndividual::LoadRecord(int ind)
{
    Index = Owner.IndexToRIN(ind);
    const std::uint64_t offset = Owner.GetIndividualOffset(Index);
    if (offset != 0) {
        LoadRecordAt(offset);
        return;
    }
    // LoadRecordAt ignores offset 0, so the unbinding is done here. Without it the object would
    // keep showing the previous person under the new Index. RecordBound still runs, so that a PAF
    // 4 object lets go of its extension too.
    ForgetLists();
    Record = nullptr;
    RecordBound();
}

std::string WPAFIndividual::GetIDText()
{
    return std::to_string(Index);
}

char WPAFIndividual::GetSex()
{
    if (!Record) return 'U';
    switch (Record[Owner.Layout().IndSex]) {
    case 'M':
    case 'm': return 'M';
    case 'F':
    case 'f': return 'F';
    default: return 'U';
    }
}

// Shared by both dates, with the cache slot and its flag passed by reference. A negative position
// means the layout has no such field and yields null. The flag is set before decoding, so a null
// result is remembered as well and not worked out again.
const WDate* WPAFIndividual::TimeDate(int at, std::unique_ptr<WDate>& date, bool& loaded)
{
    if (!loaded) {
        loaded = true;
        if (Record && at >= 0) date = MakePafTimeDate(static_cast<std::int32_t>(U32(Record + at)), *Options().Clock);
    }
    return date.get();
}

const WDate* WPAFIndividual::GetCreateDate()
{
    return TimeDate(Owner.Layout().IndCreateTime, CreateDate, CreateLoaded);
}

const WDate* WPAFIndividual::GetChangeDate()
{
    return TimeDate(Owner.Layout().IndChangeTime, ChangeDate, ChangeLoaded);
}

int WPAFIndividual::GetEventCount(int kind)
{
    if (kind != kEventOther) return 1;
    LoadOtherEvents();
    return static_cast<int>(OtherEvents.size());
}

std::unique_ptr<WABSVitEvent> WPAFIndividual::GetEvent(int kind, int n)
{
    if (!Record) return nullptr;
    const WPAFLayout& layout = Owner.Layout();
    // The mask keeps the low seven bits, so kind 0x86 selects the same case as kind 6. The number
    // n matters only for other events.
    switch (kind & 0x7F) {
    case kEventBirth: return MakeEvent(Record + layout.IndBirth, kEventBirth);
    case kEventDeath: return MakeEvent(Record + layout.IndDeath, kEventDeath);
    case kEventChristening: return MakeEvent(Record + layout.IndChristening, kEventChristening);
    case kEventBurial: return MakeEvent(Record + layout.IndBurial, kEventBurial);
    case kEventOther: return GetOtherEvent(n);
    default: return nullptr;
    }
}

std::unique_ptr<WABSLDSEvent> WPAFIndividual::GetLDSEvent(int kind)
{
    if (!Record) return nullptr;
    const WPAFLayout& layout = Owner.Layout();
    switch (kind) {
    case kLDSBaptism: return MakeLDSEvent(Record + layout.IndLDSBaptism, kLDSBaptism);
    case kLDSEndowment: return MakeLDSEvent(Record + layout.IndLDSEndowment, kLDSEndowment);
    case kLDSSealingToParents: {
        // The sealing to parents sits in the first child link of the parent-family chain.
        const unsigned char* link = Owner.FindRecord(RecordNumber(U32(Record + layout.IndFirstParent)), kTypeChildLink);
        return link ? MakeLDSEvent(link + layout.ChildSealing, kLDSSealingToParents) : nullptr;
    }
    default: return nullptr;
    }
}

// Walks the child links in which this person is the child. Two limits apply: 16 families kept and
// 64 links visited. The second is needed because links without a usable family add nothing to the
// list. Three links whose middle one names a deleted family give two families, numbered 1 and 2.
void WPAFIndividual::LoadParents()
{
    if (ParentsLoaded) return;
    ParentsLoaded = true;
    ParentFamilies.clear();
    if (!Record) return;
    const WPAFLayout& layout = Owner.Layout();
    WPAFChainGuard guard;
    for (std::uint32_t link = U32(Record + layout.IndFirstParent), links = 0;
         ParentFamilies.size() < kMaxParentFamilies && links < kMaxParentLinks; ++links) {
        const int n = RecordNumber(link);
        // The guard tracks child link numbers and not families, so a loop is caught even when its
        // links name no usable family.
        if (n == 0 || !guard.Visit(std::uint64_t(n))) break;
        const unsigned char* childLink = Owner.FindRecord(n, kTypeChildLink);
        if (!childLink) break;
        // A link to a family outside the file's families is passed over.
        if (const int fam = Owner.CheckMarriage(U32(childLink + layout.ChildFamily))) ParentFamilies.push_back(fam);
        link = U32(childLink + layout.ChildNextOfChild);
    }
}

int WPAFIndividual::GetParentFamilyCount()
{
    LoadParents();
    return static_cast<int>(ParentFamilies.size());
}

int WPAFIndividual::GetParentFamily(int n)
{
    LoadParents();
    return n >= 1 && n <= static_cast<int>(ParentFamilies.size()) ? ParentFamilies[static_cast<std::size_t>(n - 1)] : 0;
}

// Returns true whatever n is; a number out of range shows only as fam 0.
bool WPAFIndividual::GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel)
{
    fam = GetParentFamily(n);
    fatherRel = 1;
    motherRel = 7;
    return true;
}

// Unlike the parent walk, a deleted or out-of-range family ends this chain, because the next link
// would have to come from that family's own record. Every family visited is also listed, so the
// list itself serves to detect a repeat.
void WPAFIndividual::LoadMarriages()
{
    if (MarriagesLoaded) return;
    MarriagesLoaded = true;
    Marriages.clear();
    if (!Record) return;
    const WPAFLayout& layout = Owner.Layout();
    // Each marriage continues the chain through the next-marriage field of
    // the spouse this individual is in it.
    for (std::uint32_t link = U32(Record + layout.IndFirstMarriage); Marriages.size() < kMaxMarriages;) {
        const int mrin = Owner.CheckMarriage(link);
        if (mrin == 0 || Contains(Marriages, mrin)) break;
        const unsigned char* marriage = Owner.FindRecord(mrin, kTypeMarriage);
        if (!marriage) break;
        Marriages.push_back(mrin);
        // Anyone who is not the husband is treated as the wife. For RIN 5, a marriage with husband
        // 5 continues through MarHusbandNext, and one with husband 8 continues through
        // MarWifeNext.
        const bool husband = RecordNumber(U32(marriage + layout.MarHusband)) == Index;
        link = U32(marriage + (husband ? layout.MarHusbandNext : layout.MarWifeNext));
    }
}

int WPAFIndividual::GetMarriageCount()
{
    LoadMarriages();
    return static_cast<int>(Marriages.size());
}

int WPAFIndividual::GetMarriage(int n)
{
    LoadMarriages();
    return n >= 1 && n <= static_cast<int>(Marriages.size()) ? Marriages[static_cast<std::size_t>(n - 1)] : 0;
}

// Looks at the first link alone and does not walk the chain, so a live link that leads to no
// usable family still answers false. With no record bound the answer is false too.
bool WPAFIndividual::HasNoParents()
{
    return Record && !IsLive(U32(Record + Owner.Layout().IndFirstParent));
}

// Same test as HasNoParents, on the first marriage link, with the same limits on what false means.
bool WPAFIndividual::HasNoMarriages()
{
    return Record && !IsLive(U32(Record + Owner.Layout().IndFirstMarriage));
}

// The collection does the walk and caps its length; the list keeps the citations in chain order
// for GetCitation.
void WPAFIndividual::LoadCitations()
{
    if (CitationsLoaded) return;
    CitationsLoaded = true;
    Citations.clear();
    CitationCount = Record ? Owner.CollectCitations(U32(Record + Owner.Layout().IndCitation), Citations) : 0;
}

int WPAFIndividual::GetCitationCount()
{
    LoadCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WPAFIndividual::GetCitation(int n)
{
    LoadCitations();
    return MakePAFCitation(Owner, Citations, n);
}

std::unique_ptr<WABSNote> WPAFIndividual::GetNote()
{
    return Record ? MakePAFNote(Owner, U32(Record + Owner.Layout().IndNote)) : nullptr;
}

// Keeps pointers into the mapping, not record numbers, so GetOtherEvent needs no second lookup.
// The start link comes from the subclass; PAF 3 keeps the default 0, which leaves the list empty.
void WPAFIndividual::LoadOtherEvents()
{
    if (OtherEventsLoaded) return;
    OtherEventsLoaded = true;
    OtherEvents.clear();
    if (!Record) return;
    WPAFChainGuard guard;
    // Other event: next other event at byte 0.
    for (std::uint32_t link = FirstOtherEvent(); OtherEvents.size() < kMaxOtherEvents;) {
        const int n = RecordNumber(link);
        if (n == 0 || !guard.Visit(std::uint64_t(n))) break;
        const unsigned char* event = Owner.FindRecord(n, kTypeOtherEvent);
        if (!event) break;
        OtherEvents.push_back(event);
        link = U32(event);
    }
}

// Numbers run from 1 in chain order. PAF 3 has no entries, so the branch for versions other than
// 500 serves PAF 4.
std::unique_ptr<WABSVitEvent> WPAFIndividual::GetOtherEvent(int n)
{
    LoadOtherEvents();
    if (n < 1 || n > static_cast<int>(OtherEvents.size())) return nullptr;
    const unsigned char* record = OtherEvents[static_cast<std::size_t>(n - 1)];
    const WPAFLayout& layout = Owner.Layout();
    const bool paf5 = Owner.GetVersion() == 500;
    // PAF 4 keeps event names and descriptions in ANSEL, PAF 5 in UTF-8.
    auto decode = [&](std::string_view text) { return paf5 ? DecodeUtf8(text) : DecodeAnsel(text); };
    std::unique_ptr<WPAFVitEvent> event;
    if (paf5) event = std::make_unique<WPAF5VitEvent>(Owner, record + layout.OthEvent, kEventOther);
    else event = std::make_unique<WPAF34VitEvent>(Owner, record + layout.OthEvent, kEventOther);
    // Event type: text link to its name at byte 0.
    std::string name;
    // An event whose type record cannot be located is still returned, with an empty name.
    if (const unsigned char* type = Owner.FindRecord(RecordNumber(U32(record + layout.OthType)), kTypeEventType))
        name = decode(Owner.GetText(U32(type)));
    const std::uint32_t description = U32(record + layout.OthDescription);
    // The flag records whether a description link exists, so a live link to empty text stays
    // distinct from no description.
    event->SetOtherEvent(std::move(name), IsLive(description), IsLive(description) ? decode(Owner.GetText(description)) : std::string());
    return event;
}

// ---------------------------------------------------------------- PAF 3 and 4

std::string WPAF34Individual::GetRefNumber()
{
    return Record ? std::string(FieldText(Record, kInd34RefNumber, kInd34RefNumberWidth)) : std::string();
}

std::string WPAF34Individual::GetAFN()
{
    return Record ? std::string(FieldText(Record, kInd34AFN, kInd34AFNWidth)) : std::string();
}

std::unique_ptr<WABSName> WPAF34Individual::GetName()
{
    if (!Record) return nullptr;
    return std::make_unique<WPAF34Name>(Owner, Record, Extension());
}

// An all-zero block sets neither a date nor a link and gives no event. With four place links of -1
// the result is also none, even if the date is set, because anyNotNone stays false. A date with
// four zero links does give an event, since 0 differs from -1.
std::unique_ptr<WABSVitEvent> WPAF34Individual::MakeEvent(const unsigned char* block, int kind)
{
    const WPAFLayout& layout = Owner.Layout();
    bool anySet = !AllZero(block, 4), anyNotNone = false;
    for (int i = 0; i < layout.EventPlaceParts; ++i) {
        const std::uint32_t link = U32(block + layout.EventPlace + 4 * i);
        anySet = anySet || link != 0;
        anyNotNone = anyNotNone || link != kLinkNone;
    }
    if (!anySet || !anyNotNone) return nullptr;
    return std::make_unique<WPAF34VitEvent>(Owner, block, kind);
}

// The ordinance counts as present only when the first four bytes of its block are not all zero;
// other fields are not consulted.
std::unique_ptr<WABSLDSEvent> WPAF34Individual::MakeLDSEvent(const unsigned char* block, int kind)
{
    if (AllZero(block, 4)) return nullptr;
    return std::make_unique<WPAF34LDSEvent>(Owner, block, kind, nullptr);
}

WPAF3Individual::WPAF3Individual(const WPAFCollection& owner, std::uint64_t offset, int rin)
    : WPAF34Individual(owner, rin)
{
    LoadRecordAt(offset);
}

WPAF4Individual::WPAF4Individual(const WPAFCollection& owner, std::uint64_t offset, int rin)
    : WPAF34Individual(owner, rin)
{
    // Called in this body, when the object is already a WPAF4Individual, so RecordBound reaches
    // the override below and the extension is found.
    LoadRecordAt(offset);
}

// The extension shares its record number with the RIN, so Index must be right by now. Setting null
// when unbound keeps a former person's extension from being used.
void WPAF4Individual::RecordBound()
{
    ExtensionRecord = Record ? Owner.FindRecord(Index, kTypeIndividualExt) : nullptr;
}

std::unique_ptr<WABSLDSEvent> WPAF4Individual::MakeLDSEvent(const unsigned char* block, int kind)
{
    if (!ExtensionRecord || AllZero(block, 4)) return nullptr;
    return std::make_unique<WPAF34LDSEvent>(Owner, block, kind, ExtensionRecord);
}

std::uint32_t WPAF4Individual::FirstOtherEvent() const
{
    return ExtensionRecord ? U32(ExtensionRecord + kExtOtherEvent) : 0;
}

// ---------------------------------------------------------------- PAF 5

WPAF5Individual::WPAF5Individual(const WPAFCollection& owner, std::uint64_t offset, int rin)
    : WPAFIndividual(owner, rin)
{
    LoadRecordAt(offset);
}

// The chain starts at byte 0 of the record, and its links are file offsets, not record numbers, so
// they go straight to Span and to the guard. The walk stops at a dead link, a repeat, a head
// outside the file or 256 records. It is repeated on each call, and the result is an undecoded
// copy.
std::string WPAF5Individual::ChainedText(int kind) const
{
    if (!Record) return {};
    const WPAFMMF& file = Owner.GetFile();
    WPAFChainGuard guard;
    for (std::uint32_t link = U32(Record), records = 0; records < kMaxChainedTexts && IsLive(link) && guard.Visit(link); ++records) {
        const unsigned char* head = file.Span(link, WPAFLayout::kChainText);
        if (!head) break;
        // The text begins right after the fixed head, hence the same kChainText serves as the
        // head's length and the text's start.
        if (head[WPAFLayout::kChainKind] == kind)
            return std::string(file.TextAt(std::uint64_t(link) + WPAFLayout::kChainText, WPAFLayout::kTextMax));
        link = U32(head + WPAFLayout::kChainNext);
    }
    return {};
}

std::string WPAF5Individual::GetRefNumber()
{
    return ChainedText(WPAFLayout::kChainKindRefNumber);
}

std::string WPAF5Individual::GetAFN()
{
    return ChainedText(WPAFLayout::kChainKindAFN);
}

// Hands over the link at byte 0, the start of the same chain that ChainedText walks.
std::unique_ptr<WABSName> WPAF5Individual::GetName()
{
    if (!Record) return nullptr;
    return std::make_unique<WPAF5Name>(Owner, U32(Record));
}

// PAF 5 has a single place link to test: a zero date with place link 0 gives no event, while
// either one being nonzero is enough for one.
std::unique_ptr<WABSVitEvent> WPAF5Individual::MakeEvent(const unsigned char* block, int kind)
{
    if (AllZero(block, 4) && U32(block + Owner.Layout().EventPlace) == 0) return nullptr;
    return std::make_unique<WPAF5VitEvent>(Owner, block, kind);
}

std::unique_ptr<WABSLDSEvent> WPAF5Individual::MakeLDSEvent(const unsigned char* block, int kind)
{
    if (AllZero(block, 4)) return nullptr;
    return std::make_unique<WPAF5LDSEvent>(Owner, block, kind);
}

std::uint32_t WPAF5Individual::FirstOtherEvent() const
{
    return Record ? U32(Record + Owner.Layout().IndOtherEvent) : 0;
}

} // namespace kinloom
