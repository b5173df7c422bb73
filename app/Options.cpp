/*
 * Keeps the program's settings as text values, one for each row of a fixed table, and moves them
 * between memory and an INI file. Construction fills the values with the table's defaults, so they
 * can be read before any file is loaded; Load then replaces them with what the file holds, and
 * Save puts them into a copy of the INI data and writes that. Typed getters and setters find a row
 * by key alone and convert to and from text at each call. Section-and-key access uses the same
 * values for rows in the table and goes to the INI data for other keys.
 */
#include "app/Options.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <system_error>

#include <pwd.h>
#include <unistd.h>

namespace kinloom {

namespace {

constexpr const char* General = "General";
constexpr const char* Internet = "Internet";
constexpr const char* Help = "Help";
constexpr const char* Printing = "Printing";

// The settings the program knows, in the order a fresh file lists them.
constexpr WOptionEntry kEntries[] = {
    {General, "UseLDS", "T", true},
    {General, "FindInList", "F", true},
    {General, "Finddir", "", true},
    {General, "SrcCol1", "40", true},
    {General, "SrcCol2", "12", true},
    {General, "SrcCol3", "12", true},
    {General, "SrcCol4", "12", true},
    {General, "SrcCol5", "150", true},
    {General, "SrcCol6", "150", true},
    {General, "SrcCol7", "150", true},
    {General, "SrcCol8", "150", true},
    {General, "SrcCol9", "150", true},
    {General, "File1", "", true},
    {General, "File2", "", true},
    {General, "File3", "", true},
    {General, "File4", "", true},
    {General, "File5", "", true},
    {General, "File6", "", true},
    {General, "File7", "", true},
    {General, "File8", "", true},
    {General, "File9", "", true},
    {General, "File10", "", true},
    {General, "OpenLastFile", "T", true},
    {General, "LastTab", "1", true},
    {General, "LastID", "1", true},
    {General, "LastPanel", "0", true},
    {General, "LastPanelWidth", "150", true},
    {General, "LastPanelState", "T", true},
    {General, "LastDrive", "", true},
    {General, "LastDir", "", true},
    {General, "HLManual", "F", true},
    {General, "FamCol1", "10", true},
    {General, "FamCol2", "200", true},
    {General, "FamCol3", "25", true},
    {General, "FamCol4", "75", true},
    {General, "FamCol5", "75", true},
    {General, "FamCol6", "200", true},
    {General, "FontSize", "8", true},
    {General, "GridHeight", "14", true},
    {General, "HLText", "T", true},
    {General, "PellamOpen", "T", true},
    {General, "AutoSearch", "T", true},
    {General, "FindDlg", "3", true},
    {General, "DesColumns", "65,67,19,59,60,29", true},
    {General, "DesNameCol", "400", true},
    {General, "DesGenLimit", "32", true},
    {General, "DesShowLines", "T", true},
    {General, "DesRepDups", "F", true},
    {General, "DesIndent", "8", true},
    {General, "CheckUpdates", "F", true},
    {General, "LastUpdate", "", true},
    // Read so that a hand-edited file can change the period; never written.
    {General, "UpdatePeriod", "30", false},
    {General, "AgeCalcCB", "T", true},
    {General, "ShowHlPanel", "T", true},
    {General, "ShowIndHint", "T", true},
    {General, "LoadLastFile", "F", true},
    {General, "SortFirstColumn", "T", true},
    {General, "IslandColumns", "1,2,7,65,67,19,18,54,55", true},
    {General, "FNValueFlag", "T", true},
    {General, "FNValue", "1", true},
    {General, "CalcIslands", "T", true},
    {General, "HLCol", "65535", true},
    {General, "HLTCol", "0", true},
    {General, "NameSlash", "T", true},
    {General, "NameUpper", "F", true},
    {General, "PreSuf", "T", true},
    {General, "Chrono", "F", true},
    {General, "IslandWit", "T", true},
    {General, "QFind", "1", true},
    {General, "SortChildren", "T", true},
    {General, "PlaceCommas", "T", true},
    {General, "FamBirChr", "T", true},
    {General, "ShowSplash", "T", true},
    {General, "ListColumns", "1,2,7,65,67,29,30,32,34,36", true},
    {Internet, "YearRange", "0", true},
    {Internet, "UseYear", "T", true},
    {Internet, "MatchAll", "T", true},
    {Help, "DispInitHelp", "T", true},
    {Help, "IH1", "T", true},
    {Help, "IH2", "T", true},
    {Help, "IH3", "T", true},
    {Help, "IH4", "T", true},
    {Help, "IH5", "T", true},
    {Help, "IH6", "T", true},
    {Help, "IH7", "T", true},
    {Help, "IH8", "T", true},
    {Help, "IH9", "T", true},
    {Help, "IH10", "T", true},
    {Help, "IH11", "T", true},
    {Help, "IH12", "T", true},
    {Help, "IH13", "T", true},
    {Help, "IH14", "T", true},
    {Help, "IH15", "T", true},
    {Help, "IH16", "T", true},
    {Printing, "Ped_Single", "T", true},
    {Printing, "List_Grey", "F", true},
    {Printing, "List_Divider", "F", true},
    {Printing, "List_HL", "F", true},
    {Printing, "HL_Grey", "F", true},
    {Printing, "HL_Divider", "F", true},
    {Printing, "Island_Grey", "F", true},
    {Printing, "Island_Divider", "F", true},
    {Printing, "DesColW", "36", true},
    {Printing, "DesPC", "T", true},
    {Printing, "DesDLines", "F", true},
    {Printing, "IndNotes", "T", true},
    {Printing, "ViewSaved", "T", true},
    {Printing, "SaveToFileDir", "", true},
};

// Row numbers of the table double as positions in values_, so rows can be added or reordered
// freely as long as both are walked with this same count.
constexpr std::size_t kEntryCount = sizeof kEntries / sizeof kEntries[0];
// Must agree with the File1 to File10 rows above: RemoveRecentFile builds those key names from
// this number, and a name without a row makes EntryIndex throw.
constexpr int kRecentFiles = 10;

// Gregorian rule: 2024 is a leap year, 1900 is not because it divides by 100, and 2000 is because
// it divides by 400.
bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must already be known to lie in 1 to 12, since it indexes the array directly.
int DaysInMonth(int year, int month)
{
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeapYear(year) ? 29 : days[month - 1];
}

// Tries HOME first, then the user's entry in the password database, and falls back to the root
// folder. An empty HOME counts as unset, otherwise the settings path would become relative to the
// current folder.
std::filesystem::path HomeFolder()
{
    const char* home = std::getenv("HOME");
    if (home && *home) return home;
    if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return "/";
}

} // namespace

// Accepts an optional sign followed by decimal digits and nothing else, so blanks, an empty text
// or a lone sign fail. On failure value keeps what it had, which lets callers supply their own
// fallback.
bool ParseIniInt(std::string_view text, int& value)
{
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    if (i == text.size()) return false;
    std::int64_t n = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        n = n * 10 + (text[i] - '0');
        // Stops before the 64-bit total can overflow on a long digit string. The limit is
        // 2147483648, one above the largest int, because the sign is applied later: "-2147483648"
        // must get through here, while the unsigned "2147483648" is turned down by the range check
        // after the loop.
        if (n > std::int64_t{1} << 31) return false;
    }
    if (negative) n = -n;
    if (n < INT32_MIN || n > INT32_MAX) return false;
    value = static_cast<int>(n);
    return true;
}

