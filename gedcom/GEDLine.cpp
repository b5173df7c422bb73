/*
 * Finds lines, tags, identifiers and values by moving pointers through a text that is never
 * changed. The position helpers find breaks and line starts, the token helpers read level, tag and
 * cross-reference from there, and the value helpers cut out or join the text. Bounds are kept by
 * passing end everywhere and testing for a break before a byte is read. Functions that return a
 * view leave it pointing into the caller's text, so it lasts only as long as that text. No state
 * is kept between calls.
 */
#include "gedcom/GEDLine.h"

#include "text/TextKeys.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kinloom {

// ---------------------------------------------------------------- positions

const char* LineEnd(const char* p, const char* end)
{
    if (p >= end) return end;
#if defined(__SSE2__)
    // Sixteen bytes at a time: the index scan spends most of its time here.
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i lf = _mm_set1_epi8('\n');
    // A full load needs 16 readable bytes, so the last 15 or fewer are left to the byte loop
    // below, which is also the whole search where SSE2 is absent.
    while (end - p >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
        // Bit i of the mask stands for byte i, so the lowest set bit is the first break: CR at
        // byte 3 and LF at byte 4 give mask 0x18, and the result is p + 3.
        if (mask != 0) return p + __builtin_ctz(static_cast<unsigned>(mask));
        p += 16;
    }
#endif
    while (p < end && *p != '\r' && *p != '\n') ++p;
    return p;
}

const char* OffsetInLine(const char* line, const char* end, std::size_t offset)
{
    const char* p = line;
    for (std::size_t i = 0; i < offset; ++i) {
        // Walks byte by byte instead of adding offset at once, because a break may lie anywhere
        // before the target.
        if (IsLineBreakAt(p, end)) return p;
        ++p;
    }
    return p;
}

char CharAt(const char* line, const char* end, std::size_t offset)
{
    const char* p = OffsetInLine(line, end, offset);
    return IsLineBreakAt(p, end) ? '\n' : *p;
}

const char* NextLine(const char* p, const char* end, bool skipBlank)
{
    if (!p || p >= end) return nullptr;
    p = LineEnd(p, end);
    if (p >= end) return nullptr;
    ++p;
    if (skipBlank) {
        while (p < end && (*p == '\t' || *p == '\n' || *p == '\r' || *p == ' ')) ++p;
    }
    // A break that is the last byte has no line after it. Callers may therefore read the first
    // byte of any non-null result without testing end.
    return p < end ? p : nullptr;
}

const char* NextLevel0Line(const char* p, const char* end)
{
    if (!p) return nullptr;
    for (;;) {
        p = LineEnd(p, end);
        // A break and the '0' after it need two bytes; with fewer left there can be no further
        // record.
        if (end - p < 2) return nullptr;
        if (p[1] == '0') return p + 1;
        // Steps over one break character only. For CR LF the CR is followed by LF, not '0', so the
        // next round stops at the LF and tests the byte after it.
        ++p;
    }
}

const char* RecordEnd(const char* record, const char* end)
{
    const char* next = NextLevel0Line(record, end);
    return next ? next : end;
}

const char* SkipSpaces(const char* p, const char* end)
{
    while (p < end && *p == ' ') ++p;
    return p;
}

// ---------------------------------------------------------------- tokens

int GetLevel(const char* line, const char* end)
{
    if (!line) return 0;
    int level = 0;
    const char* p = line;
    bool digits = false;
    while (!IsLineBreakAt(p, end) && *p != ' ') {
        // One non-digit before the first space makes the whole token no number, so "1x NAME" reads
        // as level 0, as does a line that begins with a space.
        if (*p < '0' || *p > '9') return 0;
        // Capping at each digit keeps the product far below the int limit: 1234567 goes from
        // 123456 to 1234567 and is then held at 999999, and later digits change nothing.
        if (level < 999999) level = level * 10 + (*p - '0');
        if (level > 999999) level = 999999;
        digits = true;
        ++p;
    }
    return digits ? level : 0;
}

