/*
 * Renders a PafTree as GEDCOM 5.5 text for one of the layouts 300, 400 or 500. WriteGedcomTwin
 * checks the version and hands the tree to a Twin, which first indexes the family links and then
 * writes people, families, notes, sources and repositories in number order between a fixed header
 * and trailer. The person records depend on that index, so it has to be filled before them. The
 * version decides which fields appear, since the layouts do not all store the same ones.
 * GedcomDate turns dates into text for both events and ordinances.
 */
#include "PafGedcomTwin.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <vector>

namespace kinloom::test::paf {
namespace {

const char* const kMonths[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

// Unknown (zero) fields are skipped, so day 0, month 12, year 1900 gives "DEC 1900". Day and month
// each add a blank behind them, which is why a date without a year needs the trim at the end.
std::string Part(const PafDatePart& p)
{
    if (p.isText) return p.text;
    std::string s;
    if (p.day) s += std::to_string(p.day) + " ";
    if (p.month >= 1 && p.month <= 12) s += std::string(kMonths[p.month - 1]) + " ";
    if (p.year) s += std::to_string(p.year);
    if (p.bc) s += " BC";
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

// Empty parts leave no stray separator: {"Leeds", "", "Yorkshire", ""} becomes "Leeds, Yorkshire".
std::string Join(const std::array<std::string, 4>& parts)
{
    std::string out;
    for (const auto& p : parts) {
        if (p.empty()) continue;
        if (!out.empty()) out += ", ";
        out += p;
    }
    return out;
}

// A CR ends a line instead of separating two, so a final CR adds no empty line, while an empty
// line in the middle is kept: "a\r\rb\r" gives "a", "", "b". Empty text gives no lines at all.
std::vector<std::string> SplitLines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (;;) {
        const std::size_t cr = text.find('\r', start);
        if (cr == std::string::npos) {
            if (start < text.size()) lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, cr - start));
        start = cr + 1;
    }
}

// Good for one Write call: Write starts out_ afresh but only appends to parents_ and own_, so a
// second call would double the links.
class Twin {
public:
    Twin(const PafTree& tree, int version) : t_(tree), v_(version) {}

    std::string Write()
    {
        out_ = "0 HEAD\n1 SOUR KINLOOM-PAF-TWIN\n1 GEDC\n2 VERS 5.5\n2 FORM LINEAGE-LINKED\n1 CHAR UTF-8\n";
        NoteChildLinks();
        // Record numbers are position + 1. A deleted person gets no record but still uses up its
        // number, so the RINs after it do not shift.
        for (std::size_t i = 0; i < t_.people.size(); ++i)
            if (!t_.people[i].deleted) Person(static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < t_.families.size(); ++i) Family(static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < t_.notes.size(); ++i) Note(static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < t_.sources.size(); ++i) Source(static_cast<int>(i) + 1);
        for (std::size_t i = 0; i < t_.repositories.size(); ++i) Repo(static_cast<int>(i) + 1);
        out_ += "0 TRLR\n";
        return out_;
    }

private:
    // For record heads the caller passes the cross-reference as tag and the record type as value:
    // (0, "@I4@", "INDI") gives "0 @I4@ INDI". An empty value leaves no trailing blank.
    void Line(int level, const std::string& tag, const std::string& value = {})
    {
        out_ += std::to_string(level) + " " + tag;
        if (!value.empty()) out_ += " " + value;
        out_ += "\n";
    }

    bool LivePerson(int rin) const
    {
        return rin >= 1 && rin <= static_cast<int>(t_.people.size()) && !t_.people[static_cast<std::size_t>(rin) - 1].deleted;
    }
    bool LiveFamily(int mrin) const
    {
        return mrin >= 1 && mrin <= static_cast<int>(t_.families.size()) &&
               !t_.families[static_cast<std::size_t>(mrin) - 1].deleted;
    }

    // Parent families (in MRIN order, as the PAF child links are numbered) and own families.
    void NoteChildLinks()
    {
        // Walking the families by ascending MRIN is what puts both indexes in MRIN order; Person
        // relies on this when it takes the first parent family.
        for (std::size_t m = 0; m < t_.families.size(); ++m) {
            const PafFamily& f = t_.families[m];
            if (f.deleted) continue;
            const int mrin = static_cast<int>(m) + 1;
            for (const PafChild& c : f.children)
                if (LivePerson(c.rin)) parents_[c.rin].push_back({mrin, &c});
            if (LivePerson(f.husband)) own_[f.husband].push_back(mrin);
            // The second test keeps a family from being listed twice for someone entered as both
            // husband and wife.
            if (LivePerson(f.wife) && f.wife != f.husband) own_[f.wife].push_back(mrin);
        }
    }

