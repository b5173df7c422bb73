// Loading a GEDCOM file: the record index, cross-reference lookups, the
// header, the character set, progress and Cancel, and the short-last-line
// and long-record cases that once read outside the mapping or wrapped.
#include "gedcom/GEDCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "text/Error.h"
#include "support/TestData.h"

#include <gtest/gtest.h>

#include <memory>
#include <regex>
#include <string>
#include <vector>

namespace kinloom {
namespace {

using test::TempFile;

// A loaded collection over a fixture file; the file lives as long as the collection.
struct Loaded {
    // The file is written, mapped and loaded in one step, and the result of Load is kept in ok
    // instead of being asserted, since a constructor cannot use the fatal ASSERT macros. Tests
    // read ok themselves.
    explicit Loaded(std::string_view text, WProgressSink& progress = SilentProgress())
        : file(text), collection(std::make_unique<WGEDCollection>(file.Path()))
    {
        ok = collection->Load(progress);
    }
    WGEDCollection* operator->() const { return collection.get(); }
    // The order of these members matters: file is built first because collection needs its path,
    // and it is destroyed last, after the collection has let go of the file.
    TempFile file;
    std::unique_ptr<WGEDCollection> collection;
    bool ok = false;
};

TEST(GEDCollectionIndex, RecordsOfEachKindInFileOrderUpToTheTrailer)
{
    Loaded c("0 HEAD\n1 CHAR ANSEL\n"
             "0 @I2@ INDI\n1 NAME B\n"
             "0 @F1@ FAM\n1 HUSB @I2@\n"
             "0 @I1@ INDI\n1 NAME A\n"
             "0 @N1@ NOTE text\n"
             "0 @S1@ SOUR\n"
             "0 @R1@ REPO\n"
             "0 @U1@ SUBM\n"
             "0 @X1@ _CUSTOM\n"
             "0 @B1@ SUBN\n"
             "0 @O1@ OBJE\n"
             "0 NOTE a record without cross-reference\n"
             "0 @@ INDI\n"
             "0 TRLR\n"
             "0 @I3@ INDI\n");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c->GetIndividualCount(), 2);
    EXPECT_EQ(c->GetMarriageCount(), 1);
    EXPECT_EQ(c->GetNoteCount(), 1);
    EXPECT_EQ(c->GetSourceCount(), 1);
    EXPECT_EQ(c->GetRecordCount(kTableRepo), 1);
    // The two are U1 and X1: a SUBM record shares this table with custom tags. The NOTE without a
    // cross-reference and the INDI with the empty one, @@, are in no table, which is why the
    // individuals stop at 2 and the notes at 1.
    EXPECT_EQ(c->GetRecordCount(kTableOther), 2);
    EXPECT_EQ(c->GetRecordCount(kTableSubmission), 1);
    EXPECT_EQ(c->GetRecordCount(kTableObject), 1);
    // Individual n is the n-th INDI record of the file.
    EXPECT_EQ(c->FindIndividual("I2"), 1);
    EXPECT_EQ(c->FindIndividual("I1"), 2);
    EXPECT_EQ(c->GetXrefText(kTableIndividual, 1), "I2");
    EXPECT_EQ(c->FindIndividual("I3"), 0);  // after the trailer
    EXPECT_EQ(std::string(c->GetIndividualRecord(2), 11), "0 @I1@ INDI");
    // _CUSTOM is in the table of other records, and only there.
    EXPECT_EQ(c->FindXref(kTableOther, "X1"), 2);
    EXPECT_EQ(c->FindIndividual("X1"), 0);
    EXPECT_EQ(c->FindNote("N1"), 1);
    EXPECT_EQ(c->FindSource("S1"), 1);
    EXPECT_EQ(c->FindRepo("R1"), 1);
    EXPECT_EQ(c->FindMarriage("F1"), 1);
    EXPECT_EQ(c->FindIndividual("F1"), 0);
    EXPECT_EQ(c->FindIndividual(""), 0);
    EXPECT_EQ(c->FindIndividual("i1"), 0);  // case-sensitive
    EXPECT_EQ(c->CountIndividualRecords(), 2);
}

TEST(GEDCollectionIndex, LongCrossReferencesAreKeptInFull)
{
    // Cut to 15 characters these two collided and linked the wrong person.
    Loaded c("0 HEAD\n"
             "0 @ABCDEFGHIJKLMNOPQRS@ INDI\n1 FAMS @FAMILY_NUMBER_000000001@\n"
             "0 @ABCDEFGHIJKLMNOPQRT@ INDI\n1 FAMS @FAMILY_NUMBER_000000002@\n"
             "0 @FAMILY_NUMBER_000000001@ FAM\n1 HUSB @ABCDEFGHIJKLMNOPQRS@\n"
             "0 @FAMILY_NUMBER_000000002@ FAM\n1 HUSB @ABCDEFGHIJKLMNOPQRT@\n"
             "0 TRLR\n");
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c->FindIndividual("ABCDEFGHIJKLMNOPQRS"), 1);
    EXPECT_EQ(c->FindIndividual("ABCDEFGHIJKLMNOPQRT"), 2);
    // These are the first 15 characters of both keys. A lookup compares whole names, so a shared
    // beginning finds neither record.
    EXPECT_EQ(c->FindIndividual("ABCDEFGHIJKLMNO"), 0);
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(1), 1);
    EXPECT_EQ(c->GetFamilyLinks()->GetHusband(2), 2);
    // The first argument is the individual's record number, the second the position among that
    // person's marriages, counted from 1. Person 2 has one FAMS line naming
    // FAMILY_NUMBER_000000002, which is the second FAM record, so the answer is 2.
    EXPECT_EQ(c->GetIndividualLinks()->GetMarriage(2, 1), 2);
    EXPECT_EQ(c->GetIndividualLinks()->GetMarriageCount(2), 1);
}

