#pragma once
// An ordering of individuals of one collection: records are int32 individual
// indices. Subclasses decide which individuals it holds (Fill) and how the
// positions are read (WColSortIterator shows them descending on request).
// The prefix finds search a list sorted ascending by the matching kind.
//
// Ownership: the collection is not owned and must outlive the iterator.
#include "analysis/ABSIterator.h"

#include <string_view>

namespace kinloom {

class WABSCollection;

// text against prefix over at most the prefix's length, both folded as the
// sort keys are (case and accents); a text that stops early sorts first.
// Negative, 0 or positive; an empty prefix is 0.
int ComparePrefix(std::string_view text, std::string_view prefix);

class WCollectionIterator : public WABSIterator {
public:
    // Empty and not filled; capacity only sizes the first buffer.
    WCollectionIterator(WABSCollection* collection, int capacity);

    virtual void Fill() = 0;
    // Fills on the first call only.
    void EnsureFilled();
    bool IsFilled() const { return Filled; }

    // The stored order, whatever the direction shown; 0 when there is none.
    virtual int FirstIndividual();
    virtual int NextIndividual();
    virtual int PrevIndividual();
    virtual int LastIndividual();
    // The individual at a shown position; 0 outside 1..count.
    virtual int GetIndividualAt(int position);

    // Prefix finds, each over a list sorted ascending by the kind named:
    // surname and given-name prefixes (kind 7), the full name without titles
    // (kind 6), the identifier (kind 2), the custom ID prefix (kind 48). Case
    // and accents are folded as the sort keys fold them; an empty prefix matches everyone. The first
    // position of the run of matches, or the position just before where a
    // match would be (1 at the start); 0 only for an empty list.
    // FindByName compares the key "Surname, Given": a given prefix (or
    // wholeSurname, for a text that ends in a comma) makes the surname whole.
    int FindByName(std::string_view surnamePrefix, std::string_view givenPrefix, bool wholeSurname = false);
    int FindByFullName(std::string_view prefix);
    int FindById(std::string_view text);
    int FindByRefNumber(std::string_view prefix);

    // The first shown position holding the individual; 0 when absent.
    int PositionOf(int ind);

    WABSCollection* GetCollection() const { return Collection; }

protected:
    // Appends an individual; the iterators' fills use it.
    void AppendIndividual(int ind);
    // The individual in a stored record; 0 for none.
    static int RecordIndividual(const char* record);

    WABSCollection* Collection;  // not owned
    bool Filled = false;

private:
    // Search for the first match with cmp(individual) < 0, 0, > 0 as the
    // individual sorts before, at or after the searched text.
    template <class Compare>
    int FindFirst(Compare&& cmp);
};

} // namespace kinloom
