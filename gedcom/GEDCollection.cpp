#include "gedcom/GEDCollection.h"

#include "gedcom/GEDIndividual.h"
#include "gedcom/GEDMarriage.h"
#include "gedcom/GEDNote.h"
#include "gedcom/GEDRepo.h"
#include "gedcom/GEDSource.h"
#include "gedcom/GEDSubmitter.h"
#include "text/Error.h"

#include <algorithm>
#include <climits>

// Loading is in GEDCollectionLoad.cpp, the file and its header in
// GEDCollectionHeader.cpp.
namespace kinloom {

namespace {

int ClampCapacity(std::int64_t n)
{
    return static_cast<int>(std::min<std::int64_t>(n, INT_MAX / 2));
}

} // namespace

int TableOfKind(int kind)
{
    switch (kind) {
    case kGEDKindIndividual: return kTableIndividual;
    case kGEDKindFamily: return kTableFamily;
    case kGEDKindNote: return kTableNote;
    case kGEDKindSource: return kTableSource;
    case kGEDKindOther: return kTableOther;
    case kGEDKindSubmission: return kTableSubmission;
    case kGEDKindRepo: return kTableRepo;
    case kGEDKindObject: return kTableObject;
    default: return 0;
    }
}

WGEDCollection::WGEDCollection(const std::string& path, WModelOptions options)
    : WABSCollection(path, options),
      Text(std::make_unique<WTextMMF>(path))
{
    FileType = kFileTypeGEDCOM;
    Base = Text->TextStart();
    End = Text->TextEnd();
    ClearTables();
}

WGEDCollection::~WGEDCollection() = default;

void WGEDCollection::ClearTables()
{
    const std::int64_t size = Text->GetSize();
    const int cap1 = ClampCapacity(std::max<std::int64_t>(size / 150, 1024));
    const int cap2 = ClampCapacity(std::max<std::int64_t>(size / 400, 1024));
    HeaderLine = nullptr;
    Loaded = false;
    IndIndex = std::make_unique<WGEDIndIndex>(cap1);
    for (int t = kTableFamily; t <= kTableCount; ++t)
        Offsets[t] = std::make_unique<WOffsetIndex>(t == kTableFamily ? cap2 : 0);
    for (int t = kTableIndividual; t <= kTableCount; ++t)
        Xrefs[t].Reset(Base, TextEnd(), t == kTableIndividual ? cap1 : t == kTableFamily ? cap2 : 0);
    IndividualLinks = std::make_unique<WIndLinks>(0);
    FamilyLinks = std::make_unique<WFamLinks>(0);
    IndividualLinkLines.clear();
    FamilyLinkLines.clear();
}

// ---------------------------------------------------------------- tables

int WGEDCollection::GetRecordCount(int table) const
{
    if (table == kTableIndividual) return IndIndex->GetCount();
    if (table < kTableFamily || table > kTableCount) return 0;
    return Offsets[table]->GetCount();
}

std::int64_t WGEDCollection::GetRecordOffset(int table, int n) const
{
    if (table == kTableIndividual) return IndIndex->GetOffset(n);
    if (table < kTableFamily || table > kTableCount) throw WError(FormatMessage(kIndexErrorMessage, n));
    return Offsets[table]->GetOffset(n);
}

const char* WGEDCollection::GetRecordLine(int table, int n) const
{
    const std::int64_t offset = GetRecordOffset(table, n);
    if (offset < 0 || offset >= End - Base) throw WError(FormatMessage(kIndexErrorMessage, n));
    return Base + offset;
}

int WGEDCollection::FindXref(int table, std::string_view xref) const
{
    if (table < kTableIndividual || table > kTableCount || xref.empty()) return 0;
    return Xrefs[table].Lookup(xref);
}

std::string_view WGEDCollection::GetXrefText(int table, int n) const
{
    if (table < kTableIndividual || table > kTableCount) return {};
    return Xrefs[table].GetXref(n);
}

const char* WGEDCollection::GetSummaryLine(int ind, WGEDSummaryLine which) const
{
    if (!IndIndex->IsValidIndex(ind)) return nullptr;
    const std::int64_t relative = IndIndex->GetLineOffset(ind, which);
    if (relative <= 0) return nullptr;
    const std::int64_t offset = IndIndex->GetOffset(ind) + relative;
    if (offset >= End - Base) return nullptr;
    return Base + offset;
}

void WGEDCollection::SetSummaryLine(int ind, WGEDSummaryLine which, const char* line) const
{
    if (!IndIndex->IsValidIndex(ind)) return;
    std::int64_t relative = 0;
    if (line && line >= Base && line < TextEnd()) relative = (line - Base) - IndIndex->GetOffset(ind);
    IndIndex->SetLineOffset(ind, which, relative > 0 ? relative : 0);
}

std::size_t WGEDCollection::IndexMemoryBytes() const
{
    std::size_t bytes = static_cast<std::size_t>(IndIndex->GetBuffer().GetUsedSize()) + IndIndex->SideTableBytes();
    bytes += Tightened.capacity();  // the single-blank copy of a loose file
    for (int t = kTableFamily; t <= kTableCount; ++t)
        bytes += static_cast<std::size_t>(Offsets[t]->GetBuffer().GetUsedSize());
    for (int t = kTableIndividual; t <= kTableCount; ++t) bytes += Xrefs[t].MemoryBytes();
    bytes += IndividualLinks->MemoryBytes();
    bytes += static_cast<std::size_t>(FamilyLinks->GetBuffer().GetUsedSize() +
                                      FamilyLinks->GetChildLinks().MemoryBytes());
    return bytes;
}

// ---------------------------------------------------------------- counts and lookups

int WGEDCollection::GetIndividualCount() const { return Xrefs[kTableIndividual].GetCount(); }
int WGEDCollection::GetMarriageCount() const { return Xrefs[kTableFamily].GetCount(); }
int WGEDCollection::GetNoteCount() const { return Xrefs[kTableNote].GetCount(); }
int WGEDCollection::GetSourceCount() const { return Xrefs[kTableSource].GetCount(); }

int WGEDCollection::FindIndividual(std::string_view xref) const { return Loaded ? FindXref(kTableIndividual, xref) : 0; }
int WGEDCollection::FindMarriage(std::string_view xref) const { return Loaded ? FindXref(kTableFamily, xref) : 0; }
int WGEDCollection::FindNote(std::string_view xref) const { return Loaded ? FindXref(kTableNote, xref) : 0; }
int WGEDCollection::FindSource(std::string_view xref) const { return Loaded ? FindXref(kTableSource, xref) : 0; }
int WGEDCollection::FindRepo(std::string_view xref) const { return Loaded ? FindXref(kTableRepo, xref) : 0; }

// ---------------------------------------------------------------- records

std::unique_ptr<WABSIndividual> WGEDCollection::GetIndividual(int ind) const
{
    if (ind < 1 || ind > GetIndividualCount()) return nullptr;
    return std::make_unique<WGEDIndividual>(*this, ind);
}

std::unique_ptr<WABSMarriage> WGEDCollection::GetMarriage(int fam) const
{
    if (fam < 1) return nullptr;
    return std::make_unique<WGEDMarriage>(*this, fam);
}

std::unique_ptr<WABSSubmitter> WGEDCollection::GetSubmitter() const
{
    if (!HeaderLine) return nullptr;
    const char* const end = TextEnd();
    for (const char* line = NextLine(HeaderLine, end, true); line && *line != '0'; line = NextLine(line, end, true)) {
        if (*line != '1' || !HasTag(line, end, "SUBM")) continue;
        std::string_view xref = GetXref(OffsetInLine(line, end, 6), end);
        if (xref.empty()) continue;
        // Only the first SUBM reference is tried.
        const int n = FindXref(kTableOther, xref);
        if (n == 0) return nullptr;
        return std::make_unique<WGEDSubmitter>(*this, GetRecordLine(kTableOther, n));
    }
    return nullptr;
}

std::unique_ptr<WABSNote> WGEDCollection::GetNote(int n) const
{
    if (n < 1) return nullptr;
    return std::make_unique<WGEDNote>(*this, n);
}

std::unique_ptr<WABSSource> WGEDCollection::GetSource(int n) const
{
    if (n < 1 || GetSourceCount() == 0) return nullptr;
    return std::make_unique<WGEDSource>(*this, n);
}

std::unique_ptr<WABSRepo> WGEDCollection::GetRepo(int n) const
{
    if (n < 1) return nullptr;
    return std::make_unique<WGEDRepo>(*this, n);
}

} // namespace kinloom
