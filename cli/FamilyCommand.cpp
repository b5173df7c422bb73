// kinloom-cli family FILE ID: the Family tab as text, one marriage at a time.
//
//   Individual<TAB>I1<TAB>John /Smith/
//   Father<TAB>I2<TAB>Tom /Smith/          (empty identifier and name when none)
//   Mother ...
//   Marriage<TAB>1 of 2<TAB>12 May 1925, York
//   Spouse, Spouse's father, Spouse's mother ...
//   Children<TAB>3
//   Child<TAB>I5<TAB>Ann /Smith/<TAB>F<TAB>birth<TAB>death<TAB>I9<TAB>first spouse
//
// Birth and death fall back to christening and burial in "[" "]", as the tab
// shows them. A child with several families has "(1 of n) " before the
// first spouse's name.
//
//   --marriage K      the K-th marriage of the individual (default 1)
//   --format json     the same as one object
#include "cli/Command.h"
#include "model/IndividualId.h"
#include "cli/Json.h"
#include "cli/OpenCollection.h"
#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "viewlogic/FamilyGroup.h"

#include <limits>
#include <ostream>
#include <string>

namespace kinloom::cli {
namespace {

// Prints one person's parents, one marriage and its children as tab-separated lines or as one JSON
// object. A family group object is built for the person, moved to another marriage if one was
// asked for, and then read by whichever format was chosen. Relatives are plain indexes into the
// open collection, with 0 for nobody, and small helpers turn them into identifiers and names.
// Those helpers give empty text for a missing person, so a text line keeps its fields, while JSON
// shows null.
std::string IdOf(const WABSCollection& collection, int ind)
{
    auto person = collection.IsIndividualIndex(ind) ? collection.GetIndividual(ind) : nullptr;
    return person ? person->GetIDText() : std::string();
}

// Index 0 is answered here with empty text, without asking the collection.
std::string NameOf(const WABSCollection& collection, int ind)
{
    return ind ? collection.GetIndividualName(ind) : std::string();
}

// A tab-separated field holds no tabs or line breaks.
std::string Field(std::string text)
{
    // Each such character is replaced by one blank, so the length stays the same and a CR LF pair
    // becomes two blanks.
    for (char& c : text)
        if (c == '\t' || c == '\r' || c == '\n') c = ' ';
    return text;
}

// With index 0 the line still has its role and two empty fields ("Father", tab, tab), so the
// layout is the same for an unknown parent.
void PersonLine(std::ostream& out, const WABSCollection& c, const char* role, int ind)
{
    out << role << '\t' << Field(IdOf(c, ind)) << '\t' << Field(NameOf(c, ind)) << '\n';
}

// Writes key and value together, unlike a bare field: null for index 0, otherwise an object with
// index, identifier and name. It can be used only inside an open object.
void PersonJson(JsonWriter& json, const WABSCollection& c, const char* key, int ind)
{
    json.Key(key);
    if (ind == 0) {
        json.Null();
        return;
    }
    json.BeginObject();
    json.Field("index", ind);
    json.Field("id", IdOf(c, ind));
    json.Field("name", NameOf(c, ind));
    json.EndObject();
}

// Checks the command line before opening the file, then the ID and the marriage number against its
// contents. This split decides between exit codes 2 and 1.
int RunFamily(const CliArgs& args, std::ostream& out, std::ostream& err)
{
    const std::string format = args.Format();
    if (args.Positional.size() != 2 || (format != "text" && format != "tsv" && format != "json")) {
        err << "usage: kinloom-cli family FILE ID [--marriage K] [--format json]\n";
        return 2;
    }
    int marriage = 1;
    const std::string marriageText = args.Option("marriage");
    if (!marriageText.empty()) {
        // The upper limit is that of int, because how many marriages there are is not known until
        // the group is built. "0" and "-1" are already refused here as usage errors.
        const std::optional<int> number = WholeNumberIn(marriageText, 1, std::numeric_limits<int>::max());
        if (!number) {
            err << "kinloom-cli family: --marriage is a number from 1, not \"" << marriageText << "\"\n";
            return 2;
        }
        marriage = *number;
    }
    const std::string& path = args.Positional[0];
    const std::unique_ptr<WABSCollection> opened = OpenCollection(path, err);
    if (!opened) return 1;
    const WABSCollection& c = *opened;
    const int subject = ResolveIndividualId(c, args.Positional[1]);
    if (subject == 0) {
        err << "kinloom-cli family: no individual \"" << args.Positional[1] << "\" in " << path << '\n';
        return 1;
    }
    // The group gets a pointer to the collection and is declared after its owner, so it is
    // destroyed first.
    WFamilyGroup group;
    group.Build(&c, subject, true);
    // Without the option nothing is selected, and the marriage that Build left current is printed.
    // This also lets a person without marriages through, while an explicit "--marriage 1" for the
    // same person fails below.
    if (!marriageText.empty()) {
        // Must come before SelectMarriage, so that it gets no number above the count. For
        // --marriage 3 and two marriages the message reads "I1 has 2 marriages, not 3" and the
        // exit code is 1.
        if (marriage > group.MarriageCount()) {
            err << "kinloom-cli family: " << args.Positional[1] << " has " << group.MarriageCount()
                << (group.MarriageCount() == 1 ? " marriage" : " marriages") << ", not " << marriage << '\n';
            return 1;
        }
        group.SelectMarriage(marriage);
    }

    if (format == "json") {
        JsonWriter json(out);
        json.BeginObject();
        json.Field("file", path);
        PersonJson(json, c, "individual", subject);
        PersonJson(json, c, "father", group.Father());
        PersonJson(json, c, "mother", group.Mother());
        json.Field("marriageCount", group.MarriageCount());
        json.Key("marriage");
        // Family 0 means that there is no marriage to show. Spouse and children are then left out
        // as a whole, and the command still succeeds.
        if (group.Family() == 0) {
            json.Null();
        } else {
            json.BeginObject();
            json.Field("number", group.CurrentMarriage());
            json.Field("datePlace", group.MarriageText());
            PersonJson(json, c, "spouse", group.Spouse());
            PersonJson(json, c, "spouseFather", group.SpouseFather());
            PersonJson(json, c, "spouseMother", group.SpouseMother());
            json.Key("children");
            json.BeginArray();
            for (const ChildRow& row : group.Children()) {
                json.BeginObject();
                json.Field("index", row.Child);
                json.Field("id", IdOf(c, row.Child));
                json.Field("name", NameOf(c, row.Child));
                json.Field("sex", row.SexText);
                json.Field("birth", row.BirthText);
                json.Field("death", row.DeathText);
                // JSON gives the child's number of marriages as a field of its own, where the text
                // form puts it into the prefix of the spouse's name.
                json.Field("marriageCount", row.MarriageCount);
                json.Field("hasChildren", row.HasGrandchildren);
                PersonJson(json, c, "firstSpouse", row.FirstSpouse);
                json.EndObject();
            }
            json.EndArray();
            json.EndObject();
        }
        json.EndObject();
    } else {
        PersonLine(out, c, "Individual", subject);
        PersonLine(out, c, "Father", group.Father());
        PersonLine(out, c, "Mother", group.Mother());
        if (group.Family() != 0) {
            out << "Marriage\t" << group.CurrentMarriage() << " of " << group.MarriageCount() << '\t'
                << Field(group.MarriageText()) << '\n';
            PersonLine(out, c, "Spouse", group.Spouse());
            PersonLine(out, c, "Spouse's father", group.SpouseFather());
            PersonLine(out, c, "Spouse's mother", group.SpouseMother());
            // The count comes before the rows, so a reader knows how many Child lines follow. It
            // is 0 for a marriage without children.
            out << "Children\t" << group.Children().size() << '\n';
            for (const ChildRow& row : group.Children()) {
                // Each row has eight fields, counting the word "Child". A child without a spouse
                // has index 0 there, which gives an empty identifier and name but keeps the tabs.
                out << "Child\t" << Field(IdOf(c, row.Child)) << '\t' << Field(NameOf(c, row.Child)) << '\t'
                    << Field(row.SexText) << '\t' << Field(row.BirthText) << '\t'
                    << Field(row.DeathText) << '\t' << Field(IdOf(c, row.FirstSpouse)) << '\t'
                    << Field(WFamilyGroup::SpousePrefix(row) + NameOf(c, row.FirstSpouse)) << '\n';
            }
        } else {
            // Keeps the three fields of a Marriage line, the last one empty. No Spouse, parent or
            // Children lines follow it.
            out << "Marriage\t0 of 0\t\n";
        }
    }
    // Output may still be buffered, so the stream is flushed before its state is turned into the
    // exit code.
    out.flush();
    return out ? 0 : 1;
}

// Listing "marriage" makes the parser take the next word as its value. Without that it would be
// read as a flag, and Option would find nothing.
const bool registered = RegisterCommand({
    "family",
    "family FILE ID [--marriage K]",
    "Prints the family group of ID (#N or the record's identifier): parents, one marriage with the spouse and "
    "the spouse's parents, and its children with sex, birth, death and first spouse",
    &RunFamily,
    {"marriage"},
    "Prints the family group of the individual ID (#N for the N-th individual, or\n"
    "the record's identifier) as the Family tab shows it: the person and their\n"
    "parents, one marriage with its date and place, the spouse and the spouse's\n"
    "parents, and the children with sex, birth, death and first spouse. Every\n"
    "person is shown with identifier and name.\n"
    "\n"
    "Options:\n"
    "  --marriage K      the K-th marriage of the individual, in date order (default 1)\n"
    "\n"
    "Examples:\n"
    "  kinloom-cli family family.ged I1\n"
    "  kinloom-cli family family.ged I1 --marriage 2 --format json\n",
});

} // namespace
} // namespace kinloom::cli
