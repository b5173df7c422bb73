/*
 * Supplies the print dialog and the command line with their texts and choices, through functions
 * that keep no state between calls. Two groups of tables do much of the work: the per-kind arrays,
 * reached through KindIndex, and kFormats, which ties an export format to its name, filter and
 * extension. Lookups in both directions read the same rows, so a filter listed by ExportFilters
 * can be turned back into its format. Suggested file names are built from person or file data and
 * then go through CleanFileNamePart.
 */
#include "reportlogic/PrintDialogModel.h"

#include <cctype>
#include <cstdio>
#include <filesystem>
#include <iterator>

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"

namespace kinloom {

namespace {

// The three arrays are indexed by the numeric value of WReportKind and must keep its order and
// share one length, as KindIndex checks against kCaptions alone.
constexpr const char* kCaptions[] = {"General", "Individual", "Family",      "Pedigree",
                                     "Descendants", "List",   "Highlighted", "Islands"};
constexpr const char* kNames[] = {"general", "individual", "family",      "pedigree",
                                  "descendants", "list",   "highlighted", "islands"};
constexpr const char* kSuffixes[] = {" - General Info", " - Individual", " - Family",       " - Pedigree",
                                     " - Descendants",  " - List",       " - Highlight List", " - Islands"};

struct WFormatInfo {
    WExportFormat Format;
    const char* Name;
    const char* Filter;
    const char* Extension;
};

// The row order is the order of the filters in the save dialog. None has no row, so its name and
// extension come out empty.
constexpr WFormatInfo kFormats[] = {
    {WExportFormat::PDF, "PDF", "PDF (*.pdf)", ".pdf"},
    {WExportFormat::HTML, "HTML", "HTML (*.htm)", ".htm"},
    {WExportFormat::RTF, "RTF", "Rich Text Format (*.rtf)", ".rtf"},
    {WExportFormat::JPEG, "JPEG", "JPEG (*.jpg)", ".jpg"},
    {WExportFormat::BMP, "BMP", "Bitmap (*.bmp)", ".bmp"},
    {WExportFormat::SVG, "SVG", "Scalable Vector Graphics (*.svg)", ".svg"},
};

const WFormatInfo* FindFormat(WExportFormat format)
{
    for (const WFormatInfo& info : kFormats) {
        if (info.Format == format) return &info;
    }
    return nullptr;
}

std::size_t KindIndex(WReportKind kind)
{
    const auto index = static_cast<std::size_t>(kind);
    // A value outside the table falls back to entry 0, the General one.
    return index < std::size(kCaptions) ? index : 0;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // tolower is undefined for most negative values, which a plain char can hold for non-ASCII
        // bytes, hence the casts.
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string Trimmed(std::string_view text)
{
    // Blanks and dots go in any mix from both ends: ". Smith Jr. " gives "Smith Jr".
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && (text[begin] == ' ' || text[begin] == '.')) ++begin;
    while (end > begin && (text[end - 1] == ' ' || text[end - 1] == '.')) --end;
    return std::string(text.substr(begin, end - begin));
}

}  // namespace

const char* PrintPageCaption(WReportKind kind) { return kCaptions[KindIndex(kind)]; }

WReportKind PrintPageForTab(int tab, bool listShowsHighlightedOnly)
{
    switch (tab) {
    case 0: return WReportKind::General;
    case 2: return WReportKind::Family;
    case 3: return WReportKind::Pedigree;
    case 4: return WReportKind::Descendants;
    case 5: return listShowsHighlightedOnly ? WReportKind::Highlighted : WReportKind::List;
    case 6: return WReportKind::Highlighted;
    case 7: return WReportKind::Islands;
    // Tab 1 lands here, along with tabs that have no report and numbers out of range.
    default: return WReportKind::Individual;
    }
}

bool ReportNeedsIndividual(WReportKind kind)
{
    return kind == WReportKind::Family || kind == WReportKind::Pedigree;
}

const char* ReportKindName(WReportKind kind) { return kNames[KindIndex(kind)]; }

bool ReportKindFromName(std::string_view name, WReportKind& kind)
{
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        if (EqualsIgnoringCase(name, kNames[i])) {
            // The position in kNames is the kind's numeric value, the reverse of KindIndex.
            kind = static_cast<WReportKind>(i);
            return true;
        }
    }
    return false;
}

std::string ReportKindNames()
{
    std::string names;
    for (const char* name : kNames) {
        if (!names.empty()) names += ", ";
        names += name;
    }
    return names;
}

std::vector<std::string> MarriageLines(const WABSCollection& collection, int individual)
{
    std::vector<std::string> lines;
    const std::unique_ptr<WABSIndividual> person = collection.GetIndividual(individual);
    if (!person) return lines;
    const int count = person->GetMarriageCount();
    for (int n = 1; n <= count; ++n) {
        const int spouse = collection.GetSpouse(individual, n);
        std::string line = std::to_string(n) + ": ";
        // Without a spouse the line still appears, as "2: ", which keeps index n - 1 in step with
        // marriage n.
        if (spouse > 0) line += collection.GetIndividualDisplayName(spouse);
        lines.push_back(std::move(line));
    }
    return lines;
}

int MarriageLineToSelect(int lineCount, int choice)
{
    if (lineCount <= 0) return -1;
    // Choice 2 of 3 lines gives index 1; choice 0 or 5 falls back to the first line.
    if (choice >= 1 && choice <= lineCount) return choice - 1;
    return 0;
}