TEST(GEDCollectionIndex, ARepeatedCrossReferenceFindsTheFirstRecord)
{
    Loaded c("0 HEAD\n0 @I1@ INDI\n0 @I1@ INDI\n0 @I2@ INDI\n0 @I1@ INDI\n0 TRLR\n");
    ASSERT_TRUE(c.ok);
    // Repeated records are not merged or dropped. Each keeps its own number, with I1 at 1, 2 and
    // 4, so I2 is still record 3; only the lookup by name settles on the first.
    EXPECT_EQ(c->GetIndividualCount(), 4);
    EXPECT_EQ(c->FindIndividual("I1"), 1);
    EXPECT_EQ(c->FindIndividual("I2"), 3);
}

TEST(GEDCollectionIndex, ManyRecordsInShuffledKeyOrder)
{
    // Enough records to fill the hash table well past its first probes.
    std::string text = "0 HEAD\n";
    const int n = 5000;
    for (int i = 0; i < n; ++i) {
        // 7919 shares no factor with 5000, so each key comes up exactly once. For i = 1 the key is
        // 7919 - 5000 = 2919, and I2919 must then be found as record 2. The largest product, 4999
        // * 7919, is below 40 million and fits an int.
        int key = (i * 7919) % n;  // a permutation of 0..n-1
        text += "0 @I" + std::to_string(key) + "@ INDI\n";
    }
    text += "0 TRLR\n";
    Loaded c(text);
    ASSERT_TRUE(c.ok);
    ASSERT_EQ(c->GetIndividualCount(), n);
    for (int i = 0; i < n; ++i) {
        int key = (i * 7919) % n;
        ASSERT_EQ(c->FindIndividual("I" + std::to_string(key)), i + 1) << key;
    }
    EXPECT_EQ(c->FindIndividual("I" + std::to_string(n)), 0);
}

TEST(GEDCollectionIndex, HeaderIsTheFirstZeroEvenAfterAByteOrderMarkOrBlankLines)
{
    // The literal is split after the mark because a hex escape takes in every hex digit that
    // follows; joined up, the 0 of "0 HEAD" would become part of the last escape.
    Loaded bom("\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n0 TRLR\n");
    ASSERT_TRUE(bom.ok);
    EXPECT_EQ(bom->GetIndividualCount(), 1);
    // A UTF-8 byte-order mark means UTF-8 whatever CHAR says.
    EXPECT_EQ(bom->GetCharSet(), kCharSetUTF8);

    Loaded blank("\r\n\r\n0 HEAD\r\n0 @I1@ INDI\r\n0 TRLR\r\n");
    EXPECT_EQ(blank->GetIndividualCount(), 1);

    // Without a header line the first record is taken for the header.
    Loaded noHeader("0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n0 TRLR\n");
    EXPECT_EQ(noHeader->GetIndividualCount(), 1);
    EXPECT_EQ(noHeader->FindIndividual("I2"), 1);

    Loaded noZero("just some text\nwithout any level\n");
    // A file without a level-0 line still loads successfully, as an empty collection. Callers must
    // therefore expect a null header line and a null submitter even when Load returned true.
    EXPECT_TRUE(noZero.ok);
    EXPECT_EQ(noZero->GetIndividualCount(), 0);
    EXPECT_EQ(noZero->GetHeaderLine(), nullptr);
    EXPECT_TRUE(noZero->GetHeaderInfo().empty());
    EXPECT_EQ(noZero->GetHeaderText(), "");
    EXPECT_EQ(noZero->GetSubmitter(), nullptr);
}

