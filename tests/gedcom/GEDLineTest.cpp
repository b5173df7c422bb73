// The GEDCOM line helpers and the two text decoders. Every fixture is copied
// into a heap block of exactly its own size, so a read past the end of the
// "mapping" is caught by AddressSanitizer in the sanitizer build.
#include "gedcom/GEDLine.h"
#include "text/Encoding.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace kinloom {
namespace {

// A mapping stand-in: the bytes and nothing after them.
class Mapping {
public:
    explicit Mapping(std::string_view bytes) : size_(bytes.size()), data_(new char[bytes.size() ? bytes.size() : 1])
    {
        std::memcpy(data_.get(), bytes.data(), bytes.size());
    }
    const char* Begin() const { return data_.get(); }
    const char* End() const { return data_.get() + size_; }
    const char* At(std::size_t offset) const { return data_.get() + offset; }

private:
    std::size_t size_;
    std::unique_ptr<char[]> data_;
};

struct LevelCase {
    const char* text;
    int level;
};

TEST(GEDLineLevel, ReadsTheDigitsBeforeTheFirstSpaceAndNeverTheNextLine)
{
    const LevelCase cases[] = {
        {"1 NAME x", 1},
        {"12 CONC y", 12},
        {"0", 0},
        {"3", 3},                 // last line, no space, no break
        {"1\n2 GIVN John", 1},    // once ran on into the next line and read 12
        {"1\r2 GIVN John", 1},
        {"x1 NAME", 0},
        {"1x NAME", 0},
        {"", 0},
        {"99999999999999 X", 999999},
    };
    for (const LevelCase& c : cases) {
        Mapping m(c.text);
        EXPECT_EQ(GetLevel(m.Begin(), m.End()), c.level) << '"' << c.text << '"';
    }
}

struct TagCase {
    const char* text;
    const char* tag;
    bool matches;
};

TEST(GEDLineTag, FixedOffsetTagTestsStayInsideTheLine)
{
    const TagCase cases[] = {
        {"1 NAME John", "NAME", true},
        {"1 NAMEX", "NAME", true},       // four bytes decide
        {"1 SEX M", "SEX", true},
        {"1 SEX", "SEX", true},          // last line of the file
        {"1 SEX\r\n", "SEX", true},
        {"1 SEXY", "SEX", false},
        {"1 SE", "SEX", false},          // short last line
        {"1 NAM", "NAME", false},
        {"1 NA\nME", "NAME", false},     // the tag is not read across a break
        {"1", "NAME", false},
        {"1  NAME", "NAME", false},      // a second space: no tag at offset 2
        {"10 NAME", "NAME", false},
    };
    for (const TagCase& c : cases) {
        Mapping m(c.text);
        EXPECT_EQ(HasTag(m.Begin(), m.End(), c.tag), c.matches) << '"' << c.text << "\" " << c.tag;
    }
    Mapping sexThenSpace("1 SEX \n");
    EXPECT_TRUE(HasTagThenSpace(sexThenSpace.Begin(), sexThenSpace.End(), "SEX"));
    Mapping sexAlone("1 SEX\n2 X");
    EXPECT_FALSE(HasTagThenSpace(sexAlone.Begin(), sexAlone.End(), "SEX"));
}

TEST(GEDLineTag, CharAtGivesALineBreakPastTheLineOrTheMapping)
{
    // A missing or empty SEX must read as no sex, never as a byte of the next
    // line or of memory after the mapping.
    Mapping full("1 SEX M\n");
    EXPECT_EQ(CharAt(full.Begin(), full.End(), 6), 'M');
    Mapping empty("1 SEX \n2 X");
    EXPECT_EQ(CharAt(empty.Begin(), empty.End(), 6), '\n');
    Mapping last("1 SEX");
    EXPECT_EQ(CharAt(last.Begin(), last.End(), 6), '\n');
    Mapping lastWithSpace("1 SEX ");
    EXPECT_EQ(CharAt(lastWithSpace.Begin(), lastWithSpace.End(), 6), '\n');
}

TEST(GEDLineTag, TokenTagSkipsLevelAndCrossReference)
{
    Mapping a("  2   DATE 1 JAN 1900");
    EXPECT_EQ(GetTag(a.Begin(), a.End()), "DATE");
    Mapping b("0 @N1@ NOTE text");
    EXPECT_EQ(GetTag(b.Begin(), b.End()), "NOTE");
    Mapping c("1");
    EXPECT_EQ(GetTag(c.Begin(), c.End()), "");
}

struct ValueCase {
    const char* text;
    std::size_t offset;
    const char* value;
};

TEST(GEDLineValue, AnEmptyValueIsEmptyWhateverTheLineBreaks)
{
    const ValueCase cases[] = {
        {"1 NAME\n2 GIVN John", 7, ""},        // once read "2 GIVN John" in LF files
        {"1 NAME\r2 GIVN John", 7, ""},        // ... and in CR files
        {"1 NAME\r\n2 GIVN John", 7, ""},
        {"2 PLAC\n3 MAP", 7, ""},
        {"1 NAME", 7, ""},                     // last line of the file
        {"1 NAME John /Smith/  \r\n", 7, "John /Smith/"},
        {"1 NAME    John", 6, "John"},
        {"1 SEX M", 6, "M"},
        {"1 SEX", 6, ""},
    };
    for (const ValueCase& c : cases) {
        Mapping m(c.text);
        EXPECT_EQ(GetValueAt(m.Begin(), m.End(), c.offset), c.value) << '"' << c.text << '"';
    }
}

TEST(GEDLineValue, ValueAfterTagWorksOnLinesOfAnyShape)
{
    Mapping a("   2    CAUS   Fever  \n3 X");
    EXPECT_EQ(GetValueAfterTag(a.Begin(), a.End()), "Fever");
    Mapping b("1 BIRT\n2 DATE 1900");
    EXPECT_EQ(GetValueAfterTag(b.Begin(), b.End()), "");
    Mapping c("1 BIRT");
    EXPECT_EQ(GetValueAfterTag(c.Begin(), c.End()), "");
    Mapping d("1 FAMC @F3@\n");
    EXPECT_EQ(GetValueXref(d.Begin(), d.End()), "F3");
}

TEST(GEDLineValue, ShortValueKeepsAtMost255Characters)
{
    std::string line = "2 STAT " + std::string(300, 'x');
    Mapping m(line);
    EXPECT_EQ(GetShortValue(m.At(7), m.End()), std::string(255, 'x'));
}

TEST(GEDLineXref, CrossReferencesOfAnyLengthOnOneLine)
{
    Mapping plain("0 @I12@ INDI");
    EXPECT_EQ(GetXref(plain.At(2), plain.End()), "I12");
    const std::string longXref = "PERSON_WITH_A_VERY_LONG_IDENTIFIER_0001";
    Mapping longOne("0 @" + longXref + "@ INDI");
    EXPECT_EQ(GetXref(longOne.At(2), longOne.End()), longXref);  // once cut to 15 characters
    Mapping open("0 @I12 INDI");
    EXPECT_EQ(GetXref(open.At(2), open.End()), "");
    Mapping nextLine("0 @I12\n@ INDI");
    EXPECT_EQ(GetXref(nextLine.At(2), nextLine.End()), "");
    Mapping atEnd("1 FAMC @F1");
    EXPECT_EQ(GetXref(atEnd.At(6), atEnd.End()), "");
    Mapping none("1 FAMC F1");
    EXPECT_EQ(GetXref(none.At(6), none.End()), "");
}

struct KindCase {
    const char* text;
    int kind;
};

TEST(GEDLineClassify, RecordKindsByTagAfterTheCrossReference)
{
    const KindCase cases[] = {
        {"0 @I1@ INDI", kGEDKindIndividual},
        {"0 @F1@ FAM", kGEDKindFamily},
        {"0 @F1@ FOO", kGEDKindFamily},     // any tag beginning with F
        {"0 @O1@ OBJE", kGEDKindObject},
        {"0 @N1@ NOTE some text", kGEDKindNote},
        {"0 @R1@ REPO", kGEDKindRepo},
        {"0 @S1@ SOUR", kGEDKindSource},
        {"0 @B1@ SUBN", kGEDKindSubmission},
        {"0 @U1@ SUBM", kGEDKindOther},
        {"0 @X1@ _CUSTOM", kGEDKindOther},
        {"0 @X1@", kGEDKindOther},
        {"0 @X1@\r\n", kGEDKindOther},
        {"0 @X1@ IN", kGEDKindOther},       // short last line
        {"0 @X1 INDI", kGEDKindNone},
        {"0 HEAD", kGEDKindNone},
        {"", kGEDKindNone},
    };
    for (const KindCase& c : cases) {
        Mapping m(c.text);
        EXPECT_EQ(ClassifyRecord(m.Begin(), m.End()), c.kind) << '"' << c.text << '"';
    }
}

TEST(GEDLineNavigation, NextLineAndLevel0LineStopAtTheEnd)
{
    Mapping m("0 HEAD\r\n\r\n   1 CHAR ANSEL\n0 TRLR");
    const char* line = NextLine(m.Begin(), m.End(), true);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line, 6), "1 CHAR");  // blank line and indentation skipped
    const char* trailer = NextLevel0Line(line, m.End());
    ASSERT_NE(trailer, nullptr);
    EXPECT_EQ(NextLine(trailer, m.End(), true), nullptr);
    EXPECT_EQ(NextLevel0Line(trailer, m.End()), nullptr);

    Mapping raw("A\r\nB");
    const char* lf = NextLine(raw.Begin(), raw.End(), false);
    ASSERT_NE(lf, nullptr);
    EXPECT_EQ(*lf, '\n');  // without skipBlank the LF of CR LF starts an empty line

    Mapping endsInBreak("0 HEAD\n");
    EXPECT_EQ(NextLine(endsInBreak.Begin(), endsInBreak.End(), false), nullptr);
    EXPECT_EQ(NextLevel0Line(endsInBreak.Begin(), endsInBreak.End()), nullptr);

    std::string longLine(100, 'x');
    Mapping scan(longLine + "\n0 @I1@ INDI");
    EXPECT_EQ(LineEnd(scan.Begin(), scan.End()), scan.At(100));
    EXPECT_EQ(NextLevel0Line(scan.Begin(), scan.End()), scan.At(101));
}

