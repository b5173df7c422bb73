#include "gedcom/GEDNote.h"

#include "gedcom/GEDCollection.h"
#include "gedcom/GEDStructure.h"

namespace kinloom {

namespace {

void AddContinuedText(const WGEDCollection& owner, WABSNote& note, const char* value)
{
    for (const std::string& line : ReadContinuedText(value, owner.TextEnd())) note.AddLine(owner.ConvertText(line));
}

} // namespace

WGEDNote::WGEDNote(const WGEDCollection& owner, int n) : Index(n)
{
    Fill(owner, owner.GetNoteRecord(n));
}

WGEDNote::WGEDNote(const WGEDCollection& owner, const char* record)
{
    Fill(owner, record);
}

void WGEDNote::Fill(const WGEDCollection& owner, const char* record)
{
    if (!record) return;
    const char* end = owner.TextEnd();
    // 0 @N1@ NOTE text
    const char* value = ValueAfterTagOf(record, end);
    if (GetLineValueView(value, end).empty()) {
        // The text may start on the next line ("1 CONT ..."); a record that is
        // the file's last line, or is followed by the next record, is empty.
        const char* next = NextRecordLine(record, end);
        if (!next) return;
        value = ValueAfterTagOf(next, end);
    }
    AddContinuedText(owner, *this, value);
}

std::unique_ptr<WABSNote> MakeNote(const WGEDCollection& owner, const char* noteLine)
{
    return MakeNote(owner, noteLine, true);
}

std::unique_ptr<WABSNote> MakeNote(const WGEDCollection& owner, const char* noteLine, bool passSiblingNotes)
{
    if (!noteLine) return nullptr;
    const char* end = owner.TextEnd();
    std::unique_ptr<WABSNote> note;
    // n NOTE @<XREF:NOTE>@  |  n NOTE <SUBMITTER_TEXT> +1 [CONC|CONT]
    std::string_view xref = GetValueXref(noteLine, end);
    if (!xref.empty()) {
        const int n = owner.FindNote(xref);
        if (n == 0) return nullptr;
        note = owner.GetNote(n);
        if (!note) return nullptr;
    } else {
        note = std::make_unique<WABSNote>();
        AddContinuedText(owner, *note, ValueAfterTag(noteLine, end));
    }
    AddSubNotes(owner, *note, noteLine, passSiblingNotes);
    return note;
}

void AddSubNotes(const WGEDCollection& owner, WABSNote& note, const char* noteLine, bool passSiblingNotes)
{
    if (!noteLine) return;
    const char* end = owner.TextEnd();
    // NOTE lines one level below add their own text; NOTE lines at this level
    // are passed over, anything else at this level or above ends the note.
    const int level = GetLevel(noteLine, end);
    for (const char* line = NextRecordLine(noteLine, end); line; line = NextRecordLine(line, end)) {
        const int lineLevel = GetLevel(line, end);
        if (lineLevel < level) break;
        const bool isNote = GetTag(line, end) == "NOTE";
        if (lineLevel == level) {
            if (!isNote || !passSiblingNotes) break;
            continue;
        }
        if (lineLevel == level + 1 && isNote) AddContinuedText(owner, note, ValueAfterTag(line, end));
    }
}

} // namespace kinloom
