#pragma once
// Value arrays: one sort key per individual, built once when a list is sorted
// by an attribute, so that the comparisons of the sort only read fixed-size
// records. Records are addressed by individual index 1..N (N the collection's
// individual count when the array is built), so the direction a list shows
// does not matter; an individual the list does not hold keeps a zeroed record.
//
// Ownership: the array refers to the iterator it was built from and to the
// attribute that computed the keys, owning neither; the iterator that asked
// for it owns it (WColSortIterator keeps the array of its last sort). Key
// pointers are valid while the array lives.
//
// Date keys keep the parsed date beside the text: a comparison must not parse
// dates, and parsing the stored text once gives exactly what parsing it in
// every comparison would.
#include "analysis/Attrib.h"
#include "model/ABSArrayIndex.h"
#include "model/Progress.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace kinloom {

class WCollectionIterator;

class WAttribArray : public WABSArrayIndex {
public:
    WCollectionIterator* GetIterator() const { return iterator_; }
    WAttrib* GetAttribute() const { return attribute_; }
    // The value type these keys sort as (vtString .. vtIdentifier).
    int GetKeyType() const { return keyType_; }

    // The record of an individual; a zeroed record outside 1..count. Reads
    // the storage directly: the array never grows once built.
    const char* KeyRecord(int ind) const
    {
        return static_cast<unsigned>(ind - 1) < static_cast<unsigned>(GetCount())
                   ? records_ + std::size_t(ind - 1) * std::size_t(GetElementSize())
                   : kZeroRecord;
    }

protected:
    WAttribArray(WCollectionIterator& iterator, WAttrib& attribute, int elementSize, int keyType);
    // Sizes the array to the individual count and computes the key of every
    // individual the iterator holds, ticking every 50 positions.
    // storeKey(ind, record) writes one zero-filled record.
    template <class StoreKey>
    void Build(WProgressSink& progress, StoreKey&& storeKey);

private:
    static const char kZeroRecord[64];

    WCollectionIterator* iterator_;  // not owned
    WAttrib* attribute_;             // not owned
    int keyType_;
    const char* records_ = nullptr;
};

// GetIntValue of every individual.
class WAttribIntArray : public WAttribArray {
public:
    WAttribIntArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress = SilentProgress());
    // 0 outside 1..count.
    std::int32_t GetValue(int ind) const;
};

// The value text, accents removed, upper-cased and cut to the capacity
// (kStringKeyCapacity for vtString, kIdentifierKeyCapacity for vtIdentifier).
class WAttribStrArray : public WAttribArray {
public:
    WAttribStrArray(WCollectionIterator& iterator, int capacity, WAttrib& attribute,
                    WProgressSink& progress = SilentProgress());
    // The NUL-terminated key; "" outside 1..count.
    const char* GetKey(int ind) const;
    int GetCapacity() const { return capacity_; }

private:
    int capacity_;
};

// The parsed form of one date key.
struct WDateKey {
    enum : std::uint8_t { Empty = 0, Invalid = 1, TextOnly = 2, Exact = 3 };
    // State, year, month and day packed high to low: the order of the keys
    // up to the ties that qualifiers or texts break.
    std::uint64_t Coarse = 0;
    char Text[kDateKeyCapacity + 1] = {};     // the sort text as stored
    char Display[kDateKeyCapacity + 1] = {};  // the parsed date's display text (text-only dates)
    std::uint8_t State = Empty;
    std::uint8_t Qualifier = 0;
    std::uint16_t Year = 0;
    std::uint16_t Month = 0;
    std::uint16_t Day = 0;
};

// GetSortText cut to 15 bytes, parsed once.
class WAttribDateArray : public WAttribArray {
public:
    WAttribDateArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress = SilentProgress());
    // The NUL-terminated sort text; "" outside 1..count.
    const char* GetKey(int ind) const;
    // The parsed key; an empty key outside 1..count.
    const WDateKey& GetDateKey(int ind) const;
};

// An age text such as 45, ~45? or [~45] read into its parts.
struct WAgeRecord {
    bool Valid = false;
    bool Approximate = false;  // the text starts with "~"
    std::int32_t Years = 0;
    bool Uncertain = false;    // the text ends with "?"
};
// All the digits of the text joined; Valid when there are any.
WAgeRecord ParseAgeText(const std::string& text);