TEST(GEDLineText, ContinuedTextJoinsConcAndSplitsCont)
{
    Mapping m("1 NOTE first\n2 CONC   part\n2 CONT second\n\n2 CONT\n1 SEX M");
    std::vector<std::string> lines = ReadContinuedText(m.At(7), m.End());
    // The blank after CONC separates; the value's own two blanks stay.
    EXPECT_EQ(lines, (std::vector<std::string>{"first  part", "second", ""}));

    // A text split at a blank reads the same whichever side keeps the blank;
    // trailing blanks before a CONT or at the end go.
    const std::pair<const char*, std::vector<std::string>> splits[] = {
        {"1 NOTE Born in the \n2 CONC town\n", {"Born in the town"}},
        {"1 NOTE Born in the\n2 CONC  town\n", {"Born in the town"}},
        {"1 NOTE Born in the\r\n2 CONC  town \r\n2 CONT  and  \r\n2 CONC \r\n", {"Born in the town", " and"}},
        {"1 NOTE a\n2 CONC b\n2 CONT c\n2 CONC \n2 CONC d\n", {"ab", "cd"}},
    };
    for (const auto& [text, expected] : splits) {
        Mapping split(text);
        EXPECT_EQ(ReadContinuedText(split.At(7), split.End()), expected) << text;
    }

    Mapping last("1 NOTE a\n2 CONC");  // a continuation as the very last line
    EXPECT_EQ(ReadContinuedText(last.At(7), last.End()), (std::vector<std::string>{"a"}));
}