TEST(GEDCollectionIndex, ShortOrEmptyLastLinesStayInsideTheMapping)
{
    // Each file ends without a line break on a line shorter than the fixed
    // offsets the reader uses; the sanitizer build catches any read past it.
    const char* endings[] = {
        "0 HEAD\n0 @F1@ FAM\n1 MARR",
        "0 HEAD\n0 @N1@ NOTE",
        "0 HEAD\n0 @I1@ INDI\n1 SEX",
        "0 HEAD\n0 @I1@ INDI\n1 S",
        "0 HEAD\n0 @I1@ INDI\n1",
        "0 HEAD\n0 @I1@ INDI\n1 FAMC @F",
        "0 HEAD\n0 @I1@ INDI\n1 FAMC",
        "0 HEAD\n0 @F1@ FAM\n1 CHIL @I1",
        "0 HEAD\n0 @I1@",
        "0 HEAD\n0 @I1",
        "0 HEAD\n0 T",
        "0",
    };
    for (const char* text : endings) {
        Loaded c(text);
        EXPECT_TRUE(c.ok) << text;
        // The endings differ in how many records get indexed, so the loops follow the counts. A
        // record cut off before its tag may give no individual at all.
        for (int i = 1; i <= c->GetIndividualCount(); ++i) {
            std::unique_ptr<WABSIndividual> ind = c->GetIndividual(i);
            ASSERT_NE(ind, nullptr);
            // 'U' stands for a missing sex as well as for a SEX line with no value after it.
            EXPECT_EQ(ind->GetSex(), 'U') << text;
            // The result is not checked: the call is here to make the reader walk the cut-off
            // record up to the end of the mapping.
            ind->GetDisplayName();
        }
        for (int f = 1; f <= c->GetMarriageCount(); ++f) {
            std::unique_ptr<WABSMarriage> fam = c->GetMarriage(f);
            ASSERT_NE(fam, nullptr);
            EXPECT_EQ(fam->GetMarriageDate(), nullptr) << text;
            fam->GetMarriagePlaceText();
        }
        for (int n = 1; n <= c->GetNoteCount(); ++n) EXPECT_NE(c->GetNote(n), nullptr);
        c->GetHeaderText();
        c->GetHeaderInfo();
    }
}

TEST(GEDCollectionIndex, LinksFarInsideALargeRecord)
{
    // Line offsets in records of 64 KB and more once wrapped at 16 bits.
    std::string text = "0 HEAD\n0 @I1@ INDI\n1 NOTE start\n";
    for (int i = 0; i < 3000; ++i) text += "2 CONT " + std::string(40, 'a' + i % 26) + "\n";
    text += "1 FAMS @F1@\n0 @F1@ FAM\n0 TRLR\n";
    ASSERT_GT(text.size(), 100000u);
    Loaded c(text);
    ASSERT_TRUE(c.ok);
    EXPECT_EQ(c->GetIndividualLinks()->GetMarriage(1, 1), 1);
    // text and the mapping are separate buffers, so only a distance can be carried from one to the
    // other. The two find calls give the FAMS line's offset within the record, which is then added
    // to where the record starts in the mapping.
    const char* fams = c->GetIndividualRecord(1) + text.find("1 FAMS") - text.find("0 @I1@");
    c->SetSummaryLine(1, kSummaryNote, fams);
    EXPECT_EQ(c->GetSummaryLine(1, kSummaryNote), fams);
}

