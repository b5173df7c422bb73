#pragma once
// The PAF 3, 4 and 5 database layouts: record types, slot shapes and the
// field offsets of every record the reader decodes. Everything that knows
// where a byte sits in a PAF file reads it from here, so the tables below are
// the one place to check against a file.
//
// A PAF file is fixed-size records in 8192-byte blocks; 8192 blocks make a
// 64 MiB group whose block 0 is the group's map (one type byte per block).
// Group 0 starts at the base: 4096 (PAF 3/4, after the header) or 12288
// (PAF 5, after the header and the type-count table). Links are 32-bit
// little-endian; 0 and 0xFFFFFFFF both mean "none". A text link holds a file
// offset, every other link a record number, which LocateRecord turns into an
// offset through the group type counts and the block maps.
//
// Bytes the tables leave unstated, and what this reader does with them:
// - Text records are reached by offset only. The reader does not look at the
//   type of the block a text link points into; it only checks that the text
//   lies inside the file. (Files written by PAF keep them in type-1 blocks.)
// - Sex: 'M' and 'F' (either case) are male and female; any other byte,
//   including PAF's 'U', a blank or 0, reads as 'U' (unknown).
// - The kind byte of the PAF 5 chained text record that holds the name is
//   not looked at: the name is always the first record of the chain.
#include <cstdint>

namespace kinloom::paf {

enum : int {
    kTypeFree = 0,
    kTypeText = 1,
    kTypeIndividual = 2,
    kTypeMarriage = 3,
    kTypeNotePiece = 4,
    kTypeChildLink = 5,
    kTypeCitation = 6,
    kTypeSource = 7,
    kTypeRepo = 8,
    kTypeGroupMap = 11,
    kTypeOtherEvent = 12,
    kTypeEventType = 13,
    kTypeCountBlock = 14,
    kTypeIndividualExt = 15,
    kTypeSourceExt = 19,
};

constexpr std::uint64_t kBlockSize = 8192;
constexpr std::uint64_t kGroupSize = std::uint64_t(1) << 26;
constexpr int kBlocksPerGroup = 8192;
constexpr std::uint32_t kLinkNone = 0xFFFFFFFFu;

// Records per block and record size; {0, 0} for a type the layout lacks.
struct WPAFShape {
    int PerBlock = 0;
    int Size = 0;
};

// record             type   PAF 3        PAF 4        PAF 5
// individual           2    27 x 298     27 x 298     37 x 221
// marriage             3    74 x 110     74 x 110     77 x 106
// note piece           4    32 x 256     32 x 256     32 x 256
// child link           5    210 x 39     210 x 39     178 x 46
// citation             6    64 x 127     64 x 127     56 x 145
// source               7    17 x 479     17 x 479     16 x 507
// repository           8    27 x 299     27 x 299     16 x 497
// other event         12    -            97 x 84      138 x 59
// event type          13    -            136 x 60     57 x 143
// individual ext.     15    -            85 x 96      -
// source ext.         19    -            204 x 40     -
constexpr WPAFShape PAFShape(int version, int type)
{
    if (version == 500) {
        switch (type) {
        case kTypeIndividual: return {37, 221};
        case kTypeMarriage: return {77, 106};
        case kTypeNotePiece: return {32, 256};
        case kTypeChildLink: return {178, 46};
        case kTypeCitation: return {56, 145};
        case kTypeSource: return {16, 507};
        case kTypeRepo: return {16, 497};
        case kTypeOtherEvent: return {138, 59};
        case kTypeEventType: return {57, 143};
        default: return {};
        }
    }
    switch (type) {
    case kTypeIndividual: return {27, 298};
    case kTypeMarriage: return {74, 110};
    case kTypeNotePiece: return {32, 256};
    case kTypeChildLink: return {210, 39};
    case kTypeCitation: return {64, 127};
    case kTypeSource: return {17, 479};
    case kTypeRepo: return {27, 299};
    default: break;
    }
    if (version == 400) {
        switch (type) {
        case kTypeOtherEvent: return {97, 84};
        case kTypeEventType: return {136, 60};
        case kTypeIndividualExt: return {85, 96};
        case kTypeSourceExt: return {204, 40};
        default: break;
        }
    }
    return {};
}

// Field offsets inside the records, one set for PAF 3/4 and one for PAF 5.
// -1 marks a field the layout does not have.
struct WPAFLayout {
    // Plain text record (every text link): the text from byte 13, zero-terminated, at most 256 bytes.
    static constexpr int kTextStart = 13;
    static constexpr int kTextMax = 256;
    // PAF 5 chained text record: next link 0, kind 12 (10 AFN, 11 reference number),
    // 16-bit length 13, text from 15.
    static constexpr int kChainNext = 0, kChainKind = 12, kChainLength = 13, kChainText = 15;
    static constexpr int kChainKindAFN = 10, kChainKindRefNumber = 11;

    // Event block              PAF 3/4 (38 bytes)         PAF 5 (24 bytes)
    //   date                   0, six bytes               0, twelve bytes
    //   place                  6, 10, 14, 18: four parts  12: one plain text
    //   first citation         26                         20
    //   note (never shown)     30                         -
    int EventDateLength;
    int EventPlace;
    int EventPlaceParts;
    int EventCitation;

    // LDS block                PAF 3/4 (22 bytes)         PAF 5 (21 bytes)
    //   date                   0 (word 1: text link at 2) 0, twelve bytes
    //   temple                 6, raw                     12, decoded
    //   first citation         10                         16
    //   note                   14                         -
    //   done after death       -                          20 (byte)
    int LDSTemple;
    int LDSCitation;
    int LDSNote;
    int LDSAfterDeath;

