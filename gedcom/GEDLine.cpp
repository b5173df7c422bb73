#include "gedcom/GEDLine.h"

#include "model/Charset.h"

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
    while (end - p >= 16) {
        __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        int mask = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi8(chunk, cr), _mm_cmpeq_epi8(chunk, lf)));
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
    return p < end ? p : nullptr;
}

const char* NextLevel0Line(const char* p, const char* end)
{
    if (!p) return nullptr;
    for (;;) {
        p = LineEnd(p, end);
        if (end - p < 2) return nullptr;
        if (p[1] == '0') return p + 1;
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
        if (*p < '0' || *p > '9') return 0;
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
        if (IsLineBreakAt(p + i, end) || p[i] != tag[i]) return false;
    }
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
    if (IsLineBreakAt(p, end)) return kGEDKindNone;
    ++p;
    while (!IsLineBreakAt(p, end) && *p != '@') ++p;
    if (IsLineBreakAt(p, end)) return kGEDKindNone;
    return ClassifyTag(p + 1, end);
}

int ClassifyTag(const char* p, const char* end)
{
    p = SkipSpaces(p, end);
    if (IsLineBreakAt(p, end)) return kGEDKindOther;
    if (*p == 'F') return kGEDKindFamily;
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
    if (p == digits || p >= end || !IsBlank(*p)) return shape;
    const char* afterLevel = p;
    while (p < end && IsBlank(*p)) ++p;
    if (IsLineBreakAt(p, end)) return shape;
    shape.Level = std::string_view(digits, static_cast<std::size_t>(afterLevel - digits));
    shape.Loose = digits != line || p - afterLevel != 1 || *afterLevel != ' ';
    shape.Rest = p;
    if (*p != '@') return shape;
    const char* close = p + 1;
    while (!IsLineBreakAt(close, end) && *close != '@') ++close;
    if (IsLineBreakAt(close, end)) return shape;
    const char* afterXref = close + 1;
    const char* tag = afterXref;
    while (tag < end && IsBlank(*tag)) ++tag;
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
    out.reserve(text.size());
    const char* p = text.data();
    const char* const end = p + text.size();
    while (p < end) {
        const char* lineEnd = LineEnd(p, end);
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
    if (!line) return end;
    const char* p = SkipSpaces(line, end);
    p = SkipSpaces(SkipToken(p, end), end);  // level
    p = SkipSpaces(SkipToken(p, end), end);  // tag
    return p;
}

std::string GetShortValue(const char* p, const char* end)
{
    std::string_view v = GetLineValueView(p, end);
    return std::string(v.substr(0, 255));
}

std::vector<std::string> ReadContinuedText(const char* p, const char* end)
{
    std::vector<std::string> lines;
    lines.emplace_back(GetLineValueView(p, end));
    if (!p) return lines;
    for (const char* line = NextLine(p, end, true); line; line = NextLine(line, end, true)) {
        if (HasTag(line, end, "CONC")) {
            lines.back() += GetValueAt(line, end, 6);
        } else if (HasTag(line, end, "CONT")) {
            lines.emplace_back(GetValueAt(line, end, 6));
        } else {
            break;
        }
    }
    return lines;
}

std::string GetRecordText(const char* recordStart, const char* end)
{
    if (!recordStart || recordStart >= end) return {};
    const char* next = NextLevel0Line(recordStart, end);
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
        if (lineLevel <= level) break;
        if (lineLevel == level + 1 && GetTag(l, end) == "PLAC") return GetLineValue(ValueAfterTag(l, end), end);
    }
    return {};
}

std::string ToCrLf(std::string_view text)
{
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (c == '\r') {
            out += "\r\n";
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else if (c == '\n') {
            out += "\r\n";
        } else {
            out += c;
        }
    }
    return out;
}

// ---------------------------------------------------------------- character sets

