/*
 * Supplies the text, citations and notes of event places and LDS ordinance places. Each object
 * keeps a pointer to its block and finds the link fields through the collection's layout. Texts
 * are read again on each call, while an event place collects its citation list once and keeps it.
 */
#include "paf/PAFPlace.h"

#include "text/Encoding.h"
#include "model/ABSCitation.h"
#include "model/ABSNote.h"
#include "paf/PAFCitation.h"
#include "paf/PAFCollection.h"
#include "paf/PAFNote.h"

namespace kinloom {

using namespace paf;

// The four links lie 4 bytes apart. Empty parts add no separator: "Provo", "", "Utah", "" give
// "Provo, Utah".
std::string JoinPAFPlaceParts(const WPAFCollection& owner, const unsigned char* links)
{
    std::string raw;
    for (int i = 0; i < 4; ++i) {
        const std::string_view part = owner.GetText(U32(links + 4 * i));
        if (part.empty()) continue;
        if (!raw.empty()) raw += ", ";
        raw += part;
    }
    return DecodeUtf8(raw);
}

WPAFPlace::WPAFPlace(const WPAFCollection& owner, const unsigned char* block)
    : WABSPlace(owner), Owner(owner), Block(block)
{
}

void WPAFVitPlace::LoadCitations()
{
    if (CitationsLoaded) return;
    // Set before the chain is read, so an event without citations is not searched again on the
    // next call.
    CitationsLoaded = true;
    CitationCount = Owner.CollectCitations(U32(Block + Owner.Layout().EventCitation), Citations);
}

int WPAFVitPlace::GetCitationCount()
{
    LoadCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WPAFVitPlace::GetCitation(int n)
{
    // Citations is filled only by LoadCitations, so a caller need not ask for the count first.
    LoadCitations();
    return MakePAFCitation(Owner, Citations, n);
}

std::string WPAF34VitPlace::GetPlaceText()
{
    return JoinPAFPlaceParts(Owner, Block + Owner.Layout().EventPlace);
}

std::string WPAF5VitPlace::GetPlaceText()
{
    return DecodeUtf8(Owner.GetText(U32(Block + Owner.Layout().EventPlace)));
}

WPAF34LDSPlace::WPAF34LDSPlace(const WPAFCollection& owner, const unsigned char* block, const unsigned char* extension)
    : WPAFLDSPlace(owner, block), Extension(extension)
{
}

std::string WPAF34LDSPlace::GetPlaceText()
{
    const std::uint32_t temple = U32(Block + Owner.Layout().LDSTemple);
    // The link decides, not the text: a live temple link with an empty text gives an empty place
    // and does not fall back to the extension.
    if (IsLive(temple)) return std::string(Owner.GetText(temple));
    return Extension ? JoinPAFPlaceParts(Owner, Extension + kExtLDSPlace) : std::string();
}

std::unique_ptr<WABSNote> WPAF34LDSPlace::GetNote()
{
    return MakePAFNote(Owner, U32(Block + Owner.Layout().LDSNote));
}

std::string WPAF5LDSPlace::GetPlaceText()
{
    return DecodeUtf8(Owner.GetText(U32(Block + Owner.Layout().LDSTemple)));
}

} // namespace kinloom