    // Individual (type 2)      PAF 3/4                    PAF 5
    int IndDeletedNext;   //     1                          0
    int IndSex;           //     0                          202
    int IndBirth;         //     22                         64
    int IndChristening;   //     60                         88
    int IndDeath;         //     98                         112
    int IndBurial;        //     136                        136
    int IndLDSBaptism;    //     174                        160
    int IndLDSEndowment;  //     196                        181
    int IndFirstMarriage; //     218                        4
    int IndFirstParent;   //     222 (child-link number)    8
    int IndNote;          //     226                        12
    int IndCitation;      //     234                        16
    int IndCreateTime;    //     254                        -
    int IndChangeTime;    //     258                        20
    int IndOtherEvent;    //     - (extension 4)            28
    // PAF 3/4 only: surname 1, given names 5, 9, 13, suffix 17 (text links),
    // reference number 270 (11 bytes, raw), AFN 281 (13 bytes, raw).
    // PAF 5 only: first chained text record 0 (name; AFN and reference number further on).

    // Marriage (type 3)        PAF 3/4                    PAF 5
    int MarDeletedNext;   //     1                          0
    int MarHusband;       //     5                          4
    int MarWife;          //     9                          8
    int MarFirstChild;    //     13                         12
    int MarEvent;         //     17                         52 (place raw)
    int MarSealing;       //     55                         76
    int MarHusbandNext;   //     77                         16
    int MarWifeNext;      //     81                         20
    int MarNote;          //     89                         28

    // Child link (type 5)      PAF 3/4                    PAF 5
    int ChildFamily;      //     1                          0
    int ChildNextInFamily;//     5                          4
    int ChildNextOfChild; //     9                          8
    int ChildRIN;         //     13                         12
    int ChildSealing;     //     17                         16

    // Note piece (type 4)      next 0; text 12, 244 bytes (PAF 3/4) / 13, 243 bytes (PAF 5)
    int NoteText;
    int NoteTextWidth;

    // Citation (type 6)        PAF 3/4                    PAF 5
    int CitPage;          //     5 (92 bytes)               4 (92 bytes)
    int CitNote;          //     103                        108
    int CitSource;        //     111                        116
    int CitNext;          //     115                        120

    // Source (type 7)          PAF 3/4                    PAF 5
    int SrcAuthor;        //     1                          0
    int SrcTitle;         //     123                        124
    int SrcPublication;   //     245                        248
    int SrcTextWidth;     //     122                        124 (author, title, publication)
    int SrcCallNumber;    //     367 (92 bytes)             372 (92 bytes)
    int SrcNote;          //     459                        464
    int SrcRepo;          //     475                        480
    int SrcSecondNote;    //     - (PAF 4: extension 8)     488

    // Repository (type 8)      PAF 3/4                    PAF 5
    int RepoName;         //     1 (92)                     0 (84)
    int RepoNameWidth;
    int RepoAddress;      //     93 (42)                    84 (84)
    int RepoLine1;        //     135 (42)                   168 (84)
    int RepoLine2;        //     177 (42)                   252 (84)
    int RepoAddressWidth;
    int RepoPhone;        //     261 (26, raw)              420 (52, decoded)
    int RepoPhoneWidth;

    // Other event (type 12)    PAF 4                      PAF 5
    //   next other event       0                          0
    int OthDescription;   //     13 (ANSEL)                 12 (UTF-8)
    int OthType;          //     17                         16
    int OthEvent;         //     21                         20
    // Event type (type 13): text link to the name at 0 (PAF 4 ANSEL, PAF 5 UTF-8).
};

inline constexpr WPAFLayout kLayout34 = {
    6, 6, 4, 26,                        // event block
    6, 10, 14, -1,                      // LDS block
    1, 0, 22, 60, 98, 136, 174, 196, 218, 222, 226, 234, 254, 258, -1,  // individual
    1, 5, 9, 13, 17, 55, 77, 81, 89,    // marriage
    1, 5, 9, 13, 17,                    // child link
    12, 244,                            // note piece
    5, 103, 111, 115,                   // citation
    1, 123, 245, 122, 367, 459, 475, -1,  // source
    1, 92, 93, 135, 177, 42, 261, 26,   // repository
    13, 17, 21,                         // other event
};

inline constexpr WPAFLayout kLayout5 = {
    12, 12, 1, 20,                      // event block
    12, 16, -1, 20,                     // LDS block
    0, 202, 64, 88, 112, 136, 160, 181, 4, 8, 12, 16, -1, 20, 28,  // individual
    0, 4, 8, 12, 52, 76, 16, 20, 28,    // marriage
    0, 4, 8, 12, 16,                    // child link
    13, 243,                            // note piece
    4, 108, 116, 120,                   // citation
    0, 124, 248, 124, 372, 464, 480, 488,  // source
    0, 84, 84, 168, 252, 84, 420, 52,   // repository
    12, 16, 20,                         // other event
};

// PAF 3/4 individual fields the PAF 5 record does not have.
constexpr int kInd34Surname = 1;
constexpr int kInd34Given[3] = {5, 9, 13};
constexpr int kInd34Suffix = 17;
constexpr int kInd34RefNumber = 270, kInd34RefNumberWidth = 11;
constexpr int kInd34AFN = 281, kInd34AFNWidth = 13;

// PAF 4 individual extension (type 15, record number = RIN): first other
// event 4, name prefix 28 (text link, decoded), LDS place parts 52, 56, 60, 64.
constexpr int kExtOtherEvent = 4;
constexpr int kExtPrefix = 28;
constexpr int kExtLDSPlace = 52;
// PAF 4 source extension (type 19, record number = source number): second note 8.
constexpr int kSrcExtSecondNote = 8;

constexpr int kCitationPageWidth = 92;
constexpr int kSourceCallNumberWidth = 92;

} // namespace kinloom::paf