bool HasTag(const char* line, const char* end, std::string_view tag)
{
    if (!line || tag.empty() || tag.size() > 4) return false;
    const char* p = line + 2;
    // The level digit and its space must be on this line too.
    if (IsLineBreakAt(line, end) || IsLineBreakAt(line + 1, end)) return false;
    for (std::size_t i = 0; i < tag.size(); ++i) {
        // The bytes are tested in order, so a short line fails at its break before anything beyond
        // it is read.
        if (IsLineBreakAt(p + i, end) || p[i] != tag[i]) return false;
    }
    // What follows a four-letter tag is not looked at. A shorter tag needs the check below, or CHR
    // would also match a "1 CHRA" line.
    if (tag.size() == 4) return true;
    const char* after = p + tag.size();
    return IsLineBreakAt(after, end) || *after == ' ';
}

bool HasTagThenSpace(const char* line, const char* end, std::string_view tag)
{
    if (!HasTag(line, end, tag)) return false;
    const char* after = line + 2 + tag.size();
    return !IsLineBreakAt(after, end) && *after == ' ';
}

namespace {

// p after one token (non-space, non-break characters).
const char* SkipToken(const char* p, const char* end)
{
    while (!IsLineBreakAt(p, end) && *p != ' ') ++p;
    return p;
}

} // namespace

std::string_view GetTag(const char* line, const char* end)
{
    if (!line) return {};
    const char* p = SkipSpaces(line, end);
    p = SkipSpaces(SkipToken(p, end), end);          // level
    // Only an at-sign directly after the level is skipped: "0 @I1@ INDI" gives INDI, while in "1
    // FAMC @F3@" the tag comes first and the pointer is not touched.
    if (!IsLineBreakAt(p, end) && *p == '@') p = SkipSpaces(SkipToken(p, end), end);  // @XREF@
    const char* tagEnd = SkipToken(p, end);
    return std::string_view(p, static_cast<std::size_t>(tagEnd - p));
}

std::string_view GetXref(const char* p, const char* end)
{
    if (!p) return {};
    p = SkipSpaces(p, end);
    if (IsLineBreakAt(p, end) || *p != '@') return {};
    const char* first = p + 1;
    const char* q = first;
    while (!IsLineBreakAt(q, end) && *q != '@') ++q;
    // An identifier that is not closed on its own line counts as none, so text of the next line
    // cannot become part of it.
    if (IsLineBreakAt(q, end)) return {};
    return std::string_view(first, static_cast<std::size_t>(q - first));
}

std::string_view GetValueXref(const char* line, const char* end)
{
    return GetXref(ValueAfterTag(line, end), end);
}

int ClassifyRecord(const char* line, const char* end)
{
    if (!line || line >= end) return kGEDKindNone;
    const char* p = line;
    while (!IsLineBreakAt(p, end) && *p != '@') ++p;
    // A line such as "0 HEAD" or "0 TRLR" has no at-sign and ends here.
    if (IsLineBreakAt(p, end)) return kGEDKindNone;
    ++p;
    while (!IsLineBreakAt(p, end) && *p != '@') ++p;
    if (IsLineBreakAt(p, end)) return kGEDKindNone;
    return ClassifyTag(p + 1, end);
}

int ClassifyTag(const char* p, const char* end)
{
    p = SkipSpaces(p, end);
    // An identifier without a tag is still a record of kind other, unlike a line without an
    // identifier, which gets kGEDKindNone.
    if (IsLineBreakAt(p, end)) return kGEDKindOther;
    if (*p == 'F') return kGEDKindFamily;
    // Zero filling keeps a tag cut short by the line break from matching a four-letter name; of a
    // longer tag only the first four bytes are compared.
    char tag[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4 && !IsLineBreakAt(p + i, end); ++i) tag[i] = p[i];
    std::string_view t(tag, 4);
    if (t == "INDI") return kGEDKindIndividual;
    if (t == "OBJE") return kGEDKindObject;
    if (t == "NOTE") return kGEDKindNote;
    if (t == "REPO") return kGEDKindRepo;
    if (t == "SOUR") return kGEDKindSource;
    if (t == "SUBN") return kGEDKindSubmission;
    return kGEDKindOther;
}

// ---------------------------------------------------------------- line shape

