// kinloom-cli person FILE ID: one individual the way the Individual tab shows
// it: the summary, every event with its date and place, the LDS ordinances,
// parents and own families, the note and the numbered citations.
// ID is "#N" for the N-th individual of the file, otherwise the record's
// identifier (the GEDCOM cross-reference without its at-signs, a PAF RIN).
#include "cli/Command.h"
#include "cli/OpenCollection.h"
#include "cli/Json.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSVitEvent.h"
#include "readers/CollectionFactory.h"
#include "text/Error.h"
#include "model/Progress.h"
#include "model/IndividualId.h"

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace kinloom::cli {
namespace {

// Model texts are UTF-8 with CR LF line breaks; a terminal wants LF.
std::string Out(const std::string& text)
{
    std::string lf;
    lf.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            lf += '\n';
            // The step past the LF keeps a CR LF pair from giving two line breaks. A CR standing
            // alone also becomes one LF, so "a\r\n\r\nb" and "a\r\rb" both come out as "a\n\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            lf += text[i];
        }
    }
    return lf;
}

// Indents every line of a multi-line text.
std::string Indented(const std::string& utf8, const char* indent)
{
    // The indent goes in front of the text and after each LF: "a\nb" with two spaces gives "  a\n
    // b". No final line break is added, so the caller writes it. An empty text comes back as the
    // indent alone.
    std::string out = indent;
    for (char c : utf8) {
        out += c;
        if (c == '\n') out += indent;
    }
    return out;
}

// The texts have already been through Out, so the writers print them as they stand. An empty
// Description leaves out the parentheses in the text form.
struct EventRow {
    std::string Label;
    std::string Date;
    std::string Place;
    std::string Description;
};

// Serves both the person's own ordinances and the sealing to a spouse held in a FamilyRow.
struct LDSRow {
    std::string Label;
    std::string Date;
    std::string Place;
    bool Temple = false;
};

// Index 0 with an empty name stands for nobody: JSON shows null, the text form an empty name.
struct PersonRef {
    int Index = 0;
    std::string Name;
};

// Family is the number GetMarriage takes. Either parent may be the empty PersonRef while the other
// is filled.
struct ParentRow {
    int Family = 0;
    std::string FamilyId;
    PersonRef Father, Mother;
};

// Sealing means something only while HasSealing is true; both writers test the flag before they
// touch it.
struct FamilyRow {
    int Family = 0;
    std::string FamilyId;
    PersonRef Spouse;
    std::string MarriageDate;
    std::string MarriagePlace;
    bool HasSealing = false;
    LDSRow Sealing;
    std::vector<PersonRef> Children;
};

// A copy of all that gets printed, so that the two writers need no collection and show the same
// data. Index stays 0 when Collect finds no record.
struct Person {
    int Index = 0;
    std::string Id;
    std::string Name;
    char Sex = 'U';
    std::string Summary;
    std::vector<EventRow> Events;
    std::vector<LDSRow> Ordinances;
    std::vector<ParentRow> Parents;
    std::vector<FamilyRow> Families;
    std::string Note;
    std::string Citations;
};

// The collection is asked for a name only when the number is above 0, so callers can pass the 0 of
// an absent parent or spouse straight in.
PersonRef Ref(const WABSCollection& collection, int ind)
{
    return {ind, ind > 0 ? Out(collection.GetIndividualDisplayName(ind)) : std::string()};
}

// Takes a reference, so callers test the event pointer first and skip an ordinance that is not
// there.
LDSRow MakeLDSRow(const char* label, WABSLDSEvent& event)
{
    return {label, Out(event.GetDateText()), Out(event.GetPlaceText()), event.HasTemple()};
}

