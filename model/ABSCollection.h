#pragma once
// One loaded genealogy file behind the abstract model. A reader's subclass
// (GEDCOM, PAF) indexes its file in Load and builds record objects on demand;
// the base class answers family navigation, counts, labels and the summary
// text on top of the virtual operations, for every reader alike.
//
// Ownership: the collection owns its file and every index table; it cannot be
// copied. Record objects are never held by the collection: every Get... builds
// a new object the caller owns, and it must not outlive the collection. Texts
// are copies. The display settings (names, places, ages, identifier suffix) and
// the clock for "today" come from the WModelOptions the collection holds.
//
// Indices are 1-based in file order; 0 means none. The base operations answer
// none, 0, false or an empty text for any index outside 1..count and never raise.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "model/ModelOptions.h"
#include "model/Progress.h"

namespace kinloom {

class WABSIndividual;
class WABSLDSEvent;
class WABSMarriage;
class WABSNote;
class WABSRepo;
class WABSSource;
class WABSSubmitter;

// File-type codes.
enum : int { kFileTypeNone = 0, kFileTypeGEDCOM = 1, kFileTypePAF = 2 };
// Character sets of the file's texts (the readers decode them into UTF-8;
// kCharSetNone: not named, each text read as UTF-8 when it is valid UTF-8,
// else as Windows-1252).
enum : int {
    kCharSetNone = 0,
    kCharSetANSEL = 1,
    kCharSetUTF8 = 2,
    kCharSetWindows1252 = 3,
    kCharSetCp437 = 4,
    kCharSetLatin1 = 5,
};

// One row of the file description on the General tab.
struct GenHeaderRec {
    std::string Label;
    std::string Value;
    // Decimal pixel offsets separated by ","; empty for none.
    std::string TabStops;
};

class WABSCollection {
public:
    explicit WABSCollection(std::string fileName, WModelOptions options = {});
    virtual ~WABSCollection();
    WABSCollection(const WABSCollection&) = delete;
    WABSCollection& operator=(const WABSCollection&) = delete;

    // ---- operations every reader supplies (or inherits) ----
    // A quick count of individual records by scanning the file.
    virtual int CountIndividualRecords() const = 0;
    // Writes back the mapped view; nothing for read-only readers.
    virtual void FlushFile();
    // True once the file shrank or vanished on disk under the mapping, so
    // that some of what was read since came out as zeros.
    virtual bool HasFileChanged() const { return false; }
    // The file size in bytes with thousands separators.
    virtual std::string GetFileSizeText() const = 0;
    // Last modification "dd mmm yyyy, h:mm AM/PM"; empty when unreadable.
    virtual std::string GetFileDateText() const = 0;
    // Orders every individual's own families by marriage date, ticking the
    // sink; false when cancelled (the families keep whatever order they had).
    virtual bool SortMarriages(WProgressSink& progress = SilentProgress());
    // None for 0 or an index above GetIndividualCount.
    virtual std::unique_ptr<WABSIndividual> GetIndividual(int ind) const = 0;
    // None for 0.
    virtual std::unique_ptr<WABSMarriage> GetMarriage(int fam) const = 0;
    // The file's submitter; none when it has none.
    virtual std::unique_ptr<WABSSubmitter> GetSubmitter() const = 0;
    virtual std::unique_ptr<WABSNote> GetNote(int n) const = 0;
    // None for 0 or when there are no sources.
    virtual std::unique_ptr<WABSSource> GetSource(int n) const = 0;
    virtual std::unique_ptr<WABSRepo> GetRepo(int n) const = 0;
    virtual int GetIndividualCount() const = 0;
    virtual int GetMarriageCount() const = 0;
    virtual int GetNoteCount() const = 0;
    virtual int GetSourceCount() const = 0;
    // The rows describing the file on the General tab.
    virtual std::vector<GenHeaderRec> GetHeaderInfo() const = 0;
    // The whole header record as text (empty for PAF).
    virtual std::string GetHeaderText() const = 0;
    virtual std::string GetDatabaseInfo() const = 0;
    // The record number shown for an individual (PAF: the RIN); the base gives ind.
    virtual int IndexToRIN(int ind) const;
    // Inverse of IndexToRIN; the base gives rin.
    virtual int RINToIndex(int rin) const;
    // Builds every index table; false when cancelled through the sink or failed.
    virtual bool Load(WProgressSink& progress) = 0;
    // Index for an identifier text (GEDCOM cross-reference without at-signs,
    // PAF decimal RIN); 0 when none.
    virtual int FindIndividual(std::string_view idText) const;
    virtual int FindMarriage(std::string_view xref) const;
    virtual int FindNote(std::string_view xref) const;
    virtual int FindSource(std::string_view xref) const;
    virtual int FindRepo(std::string_view xref) const;
    // The identifier text of a family as FindMarriage reads it (GEDCOM: the
    // cross-reference without at-signs); the base gives the index in decimal.
    virtual std::string GetFamilyIdText(int fam) const;
    // The file's format as users name it: "GEDCOM", "PAF 3", "PAF 4", "PAF 5".
    virtual std::string GetFormatName() const;
    // Relationship label for codes 0..36 ("Father", "Mother-Ado", ...); empty above.
    virtual std::string GetRelationText(int code) const;
    // The child-side label for a parent relationship code 0..18 ("Son-Ado");
    // empty above 18.
    virtual std::string GetChildRelationText(int parentCode, char sex) const;

