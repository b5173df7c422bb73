/*
 * Keeps a genealogy file as plain data in memory and serves it through the abstract model
 * interface. Builders write into the collection's tables by 1-based index, and the getters wrap a
 * table entry in a record object that refers to the data instead of copying it. Events, places and
 * citations are built on request in the same way, so the collection must outlive them. Texts are
 * mostly read live, while counts, event labels and a family's child list are taken when the object
 * is built, so a record should be complete before it is fetched.
 */
#include "MemoryCollection.h"

#include <utility>

#include "model/ABSAddress.h"
#include "model/ABSCitation.h"
#include "model/ABSIndividual.h"
#include "model/ABSLDSEvent.h"
#include "model/ABSMarriage.h"
#include "model/ABSName.h"
#include "model/ABSNote.h"
#include "model/ABSPlace.h"
#include "model/ABSRepo.h"
#include "model/ABSSource.h"
#include "model/ABSSubmitter.h"
#include "model/ABSVitEvent.h"
#include "text/Error.h"

namespace kinloom::test {

namespace {

// ---------------------------------------------------------------- record objects

std::unique_ptr<WABSNote> MakeNote(const std::vector<std::string>& lines)
{
    // No lines means no note, so the result is null just where HasNote answers false.
    if (lines.empty()) return nullptr;
    auto note = std::make_unique<WABSNote>();
    for (const std::string& line : lines) note->AddLine(line);
    return note;
}

// The reference held here survives the adding of more sources, since appending to a deque does not
// move its elements.
class MemSource : public WABSSource {
public:
    explicit MemSource(const MemSourceData& data) : data_(data) {}
    int GetRepoIndex() override { return data_.Repo; }
    std::string GetAuthor() override { return data_.Author; }
    std::string GetTitle() override { return data_.Title; }
    std::string GetPublication() override { return data_.Publication; }
    std::string GetCallNumber() override { return data_.CallNumber; }
    std::string GetAbbreviation() override { return data_.Abbreviation; }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }
    std::unique_ptr<WABSNote> GetText() override { return MakeNote(data_.Text); }
    bool HasNote() override { return !data_.Note.empty(); }
    bool HasText() override { return !data_.Text.empty(); }
    // Repository numbers start at 1, which leaves 0 free for a source without one.
    bool HasRepo() override { return data_.Repo != 0; }

private:
    const MemSourceData& data_;
};

class MemCitation : public WABSCitation {
public:
    MemCitation(const MemoryCollection& file, const MemCitationData& data) : file_(file), data_(data) {}
    std::string GetPage() override { return data_.Page; }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }
    // A citation without a source holds 0, which GetSource answers with null, so callers must
    // check the result.
    std::unique_ptr<WABSSource> GetSource() override { return file_.GetSource(data_.Source); }

private:
    const MemoryCollection& file_;
    const MemCitationData& data_;
};

// Citations are numbered from 1: with three of them, n = 3 picks element 2, while n = 0 or 4 gives
// null. The object refers to an element of a vector, so adding a citation to the same list may
// move that element and leave the object dangling.
std::unique_ptr<WABSCitation> MakeCitation(const MemoryCollection& file,
                                           const std::vector<MemCitationData>& citations, int n)
{
    if (n < 1 || n > static_cast<int>(citations.size())) return nullptr;
    return std::make_unique<MemCitation>(file, citations[static_cast<std::size_t>(n - 1)]);
}

// A view of the place half of an event. It reads the same MemEventData as the event object but
// counts and returns PlaceCitations, not the event's own citations.
class MemPlace : public WABSPlace {
public:
    MemPlace(const MemoryCollection& file, const MemEventData& event) : WABSPlace(file), file_(file), event_(event)
    {
        CitationCount = static_cast<int>(event.PlaceCitations.size());
    }
    std::string GetPlaceText() override { return event_.Place.value_or(std::string()); }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return MakeCitation(file_, event_.PlaceCitations, n); }
    std::unique_ptr<WABSNote> GetNote() override { return nullptr; }

private:
    const MemoryCollection& file_;
    const MemEventData& event_;
};

