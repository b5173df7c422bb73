#pragma once
// PAF notes: a chain of 256-byte note pieces. The pieces' texts are joined
// first and decoded once, so that a UTF-8 character split across two pieces
// survives; the whole text is then cut into lines at carriage returns.
//
// Ownership: a note is a plain WABSNote once built (its lines are copies) and
// keeps nothing of the file or the collection.
#include "model/ABSNote.h"

#include <cstdint>
#include <memory>

namespace kinloom {

class WPAFCollection;

class WPAFNote : public WABSNote {
public:
    // Pieces read at most (244 KB of text): a longer chain is damage.
    static constexpr int kMaxPieces = 1000;

protected:
    WPAFNote() = default;
    // Reads the piece chain from firstPiece; false when not even the first
    // piece can be located. Each text between two CRs is a line, empty ones
    // included; text after the last CR only when it is not empty.
    bool Build(const WPAFCollection& owner, std::uint32_t firstPiece, bool dropLineFeeds);
};

// PAF 3 and 4: piece text 244 bytes from byte 12.
class WPAF34Note : public WPAFNote {
public:
    WPAF34Note(const WPAFCollection& owner, std::uint32_t firstPiece);
    bool Found() const { return found_; }

private:
    bool found_ = false;
};

// PAF 5: piece text 243 bytes from byte 13; line feeds are dropped from the lines.
class WPAF5Note : public WPAFNote {
public:
    WPAF5Note(const WPAFCollection& owner, std::uint32_t firstPiece);
    bool Found() const { return found_; }

private:
    bool found_ = false;
};

// The version's note for a note link; none when the link is not live or its
// first piece cannot be located.
std::unique_ptr<WABSNote> MakePAFNote(const WPAFCollection& owner, std::uint32_t firstPiece);

} // namespace kinloom
