#pragma once
// The PAF reader's collection: what the PAF 3, 4 and 5 layouts share. The
// constructor maps the database read-only; Load checks the file's structure
// (header, group maps, type counts), walks the chains of deleted records and
// numbers the live individuals; every record is then decoded on demand, in
// place, by the WPAF... record classes, which reach the file through the
// offset operations below.
//
// Ownership: the collection owns the mapping, the RIN tables and the block
// lists. Record objects point into the mapping and must not outlive the
// collection; texts are copies.
//
// Hostile files: every number read from the file that steers a later read
// (offset, count, record number, chain link) is checked where it is read.
// An offset operation answers 0 unless the whole record lies inside the file;
// chains end at 0, -1, an unlocatable record, an out-of-range number or a
// repeat. Header counts are bounded by the groups and blocks the file really
// has; a file whose structure cannot be read fails to load with one message.
#include "model/ValueArrays.h"
#include "model/ABSCollection.h"
#include "paf/PAFBlockArray.h"
#include "paf/PAFLayout.h"
#include "paf/PAFMMF.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// What a step of the load makes of the file: carry on, leave one record out,
// or give up on the whole file (which Load turns into the one message).
enum class WPAFOutcome { Ok, SkipRecord, StopFile };

class WPAFCollection : public WABSCollection {
public:
    ~WPAFCollection() override;

    // The collection for a layout version (300, 400, 500), constructed but not
    // loaded; none for any other version. Throws WError when the file cannot
    // be mapped.
    static std::unique_ptr<WPAFCollection> Create(const std::string& path, int version, WModelOptions options = {});

    // ---- the collection interface ----
    // Loads a second copy of the collection when this one is not loaded.
    int CountIndividualRecords() const override;
    std::string GetFileSizeText() const override;
    std::string GetFileDateText() const override;
    bool HasFileChanged() const override { return File && File->HasChangedOnDisk(); }
    // None for an index outside 1..GetIndividualCount or a record that cannot be located.
    std::unique_ptr<WABSIndividual> GetIndividual(int ind) const override;
    // The family index is the MRIN; none outside 1..GetMarriageCount or when
    // the record cannot be located.
    std::unique_ptr<WABSMarriage> GetMarriage(int fam) const override;
    std::unique_ptr<WABSSubmitter> GetSubmitter() const override;
    std::unique_ptr<WABSNote> GetNote(int n) const override;
    std::unique_ptr<WABSSource> GetSource(int n) const override;
    std::unique_ptr<WABSRepo> GetRepo(int n) const override;
    int GetIndividualCount() const override;
    int GetMarriageCount() const override { return MarriageCount; }
    int GetNoteCount() const override { return NoteCount; }
    int GetSourceCount() const override { return SourceCount; }
    std::string GetHeaderText() const override { return {}; }
    std::string GetDatabaseInfo() const override { return "N/A/"; }
    // The RIN of live individual ind; 0 outside 1..count.
    int IndexToRIN(int ind) const override;
    // The index of a RIN; 0 for a deleted RIN or one outside 1..highest RIN.
    int RINToIndex(int rin) const override;
    // Throws WError(GetInvalidFileMessage()) when the file's structure cannot
    // be read; false when the sink cancels.
    bool Load(WProgressSink& progress) override;
    // The text as a decimal RIN; 0 for anything else or a deleted RIN.
    int FindIndividual(std::string_view idText) const override;

    // ---- for the PAF record classes ----
    int GetVersion() const { return Version; }
    // "PAF 3", "PAF 4" or "PAF 5": the database layout.
    std::string GetFormatName() const override { return "PAF " + std::to_string(Version / 100); }
    bool IsLoaded() const { return Loaded; }
    const WPAFMMF& GetFile() const { return *File; }
    const paf::WPAFLayout& Layout() const { return Version == 500 ? paf::kLayout5 : paf::kLayout34; }
    paf::WPAFShape Shape(int type) const { return paf::PAFShape(Version, type); }
    // "Invalid PAF 3 File", "Invalid PAF 4 File" or "Invalid PAF 5 File".
    std::string GetInvalidFileMessage() const;
    // The header (start of the mapping); nullptr before Load.
    const unsigned char* GetHeader() const { return Header; }
    int GetHighestRIN() const { return HighestRIN; }
    int GetDeletedIndividualCount() const { return DeletedIndividualCount; }
    int GetDeletedMarriageCount() const { return DeletedMarriageCount; }

