/*
 * Reads an LDS block in place: the constructors only keep pointers and settle the temple flag,
 * while date and citations are decoded on first demand and then kept. The shared base gathers
 * citation record numbers through the layout's offsets, and the two derived classes supply the
 * date, place and note for their record shape. Each loaded flag is set before the work, so a
 * missing date or an empty citation list is not looked up again.
 */
#include "paf/PAFLDSEvent.h"

#include "model/ABSCitation.h"
#include "model/ABSNote.h"
#include "paf/PAFCitation.h"
#include "paf/PAFCollection.h"
#include "paf/PAFNote.h"
#include "paf/PAFPlace.h"
#include "paf/PafDate.h"

namespace kinloom {

using namespace paf;

WPAFLDSEvent::WPAFLDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind)
    : WABSLDSEvent(owner), Owner(owner), Block(block)
{
    Kind = kind;
}

void WPAFLDSEvent::LoadCitations()
{
    if (CitationsLoaded) return;
    CitationsLoaded = true;
    CitationCount = Owner.CollectCitations(U32(Block + Owner.Layout().LDSCitation), Citations);
}

int WPAFLDSEvent::GetCitationCount()
{
    LoadCitations();
    return CitationCount;
}

std::unique_ptr<WABSCitation> WPAFLDSEvent::GetCitation(int n)
{
    // Fills the list before it is indexed, since a caller may ask for a citation without having
    // asked for the count.
    LoadCitations();
    return MakePAFCitation(Owner, Citations, n);
}

WPAF34LDSEvent::WPAF34LDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind,
                               const unsigned char* extension)
    : WPAFLDSEvent(owner, block, kind), Extension(extension)
{
    HasTempleFlag = IsLive(U32(Block + Owner.Layout().LDSTemple));
}

void WPAF34LDSEvent::LoadDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    // Only the first four bytes are tested; when they are zero, Date is left unset whatever
    // follows them.
    if (AllZero(Block, 4)) return;
    // Bytes 01 00 34 12 00 00 give the word 1 and then the link 0x1234, the offset of the text.
    if (U16(Block) == 1) {
        // A date written as text (raw), parsed as any date text.
        Date = std::make_unique<WDate>(Owner.GetText(U32(Block + 2)), *Options().Clock);
        return;
    }
    Date = std::make_unique<WPafDate>(Block);
}

std::unique_ptr<WABSPlace> WPAF34LDSEvent::GetPlace()
{
    return std::make_unique<WPAF34LDSPlace>(Owner, Block, Extension);
}

bool WPAF34LDSEvent::HasNote()
{
    return IsLive(U32(Block + Owner.Layout().LDSNote));
}

std::unique_ptr<WABSNote> WPAF34LDSEvent::GetNote()
{
    return MakePAFNote(Owner, U32(Block + Owner.Layout().LDSNote));
}

WPAF5LDSEvent::WPAF5LDSEvent(const WPAFCollection& owner, const unsigned char* block, int kind)
    : WPAFLDSEvent(owner, block, kind)
{
    HasTempleFlag = Block[Owner.Layout().LDSAfterDeath] == 1;
}

void WPAF5LDSEvent::LoadDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    if (!AllZero(Block, 4)) Date = std::make_unique<WPafDate>(&Owner.GetFile(), Block);
}

std::unique_ptr<WABSPlace> WPAF5LDSEvent::GetPlace()
{
    return std::make_unique<WPAF5LDSPlace>(Owner, Block);
}

} // namespace kinloom
