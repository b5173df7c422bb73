#pragma once
// Damaged PAF files for the reader's robustness tests: each corruptor takes
// the bytes of a file built by PafFixtureWriter (and its layout), returns a
// modified copy and lists the byte ranges it changed, so that a test can say
// exactly which field a failure comes from.
#include "PafFixtureWriter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom::test::paf {

struct PafTouch {
    std::uint64_t offset = 0;
    std::uint64_t length = 0;
};

struct PafCorrupted {
    std::string bytes;
    std::vector<PafTouch> touched;   // for a truncation: the range cut away
};

constexpr std::uint32_t kLinkMinusOne = 0xFFFFFFFFu;

// The first `size` bytes (the whole file when it is shorter).
PafCorrupted Truncate(std::string_view bytes, std::uint64_t size);
// Offsets worth cutting a file at: inside and at the end of the header and
// the type-count table, at and just after every block start, inside the
// first record of every type, the last byte.
std::vector<std::uint64_t> CutPoints(const PafLayout& layout);

PafCorrupted PatchU8(std::string_view bytes, std::uint64_t offset, std::uint8_t value);
PafCorrupted PatchU16(std::string_view bytes, std::uint64_t offset, std::uint16_t value);
PafCorrupted PatchU32(std::string_view bytes, std::uint64_t offset, std::uint32_t value);

enum class PafHeaderField {
    GroupCount,        // PAF 3/4 190 (PAF 3 readers ignore it), PAF 5 18
    HighestRin,        // PAF 3/4 14, PAF 5 22
    FirstDeletedRin,   // 26, 34
    MarriageCount,     // 30, 130
    FirstDeletedMrin,  // 38, 142
    NoteCount,         // 62, 150
    SourceCount,       // 86, 190
    TypeCountBlock,    // PAF 4 only: 1736
};
std::uint64_t HeaderFieldOffset(int version, PafHeaderField field);   // throws when the layout lacks it
PafCorrupted SetHeaderField(const PafLayout& layout, std::string_view bytes, PafHeaderField field, std::uint32_t value);

// The count of blocks of `type` in `group` in the table the reader locates
// with (PAF 3: header table at 2048; PAF 4: the type-count block; PAF 5: 4096).
PafCorrupted SetTypeCount(const PafLayout& layout, std::string_view bytes, int group, int type, std::uint16_t count);
// The PAF 3/4 header table at 2048 (types 1..10), which PAF 4 merges by maximum.
PafCorrupted SetHeaderTypeCount(const PafLayout& layout, std::string_view bytes, int group, int type, std::uint16_t count);
// Byte `block` of the map of `group` (block 0 is the map's own mark, 11).
PafCorrupted SetMapByte(const PafLayout& layout, std::string_view bytes, int group, int block, std::uint8_t type);

// Link fields of the records, by name. The record number passed along with
// one is the number of the record that holds the field (for PAF 4's
// IndividualFirstOtherEvent, the extension's number, which is the RIN; for
// ChainedTextNext, the text record's offset).
enum class PafLink {
    DeletedIndividualNext, DeletedMarriageNext,
    IndividualFirstText,        // PAF 3/4 surname link, PAF 5 name chain
    IndividualFirstMarriage, IndividualFirstParentLink, IndividualNote, IndividualFirstCitation,
    IndividualFirstOtherEvent, BirthPlace, BirthFirstCitation,
    MarriageHusband, MarriageWife, MarriageFirstChildLink, MarriageHusbandNext, MarriageWifeNext,
    MarriageNote, MarriageFirstCitation,
    ChildLinkFamily, ChildLinkNextInFamily, ChildLinkNextOfChild, ChildLinkChild,
    NotePieceNext, CitationNote, CitationSource, CitationNext, SourceNote, SourceRepository,
    OtherEventNext, OtherEventDescription, OtherEventType, EventTypeName,
    ChainedTextNext,            // PAF 5 only
};
struct PafFieldRef {
    int type = 0;      // record type holding the field (kText for ChainedTextNext)
    int offset = 0;    // field offset inside the record
};
PafFieldRef LinkField(int version, PafLink link);   // throws when the layout lacks it

// Sets one link field of record `number` to `value` (kLinkMinusOne, 0,
// another record, a number or offset beyond the file, ...).
PafCorrupted SetLink(const PafLayout& layout, std::string_view bytes, PafLink link, int number, std::uint32_t value);
// Points the link of the last record of a layout chain (PafLayout::chains)
// back at the chain's entry `backTo` (0 = its first record): the chain loops.
PafCorrupted CloseChain(const PafLayout& layout, std::string_view bytes, const std::string& chainKey, PafLink link,
                        std::size_t backTo = 0);

// Values that lead outside the file: a record number one past every slot the
// blocks of `type` hold, and a text offset past the end of the file.
std::uint32_t RecordNumberBeyondBlocks(const PafLayout& layout, int type);
std::uint32_t TextOffsetBeyondFile(const PafLayout& layout);

} // namespace kinloom::test::paf
