#include "model/ABSName.h"

#include "model/ABSCitation.h"
#include "model/ABSCollection.h"
#include "model/ABSNote.h"

namespace kinloom {

namespace {

// Upper case of one Windows-1252 byte, as the system's 8-bit mapping gives it:
// ASCII letters, the accented letters of 0xE0..0xFE (not the division sign),
// and the four letters whose capitals sit in 0x80..0x9F.
unsigned char UpperCase1252(unsigned char c)
{
    if (c >= 'a' && c <= 'z') return static_cast<unsigned char>(c - 0x20);
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return static_cast<unsigned char>(c - 0x20);
    switch (c) {
    case 0x9A: return 0x8A;  // s caron
    case 0x9C: return 0x8C;  // oe
    case 0x9E: return 0x8E;  // z caron
    case 0xFF: return 0x9F;  // y diaeresis
    default: return c;
    }
}

} // namespace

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
    if (Options().NameUpper) {
        for (char& c : surname) c = static_cast<char>(UpperCase1252(static_cast<unsigned char>(c)));
    }
    return surname;
}

std::string WABSName::GetFullName(bool withTitles)
{
    const WModelOptions& options = Options();
    const bool titles = withTitles && options.PreSuf;
    std::string name;
    if (titles) {
        name = GetPrefix();
        if (!name.empty()) name += ' ';
    }
    name += GetGivenName();
    if (!name.empty()) name += ' ';
    if (options.NameSlash) {
        name += '/';
        name += GetSurnameText();
        name += '/';
    } else {
        name += GetSurnameText();
    }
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
