/*
 * Reads an event's date, place, citations and note from its event block. Date and citations are
 * loaded on first use, each behind its own flag, and then kept; places and notes are built anew on
 * each call. The version classes differ in the date format and the place class they create.
 */
#include "paf/PAFVitEvent.h"

#include "model/ABSCitation.h"
#include "model/ABSNote.h"
#include "paf/PAFCitation.h"
#include "paf/PAFCollection.h"
#include "paf/PAFPlace.h"
#include "paf/PafDate.h"

namespace kinloom {

using namespace paf;

WPAFVitEvent::WPAFVitEvent(const WPAFCollection& owner, const unsigned char* block, int kind)
    : WABSVitEvent(owner), Owner(owner), Block(block)
{
    Kind = kind;
}

// Must be called before GetNote or HasNote is used on an other event; without it HasDescription
// stays false and there is no note.
void WPAFVitEvent::SetOtherEvent(std::string eventName, bool hasDescription, std::string description)
{
    EventName = std::move(eventName);
    HasDescription = hasDescription;
    DescriptionText = std::move(description);
}

void WPAFVitEvent::LoadCitations()
{
    if (CitationsLoaded) return;
    // Set first, so an empty citation chain is also read only once.
    CitationsLoaded = true;
    CitationCount = Owner.CollectCitations(U32(Block + Owner.Layout().EventCitation), Citations);
}

int WPAFVitEvent::GetCitationCount()
{
    LoadCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WPAFVitEvent::GetCitation(int n)
{
    LoadCitations();
    return MakePAFCitation(Owner, Citations, n);
}

std::unique_ptr<WABSNote> WPAFVitEvent::GetNote()
{
    if (!HasDescription) return nullptr;
    // The description was decoded when the event was built; it is not decoded again.
    auto note = std::make_unique<WABSNote>();
    // The whole description goes in as one AddLine call.
    note->AddLine(DescriptionText);
    return note;
}

void WPAF34VitEvent::LoadDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    // Four zero bytes mean no date, and Date is then left unset; callers must allow for that.
    if (!AllZero(Block, 4)) Date = std::make_unique<WPafDate>(Block);
}

std::unique_ptr<WABSPlace> WPAF34VitEvent::GetPlace()
{
    return std::make_unique<WPAF34VitPlace>(Owner, Block);
}

void WPAF5VitEvent::LoadDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    // Unlike the PAF 3/4 date, this one is also given the file.
    if (!AllZero(Block, 4)) Date = std::make_unique<WPafDate>(&Owner.GetFile(), Block);
}

std::unique_ptr<WABSPlace> WPAF5VitEvent::GetPlace()
{
    return std::make_unique<WPAF5VitPlace>(Owner, Block);
}

} // namespace kinloom
