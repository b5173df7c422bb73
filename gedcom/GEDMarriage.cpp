#include "gedcom/GEDMarriage.h"

#include "gedcom/GEDCitation.h"
#include "gedcom/GEDCollection.h"
#include "gedcom/GEDLDSEvent.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDStructure.h"
#include "text/Error.h"

namespace kinloom {

WGEDMarriage::WGEDMarriage(const WGEDCollection& owner, int fam)
    : WABSMarriage(owner), Owner(owner), Record(owner.GetFamilyRecord(fam))  // the index error outside the table
{
    if (!Record) throw WError(FormatMessage("Error getting pointer to individual %d", fam));
    Index = fam;
    ChildCount = Owner.GetFamilyLinks()->GetChildCount(fam);
}

void WGEDMarriage::ScanRecord() const
{
    // On first need only: a family of 100,000 children has as many CHIL
    // lines, and a column that asks each child for its father must not read
    // them all once per child.
    if (Scanned) return;
    Scanned = true;
    // Every line of the record at any level, so citations under MARR count for the family.
    const char* end = Owner.TextEnd();
    for (const char* line = NextRecordLine(Record, end); line; line = NextRecordLine(line, end)) {
        std::string_view tag = GetTag(line, end);
        if (tag == "SLGS") SealingLine = line;
        else if (tag == "MARR") { if (!MarriageLine) MarriageLine = line; }
        else if (tag == "SOUR") AddCitationLine(Citations, line);
        else if (tag == "NOTE") { if (!NoteLine) NoteLine = line; }
    }
}

void WGEDMarriage::LoadMarriageDate()
{
    if (DateLoaded) return;
    DateLoaded = true;
    ScanRecord();
    if (!MarriageLine) return;
    // +1 MARR +2 DATE <DATE_VALUE>: the DATE among MARR's direct children,
    // the last one winning as for an individual's events. Writers put TYPE,
    // _UID, RIN or PLAC before it.
    const char* end = Owner.TextEnd();
    const char* dateLine = nullptr;
    WGEDChildWalk walk(MarriageLine, end);
    while (const char* line = walk.Next()) {
        if (walk.IsDirectChild() && GetTag(line, end) == "DATE") dateLine = line;
    }
    if (dateLine)
        MarriageDate = std::make_unique<WDate>(Owner.ConvertText(GetLineValueView(ValueAfterTagOf(dateLine, end), end)),
                                               *Options().Clock);
}

int WGEDMarriage::GetHusband() { return Owner.GetFamilyLinks()->GetHusband(Index); }

int WGEDMarriage::GetWife() { return Owner.GetFamilyLinks()->GetWife(Index); }

int WGEDMarriage::GetChild(int n) { return Owner.GetFamilyLinks()->GetChild(Index, n); }

int WGEDMarriage::GetSpouseCount() { return (GetHusband() != 0 ? 1 : 0) + (GetWife() != 0 ? 1 : 0); }

void WGEDMarriage::SortChildren() { Owner.GetFamilyLinks()->SortChildren(Index, &Options()); }

bool WGEDMarriage::HasSealing()
{
    ScanRecord();
    return SealingLine != nullptr;
}

std::unique_ptr<WABSLDSEvent> WGEDMarriage::GetSealing()
{
    ScanRecord();
    if (!SealingLine) return nullptr;
    return std::make_unique<WGEDLDSEvent>(Owner, SealingLine);
}

std::string WGEDMarriage::GetMarriagePlaceText()
{
    ScanRecord();
    if (!MarriageLine) return {};
    return Owner.ConvertText(GetSubPlaceText(MarriageLine, Owner.TextEnd()));
}

std::string WGEDMarriage::GetRecordText()
{
    return Owner.ConvertRawText(kinloom::GetRecordText(Record, Owner.TextEnd()));
}

int WGEDMarriage::GetCitationCount()
{
    ScanRecord();
    CitationCount = static_cast<int>(Citations.size());
    return CitationCount;
}

std::unique_ptr<WABSCitation> WGEDMarriage::GetCitation(int n)
{
    ScanRecord();
    if (n < 1 || n > static_cast<int>(Citations.size())) return nullptr;
    return std::make_unique<WGEDCitation>(Owner, Citations[n - 1]);
}

std::unique_ptr<WABSNote> WGEDMarriage::GetNote()
{
    ScanRecord();
    return MakeNote(Owner, NoteLine);
}

} // namespace kinloom
