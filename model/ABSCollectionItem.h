#pragma once
// Common base of the individual and family records: the record number the
// object was built for. GEDCOM stores the 1-based collection index here; PAF
// stores its record number (RIN or MRIN), so Index is an index only for GEDCOM.
// Record objects are built on demand, owned by whoever asked for them, and must
// not outlive their collection.

namespace kinloom {

class WABSCollection;
struct WModelOptions;

// Event kinds of individuals (GetEventCount, GetEvent) and of LDS ordinances,
// shared by every record class.
enum : int {
    kEventBirth = 1,
    kEventDeath = 2,
    kEventChristening = 3,
    kEventBurial = 4,
    kEventBaptism = 5,
    kEventOther = 6,
    kLDSBaptism = 7,
    kLDSEndowment = 8,
    kLDSSealingToParents = 9,
    kLDSSealingToSpouse = 10,  // only for the status keyword lists; a sealing event has Kind 0
};

class WABSCollectionItem {
public:
    virtual ~WABSCollectionItem() = default;
    WABSCollectionItem(const WABSCollectionItem&) = delete;
    WABSCollectionItem& operator=(const WABSCollectionItem&) = delete;

    int GetIndex() const { return Index; }
    // The collection the record was built from; it outlives the record.
    const WABSCollection& GetCollection() const { return *Collection; }
    // The collection's display settings, read at the moment a text is built.
    const WModelOptions& Options() const;

protected:
    explicit WABSCollectionItem(const WABSCollection& owner) : Collection(&owner) {}

    int Index = 0;

private:
    const WABSCollection* Collection;  // not owned
};

} // namespace kinloom
