#pragma once
// The GEDCOM reader's collection. The constructor maps the file read-only;
// Load indexes its level-0 records into one offset table and one
// cross-reference table per record kind and builds the family links; every
// record is then decoded on demand from the mapping by the WGED... record
// classes, which reach the file and the tables through the accessors below.
//
// Ownership: the collection owns the mapping, the single-blank copy of a file
// of loose line shape, and every table. Pointers into the text read (record
// lines, values) and summary pointers are valid while the collection lives;
// record objects must not outlive it. Texts are copies.
//
// Loading is one pass over the file: level-0 lines start records (and fill
// the cross-reference tables), and the level-1 FAMC/FAMS lines of individuals
// and HUSB/WIFE/CHIL lines of families are noted on the way. After the pass
// the noted links are resolved in record order, which gives exactly the links
// of walking every individual and then every family record.
#include "fileaccess/MMF.h"
#include "gedcom/GEDIndIndex.h"
#include "gedcom/GEDLine.h"
#include "gedcom/IndLinks.h"
#include "gedcom/XREFIndex.h"
#include "model/FamLinks.h"
#include "model/ValueArrays.h"
#include "model/ABSCollection.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// Table numbers of the record kinds.
enum WGEDTable : int {
    kTableIndividual = 1,  // INDI
    kTableFamily = 2,      // FAM (any tag beginning with "F")
    kTableNote = 3,        // NOTE
    kTableSource = 4,      // SOUR
    kTableOther = 5,       // SUBM and every other tag
    kTableSubmission = 6,  // SUBN
    kTableRepo = 7,        // REPO
    kTableObject = 8,      // OBJE
    kTableCount = 8
};

// The table number of a ClassifyRecord kind; 0 for kGEDKindNone.
int TableOfKind(int kind);

class WGEDCollection : public WABSCollection {
public:
    // Maps the file; throws WError with the file-access message when it
    // cannot be opened or mapped (missing, empty, unreadable).
    explicit WGEDCollection(const std::string& path, WModelOptions options = {});
    ~WGEDCollection() override;

    // ---- the collection interface ----
    int CountIndividualRecords() const override;
    std::string GetFileSizeText() const override;
    std::string GetFileDateText() const override;
    bool SortMarriages(WProgressSink& progress = SilentProgress()) override;
    bool HasFileChanged() const override { return Text->HasChangedOnDisk(); }
    std::unique_ptr<WABSIndividual> GetIndividual(int ind) const override;
    // Throws "Error: In valid index value = %d" for fam above the family count.
    std::unique_ptr<WABSMarriage> GetMarriage(int fam) const override;
    std::unique_ptr<WABSSubmitter> GetSubmitter() const override;
    std::unique_ptr<WABSNote> GetNote(int n) const override;
    std::unique_ptr<WABSSource> GetSource(int n) const override;
    std::unique_ptr<WABSRepo> GetRepo(int n) const override;
    int GetIndividualCount() const override;
    int GetMarriageCount() const override;
    int GetNoteCount() const override;
    int GetSourceCount() const override;
    std::vector<GenHeaderRec> GetHeaderInfo() const override;
    std::string GetHeaderText() const override;
    std::string GetDatabaseInfo() const override;
    // Indexes the file (Tick every 50 records, then between records while the
    // links are resolved); false as soon as the sink reports Cancel. Throws
    // WError("The file changed while it was being read") when the file was
    // cut short on disk during the load.
    bool Load(WProgressSink& progress) override;
    int FindIndividual(std::string_view xref) const override;
    int FindMarriage(std::string_view xref) const override;
    int FindNote(std::string_view xref) const override;
    int FindSource(std::string_view xref) const override;
    int FindRepo(std::string_view xref) const override;

    // ---- for the GEDCOM record classes ----
    // The text read: every line pointer lies in [TextBegin(), TextEnd()). It
    // is the mapping itself, or, for a file whose lines put more than one
    // blank or a tab around the level, identifier and tag, the collection's
    // own copy of it in the single-blank shape (TightenLines).
    const WTextMMF& GetText() const { return *Text; }
    const char* TextBegin() const { return Base; }
    const char* TextEnd() const { return End; }
    // True when the file was read through a single-blank copy.
    bool HasTightenedText() const { return !Tightened.empty(); }
    bool HasUnixLineBreaks() const { return Text->HasUnixLineBreaks(); }
    bool IsLoaded() const { return Loaded; }

