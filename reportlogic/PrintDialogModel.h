#pragma once
// What the print dialog shows and decides, without widgets: the page picked
// from the main window's tab, the marriage list of the Family and Pedigree
// pages, the width text of the Descendants column slider, the file name the
// "Save to File" dialog suggests, the export format a filter or a file name
// stands for, the footer's date text, and the report names of the command
// line.
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include "reportlogic/ReportRequest.h"

namespace kinloom {

class WABSCollection;

// ---- pages ----
// The page caption: "General", "Individual", ..., "Highlighted", "Islands".
const char* PrintPageCaption(WReportKind kind);
// The page for the main window's visible tab (its order: General, Individual,
// Family, Pedigree, Descendants, List, Highlighted, Islands, Sources,
// Internet). The List tab showing only highlighted individuals gives the
// Highlighted page; a tab without a report of its own gives Individual.
WReportKind PrintPageForTab(int tab, bool listShowsHighlightedOnly);
// Person reports need an individual to run.
bool ReportNeedsIndividual(WReportKind kind);

// ---- report names ("general" .. "islands") ----
const char* ReportKindName(WReportKind kind);
// Any letter case; false for a name that is none.
bool ReportKindFromName(std::string_view name, WReportKind& kind);
// "general, individual, ..., islands", for messages and help.
std::string ReportKindNames();

// ---- marriage list ----
// One line per own marriage n of the individual: n, ": " and the spouse's
// display name (empty after ": " when the marriage has no other spouse).
std::vector<std::string> MarriageLines(const WABSCollection& collection, int individual);
// The 0-based line to select for a marriage choice (1-based, 0 = none
// chosen): the choice's line, else the first; -1 when there are no lines.
int MarriageLineToSelect(int lineCount, int choice);

// ---- descendants column slider (18..54) ----
// The width left for the names: 8.5 - position * 8.5 / 72 with six decimals
// and an inch sign; 36 gives 4.250000".
std::string DesColumnWidthText(int position);

// ---- saving ----
enum class WExportFormat { None, PDF, HTML, RTF, JPEG, BMP, SVG };

// The save dialog's filters, in order ("PDF (*.pdf)", ...).
std::vector<std::string> ExportFilters();
// The format of a filter text as ExportFilters gives it; None for another.
WExportFormat ExportFormatFromFilter(std::string_view filter);
// The format a file name's extension stands for (.pdf, .htm, .html, .rtf,
// .jpg, .jpeg, .bmp, .svg; any case); None for another.
WExportFormat ExportFormatFromPath(std::string_view path);
// "PDF", "HTML", "RTF", "JPEG", "BMP", "SVG".
const char* ExportFormatName(WExportFormat format);
// The extension written for a format, with its dot (".pdf", ".htm", ...).
const char* ExportExtension(WExportFormat format);
// The message when no program is set up to open a saved file.
std::string NoViewerMessage(WExportFormat format);
// Formats that write one file per page.
bool ExportsPagePerFile(WExportFormat format);
// The file of page n of a report saved as one file per page: "-n" before the
// extension ("tree.jpg", 2 -> "tree-2.jpg").
std::string NumberedPageFile(const std::string& path, int page);

// The name "Save to File" suggests, without folder or extension: the loaded
// file's name (without folder) or the individual's full name without titles
// or surname slashes, and " - General Info", " - Individual", " - Family",
// " - Pedigree", " - Descendants", " - List", " - Highlight List" or
// " - Islands". Cleaned with CleanFileNamePart.
std::string SuggestedReportFileName(WReportKind kind, const WABSCollection* collection, int individual,
                                    const std::string& filePath);
// A name built from file data made safe as one file name: path separators,
// control characters and characters that trouble other systems' file names
// become blanks, ".." sequences are broken up, leading dots and blanks and
// trailing dots and blanks go; an empty result gives "Report".
std::string CleanFileNamePart(std::string_view name);

// ---- page frame ----
// The footer's date: "d mmm yyyy hh:mm AM/PM" ("5 Jan 2026 03:07 PM").
std::string ReportFooterDate(const std::tm& when);

}  // namespace kinloom