TEST(XREFIndex, NumberedAndOtherKeysFindTheFirstRecordOfTheirName)
{
    // Keys live in the "mapping", each closed by its at-sign; the index keeps only their offsets.
    const std::string text = "@I1@I2@I012@I12@P7@I999999999@I2@X@I12@SUBMITTER_WITH_A_LONG_NAME@I3@I1234567890@0@I@";
    WXREFIndex index;
    index.Reset(text.data(), text.data() + text.size(), 0);
    std::vector<std::string_view> keys;
    // The scan starts at 1 to step over the opening at-sign. From there each at-sign closes one
    // key and is followed at once by the next, which yields 14 keys. They are views into text and
    // not copies, as AddXref requires.
    for (std::size_t start = 1; start < text.size();) {
        std::size_t stop = text.find('@', start);
        keys.push_back(std::string_view(text).substr(start, stop - start));
        start = stop + 1;
    }
    for (std::string_view key : keys) index.AddXref(key);
    ASSERT_EQ(index.GetCount(), static_cast<int>(keys.size()));
    const std::pair<const char*, int> cases[] = {
        {"I1", 1}, {"I2", 2},            // I2 again as entry 7: the first wins
        {"I012", 3}, {"I12", 4},         // a leading zero makes another name; I12 repeats as entry 9
        {"P7", 5}, {"I999999999", 6},    // another prefix, and a number far beyond the rest
        {"X", 8}, {"SUBMITTER_WITH_A_LONG_NAME", 10}, {"I3", 11},
        {"I1234567890", 12}, {"0", 13}, {"I", 14},
        {"I4", 0}, {"I01", 0}, {"i1", 0}, {"I1 ", 0}, {"SUBMITTER_WITH_A_LONG_NAMEX", 0}, {"", 0},
    };
    // Lookup takes a key from anywhere, unlike AddXref, and gives 0 when there is none. Entries
    // are numbered from 1 in the order they were added, so 0 cannot be mistaken for an entry.
    for (const auto& [key, expected] : cases) EXPECT_EQ(index.Lookup(key), expected) << key;
    EXPECT_EQ(index.GetXref(10), "SUBMITTER_WITH_A_LONG_NAME");
    EXPECT_EQ(index.GetXref(0), "");
    // Only views of the mapping closed by an at-sign are taken.
    EXPECT_EQ(index.AddXref("I77"), 0);
    // This view does lie in the mapping, but it is the "I" of "I1": the byte after it is '1' and
    // not an at-sign, so the end of the key could not be found again from its offset.
    EXPECT_EQ(index.AddXref(std::string_view(text).substr(1, 1)), 0);
    // Had either refused key been stored, it would be entry 15. An entry number past the end gives
    // an empty name, as 0 does.
    EXPECT_EQ(index.GetXref(15), "");
}

TEST(XREFIndex, ManyHashedKeysSurviveTheTableGrowing)
{
    std::string text;
    const int n = 3000;
    for (int i = 0; i < n; ++i) text += "K" + std::to_string(i) + "_" + std::string(i % 13, 'z') + "@";
    WXREFIndex index;
    // text must be complete by now. The index holds on to this buffer, and appending to the string
    // could move it and leave the stored range pointing at freed memory.
    index.Reset(text.data(), text.data() + text.size(), 0);
    std::size_t start = 0;
    for (int i = 0; i < n; ++i) {
        std::size_t stop = text.find('@', start);
        index.AddXref(std::string_view(text).substr(start, stop - start));
        start = stop + 1;
    }
    for (int i = 0; i < n; ++i)
        ASSERT_EQ(index.Lookup("K" + std::to_string(i) + "_" + std::string(i % 13, 'z')), i + 1) << i;
    // Key number 1 is "K1_z", since 1 % 13 asks for one z. "K1_" is only its beginning and must
    // not match.
    EXPECT_EQ(index.Lookup("K1_"), 0);
}

