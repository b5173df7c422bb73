#pragma once
// Line helpers of the GEDCOM reader. The reader never splits a file into line
// objects: a line is a pointer to its first character inside the mapping, and
// values are cut out only when asked for. Every helper takes the end of the
// mapping and treats any byte at or past it as a line break, so no helper ever
// reads outside the mapping whatever the file holds (a last line without a
// break, a line shorter than the fixed tag offsets, a value cut by the end).
//
// Line shape relied on: level, one space, optional @XREF@ and a space, tag,
// optional space and value, then CR, LF or CR LF. Tags of record-level work sit
// at the fixed offset 2; a level of more than one digit or a second space
// before the tag matches no tag there. A file whose lines put several blanks
// or tabs around the level, identifier and tag is read by the collection
// through a copy in the single-blank shape (TightenLines).
//
// Texts returned are copies in the file's own character set; the collection's
// ConvertText turns them into UTF-8. Nothing here is cut to a fixed length
// except GetShortValue (255 bytes, never inside a UTF-8 character).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// Record kinds of ClassifyRecord.
enum WGEDRecordKind : int {
    kGEDKindIndividual = 0,  // INDI
    kGEDKindFamily = 1,      // any tag beginning with "F"
    kGEDKindObject = 2,      // OBJE
    kGEDKindNote = 3,        // NOTE
    kGEDKindRepo = 4,        // REPO
    kGEDKindSource = 5,      // SOUR
    kGEDKindSubmission = 6,  // SUBN
    kGEDKindOther = 7,       // SUBM and every other tag, or no tag
    kGEDKindNone = 8,        // no complete pair of at-signs: not indexed
};

// ---------------------------------------------------------------- positions

// True when p is at or past end, or on a CR or LF.
inline bool IsLineBreakAt(const char* p, const char* end)
{
    return p >= end || *p == '\r' || *p == '\n';
}

// The first CR or LF at or after p, or end.
const char* LineEnd(const char* p, const char* end);

// line + offset, but never beyond the line's own break: a value read at a
// fixed offset of a short line is then empty instead of the next line's text.
const char* OffsetInLine(const char* line, const char* end, std::size_t offset);

// The byte at line + offset, or '\n' when that position is at or past the
// line's break (or the end of the mapping).
char CharAt(const char* line, const char* end, std::size_t offset);

// The first character of the line after the one containing p; nullptr at the
// end of the mapping. With skipBlank, blank lines and a line's leading white
// space are skipped (so a CR LF pair is one break and indented levels are
// found). Without it, the LF of a CR LF pair starts an empty line.
const char* NextLine(const char* p, const char* end, bool skipBlank = true);

// The next '0' standing directly after a CR or LF, after p; nullptr when none.
const char* NextLevel0Line(const char* p, const char* end);

// The start of the next level-0 line after the record starting at record, or
// end when the record is the last one.
const char* RecordEnd(const char* record, const char* end);

// p after spaces (not past a line break).
const char* SkipSpaces(const char* p, const char* end);

// ---------------------------------------------------------------- tokens

// The characters from the line start up to the first space (or the line
// break) as a decimal number; 0 when they are not a number. Never reads past
// the line. Levels beyond 999,999 read as 999,999.
int GetLevel(const char* line, const char* end);

// The fixed-offset tag test of record-level work: a four-letter tag matches
// the four bytes at offset 2; a three-letter tag (SEX, CHR, SSN, DIV, AFN)
// matches when the byte after it is a space, a CR, an LF or the end.
bool HasTag(const char* line, const char* end, std::string_view tag);

// Like HasTag for a three-letter tag, but the tag must be followed by a space
// (SEX and AFN as the individual summary reads them).
bool HasTagThenSpace(const char* line, const char* end, std::string_view tag);

// Token-based tag for lines of any shape: after leading spaces, the level
// token and an optional @XREF@ token. Empty when the line has no tag.
std::string_view GetTag(const char* line, const char* end);

// Skips spaces from p; the next character must be '@'; returns the
// characters up to the closing '@' on the same line (any length). Empty when
// there is no opening or closing sign (or nothing between them).
std::string_view GetXref(const char* p, const char* end);

// The cross-reference that a pointer line carries as its value ("1 FAMC @F3@"
// gives F3): GetXref at the value after the tag. Empty when none.
std::string_view GetValueXref(const char* line, const char* end);

// Kind of a level-0 line (WGEDRecordKind); kGEDKindNone for a missing line.
int ClassifyRecord(const char* line, const char* end);
// The part of ClassifyRecord after the second at-sign: p is the character
// after it; spaces are skipped and the tag decides.
int ClassifyTag(const char* p, const char* end);

// ---------------------------------------------------------------- line shape

// True when the line at line (a level, perhaps after blank space) has blank
// space before its level, or more than one blank or a tab between its level,
// its own cross-reference and its tag: a shape the fixed-offset tag tests do
// not read. A line without a level is never loose.
bool IsLooseLine(const char* line, const char* end);

// The text with every line in the single-blank shape the fixed-offset tests
// read: blank space before a level is dropped, and the blanks and tabs
// between the level, a cross-reference and the tag become one space. Values,
// line breaks and lines without a level stay as they are.
std::string TightenLines(std::string_view text);

// ---------------------------------------------------------------- values

// Skips spaces from p and takes the characters up to the line break, less
// trailing spaces and CRs. The view points into the mapping.
std::string_view GetLineValueView(const char* p, const char* end);
inline std::string GetLineValue(const char* p, const char* end)
{
    return std::string(GetLineValueView(p, end));
}

// The value position of a line of any shape: after leading spaces, the level
// token, spaces, the tag token and spaces. At the line break when the line
// ends after its tag. Never points into the next line.
const char* ValueAfterTag(const char* line, const char* end);
inline std::string GetValueAfterTag(const char* line, const char* end)
{
    return GetLineValue(ValueAfterTag(line, end), end);
}

// The value at the fixed offset of a record-level line (7 after a four-letter
// tag, 6 after a three-letter one; spaces are skipped so either works),
// clamped to the line: an empty "1 NAME" is empty in CR, LF and CR LF files.
inline std::string_view GetValueAt(const char* line, const char* end, std::size_t offset)
{
    return GetLineValueView(OffsetInLine(line, end, offset), end);
}

// As GetLineValue, at most 255 bytes, cut at a character boundary.
std::string GetShortValue(const char* p, const char* end);

// The value at p followed by its continuation lines: a CONC line appends its
// value to the last entry, a CONT line starts a new entry; blank lines are
// skipped and any other line ends the text. The levels of CONC and CONT lines
// are not checked. A CONC join keeps the blanks of both sides ("Born in the "
// + "town" and "Born in the" + " town" both read "Born in the town"): only
// the one blank after the tag separates; each finished line loses its
// trailing blanks.
std::vector<std::string> ReadContinuedText(const char* p, const char* end);
// The lines of ReadContinuedText joined with separator between them.
std::string JoinContinuedText(const char* p, const char* end, std::string_view separator);

// The record's raw text from its first line up to (not including) the next
// line that begins with '0'; empty when there is no following level-0 line.
std::string GetRecordText(const char* recordStart, const char* end);

// The value of the first PLAC among the direct children of line (the lines
// one level deeper, up to the next line at line's level or above).
std::string GetSubPlaceText(const char* line, const char* end);

// CR LF for every lone LF or CR (record texts of files with Unix breaks are
// shown with Windows breaks).
std::string ToCrLf(std::string_view text);

} // namespace kinloom