TEST(GEDLineText, RecordTextEndsBeforeTheNextLevel0Line)
{
    Mapping m("0 @I1@ INDI\n1 NAME A\n0 @I2@ INDI\n1 NAME B");
    EXPECT_EQ(GetRecordText(m.Begin(), m.End()), "0 @I1@ INDI\n1 NAME A\n");
    // A last record without a following level-0 line has no record text.
    EXPECT_EQ(GetRecordText(m.At(21), m.End()), "");
}

TEST(GEDLineText, SubPlaceIsTheFirstPlacAmongTheDirectChildren)
{
    Mapping m("1 MARR\n2 DATE 1900\n2 PLAC Paris\n2 PLAC Lyon\n1 DIV");
    EXPECT_EQ(GetSubPlaceText(m.Begin(), m.End()), "Paris");
    // Deeper lines (a TYPE's CONC, an ADDR's CITY) are passed over, not an end.
    Mapping deeper("1 MARR\n2 TYPE Civil\n3 CONC  union\n3 PLAC Hidden\n2 PLAC Paris");
    EXPECT_EQ(GetSubPlaceText(deeper.Begin(), deeper.End()), "Paris");
    Mapping sibling("1 MARR\n2 DATE 1900\n1 PLAC Elsewhere\n2 PLAC Not MARR's");
    EXPECT_EQ(GetSubPlaceText(sibling.Begin(), sibling.End()), "");
    Mapping marrLast("1 MARR");
    EXPECT_EQ(GetSubPlaceText(marrLast.Begin(), marrLast.End()), "");
}