TEST(GEDIndIndex, RelativeLineOffsetsOfAnySize)
{
    WGEDIndIndex index(0);
    index.AddRecord(10);
    index.AddRecord(20);
    index.SetLineOffset(1, kSummaryBirth, 70000);
    // The value does not fit in 32 bits, where it would wrap to 705,032,704. The death line of
    // record 2 gets a small offset next, which shows that large and small values live side by side
    // without disturbing each other.
    index.SetLineOffset(1, kSummaryDeath, 5'000'000'000LL);  // a record beyond 4 GiB
    index.SetLineOffset(2, kSummaryDeath, 12);
    EXPECT_EQ(index.GetLineOffset(1, kSummaryBirth), 70000);
    EXPECT_EQ(index.GetLineOffset(1, kSummaryDeath), 5'000'000'000LL);
    EXPECT_EQ(index.GetLineOffset(2, kSummaryDeath), 12);
    EXPECT_EQ(index.GetOffset(2), 20);
    // Resetting a summary forgets its line offsets and puts the sex back to 'U'. An offset of 0
    // means that no such line is known.
    index.ResetSummary(1);
    EXPECT_EQ(index.GetLineOffset(1, kSummaryDeath), 0);
    EXPECT_EQ(index.GetSummary(1)->SexChar, 'U');
    EXPECT_EQ(index.GetLineOffset(3, kSummaryDeath), 0);
    // Record 3 does not exist. The offset getter answers 0 for it just as for a line that was not
    // found, but GetSummary has no record to point to and throws.
    EXPECT_THROW(index.GetSummary(3), WError);
    try {
        index.GetOffset(0);
        // Reached only when no exception came. The try block is used instead of EXPECT_THROW
        // because the text of the message is checked too.
        FAIL();
    } catch (const WError& e) {
        EXPECT_STREQ(e.what(), "Error: In valid index value = 0");
    }
}

struct CharSetCase {
    const char* header;
    int charSet;
};

TEST(GEDCollectionHeader, TheFirstCharLineOfTheHeaderDecides)
{
    // The value is compared without regard to case or trailing blanks, and as a whole: "IBM
    // WINDOWS" is Windows-1252 while "IBMPC" is code page 437. ASCII gives the same result as
    // having no CHAR line, so such a file is also decoded by looking at its bytes.
    const CharSetCase cases[] = {
        {"0 HEAD\n1 CHAR ANSEL\n", kCharSetANSEL},
        {"0 HEAD\n1 CHAR ansel  \n", kCharSetANSEL},
        {"0 HEAD\n1 CHAR UTF-8\n1 CHAR ANSEL\n", kCharSetUTF8},
        {"0 HEAD\n1 CHAR IBM WINDOWS\n", kCharSetWindows1252},
        {"0 HEAD\n1 CHAR UTF8\n", kCharSetUTF8},
        {"0 HEAD\n1 CHAR IBMPC\n", kCharSetCp437},
        {"0 HEAD\n1 CHAR LATIN1\n", kCharSetLatin1},
        {"0 HEAD\n1 CHAR ASCII\n", kCharSetNone},
        {"0 HEAD\n1 SOUR X\n2 CHAR ANSEL\n", kCharSetNone},   // not a level-1 line
        {"0 HEAD\n", kCharSetNone},
        {"0 HEAD\n0 @I1@ INDI\n1 CHAR ANSEL\n", kCharSetNone},  // outside the header
    };
    for (const CharSetCase& c : cases) {
        Loaded loaded(std::string(c.header) + "0 TRLR\n");
        EXPECT_EQ(loaded->GetCharSet(), c.charSet) << c.header;
    }
}

struct DecodeFileCase {
    const char* charSet;  // nullptr: no CHAR line
    std::string name;     // the NAME value's bytes
    std::string note;     // the NOTE value's bytes
    std::string expectedName;
    std::string expectedNote;
};

TEST(GEDCollectionText, EveryCharacterSetIsDecodedIntoUtf8)
{
    // Literals are split where a letter that is also a hex digit follows an escape, as in "\xE9"
    // "Capek". ANSEL puts the mark before its letter, so 0xE2 and s become ś. Byte 0x80 tells the
    // two Western sets apart: the euro sign in ANSI, the control character U+0080 in LATIN1. In
    // the last row 0xFF and the lone 0xC3 give one replacement each, the cut-off pair 0xE2 0x82
    // gives one, and 0xC0 0xAF gives two because 0xC0 cannot begin a sequence.
    const DecodeFileCase cases[] = {
        {"ANSEL", "Wi\xE2sniewski /\xA1od\xE2z/", "\xE9" "Capek", "Wiśniewski|Łodź", "Čapek"},
        {"UTF-8", "Zeln\xC3\xAD\xC4\x8Dkov\xC3\xA1 /\xD0\x98/", "\xE6\x9D\x8E", "Zelníčková|И", "李"},
        {"UTF8", "Ann /\xC3\x98/", "ok", "Ann|Ø", "ok"},
        {"UNICODE", "Ann /\xC3\x98/", "ok", "Ann|Ø", "ok"},
        {"IBMPC", "Fr\x82mont /\x99/", "Fr\x82mont", "Frémont|Ö", "Frémont"},
        {"IBM PC", "Fr\x82mont //", "x", "Frémont|", "x"},
        {"MSDOS", "Fr\x82mont //", "x", "Frémont|", "x"},
        {"IBM DOS", "Fr\x82mont //", "x", "Frémont|", "x"},
        {"ANSI", "\x8Aime /\x80/", "\xE9", "Šime|€", "é"},
        {"WINDOWS", "\x8Aime /\x80/", "\xE9", "Šime|€", "é"},
        {"IBM WINDOWS", "\x8Aime /\x80/", "\xE9", "Šime|€", "é"},
        {"LATIN1", "Ren\xE9" "e /\x80/", "x", "Renée|\u0080", "x"},
        {nullptr, "Ren\xC3\xA9" "e //", "Ren\xE9" "e", "Renée|", "Renée"},  // no CHAR: UTF-8 when valid, else ANSI
        {"ASCII", "Ren\xE9" "e //", "x", "Renée|", "x"},
        // Invalid UTF-8 in a UTF-8 file: one U+FFFD per bad sequence, nothing lost.
        {"UTF-8", "Bad\xFF\xC3 /Name\xE2\x82/", "a\xC0\xAF" "b", "Bad\uFFFD\uFFFD|Name\uFFFD", "a\uFFFD\uFFFDb"},
    };
    for (const DecodeFileCase& c : cases) {
        std::string file = "0 HEAD\n";
        if (c.charSet) file += std::string("1 CHAR ") + c.charSet + "\n";
        file += "0 @I1@ INDI\n1 NAME " + c.name + "\n1 NOTE " + c.note + "\n2 CONT second\n0 TRLR\n";
        Loaded loaded(file);
        auto person = loaded->GetIndividual(1);
        ASSERT_NE(person, nullptr) << file;
        auto name = person->GetName();
        ASSERT_NE(name, nullptr);
        // The bar keeps the two parts apart, so an empty surname written as // shows up as
        // "Frémont|" and a letter that landed in the wrong part would be noticed.
        EXPECT_EQ(name->GetGivenName() + "|" + name->GetSurname(), c.expectedName) << (c.charSet ? c.charSet : "(none)");
        // A CONT line starts a new line of the note, and the lines are joined with CR LF although
        // this file itself uses LF.
        EXPECT_EQ(person->GetNoteText(), c.expectedNote + "\r\nsecond") << (c.charSet ? c.charSet : "(none)");
    }
}

TEST(GEDCollectionText, AByteOrderMarkMakesTheFileUtf8WhateverItsHeaderSays)
{
    Loaded loaded("\xEF\xBB\xBF" "0 HEAD\n1 CHAR ANSI\n0 @I1@ INDI\n1 NAME J\xC3\xB6rg //\n0 TRLR\n");
    EXPECT_EQ(loaded->GetCharSet(), kCharSetUTF8);
    // Decoded as ANSI, as the header asks, the bytes 0xC3 0xB6 would come out as two characters,
    // "Ã¶".
    EXPECT_EQ(loaded->GetIndividual(1)->GetName()->GetGivenName(), "Jörg");
}

TEST(GEDCollectionText, ConcSplitsInsideACharacterJoinBeforeDecoding)
{
    // A writer that cuts a long value by bytes may split a UTF-8 sequence or
    // an ANSEL mark from its letter; the parts are joined first.
    Loaded utf8("0 HEAD\n1 CHAR UTF-8\n0 @I1@ INDI\n1 NOTE Zeln\xC3\n2 CONC \xAD\xC4\n2 CONC \x8Dkov\xC3\xA1\n0 TRLR\n");
    EXPECT_EQ(utf8->GetIndividual(1)->GetNoteText(), "Zelníčková");
    Loaded ansel("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NOTE Fr\xE2\n2 CONC emont\n0 TRLR\n");
    EXPECT_EQ(ansel->GetIndividual(1)->GetNoteText(), "Frémont");
}

TEST(GEDCollectionHeader, RowsInLineOrderAndConverted)
{
    Loaded c("0 HEAD\r\n"
             "1 SOUR PAF\r\n2 NAME Personal Ancestral File\r\n2 VERS 5.2\r\n2 CORP The Church\r\n3 ADDR 50 East\r\n"
             "1 DATE 2 OCT 2003\r\n2 TIME 10:02:31\r\n"
             "1 CHAR ANSEL\r\n"
             "1 GEDC\r\n2 VERS 5.5\r\n2 FORM LINEAGE-LINKED\r\n"
             "1 FILE Ren\xE2" "e.ged\r\n"
             "1 DEST ANSTFILE\r\n"
             "1 SUBM @U1@\r\n"
             "0 TRLR\r\n");
    std::vector<GenHeaderRec> rows = c->GetHeaderInfo();
    std::vector<std::pair<std::string, std::string>> got;
    for (const GenHeaderRec& r : rows) {
        got.emplace_back(r.Label, r.Value);
        EXPECT_EQ(r.TabStops, "");
    }
    // Labels depend on the parent line: VERS under SOUR is the application's version, VERS under
    // GEDC that of the format. TIME gets no row of its own but is added to the date, and neither
    // the GEDC line without a value nor the SUBM reference produces a row.
    std::vector<std::pair<std::string, std::string>> want = {
        {"Application", "PAF"},
        {"Application Name", "Personal Ancestral File"},
        {"Application Version", "5.2"},
        {"Application Corp.", "The Church"},
        {"Application Address", "50 East"},
        {"Date", "2 OCT 2003 10:02:31"},
        {"Char Set", "ANSEL"},
        {"GEDC Version", "5.5"},
        {"GEDC Form", "LINEAGE-LINKED"},
        {"File name", "René.ged"},  // ANSEL acute e
        {"Destination", "ANSTFILE"},
    };
    EXPECT_EQ(got, want);
    EXPECT_EQ(c->GetDatabaseInfo(), "N/A");
}

TEST(GEDCollectionHeader, HeaderRowsStopAt256)
{
    std::string text = "0 HEAD\n";
    for (int i = 0; i < 300; ++i) text += "1 DEST D" + std::to_string(i) + "\n";
    text += "0 TRLR\n";
    Loaded c(text);
    std::vector<GenHeaderRec> rows = c->GetHeaderInfo();
    ASSERT_EQ(rows.size(), 256u);
    // The first 256 rows are kept, D0 to D255, and the 44 lines after them are dropped without an
    // error.
    EXPECT_EQ(rows.back().Value, "D255");
}

TEST(GEDCollectionHeader, HeaderTextGetsWindowsLineBreaks)
{
    Loaded lf("0 HEAD\n1 CHAR ANSEL\n1 FILE \xE8" "a\n0 TRLR\n");
    // The text runs up to the next level-0 line, so the trailer is left out but the last header
    // line keeps its break. It is decoded too: 0xE8 before a is ä in ANSEL.
    EXPECT_EQ(lf->GetHeaderText(), "0 HEAD\r\n1 CHAR ANSEL\r\n1 FILE ä\r\n");
    Loaded crlf("0 HEAD\r\n1 CHAR X\r\n0 TRLR\r\n");
    // Breaks that are already CR LF are not doubled.
    EXPECT_EQ(crlf->GetHeaderText(), "0 HEAD\r\n1 CHAR X\r\n");
}

TEST(GEDCollectionFile, SizeAndDateTexts)
{
    // The size is 7 + 1234 + 1 + 7 = 1249 bytes, just enough for the text to need a thousands
    // separator.
    std::string text = "0 HEAD\n" + std::string(1234, ' ') + "\n0 TRLR\n";
    Loaded c(text);
    EXPECT_EQ(c->GetFileSizeText(), "1,249");
    // "dd mmm yyyy, h:mm AM/PM"
    EXPECT_TRUE(std::regex_match(c->GetFileDateText(), std::regex("[0-9]{2} [A-Z][a-z]{2} [0-9]{4}, [0-9]{1,2}:[0-9]{2} [AP]M")))
        << c->GetFileDateText();
}

// Records counts seen at each Tick and cancels at a chosen tick.
class RecordingSink : public WProgressSink {
public:
    RecordingSink(const WGEDCollection** collection, int cancelAtTick) : collection_(collection), cancelAt_(cancelAtTick) {}
    // Tick only sets the flag; the load stops because it asks IsCancelled afterwards. ticks is
    // raised before the comparison, so it is at least 1 there and a cancelAtTick of 0 means never
    // cancel.
    void Tick() override
    {
        ++ticks;
        if (*collection_) counts.push_back((*collection_)->GetIndividualCount());
        if (ticks == cancelAt_) cancelled_ = true;
    }
    bool IsCancelled() const override { return cancelled_; }
    int ticks = 0;
    std::vector<int> counts;

private:
    // Not owned. The sink reads through this pointer at each tick, so both the caller's pointer
    // variable and the collection must stay alive during the load.
    const WGEDCollection** collection_;
    int cancelAt_;
    bool cancelled_ = false;
};

// Person i and family i refer to each other, which gives both link passes work to do and makes the
// expected link of any person equal to the person's own number. The file has 2n records.
std::string People(int n)
{
    std::string text = "0 HEAD\n";
    for (int i = 1; i <= n; ++i)
        text += "0 @I" + std::to_string(i) + "@ INDI\n1 FAMS @F" + std::to_string(i) + "@\n";
    for (int i = 1; i <= n; ++i) text += "0 @F" + std::to_string(i) + "@ FAM\n1 HUSB @I" + std::to_string(i) + "@\n";
    return text + "0 TRLR\n";
}

TEST(GEDCollectionProgress, CountsGrowWhileIndexingAndTicksReachTheLinkPasses)
{
    TempFile file(People(200));
    WGEDCollection collection(file.Path());
    const WGEDCollection* seen = &collection;
    RecordingSink sink(&seen, 0);
    ASSERT_TRUE(collection.Load(sink));
    // The first record, then every 50 of the 400 records while indexing.
    ASSERT_GE(sink.counts.size(), 9u);
    EXPECT_EQ(sink.counts[0], 1);
    EXPECT_EQ(sink.counts[1], 50);
    // The ticks so far came at records 1, 50, 100, 150 and 200. The families follow, so the count
    // of individuals stays at 200 from here on while ticks go on up to record 400, the ninth.
    EXPECT_EQ(sink.counts[4], 200);
    // Then more ticks while the links of individuals and families are built.
    EXPECT_GT(sink.ticks, 9);
    EXPECT_EQ(collection.GetIndividualLinks()->GetMarriage(200, 1), 200);
}

TEST(GEDCollectionProgress, CancelStopsTheIndexScanAndTheLinkPasses)
{
    TempFile file(People(200));
    // Indexing accounts for the first nine ticks, so 1 and 3 cancel during the scan, and 10 and 12
    // during the link passes after it.
    for (int cancelAt : {1, 3, 10, 12}) {
        WGEDCollection collection(file.Path());
        const WGEDCollection* seen = &collection;
        RecordingSink sink(&seen, cancelAt);
        EXPECT_FALSE(collection.Load(sink)) << cancelAt;
        EXPECT_EQ(sink.ticks, cancelAt);  // no further work after Cancel
    }
    // Cancel set before Load: nothing is read.
    WGEDCollection collection(file.Path());
    const WGEDCollection* seen = &collection;
    RecordingSink sink(&seen, 0);
    struct Cancelled : WProgressSink {
        bool IsCancelled() const override { return true; }
    } cancelled;
    EXPECT_FALSE(collection.Load(cancelled));
    EXPECT_EQ(collection.GetIndividualCount(), 0);
    // A cancelled collection can be loaded again.
    EXPECT_TRUE(collection.Load(sink));
    EXPECT_EQ(collection.GetIndividualCount(), 200);
}

TEST(GEDCollectionRecords, GettersGiveNoneOrTheIndexError)
{
    Loaded c("0 HEAD\n0 @I1@ INDI\n0 @F1@ FAM\n0 @N1@ NOTE x\n0 TRLR\n");
    EXPECT_EQ(c->GetIndividual(0), nullptr);
    // An individual number out of range, negative ones included, gives null. GetMarriage below
    // differs: 0 gives null, but a number past the last family throws, so its callers need to
    // handle both.
    EXPECT_EQ(c->GetIndividual(2), nullptr);
    EXPECT_EQ(c->GetIndividual(-1), nullptr);
    EXPECT_NE(c->GetIndividual(1), nullptr);
    EXPECT_EQ(c->GetMarriage(0), nullptr);
    EXPECT_NE(c->GetMarriage(1), nullptr);
    try {
        c->GetMarriage(2);
        FAIL();
    } catch (const WError& e) {
        EXPECT_STREQ(e.what(), "Error: In valid index value = 2");
    }
    EXPECT_EQ(c->GetNote(0), nullptr);
    EXPECT_NE(c->GetNote(1), nullptr);
    EXPECT_EQ(c->GetSource(1), nullptr);  // no SOUR records
    EXPECT_EQ(c->GetRepo(0), nullptr);
}

TEST(GEDCollectionRecords, SubmitterIsTheFirstSubmReferenceOfTheHeader)
{
    // The first SUBM line has no reference and is passed over. The next one names U2, which wins
    // although U1 comes first among the records.
    Loaded found("0 HEAD\n1 SUBM\n1 SUBM @U2@\n1 SUBM @U1@\n0 @U1@ SUBM\n1 NAME One\n0 @U2@ SUBM\n1 NAME Two\n0 TRLR\n");
    std::unique_ptr<WABSSubmitter> submitter = found->GetSubmitter();
    ASSERT_NE(submitter, nullptr);
    EXPECT_EQ(submitter->GetSubmitterName(), "Two");
    Loaded missing("0 HEAD\n1 SUBM @U9@\n1 SUBM @U1@\n0 @U1@ SUBM\n0 TRLR\n");
    EXPECT_EQ(missing->GetSubmitter(), nullptr);  // later SUBM lines are not tried
}

TEST(GEDCollectionMapping, AFileThatCannotBeMappedGivesTheFileMessage)
{
    // An empty file has no bytes to map. The error comes from the constructor, before any Load, so
    // code that opens a collection must expect the exception there.
    TempFile empty("");
    try {
        WGEDCollection collection(empty.Path());
        FAIL();
    } catch (const WError& e) {
        EXPECT_EQ(std::string(e.what()), "Error using the file " + empty.Path() +
                                             "\r\nPlease check that this file is not being used by another application.");
    }
}

} // namespace
} // namespace kinloom