// Shared by vital events and ordinances.
template <typename Base>
class MemEvent : public Base {
public:
    MemEvent(const MemoryCollection& file, const MemEventData& data) : Base(file), file_(file), data_(data)
    {
        // The base depends on the template argument, so its members need this-> to be found. These
        // copies are fixed at construction, whereas citations and notes are read from the data on
        // request.
        this->Kind = data.Kind;
        this->EventName = data.EventName;
        this->Description = data.Description;
        this->CitationCount = static_cast<int>(data.Citations.size());
    }
    void LoadDate() override
    {
        // Built at the first call and kept, so a date already in place is not replaced. An event
        // without a date text leaves Date null. The clock is dereferenced, so the options must
        // supply one before a dated event is loaded.
        if (!this->Date && data_.Date) this->Date = std::make_unique<WDate>(*data_.Date, *this->Options().Clock);
    }
    std::unique_ptr<WABSPlace> GetPlace() override
    {
        // An event without a place gives null here, not a place with empty text.
        return data_.Place ? std::make_unique<MemPlace>(file_, data_) : nullptr;
    }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return MakeCitation(file_, data_.Citations, n); }
    bool HasNote() override { return !data_.Note.empty(); }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }

protected:
    const MemoryCollection& file_;
    const MemEventData& data_;
};

class MemVitEvent : public MemEvent<WABSVitEvent> {
public:
    using MemEvent::MemEvent;
};

class MemLDSEvent : public MemEvent<WABSLDSEvent> {
public:
    MemLDSEvent(const MemoryCollection& file, const MemEventData& data) : MemEvent(file, data)
    {
        // Tells a temple from a plain place, as both are kept in the same Place text.
        HasTempleFlag = data.Temple;
    }
};

class MemName : public WABSName {
public:
    MemName(const MemoryCollection& file, const MemNameData& data) : WABSName(file), file_(file), data_(data)
    {
        CitationCount = static_cast<int>(data.Citations.size());
    }
    std::string GetSurname() override { return data_.Surname; }
    std::string GetGivenName() override { return data_.Given; }
    std::string GetPrefix() override { return data_.Prefix; }
    std::string GetSuffix() override { return data_.Suffix; }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return MakeCitation(file_, data_.Citations, n); }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }

private:
    const MemoryCollection& file_;
    const MemNameData& data_;
};

// One object can serve several people in turn: LoadRecord points it at another entry, and the
// getters then read from there.
class MemIndividual : public WABSIndividual {
public:
    MemIndividual(const MemoryCollection& file, int ind) : WABSIndividual(file), file_(file)
    {
        LoadRecord(ind);
    }
    ~MemIndividual() override { ReleaseData(); }

