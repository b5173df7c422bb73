#pragma once
// An in-memory genealogy file for tests of everything built on the abstract
// model (base-class operations, attributes, highlighting, searches), without a
// file format in the way. People, families, sources and notes are added with a
// small fluent API and handed out through the ordinary model interface:
//
//   MemoryCollection file;
//   int john = file.Person("John /Smith/").Male().Born("1 JAN 1900", "Leeds");
//   int mary = file.Person("Mary /Jones/").Female().Born("ABT 1902");
//   int ann  = file.Person("Ann /Smith/").Female().Born("1930");
//   int fam  = file.Family(john, mary).Married("12 MAY 1925", "York").Child(ann);
//   auto person = file.GetIndividual(john);   // a WABSIndividual, as any reader gives
//
// Builders convert to the new record's index. Identifiers default to I<n> for
// people and F<n> for families. The collection owns all data (stable addresses:
// records are never removed); record objects it hands out read that data and
// must not outlive it. GetMarriage raises "Error: In valid index value = %d"
// for a family index beyond the table, as the GEDCOM reader does, so tests
// notice any caller that passes one.
#include <deque>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/ABSCollection.h"

namespace kinloom::test {

struct MemCitationData {
    int Source = 0;                  // 0 = a citation without a source
    std::string Page;
    std::vector<std::string> Note;   // lines; empty = no note
};

struct MemEventData {
    int Kind = 0;
    std::string EventName;
    std::optional<std::string> Date;   // the date text as a reader would find it
    std::optional<std::string> Place;
    std::string Description;
    bool Temple = false;               // LDS ordinances: the place names a temple
    std::vector<MemCitationData> Citations;
    std::vector<std::string> Note;
    std::vector<MemCitationData> PlaceCitations;
};

struct MemNameData {
    std::string Given;
    std::string Surname;
    std::string Prefix;
    std::string Suffix;
    std::vector<MemCitationData> Citations;
    std::vector<std::string> Note;
};

struct MemParentLink {
    int Family = 0;
    int FatherRelation = 1;  // relationship codes of WABSCollection::GetRelationText
    int MotherRelation = 7;
};

struct MemPersonData {
    std::string Id;
    std::string RefNumber;
    std::string AFN;
    char Sex = 'U';
    std::optional<MemNameData> Name;
    std::map<int, MemEventData> Vital;     // kinds 1..4
    std::deque<MemEventData> Others;       // kind 6 list (baptisms included)
    std::map<int, MemEventData> LDS;       // kinds 7..9
    std::vector<MemParentLink> Parents;
    std::vector<int> Families;             // own families, in order
    std::vector<MemCitationData> Citations;
    std::vector<std::string> Note;
    std::optional<std::string> CreateDate;
    std::optional<std::string> ChangeDate;
    std::string RecordText;
};

struct MemFamilyData {
    std::string Id;
    int Husband = 0;
    int Wife = 0;
    std::vector<int> Children;                 // link order (before SortChildren)
    std::optional<std::vector<int>> Recorded;  // order after SortChildren; none = link order
    std::optional<MemEventData> Marriage;
    std::optional<MemEventData> Sealing;
    std::vector<MemCitationData> Citations;
    std::vector<std::string> Note;
};

struct MemSourceData {
    std::string Id;
    std::string Author, Title, Publication, CallNumber, Abbreviation;
    std::vector<std::string> Note;
    std::vector<std::string> Text;
    int Repo = 0;
};

struct MemRepoData {
    std::string Id;
    std::string Name;
    std::string Address;
    std::string City;
    std::string Country;
    std::vector<std::string> Note;
};

struct MemSubmitterData {
    std::string Name;
    std::string Address1, Address2, Address3, Country, Phone, Email;
};

class MemoryCollection;

// Adds to one person; every call returns the builder. Event calls create the
// event; the *Event calls after them (CiteEvent, NoteEvent, PlaceOfEvent ...)
// refine the event added last.
class PersonBuilder {
public:
    PersonBuilder(MemoryCollection& file, int index) : file_(&file), index_(index) {}
    operator int() const { return index_; }
    int Index() const { return index_; }
    MemPersonData& Data() const;

