#pragma once
// An individual's name. The reader's subclass supplies the parts; the base
// class builds the display forms from the collection's settings
// (SurnameSlashes, SurnameUpperCase, ShowNamePrefixSuffix) at the moment they
// are asked for. The object belongs to
// whoever asked for it and must not outlive its collection; texts are copies.
#include <memory>
#include <string>

namespace kinloom {

class WABSCitation;
class WABSCollection;
class WABSNote;
struct WModelOptions;

class WABSName {
public:
    virtual ~WABSName();
    WABSName(const WABSName&) = delete;
    WABSName& operator=(const WABSName&) = delete;

    // The surname as recorded.
    virtual std::string GetSurname() = 0;
    virtual std::string GetGivenName() = 0;
    // Title before the name.
    virtual std::string GetPrefix() = 0;
    virtual std::string GetSuffix() = 0;
    virtual std::unique_ptr<WABSCitation> GetCitation(int n) = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;
    // CitationCount unless the reader counts lazily.
    virtual int GetCitationCount();

    // The surname, upper-cased when SurnameUpperCase is on.
    std::string GetSurnameText();
    // Prefix, given names, surname (between slashes with SurnameSlashes) and suffix
    // joined with single spaces; prefix and suffix only with titles and ShowNamePrefixSuffix.
    std::string GetFullName(bool withTitles);
    // "1) " + first citation, then "\r\n\r\n2) " + the next ...
    std::string GetCitationsText();
    // The note's lines joined with "\r\n"; empty without a note.
    std::string GetNoteText();

    const WABSCollection& GetCollection() const { return *Collection; }
    const WModelOptions& Options() const;

protected:
    explicit WABSName(const WABSCollection& owner) : Collection(&owner) {}

    int CitationCount = 0;

private:
    const WABSCollection* Collection;  // not owned
};

} // namespace kinloom
