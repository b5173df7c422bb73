/*
 * Reads INI text into sections and entries held in file order, and writes them back in that order.
 * Beside each vector stands a map from the lower-cased name to a position, so lookups ignore case
 * while the first spelling is the one saved. Parse, AddSection and WriteString reach sections
 * through SectionFor, which finds or appends, whereas the const queries never create one. Entries
 * are not removed singly, only by Clear, and so the stored positions stay right. Loading and
 * saving wrap Parse and Serialize in the file handling.
 */
#include "app/IniFile.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kinloom {

namespace {

// The result is a view into the caller's text and lasts no longer than that text. Blanks alone
// give an empty view, since the second loop stops at first.
std::string_view TrimBlanks(std::string_view text)
{
    std::size_t first = 0;
    while (first < text.size() && (text[first] == ' ' || text[first] == '\t')) ++first;
    std::size_t last = text.size();
    while (last > first && (text[last - 1] == ' ' || text[last - 1] == '\t')) --last;
    return text.substr(first, last - first);
}

bool WriteAll(int fd, const std::string& bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // write may take only part of the bytes, so the loop resumes at done: if 4 of 10 bytes
        // went out, the next call sends 6 from offset 4. EINTR means a signal came before anything
        // was written, so the call is simply repeated.
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

} // namespace

std::string AsciiLower(std::string_view text)
{
    std::string out(text);
    // Only the letters A to Z change, whatever the locale, so the bytes of a multi-byte UTF-8
    // character stay intact.
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::string AsciiUpper(std::string_view text)
{
    std::string out(text);
    for (char& c : out)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return out;
}

void WIniFile::Clear()
{
    // index_ holds positions in sections_, so the two must be emptied together.
    sections_.clear();
    index_.clear();
}

void WIniFile::Parse(std::string_view text)
{
    Clear();
    Section* current = nullptr;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = TrimBlanks(text.substr(pos, end - pos));
        pos = end;
        // CR LF counts as one line end, and a lone CR or LF does too. In "a=1\r\nb=2" the line
        // ends at 3 and the next one starts at 5.
        if (pos < text.size() && text[pos] == '\r') ++pos;
        if (pos < text.size() && text[pos] == '\n') ++pos;

        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[') {
            std::size_t close = line.find(']');
            if (close == std::string_view::npos) {
                current = nullptr;  // a damaged header: its keys belong nowhere
                continue;
            }
            std::string_view name = TrimBlanks(line.substr(1, close - 1));
            // A repeated header leads back to the section first seen, and its keys join that one.
            // Appending a section may move the others in memory, but current is reassigned in the
            // same statement and so never points at an old place.
            current = name.empty() ? nullptr : &SectionFor(name);
            continue;
        }
        if (!current) continue;
        // The first equals sign divides the line: "a=b=c" gives the key a and the value b=c.
        std::size_t eq = line.find('=');
        if (eq == std::string_view::npos) continue;
        std::string_view key = TrimBlanks(line.substr(0, eq));
        if (key.empty()) continue;
        std::string lower = AsciiLower(key);
        // The first of repeated keys is the one a lookup finds; keep only it.
        if (current->Index.count(lower)) continue;
        // The size before the append is the new entry's position, so the index must be filled
        // first.
        current->Index.emplace(std::move(lower), current->Entries.size());
        current->Entries.emplace_back(std::string(key), std::string(TrimBlanks(line.substr(eq + 1))));
    }
}

std::string WIniFile::Serialize() const
{
    std::string out;
    bool first = true;
    for (const Section& section : sections_) {
        // The blank line goes between sections only; Parse skips it when the file is read back.
        if (!first) out += '\n';
        first = false;
        out += '[';
        out += section.Name;
        out += "]\n";
        for (const auto& [key, value] : section.Entries) {
            out += key;
            out += '=';
            out += value;
            out += '\n';
        }
    }
    return out;
}

bool WIniFile::LoadFromFile(const std::string& path)
{
    Clear();
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::string text;
    char buffer[64 * 1024];
    while (text.size() < MaxFileSize) {
        // The last read usually comes up short and sets failbit although its bytes are good. Hence
        // gcount decides whether to go on, and bad() after the loop tests for a real read error.
        in.read(buffer, sizeof buffer);
        std::size_t got = static_cast<std::size_t>(in.gcount());
        if (got == 0) break;
        std::size_t room = MaxFileSize - text.size();
        text.append(buffer, got < room ? got : room);
    }
    if (in.bad()) return false;
    Parse(text);
    return true;
}

bool WIniFile::SaveToFile(const std::string& path) const
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path target(path);
    // A settings file kept as a link elsewhere stays a link: write its target.
    if (fs::is_symlink(target, ec)) {
        fs::path resolved = fs::weakly_canonical(target, ec);
        if (!ec) target = resolved;
    }
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);

    const std::string bytes = Serialize();
    // Keep the permissions of the file replaced.
    mode_t mode = 0644;
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) mode = info.st_mode & 07777;
    // The temporary file sits beside its target because rename cannot replace a file across file
    // systems.
    std::string temp = target.string() + ".XXXXXX";
    int fd = ::mkstemp(temp.data());
    if (fd >= 0) {
        // The bytes must reach the disk before the rename, or a crash could leave the settings
        // name on an incomplete file. mkstemp creates the file for its owner alone, which is why
        // the mode is set afterwards.
        bool ok = WriteAll(fd, bytes) && ::fsync(fd) == 0;
        ::fchmod(fd, mode);
        ok = (::close(fd) == 0) && ok;
        if (ok && std::rename(temp.c_str(), target.c_str()) == 0) return true;
        ::unlink(temp.c_str());
        return false;
    }
    // The folder takes no new file but the settings file itself may be writable.
    fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAll(fd, bytes);
    return (::close(fd) == 0) && ok;
}

