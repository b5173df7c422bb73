// WGEDCollection: the file and its header: size, date, character set, text
// conversion and the rows of the General tab.
#include "gedcom/GEDCollection.h"

#include "model/FileDate.h"
#include "model/FormatCount.h"
#include "text/Encoding.h"

#include <string>
#include <vector>

namespace kinloom {

std::string WGEDCollection::GetFileSizeText() const
{
    // Counts the bytes of the file as mapped, even when Load reads through a tightened copy.
    return FormatCount(Text->GetSize());
}

std::string WGEDCollection::GetFileDateText() const
{
    return FileDateText(FileName);
}

// Walks the header's level-1 lines and lets the first CHAR line decide. Load calls it once the
// index is built, since it starts from HeaderLine, and afterwards sets kCharSetUTF8 instead when
// the text begins with a UTF-8 byte-order mark.
int WGEDCollection::DetectCharSet() const
{
    if (!HeaderLine) return kCharSetNone;
    const char* const end = TextEnd();
    for (const char* line = NextLine(HeaderLine, end, true); line && *line != '0'; line = NextLine(line, end, true)) {
        // A CHAR below another header line has a deeper level and does not count.
        if (*line != '1' || !HasTag(line, end, "CHAR")) continue;
        // 1 CHAR <CHARACTER_SET>
        switch (EncodingFromCharName(GetValueAt(line, end, 6))) {
        case WTextEncoding::Ansel: return kCharSetANSEL;
        case WTextEncoding::Utf8: return kCharSetUTF8;
        case WTextEncoding::Windows1252: return kCharSetWindows1252;
        case WTextEncoding::Cp437: return kCharSetCp437;
        case WTextEncoding::Latin1: return kCharSetLatin1;
        // An unknown name ends the search with the same result as a header without CHAR.
        case WTextEncoding::Unknown: return kCharSetNone;
        }
    }
    return kCharSetNone;
}

// Decodes first and then halves each pair of at-signs, so pairs are looked for in the decoded
// text. "joe@@home" gives "joe@home", and "@@@" gives "@@": one pair and a single sign.
std::string WGEDCollection::ConvertText(std::string_view text) const
{
    // A value writes a literal at-sign as "@@" (e-mail addresses, notes);
    // whole record texts keep the file's own spelling (ConvertRawText).
    std::string decoded = ConvertRawText(text);
    if (decoded.find("@@") == std::string::npos) return decoded;
    std::string out;
    out.reserve(decoded.size());
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        out += decoded[i];
        // Steps over the second sign of a pair so that it cannot open another pair; the length
        // test keeps the look-ahead inside the string.
        if (decoded[i] == '@' && i + 1 < decoded.size() && decoded[i + 1] == '@') ++i;
    }
    return out;
}

std::string WGEDCollection::ConvertRawText(std::string_view text) const
{
    switch (CharSet) {
    case kCharSetANSEL: return DecodeAnsel(text);
    case kCharSetUTF8: return DecodeUtf8(text);
    case kCharSetWindows1252: return DecodeWindows1252(text);
    case kCharSetCp437: return DecodeCp437(text);
    case kCharSetLatin1: return DecodeLatin1(text);
    // kCharSetNone lands here, and DecodeText is told that the encoding is unknown.
    default: return DecodeText(WTextEncoding::Unknown, text);
    }
}

// Builds the rows in file order in one pass, with next marking where the pass resumes. The loops
// over sub-lines move next forward, so the lines they read are not visited again.
std::vector<GenHeaderRec> WGEDCollection::GetHeaderInfo() const
{
    constexpr std::size_t kMaxRows = 256;
    std::vector<GenHeaderRec> rows;
    if (!HeaderLine) return rows;
    const char* const end = TextEnd();
    auto add = [&](const char* label, std::string value) {
        // Rows past the limit are dropped while the walk goes on.
        if (rows.size() < kMaxRows) rows.push_back({label, std::move(value), std::string()});
    };
    // Level digit, blank and four tag letters take six bytes, so the value is read from offset 6;
    // each tag used here has four letters.
    auto value = [&](const char* line) { return ConvertText(GetValueAt(line, end, 6)); };

    const char* line = NextLine(HeaderLine, end, true);
    while (line && *line != '0') {
        if (*line != '1') {
            line = NextLine(line, end, true);
            continue;
        }
        const char* next = NextLine(line, end, true);
        if (HasTag(line, end, "GEDC")) {
            // +1 GEDC  +2 VERS <VERSION_NUMBER>  +2 FORM <GEDCOM_FORM>
            for (; next && *next == '2'; next = NextLine(next, end, true)) {
                if (HasTag(next, end, "VERS")) add("GEDC Version", value(next));
                else if (HasTag(next, end, "FORM")) add("GEDC Form", value(next));
            }
        } else if (HasTag(line, end, "FILE")) {
            add("File name", value(line));
        } else if (HasTag(line, end, "DATE")) {
            // +1 DATE <TRANSMISSION_DATE>  +2 TIME <TIME_VALUE>
            std::string date = value(line);
            // TIME is taken only from the line right after DATE. next stays on it, and the outer
            // loop passes over it as a level-2 line.
            if (next && HasTag(next, end, "TIME")) date += " " + value(next);
            add("Date", std::move(date));
        } else if (HasTag(line, end, "CHAR")) {
            add("Char Set", value(line));
        } else if (HasTag(line, end, "SOUR")) {
            // +1 SOUR <APPROVED_SYSTEM_ID>  +2 VERS  +2 NAME  +2 CORP  +3 ADDR
            add("Application", value(line));
            // Runs through all levels below SOUR, so an ADDR at level 3 under CORP gets its row
            // too.
            for (; next && *next != '1' && *next != '0'; next = NextLine(next, end, true)) {
                if (HasTag(next, end, "NAME")) add("Application Name", value(next));
                else if (HasTag(next, end, "VERS")) add("Application Version", value(next));
                else if (HasTag(next, end, "CORP")) add("Application Corp.", value(next));
                else if (HasTag(next, end, "ADDR")) add("Application Address", value(next));
            }
        } else if (HasTag(line, end, "DEST")) {
            add("Destination", value(line));
        }
        line = next;
    }
    return rows;
}

std::string WGEDCollection::GetHeaderText() const
{
    if (!HeaderLine) return {};
    std::string text = ConvertRawText(kinloom::GetRecordText(HeaderLine, TextEnd()));
    return HasUnixLineBreaks() ? ToCrLf(text) : text;
}

std::string WGEDCollection::GetDatabaseInfo() const
{
    return "N/A";
}

} // namespace kinloom