    // ---- built on the operations above ----
    const std::string& GetFileName() const { return FileName; }
    int GetFileType() const { return FileType; }
    int GetCharSet() const { return CharSet; }
    const WModelOptions& GetOptions() const { return Options; }
    void SetOptions(const WModelOptions& options) { Options = options; }

    // Husband / wife of the first parent family.
    int GetFather(int ind) const;
    int GetMother(int ind) const;
    // In the n-th own family: the husband, or the wife when the husband is ind.
    int GetSpouse(int ind, int n) const;
    // The first family (in a's order) that is an own family of both.
    int GetCommonMarriage(int a, int b) const;
    bool HasChildren(int ind) const;
    int CountChildren(int ind) const;
    int CountSons(int ind) const;
    int CountDaughters(int ind) const;
    // Present husbands and wives over all parent families.
    int CountParents(int ind) const;
    // The n-th own family has a sealing to spouse; any own family when n is
    // outside 1..count.
    bool HasSealing(int ind, int n) const;
    std::unique_ptr<WABSLDSEvent> GetMarriageSealingEvent(int ind, int n) const;
    std::string GetMarriageSealingDateText(int ind, int n) const;
    // The temple or place; "Live" when liveFlag is set and no temple is named.
    std::string GetMarriageSealingPlaceText(int ind, int n, bool liveFlag) const;
    // GetFullName(true) of the individual.
    std::string GetIndividualName(int ind) const;
    std::string GetIndividualDisplayName(int ind) const;
    // Display name + ", " + birth "date, place".
    std::string GetNameAndBirth(int ind) const;
    // Father (kind 1), else mother (2), else the spouse of own family n (3);
    // 0 and kind 0 when none.
    int GetNearestRelative(int ind, int& kind, int n) const;
    // Spouse of own family n (3), else father (1), else mother (2).
    int GetNearestRelativeSpouseFirst(int ind, int& kind, int n) const;
    // Has a parent family or an own family.
    bool IsConnected(int ind) const;
    bool HasSourcesIncludingMarriages(int ind) const;
    bool HasNotesIncludingMarriages(int ind) const;
    bool MarriagesHaveSources(int ind) const;
    bool MarriagesHaveNotes(int ind) const;
    // Name, sex, vital events, age, parents and the own families with their
    // children, lines joined with "\r\n"; empty for a missing individual.
    std::string GetSummaryText(int ind) const;

    // True for 1..GetIndividualCount / 1..GetMarriageCount.
    bool IsIndividualIndex(int ind) const;
    bool IsMarriageIndex(int fam) const;

protected:
    std::string FileName;
    int FileType = kFileTypeNone;
    int CharSet = kCharSetANSEL;
    WModelOptions Options;

private:
    // Individual / family objects for an index, none outside the valid range.
    std::unique_ptr<WABSIndividual> IndividualAt(int ind) const;
    std::unique_ptr<WABSMarriage> MarriageAt(int fam) const;
    // True when the test holds for one of the individual's own families.
    bool AnyOwnFamily(int ind, const std::function<bool(WABSMarriage&)>& test) const;