    PersonBuilder& Male() { return Sex('M'); }
    PersonBuilder& Female() { return Sex('F'); }
    PersonBuilder& Sex(char sex);
    PersonBuilder& Id(std::string_view id);
    PersonBuilder& Ref(std::string_view refNumber);
    PersonBuilder& AFN(std::string_view afn);
    PersonBuilder& Prefix(std::string_view prefix);
    PersonBuilder& Suffix(std::string_view suffix);
    PersonBuilder& Changed(std::string_view dateText);

    // Vital events: a date text (empty = the event without a date) and a place
    // (empty = none).
    PersonBuilder& Born(std::string_view date, std::string_view place = {});
    PersonBuilder& Christened(std::string_view date, std::string_view place = {});
    PersonBuilder& Died(std::string_view date, std::string_view place = {});
    PersonBuilder& Buried(std::string_view date, std::string_view place = {});
    // An other event (kind 6 list) with its label.
    PersonBuilder& Event(std::string_view label, std::string_view date, std::string_view place = {});
    // LDS ordinance kinds 7..9; a temple code gives HasTemple, a plain place does not.
    PersonBuilder& Ordinance(int kind, std::string_view date, std::string_view temple = {}, std::string_view place = {});

    PersonBuilder& CiteEvent(int source, std::string_view page = {});
    PersonBuilder& NoteEvent(std::string_view line);
    PersonBuilder& DescribeEvent(std::string_view description);

    PersonBuilder& Cite(int source, std::string_view page = {}, std::initializer_list<std::string_view> note = {});
    PersonBuilder& Note(std::string_view line);
    PersonBuilder& CiteName(int source, std::string_view page = {});
    PersonBuilder& NameNote(std::string_view line);

    // Links the person as a child of an existing family.
    PersonBuilder& ChildOf(int family, int fatherRelation = 1, int motherRelation = 7);

private:
    PersonBuilder& AddVital(int kind, std::string_view date, std::string_view place);
    MemEventData* last_ = nullptr;
    MemoryCollection* file_;
    int index_;
};

class FamilyBuilder {
public:
    FamilyBuilder(MemoryCollection& file, int index) : file_(&file), index_(index) {}
    operator int() const { return index_; }
    int Index() const { return index_; }
    MemFamilyData& Data() const;

    FamilyBuilder& Id(std::string_view id);
    FamilyBuilder& Married(std::string_view date, std::string_view place = {});
    // Appends a child in link order and links the family to the child.
    FamilyBuilder& Child(int individual);
    FamilyBuilder& Children(std::initializer_list<int> individuals);
    // The order SortChildren puts the children in.
    FamilyBuilder& RecordedOrder(std::initializer_list<int> individuals);
    FamilyBuilder& Sealed(std::string_view date, std::string_view temple = {}, std::string_view place = {});
    FamilyBuilder& Cite(int source, std::string_view page = {});
    FamilyBuilder& Note(std::string_view line);

private:
    MemoryCollection* file_;
    int index_;
};

class SourceBuilder {
public:
    SourceBuilder(MemoryCollection& file, int index) : file_(&file), index_(index) {}
    operator int() const { return index_; }
    MemSourceData& Data() const;

    SourceBuilder& Author(std::string_view text);
    SourceBuilder& Title(std::string_view text);
    SourceBuilder& Publication(std::string_view text);
    SourceBuilder& CallNumber(std::string_view text);
    SourceBuilder& Abbreviation(std::string_view text);
    SourceBuilder& Note(std::string_view line);
    SourceBuilder& Text(std::string_view line);
    SourceBuilder& Repo(int repo);

private:
    MemoryCollection* file_;
    int index_;
};

class MemoryCollection : public WABSCollection {
public:
    explicit MemoryCollection(WModelOptions options = {}, std::string fileName = "memory.ged");
    ~MemoryCollection() override;