    void ReleaseData() override {}
    void LoadRecord(int ind) override
    {
        Index = ind;
        // PersonData throws std::out_of_range for an index outside the table. GetIndividual
        // filters such numbers beforehand; a direct LoadRecord call does not.
        data_ = &file_.PersonData(ind);
        CitationsLoaded = true;
        // GetCitationCount returns this stored number, so a citation added later is counted only
        // after another LoadRecord.
        CitationCount = static_cast<int>(data_->Citations.size());
        // The cached dates belong to the previous person; DateOf would go on returning them if
        // they were not dropped here.
        createDate_.reset();
        changeDate_.reset();
    }
    std::string GetIDText() override { return data_->Id; }
    std::string GetRefNumber() override { return data_->RefNumber; }
    std::string GetAFN() override { return data_->AFN; }
    char GetSex() override { return data_->Sex; }
    const WDate* GetCreateDate() override { return DateOf(data_->CreateDate, createDate_); }
    const WDate* GetChangeDate() override { return DateOf(data_->ChangeDate, changeDate_); }
    std::unique_ptr<WABSName> GetName() override
    {
        return data_->Name ? std::make_unique<MemName>(file_, *data_->Name) : nullptr;
    }
    // Vital is a map keyed by kind, so a person has at most one birth, christening, death or
    // burial, while other events form a list. Remaining kinds, LDS ordinances among them, count as
    // 0 here; ordinances are reached through GetLDSEvent.
    int GetEventCount(int kind) override
    {
        if (kind == kEventOther) return static_cast<int>(data_->Others.size());
        if (kind >= kEventBirth && kind <= kEventBurial) return data_->Vital.count(kind) ? 1 : 0;
        return 0;
    }
    std::unique_ptr<WABSVitEvent> GetEvent(int kind, int n) override
    {
        if (kind == kEventOther) {
            if (n < 1 || n > static_cast<int>(data_->Others.size())) return nullptr;
            return std::make_unique<MemVitEvent>(file_, data_->Others[static_cast<std::size_t>(n - 1)]);
        }
        // For vital kinds n is ignored: GetEvent(kEventBirth, 5) still returns the birth.
        auto found = data_->Vital.find(kind);
        if (found == data_->Vital.end()) return nullptr;
        return std::make_unique<MemVitEvent>(file_, found->second);
    }
    std::unique_ptr<WABSLDSEvent> GetLDSEvent(int kind) override
    {
        auto found = data_->LDS.find(kind);
        if (found == data_->LDS.end()) return nullptr;
        return std::make_unique<MemLDSEvent>(file_, found->second);
    }
    int GetParentFamilyCount() override { return static_cast<int>(data_->Parents.size()); }
    int GetParentFamily(int n) override
    {
        const MemParentLink* link = ParentLink(n);
        // 0 is no valid family index, so it can mark a link number that is out of range.
        return link ? link->Family : 0;
    }
    // Returns true even for a link that does not exist; fam = 0 is what tells the caller so. The
    // relations then fall back to 1 and 7, the values a new MemParentLink starts with.
    bool GetParentFamilyEx(int n, int& fam, int& fatherRel, int& motherRel) override
    {
        const MemParentLink* link = ParentLink(n);
        fam = link ? link->Family : 0;
        fatherRel = link ? link->FatherRelation : 1;
        motherRel = link ? link->MotherRelation : 7;
        return true;
    }
    int GetMarriageCount() override { return static_cast<int>(data_->Families.size()); }
    int GetMarriage(int n) override
    {
        // n counts the person's own families from 1, and the result is an index into the
        // collection's family table: Families {4, 9} gives 9 for n = 2.
        if (n < 1 || n > GetMarriageCount()) return 0;
        return data_->Families[static_cast<std::size_t>(n - 1)];
    }
    bool HasNoParents() override { return data_->Parents.empty(); }
    bool HasNoMarriages() override { return data_->Families.empty(); }
    int GetCitationCount() override { return CitationCount; }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return MakeCitation(file_, data_->Citations, n); }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_->Note); }
    int GetReservedCount() override { return 0; }
    std::string GetReservedText(int) override { return {}; }
    std::string GetReservedSummary() override { return {}; }
    std::string GetRecordText() override { return data_->RecordText; }

private:
    const MemParentLink* ParentLink(int n) const
    {
        if (n < 1 || n > static_cast<int>(data_->Parents.size())) return nullptr;
        return &data_->Parents[static_cast<std::size_t>(n - 1)];
    }
    // The returned pointer belongs to this object and lasts until the next LoadRecord or the
    // object's end. Null means the person has no such date. The text is turned into a date once,
    // so a text changed afterwards is not seen until the record is loaded again.
    const WDate* DateOf(const std::optional<std::string>& text, std::unique_ptr<WDate>& cache)
    {
        if (!text) return nullptr;
        if (!cache) cache = std::make_unique<WDate>(*text, *Options().Clock);
        return cache.get();
    }

    const MemoryCollection& file_;
    const MemPersonData* data_ = nullptr;
    std::unique_ptr<WDate> createDate_;
    std::unique_ptr<WDate> changeDate_;
};

