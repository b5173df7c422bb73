#pragma once
// A GEDCOM source: a SOUR record, or a source written inline on a citation's
// SOUR line ("2 SOUR Parish register of ..."), whose text is its title.
//
// Ownership: built on demand and owned by whoever asked for it; it points into
// the collection's mapping and must not outlive the collection. Texts are
// converted copies, computed once per object.
#include "model/ABSSource.h"

#include <memory>
#include <optional>
#include <string>

namespace kinloom {

class WGEDCollection;

class WGEDSource : public WABSSource {
public:
    // The n-th SOUR record; throws "Error: In valid index value = %d" outside
    // 1..GetSourceCount.
    WGEDSource(const WGEDCollection& owner, int n);
    // An inline source on a SOUR line whose value is text.
    static std::unique_ptr<WGEDSource> Inline(const WGEDCollection& owner, const char* sourLine);

    int GetRepoIndex() override;
    std::string GetAuthor() override;
    std::string GetTitle() override;
    std::string GetPublication() override;
    std::string GetCallNumber() override;
    std::string GetAbbreviation() override;
    std::unique_ptr<WABSNote> GetNote() override;
    std::unique_ptr<WABSNote> GetText() override;
    // The record's text; empty for an inline source.
    std::string GetRecordText() override;
    bool HasNote() override;
    bool HasText() override;
    bool HasRepo() override;

    bool IsInline() const { return RecordLine == nullptr; }
    // Index in the collection's SOUR table; 0 for an inline source.
    int GetIndex() const { return Index; }

private:
    WGEDSource(const WGEDCollection& owner, const char* recordLine, const char* sourLine);
    // A value with its continuation lines, joined with CR LF and converted.
    std::string Continued(const char* value, std::optional<std::string>& cache) const;

    const WGEDCollection& Owner;
    int Index = 0;
    const char* RecordLine = nullptr;  // level-0 line of a record source
    const char* SourceLine = nullptr;  // the SOUR line of an inline source
    const char* RepoValue = nullptr;
    const char* TitleValue = nullptr;
    const char* AuthorValue = nullptr;
    const char* PublicationValue = nullptr;
    const char* AbbreviationValue = nullptr;
    const char* CallNumberValue = nullptr;
    const char* NoteLine = nullptr;
    const char* TextLine = nullptr;
    std::optional<std::string> Title, Author, Publication, Abbreviation, CallNumber;
};

// The source of a citation's SOUR line: the record its cross-reference names
// (none when the file has no such record), or an inline source on the line.
std::unique_ptr<WABSSource> MakeSource(const WGEDCollection& owner, const char* sourLine);

} // namespace kinloom
