/*
 * Turns an attribute's values into one fixed-size key record per individual and compares
 * individuals by those records. Each array constructor hands Build a lambda that encodes one
 * value. Build prepares the attribute first, then walks the iterator and has the lambda fill the
 * record of each individual found. After that the records are only read, either through the typed
 * getters or by the Compare functions, which get the array as their context pointer and pass two
 * individual indices to the inline order functions.
 */
#include "analysis/AttribArray.h"

#include "analysis/CollectionIterator.h"
#include "text/TextKeys.h"
#include "model/ABSCollection.h"
#include "model/Date.h"

#include <algorithm>
#include <array>
#include <climits>

namespace kinloom {

namespace {

// A null record reads as individual 0, for which KeyRecord returns the zeroed record. Copying the
// bytes avoids any demand on the record's alignment.
int RecordIndividual(const void* record)
{
    std::int32_t ind = 0;
    if (record) std::memcpy(&ind, record, sizeof ind);
    return ind;
}

// The context must have been a WAttribArray pointer before it became void; nothing here can check
// that, nor that its key type suits the comparison.
const WAttribArray& Values(void* context) { return *static_cast<const WAttribArray*>(context); }

// Copies at most capacity bytes of text (up to its first NUL), never ending
// inside a UTF-8 character, and terminates it.
void StoreText(char* record, std::string_view text, std::size_t capacity)
{
    // With no NUL in the text, find gives npos and substr keeps everything. The destination needs
    // capacity + 1 bytes, because the terminator may land at record[capacity].
    text = text.substr(0, text.find('\0'));
    const std::size_t n = CutLength(text, capacity);
    std::memcpy(record, text.data(), n);
    record[n] = '\0';
}

int Sign(int v) { return v < 0 ? -1 : (v > 0 ? 1 : 0); }

} // namespace

// Stands in for the record of an index outside 1..count. It is aligned because date and age
// readers cast it to their structs, and all zero bytes read as an empty text, an Empty date key or
// an invalid age.
alignas(16) const char WAttribArray::kZeroRecord[64] = {};

WAttribArray::WAttribArray(WCollectionIterator& iterator, WAttrib& attribute, int elementSize, int keyType)
    : WABSArrayIndex(std::string(),
                     iterator.GetCollection() ? iterator.GetCollection()->GetIndividualCount() : 0,
                     elementSize, false),
      iterator_(&iterator),
      attribute_(&attribute),
      keyType_(keyType)
{
    // Readers take a whole element from the zeroed record as well, so a key type larger than it
    // would be read past its end. A new record type belongs in this check.
    static_assert(sizeof(WDateKey) <= sizeof kZeroRecord && sizeof(WAgeRecord) <= sizeof kZeroRecord &&
                  sizeof(long double) <= sizeof kZeroRecord && kStringKeyCapacity + 1 <= int(sizeof kZeroRecord));
}

template <class StoreKey>
void WAttribArray::Build(WProgressSink& progress, StoreKey&& storeKey)
{
    const WABSCollection* collection = iterator_->GetCollection();
    SetCount(collection ? collection->GetIndividualCount() : 0);
    // Taken only after SetCount has sized the storage, since KeyRecord computes every address from
    // this pointer.
    records_ = GetCount() > 0 ? ItemPtr(1) : kZeroRecord;
    if (!attribute_->Prepare(progress)) return;  // the values stay empty; the caller sees the cancel
    const int positions = iterator_->GetCount();  // fills the iterator
    for (int p = 1; p <= positions; ++p) {
        const int ind = iterator_->GetIndividualAt(p);
        // The record is chosen by individual, not by position: if individual 7 stands first in the
        // list, its key goes to record 7. Indices outside the array are skipped.
        if (IsValidIndex(ind)) storeKey(ind, ItemPtr(ind));
        // Tick may throw to cancel a sort, as the sink used by WColSortIterator::SortBy does; the
        // exception then leaves the constructor and no array comes into being.
        if (p % 50 == 0) progress.Tick();
    }
}

// ---------------------------------------------------------------- integers

WAttribIntArray::WAttribIntArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress)
    : WAttribArray(iterator, attribute, sizeof(std::int32_t), vtInteger)
{
    Build(progress, [&attribute](int ind, char* record) {
        const std::int32_t value = attribute.GetIntValue(ind);
        std::memcpy(record, &value, sizeof value);
    });
}