namespace {

// Counts tabs as well, unlike SkipSpaces, since tabs are among the things the tightening has to
// replace.
bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Where the parts of a line with a level lie. Level is empty for a line
// without one (blank, a bare number, text that is not a GEDCOM line).
struct WLineShape {
    std::string_view Level;
    std::string_view Xref;  // "@...@" when the line carries its own cross-reference
    const char* Rest = nullptr;  // the tag and all after it
    bool Loose = false;
};

WLineShape ShapeOf(const char* line, const char* end)
{
    WLineShape shape;
    const char* p = line;
    while (p < end && IsBlank(*p)) ++p;
    const char* digits = p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    // Digits not followed by a blank, as in "12abc" or a bare number, are no level. The shape
    // stays empty and the line is treated as plain text.
    if (p == digits || p >= end || !IsBlank(*p)) return shape;
    const char* afterLevel = p;
    while (p < end && IsBlank(*p)) ++p;
    if (IsLineBreakAt(p, end)) return shape;
    shape.Level = std::string_view(digits, static_cast<std::size_t>(afterLevel - digits));
    // Three things make a line loose here: something before the level, a run of blanks longer than
    // one, or a single blank that is a tab.
    shape.Loose = digits != line || p - afterLevel != 1 || *afterLevel != ' ';
    shape.Rest = p;
    if (*p != '@') return shape;
    const char* close = p + 1;
    while (!IsLineBreakAt(close, end) && *close != '@') ++close;
    if (IsLineBreakAt(close, end)) return shape;
    const char* afterXref = close + 1;
    const char* tag = afterXref;
    while (tag < end && IsBlank(*tag)) ++tag;
    // Without a blank and a tag after the closing sign, the at-sign text is not taken as the
    // line's own identifier. Rest still points at its opening sign, so nothing is lost when the
    // line is written out.
    if (tag == afterXref || IsLineBreakAt(tag, end)) return shape;
    shape.Xref = std::string_view(p, static_cast<std::size_t>(afterXref - p));
    shape.Loose = shape.Loose || tag - afterXref != 1 || *afterXref != ' ';
    shape.Rest = tag;
    return shape;
}

} // namespace

bool IsLooseLine(const char* line, const char* end)
{
    return line && ShapeOf(line, end).Loose;
}

std::string TightenLines(std::string_view text)
{
    std::string out;
    // Each rewritten gap had at least one blank in the input, so the result is never longer than
    // the text and this one reservation is enough.
    out.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd = LineEnd(p, end);
        // The line's own end is passed as the limit, so the shape cannot reach into the next line.
        // "0  @I1@\tINDI" gives level 0, identifier @I1@ and rest INDI, and is written as "0 @I1@
        // INDI".
        const WLineShape shape = ShapeOf(p, lineEnd);
        if (shape.Level.empty()) {
            out.append(p, lineEnd);
        } else {
            out += shape.Level;
            out += ' ';
            if (!shape.Xref.empty()) {
                out += shape.Xref;
                out += ' ';
            }
            out.append(shape.Rest, lineEnd);
        }
        // Copies one break character. The LF of a CR LF pair is then met as an empty line and
        // copied in the next round, so the file's breaks are kept.
        if (lineEnd < end) out += *lineEnd++;
        p = lineEnd;
    }
    return out;
}

// ---------------------------------------------------------------- values

std::string_view GetLineValueView(const char* p, const char* end)
{
    if (!p || p >= end) return {};
    p = SkipSpaces(p, end);
    const char* q = LineEnd(p, end);
    while (q > p && (q[-1] == ' ' || q[-1] == '\r')) --q;
    return std::string_view(p, static_cast<std::size_t>(q - p));
}

const char* ValueAfterTag(const char* line, const char* end)
{
    // Returning end for a missing line makes the value helpers see an empty value, so callers need
    // no null test of their own.
    if (!line) return end;
    const char* p = SkipSpaces(line, end);
    p = SkipSpaces(SkipToken(p, end), end);  // level
    // The second token is passed over whatever it is, so for "0 @N1@ NOTE" the result points at
    // NOTE.
    p = SkipSpaces(SkipToken(p, end), end);  // tag
    return p;
}