std::string DesColumnWidthText(int position)
{
    char text[32];
    // Position 18 gives 8.5 - 2.125 = 6.375000" and position 54 gives 2.125000".
    std::snprintf(text, sizeof text, "%.6f\"", 8.5 - position * 8.5 / 72.0);
    return text;
}

std::vector<std::string> ExportFilters()
{
    std::vector<std::string> filters;
    for (const WFormatInfo& info : kFormats) filters.emplace_back(info.Filter);
    return filters;
}

WExportFormat ExportFormatFromFilter(std::string_view filter)
{
    for (const WFormatInfo& info : kFormats) {
        if (filter == info.Filter) return info.Format;
    }
    return WExportFormat::None;
}

WExportFormat ExportFormatFromPath(std::string_view path)
{
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "my.files/tree" has no extension.
    if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return WExportFormat::None;
    const std::string_view extension = path.substr(dot);
    // kFormats holds one extension per format, so the longer spellings are tested on their own.
    if (EqualsIgnoringCase(extension, ".html")) return WExportFormat::HTML;
    if (EqualsIgnoringCase(extension, ".jpeg")) return WExportFormat::JPEG;
    for (const WFormatInfo& info : kFormats) {
        if (EqualsIgnoringCase(extension, info.Extension)) return info.Format;
    }
    return WExportFormat::None;
}

const char* ExportFormatName(WExportFormat format)
{
    const WFormatInfo* info = FindFormat(format);
    return info ? info->Name : "";
}

const char* ExportExtension(WExportFormat format)
{
    const WFormatInfo* info = FindFormat(format);
    return info ? info->Extension : "";
}

std::string NoViewerMessage(WExportFormat format)
{
    return std::string("Error: There is currently no default viewer set up for the file type \"") +
           ExportFormatName(format) + "\" on your computer.";
}

bool ExportsPagePerFile(WExportFormat format)
{
    return format == WExportFormat::JPEG || format == WExportFormat::BMP || format == WExportFormat::SVG;
}

std::string NumberedPageFile(const std::string& path, int page)
{
    const std::size_t slash = path.find_last_of('/');
    std::size_t dot = path.find_last_of('.');
    // Without a usable extension the number goes at the end, and a dot that starts the file name
    // counts as part of the name. For page 3, "out.d/tree" gives "out.d/tree-3" and ".jpg" gives
    // ".jpg-3".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
        dot == (slash == std::string::npos ? 0 : slash + 1))
        dot = path.size();
    return path.substr(0, dot) + "-" + std::to_string(page) + path.substr(dot);
}

std::string CleanFileNamePart(std::string_view name)
{
    std::string out;
    out.reserve(name.size());
    for (const char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass through, so UTF-8 names stay intact.
        const bool unsafe = byte < 0x20 || byte == 0x7F || c == '/' || c == '\\' || c == ':' || c == '*' ||
                            c == '?' || c == '"' || c == '<' || c == '>' || c == '|';
        // A dot after a dot would make "..": keep one.
        if (c == '.' && !out.empty() && out.back() == '.') continue;
        out += unsafe ? ' ' : c;
    }
    // Runs of blanks left by removed characters become one.
    std::string squeezed;
    for (const char c : out) {
        if (c == ' ' && !squeezed.empty() && squeezed.back() == ' ') continue;
        squeezed += c;
    }
    // Trimming comes last because replaced characters can leave blanks at the ends: "?tree?"
    // becomes " tree " and then "tree".
    std::string result = Trimmed(squeezed);
    return result.empty() ? std::string("Report") : result;
}

std::string SuggestedReportFileName(WReportKind kind, const WABSCollection* collection, int individual,
                                    const std::string& filePath)
{
    std::string base;
    switch (kind) {
    case WReportKind::Individual:
    case WReportKind::Family:
    case WReportKind::Pedigree:
    case WReportKind::Descendants:
        if (collection) {
            // With no collection or no such person base stays empty, and the result is the trimmed
            // suffix alone, such as "- Pedigree".
            if (const std::unique_ptr<WABSIndividual> person = collection->GetIndividual(individual)) {
                // The name without prefix, suffix or the slashes around the surname.
                for (const char c : person->GetFullName(false)) {
                    if (c != '/') base += c;
                }
            }
        }
        break;
    default:
        base = std::filesystem::path(filePath).filename().string();
        break;
    }
    // The base is trimmed before the suffix is added, because a dot at its end would afterwards
    // sit in the middle, out of reach of the final trim: "tree." gives "tree - List".
    return CleanFileNamePart(Trimmed(base) + kSuffixes[KindIndex(kind)]);
}

std::string ReportFooterDate(const std::tm& when)
{
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // An out-of-range month prints as Jan instead of reading outside the table.
    const int month = when.tm_mon >= 0 && when.tm_mon < 12 ? when.tm_mon : 0;
    // Hours 0 and 12 both show as 12, told apart by AM and PM; 15 becomes 03.
    const int hour12 = when.tm_hour % 12 == 0 ? 12 : when.tm_hour % 12;
    char text[64];
    std::snprintf(text, sizeof text, "%d %s %d %02d:%02d %s", when.tm_mday, kMonths[month], when.tm_year + 1900,
                  hour12, when.tm_min, when.tm_hour < 12 ? "AM" : "PM");
    return text;
}

}  // namespace kinloom
