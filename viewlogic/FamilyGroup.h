#pragma once
// The family group of one individual, one marriage at a time: the subject and
// the subject's parents, the spouse of the marriage shown and the spouse's
// parents, the marriage date and place, and the children with their sex,
// birth, death and first spouse. The Family tab draws it and
// "kinloom-cli family" prints it.
//
// Ownership: the collection is not owned and must outlive the group; the
// group holds only indices and text copies, rebuilt by Build and Fill.
#include <string>
#include <vector>

namespace kinloom {

class WABSCollection;

struct ChildRow {
    int Child = 0;
    std::string SexText;
    std::string BirthText;       // or "[christening date]" as a stand-in
    std::string DeathText;       // or "[burial date]"
    int MarriageCount = 0;       // the child's own families; 0 when the first has no spouse
    int FirstSpouse = 0;         // the other spouse of the child's first own family
    bool HasGrandchildren = false;
};

class WFamilyGroup {
public:
    // Subject 0 empties the group. The first marriage is shown.
    void Build(const WABSCollection* collection, int subject, bool famBirChr);
    // Re-reads the shown marriage (after a settings change) without moving to another one.
    void Fill();
    // Next Spouse: the following marriage, back to the first after the last.
    void NextMarriage();
    // A marriage 1..count; others change nothing.
    void SelectMarriage(int k);

    int Subject() const { return subject_; }
    int Father() const { return father_; }
    int Mother() const { return mother_; }
    int Spouse() const { return spouse_; }
    int SpouseFather() const { return spouseFather_; }
    int SpouseMother() const { return spouseMother_; }
    // The family shown; 0 without marriages.
    int Family() const;
    int MarriageCount() const { return static_cast<int>(marriages_.size()); }
    int CurrentMarriage() const { return current_; }
    // "(k of n)" with two or more marriages, else empty.
    std::string CounterText() const;
    // The shown family's "date, place".
    const std::string& MarriageText() const { return marriageText_; }
    const std::vector<ChildRow>& Children() const { return children_; }
    // "(1 of n) " before a child's first spouse when the child has two or more families.
    static std::string SpousePrefix(const ChildRow& row);

private:
    const WABSCollection* collection_ = nullptr;
    bool famBirChr_ = true;
    int subject_ = 0;
    std::vector<int> marriages_;  // every own family, uncapped
    int current_ = 1;
    int father_ = 0, mother_ = 0, spouse_ = 0, spouseFather_ = 0, spouseMother_ = 0;
    std::string marriageText_;
    std::vector<ChildRow> children_;
};

// The date text of an event kind, or with standIn the stand-in kind's date in
// "[" "]" when the first is empty (christening for birth, burial for death).
std::string DateWithStandIn(const WABSCollection& collection, int ind, int kind, int standInKind, bool standIn);

} // namespace kinloom
