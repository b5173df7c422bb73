#pragma once
// A source record. The reader's subclass decodes it on demand; the object
// belongs to whoever asked for it and must not outlive its collection. Texts are
// copies, notes are new objects the caller owns.
#include <memory>
#include <string>

namespace kinloom {

class WABSNote;

class WABSSource {
public:
    WABSSource() = default;
    virtual ~WABSSource();
    WABSSource(const WABSSource&) = delete;
    WABSSource& operator=(const WABSSource&) = delete;

    // The repository holding the source; 0 = none.
    virtual int GetRepoIndex() = 0;
    virtual std::string GetAuthor() = 0;
    virtual std::string GetTitle() = 0;
    // Publication facts.
    virtual std::string GetPublication() = 0;
    // Call number in the repository.
    virtual std::string GetCallNumber() = 0;
    virtual std::string GetAbbreviation() = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;
    // The text quoted from the source.
    virtual std::unique_ptr<WABSNote> GetText() = 0;
    // The source record's own text; empty unless the format keeps one.
    virtual std::string GetRecordText();
    // Same as GetNote.
    virtual std::unique_ptr<WABSNote> GetNoteObject();
    virtual bool HasNote() = 0;
    virtual bool HasText() = 0;
    virtual bool HasRepo() = 0;
    // Author, title, publication, call number and abbreviation, those not empty,
    // joined with ", " and flattened to one line.
    virtual std::string GetSummaryText();
};

} // namespace kinloom