class MemMarriage : public WABSMarriage {
public:
    MemMarriage(const MemoryCollection& file, int fam) : WABSMarriage(file), file_(file), data_(file.FamilyData(fam))
    {
        Index = fam;
        // A private copy, so that SortChildren can reorder this object's children while the stored
        // link order, and other objects for the same family, stay as they are.
        children_ = data_.Children;
        ChildCount = static_cast<int>(children_.size());
        CitationCount = static_cast<int>(data_.Citations.size());
    }
    void LoadMarriageDate() override
    {
        // A family may have no marriage, or a marriage without a date; both leave MarriageDate
        // null.
        if (!MarriageDate && data_.Marriage && data_.Marriage->Date)
            MarriageDate = std::make_unique<WDate>(*data_.Marriage->Date, *Options().Clock);
    }
    int GetHusband() override { return data_.Husband; }
    int GetWife() override { return data_.Wife; }
    int GetChild(int n) override
    {
        if (n < 1 || n > static_cast<int>(children_.size())) return 0;
        return children_[static_cast<std::size_t>(n - 1)];
    }
    // Counts the filled sides, 0 to 2, not distinct people: the same index on both sides gives 2.
    int GetSpouseCount() override { return (data_.Husband != 0) + (data_.Wife != 0); }
    void SortChildren() override
    {
        // Without a recorded order the link order stands. The recorded list replaces the children
        // outright and is not checked against them: children {3, 4, 5} with recorded {5, 3} leave
        // a ChildCount of 2.
        if (data_.Recorded) {
            children_ = *data_.Recorded;
            ChildCount = static_cast<int>(children_.size());
        }
    }
    bool HasSealing() override { return data_.Sealing.has_value(); }
    std::unique_ptr<WABSLDSEvent> GetSealing() override
    {
        return data_.Sealing ? std::make_unique<MemLDSEvent>(file_, *data_.Sealing) : nullptr;
    }
    std::string GetMarriagePlaceText() override
    {
        // No marriage and a marriage without a place both give empty text, so callers cannot tell
        // them apart here.
        return data_.Marriage ? data_.Marriage->Place.value_or(std::string()) : std::string();
    }
    std::string GetRecordText() override { return {}; }
    std::unique_ptr<WABSCitation> GetCitation(int n) override { return MakeCitation(file_, data_.Citations, n); }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }

private:
    const MemoryCollection& file_;
    const MemFamilyData& data_;
    std::vector<int> children_;
};

class MemAddress : public WABSAddress {
public:
    explicit MemAddress(const MemRepoData& data) : data_(data) {}
    std::string GetAddress() override { return data_.Address; }
    // The address is stored as a single text, which therefore serves as the first line too.
    std::string GetAddressLine1() override { return data_.Address; }
    std::string GetAddressLine2() override { return {}; }
    std::string GetCity() override { return data_.City; }
    std::string GetState() override { return {}; }
    std::string GetPostalCode() override { return {}; }
    std::string GetCountry() override { return data_.Country; }
    std::string GetPhone() override { return {}; }

private:
    const MemRepoData& data_;
};

class MemRepo : public WABSRepo {
public:
    explicit MemRepo(const MemRepoData& data) : data_(data) {}
    std::string GetRepoName() override { return data_.Name; }
    std::unique_ptr<WABSAddress> GetAddress() override { return std::make_unique<MemAddress>(data_); }
    std::unique_ptr<WABSNote> GetNote() override { return MakeNote(data_.Note); }

private:
    const MemRepoData& data_;
};

class MemSubmitter : public WABSSubmitter {
public:
    explicit MemSubmitter(const MemSubmitterData& data) : data_(data) {}
    std::string GetSubmitterName() override { return data_.Name; }
    std::string GetAddressLine1() override { return data_.Address1; }
    std::string GetAddressLine2() override { return data_.Address2; }
    std::string GetAddressLine3() override { return data_.Address3; }
    std::string GetCountry() override { return data_.Country; }
    std::string GetPhone() override { return data_.Phone; }
    std::string GetEmail() override { return data_.Email; }
    std::string GetRecordText() override { return {}; }

private:
    const MemSubmitterData& data_;
};

// "Given /Surname/ suffix": the parts of a GEDCOM-style name value.
MemNameData ParseName(std::string_view value)
{
    // The view is taken by value, so trimming leaves the caller's text alone. Spaces are stripped;
    // tabs and line ends are not.
    auto trim = [](std::string_view text) {
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        return std::string(text);
    };
    MemNameData name;
    // "John /Smith/ Jr" has its slashes at positions 5 and 11: the given name is the trimmed text
    // before 5, the surname the 11 - 5 - 1 = 5 characters from position 6, and the suffix the
    // trimmed rest, "Jr".
    const std::size_t first = value.find('/');
    if (first == std::string_view::npos) {
        name.Given = trim(value);
        return name;
    }
    name.Given = trim(value.substr(0, first));
    const std::size_t second = value.find('/', first + 1);
    if (second == std::string_view::npos) {
        // An unclosed surname runs to the end of the text. Surnames keep their surrounding spaces,
        // unlike the given name and the suffix.
        name.Surname = std::string(value.substr(first + 1));
    } else {
        name.Surname = std::string(value.substr(first + 1, second - first - 1));
        name.Suffix = trim(value.substr(second + 1));
    }
    return name;
}