TEST(GEDLineShape, LooseLinesTightenToTheSingleBlankShape)
{
    const struct {
        const char* Line;
        const char* Tight;
        bool Loose;
    } cases[] = {
        {"1 NAME John /Doe/", "1 NAME John /Doe/", false},
        {"1   NAME John  /Doe/", "1 NAME John  /Doe/", true},  // the value keeps its blanks
        {"2\tDATE 1900", "2 DATE 1900", true},
        {"2 \t DATE 1900", "2 DATE 1900", true},
        {"  1 NAME A", "1 NAME A", true},
        {"\t0 @I1@ INDI", "0 @I1@ INDI", true},
        {"0  @I1@   INDI", "0 @I1@ INDI", true},
        {"0 @I1@\tINDI", "0 @I1@ INDI", true},
        {"0 @I1@ INDI", "0 @I1@ INDI", false},
        {"10 CONC x", "10 CONC x", false},
        {"2 CONC  two blanks", "2 CONC  two blanks", false},
        {"0 @I1@INDI", "0 @I1@INDI", false},
        {"0 @open INDI", "0 @open INDI", false},
        {"   ", "   ", false},
        {"1 ", "1 ", false},
        {"1", "1", false},
        {"prose 1 NAME", "prose 1 NAME", false},
    };
    for (const auto& c : cases) {
        Mapping m(c.Line);
        EXPECT_EQ(IsLooseLine(m.Begin(), m.End()), c.Loose) << c.Line;
        EXPECT_EQ(TightenLines(c.Line), c.Tight) << c.Line;
    }
    // Line breaks of every kind and blank lines stay as they are.
    EXPECT_EQ(TightenLines("0 HEAD\r\n1   CHAR ANSEL\r\n\r\n  2  VERS 1\r1\tX\n"),
              "0 HEAD\r\n1 CHAR ANSEL\r\n\r\n2 VERS 1\r1 X\n");
}

TEST(GEDLineText, ToCrLfTurnsEveryBreakIntoCrLf)
{
    EXPECT_EQ(ToCrLf("a\nb\r\nc\rd"), "a\r\nb\r\nc\r\nd");
}

struct DecodeCase {
    std::string input;
    std::string output;
};

TEST(GEDLineDecode, AnselLettersAndCombiningMarks)
{
    const DecodeCase cases[] = {
        {"\xE2" "e", "é"},               // acute e
        {"\xE2" "x", "x\u0301"},         // no precomposed letter: the mark follows its base
        {"Fran\xF0" "cois", "François"},
        {"\xE8" "a\xE8" "y", "äÿ"},
        {"\xE1\xB8", "ì"},               // dotless i under a grave accent
        {"\xE4\xB8", "ĩ"},               // ... and under a tilde
        {"\xE6" "s\xE6" "Z", "s\u0306Z\u0306"},  // 0xE6 is the breve
        {"\xEA" "a\xEA" "A", "åÅ"},
        {"\xA2\xA5\xCF", "ØÆß"},
        {"abc\xE2", "abc\u0301"},         // a mark at the very end
        {"\xBE", "□"},
        {std::string("a\0b", 3), "a"},    // a zero byte ends the text
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(DecodeAnsel(c.input), c.output) << c.input;
}

TEST(GEDLineDecode, Utf8IsCheckedNotConverted)
{
    const DecodeCase cases[] = {
        {"caf\xC3\xA9", "café"},
        {"\xE2\x82\xAC", "€"},
        {"\xC5\x93", "œ"},
        {"\xE4\xB8\xAD", "中"},
        {"\xF0\x9D\x84\x9E" "x", "𝄞x"},   // beyond the BMP
        {"\xA9", "\uFFFD"},                 // a stray continuation byte
        {"ab\xC3", "ab\uFFFD"},             // cut by the end of the value
        {"ab\xE2\x82", "ab\uFFFD"},
    };
    for (const DecodeCase& c : cases) EXPECT_EQ(DecodeUtf8(c.input), c.output) << c.input;
}

TEST(GEDLineDecode, Utf8StaysInsideTheValue)
{
    // The value is the first two bytes of a three-byte sequence; the third byte
    // lies in memory after the value and must not be read (it once was).
    Mapping m("\xE2\x82\xAC");
    EXPECT_EQ(DecodeUtf8(std::string_view(m.Begin(), 2)), "\uFFFD");
    Mapping five("\xFC\x84\x80");
    EXPECT_EQ(DecodeUtf8(std::string_view(five.Begin(), 3)), "\uFFFD\uFFFD\uFFFD");
}

} // namespace
} // namespace kinloom