    // "Given /Surname/ suffix" as in a GEDCOM NAME value; no argument = no name.
    PersonBuilder Person();
    PersonBuilder Person(std::string_view name);
    PersonBuilder PersonAt(int index) { return PersonBuilder(*this, index); }
    // A family of husband and wife (0 for an absent spouse), linked to both.
    FamilyBuilder Family(int husband, int wife);
    FamilyBuilder FamilyAt(int index) { return FamilyBuilder(*this, index); }
    SourceBuilder Source(std::string_view title = {});
    int Repo(std::string_view name, std::string_view city = {}, std::string_view country = {});
    int NoteRecord(std::initializer_list<std::string_view> lines);
    void Submitter(MemSubmitterData submitter) { submitter_ = std::move(submitter); }
    void SetHeader(std::vector<GenHeaderRec> rows, std::string text = {});

    // The raw data, for cases the builders do not cover (malformed links).
    MemPersonData& PersonData(int ind) { return persons_.at(static_cast<std::size_t>(ind - 1)); }
    MemFamilyData& FamilyData(int fam) { return families_.at(static_cast<std::size_t>(fam - 1)); }
    const MemPersonData& PersonData(int ind) const { return persons_.at(static_cast<std::size_t>(ind - 1)); }
    const MemFamilyData& FamilyData(int fam) const { return families_.at(static_cast<std::size_t>(fam - 1)); }
    const MemSourceData& SourceData(int n) const { return sources_.at(static_cast<std::size_t>(n - 1)); }
    MemSourceData& SourceData(int n) { return sources_.at(static_cast<std::size_t>(n - 1)); }
    const MemRepoData& RepoData(int n) const { return repos_.at(static_cast<std::size_t>(n - 1)); }

    // How often GetIndividual / GetMarriage built an object (cost checks).
    int IndividualsBuilt() const { return individualsBuilt_; }
    int MarriagesBuilt() const { return marriagesBuilt_; }

    // ---- WABSCollection ----
    int CountIndividualRecords() const override { return GetIndividualCount(); }
    std::string GetFileSizeText() const override { return "0"; }
    std::string GetFileDateText() const override { return {}; }
    std::unique_ptr<WABSIndividual> GetIndividual(int ind) const override;
    std::unique_ptr<WABSMarriage> GetMarriage(int fam) const override;
    std::unique_ptr<WABSSubmitter> GetSubmitter() const override;
    std::unique_ptr<WABSNote> GetNote(int n) const override;
    std::unique_ptr<WABSSource> GetSource(int n) const override;
    std::unique_ptr<WABSRepo> GetRepo(int n) const override;
    int GetIndividualCount() const override { return static_cast<int>(persons_.size()); }
    int GetMarriageCount() const override { return static_cast<int>(families_.size()); }
    int GetNoteCount() const override { return static_cast<int>(notes_.size()); }
    int GetSourceCount() const override { return static_cast<int>(sources_.size()); }
    std::vector<GenHeaderRec> GetHeaderInfo() const override { return header_; }
    std::string GetHeaderText() const override { return headerText_; }
    std::string GetDatabaseInfo() const override { return "N/A"; }
    bool Load(WProgressSink& progress) override;
    int FindIndividual(std::string_view idText) const override;
    int FindMarriage(std::string_view xref) const override;
    int FindSource(std::string_view xref) const override;

private:
    friend class PersonBuilder;
    friend class FamilyBuilder;

    std::deque<MemPersonData> persons_;
    std::deque<MemFamilyData> families_;
    std::deque<MemSourceData> sources_;
    std::deque<MemRepoData> repos_;
    std::deque<std::vector<std::string>> notes_;
    std::optional<MemSubmitterData> submitter_;
    std::vector<GenHeaderRec> header_;
    std::string headerText_;
    mutable int individualsBuilt_ = 0;
    mutable int marriagesBuilt_ = 0;
};

} // namespace kinloom::test