std::int32_t WAttribIntArray::GetValue(int ind) const
{
    std::int32_t value = 0;
    std::memcpy(&value, KeyRecord(ind), sizeof value);
    return value;
}

// ---------------------------------------------------------------- texts

WAttribStrArray::WAttribStrArray(WCollectionIterator& iterator, int capacity, WAttrib& attribute,
                                 WProgressSink& progress)
    : WAttribArray(iterator, attribute, std::clamp(capacity, 1, kStringKeyCapacity) + 1,
                   capacity <= kIdentifierKeyCapacity ? vtIdentifier : vtString),
      capacity_(std::clamp(capacity, 1, kStringKeyCapacity))
{
    // One less than the element size, so a key of full length still has room for its terminator.
    const std::size_t cap = static_cast<std::size_t>(capacity_);
    Build(progress, [&attribute, cap](int ind, char* record) {
        StoreText(record, MakeSortKey(attribute.GetValueText(ind, 1), cap), cap);
    });
}

const char* WAttribStrArray::GetKey(int ind) const { return KeyRecord(ind); }

// ---------------------------------------------------------------- dates

WDateKey MakeDateKey(const std::string& sortText, const WABSCollection* collection)
{
    WDateKey key;
    StoreText(key.Text, sortText, kDateKeyCapacity);
    // Coarse stays 0 here, which puts empty keys before all others.
    if (key.Text[0] == '\0') return key;
    // The whole text is parsed, not the stored cut of it: "FROM 12 SEP 1850
    // TO 1851" cut to its first bytes would read as the year 185. The clock
    // matters only for a key reading "TODAY".
    const WDate date(sortText, collection ? *collection->GetOptions().Clock : SystemClock());
    if (!date.IsValid()) {
        key.State = WDateKey::Invalid;
    } else if (!date.IsExact()) {
        key.State = WDateKey::TextOnly;
        StoreText(key.Display, date.GetDisplayText(), kDateKeyCapacity);
    } else {
        key.State = WDateKey::Exact;
        key.Qualifier = static_cast<std::uint8_t>(date.GetQualifier());
        key.Year = static_cast<std::uint16_t>(date.GetYear());
        key.Month = static_cast<std::uint16_t>(date.GetMonth());
        key.Day = static_cast<std::uint16_t>(date.GetDay());
    }
    // Each field has its own 16 bits, so one integer comparison orders by state, year, month, then
    // day. 12 SEP 1850 packs as 3, 1850, 9, 12 and sorts after 31 AUG 1850, because 9 beats 8
    // before the days count. The casts come first because shifting a promoted int by 32 or more is
    // undefined.
    key.Coarse = std::uint64_t(key.State) << 48 | std::uint64_t(key.Year) << 32 | std::uint64_t(key.Month) << 16 |
                 std::uint64_t(key.Day);
    return key;
}

int CompareDateQualifiers(int a, int b)
{
    // Read from WDate itself: two dates on the same day that differ only in
    // their qualifiers, so this order can never drift from the date's own.
    auto compareDates = [](int qa, int qb) {
        DateRec day;
        day.Year = 1900;
        day.Month = 1;
        day.Day = 1;
        day.Present = 1;
        WDate x, y;
        x.SetParts(static_cast<std::uint8_t>(qa), day);
        y.SetParts(static_cast<std::uint8_t>(qb), day);
        return x.Compare(y);
    };
    // Filled once, on the first call, with all 256 pairs; later calls only index it. Results are
    // narrowed to int8_t, so WDate::Compare must return values that fit.
    static const auto table = [&compareDates] {
        std::array<std::array<std::int8_t, 16>, 16> t{};
        for (int i = 0; i < 16; ++i)
            for (int j = 0; j < 16; ++j) t[i][j] = static_cast<std::int8_t>(compareDates(i, j));
        return t;
    }();
    if (a >= 0 && a < 16 && b >= 0 && b < 16) return table[a][b];
    return compareDates(a & 0xFF, b & 0xFF);
}

// Expects equal Coarse values. The state is part of Coarse, so both keys share it and testing a's
// is enough.
int CompareDateKeyTie(const WDateKey& a, const WDateKey& b)
{
    if (a.State == WDateKey::Exact) return a.Qualifier == b.Qualifier ? 0 : CompareDateQualifiers(a.Qualifier, b.Qualifier);
    if (a.State == WDateKey::TextOnly) return Sign(std::strcmp(a.Display, b.Display));
    return 0;  // two empty or two invalid keys
}

