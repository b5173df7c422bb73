#pragma once
// The individual table of a GEDCOM collection: one element per INDI record,
// holding the record's offset in the file and a summary of where its most used
// lines are. The summary is filled the first time the individual is read and
// then shared by every later object for the same individual.
//
// Ownership: the collection owns the table; summary pointers handed out stay
// valid while the collection lives (the table no longer grows after Load).
//
// Line offsets inside a record are relative to the record's first line and of
// any size: offsets up to 4 GiB sit in the element itself, a larger one (a
// record of more than 4 GiB) in a side table, so nothing wraps.
#include "model/ABSArrayIndex.h"

#include <cstdint>
#include <unordered_map>

namespace kinloom {

// The cached lines of an individual summary.
enum WGEDSummaryLine : int {
    kSummaryName = 0,            // first level-1 NAME
    kSummaryAFNValue,            // start of the AFN value
    kSummaryNote,                // first level-1 NOTE
    kSummaryBirth,               // BIRT
    kSummaryChristening,         // CHR
    kSummaryDeath,               // DEAT
    kSummaryBurial,              // BURI
    kSummaryChange,              // CHAN
    kSummaryLDSBaptism,          // BAPL or CONS
    kSummaryEndowment,           // ENDL
    kSummarySealingToParents,    // SLGC
    kSummaryLineCount
};

// SummaryFlags bits.
inline constexpr std::uint8_t kSummaryParsed = 0x01;     // the summary has been filled
inline constexpr std::uint8_t kSummaryManyNotes = 0x02;  // more than one level-1 NOTE

struct WGEDIndSummary {
    std::int64_t RecordOffset = 0;                    // the level-0 INDI line in the file
    std::uint32_t Lines[kSummaryLineCount] = {};      // relative offsets, 0 = none (read through WGEDIndIndex)
    char SexChar = 'U';                               // 'M', 'F' or 'U'
    std::uint8_t SummaryFlags = 0;
};

class WGEDIndIndex : public WABSArrayIndex {
public:
    explicit WGEDIndIndex(int capacity);

    // Appends a cleared element for the record at offset; returns the new count.
    int AddRecord(std::int64_t offset);
    // Both throw WError("Error: In valid index value = n") outside 1..count.
    std::int64_t GetOffset(int n) const;
    WGEDIndSummary* GetSummary(int n) const;

    // The offset of a cached line relative to the record's first line; 0 = none.
    std::int64_t GetLineOffset(int n, WGEDSummaryLine which) const;
    // Stores a relative offset (0 clears it). Ignored outside 1..count.
    void SetLineOffset(int n, WGEDSummaryLine which, std::int64_t relative);
    // All offsets 0, SexChar 'U', SummaryFlags 0 (the record offset stays).
    void ResetSummary(int n);

    // Bytes held beyond the element buffer.
    std::size_t SideTableBytes() const;

private:
    static constexpr std::uint32_t kWide = 0xFFFFFFFFu;  // the offset lives in wide_
    static std::uint64_t WideKey(int n, WGEDSummaryLine which)
    {
        return std::uint64_t(n) * kSummaryLineCount + std::uint64_t(which);
    }
    std::unordered_map<std::uint64_t, std::int64_t> wide_;
};

} // namespace kinloom
