#pragma once
// An INI file held in memory: sections of key=value lines, looked up without
// regard to ASCII letter case, as the Windows profile functions do. Loading
// and saving keep every section and key the file holds, in its order, so
// sections that belong to other parts of the program (the list column sets)
// survive a save by whoever owns the rest. Comments and lines outside any
// section are not kept. Plain C++: the settings logic is tested without a
// display.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace kinloom {

class WIniFile {
public:
    // Anything past this is ignored: a settings file never comes near it, and
    // a damaged or foreign file must not take the memory.
    static constexpr std::size_t MaxFileSize = 16u * 1024u * 1024u;

    // Replaces the content with the parsed text. Never fails: lines that are
    // neither a section header nor key=value are skipped.
    void Parse(std::string_view text);
    std::string Serialize() const;

    // False when the file is missing or unreadable; the content is then empty.
    bool LoadFromFile(const std::string& path);
    // Writes through a temporary file and a rename, so an interrupted save
    // leaves the previous file whole. Creates a missing parent folder.
    bool SaveToFile(const std::string& path) const;

    void Clear();

    // The value as stored (surrounding blanks removed), or nothing when absent.
    std::optional<std::string> Find(std::string_view section, std::string_view key) const;
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const;
    // Line breaks in the value would split it into lines of its own, so they
    // are stored as blanks.
    void WriteString(std::string_view section, std::string_view key, std::string_view value);

    // Adds an empty section at the end unless it is there already.
    void AddSection(std::string_view section);
    bool HasSection(std::string_view section) const;
    std::vector<std::string> SectionNames() const;
    // The keys and values of a section in file order; empty when absent.
    std::vector<std::pair<std::string, std::string>> SectionEntries(std::string_view section) const;

private:
    struct Section {
        std::string Name;
        std::vector<std::pair<std::string, std::string>> Entries;
        std::unordered_map<std::string, std::size_t> Index;  // lower-cased key -> entry
    };

    const Section* FindSection(std::string_view name) const;
    Section& SectionFor(std::string_view name);

    std::vector<Section> sections_;
    std::unordered_map<std::string, std::size_t> index_;  // lower-cased name -> section
};

// ASCII lower case: INI names and paths compare this way whatever their
// 8-bit encoding.
std::string AsciiLower(std::string_view text);
std::string AsciiUpper(std::string_view text);

} // namespace kinloom
