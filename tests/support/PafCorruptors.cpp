/*
 * Damages a copy of a finished PAF fixture at a chosen place and reports the byte range that
 * changed. Header fields, type counts, map bytes and links are first turned into a file offset,
 * either from the fixed positions of the layout version or from the offsets recorded in PafLayout,
 * and are then written by Patch. CloseChain builds on SetLink, which builds on LinkField and
 * PatchU32. The layout must be the one returned together with the bytes, because its offsets are
 * used without comparing the two. Requests that a layout cannot express end in
 * std::invalid_argument.
 */
#include "PafCorruptors.h"

#include <algorithm>
#include <stdexcept>

namespace kinloom::test::paf {
namespace {

[[noreturn]] void Fail(const std::string& what)
{
    throw std::invalid_argument("PAF corruptor: " + what);
}

// Writes the low `width` bytes of the value, lowest byte first, so 0x1234 with width 2 becomes 34
// 12. The check covers the whole field: a four-byte patch that starts three bytes before the end
// is refused rather than growing the file.
PafCorrupted Patch(std::string_view bytes, std::uint64_t offset, std::uint64_t value, int width)
{
    if (offset + static_cast<std::uint64_t>(width) > bytes.size())
        Fail("patch at " + std::to_string(offset) + " lies outside the file");
    PafCorrupted out{std::string(bytes), {{offset, static_cast<std::uint64_t>(width)}}};
    for (int i = 0; i < width; ++i) out.bytes[offset + static_cast<std::uint64_t>(i)] = static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

} // namespace

PafCorrupted Truncate(std::string_view bytes, std::uint64_t size)
{
    // A cut at or past the end removes nothing, so the touched list stays empty. Otherwise ten
    // bytes cut to six report offset 6 and length 4.
    if (size >= bytes.size()) return {std::string(bytes), {}};
    return {std::string(bytes.substr(0, size)), {{size, bytes.size() - size}}};
}

std::vector<std::uint64_t> CutPoints(const PafLayout& layout)
{
    // The same fixed offsets serve all three layouts, so what a given cut hits depends on the
    // version. Those beyond the end of a small file are dropped at the end of the function.
    std::vector<std::uint64_t> cuts{0, 1, 4, 7, 8, 11, 12, 14, 16, 18, 20, 22, 26, 30, 34, 38, 62, 86, 130,
                                    142, 150, 190, 192, 194, 272, 1736, 1738, 2048, 2050, 4095, 4096, 4097,
                                    6144, 8192, 12287, 12288};
    for (const auto& [type, list] : layout.blocks)
        for (const auto& b : list) {
            cuts.push_back(b.offset);
            cuts.push_back(b.offset + 1);
            cuts.push_back(b.offset + 2048);
        }
    for (const auto& [type, offsets] : layout.records)
        if (!offsets.empty()) {
            // Offsets are stored in record-number order, so this cuts inside record 1, and the
            // next line cuts just after the first byte of the highest-numbered record.
            cuts.push_back(offsets.front() + 3);
            cuts.push_back(offsets.back() + 1);
        }
    // Without the guard, the unsigned subtraction would wrap for an empty file.
    if (layout.fileSize > 0) cuts.push_back(layout.fileSize - 1);
    // Sorting has to come first, because std::unique removes equal neighbours and duplicates can
    // start out far apart.
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    // A cut at the file size or beyond would leave the file whole, so such offsets are not
    // returned. For an empty file the result is empty.
    cuts.erase(std::remove_if(cuts.begin(), cuts.end(), [&](std::uint64_t c) { return c >= layout.fileSize; }), cuts.end());
    return cuts;
}

PafCorrupted PatchU8(std::string_view bytes, std::uint64_t offset, std::uint8_t value) { return Patch(bytes, offset, value, 1); }
PafCorrupted PatchU16(std::string_view bytes, std::uint64_t offset, std::uint16_t value) { return Patch(bytes, offset, value, 2); }
PafCorrupted PatchU32(std::string_view bytes, std::uint64_t offset, std::uint32_t value) { return Patch(bytes, offset, value, 4); }

std::uint64_t HeaderFieldOffset(int version, PafHeaderField field)
{
    const bool p5 = version == 500;
    // Checked before the switch, because the choices below would treat any other number as PAF
    // 3/4.
    if (version != 300 && version != 400 && !p5) Fail("unknown layout " + std::to_string(version));
    switch (field) {
    case PafHeaderField::GroupCount: return p5 ? 18 : 190;
    case PafHeaderField::HighestRin: return p5 ? 22 : 14;
    case PafHeaderField::FirstDeletedRin: return p5 ? 34 : 26;
    case PafHeaderField::MarriageCount: return p5 ? 130 : 30;
    case PafHeaderField::FirstDeletedMrin: return p5 ? 142 : 38;
    case PafHeaderField::NoteCount: return p5 ? 150 : 62;
    case PafHeaderField::SourceCount: return p5 ? 190 : 86;
    case PafHeaderField::TypeCountBlock:
        if (version != 400) Fail("only PAF 4 has a type-count block");
        return 1736;
    }
    Fail("unknown header field");
}

PafCorrupted SetHeaderField(const PafLayout& layout, std::string_view bytes, PafHeaderField field, std::uint32_t value)
{
    // Four bytes fit here because WriteHeader stores all of these fields as 32-bit values.
    return PatchU32(bytes, HeaderFieldOffset(layout.version, field), value);
}

PafCorrupted SetTypeCount(const PafLayout& layout, std::string_view bytes, int group, int type, std::uint16_t count)
{
    // PAF 3 has just the header table, so its limits of 102 groups and 10 types apply there.
    if (layout.version == 300) return SetHeaderTypeCount(layout, bytes, group, type, count);
    const int columns = layout.version == 500 ? 32 : 40;
    if (group < 0 || group >= PafMaxGroups(layout.version) || type < 1 || type > columns)
        Fail("no type-count entry for group " + std::to_string(group) + ", type " + std::to_string(type));
    // Groups count from 0 and types from 1. In PAF 4, group 1 and type 2 give entry 1 * 40 + 1 =
    // 41, which lies 82 bytes into the table.
    const std::uint64_t entry = static_cast<std::uint64_t>(group) * columns + static_cast<std::uint64_t>(type - 1);
    return PatchU16(bytes, layout.typeCountOffset + 2 * entry, count);
}

PafCorrupted SetHeaderTypeCount(const PafLayout& layout, std::string_view bytes, int group, int type, std::uint16_t count)
{
    if (layout.version == 500) Fail("PAF 5 has no header type-count table");
    if (group < 0 || group > 101 || type < 1 || type > 10)
        Fail("no header type count for group " + std::to_string(group) + ", type " + std::to_string(type));
    // A group's row is ten 16-bit counts, 20 bytes. Group 1 and type 3 give 2048 + 20 + 4 = 2072,
    // and the row of group 101 ends at 4088, before the first group at 4096.
    return PatchU16(bytes, 2048 + 20 * static_cast<std::uint64_t>(group) + 2 * static_cast<std::uint64_t>(type - 1), count);
}

PafCorrupted SetMapByte(const PafLayout& layout, std::string_view bytes, int group, int block, std::uint8_t type)
{
    if (block < 0 || block >= kBlocksPerGroup) Fail("map entry " + std::to_string(block));
    return PatchU8(bytes, layout.MapOffset(group) + static_cast<std::uint64_t>(block), type);
}

PafFieldRef LinkField(int version, PafLink link)
{
    const bool p5 = version == 500;
    const bool p3 = version == 300;
    if (!p3 && !p5 && version != 400) Fail("unknown layout " + std::to_string(version));
    auto pick = [&](int type, int paf34, int paf5) { return PafFieldRef{type, p5 ? paf5 : paf34}; };
    auto notPaf3 = [&](const char* what) {
        if (p3) Fail(std::string("PAF 3 has no ") + what);
    };
    switch (link) {
    // A deleted record reuses the first link field of a live one, so this offset equals that of
    // IndividualFirstText. Which meaning applies depends on the record.
    case PafLink::DeletedIndividualNext: return pick(kIndividual, 1, 0);
    case PafLink::DeletedMarriageNext: return pick(kMarriage, 1, 0);
    case PafLink::IndividualFirstText: return pick(kIndividual, 1, 0);
    case PafLink::IndividualFirstMarriage: return pick(kIndividual, 218, 4);
    case PafLink::IndividualFirstParentLink: return pick(kIndividual, 222, 8);
    case PafLink::IndividualNote: return pick(kIndividual, 226, 12);
    case PafLink::IndividualFirstCitation: return pick(kIndividual, 234, 16);
    case PafLink::IndividualFirstOtherEvent:
        notPaf3("other events");
        // PAF 5 keeps this link in the individual itself, PAF 4 in the extension record, so the
        // record type changes along with the offset.
        return p5 ? PafFieldRef{kIndividual, 28} : PafFieldRef{kIndividualExt, 4};
    // Written as the start of the event block plus the offset inside it, matching Event in the
    // fixture writer. In PAF 3/4 this is the first of four place links.
    case PafLink::BirthPlace: return pick(kIndividual, 22 + 6, 64 + 12);
    case PafLink::BirthFirstCitation: return pick(kIndividual, 22 + 26, 64 + 20);
    case PafLink::MarriageHusband: return pick(kMarriage, 5, 4);
    case PafLink::MarriageWife: return pick(kMarriage, 9, 8);
    case PafLink::MarriageFirstChildLink: return pick(kMarriage, 13, 12);
    case PafLink::MarriageHusbandNext: return pick(kMarriage, 77, 16);
    case PafLink::MarriageWifeNext: return pick(kMarriage, 81, 20);
    case PafLink::MarriageNote: return pick(kMarriage, 89, 28);
    case PafLink::MarriageFirstCitation: return pick(kMarriage, 17 + 26, 52 + 20);
    case PafLink::ChildLinkFamily: return pick(kChildLink, 1, 0);
    case PafLink::ChildLinkNextInFamily: return pick(kChildLink, 5, 4);
    case PafLink::ChildLinkNextOfChild: return pick(kChildLink, 9, 8);
    case PafLink::ChildLinkChild: return pick(kChildLink, 13, 12);
    case PafLink::NotePieceNext: return pick(kNotePiece, 0, 0);
    case PafLink::CitationNote: return pick(kCitation, 103, 108);
    case PafLink::CitationSource: return pick(kCitation, 111, 116);
    case PafLink::CitationNext: return pick(kCitation, 115, 120);
    case PafLink::SourceNote: return pick(kSource, 459, 464);
    case PafLink::SourceRepository: return pick(kSource, 475, 480);
    case PafLink::OtherEventNext: notPaf3("other events"); return pick(kOtherEvent, 0, 0);
    case PafLink::OtherEventDescription: notPaf3("other events"); return pick(kOtherEvent, 13, 12);
    case PafLink::OtherEventType: notPaf3("other events"); return pick(kOtherEvent, 17, 16);
    case PafLink::EventTypeName: notPaf3("event types"); return pick(kEventType, 0, 0);
    case PafLink::ChainedTextNext:
        if (!p5) Fail("only PAF 5 has chained text records");
        return {kText, 0};
    }
    Fail("unknown link");
}

PafCorrupted SetLink(const PafLayout& layout, std::string_view bytes, PafLink link, int number, std::uint32_t value)
{
    const PafFieldRef f = LinkField(layout.version, link);
    std::uint64_t at;
    if (f.type == kText) {
        // A text record has no number, so `number` carries its file offset. Going through uint32
        // brings back an offset above 2 GiB that became negative as an int.
        at = static_cast<std::uint64_t>(static_cast<std::uint32_t>(number));
    } else {
        at = layout.RecordOffset(f.type, number);
        // RecordOffset answers 0 for a record that does not exist. Patching from there would
        // damage the header instead.
        if (at == 0) Fail("record " + std::to_string(number) + " of type " + std::to_string(f.type) + " was not written");
    }
    return PatchU32(bytes, at + static_cast<std::uint64_t>(f.offset), value);
}

PafCorrupted CloseChain(const PafLayout& layout, std::string_view bytes, const std::string& chainKey, PafLink link,
                        std::size_t backTo)
{
    const auto& chain = layout.Chain(chainKey);
    // An unknown key yields an empty chain, as does a layout built with keepChains off, so both
    // end here.
    if (chain.empty() || backTo >= chain.size()) Fail("chain \"" + chainKey + "\" has no entry " + std::to_string(backTo));
    // With the chain {1, 2} and backTo 0, record 2 links back to record 1. The caller must pass
    // the link that the chain runs through; a marriage chain, for example, uses the husband's or
    // the wife's next link.
    return SetLink(layout, bytes, link, static_cast<int>(chain.back()), static_cast<std::uint32_t>(chain[backTo]));
}

std::uint32_t RecordNumberBeyondBlocks(const PafLayout& layout, int type)
{
    const PafSlotShape shape = PafShape(layout.version, type);
    if (shape.perBlock == 0) Fail("type " + std::to_string(type) + " has no fixed slots");
    auto it = layout.blocks.find(type);
    const std::uint64_t blocks = it == layout.blocks.end() ? 0 : it->second.size();
    // One PAF 5 block of individuals has 37 slots, so the result is 38. A type without blocks
    // gives 1.
    return static_cast<std::uint32_t>(blocks * static_cast<std::uint64_t>(shape.perBlock) + 1);
}

std::uint32_t TextOffsetBeyondFile(const PafLayout& layout)
{
    return static_cast<std::uint32_t>(layout.fileSize + 100);
}

} // namespace kinloom::test::paf
