#pragma once
// The place of an event or ordinance. The reader's subclass supplies the text;
// the base class trims it for display according to the collection's
// PlaceCommas setting. The object belongs to whoever asked for it and must not
// outlive its collection; texts are copies.
#include <memory>
#include <string>

namespace kinloom {

class WABSCitation;
class WABSCollection;
class WABSNote;
struct WModelOptions;

class WABSPlace {
public:
    virtual ~WABSPlace();
    WABSPlace(const WABSPlace&) = delete;
    WABSPlace& operator=(const WABSPlace&) = delete;

    // The place as recorded.
    virtual std::string GetPlaceText() = 0;
    // CitationCount unless the reader counts lazily.
    virtual int GetCitationCount();
    virtual std::unique_ptr<WABSCitation> GetCitation(int n) = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;

    // The place trimmed of blanks and control characters; with PlaceCommas also
    // without the empty leading jurisdictions (", , Ohio" shows "Ohio").
    std::string GetPlaceDisplayText();

    const WABSCollection& GetCollection() const { return *Collection; }
    const WModelOptions& Options() const;

protected:
    explicit WABSPlace(const WABSCollection& owner) : Collection(&owner) {}

    int CitationCount = 0;

private:
    const WABSCollection* Collection;  // not owned
};

} // namespace kinloom
