#pragma once
// The pedigree chart of one individual: 31 ancestor boxes in heap order (box 1
// the subject, the father of box k in box 2k, the mother in 2k + 1), the
// spouse of the marriage shown, the siblings and the children of that
// marriage; and the chart's geometry for a given area. The Pedigree tab draws
// both; "kinloom-cli pedigree" prints the ancestors the same way, to any
// number of generations.
//
// Ownership: the collection is not owned and must outlive the chart; the chart
// holds indices only.
#include <array>
#include <string>
#include <vector>

namespace kinloom {

class WABSCollection;

class WPedigreeChart {
public:
    static constexpr int kBoxCount = 31;
    static constexpr int kFirstOuterBox = 16;  // boxes 16..31 carry the "+" buttons

    // Subject 0 empties the chart. Reads the marriages and shows the first.
    void Build(const WABSCollection* collection, int subject);
    // Recomputes everything from the marriages already read.
    void Fill();
    // The spouse button: next marriage, back to the first after the last.
    void NextMarriage();

    int Subject() const { return subject_; }
    // Box 1..31; 0 for an empty box or a number outside.
    int Box(int k) const;
    // The "+" of box 16..31 is shown: its person has a father or a mother.
    bool HasPlus(int k) const;
    // The "+" of box k leads to the subject's father (boxes 16..23) or mother (24..31).
    static bool PlusGoesToFather(int k) { return k < 24; }

    int Spouse() const { return spouse_; }
    // The spouse has a father or a mother.
    bool SpouseHasParents() const { return spouseHasParents_; }
    int MarriageCount() const { return static_cast<int>(marriages_.size()); }
    int CurrentMarriage() const { return current_; }
    const std::vector<int>& Siblings() const { return siblings_; }
    const std::vector<int>& Children() const { return children_; }
    // "Siblings (n)", or "Siblings" without a subject.
    std::string SiblingsCaption() const;
    std::string ChildrenCaption() const;

private:
    const WABSCollection* collection_ = nullptr;
    int subject_ = 0;
    std::vector<int> marriages_;
    int current_ = 1;
    std::array<int, kBoxCount + 1> boxes_{};
    std::array<bool, kBoxCount + 1> plus_{};
    int spouse_ = 0;
    bool spouseHasParents_ = false;
    std::vector<int> siblings_;
    std::vector<int> children_;
};

// Ancestors numbered as the chart numbers them (1 the person, 2k the father of
// k, 2k + 1 the mother), generation by generation up to `generations` (1..62)
// above the person; only numbers with a person are listed, in number order. A
// person met again (cousins who married, or a damaged file where someone is
// their own ancestor) is listed at the new number too, with SameAs naming the
// number where their ancestors are listed, and is not walked again: the list
// stays at most one plus twice the number of distinct ancestors long.
struct WAncestorEntry {
    unsigned long long Number = 0;
    int Generation = 0;              // 0 for the person
    int Individual = 0;
    unsigned long long SameAs = 0;   // 0, or the first number of a person met again
};
std::vector<WAncestorEntry> NumberAncestors(const WABSCollection& collection, int ind, int generations);

// One entry of the siblings and children lists.
struct WPedigreeListEntry {
    bool HasChildren = false;     // drawn as "+"
    std::string Qualifier;        // of the birth date: "b", "a", "c", "e" or empty
    int BirthYear = 0;            // 0 when unknown
    std::string GivenName;        // "<No Given Name>" when empty
    std::string LDS;              // four letters, "B"/"E"/"P"/"S" or "-" each
};
WPedigreeListEntry PedigreeListEntry(const WABSCollection& collection, int ind);

// Integer rectangles and lines of the chart, in the chart area's pixels.
struct WBox {
    int Left = 0, Top = 0, Width = 0, Height = 0;
    int Right() const { return Left + Width; }
    int Bottom() const { return Top + Height; }
    int MiddleY() const { return Top + Height / 2; }
};
struct WSegment {
    int X1 = 0, Y1 = 0, X2 = 0, Y2 = 0;
};

struct WPedigreeLayout {
    bool Valid = false;                              // false when the area is too small to lay out
    std::array<WBox, WPedigreeChart::kBoxCount + 1> Boxes{};  // 1..31
    WBox Spouse;
    WBox SpouseButton;                               // 17 x 16, above the spouse box
    WBox SpouseMarker;                               // 11 x 16, right of the spouse box
    std::array<WBox, 16> Plus{};                     // beside boxes 16..31
    std::vector<WSegment> Lines;
};

// threeLineHeight: boxes 1..3; oneLineHeight: boxes 4..31 and the spouse box.
WPedigreeLayout LayOutPedigree(int width, int height, int threeLineHeight, int oneLineHeight);

} // namespace kinloom
