/*
 * Builds the list of sources as records that hold only a source number, and orders them by one
 * column's text. The constructor fills in 1..SourceCount and chooses column 1; a later sort on
 * another column reads each source's text through GetColumnText and hands SortRecords a comparison
 * over those texts. Reversing moves no record: it flips Ascending, which GetSourceAt applies when
 * it turns a shown position into a record.
 */
#include "analysis/SourceIterator.h"

#include "model/ABSCollection.h"
#include "model/ABSSource.h"

#include <cstring>
#include <vector>

namespace kinloom {

namespace {

unsigned char UpperAZ(unsigned char c) { return (c >= 'a' && c <= 'z') ? static_cast<unsigned char>(c - 0x20) : c; }

// a..z without case, unsigned bytes; a prefix sorts first.
int CompareTextNoCase(const std::string& a, const std::string& b)
{
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char x = UpperAZ(static_cast<unsigned char>(a[i]));
        const unsigned char y = UpperAZ(static_cast<unsigned char>(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    // The shared length showed no difference, so the lengths decide: "Ann" against "anna" matches
    // in three bytes, then 3 < 4 gives -1.
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int RecordSource(const char* record)
{
    std::int32_t source = 0;
    // memcpy reads the number without needing the record's bytes to be aligned; a null record
    // gives 0.
    if (record) std::memcpy(&source, record, sizeof source);
    return source;
}

} // namespace

WSourceIterator::WSourceIterator(WABSCollection* collection)
    : WABSIterator(collection ? collection->GetSourceCount() : 0, sizeof(std::int32_t)), Collection(collection)
{
    SourceCount = collection ? collection->GetSourceCount() : 0;
    for (std::int32_t s = 1; s <= SourceCount; ++s) AddItem(&s);
    SortBySourceColumn(1, true);
}

std::string WSourceIterator::GetColumnText(WABSCollection& collection, int source, int column)
{
    if (column < 2 || column > 9) return {};
    auto record = collection.GetSource(source);
    if (!record) return {};
    switch (column) {
    case 2: return record->HasNote() ? "Y" : " ";
    case 3: return record->HasText() ? "Y" : " ";
    case 4: return record->HasRepo() ? "Y" : " ";
    case 5: return record->GetTitle();
    case 6: return record->GetAbbreviation();
    case 7: return record->GetAuthor();
    case 8: return record->GetPublication();
    default: return record->GetCallNumber();
    }
}

void WSourceIterator::SortBySourceColumn(int column, bool upward, WProgressSink& progress)
{
    if (SourceCount == 0 || IsSorting()) return;
    // SortColumn starts at 0, so the constructor's call for column 1 gets past this test.
    if (column == SortColumn) {
        Ascending = !Ascending;
        return;
    }
    SortColumn = column;
    SortUpward = upward;
    Ascending = true;
    if (column == 1) {
        for (std::int32_t s = 1; s <= SourceCount; ++s) SetItem(s, &s);
        return;
    }
    // Each source's text is read once; the comparisons only look them up.
    std::vector<std::string> texts(static_cast<std::size_t>(SourceCount) + 1);
    if (Collection)
        for (int s = 1; s <= SourceCount; ++s) {
            texts[static_cast<std::size_t>(s)] = GetColumnText(*Collection, s, column);
            if (s % 50 == 0) progress.Tick();
        }
    const int sign = upward ? 1 : -1;
    const int count = SourceCount;
    auto text = [&texts, count](const char* record) -> const std::string& {
        const int s = RecordSource(record);
        // A number outside 1..count falls back to entry 0, which no source fills and so compares
        // as empty text.
        return texts[static_cast<std::size_t>(s >= 1 && s <= count ? s : 0)];
    };
    SetSortedFlag(false);
    SortRecords([&](const char* a, const char* b) { return sign * CompareTextNoCase(text(a), text(b)); }, &progress);
}

int WSourceIterator::GetSourceAt(int position) const
{
    if (position < 1 || position > GetCount()) return 0;
    // When reversed, 5 sources show record 5 - 1 + 1 = 5 at position 1 and record 1 at position 5.
    return RecordSource(ItemPtr(Ascending ? position : SourceCount - position + 1));
}

} // namespace kinloom