    // ==== Ancestor and descendant statistics, memoised per individual ====
    // Defined in analysis/GenerationStats.cpp. A value is computed on its first
    // request and kept until the collection is freed, so the results reflect
    // the collection as loaded. Individuals who are their own ancestors (damaged
    // files) give finite values: the loop is cut where it closes (the counts
    // count everyone in the loop once, the individual itself excluded).
public:
    // Distinct individuals reachable upwards through parent families
    // (downwards through own families and their children), ind itself
    // excluded; 0 for 0 or a missing individual.
    int CountAncestors(int ind) const;
    int CountDescendants(int ind) const;
    // Computes every individual's count for one direction at once (the first
    // count asked for does the same, silently); false when cancelled.
    bool PrepareRelativeCounts(bool ancestors, WProgressSink& progress) const;
    // The largest number of generations above (below) ind: 0 without parent
    // families (own families), 1 + the largest among the parents (children);
    // -1 for ind 0.
    int GetAncestorGenerations(int ind) const;
    int GetDescendantGenerations(int ind) const;
    // The mean generation depth over every ancestor (descendant) line; 0.0
    // without lines, -1.0 for ind 0.
    long double GetAverageAncestorGenerations(int ind) const;
    long double GetAverageDescendantGenerations(int ind) const;
    // The family links these walks and the relationship walks follow, read
    // from each record once (analysis/FamilyGraph.h).
    class WFamilyGraph& GetFamilyGraph() const;

private:
    // The memo tables (-1 = not computed) and the scratch marks of the walks.
    struct StatisticsMemo;
    struct StatisticsMemoDeleter {
        void operator()(StatisticsMemo* memo) const;
    };
    StatisticsMemo& Statistics() const;
    mutable std::unique_ptr<StatisticsMemo, StatisticsMemoDeleter> StatisticsTables;
    // ==== end of the ancestor and descendant statistics ====

    // ==== Islands: groups of individuals connected through families ====
    // Defined in analysis/Islands.cpp. Computed once, on first demand, and kept
    // until the collection is freed. The rank (1 = the island with the most
    // individuals) is the island number users see; island ids (the order in
    // which the islands were found) stay inside. A rank outside 1..count gives
    // 0 or none. While one island is selected, the view (GetViewCount,
    // ViewToIndividual, IndividualToView) holds only its individuals.
public:
    // Computes every island table unless they exist or a computation is under
    // way (a request from a progress tick returns at once). Ticks every 50
    // fill steps; when the sink cancels, the computation's tables are dropped,
    // the islands read as not computed again and the result is false.
    bool ComputeIslands(WProgressSink& progress = SilentProgress()) const;
    // Computes first; during a computation, the islands found so far.
    int GetIslandCount() const;
    // The tables exist (true from the start of a computation on).
    bool IslandsComputed() const;
    bool IsComputingIslands() const;
    // By rank; these start no computation.
    int GetIslandSize(int rank) const;
    int GetIslandFamilyCount(int rank) const;
    int GetIslandFirstIndividual(int rank) const;
    // Computes first; the rank of the individual's island, 0 when none.
    int GetIslandOfIndividual(int ind) const;
    // Computes first; the island's individuals in index order (the caller
    // owns the list); none outside 1..count.
    std::unique_ptr<class WIslandIterator> CreateIslandIterator(int rank);
    // Drops the selection when there is one, else computes the islands; then
    // restricts the view to the island of that rank. A rank beyond the count
    // leaves the whole file as the view. Nothing happens during a computation.
    void SelectIsland(int rank);
    void ClearIslandSelection();
    // The selected rank; 0 for the whole file.
    int GetSelectedIsland() const;
    // Individuals in the view: the selected island's, or every individual.
    int GetViewCount() const;
    // The individual at view position n (n itself without a selection).
    int ViewToIndividual(int n) const;
    // The view position of an individual, 0 outside the selected island
    // (ind itself without a selection).
    int IndividualToView(int ind) const;
    // The island id of every individual; null until the islands are computed.
    const class WIntArray* GetIndividualIslands() const;

private:
    struct IslandState;
    struct IslandStateDeleter {
        void operator()(IslandState* state) const;
    };
    mutable std::unique_ptr<IslandState, IslandStateDeleter> IslandData;
    // ==== end of the islands ====
};

} // namespace kinloom
