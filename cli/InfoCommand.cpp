// kinloom-cli info FILE: opens a genealogy file the way the desktop program
// does and prints what its General tab shows: the counts, the header rows,
// the character set and how long the load took.
#include "cli/Command.h"
#include "cli/OpenCollection.h"
#include "cli/Json.h"
#include "model/ABSCollection.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "model/Progress.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Message-box texts break lines with CR or CR LF; a terminal wants LF.
std::string TerminalLines(const std::string& text)
{
    // A CR becomes an LF and swallows an LF right after it, so "a\r\nb" and "a\rb" both come out
    // as "a\nb". A lone LF passes through unchanged.
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Text and JSON output share these names. A value without its own case gets the default text, so
// the result is never null.
const char* CharSetName(int charSet)
{
    switch (charSet) {
    case kCharSetANSEL: return "ANSEL";
    case kCharSetUTF8: return "UTF-8";
    case kCharSetWindows1252: return "ANSI (Windows-1252)";
    case kCharSetCp437: return "IBM PC (code page 437)";
    case kCharSetLatin1: return "ISO-8859-1";
    default: return "not named (UTF-8, else Windows-1252)";
    }
}

// Returns 2 for a wrong argument count, 1 when the file is missing or cannot be opened or loaded,
// and 0 after printing. Nothing reaches out until the load has succeeded, so a failed run leaves
// only the message on err.
int RunInfo(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 1) {
        err << "usage: kinloom-cli info FILE [--format json]\n";
        return 2;
    }
    const std::string path = args.Positional[0];
    if (!std::filesystem::exists(path)) {
        err << TerminalLines("The file: " + path + "\r" + "does not exist.  Please select another file.") << '\n';
        return 1;
    }

    // The clock starts before the reader is chosen, so the reported time covers creation, loading
    // and the marriage sort. A steady clock keeps the difference right if the system time changes
    // meanwhile.
    const auto start = std::chrono::steady_clock::now();
    // Declared outside the try block because the printing below still needs the collection.
    std::unique_ptr<WABSCollection> collection;
    try {
        WCreateResult created = CreateCollection(path);
        if (!created.Collection) {
            err << TerminalLines(created.ErrorText) << '\n';
            return 1;
        }
        collection = std::move(created.Collection);
        if (!LoadWithProgress(*collection, path)) {
            err << "The file was not loaded.\n";
            return 1;
        }
        // Runs only after a successful load, the same order OpenCollection keeps for the other
        // commands.
        collection->SortMarriages();
    } catch (const WError& e) {
        // A WError from creating, loading or sorting ends here as a message and exit code 1; other
        // exception types pass through.
        err << TerminalLines(e.what()) << '\n';
        return 1;
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    char loadTime[64];
    // Three decimals for the text output, so 0.41237 prints as "0.412 seconds". JSON gets the
    // unrounded value as a number.
    std::snprintf(loadTime, sizeof loadTime, "%.3f seconds", seconds);

    const std::vector<GenHeaderRec> rows = collection->GetHeaderInfo();
    if (args.Format() == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        json.Field("fileType", collection->GetFormatName());
        // The cast picks the long long overload of Field; the unsigned result of file_size would
        // be ambiguous between the numeric ones.
        json.Field("fileSize", static_cast<long long>(std::filesystem::file_size(path)));
        json.Field("individuals", collection->GetIndividualCount());
        json.Field("families", collection->GetMarriageCount());
        json.Field("notes", collection->GetNoteCount());
        json.Field("sources", collection->GetSourceCount());
        json.Key("header");
        json.BeginArray();
        // Rows go out as label and value pairs in an array, which keeps their order and lets a
        // label occur twice, as member names of one object could not.
        for (const GenHeaderRec& row : rows) {
            json.BeginObject();
            json.Field("label", row.Label);
            json.Field("value", row.Value);
            json.EndObject();
        }
        json.EndArray();
        json.Field("characterSet", CharSetName(collection->GetCharSet()));
        json.Field("loadSeconds", seconds);
        json.EndObject();
        out << '\n';
        return 0;
    }

    out << "File: " << path << '\n'
        << "File type: " << collection->GetFormatName() << '\n'
        << "File size: " << collection->GetFileSizeText() << " bytes\n"
        << "Individuals: " << collection->GetIndividualCount() << '\n'
        << "Families: " << collection->GetMarriageCount() << '\n'
        << "Notes: " << collection->GetNoteCount() << '\n'
        << "Sources: " << collection->GetSourceCount() << '\n';
    for (const GenHeaderRec& row : rows)
        out << row.Label << ": " << row.Value << '\n';
    out << "Character set: " << CharSetName(collection->GetCharSet()) << '\n'
        << "Load time: " << loadTime << '\n';
    return 0;
}

// Initialising this constant registers the command during static initialisation. The empty braces
// are the place where the list command names its own options.
const bool registered = RegisterCommand({
    "info",
    "info FILE",
    "Opens a GEDCOM or PAF file and prints its counts, header rows, character set and load time",
    &RunInfo,
    {},
    "Opens a GEDCOM or PAF file the way the desktop program does and prints what\n"
    "its General tab shows: file type and size, the counts of individuals,\n"
    "families, notes and sources, the header rows, the character set and how\n"
    "long the load took.\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli info family.ged\n"
    "  kinloom-cli info family.paf --format json\n",
});

} // namespace
} // namespace kinloom::cli