// Reads eight digits as year, month and day, and returns nothing for any other shape or for a day
// that doesn't exist. "20240229" gives 29 February 2024; "20230229" is rejected because that
// February has 28 days.
std::optional<WCalendarDay> ParseIniDate(std::string_view text)
{
    if (text.size() != 8) return std::nullopt;
    for (char c : text)
        if (c < '0' || c > '9') return std::nullopt;
    auto number = [&](std::size_t from, std::size_t count) {
        int n = 0;
        for (std::size_t i = from; i < from + count; ++i) n = n * 10 + (text[i] - '0');
        return n;
    };
    WCalendarDay day{number(0, 4), number(4, 2), number(6, 2)};
    // The month tests come before the call to DaysInMonth and short-circuit it, so a month of 00
    // or 13 never reaches its array.
    if (day.Year < 1 || day.Month < 1 || day.Month > 12 || day.Day < 1 ||
        day.Day > DaysInMonth(day.Year, day.Month))
        return std::nullopt;
    return day;
}

// Zero padding gives the eight digits ParseIniDate requires: year 2024, month 3, day 5 becomes
// "20240305". The day is not checked here.
std::string FormatIniDate(const WCalendarDay& day)
{
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d", day.Year, day.Month, day.Day);
    return text;
}

WOptions::WOptions()
{
    values_.reserve(kEntryCount);
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        values_.emplace_back(kEntries[i].Default);
        // The section plays no part in this index, so a key has to be unique across the whole
        // table.
        byKey_.emplace(kEntries[i].Key, i);
    }
    AddTableSections();
}