// Copies everything in one pass, turning display texts into LF form on the way. Numbering is
// one-based throughout: individuals, events, families and children are all counted from 1, so the
// loops run up to and including the count.
Person Collect(const WABSCollection& collection, int index)
{
    Person p;
    std::unique_ptr<WABSIndividual> ind = collection.GetIndividual(index);
    if (!ind) return p;
    p.Index = index;
    p.Id = Out(ind->GetIDText());
    p.Name = Out(ind->GetFullName(true));
    p.Sex = ind->GetSex();
    p.Summary = Out(collection.GetSummaryText(index));

    static const struct { int Kind; const char* Label; } kVital[] = {
        {kEventBirth, "Birth"}, {kEventChristening, "Christening"}, {kEventDeath, "Death"}, {kEventBurial, "Burial"}};
    // A missing event adds no row, so a person without a christening simply has none listed. The
    // event's own name wins; the fallback label is used only when that name is empty.
    auto addEvent = [&](const char* fallback, std::unique_ptr<WABSVitEvent> event) {
        if (!event) return;
        std::string label = event->GetEventName();
        p.Events.push_back({Out(label.empty() ? std::string(fallback) : label), Out(event->GetDateText()),
                            Out(event->GetPlaceText()), Out(event->GetDescription())});
    };
    // The vital events come first, in the order of the table and not by date, and only number 1 of
    // each kind is fetched. The other events follow, all of them, in the order of their numbers.
    for (const auto& v : kVital) addEvent(v.Label, ind->GetEvent(v.Kind, 1));
    const int others = ind->GetEventCount(kEventOther);
    for (int n = 1; n <= others; ++n) addEvent("Event", ind->GetEvent(kEventOther, n));

    static const struct { int Kind; const char* Label; } kLDS[] = {
        {kLDSBaptism, "LDS Baptism"}, {kLDSEndowment, "Endowment"}, {kLDSSealingToParents, "Sealing to parents"}};
    for (const auto& l : kLDS)
        if (auto event = ind->GetLDSEvent(l.Kind)) p.Ordinances.push_back(MakeLDSRow(l.Label, *event));

    const int parentFamilies = ind->GetParentFamilyCount();
    for (int n = 1; n <= parentFamilies; ++n) {
        // The n-th parent family is a position in this person's list; fam is the family's number
        // in the collection, and that is what gets looked up and printed. A number without a
        // record is passed over.
        const int fam = ind->GetParentFamily(n);
        auto family = collection.GetMarriage(fam);
        if (!family) continue;
        p.Parents.push_back({fam, collection.GetFamilyIdText(fam), Ref(collection, family->GetHusband()),
                             Ref(collection, family->GetWife())});
    }

    const int families = ind->GetMarriageCount();
    for (int n = 1; n <= families; ++n) {
        const int fam = ind->GetMarriage(n);
        auto family = collection.GetMarriage(fam);
        if (!family) continue;
        // Made afresh for each family, so that HasSealing and the children of one marriage cannot
        // carry over into the next.
        FamilyRow row;
        row.Family = fam;
        row.FamilyId = collection.GetFamilyIdText(fam);
        // The person's own index tells the family which partner to leave out, so the same call
        // works for husband and wife.
        row.Spouse = Ref(collection, family->GetOtherSpouse(index));
        row.MarriageDate = Out(family->GetMarriageDateText());
        row.MarriagePlace = Out(family->GetMarriagePlaceText());
        if (auto sealing = family->GetSealing()) {
            row.HasSealing = true;
            row.Sealing = MakeLDSRow("Sealing to spouse", *sealing);
        }
        // Sorting has to come before the children are read by position, or they would be listed in
        // their unsorted order.
        family->SortChildren();
        const int children = family->GetChildCount();
        // A child number of 0 or less is dropped, so the list can be shorter than the count.
        for (int c = 1; c <= children; ++c)
            if (const int child = family->GetChild(c); child > 0) row.Children.push_back(Ref(collection, child));
        p.Families.push_back(std::move(row));
    }

    p.Note = Out(ind->GetNoteText());
    p.Citations = Out(ind->GetCitationsText());
    return p;
}