    void Citations(int level, const std::vector<PafCitation>& list)
    {
        for (const PafCitation& c : list) {
            Line(level, "SOUR", "@S" + std::to_string(c.source) + "@");
            if (!c.detail.empty()) Line(level + 1, "PAGE", c.detail);
            if (c.note) Line(level + 1, "NOTE", "@N" + std::to_string(c.note) + "@");
        }
    }

    void Event(const char* tag, const PafEvent& e, const std::string& type = {}, const std::string& description = {})
    {
        const std::string date = GedcomDate(e.date), place = Join(e.place);
        // Without a date or a place the whole event is dropped, along with its type, description
        // and citations.
        if (date.empty() && place.empty()) return;
        Line(1, tag);
        if (!type.empty()) Line(2, "TYPE", type);
        if (!date.empty()) Line(2, "DATE", date);
        if (!place.empty()) Line(2, "PLAC", place);
        if (!description.empty()) Line(2, "NOTE", description);
        Citations(2, e.citations);
    }

    void Lds(const char* tag, const PafLds& l, const std::array<std::string, 4>* fallback, int family = 0)
    {
        // The date alone decides whether the ordinance appears; a temple or citations without one
        // are not written.
        if (l.date.IsEmpty()) return;
        Line(1, tag);
        Line(2, "DATE", GedcomDate(l.date));
        // The fallback place is used only when there is no temple, so TEMP and PLAC never appear
        // together.
        if (!l.temple.empty()) Line(2, "TEMP", l.temple);
        else if (fallback && !Join(*fallback).empty()) Line(2, "PLAC", Join(*fallback));
        if (family) Line(2, "FAMC", "@F" + std::to_string(family) + "@");
        Citations(2, l.citations);
    }

    void Person(int rin)
    {
        const PafPerson& p = t_.people[static_cast<std::size_t>(rin) - 1];
        Line(0, "@I" + std::to_string(rin) + "@", "INDI");
        // The verbatim name text replaces the built name and also suppresses the separate NSFX
        // line.
        if (p.paf5NameText && v_ == 500) {
            Line(1, "NAME", *p.paf5NameText);
        } else {
            // The slashes are written even around an empty surname; without given names the value
            // starts at the first slash.
            Line(1, "NAME", (p.given.empty() ? "" : p.given + " ") + "/" + p.surname + "/");
            if (!p.prefix.empty() && v_ == 400) Line(2, "NPFX", p.prefix);
            if (!p.suffix.empty()) Line(2, "NSFX", p.suffix);
        }
        // Any other value, such as the default 'U', gives no SEX line.
        if (p.sex == 'M' || p.sex == 'F') Line(1, "SEX", std::string(1, p.sex));
        Event("BIRT", p.birth);
        Event("CHR", p.christening);
        Event("DEAT", p.death);
        Event("BURI", p.burial);
        if (v_ != 300)
            for (const PafOtherEvent& o : p.otherEvents) Event("EVEN", o.event, o.typeName, o.description);
        // A null fallback turns the substitute place off for the layouts that have no such field.
        const std::array<std::string, 4>* fallback = v_ == 400 ? &p.ldsPlace : nullptr;
        Lds("BAPL", p.baptism, fallback);
        Lds("ENDL", p.endowment, fallback);
        const auto parents = parents_.find(rin);
        if (parents != parents_.end()) {
            // Only the sealing held in the link to the lowest-numbered parent family is written,
            // with that family as its FAMC. Every parent family still gets its own FAMC line
            // below.
            const auto& [mrin, child] = parents->second.front();
            Lds("SLGC", child->sealing, fallback, mrin);
            for (const auto& [m, c] : parents->second) Line(1, "FAMC", "@F" + std::to_string(m) + "@");
        }
        // An explicit order is taken as given, without checking it against the families. Otherwise
        // own_[rin] supplies ascending MRINs, adding an empty entry for someone with no family.
        std::vector<int> own = p.marriageOrder.empty() ? own_[rin] : p.marriageOrder;
        for (int m : own) Line(1, "FAMS", "@F" + std::to_string(m) + "@");
        if (p.note) Line(1, "NOTE", "@N" + std::to_string(p.note) + "@");
        Citations(1, p.citations);
        if (!p.refNumber.empty()) Line(1, "REFN", p.refNumber);
        if (!p.afn.empty()) Line(1, "AFN", p.afn);
    }