std::span<const WOptionEntry> WOptions::Entries()
{
    return {kEntries, kEntryCount};
}

// Picks the settings path without creating anything: a usable file beside the program wins,
// otherwise the per-user configuration folder is used, whether or not a file exists there yet.
std::string WOptions::LocateSettingsFile(const std::string& programPath)
{
    namespace fs = std::filesystem;
    const fs::path program(programPath);
    fs::path folder = program.parent_path();
    // A program path without a folder part is taken as lying in the current folder.
    if (folder.empty()) folder = ".";
    // A portable install keeps kinloom.ini beside the program; earlier
    // versions wrote the file named after the program there. Either is used
    // only when it is already there and can be written back.
    fs::path named = folder / program.stem();
    // Appends to the name instead of adding a path component: a program at /opt/k/app gives
    // /opt/k/app.ini.
    named += ".ini";
    for (const fs::path& beside : {folder / "kinloom.ini", named}) {
        // With an error code the file test reports a missing or unreadable path as false instead
        // of throwing, and the search moves on.
        std::error_code ec;
        if (fs::is_regular_file(beside, ec) && ::access(beside.c_str(), W_OK) == 0) return beside.string();
    }

    fs::path config;
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored, as the XDG base directory rules demand; the path
    // would otherwise change with the current folder.
    if (xdg && *xdg && fs::path(xdg).is_absolute())
        config = xdg;
    else
        config = HomeFolder() / ".config";
    return (config / "kinloom" / "kinloom.ini").string();
}

// Remembers the path for Save, then refills every value, so changes not yet saved are lost. A
// setting absent from the file returns to its table default.
void WOptions::Load(const std::string& path)
{
    filePath_ = path;
    ini_.LoadFromFile(path);
    AddTableSections();
    for (std::size_t i = 0; i < kEntryCount; ++i)
        values_[i] = ini_.ReadString(kEntries[i].Section, kEntries[i].Key, kEntries[i].Default);
}

// Returns false when no path was set by Load, or when writing fails.
bool WOptions::Save() const
{
    if (filePath_.empty()) return false;
    // Working on a copy keeps this method const and carries along entries that have no row in the
    // table.
    WIniFile out = ini_;
    // Rows marked as not written are skipped, so a changed UpdatePeriod in memory doesn't reach
    // the file from here.
    for (std::size_t i = 0; i < kEntryCount; ++i)
        if (kEntries[i].Written) out.WriteString(kEntries[i].Section, kEntries[i].Key, values_[i]);
    return out.SaveToFile(filePath_);
}

// The table's sections come before any a column set adds, even in a fresh file.
void WOptions::AddTableSections()
{
    for (const char* section : {General, Internet, Help, Printing}) ini_.AddSection(section);
}

std::size_t WOptions::EntryIndex(std::string_view key) const
{
    auto it = byKey_.find(key);
    // A misspelt key is a programming error and throws, unlike the section-and-key methods, which
    // treat an unknown key as an ordinary INI entry.
    if (it == byKey_.end()) throw std::invalid_argument("unknown setting " + std::string(key));
    return it->second;
}

// Matches section and key without regard to ASCII case, by a linear search. index is set only when
// a row is found.
const WOptionEntry* WOptions::FindEntry(std::string_view section, std::string_view key,
                                        std::size_t& index) const
{
    const std::string lowerSection = AsciiLower(section);
    const std::string lowerKey = AsciiLower(key);
    for (std::size_t i = 0; i < kEntryCount; ++i) {
        if (AsciiLower(kEntries[i].Key) == lowerKey && AsciiLower(kEntries[i].Section) == lowerSection) {
            index = i;
            return &kEntries[i];
        }
    }
    return nullptr;
}

