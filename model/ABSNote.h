#pragma once
// A note: a list of text lines, the one concrete record of the model. Every
// reader fills one with AddLine (or subclasses it to fill it lazily). The note
// owns its lines; a note handed out by a Get... belongs to the caller. Notes are
// plain values and do not refer back to their collection.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WABSNote {
public:
    WABSNote() = default;
    virtual ~WABSNote() = default;
    WABSNote(const WABSNote&) = delete;
    WABSNote& operator=(const WABSNote&) = delete;

    // Appends the text as one line; an empty text is ignored, so a note filled
    // only through AddLine never holds an empty line.
    void AddLine(std::string_view text);
    int GetLineCount() const { return static_cast<int>(Lines.size()); }
    // A copy of the lines.
    std::vector<std::string> GetLines() const { return Lines; }
    // The first line as stored, then each further line after the separator with
    // spaces and control characters trimmed from both ends; empty without lines.
    std::string GetText(std::string_view separator) const;

protected:
    // Readers whose format keeps empty lines inside a note append here directly.
    std::vector<std::string> Lines;
};

} // namespace kinloom
