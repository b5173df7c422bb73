#pragma once
// Walking the lines of one GEDCOM structure (a record, an event, a name, a
// citation) in the mapping. The GEDCOM record classes locate their lines with
// these and cut values out only when asked for.
//
// Every pointer handed out points into the collection's mapping and is valid
// while the collection lives; the walks stop at the end of the mapping, so a
// structure on the file's last line (without a line break) ends cleanly.
#include "gedcom/GEDLine.h"

#include <string_view>
#include <vector>

namespace kinloom {

// Source citations kept per owner (record, name, event, place); further SOUR
// lines of the same owner are ignored, as the views number them in two digits.
inline constexpr int kGEDMaxCitations = 99;

// The next line of the record after line: nullptr at the record's end (the
// next line beginning with '0') or at the end of the mapping.
inline const char* NextRecordLine(const char* line, const char* end)
{
    const char* next = NextLine(line, end, true);
    return (next && *next != '0') ? next : nullptr;
}

// The value position after the tag of a line of any shape, also when the line
// carries its own cross-reference ("0 @N1@ NOTE text" gives "text"). At the
// line break when there is no value; never in the next line.
const char* ValueAfterTagOf(const char* line, const char* end);

// The tag position of a line ("QUAL ..." of "2 QUAL ..."); at the line break
// when the line has no tag.
const char* TagStartOf(const char* line, const char* end);

// The tag of a record-level line as the fixed-offset tests read it: the
// characters at offset 2 up to a space or the line break, at most four
// ("1 OCCUPATION" reads as OCCU, as HasTag would match it). Empty when the
// tag does not start at offset 2 (a longer level or a second space).
std::string_view RecordLevelTag(const char* line, const char* end);

// The lines below a structure line: every following line whose level is
// deeper than the structure's, up to the first line at its level or above (or
// a line beginning with '0', or the end of the mapping). A line without a
// number in front reads as level 0 and ends the walk.
class WGEDChildWalk {
public:
    WGEDChildWalk(const char* line, const char* end);
    // The next line below the structure; nullptr once the structure ends.
    const char* Next();
    // Level of the line Next returned last.
    int Level() const { return level_; }
    // That line is a direct child (one level below the structure line).
    bool IsDirectChild() const { return level_ == parentLevel_ + 1; }
    int ParentLevel() const { return parentLevel_; }

private:
    const char* line_;
    const char* end_;
    int parentLevel_;
    int level_ = 0;
    bool done_ = false;
};

// Adds line to a citation list unless the list is full.
inline void AddCitationLine(std::vector<const char*>& lines, const char* line)
{
    if (static_cast<int>(lines.size()) < kGEDMaxCitations) lines.push_back(line);
}

} // namespace kinloom