std::string WOptions::GetText(std::string_view key) const
{
    return values_[EntryIndex(key)];
}

// Exactly "T" is true; "t", "1" or an empty value reads as false.
bool WOptions::GetBool(std::string_view key) const
{
    return values_[EntryIndex(key)] == "T";
}

// Text that is not a valid int gives 0, not the row's default: a FontSize of "abc" reads as 0
// here.
int WOptions::GetInt(std::string_view key) const
{
    int value = 0;
    return ParseIniInt(values_[EntryIndex(key)], value) ? value : 0;
}

std::optional<WCalendarDay> WOptions::GetDate(std::string_view key) const
{
    return ParseIniDate(values_[EntryIndex(key)]);
}

void WOptions::SetText(std::string_view key, std::string_view value)
{
    values_[EntryIndex(key)] = std::string(value);
}

void WOptions::SetBool(std::string_view key, bool value)
{
    values_[EntryIndex(key)] = value ? "T" : "F";
}

void WOptions::SetInt(std::string_view key, int value)
{
    values_[EntryIndex(key)] = std::to_string(value);
}

// No date is stored as empty text, which GetDate turns back into no date.
void WOptions::SetDate(std::string_view key, std::optional<WCalendarDay> value)
{
    values_[EntryIndex(key)] = value ? FormatIniDate(*value) : std::string();
}

// For a row in the table defaultValue is ignored, since values_ already holds either the file's
// text or the table's default.
std::string WOptions::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const
{
    std::size_t index = 0;
    if (FindEntry(section, key, index)) return values_[index];
    return ini_.ReadString(section, key, defaultValue);
}

void WOptions::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::size_t index = 0;
    if (FindEntry(section, key, index))
        values_[index] = std::string(value);
    else
        ini_.WriteString(section, key, value);
}

// defaultValue applies both when the key is absent and when its text is not a valid int, for table
// rows too. A FontSize of "abc" read with a default of 9 gives 9.
int WOptions::ReadInteger(std::string_view section, std::string_view key, int defaultValue) const
{
    std::size_t index = 0;
    std::optional<std::string> text;
    if (FindEntry(section, key, index))
        text = values_[index];
    else
        text = ini_.Find(section, key);
    int value = 0;
    return text && ParseIniInt(*text, value) ? value : defaultValue;
}

void WOptions::WriteInteger(std::string_view section, std::string_view key, int value)
{
    WriteString(section, key, std::to_string(value));
}

// Compares paths without regard to ASCII case, removes the first match and moves the later ones
// up, so no gap is left. With a, b, c in File1 to File3, removing b leaves a, c. A path not in the
// list changes nothing.
void WOptions::RemoveRecentFile(std::string_view path)
{
    if (path.empty()) return;  // would otherwise match the first empty place
    const std::string wanted = AsciiUpper(path);
    std::array<std::size_t, kRecentFiles> slot{};
    for (int k = 0; k < kRecentFiles; ++k) slot[k] = EntryIndex("File" + std::to_string(k + 1));
    for (int k = 0; k < kRecentFiles; ++k) {
        if (AsciiUpper(values_[slot[k]]) != wanted) continue;
        for (int j = k; j + 1 < kRecentFiles; ++j) values_[slot[j]] = values_[slot[j + 1]];
        // The shift leaves the last place with a duplicate of its old value, so it is emptied.
        values_[slot[kRecentFiles - 1]].clear();
        return;
    }
}

// Copies the current values into model, so a later change to a setting needs another call to take
// effect there. Fields not assigned here keep their values.
void FillModelOptions(const WOptions& options, WModelOptions& model)
{
    model.SurnameSlashes = options.GetBool("NameSlash");
    model.SurnameUpperCase = options.GetBool("NameUpper");
    model.ShowNamePrefixSuffix = options.GetBool("PreSuf");
    model.PlaceCommas = options.GetBool("PlaceCommas");
    model.ShowIdentifierSuffix = options.GetBool("FNValueFlag");
    model.IdentifierSuffixKind = options.GetInt("FNValue");
    model.AgesFromChristeningBurial = options.GetBool("AgeCalcCB");
    model.SortChildren = options.GetBool("SortChildren");
    model.IslandsFollowWitnesses = options.GetBool("IslandWit");
}

} // namespace kinloom