    // The header's first line; nullptr before Load or when the file has none.
    const char* GetHeaderLine() const { return HeaderLine; }

    // Record counts and offsets per table number (1..8). GetRecordOffset and
    // GetRecordLine throw "Error: In valid index value = %d" outside 1..count.
    int GetRecordCount(int table) const;
    std::int64_t GetRecordOffset(int table, int n) const;
    const char* GetRecordLine(int table, int n) const;
    // Shorthands of GetRecordLine for the usual tables.
    const char* GetIndividualRecord(int ind) const { return GetRecordLine(kTableIndividual, ind); }
    const char* GetFamilyRecord(int fam) const { return GetRecordLine(kTableFamily, fam); }
    const char* GetNoteRecord(int n) const { return GetRecordLine(kTableNote, n); }
    const char* GetSourceRecord(int n) const { return GetRecordLine(kTableSource, n); }
    const char* GetRepoRecord(int n) const { return GetRecordLine(kTableRepo, n); }
    // Index of the record with this cross-reference in a table; 0 when none
    // (also for an empty text, a table outside 1..8, or before Load).
    int FindXref(int table, std::string_view xref) const;
    // The cross-reference of record n of a table; empty outside 1..count.
    std::string_view GetXrefText(int table, int n) const;
    std::string GetFamilyIdText(int fam) const override { return std::string(GetXrefText(kTableFamily, fam)); }

    // The individual summaries (throws the index error outside 1..count).
    WGEDIndIndex& GetIndIndex() const { return *IndIndex; }
    WGEDIndSummary* GetSummary(int ind) const { return IndIndex->GetSummary(ind); }
    // A cached summary line as a pointer into the mapping; nullptr when none.
    const char* GetSummaryLine(int ind, WGEDSummaryLine which) const;
    // Caches line (nullptr clears) for the individual.
    void SetSummaryLine(int ind, WGEDSummaryLine which, const char* line) const;

    // Link tables; never null after the constructor.
    WIndLinks* GetIndividualLinks() const { return IndividualLinks.get(); }
    WFamLinks* GetFamilyLinks() const { return FamilyLinks.get(); }

    // The kCharSet... code of the header's first level-1 CHAR line;
    // kCharSetNone without one or for a name not known.
    int DetectCharSet() const;
    // Texts of the file in UTF-8, decoded by the collection's character set.
    // A value, with "@@" read as one "@":
    std::string ConvertText(std::string_view text) const;
    // a record's whole text, as the file spells it:
    std::string ConvertRawText(std::string_view text) const;

    // Bytes of index memory held beyond the mapping (tables, links and the
    // single-blank copy of a loose file).
    std::size_t IndexMemoryBytes() const;

private:
    void ClearTables();
    // With checkShape, stops and sets loose at the first line of a shape the
    // fixed-offset tests do not read.
    bool BuildIndex(WProgressSink& progress, bool checkShape, bool& loose);
    bool BuildLinks(WProgressSink& progress);
    const char* FindHeader() const;

    std::unique_ptr<WTextMMF> Text;
    std::string Tightened;  // the single-blank copy; empty for a file of the usual shape
    const char* Base = nullptr;
    const char* End = nullptr;
    const char* HeaderLine = nullptr;
    bool Loaded = false;

    std::unique_ptr<WGEDIndIndex> IndIndex;                       // table 1
    std::array<std::unique_ptr<WOffsetIndex>, kTableCount + 1> Offsets;  // tables 2..8
    std::array<WXREFIndex, kTableCount + 1> Xrefs;                 // tables 1..8
    std::unique_ptr<WIndLinks> IndividualLinks;
    std::unique_ptr<WFamLinks> FamilyLinks;

    // Link lines noted during the index scan, as file offsets in file order;
    // kept only until the links are built.
    WLargeVector<std::uint64_t> IndividualLinkLines;
    WLargeVector<std::uint64_t> FamilyLinkLines;
};

} // namespace kinloom
