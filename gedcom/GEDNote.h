#pragma once
// GEDCOM notes: a NOTE record (WGEDNote, built by WGEDCollection::GetNote)
// and the notes written on NOTE lines inside other records (MakeNote).
//
// Ownership: a note is a plain list of lines, filled at construction and
// owned by whoever asked for it; it keeps no pointer into the mapping, so it
// may even outlive its collection. Lines are decoded into UTF-8.
#include "model/ABSNote.h"

#include <memory>

namespace kinloom {

class WGEDCollection;

class WGEDNote : public WABSNote {
public:
    // The n-th NOTE record; throws "Error: In valid index value = %d" outside
    // 1..GetNoteCount.
    WGEDNote(const WGEDCollection& owner, int n);
    // The NOTE record whose level-0 line is record.
    WGEDNote(const WGEDCollection& owner, const char* record);

    // Index of the record in the collection's NOTE table (0 when built on a line).
    int GetIndex() const { return Index; }

private:
    void Fill(const WGEDCollection& owner, const char* record);
    int Index = 0;
};

// The note of a NOTE line: the record its cross-reference names (none when the
// file has no such record), or the line's own text with its CONC/CONT lines;
// then the texts of the NOTE lines one level below it are added line by line.
// None for a missing line.
std::unique_ptr<WABSNote> MakeNote(const WGEDCollection& owner, const char* noteLine);
// As MakeNote; with passSiblingNotes false the NOTE lines one level below are
// looked for only up to the next line at the NOTE line's own level, so that
// reading every NOTE of a record one after the other stays linear in its length.
std::unique_ptr<WABSNote> MakeNote(const WGEDCollection& owner, const char* noteLine, bool passSiblingNotes);
// Adds to note the texts of the NOTE lines one level below noteLine (only up
// to the next line at noteLine's own level unless passSiblingNotes).
void AddSubNotes(const WGEDCollection& owner, WABSNote& note, const char* noteLine, bool passSiblingNotes);

} // namespace kinloom