class WAttribAgeArray : public WAttribArray {
public:
    WAttribAgeArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress = SilentProgress());
    // An invalid record outside 1..count.
    WAgeRecord GetAgeRecord(int ind) const;
};

// GetFloatValue of every individual.
class WAttribFloatArray : public WAttribArray {
public:
    WAttribFloatArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress = SilentProgress());
    // 0.0 outside 1..count.
    long double GetValue(int ind) const;
};

// ---- comparisons of two individuals by their keys ----
// The Compare*Keys functions take two iterator records (each an int32
// individual index) and the value array as context, the form
// WABSArrayIndex::Sort expects; the *Order functions take the two individual
// indices and are what the list's own sort inlines. Each returns < 0, 0 or
// > 0 as the first individual sorts before, with or after the second.

// Byte by byte, unsigned; a prefix sorts first.
int CompareStringKeys(const void* recordA, const void* recordB, void* values);
// The shorter key first; equal lengths byte by byte.
int CompareIdentifierKeys(const void* recordA, const void* recordB, void* values);
// 0 when either individual index is 0; otherwise by key.
int CompareIntegerKeys(const void* recordA, const void* recordB, void* values);
int CompareFloatKeys(const void* recordA, const void* recordB, void* values);
// Empty keys first, then keys that are not valid dates, then as WDate::Compare.
int CompareDateKeys(const void* recordA, const void* recordB, void* values);
// Invalid first, then by years; exact before approximate, certain before uncertain.
int CompareAgeKeys(const void* recordA, const void* recordB, void* values);

// Fills a date key from a sort text (cut to 15 bytes) as WDate parses it.
WDateKey MakeDateKey(const std::string& sortText, const WABSCollection* collection);
int CompareAgeRecords(const WAgeRecord& a, const WAgeRecord& b);
// The tie-break of two dates on the same day by their qualifier codes.
int CompareDateQualifiers(int a, int b);
// Two keys with the same Coarse value: by qualifier (dates) or text (text-only dates).
int CompareDateKeyTie(const WDateKey& a, const WDateKey& b);

inline int StringKeyOrder(const WAttribArray& values, int a, int b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(values.KeyRecord(a));
    const auto* y = reinterpret_cast<const unsigned char*>(values.KeyRecord(b));
    while (*x && *x == *y) {
        ++x;
        ++y;
    }
    return int(*x) - int(*y);
}

inline int IdentifierKeyOrder(const WAttribArray& values, int a, int b)
{
    const char* x = values.KeyRecord(a);
    const char* y = values.KeyRecord(b);
    const std::size_t capacity = std::size_t(values.GetElementSize());
    const std::size_t lx = strnlen(x, capacity), ly = strnlen(y, capacity);
    if (lx != ly) return lx < ly ? -1 : 1;
    return std::memcmp(x, y, lx);
}

inline int IntegerKeyOrder(const WAttribArray& values, int a, int b)
{
    if (a == 0 || b == 0) return 0;
    std::int32_t x, y;
    std::memcpy(&x, values.KeyRecord(a), sizeof x);
    std::memcpy(&y, values.KeyRecord(b), sizeof y);
    return x < y ? -1 : (x > y ? 1 : 0);
}

inline int FloatKeyOrder(const WAttribArray& values, int a, int b)
{
    if (a == 0 || b == 0) return 0;
    long double x, y;
    std::memcpy(&x, values.KeyRecord(a), sizeof x);
    std::memcpy(&y, values.KeyRecord(b), sizeof y);
    return x < y ? -1 : (x > y ? 1 : 0);
}

// Two parsed date keys, as the rule orders their texts: empty keys first,
// then keys that are not valid dates, then as WDate::Compare.
inline int CompareDateKey(const WDateKey& a, const WDateKey& b)
{
    if (a.Coarse != b.Coarse) return a.Coarse < b.Coarse ? -1 : 1;
    return CompareDateKeyTie(a, b);
}

inline int DateKeyOrder(const WAttribArray& values, int a, int b)
{
    return CompareDateKey(*reinterpret_cast<const WDateKey*>(values.KeyRecord(a)),
                          *reinterpret_cast<const WDateKey*>(values.KeyRecord(b)));
}

inline int AgeKeyOrder(const WAttribArray& values, int a, int b)
{
    return CompareAgeRecords(*reinterpret_cast<const WAgeRecord*>(values.KeyRecord(a)),
                             *reinterpret_cast<const WAgeRecord*>(values.KeyRecord(b)));
}

} // namespace kinloom
