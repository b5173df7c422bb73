#pragma once
// A citation of a source from a record, name, event or place. The reader's
// subclass decodes it on demand; the object belongs to whoever asked for it and
// must not outlive its collection. Texts are copies.
#include <memory>
#include <string>

namespace kinloom {

class WABSNote;
class WABSSource;

class WABSCitation {
public:
    WABSCitation() = default;
    virtual ~WABSCitation();
    WABSCitation(const WABSCitation&) = delete;
    WABSCitation& operator=(const WABSCitation&) = delete;

    // Where in the source ("page").
    virtual std::string GetPage() = 0;
    virtual std::unique_ptr<WABSNote> GetNote() = 0;
    virtual std::unique_ptr<WABSSource> GetSource() = 0;

    // One paragraph for numbered citation lists: page, the citation's note, the
    // source's summary and the source's note, joined with ", ".
    std::string GetCitationText();
};

// The numbered citation list of any record that has citations (individual,
// family, name, event): "1) " + the first citation's text, then for each
// further one "\r\n\r\n" + its number + ") " + its text.
template <typename Owner>
std::string NumberedCitationsText(Owner& owner)
{
    std::string text;
    const int count = owner.GetCitationCount();
    for (int n = 1; n <= count; ++n) {
        if (n > 1) text += "\r\n\r\n";
        text += std::to_string(n);
        text += ") ";
        if (auto citation = owner.GetCitation(n)) text += citation->GetCitationText();
    }
    return text;
}

} // namespace kinloom