    void Family(int mrin)
    {
        const PafFamily& f = t_.families[static_cast<std::size_t>(mrin) - 1];
        Line(0, "@F" + std::to_string(mrin) + "@", "FAM");
        // A deleted family keeps a bare FAM record, unlike a deleted person, who gets none.
        if (f.deleted) return;
        if (LivePerson(f.husband)) Line(1, "HUSB", "@I" + std::to_string(f.husband) + "@");
        if (LivePerson(f.wife)) Line(1, "WIFE", "@I" + std::to_string(f.wife) + "@");
        Event("MARR", f.marriage);
        Lds("SLGS", f.sealing, nullptr);
        for (const PafChild& c : f.children)
            if (LivePerson(c.rin)) Line(1, "CHIL", "@I" + std::to_string(c.rin) + "@");
        if (f.note) Line(1, "NOTE", "@N" + std::to_string(f.note) + "@");
    }

    void Note(int n)
    {
        const PafNote& note = t_.notes[static_cast<std::size_t>(n) - 1];
        std::string text = note.text;
        // Given pieces take precedence over text. They are joined with nothing between them, so a
        // multi-byte character split across two pieces comes out whole.
        if (!note.pieces.empty()) {
            text.clear();
            for (const std::string& p : note.pieces) text += p;
        }
        const std::vector<std::string> lines = SplitLines(text);
        // The first line shares the record head and the rest follow as CONT. A note without text
        // is just "NOTE", with no blank behind it.
        Line(0, "@N" + std::to_string(n) + "@", "NOTE" + (lines.empty() ? std::string() : " " + lines.front()));
        for (std::size_t i = 1; i < lines.size(); ++i) Line(1, "CONT", lines[i]);
    }

    void Source(int n)
    {
        const PafSource& s = t_.sources[static_cast<std::size_t>(n) - 1];
        Line(0, "@S" + std::to_string(n) + "@", "SOUR");
        if (!s.author.empty()) Line(1, "AUTH", s.author);
        if (!s.title.empty()) Line(1, "TITL", s.title);
        if (!s.publication.empty()) Line(1, "PUBL", s.publication);
        if (!s.callNumber.empty()) Line(1, "CALN", s.callNumber);
        if (s.repository) Line(1, "REPO", "@R" + std::to_string(s.repository) + "@");
        if (s.note) Line(1, "NOTE", "@N" + std::to_string(s.note) + "@");
    }

    void Repo(int n)
    {
        const PafRepository& r = t_.repositories[static_cast<std::size_t>(n) - 1];
        Line(0, "@R" + std::to_string(n) + "@", "REPO");
        Line(1, "NAME", r.name);
        // ADR1 and ADR2 are subordinate to ADDR, so they are written only when address itself is
        // filled.
        if (!r.address.empty()) {
            Line(1, "ADDR", r.address);
            if (!r.addressLine1.empty()) Line(2, "ADR1", r.addressLine1);
            if (!r.addressLine2.empty()) Line(2, "ADR2", r.addressLine2);
        }
        if (!r.phone.empty()) Line(1, "PHON", r.phone);
    }

    // Held by reference, and parents_ points into its families, so the tree must outlive this
    // object and stay unchanged during Write.
    const PafTree& t_;
    const int v_;
    std::string out_;
    std::map<int, std::vector<std::pair<int, const PafChild*>>> parents_;
    std::map<int, std::vector<int>> own_;
};

} // namespace

std::string GedcomDate(const PafDate& date)
{
    // A status word such as "INFANT" stands in for the whole date, so qualifier and parts are
    // ignored.
    if (!date.status.empty()) return date.status;
    if (date.IsEmpty()) return {};
    std::string s;
    switch (date.qualifier) {
    case PafQualifier::None: break;
    case PafQualifier::About: s = "ABT "; break;
    case PafQualifier::After: s = "AFT "; break;
    case PafQualifier::Before: s = "BEF "; break;
    case PafQualifier::Estimated: s = "EST "; break;
    case PafQualifier::Calculated: s = "CAL "; break;
    }
    s += Part(date.first);
    // The qualifier is written once, ahead of both parts: About with 1820 and 1821 gives "ABT
    // 1820/1821".
    if (date.second) s += "/" + Part(*date.second);
    return s;
}

std::string WriteGedcomTwin(const PafTree& tree, int version)
{
    // Twin compares the version only with single values, so an unknown one would otherwise yield a
    // mix of layout rules instead of an error.
    if (version != 300 && version != 400 && version != 500)
        throw std::invalid_argument("GEDCOM twin: unknown PAF layout " + std::to_string(version));
    return Twin(tree, version).Write();
}

} // namespace kinloom::test::paf