WAttribDateArray::WAttribDateArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress)
    : WAttribArray(iterator, attribute, sizeof(WDateKey), vtDate)
{
    const WABSCollection* collection = iterator.GetCollection();
    Build(progress, [&attribute, collection](int ind, char* record) {
        const WDateKey key = MakeDateKey(attribute.GetSortText(ind), collection);
        std::memcpy(record, &key, sizeof key);
    });
}

const char* WAttribDateArray::GetKey(int ind) const
{
    return reinterpret_cast<const WDateKey*>(KeyRecord(ind))->Text;
}

const WDateKey& WAttribDateArray::GetDateKey(int ind) const
{
    return *reinterpret_cast<const WDateKey*>(KeyRecord(ind));
}

// ---------------------------------------------------------------- ages

WAgeRecord ParseAgeText(const std::string& text)
{
    WAgeRecord record;
    // Must come before front and back, which are undefined on an empty string.
    if (text.empty()) return record;
    record.Approximate = text.front() == '~';
    record.Uncertain = text.back() == '?';
    // -1 means no digit so far, which keeps a text without digits apart from an age of 0. For ~45?
    // the value goes from -1 to 4 to 45, and both flags are set.
    std::int64_t years = -1;
    for (char c : text) {
        if (c < '0' || c > '9') continue;
        years = (years < 0 ? 0 : years) * 10 + (c - '0');
        // Clamping at every digit also keeps the next multiplication by 10 well inside 64 bits.
        if (years > INT_MAX) years = INT_MAX;  // a run of digits no age has
    }
    record.Years = static_cast<std::int32_t>(years);
    record.Valid = years != -1;
    return record;
}

int CompareAgeRecords(const WAgeRecord& a, const WAgeRecord& b)
{
    if (!a.Valid) return b.Valid ? -1 : 0;
    if (!b.Valid) return 1;
    if (a.Years != b.Years) return a.Years < b.Years ? -1 : 1;
    if (a.Approximate != b.Approximate) return a.Approximate ? 1 : -1;
    // The question mark counts only between two approximate ages: the order runs 45, ~45, ~45?,
    // while 45 and 45? tie.
    if (a.Approximate && a.Uncertain != b.Uncertain) return a.Uncertain ? 1 : -1;
    return 0;
}

WAttribAgeArray::WAttribAgeArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress)
    : WAttribArray(iterator, attribute, sizeof(WAgeRecord), vtAge)
{
    Build(progress, [&attribute](int ind, char* record) {
        const WAgeRecord age = ParseAgeText(attribute.GetValueText(ind, 1));
        std::memcpy(record, &age, sizeof age);
    });
}

WAgeRecord WAttribAgeArray::GetAgeRecord(int ind) const
{
    WAgeRecord age;
    std::memcpy(&age, KeyRecord(ind), sizeof age);
    return age;
}

// ---------------------------------------------------------------- floats

WAttribFloatArray::WAttribFloatArray(WCollectionIterator& iterator, WAttrib& attribute, WProgressSink& progress)
    : WAttribArray(iterator, attribute, sizeof(long double), vtFloat)
{
    Build(progress, [&attribute](int ind, char* record) {
        const long double value = attribute.GetFloatValue(ind);
        std::memcpy(record, &value, sizeof value);
    });
}

long double WAttribFloatArray::GetValue(int ind) const
{
    long double value = 0.0L;
    std::memcpy(&value, KeyRecord(ind), sizeof value);
    return value;
}

// ---------------------------------------------------------------- the comparisons

int CompareStringKeys(const void* recordA, const void* recordB, void* values)
{
    return StringKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

// Length decides first, so I9 sorts before I10, where plain byte order would reverse them.
int CompareIdentifierKeys(const void* recordA, const void* recordB, void* values)
{
    return IdentifierKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

// A null record becomes index 0, which ties with everything here instead of sorting as the value
// 0.
int CompareIntegerKeys(const void* recordA, const void* recordB, void* values)
{
    return IntegerKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

int CompareFloatKeys(const void* recordA, const void* recordB, void* values)
{
    return FloatKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

int CompareDateKeys(const void* recordA, const void* recordB, void* values)
{
    return DateKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

int CompareAgeKeys(const void* recordA, const void* recordB, void* values)
{
    return AgeKeyOrder(Values(values), RecordIndividual(recordA), RecordIndividual(recordB));
}

} // namespace kinloom