std::string GetShortValue(const char* p, const char* end)
{
    std::string_view v = GetLineValueView(p, end);
    return std::string(CutAtCharBoundary(v, 255));
}

namespace {

// The value of a CONC or CONT line as written: after the tag and the one
// blank that separates it, with the value's own blanks at both ends (only a
// CR is dropped).
std::string_view ContinuationValue(const char* line, const char* end)
{
    const char* p = line + 6;  // "n CONC" / "n CONT": HasTag has checked these bytes
    // Skips one space at most: "2 CONC  town" with two spaces gives " town", and that blank parts
    // the words once they are joined.
    if (!IsLineBreakAt(p, end) && *p == ' ') ++p;
    const char* q = LineEnd(p, end);
    while (q > p && q[-1] == '\r') --q;
    return std::string_view(p, static_cast<std::size_t>(q - p));
}

// The first value keeps its trailing blanks too: a writer that splits a text
// at a blank may leave it at the end of the line before the CONC.
std::string_view FirstValue(const char* p, const char* end)
{
    if (!p || p >= end) return {};
    p = SkipSpaces(p, end);
    const char* q = LineEnd(p, end);
    while (q > p && q[-1] == '\r') --q;
    return std::string_view(p, static_cast<std::size_t>(q - p));
}

void TrimTrailingBlanks(std::string& text)
{
    while (!text.empty() && text.back() == ' ') text.pop_back();
}

} // namespace

std::vector<std::string> ReadContinuedText(const char* p, const char* end)
{
    std::vector<std::string> lines;
    // There is at least one entry from here on, even for a null or empty value, which is why
    // lines.back() below is valid.
    lines.emplace_back(FirstValue(p, end));
    if (!p) return lines;
    for (const char* line = NextLine(p, end, true); line; line = NextLine(line, end, true)) {
        if (HasTag(line, end, "CONC")) {
            lines.back() += ContinuationValue(line, end);
        } else if (HasTag(line, end, "CONT")) {
            // Trimming waits until a CONT or the end of the text shows the line is finished; done
            // earlier, it would remove a blank that a following CONC needs.
            TrimTrailingBlanks(lines.back());
            lines.emplace_back(ContinuationValue(line, end));
        } else {
            break;
        }
    }
    TrimTrailingBlanks(lines.back());
    return lines;
}

std::string JoinContinuedText(const char* p, const char* end, std::string_view separator)
{
    const std::vector<std::string> lines = ReadContinuedText(p, end);
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) text += separator;
        text += lines[i];
    }
    return text;
}

std::string GetRecordText(const char* recordStart, const char* end)
{
    if (!recordStart || recordStart >= end) return {};
    const char* next = NextLevel0Line(recordStart, end);
    // Differs from RecordEnd, which takes the end of the mapping as the end of the last record.
    if (!next) return {};
    return std::string(recordStart, static_cast<std::size_t>(next - recordStart));
}

std::string GetSubPlaceText(const char* line, const char* end)
{
    if (!line) return {};
    // Writers put TYPE (with its CONC lines), _UID or RIN before PLAC, so
    // every direct child is looked at and deeper lines are passed over.
    const int level = GetLevel(line, end);
    for (const char* l = NextLine(line, end, true); l && *l != '0'; l = NextLine(l, end, true)) {
        const int lineLevel = GetLevel(l, end);
        // For "1 BIRT" a "2 PLAC" is the answer, a "3 PLAC" is passed over, and the next level-1
        // line ends the search. A line without a readable level counts as 0 and ends it too.
        if (lineLevel <= level) break;
        if (lineLevel == level + 1 && GetTag(l, end) == "PLAC") return GetLineValue(ValueAfterTag(l, end), end);
    }
    return {};
}

std::string ToCrLf(std::string_view text)
{
    std::string out;
    // The extra sixteenth leaves room for the added break characters; if lines are very short, the
    // string simply grows.
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            // Takes the LF of a pair together with its CR, so "a\nb\r\nc" becomes "a\r\nb\r\nc"
            // with no break doubled.
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kinloom
