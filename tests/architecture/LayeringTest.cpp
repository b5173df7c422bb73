// The core folders form one stack: each may include the folders below it,
// never one above it, nor a desktop folder, nor Qt. The order is read from
// docs/architecture.md, so the document and the code are checked together.
// A class is also defined where it is declared: no folder defines the
// members of a class another folder declares (state of a higher layer
// declared in a lower one's header would need that).
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace kinloom {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = KINLOOM_SOURCE_DIR;

// The backquoted names on the document's "Layering order" line.
std::vector<std::string> LayeringOrder()
{
    std::ifstream in(kSource / "docs" / "architecture.md");
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("Layering order", 0) != 0) continue;
        std::vector<std::string> order;
        for (std::size_t open = line.find('`'); open != std::string::npos; open = line.find('`', open)) {
            const std::size_t close = line.find('`', open + 1);
            if (close == std::string::npos) break;
            order.push_back(line.substr(open + 1, close - open - 1));
            open = close + 1;
        }
        return order;
    }
    return {};
}

struct Include {
    std::string File;
    int Line = 0;
    std::string Path;   // as written between the quotes or angle brackets
    bool Angle = false;
};

std::vector<Include> IncludesOf(const fs::path& file)
{
    std::vector<Include> found;
    std::ifstream in(file);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::size_t hash = line.find_first_not_of(" \t");
        if (hash == std::string::npos || line.compare(hash, 1, "#") != 0) continue;
        std::size_t word = line.find_first_not_of(" \t", hash + 1);
        if (word == std::string::npos || line.compare(word, 7, "include") != 0) continue;
        const std::size_t open = line.find_first_of("\"<", word + 7);
        if (open == std::string::npos) continue;
        const std::size_t close = line.find(line[open] == '"' ? '"' : '>', open + 1);
        if (close == std::string::npos) continue;
        found.push_back({fs::relative(file, kSource).string(), number, line.substr(open + 1, close - open - 1),
                         line[open] == '<'});
    }
    return found;
}

// What is wrong with one include of a file in the folder at rank; empty when
// it is allowed.
std::string Fault(const Include& inc, int rank, const std::map<std::string, int>& ranks)
{
    if (inc.Angle) {
        // Qt's headers are named Q... (QString, QtCore/...).
        if (!inc.Path.empty() && inc.Path[0] == 'Q') return "includes Qt";
        return {};
    }
    const std::size_t slash = inc.Path.find('/');
    if (slash == std::string::npos) return {};
    const std::string top = inc.Path.substr(0, slash);
    const std::string second = inc.Path.substr(slash + 1, inc.Path.find('/', slash + 1) - slash - 1);
    if (inc.Path.find('/', slash + 1) != std::string::npos && second == "ui") return "includes a desktop folder";
    const auto it = ranks.find(top);
    if (it == ranks.end()) return fs::is_directory(kSource / top) ? "includes a folder above the core" : "";
    if (it->second > rank) return "includes " + top + ", which lies above it";
    return {};
}

// The classes and structs a header defines (not those it only names).
std::set<std::string> ClassesDefinedIn(const fs::path& header)
{
    std::set<std::string> names;
    std::ifstream in(header);
    for (std::string line; std::getline(in, line);) {
        std::size_t at = line.find_first_not_of(" \t");
        if (at == std::string::npos) continue;
        std::size_t word;
        if (line.compare(at, 6, "class ") == 0) word = at + 6;
        else if (line.compare(at, 7, "struct ") == 0) word = at + 7;
        else continue;
        std::size_t end = word;
        while (end < line.size() && (std::isalnum(static_cast<unsigned char>(line[end])) || line[end] == '_')) ++end;
        if (end == word || line.find(';', end) != std::string::npos) continue;  // a forward declaration
        names.insert(line.substr(word, end - word));
    }
    return names;
}

// The qualifiers of the out-of-class definitions in a source text: "C" for
// every line at the left margin that reads "... C::member(" or
// "struct C::Nested" before any "=" (calls and uses are indented or follow
// an "=").
std::vector<std::pair<int, std::string>> DefinitionQualifiers(std::istream& in)
{
    std::vector<std::pair<int, std::string>> found;
    int number = 0;
    auto isName = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
    for (std::string line; std::getline(in, line);) {
        ++number;
        if (line.empty() || !(isName(line[0]) || line[0] == '~')) continue;
        const std::size_t limit = std::min(line.find('='), line.find('('));
        for (std::size_t colons = line.find("::"); colons != std::string::npos && colons < limit;
             colons = line.find("::", colons + 2)) {
            std::size_t begin = colons;
            while (begin > 0 && isName(line[begin - 1])) --begin;
            std::size_t end = colons + 2;
            if (end < line.size() && line[end] == '~') ++end;
            const std::size_t member = end;
            while (end < line.size() && isName(line[end])) ++end;
            if (begin == colons || end == member) continue;
            const bool nested = line.compare(0, 7, "struct ") == 0 || line.compare(0, 6, "class ") == 0;
            if (nested || (end < line.size() && line[end] == '(')) {
                found.emplace_back(number, line.substr(begin, colons - begin));
                break;
            }
        }
    }
    return found;
}

