#pragma once
// Attributes: the computed properties of an individual that the lists show as
// columns and sort by (names, dates, ages, counts, relationships, ...). Every
// kind 1..68 is one object of a WAttrib subclass bound to one collection; the
// kind number is what the settings store for a column.
//
// Ownership: an attribute does not own its collection, which must outlive it
// (SetCollection(nullptr) before the collection goes). Whoever asked
// CreateAttribute for it (a column set, a report, an iterator) owns it. Texts
// are UTF-8 copies. A null collection, or an individual the collection
// cannot supply, gives the empty text, 0 or 0.0 (kind 40 says "No").
#include <cstdint>
#include <memory>
#include <string>

namespace kinloom {

class WABSCollection;
class WABSIndividual;
class WDateDiff;
class WRelCalc;
class WProgressSink;

// How an attribute sorts (its ValueType) and the key the value arrays keep.
enum WAttribValueType : int {
    vtString = 1,      // accent-free upper-case text, 47 bytes
    vtInteger = 2,     // int32
    vtDate = 3,        // date text, 15 bytes
    vtAge = 4,         // parsed age text
    vtFloat = 5,       // extended float
    vtIdentifier = 7,  // upper-case text, 23 bytes; shorter sorts first
};

inline constexpr int kAttribKindCount = 68;
inline constexpr int kStringKeyCapacity = 47;
inline constexpr int kIdentifierKeyCapacity = 23;
inline constexpr int kDateKeyCapacity = 15;
// Kinds 19 and 40 compare with this limit of a human life.
inline constexpr int kLivingYears = 110;

// Shown (by the desktop program) while kind 58 makes sure the islands exist.
inline constexpr const char* kCalculatingIslandsMessage = "Calculating Islands.  Please Wait...";

// Tab-separated parts of a cell: part 0 at the cell's left edge, part i at
// Offsets[i - 1] + 3 pixels.
struct WTabStops {
    int Count = 0;
    int Offsets[3] = {0, 0, 0};
};

class WAttrib {
public:
    virtual ~WAttrib();
    WAttrib(const WAttrib&) = delete;
    WAttrib& operator=(const WAttrib&) = delete;

    // Binds the attribute to a collection (may be null); subclasses rebuild
    // what they keep per collection.
    virtual void SetCollection(WABSCollection* collection);
    // The cell text. subIndex is the 1-based own family the row stands for
    // (the descendants list); plain lists pass 1, and kinds that do not
    // depend on a family ignore it.
    virtual std::string GetValueText(int ind, int subIndex) = 0;
    virtual std::int32_t GetIntValue(int ind);
    virtual long double GetFloatValue(int ind);
    // The text date keys are built from (empty in the base).
    virtual std::string GetSortText(int ind);
    // Computes, ticking the sink, what the whole-file values share before
    // they are read one by one; false when cancelled. Nothing in the base.
    virtual bool Prepare(WProgressSink& progress);

    int GetKind() const { return Kind; }
    int GetValueType() const { return ValueType; }
    WABSCollection* GetCollection() const { return Collection; }
    // The individual relationship kinds are computed against; 0 = none.
    void SetReferenceIndividual(int ind) { ReferenceIndividual = ind; }
    int GetReferenceIndividual() const { return ReferenceIndividual; }
    // Null when the text is one piece.
    const WTabStops* GetTabStops() const { return TabStops.Count > 0 ? &TabStops : nullptr; }

protected:
    WAttrib(int kind, WABSCollection* collection);

    // The individual, or none (no collection, an index it cannot supply).
    std::unique_ptr<WABSIndividual> Individual(int ind) const;

