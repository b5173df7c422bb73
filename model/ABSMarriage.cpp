/*
 * Builds a family's date, place, note and citation texts from the values a reader subclass loads.
 * Each date getter runs its Load step first, so callers need no order of their own. The second
 * date is by default an alias of the marriage date.
 */
#include "model/ABSMarriage.h"

#include "model/ABSCitation.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSNote.h"

namespace kinloom {

WABSMarriage::~WABSMarriage() = default;

void WABSMarriage::LoadSecondDate()
{
    LoadMarriageDate();
    SecondDate.reset();
    // The flag, not a second pointer, expresses sharing, since two unique_ptrs to one WDate would
    // delete it twice.
    SecondDateShared = true;
}

bool WABSMarriage::IsSuppressed()
{
    return false;
}

int WABSMarriage::GetCitationCount()
{
    return CitationCount;
}

int WABSMarriage::GetOtherSpouse(int ind)
{
    const int husband = GetHusband();
    // ind is compared with the husband only, so any index other than his yields the husband.
    return husband == ind ? GetWife() : husband;
}

const WDate* WABSMarriage::GetMarriageDate()
{
    LoadMarriageDate();
    return MarriageDate.get();
}

std::string WABSMarriage::GetMarriageDateText()
{
    const WDate* date = GetMarriageDate();
    return date ? date->GetDisplayText() : std::string();
}

std::string WABSMarriage::GetMarriageDatePlaceText()
{
    std::string text = GetMarriageDateText();
    const std::string place = GetMarriagePlaceText();
    if (!place.empty()) {
        text += ", ";
        text += place;
    }
    return text;
}

const WDate* WABSMarriage::GetSecondDate()
{
    LoadSecondDate();
    return SecondDateShared ? MarriageDate.get() : SecondDate.get();
}

std::string WABSMarriage::GetSecondDateText()
{
    const WDate* date = GetSecondDate();
    return date ? date->GetDisplayText() : std::string();
}

std::string WABSMarriage::GetCitationsText()
{
    return NumberedCitationsText(*this);
}

std::string WABSMarriage::GetNoteText()
{
    auto note = GetNote();
    return note ? note->GetText("\r\n") : std::string();
}

} // namespace kinloom