MemEventData MakeEvent(int kind, std::string_view date, std::string_view place)
{
    MemEventData event;
    event.Kind = kind;
    // Empty text leaves the field unset instead of storing an empty string. The event object then
    // keeps a null Date, and GetPlace returns null.
    if (!date.empty()) event.Date = std::string(date);
    if (!place.empty()) event.Place = std::string(place);
    return event;
}

MemCitationData MakeCitationData(int source, std::string_view page)
{
    MemCitationData citation;
    citation.Source = source;
    citation.Page = std::string(page);
    return citation;
}

} // namespace

// ---------------------------------------------------------------- builders

MemPersonData& PersonBuilder::Data() const
{
    // Looked up by index at each call, so a builder made for an index outside the table throws
    // here, at its first use, and not when it is constructed.
    return file_->PersonData(index_);
}

PersonBuilder& PersonBuilder::Sex(char sex)
{
    Data().Sex = sex;
    return *this;
}

PersonBuilder& PersonBuilder::Id(std::string_view id)
{
    Data().Id = std::string(id);
    return *this;
}

PersonBuilder& PersonBuilder::Ref(std::string_view refNumber)
{
    Data().RefNumber = std::string(refNumber);
    return *this;
}

PersonBuilder& PersonBuilder::AFN(std::string_view afn)
{
    Data().AFN = std::string(afn);
    return *this;
}

PersonBuilder& PersonBuilder::Prefix(std::string_view prefix)
{
    // Setting a name part creates the name if the person has none, after which GetName no longer
    // returns null. Suffix, CiteName and NameNote do the same.
    if (!Data().Name) Data().Name.emplace();
    Data().Name->Prefix = std::string(prefix);
    return *this;
}

PersonBuilder& PersonBuilder::Suffix(std::string_view suffix)
{
    if (!Data().Name) Data().Name.emplace();
    Data().Name->Suffix = std::string(suffix);
    return *this;
}

PersonBuilder& PersonBuilder::Changed(std::string_view dateText)
{
    Data().ChangeDate = std::string(dateText);
    return *this;
}

PersonBuilder& PersonBuilder::AddVital(int kind, std::string_view date, std::string_view place)
{
    // A second event of the same kind replaces the first along with its citations and notes. The
    // pointer in last_ stays valid as more events are added, because inserting into a map does not
    // move its elements.
    last_ = &(Data().Vital[kind] = MakeEvent(kind, date, place));
    return *this;
}

PersonBuilder& PersonBuilder::Born(std::string_view date, std::string_view place)
{
    return AddVital(kEventBirth, date, place);
}

PersonBuilder& PersonBuilder::Christened(std::string_view date, std::string_view place)
{
    return AddVital(kEventChristening, date, place);
}

PersonBuilder& PersonBuilder::Died(std::string_view date, std::string_view place)
{
    return AddVital(kEventDeath, date, place);
}

PersonBuilder& PersonBuilder::Buried(std::string_view date, std::string_view place)
{
    return AddVital(kEventBurial, date, place);
}

PersonBuilder& PersonBuilder::Event(std::string_view label, std::string_view date, std::string_view place)
{
    MemEventData event = MakeEvent(kEventOther, date, place);
    event.EventName = std::string(label);
    Data().Others.push_back(std::move(event));
    // Appending to a deque keeps references to its elements valid, so last_ holds while further
    // events follow; a vector could move the event away from under it.
    last_ = &Data().Others.back();
    return *this;
}

