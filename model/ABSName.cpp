/*
 * Assembles an individual's display name from parts the reader supplies. Settings are fetched from
 * the collection on each call, so a changed option shows in the next text. GetFullName takes its
 * surname through GetSurnameText, which keeps the capitals setting in one place.
 */
#include "model/ABSName.h"

#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSNote.h"
#include "text/TextKeys.h"

namespace kinloom {

WABSName::~WABSName() = default;

const WModelOptions& WABSName::Options() const
{
    return Collection->GetOptions();
}

int WABSName::GetCitationCount()
{
    return CitationCount;
}

std::string WABSName::GetSurnameText()
{
    std::string surname = GetSurname();
    if (Options().SurnameUpperCase) {
        surname = FastUpperCase(surname);
    }
    return surname;
}

std::string WABSName::GetFullName(bool withTitles)
{
    const WModelOptions& options = Options();
    const bool titles = withTitles && options.ShowNamePrefixSuffix;
    std::string name;
    if (titles) {
        name = GetPrefix();
        if (!name.empty()) name += ' ';
    }
    name += GetGivenName();
    if (!name.empty()) name += ' ';
    if (options.SurnameSlashes) {
        name += '/';
        name += GetSurnameText();
        name += '/';
    } else {
        name += GetSurnameText();
    }
    // With titles and SurnameSlashes, Dr, John, Smith and Jr give "Dr John /Smith/ Jr"; an empty
    // suffix adds no trailing space.
    if (titles) {
        std::string suffix = GetSuffix();
        if (!suffix.empty()) {
            if (!name.empty()) name += ' ';
            name += suffix;
        }
    }
    return name;
}

std::string WABSName::GetCitationsText()
{
    return NumberedCitationsText(*this);
}

std::string WABSName::GetNoteText()
{
    auto note = GetNote();
    return note ? note->GetText("\r\n") : std::string();
}

} // namespace kinloom