// Every section heading is printed even when its section is empty, which gives each person the
// same sequence of headings.
void WriteText(const Person& p, std::ostream& out)
{
    out << "Individual: #" << p.Index << " [" << p.Id << "]\n"
        << "Name: " << p.Name << '\n'
        << "Sex: " << p.Sex << '\n'
        << "Summary:\n" << Indented(p.Summary, "  ") << '\n';
    out << "Events:\n";
    for (const EventRow& e : p.Events) {
        out << "  " << e.Label << ": " << e.Date << ", " << e.Place;
        if (!e.Description.empty()) out << " (" << e.Description << ')';
        out << '\n';
    }
    auto ldsLine = [&](const char* indent, const LDSRow& l) {
        out << indent << l.Label << ": " << l.Date << ", " << l.Place << (l.Temple ? " (temple)" : "") << '\n';
    };
    out << "LDS ordinances:\n";
    for (const LDSRow& l : p.Ordinances) ldsLine("  ", l);
    out << "Parents:\n";
    for (const ParentRow& r : p.Parents) {
        out << "  Family #" << r.Family << " [" << r.FamilyId << "]: father " << r.Father.Name << ", mother "
            << r.Mother.Name << '\n';
    }
    out << "Families:\n";
    for (const FamilyRow& f : p.Families) {
        out << "  Family #" << f.Family << " [" << f.FamilyId << "]: spouse " << f.Spouse.Name << '\n'
            << "    Marriage: " << f.MarriageDate << ", " << f.MarriagePlace << '\n';
        if (f.HasSealing) ldsLine("    ", f.Sealing);
        for (const PersonRef& c : f.Children) out << "    Child: " << c.Name << '\n';
    }
    out << "Note:\n";
    // The test is needed because Indented would turn an empty note into a line of two spaces.
    if (!p.Note.empty()) out << Indented(p.Note, "  ") << '\n';
    out << "Citations:\n";
    if (!p.Citations.empty()) out << Indented(p.Citations, "  ") << '\n';
}

// Writes a value without a key, so it must follow Key() or stand inside an array. Nobody becomes
// null, which keeps "father", "mother" and "spouse" present in the object.
void WriteRef(JsonWriter& json, const PersonRef& r)
{
    if (r.Index == 0) {
        json.Null();
        return;
    }
    json.Object([&] {
        json.Field("index", r.Index);
        json.Field("name", r.Name);
    });
}

// Also a bare value: an element of "ldsOrdinances", or what follows the key "sealing".
void WriteLDS(JsonWriter& json, const LDSRow& l)
{
    json.Object([&] {
        json.Field("ordinance", l.Label);
        json.Field("date", l.Date);
        json.Field("place", l.Place);
        json.Field("temple", l.Temple);
    });
}

void WriteJson(const Person& p, std::ostream& out)
{
    JsonWriter json(out);
    json.BeginObject();
    json.Field("index", p.Index);
    json.Field("id", p.Id);
    json.Field("name", p.Name);
    // The single character is made into a string of length one, such as "F".
    json.Field("sex", std::string(1, p.Sex));
    json.Field("summary", p.Summary);
    json.ArrayField("events", p.Events, [&json](const EventRow& e) {
        json.Object([&] {
            json.Field("event", e.Label);
            json.Field("date", e.Date);
            json.Field("place", e.Place);
            json.Field("description", e.Description);
        });
    });
    json.ArrayField("ldsOrdinances", p.Ordinances, [&json](const LDSRow& l) { WriteLDS(json, l); });
    json.ArrayField("parents", p.Parents, [&json](const ParentRow& r) {
        json.Object([&] {
            json.Field("family", r.Family);
            json.Field("familyId", r.FamilyId);
            json.Key("father");
            WriteRef(json, r.Father);
            json.Key("mother");
            WriteRef(json, r.Mother);
        });
    });
    json.ArrayField("families", p.Families, [&json](const FamilyRow& f) {
        json.Object([&] {
            json.Field("family", f.Family);
            json.Field("familyId", f.FamilyId);
            json.Key("spouse");
            WriteRef(json, f.Spouse);
            json.Field("marriageDate", f.MarriageDate);
            json.Field("marriagePlace", f.MarriagePlace);
            json.Key("sealing");
            // Without a sealing the key is still written, with null, so each family object has the
            // same keys.
            if (f.HasSealing) WriteLDS(json, f.Sealing);
            else json.Null();
            json.ArrayField("children", f.Children, [&json](const PersonRef& c) { WriteRef(json, c); });
        });
    });
    json.Field("note", p.Note);
    json.Field("citations", p.Citations);
    json.EndObject();
    out << '\n';
}