    // File offset of record n of a type; 0 for n <= 0, before Load, or when
    // the record cannot be located or does not lie wholly inside the file.
    std::uint64_t LocateRecord(int n, int type) const;
    std::uint64_t GetIndividualOffset(int rin) const { return LocateRecord(rin, paf::kTypeIndividual); }
    std::uint64_t GetMarriageOffset(int mrin) const { return LocateRecord(mrin, paf::kTypeMarriage); }
    std::uint64_t GetNoteOffset(int n) const { return LocateRecord(n, paf::kTypeNotePiece); }
    std::uint64_t GetNoteContinuationOffset(int n) const { return GetNoteOffset(n); }
    std::uint64_t GetChildLinkOffset(int n) const { return LocateRecord(n, paf::kTypeChildLink); }
    std::uint64_t GetSpouseMarriageOffset(int mrin) const { return GetMarriageOffset(mrin); }
    std::uint64_t GetIndividualOffsetByIndex(int ind) const { return GetIndividualOffset(IndexToRIN(ind)); }
    std::uint64_t GetSourceOffset(int n) const { return LocateRecord(n, paf::kTypeSource); }
    std::uint64_t GetRepoOffset(int n) const { return LocateRecord(n, paf::kTypeRepo); }
    std::uint64_t GetCitationOffset(int n) const { return LocateRecord(n, paf::kTypeCitation); }
    std::uint64_t GetOtherEventOffset(int n) const { return LocateRecord(n, paf::kTypeOtherEvent); }
    std::uint64_t GetEventTypeOffset(int n) const { return LocateRecord(n, paf::kTypeEventType); }
    // The record at an offset from the operations above: the whole record of
    // the type, or nullptr for offset 0.
    const unsigned char* RecordAt(std::uint64_t offset, int type) const;
    // Record n of a type, located and checked; nullptr when it cannot be located.
    const unsigned char* FindRecord(int n, int type) const { return RecordAt(LocateRecord(n, type), type); }
    // Walks a citation chain from its first link: the record numbers of the
    // citations in chain order, at most kMaxCitations. Returns their number.
    int CollectCitations(std::uint32_t first, std::vector<int>& list) const;
    // Chains can be shared between records, so a damaged file could make
    // every record walk one endless chain: walks stop at a length no sound
    // record comes near, which keeps whole-file work linear in the file.
    static constexpr std::size_t kMaxCitations = 1000;

    // The text of a plain text record at a text link (from byte 13 up to the
    // first zero, at most 256 bytes); empty for a dead link or one outside the file.
    std::string_view GetText(std::uint32_t link) const;
    // A live MRIN in 1..GetMarriageCount, else 0.
    int CheckMarriage(std::uint32_t link) const;

protected:
    WPAFCollection(const std::string& path, int version, WModelOptions options);

    // Reads the layout's header and structure into the fields below (group
    // maps, type counts, the counts bounded by the blocks present).
    virtual WPAFOutcome ReadStructure() = 0;
    // Record location for PAF 3 (map scan) differs from PAF 4/5 (block lists).
    virtual std::uint64_t LocateInGroups(int n, int type, paf::WPAFShape shape) const;
    // The version's record objects over a located record.
    virtual std::unique_ptr<WABSIndividual> MakeIndividual(std::uint64_t offset, int rin) const = 0;
    virtual std::unique_ptr<WABSMarriage> MakeMarriage(std::uint64_t offset, int mrin) const = 0;
    virtual std::unique_ptr<WABSSource> MakeSource(int n) const = 0;
    virtual std::unique_ptr<WABSRepo> MakeRepo(int n) const = 0;
    virtual std::unique_ptr<WABSSubmitter> MakeSubmitter() const = 0;

    // Shared pieces of ReadStructure.
    // PAF 4/5: block lists of `groups` groups whose maps start at the base.
    WPAFOutcome BuildBlockLists(std::uint32_t groups, int maxGroups, int types);
    // Records of a type that lie inside the file, by the block lists (PAF 4/5)
    // or the maps (PAF 3).
    virtual std::int64_t RecordsPresent(int type) const;
    // Sets the counts from the header values: a highest RIN beyond the
    // individual slots present stops the file; the other counts are cut to
    // the slots present.
    WPAFOutcome SetCounts(std::uint32_t highestRIN, std::uint32_t marriages, std::uint32_t notes,
                          std::uint32_t sources, std::uint32_t firstDeletedRIN, std::uint32_t firstDeletedMRIN);
    // Groups whose whole map lies inside the file (at most maxGroups).
    int GroupsPresent(int maxGroups) const;

    std::unique_ptr<WPAFMMF> File;
    int Version = 0;
    std::uint64_t Base = 0;
    bool Loaded = false;
    const unsigned char* Header = nullptr;
    int HighestRIN = 0;
    int MarriageCount = 0;
    int NoteCount = 0;
    int SourceCount = 0;
    std::uint32_t FirstDeletedRIN = 0;
    std::uint32_t FirstDeletedMRIN = 0;
    int DeletedIndividualCount = 0;
    int DeletedMarriageCount = 0;
    std::unique_ptr<WIntArray> RINByIndex;
    std::unique_ptr<WIntArray> IndexByRIN;
    // PAF 4 and 5: type counts per group and type (row stride TypeStride), block lists.
    std::vector<std::uint16_t> TypeCounts;
    int TypeStride = 0;
    int TypeRows = 0;
    std::unique_ptr<WPAFBlockArray> BlockLists;

private:
    void ResetTables();
    bool BuildRINIndex(WProgressSink& progress);
};

} // namespace kinloom
