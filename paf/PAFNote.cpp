/*
 * Turns a linked chain of note pieces into the lines of a note. MakePAFNote picks the class by
 * file version, its constructor runs Build once, and Found tells whether a note came of it. After
 * that the note no longer needs the collection.
 */
#include "paf/PAFNote.h"

#include "text/Encoding.h"
#include "paf/PAFCollection.h"

#include <algorithm>

namespace kinloom {

using namespace paf;

bool WPAFNote::Build(const WPAFCollection& owner, std::uint32_t firstPiece, bool dropLineFeeds)
{
    const WPAFLayout& layout = owner.Layout();
    std::string raw;
    bool found = false;
    // Stops a chain that links back to a piece already read; kMaxPieces bounds one that does not.
    WPAFChainGuard guard;
    // Piece: next piece 0; text from layout.NoteText, layout.NoteTextWidth bytes.
    for (std::uint32_t link = firstPiece, pieces = 0; pieces < kMaxPieces; ++pieces) {
        const int n = RecordNumber(link);
        if (n == 0 || !guard.Visit(std::uint64_t(n))) break;
        const unsigned char* piece = owner.RecordAt(owner.GetNoteContinuationOffset(n), kTypeNotePiece);
        if (!piece) break;
        found = true;
        raw += FieldText(piece, layout.NoteText, layout.NoteTextWidth);
        link = U32(piece);
    }
    // Only a missing first piece fails. A chain that breaks later keeps the text gathered so far.
    if (!found) return false;

    const std::string text = DecodeUtf8(raw);
    // With "a\r\nb\r\n", dropping line feeds gives the lines "a" and "b"; keeping them gives "a",
    // "\nb" and "\n".
    auto add = [&](std::string line) {
        if (dropLineFeeds) line.erase(std::remove(line.begin(), line.end(), '\n'), line.end());
        return line;
    };
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            std::string last = add(text.substr(start));
            if (!last.empty()) Lines.push_back(std::move(last));
            break;
        }
        Lines.push_back(add(text.substr(start, cr - start)));
        start = cr + 1;
    }
    // Also reached when the pieces hold no text: the note then exists without lines.
    return true;
}

WPAF34Note::WPAF34Note(const WPAFCollection& owner, std::uint32_t firstPiece)
{
    found_ = Build(owner, firstPiece, false);
}

WPAF5Note::WPAF5Note(const WPAFCollection& owner, std::uint32_t firstPiece)
{
    found_ = Build(owner, firstPiece, true);
}

std::unique_ptr<WABSNote> MakePAFNote(const WPAFCollection& owner, std::uint32_t firstPiece)
{
    if (!IsLive(firstPiece)) return nullptr;
    if (owner.GetVersion() == 500) {
        auto note = std::make_unique<WPAF5Note>(owner, firstPiece);
        if (note->Found()) return note;
    } else {
        auto note = std::make_unique<WPAF34Note>(owner, firstPiece);
        if (note->Found()) return note;
    }
    return nullptr;
}

} // namespace kinloom