    WABSCollection* Collection = nullptr;  // not owned
    int Kind = 0;
    int ValueType = vtString;
    int ReferenceIndividual = 0;
    WTabStops TabStops;
};

// ---- the catalogue ----

// A new attribute of the kind's class with Kind set; none outside 1..68.
std::unique_ptr<WAttrib> CreateAttribute(int kind, WABSCollection* collection);
// The short (column header) or long title; kind 2 on a GEDCOM file is "REF".
// Empty outside 1..68.
std::string GetKindTitle(int kind, bool longTitle, const WABSCollection* collection);
// The default column width in pixels; 0 outside 1..68.
int GetKindDefaultWidth(int kind);
// The order in which kinds are offered for choosing columns: the kind at a
// position 1..68 (0 outside), and the position of a kind (0 for a non-kind).
int GetCatalogKind(int position);
int GetCatalogPosition(int kind);

// ---- the attribute classes (one per family of kinds) ----

// Kind 1: the individual's index. Its integer value is the index too, so a
// sort by it gives the file order rather than a scramble of equal keys.
class WAttribIndex : public WAttrib {
public:
    WAttribIndex(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
};

// Kinds 2 (RIN; "REF" on GEDCOM files), 3 (AFN), 48 (Custom ID). Kind 2 sorts
// as an identifier on GEDCOM files (I2 before I10) and by number elsewhere.
class WAttribID : public WAttrib {
public:
    WAttribID(int kind, WABSCollection* collection);
    void SetCollection(WABSCollection* collection) override;
    std::string GetValueText(int ind, int subIndex) override;
    // The identifier read as a decimal number; 0 when it is not one.
    std::int32_t GetIntValue(int ind) override;
};

// Kinds 4 to 7 (surname, given, full name, "Surname, Given") and the Soundex
// codes 46 and 47.
class WAttribName : public WAttrib {
public:
    WAttribName(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
    // Kind 6 without the name's prefix and suffix whatever the display
    // setting, as the full-name search compares.
    void SetWithoutTitles(bool value) { withoutTitles_ = value; }
    bool IsWithoutTitles() const { return withoutTitles_; }

private:
    bool withoutTitles_ = false;
};

// Kind 8: the individual's note on one line.
class WAttribNote : public WAttrib {
public:
    WAttribNote(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Kind 9: the sex letter.
class WAttribSex : public WAttrib {
public:
    WAttribSex(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Event, marriage, record and substitute dates (10, 12, 14, 16, 42, 54, 55, 65, 67).
class WAttribDate : public WAttrib {
public:
    WAttribDate(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtDate; }
    std::string GetValueText(int ind, int subIndex) override;
    // The text of sub-index 1; a bracketed substitute (65, 67) loses its
    // brackets so that it sorts among the main dates.
    std::string GetSortText(int ind) override;
};

// Event, marriage and substitute places (11, 13, 15, 17, 41, 66, 68).
class WAttribPlace : public WAttrib {
public:
    WAttribPlace(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Father, mother, spouse and nearest relative names (18, 43..45, 49..51, 53, 56, 57).
class WAttribFMS : public WAttrib {
public:
    WAttribFMS(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Ages: 19 the individual's age, 20 at the row's marriage, 59 and 60 the
// father's and mother's age at the individual's birth.
class WAttribAge : public WAttrib {
public:
    WAttribAge(int kind, WABSCollection* collection);
    ~WAttribAge() override;
    std::string GetValueText(int ind, int subIndex) override;

private:
    std::unique_ptr<WDateDiff> diff_;
};

// "Yes" / "No": 21 has a note, 22 has a source, 23 has other events.
class WAttribHas : public WAttrib {
public:
    WAttribHas(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Kind 24: own families.
class WAttribNumMarriages : public WAttrib {
public:
    WAttribNumMarriages(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
};

// Kind 25: parents over all parent families.
class WAttribNumParents : public WAttrib {
public:
    WAttribNumParents(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
};

// Kind 26: children over all own families.
class WAttribNumChildren : public WAttrib {
public:
    WAttribNumChildren(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
};

// Kinds 27 (ancestors) and 61 (largest ancestor generation), memoised by the collection.
class WAttribNumAnc : public WAttrib {
public:
    WAttribNumAnc(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
    bool Prepare(WProgressSink& progress) override;
};

// Kinds 28 (descendants) and 62 (largest descendant generation), memoised by the collection.
class WAttribNumDes : public WAttrib {
public:
    WAttribNumDes(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtInteger; }
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
    bool Prepare(WProgressSink& progress) override;
};

// Kind 29: four ordinance flags "B", "E", "P", "S" (or "-") separated by tabs.
class WAttribLDS : public WAttrib {
public:
    WAttribLDS(int kind, WABSCollection* collection);
    std::string GetValueText(int ind, int subIndex) override;
};

// LDS ordinance dates (30, 32, 34, 36).
class WAttribLDSDate : public WAttrib {
public:
    WAttribLDSDate(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtDate; }
    std::string GetValueText(int ind, int subIndex) override;
    std::string GetSortText(int ind) override;
};

// LDS ordinance temples (31, 33, 35, 37).
class WAttribLDSTemple : public WAttrib {
public:
    WAttribLDSTemple(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Kinds 38 (relationship), 39 and 52 (common ancestor) against the reference individual.
class WAttribRelation : public WAttrib {
public:
    WAttribRelation(int kind, WABSCollection* collection);
    ~WAttribRelation() override;
    // Replaces the calculator with one for the new collection.
    void SetCollection(WABSCollection* collection) override;
    std::string GetValueText(int ind, int subIndex) override;

private:
    std::unique_ptr<WRelCalc> calc_;
};

// Kind 40: "Yes" when the individual may still be living.
class WAttribALive : public WAttrib {
public:
    WAttribALive(int kind, WABSCollection* collection) : WAttrib(kind, collection) {}
    std::string GetValueText(int ind, int subIndex) override;
};

// Kind 58: the rank of the individual's island (1 = the largest). Setting a
// collection computes its islands first.
class WAttribIsland : public WAttrib {
public:
    WAttribIsland(int kind, WABSCollection* collection);
    void SetCollection(WABSCollection* collection) override;
    std::string GetValueText(int ind, int subIndex) override;
    std::int32_t GetIntValue(int ind) override;
};

// Kinds 63 and 64: average ancestor and descendant generations.
class WAttribAvgGens : public WAttrib {
public:
    WAttribAvgGens(int kind, WABSCollection* collection) : WAttrib(kind, collection) { ValueType = vtFloat; }
    std::string GetValueText(int ind, int subIndex) override;
    long double GetFloatValue(int ind) override;
};

} // namespace kinloom
