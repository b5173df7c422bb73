/*
 * Turns the dates, place, citations and note that a reader's subclass supplies into display texts.
 * Date requests run the virtual loading step first, so callers need not load anything beforehand.
 * A missing date, place or note becomes an empty text.
 */
#include "model/ABSEvent.h"

#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"

namespace kinloom {

WABSEvent::~WABSEvent() = default;

const WModelOptions& WABSEvent::Options() const
{
    return Collection->GetOptions();
}

void WABSEvent::LoadSecondDate()
{
    // The flag sends GetSecondDate to Date, so a subclass with a separate second date must
    // override this method and leave the flag false; otherwise its SecondDate is never returned.
    SecondDateShared = true;
    SecondDate.reset();
    LoadDate();
}

std::string WABSEvent::GetDescription()
{
    return Description;
}

int WABSEvent::GetCitationCount()
{
    return CitationCount;
}

const WDate* WABSEvent::GetDate()
{
    LoadDate();
    return Date.get();
}

bool WABSEvent::HasDate()
{
    const WDate* date = GetDate();
    return date && date->IsValid();
}

std::string WABSEvent::GetDateText()
{
    const WDate* date = GetDate();
    return date ? date->GetDisplayText() : std::string();
}

const WDate* WABSEvent::GetSecondDate()
{
    LoadSecondDate();
    return SecondDateShared ? Date.get() : SecondDate.get();
}

std::string WABSEvent::GetSecondDateText()
{
    const WDate* date = GetSecondDate();
    return date ? date->GetDisplayText() : std::string();
}

std::string WABSEvent::GetPlaceText()
{
    auto place = GetPlace();
    return place ? place->GetPlaceDisplayText() : std::string();
}

std::string WABSEvent::GetCitationsText()
{
    return NumberedCitationsText(*this);
}

std::string WABSEvent::GetNoteText()
{
    auto note = GetNote();
    return note ? note->GetText("\r\n") : std::string();
}

} // namespace kinloom
