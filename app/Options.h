#pragma once
// The user's settings: one INI file, read once at start-up, changed in memory
// and written back at the save points (Options dialog OK, main window
// destroyed, program end). One WOptions is created by main() before any
// window and outlives them all; windows hold a reference to it.
//
// Every setting of the table below has a section, a key and a default text;
// the typed getters decode the stored text (bool "T", decimal int, date
// "yyyymmdd"). Sections the table does not know (a list column set keeps its
// widths in a section named after the set) and the window placement integers
// are reached through ReadInteger/WriteInteger and kept across load and save.
//
// Texts are kept as the file holds them. The only non-ASCII values are paths
// (recent files, folders), and those are the file system's own bytes.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/IniFile.h"
#include "model/ModelOptions.h"

namespace kinloom {

struct WOptionEntry {
    const char* Section;
    const char* Key;
    const char* Default;
    bool Written;  // false: read with its default but never stored by Save
};

class WOptions {
public:
    // Every setting at its default; no file until Load.
    WOptions();

    // Where the settings live for the program at programPath:
    // $XDG_CONFIG_HOME/kinloom/kinloom.ini ($HOME/.config when that is unset
    // or not an absolute path), unless a writable settings file already
    // exists beside the program: kinloom.ini (a portable install), or the
    // program's own name with ".ini" (where earlier versions wrote it).
    static std::string LocateSettingsFile(const std::string& programPath);

    // Reads the file; a missing file or key gives the defaults. Remembers the
    // path for Save.
    void Load(const std::string& path);
    // Writes every setting and every other section and key loaded or written
    // since. False when there is no path or the file cannot be written.
    bool Save() const;
    const std::string& GetFilePath() const { return filePath_; }

    // Typed access to the settings of the table, named by key ("UseLDS",
    // "File3"). An unknown key is a programming error: std::invalid_argument.
    std::string GetText(std::string_view key) const;
    bool GetBool(std::string_view key) const;   // "T" is true, anything else false
    int GetInt(std::string_view key) const;     // empty or malformed: 0
    std::optional<WCalendarDay> GetDate(std::string_view key) const;  // not "yyyymmdd": none
    void SetText(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);
    void SetInt(std::string_view key, int value);
    void SetDate(std::string_view key, std::optional<WCalendarDay> value);

    // Direct access to any section and key, as the window placement and the
    // list column sets use it. A missing or malformed integer gives the default.
    // Keys of the table are routed to the table.
    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const;
    void WriteInteger(std::string_view section, std::string_view key, int value);
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Drops the first of File1..File10 equal to path ignoring letter case;
    // the later entries move up one place and File10 is emptied.
    void RemoveRecentFile(std::string_view path);

    const std::string& GetProgramFolder() const { return programFolder_; }
    void SetProgramFolder(std::string folder) { programFolder_ = std::move(folder); }

    static std::span<const WOptionEntry> Entries();

private:
    void AddTableSections();
    std::size_t EntryIndex(std::string_view key) const;
    const WOptionEntry* FindEntry(std::string_view section, std::string_view key, std::size_t& index) const;

    std::vector<std::string> values_;  // parallel to Entries()
    std::unordered_map<std::string_view, std::size_t> byKey_;
    WIniFile ini_;  // everything outside the table
    std::string filePath_;
    std::string programFolder_;
};

// Decoders of the stored texts, shared with the window placement.
bool ParseIniInt(std::string_view text, int& value);
std::optional<WCalendarDay> ParseIniDate(std::string_view text);
std::string FormatIniDate(const WCalendarDay& day);

// The display settings that change the texts the model hands out. The clock
// is left as it is.
void FillModelOptions(const WOptions& options, WModelOptions& model);

} // namespace kinloom
