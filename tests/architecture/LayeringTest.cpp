// The core folders form one stack: each may include the folders below it,
// never one above it, nor a desktop folder, nor Qt. The order is read from
// docs/architecture.md, so the document and the code are checked together.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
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

} // namespace
} // namespace kinloom