PersonBuilder& PersonBuilder::Ordinance(int kind, std::string_view date, std::string_view temple,
                                        std::string_view place)
{
    // The event has one Place field for either value, so when both are given the temple is stored
    // and the place is dropped.
    MemEventData event = MakeEvent(kind, date, temple.empty() ? place : temple);
    event.Temple = !temple.empty();
    // Stored by kind, so repeating an ordinance replaces the earlier one.
    last_ = &(Data().LDS[kind] = std::move(event));
    return *this;
}

PersonBuilder& PersonBuilder::CiteEvent(int source, std::string_view page)
{
    // last_ lives in the builder, not in the person. A builder fresh from PersonAt has no event to
    // refine, so this call does nothing until that builder has added one. The same holds for
    // NoteEvent and DescribeEvent.
    if (last_) last_->Citations.push_back(MakeCitationData(source, page));
    return *this;
}

PersonBuilder& PersonBuilder::NoteEvent(std::string_view line)
{
    if (last_) last_->Note.emplace_back(line);
    return *this;
}

PersonBuilder& PersonBuilder::DescribeEvent(std::string_view description)
{
    if (last_) last_->Description = std::string(description);
    return *this;
}

PersonBuilder& PersonBuilder::Cite(int source, std::string_view page, std::initializer_list<std::string_view> note)
{
    MemCitationData citation = MakeCitationData(source, page);
    for (std::string_view line : note) citation.Note.emplace_back(line);
    // Attached to the person as a whole and returned by the individual's GetCitation; citations of
    // events and of the name are kept in lists of their own.
    Data().Citations.push_back(std::move(citation));
    return *this;
}

PersonBuilder& PersonBuilder::Note(std::string_view line)
{
    Data().Note.emplace_back(line);
    return *this;
}

PersonBuilder& PersonBuilder::CiteName(int source, std::string_view page)
{
    if (!Data().Name) Data().Name.emplace();
    Data().Name->Citations.push_back(MakeCitationData(source, page));
    return *this;
}

PersonBuilder& PersonBuilder::NameNote(std::string_view line)
{
    if (!Data().Name) Data().Name.emplace();
    Data().Name->Note.emplace_back(line);
    return *this;
}

PersonBuilder& PersonBuilder::ChildOf(int family, int fatherRelation, int motherRelation)
{
    // The link is stored in both directions, as marriages read Children and individuals read
    // Parents. The family comes first, so a bad family index throws before the person is changed.
    // Repeats are not filtered: linking twice lists the child twice.
    file_->FamilyData(family).Children.push_back(index_);
    Data().Parents.push_back({family, fatherRelation, motherRelation});
    return *this;
}

MemFamilyData& FamilyBuilder::Data() const
{
    return file_->FamilyData(index_);
}

FamilyBuilder& FamilyBuilder::Id(std::string_view id)
{
    Data().Id = std::string(id);
    return *this;
}

FamilyBuilder& FamilyBuilder::Married(std::string_view date, std::string_view place)
{
    // Replaces an earlier marriage. With an empty date and place the family still has a marriage
    // on record, just one without details.
    Data().Marriage = MakeEvent(0, date, place);
    Data().Marriage->EventName = "Marriage";
    return *this;
}

FamilyBuilder& FamilyBuilder::Child(int individual)
{
    // Goes through the person's builder so that both sides are linked, with the default relations
    // 1 and 7. A child with other relations has to be linked by calling ChildOf on the person
    // instead, not in addition.
    file_->PersonAt(individual).ChildOf(index_);
    return *this;
}

FamilyBuilder& FamilyBuilder::Children(std::initializer_list<int> individuals)
{
    for (int individual : individuals) Child(individual);
    return *this;
}

FamilyBuilder& FamilyBuilder::RecordedOrder(std::initializer_list<int> individuals)
{
    // Kept apart from Children and links nobody; it takes effect when SortChildren is called on a
    // marriage object.
    Data().Recorded = std::vector<int>(individuals);
    return *this;
}

FamilyBuilder& FamilyBuilder::Sealed(std::string_view date, std::string_view temple, std::string_view place)
{
    // As with Ordinance, a temple wins over a plain place and sets the flag.
    MemEventData sealing = MakeEvent(0, date, temple.empty() ? place : temple);
    sealing.Temple = !temple.empty();
    Data().Sealing = std::move(sealing);
    return *this;
}

