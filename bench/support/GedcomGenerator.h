#pragma once
// Deterministic generator of large, realistic GEDCOM 5.5 files for the
// benchmarks. The same options always give the same bytes: the family tree is
// built from one seeded stream, and each record's details (names, dates,
// places, notes, citations) from a stream derived from the seed and the
// record's own number, so a shuffled file holds exactly the records of the
// unshuffled one, in another order.
//
// What a file holds: HEAD (SOUR, DEST, DATE/TIME, SUBM, FILE, GEDC, CHAR), one
// SUBM, INDI records of linked multi-generation families, FAM records, NOTE,
// SOUR and REPO records, TRLR. Individuals carry NAME "Given /Surname/", SEX,
// BIRT/CHR/DEAT/BURI/RESI with DATE and PLAC, FAMC/FAMS; families carry
// HUSB/WIFE/CHIL/MARR. Dates use every common form (exact, month-year, year,
// ABT/BEF/AFT/EST/CAL, BET..AND, FROM..TO, INT with a phrase, dual years,
// Julian escapes, unreadable text). Notes come inline and as NOTE records,
// split by CONC and CONT. A small share of links is written on one side only
// (FAMS without HUSB/WIFE, CHIL without FAMC, FAMC without CHIL, HUSB without
// FAMS), some people remarry, some have two parent families, and a very few
// pointers dangle.
#include <cstdint>
#include <filesystem>
#include <iosfwd>

namespace kinloom::bench {

// Bumped whenever the output for given options changes, so that cached files
// made by an older generator are not reused.
inline constexpr int kGedcomGeneratorVersion = 2;

enum class WGenLineBreak { CrLf, Lf };
enum class WGenCharset { Ansi, Utf8 };

struct WGedcomGenOptions {
    std::uint64_t Individuals = 1000;
    std::uint64_t Seed = 1;
    bool Shuffle = false;        // records between HEAD and TRLR in random order
    WGenLineBreak LineBreak = WGenLineBreak::CrLf;
    WGenCharset Charset = WGenCharset::Ansi;  // "CHAR ANSI" (Windows-1252) or "CHAR UTF-8"
};

// What a reader that reconciles both sides of every link should find.
struct WGedcomGenStats {
    std::uint64_t Individuals = 0;
    std::uint64_t Families = 0;
    std::uint64_t Notes = 0;          // NOTE records
    std::uint64_t Sources = 0;        // SOUR records
    std::uint64_t Repositories = 0;   // REPO records
    std::uint64_t Bytes = 0;
    std::uint64_t Lines = 0;
    std::uint64_t ParentLinks = 0;              // distinct (child, parent family) pairs
    std::uint64_t SpouseLinks = 0;              // distinct (person, own family) pairs
    std::uint64_t HusbandLinks = 0;             // families with a HUSB line
    std::uint64_t WifeLinks = 0;                // families with a WIFE line
    std::uint64_t PeopleWithSeveralParentFamilies = 0;
    std::uint64_t PeopleWithSeveralMarriages = 0;
    std::uint64_t OneSidedLinks = 0;            // links written on one side only
    std::uint64_t DanglingPointers = 0;         // FAMC/FAMS to a family that does not exist
};

// Writes the whole file to out. Throws std::runtime_error when writing fails
// or the options cannot be honoured (no individuals, more than 2^31).
WGedcomGenStats GenerateGedcom(const WGedcomGenOptions& options, std::ostream& out);

// Writes to path through a temporary file in the same folder that is renamed
// into place once complete, so a reader never sees half a file.
WGedcomGenStats GenerateGedcomFile(const WGedcomGenOptions& options, const std::filesystem::path& path);

} // namespace kinloom::bench