const WIniFile::Section* WIniFile::FindSection(std::string_view name) const
{
    auto it = index_.find(AsciiLower(name));
    return it == index_.end() ? nullptr : &sections_[it->second];
}

WIniFile::Section& WIniFile::SectionFor(std::string_view name)
{
    std::string lower = AsciiLower(name);
    auto it = index_.find(lower);
    if (it != index_.end()) return sections_[it->second];
    index_.emplace(std::move(lower), sections_.size());
    sections_.push_back(Section{std::string(name), {}, {}});
    // The reference holds only until another section is appended, which may move the vector's
    // elements.
    return sections_.back();
}

std::optional<std::string> WIniFile::Find(std::string_view section, std::string_view key) const
{
    const Section* s = FindSection(section);
    if (!s) return std::nullopt;
    auto it = s->Index.find(AsciiLower(key));
    if (it == s->Index.end()) return std::nullopt;
    return s->Entries[it->second].second;
}

std::string WIniFile::ReadString(std::string_view section, std::string_view key,
                                 std::string_view defaultValue) const
{
    std::optional<std::string> value = Find(section, key);
    // A key that is present with an empty value gives the empty string, not the default.
    return value ? *value : std::string(defaultValue);
}

void WIniFile::WriteString(std::string_view section, std::string_view key, std::string_view value)
{
    std::string clean(TrimBlanks(value));
    for (char& c : clean)
        if (c == '\r' || c == '\n') c = ' ';
    Section& s = SectionFor(section);
    std::string lower = AsciiLower(key);
    auto it = s.Index.find(lower);
    if (it != s.Index.end()) {
        // An existing key keeps its place and its spelling; only the value changes.
        s.Entries[it->second].second = std::move(clean);
        return;
    }
    s.Index.emplace(std::move(lower), s.Entries.size());
    s.Entries.emplace_back(std::string(key), std::move(clean));
}

void WIniFile::AddSection(std::string_view section)
{
    SectionFor(section);
}

bool WIniFile::HasSection(std::string_view section) const
{
    return FindSection(section) != nullptr;
}

std::vector<std::string> WIniFile::SectionNames() const
{
    std::vector<std::string> names;
    names.reserve(sections_.size());
    for (const Section& s : sections_) names.push_back(s.Name);
    return names;
}

std::vector<std::pair<std::string, std::string>> WIniFile::SectionEntries(std::string_view section) const
{
    const Section* s = FindSection(section);
    return s ? s->Entries : std::vector<std::pair<std::string, std::string>>{};
}

} // namespace kinloom