namespace {

// One byte for ANSEL mark + base letter, or 0 when the pair has no Windows-1252 letter.
unsigned char CombineAnsel(unsigned char mark, unsigned char base)
{
    struct Pair { char base; unsigned char out; };
    static constexpr Pair kGrave[] = {{'A', 0xC0}, {'E', 0xC8}, {'I', 0xCC}, {'O', 0xD2}, {'U', 0xD9},
                                      {'a', 0xE0}, {'e', 0xE8}, {'i', 0xEC}, {'o', 0xF2}, {'u', 0xF9}};
    static constexpr Pair kAcute[] = {{'A', 0xC1}, {'E', 0xC9}, {'I', 0xCD}, {'O', 0xD3}, {'U', 0xDA},
                                      {'Y', 0xDD}, {'a', 0xE1}, {'e', 0xE9}, {'i', 0xED}, {'o', 0xF3},
                                      {'u', 0xFA}, {'y', 0xFD}};
    static constexpr Pair kCircumflex[] = {{'A', 0xC2}, {'E', 0xCA}, {'I', 0xCE}, {'O', 0xD4}, {'U', 0xDB},
                                           {'a', 0xE2}, {'e', 0xEA}, {'i', 0xEE}, {'o', 0xF4}, {'u', 0xFB}};
    static constexpr Pair kTilde[] = {{'A', 0xC3}, {'N', 0xD1}, {'O', 0xD5}, {'a', 0xE3}, {'n', 0xF1}, {'o', 0xF5}};
    static constexpr Pair kUmlaut[] = {{'A', 0xC4}, {'E', 0xCB}, {'I', 0xCF}, {'O', 0xD6}, {'U', 0xDC},
                                       {'Y', 0x9F}, {'a', 0xE4}, {'e', 0xEB}, {'i', 0xEF}, {'o', 0xF6},
                                       {'u', 0xFC}, {'y', 0xFF}};
    auto find = [](const auto& table, unsigned char b) -> unsigned char {
        for (const Pair& p : table)
            if (static_cast<unsigned char>(p.base) == b) return p.out;
        return 0;
    };
    switch (mark) {
    case 0xE6: return base == 's' ? 0x9A : 0x8A;  // hacek
    case 0xEA: return base == 'a' ? 0xE5 : 0xC5;  // ring
    case 0xF0: return base == 'c' ? 0xE7 : 0xC7;  // cedilla
    default: break;
    }
    if (base == 0xB8) base = 'i';  // ANSEL's dotless i under a mark
    switch (mark) {
    case 0xE1: return find(kGrave, base);
    case 0xE2: return find(kAcute, base);
    case 0xE3: return find(kCircumflex, base);
    case 0xE4: return find(kTilde, base);
    case 0xE8: return find(kUmlaut, base);
    default: return 0;
    }
}

bool IsAnselMark(unsigned char c)
{
    return c == 0xE1 || c == 0xE2 || c == 0xE3 || c == 0xE4 || c == 0xE8 || c == 0xE6 || c == 0xEA || c == 0xF0;
}

unsigned char AnselSingle(unsigned char c)
{
    switch (c) {
    case 0xA2: return 0xD8; case 0xA3: return 0xD0; case 0xA4: return 0xDE; case 0xA5: return 0xC6;
    case 0xA6: return 0x8C; case 0xA8: return 0xB7; case 0xAB: return 0xB1; case 0xB2: return 0xF8;
    case 0xB4: return 0xFE; case 0xB5: return 0xE6; case 0xB6: return 0x9C; case 0xB9: return 0xA3;
    case 0xC0: return 0xB0; case 0xC3: return 0xA9; case 0xC5: return 0xBF; case 0xC6: return 0xA1;
    case 0xCF: return 0xDF;
    default: return c;
    }
}

} // namespace

std::string DecodeAnsel(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c == 0) break;
        if (c < 0xA2) { out += static_cast<char>(c); continue; }
        if (IsAnselMark(c)) {
            if (i + 1 >= n || text[i + 1] == '\0') {
                // a mark with no letter after it stays as it is
                out += static_cast<char>(c);
                break;
            }
            unsigned char combined = CombineAnsel(c, static_cast<unsigned char>(text[i + 1]));
            out += static_cast<char>(combined ? combined : c);
            ++i;
            continue;
        }
        out += static_cast<char>(AnselSingle(c));
    }
    return out;
}

std::string DecodeUtf8(std::string_view text)
{
    // The classic UTF-8 length and offset tables: the lead byte alone decides.
    static constexpr std::uint32_t kOffsets[6] = {0x00000000u, 0x00003080u, 0x000E2080u,
                                                  0x03C82080u, 0xFA082080u, 0x82082080u};
    std::string out;
    out.reserve(text.size());
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) { out += static_cast<char>(c); ++i; continue; }
        std::size_t extra = c < 0xC0 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : c < 0xF8 ? 3 : c < 0xFC ? 4 : 5;
        if (extra > n - i - 1) {
            // the sequence is cut by the end of the value
            out += '?';
            break;
        }
        std::uint32_t v = 0;
        for (std::size_t k = 0; k <= extra; ++k) {
            v = (v << 6) + static_cast<unsigned char>(text[i + k]);
        }
        v -= kOffsets[extra];
        i += extra + 1;
        // Values above the Basic Multilingual Plane become a surrogate pair,
        // which the code page cannot hold: one '?', as for any unmapped character.
        out += v <= 0xFFFF ? UnicodeToWindows1252(v) : '?';
    }
    return out;
}

} // namespace kinloom