TEST(Layering, TheDocumentNamesTheCoreFoldersInOrder)
{
    const std::vector<std::string> order = LayeringOrder();
    const std::vector<std::string> expected = {"text", "fileaccess", "model", "gedcom", "paf", "readers",
                                               "analysis", "highlight", "viewlogic", "search", "reportlogic"};
    EXPECT_EQ(order, expected);
}

TEST(Layering, NoCoreFolderIncludesAFolderAboveItOrQt)
{
    const std::vector<std::string> order = LayeringOrder();
    ASSERT_FALSE(order.empty()) << "docs/architecture.md has no \"Layering order\" line";
    std::map<std::string, int> ranks;
    for (std::size_t i = 0; i < order.size(); ++i) ranks[order[i]] = static_cast<int>(i);

    std::vector<std::string> faults;
    int filesRead = 0;
    for (std::size_t rank = 0; rank < order.size(); ++rank) {
        const fs::path folder = kSource / order[rank];
        if (!fs::is_directory(folder)) continue;  // a folder not (yet) on this branch
        for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            ++filesRead;
            for (const Include& inc : IncludesOf(entry.path())) {
                const std::string fault = Fault(inc, static_cast<int>(rank), ranks);
                if (!fault.empty())
                    faults.push_back(inc.File + ":" + std::to_string(inc.Line) + " " + fault + " (" + inc.Path + ")");
            }
        }
    }
    EXPECT_GT(filesRead, 0) << "no core sources found under " << kSource;
    std::ostringstream list;
    for (const std::string& f : faults) list << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << "core includes that break the layering:" << list.str();
}

// The rule itself: a file that includes upwards, a desktop folder or Qt is
// caught; downward and standard includes pass.
TEST(Layering, TheRuleCatchesUpwardDesktopAndQtIncludes)
{
    const std::map<std::string, int> ranks = {{"text", 0}, {"model", 1}, {"gedcom", 2}, {"highlight", 3}};
    struct Case {
        const char* Path;
        bool Angle;
        int Rank;
        bool Faulty;
    } cases[] = {
        {"text/Error.h", false, 1, false},      {"model/ABSCollection.h", false, 1, false},
        {"gedcom/GEDLine.h", false, 1, true},   {"highlight/ui/HLPanel.h", false, 3, true},
        {"views/ListTab.h", false, 1, true},    {"QString", true, 0, true},
        {"string_view", true, 0, false},        {"Local.h", false, 2, false},
    };
    for (const Case& c : cases) {
        const Include inc{"x.cpp", 1, c.Path, c.Angle};
        EXPECT_EQ(!Fault(inc, c.Rank, ranks).empty(), c.Faulty) << c.Path << " at rank " << c.Rank;
    }
}

TEST(Layering, EveryClassIsDefinedInTheFolderThatDeclaresIt)
{
    const std::vector<std::string> order = LayeringOrder();
    ASSERT_FALSE(order.empty());
    std::map<std::string, std::string> home;  // class -> the folder whose header defines it
    for (const std::string& folder : order) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder))
            if (entry.is_regular_file() && entry.path().extension() == ".h")
                for (const std::string& name : ClassesDefinedIn(entry.path())) home.emplace(name, folder);
    }
    ASSERT_GT(home.count("WABSCollection"), 0u) << "model/ABSCollection.h not read";

    std::vector<std::string> faults;
    for (const std::string& folder : order) {
        if (!fs::is_directory(kSource / folder)) continue;
        for (const fs::directory_entry& entry : fs::directory_iterator(kSource / folder)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp")) continue;
            std::ifstream in(entry.path());
            for (const auto& [line, name] : DefinitionQualifiers(in)) {
                const auto it = home.find(name);
                if (it != home.end() && it->second != folder)
                    faults.push_back(fs::relative(entry.path(), kSource).string() + ":" + std::to_string(line) +
                                     " defines a member of " + name + ", declared in " + it->second + "/");
            }
        }
    }
    std::ostringstream list;
    for (const std::string& f : faults) list << "\n  " << f;
    EXPECT_TRUE(faults.empty()) << "members defined outside their class's folder:" << list.str();
}

// The reading of definitions: a member function or nested struct defined at
// the margin counts; calls, uses and declarations do not.
TEST(Layering, TheDefinitionReaderFindsOutOfClassMembers)
{
    std::istringstream text(
        "int WABSCollection::CountAncestors(int ind) const\n"
        "WABSCollection::WABSCollection(std::string name)\n"
        "WABSCollection::~WABSCollection() = default;\n"
        "struct WABSCollection::IslandState {\n"
        "std::unique_ptr<WIslandIterator> WABSCollection::CreateIslandIterator(int rank)\n"
        "    return collection.CountAncestors(ind);\n"
        "    int n = WDate::Parse(text);\n"
        "const int kLimit = WLimits::Get(3);\n"
        "std::string Name(const std::string& text);\n");
    const std::vector<std::pair<int, std::string>> expected = {
        {1, "WABSCollection"}, {2, "WABSCollection"}, {3, "WABSCollection"},
        {4, "WABSCollection"}, {5, "WABSCollection"}};
    EXPECT_EQ(DefinitionQualifiers(text), expected);
}

} // namespace
} // namespace kinloom
