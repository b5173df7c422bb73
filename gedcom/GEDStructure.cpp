/*
 * Finds tags and values inside a line and walks the lines below a structure. The walk keeps the
 * last returned line as its position and compares each following level with the parent's.
 */
#include "gedcom/GEDStructure.h"

namespace kinloom {

const char* TagStartOf(const char* line, const char* end)
{
    if (!line) return end;
    std::string_view tag = GetTag(line, end);
    return tag.data() ? tag.data() : LineEnd(line, end);
}

const char* ValueAfterTagOf(const char* line, const char* end)
{
    if (!line) return end;
    std::string_view tag = GetTag(line, end);
    if (!tag.data()) return LineEnd(line, end);
    return SkipSpaces(tag.data() + tag.size(), end);
}

std::string_view RecordLevelTag(const char* line, const char* end)
{
    // The tests run in this order so that line[1] is read only once both positions are known to
    // lie before the line's end.
    if (!line || IsLineBreakAt(line, end) || IsLineBreakAt(line + 1, end) || line[1] != ' ') return {};
    const char* p = line + 2;
    std::size_t n = 0;
    while (n < 4 && !IsLineBreakAt(p + n, end) && p[n] != ' ') ++n;
    return std::string_view(p, n);
}

WGEDChildWalk::WGEDChildWalk(const char* line, const char* end)
    : line_(line), end_(end), parentLevel_(line ? GetLevel(line, end) : 0)
{
    done_ = line == nullptr;
}

const char* WGEDChildWalk::Next()
{
    if (done_) return nullptr;
    const char* next = NextLine(line_, end_, true);
    if (!next || *next == '0') {
        done_ = true;
        return nullptr;
    }
    int level = GetLevel(next, end_);
    // Below a level 1 line, levels 2 and 3 are returned and the next level 1 ends the walk for
    // good through done_.
    if (level <= parentLevel_) {
        done_ = true;
        return nullptr;
    }
    line_ = next;
    level_ = level;
    return next;
}

} // namespace kinloom