FamilyBuilder& FamilyBuilder::Cite(int source, std::string_view page)
{
    Data().Citations.push_back(MakeCitationData(source, page));
    return *this;
}

FamilyBuilder& FamilyBuilder::Note(std::string_view line)
{
    Data().Note.emplace_back(line);
    return *this;
}

MemSourceData& SourceBuilder::Data() const
{
    return file_->SourceData(index_);
}

SourceBuilder& SourceBuilder::Author(std::string_view text)
{
    Data().Author = std::string(text);
    return *this;
}

SourceBuilder& SourceBuilder::Title(std::string_view text)
{
    Data().Title = std::string(text);
    return *this;
}

SourceBuilder& SourceBuilder::Publication(std::string_view text)
{
    Data().Publication = std::string(text);
    return *this;
}

SourceBuilder& SourceBuilder::CallNumber(std::string_view text)
{
    Data().CallNumber = std::string(text);
    return *this;
}

SourceBuilder& SourceBuilder::Abbreviation(std::string_view text)
{
    Data().Abbreviation = std::string(text);
    return *this;
}

SourceBuilder& SourceBuilder::Note(std::string_view line)
{
    // Note and Text add a line per call, whereas the setters for single values overwrite what was
    // there.
    Data().Note.emplace_back(line);
    return *this;
}

SourceBuilder& SourceBuilder::Text(std::string_view line)
{
    Data().Text.emplace_back(line);
    return *this;
}

SourceBuilder& SourceBuilder::Repo(int repo)
{
    // Expects the index returned by MemoryCollection::Repo. It is not checked here; GetRepo
    // answers null for one that does not exist.
    Data().Repo = repo;
    return *this;
}

// ---------------------------------------------------------------- collection

MemoryCollection::MemoryCollection(WModelOptions options, std::string fileName)
    : WABSCollection(std::move(fileName), options)
{
    // The collection presents itself as a GEDCOM file, although nothing is read from disk.
    FileType = kFileTypeGEDCOM;
    CharSet = kCharSetNone;
}

MemoryCollection::~MemoryCollection() = default;

PersonBuilder MemoryCollection::Person()
{
    persons_.emplace_back();
    // Taken after the append, so the size is the new record's 1-based index: the first person gets
    // 1 and the identifier I1.
    const int index = static_cast<int>(persons_.size());
    persons_.back().Id = "I" + std::to_string(index);
    return PersonBuilder(*this, index);
}

PersonBuilder MemoryCollection::Person(std::string_view name)
{
    PersonBuilder builder = Person();
    // Even empty text sets a name, with blank parts, so Person("") differs from Person(), which
    // leaves GetName returning null.
    builder.Data().Name = ParseName(name);
    return builder;
}

FamilyBuilder MemoryCollection::Family(int husband, int wife)
{
    families_.emplace_back();
    const int index = static_cast<int>(families_.size());
    MemFamilyData& family = families_.back();
    family.Id = "F" + std::to_string(index);
    family.Husband = husband;
    family.Wife = wife;
    // A spouse of 0 is absent and not linked. A positive index must name an existing person, or
    // PersonData throws, so people have to be added before their families.
    if (husband > 0) PersonData(husband).Families.push_back(index);
    // With the same person on both sides, the second test keeps the family from being listed twice
    // for that person.
    if (wife > 0 && wife != husband) PersonData(wife).Families.push_back(index);
    return FamilyBuilder(*this, index);
}

SourceBuilder MemoryCollection::Source(std::string_view title)
{
    sources_.emplace_back();
    const int index = static_cast<int>(sources_.size());
    sources_.back().Id = "S" + std::to_string(index);
    sources_.back().Title = std::string(title);
    return SourceBuilder(*this, index);
}

int MemoryCollection::Repo(std::string_view name, std::string_view city, std::string_view country)
{
    MemRepoData repo;
    // The record is not in the table yet, hence size + 1; the return value is read after the
    // append and is the same number.
    repo.Id = "R" + std::to_string(repos_.size() + 1);
    repo.Name = std::string(name);
    repo.City = std::string(city);
    repo.Country = std::string(country);
    repos_.push_back(std::move(repo));
    return static_cast<int>(repos_.size());
}