// "#N" is an index; anything else an identifier ("I12", also written "@I12@").
int ResolveId(const WABSCollection& collection, const std::string& id, std::string& problem)
{
    // Individuals count from 1, which leaves 0 free to mean not found. problem is filled only in
    // that case. For an "#N" the message adds how many individuals the file has, so the user sees
    // the valid range.
    const int n = ResolveIndividualId(collection, id);
    if (n != 0) return n;
    if (!id.empty() && id[0] == '#')
        problem = "kinloom-cli: no individual " + id + " (the file has " +
                  std::to_string(collection.GetIndividualCount()) + " individuals)";
    else
        problem = "kinloom-cli: no individual with the identifier \"" + id + "\"";
    return 0;
}

// Returns 2 for wrong arguments and 1 when the file or the individual cannot be had. The arguments
// are checked first, so a mistyped command does not wait for a load.
int RunPerson(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    if (args.Positional.size() != 2) {
        err << "usage: kinloom-cli person FILE ID [--format json]   (ID: #N or the record's identifier)\n";
        return 2;
    }
    if (args.Format() != "text" && args.Format() != "json") {
        err << "kinloom-cli person: the format is text or json\n";
        return 2;
    }
    const std::string& path = args.Positional[0];
    // Tested before the factory is called, so a mistyped path gets its own message.
    if (!std::filesystem::exists(path)) {
        err << "The file: " << path << "\ndoes not exist.  Please select another file.\n";
        return 1;
    }
    WCreateResult created = CreateCollection(path);
    if (!created.Collection) {
        err << Out(created.ErrorText) << '\n';
        return 1;
    }
    // Refers into created, which has to stay in scope until the output is written.
    WABSCollection& collection = *created.Collection;
    if (!LoadWithProgress(collection, path)) {
        err << "The file was not loaded.\n";
        return 1;
    }
    // Needs the loaded file, and comes before Collect, which sorts children but takes the
    // marriages in the order it finds them.
    collection.SortMarriages();

    std::string problem;
    const int index = ResolveId(collection, args.Positional[1], problem);
    if (index == 0) {
        err << problem << '\n';
        return 1;
    }
    const Person person = Collect(collection, index);
    if (args.Format() == "json") WriteJson(person, out);
    else WriteText(person, out);
    return 0;
}

// Initialising this constant registers the command before main() needs it, with no call elsewhere
// in the file. The empty braces mean the command has no options of its own that take a value; the
// pedigree command names "generations" there.
const bool registered = RegisterCommand({
    "person",
    "person FILE ID",
    "Prints one individual (ID: #N for the N-th, or the record's identifier): summary, events, "
    "LDS ordinances, parents, families, note and citations",
    &RunPerson,
    {},
    "Prints one individual as the Individual tab shows it: summary, events, LDS\n"
    "ordinances, parents, families, note and citations. ID is #N for the N-th\n"
    "individual or the record's identifier (a GEDCOM cross-reference without its\n"
    "at-signs, a PAF record number).\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli person family.ged I1\n"
    "  kinloom-cli person family.paf '#12' --format json\n",
});

} // namespace
} // namespace kinloom::cli