int MemoryCollection::NoteRecord(std::initializer_list<std::string_view> lines)
{
    std::vector<std::string> note;
    // The views are copied into owned strings, as the caller's text may be gone by the time the
    // note is read.
    for (std::string_view line : lines) note.emplace_back(line);
    notes_.push_back(std::move(note));
    return static_cast<int>(notes_.size());
}

void MemoryCollection::SetHeader(std::vector<GenHeaderRec> rows, std::string text)
{
    // Rows and text are replaced together, so a call that leaves out the text clears one set
    // earlier.
    header_ = std::move(rows);
    headerText_ = std::move(text);
}

std::unique_ptr<WABSIndividual> MemoryCollection::GetIndividual(int ind) const
{
    if (ind < 1 || ind > GetIndividualCount()) return nullptr;
    // Counted after the range check, so a refused index does not add to the total. Asking twice
    // for one person builds two objects and counts 2. The counter is mutable because this method
    // is const.
    ++individualsBuilt_;
    return std::make_unique<MemIndividual>(*this, ind);
}

std::unique_ptr<WABSMarriage> MemoryCollection::GetMarriage(int fam) const
{
    if (fam == 0) return nullptr;
    // 0 is the ordinary value for no family and gives null, but another index outside the table
    // raises an error. GetIndividual differs here: it answers null in both cases.
    if (fam < 0 || fam > GetMarriageCount()) throw WError(FormatMessage("Error: In valid index value = %d", fam));
    ++marriagesBuilt_;
    return std::make_unique<MemMarriage>(*this, fam);
}

std::unique_ptr<WABSSubmitter> MemoryCollection::GetSubmitter() const
{
    return submitter_ ? std::make_unique<MemSubmitter>(*submitter_) : nullptr;
}

std::unique_ptr<WABSNote> MemoryCollection::GetNote(int n) const
{
    if (n < 1 || n > GetNoteCount()) return nullptr;
    // Built here and not by MakeNote, which returns null when there are no lines: a note record
    // without lines exists and yields an empty note.
    auto note = std::make_unique<WABSNote>();
    for (const std::string& line : notes_[static_cast<std::size_t>(n - 1)]) note->AddLine(line);
    return note;
}

std::unique_ptr<WABSSource> MemoryCollection::GetSource(int n) const
{
    if (n < 1 || n > GetSourceCount()) return nullptr;
    return std::make_unique<MemSource>(sources_[static_cast<std::size_t>(n - 1)]);
}

std::unique_ptr<WABSRepo> MemoryCollection::GetRepo(int n) const
{
    if (n < 1 || n > static_cast<int>(repos_.size())) return nullptr;
    return std::make_unique<MemRepo>(repos_[static_cast<std::size_t>(n - 1)]);
}

bool MemoryCollection::Load(WProgressSink& progress)
{
    // The records are already in memory, so a single tick is the whole load. CancellingSink(1) is
    // cancelled by it and makes Load return false; CancellingSink(2) lets it return true.
    progress.Tick();
    return !progress.IsCancelled();
}

int MemoryCollection::FindIndividual(std::string_view idText) const
{
    // Compares whole identifiers exactly, case included, and returns the first match, so a
    // duplicate set through Id is hidden by the earlier record. Element 1 gives 2, the index
    // GetIndividual expects; 0 means not found.
    for (std::size_t i = 0; i < persons_.size(); ++i) {
        if (persons_[i].Id == idText) return static_cast<int>(i + 1);
    }
    return 0;
}

int MemoryCollection::FindMarriage(std::string_view xref) const
{
    // F1 finds the first family unless Id has renamed it. The 0 returned for an unknown identifier
    // can be passed to GetMarriage, which answers it with null.
    for (std::size_t i = 0; i < families_.size(); ++i) {
        if (families_[i].Id == xref) return static_cast<int>(i + 1);
    }
    return 0;
}

int MemoryCollection::FindSource(std::string_view xref) const
{
    // Sources get S1, S2 and so on when added, and the result fits GetSource, where the 0 for no
    // match gives null.
    for (std::size_t i = 0; i < sources_.size(); ++i) {
        if (sources_[i].Id == xref) return static_cast<int>(i + 1);
    }
    return 0;
}

} // namespace kinloom::test
