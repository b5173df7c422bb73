/*
 * Builds a synthetic family tree from a seed and prints it as GEDCOM. TreeBuilder fills a Tree
 * with people, couples and children until the requested count is reached; RecordWriter turns one
 * tree entry at a time into lines, which Writer buffers, encodes and counts. The tree must be
 * finished first, because records refer to ids that come later and a death year depends on
 * marriages and children. Each INDI, FAM, NOTE, SOUR and REPO record draws from a random stream of
 * its own, so record order does not alter its content. CountLinks derives statistics from the
 * tree.
 */
#include "GedcomGenerator.h"

#include "text/Encoding.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <unistd.h>

namespace kinloom::bench {

namespace {

// ------------------------------------------------------------------ randomness
// SplitMix64: tiny, fast, and the same on every platform. The standard
// library's distributions are not, so ranges are cut here by multiplication.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : state_(seed) {}

    // The state advances by a fixed odd step, so it passes through all 2^64 values before
    // repeating; the shifts and multiplications only scramble the copy that is returned.
    std::uint64_t Next()
    {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1 (0 when n is 0).
    std::uint32_t Below(std::uint32_t n)
    {
        // Scales the upper 32 random bits to the range: with n = 10 and upper bits 0x80000000,
        // half of 2^32, the result is 5. One draw is used whatever n is, even 0.
        return static_cast<std::uint32_t>(((Next() >> 32) * n) >> 32);
    }
    // Both ends are included, and hi must not be below lo: Between(1, 28) draws from 28 values
    // starting at 1.
    int Between(int lo, int hi) { return lo + static_cast<int>(Below(static_cast<std::uint32_t>(hi - lo + 1))); }
    // True with a probability of perTenThousand / 10000.
    bool Chance(std::uint32_t perTenThousand) { return Below(10000) < perTenThousand; }

private:
    std::uint64_t state_;
};

// Record kinds, also the salt of each record's own stream.
enum RecordKind : std::uint64_t { kSubm = 1, kIndi, kFam, kNote, kSour, kRepo };

// Derives an independent starting state from the file seed, the record kind and the id. Kind 0 is
// not a RecordKind, which leaves it free for the tree (index 0) and the shuffle (index 1).
// Changing this changes the content of every generated file.
std::uint64_t RecordSeed(std::uint64_t seed, std::uint64_t kind, std::uint64_t index)
{
    Rng a(seed ^ (kind * 0xD6E8FEB86659FD93ull));
    Rng b(a.Next() ^ (index * 0xA0761D6478BD642Full));
    return b.Next();
}

template <std::size_t N>
std::string_view Pick(Rng& rng, const std::array<std::string_view, N>& list)
{
    // The list must not be empty, since Below(0) returns 0 and there would be no element to
    // return.
    return list[rng.Below(static_cast<std::uint32_t>(N))];
}

// ------------------------------------------------------------------ word lists
// Texts are Windows-1252; the writer converts them when the file is UTF-8.
constexpr auto kMaleNames = std::to_array<std::string_view>({
    "John", "William", "James", "Thomas", "George", "Charles", "Henry", "Joseph", "Robert", "Edward",
    "Richard", "Samuel", "David", "Peter", "Francis", "Walter", "Arthur", "Albert", "Frederick", "Alfred",
    "Hugh", "Matthew", "Andrew", "Daniel", "Benjamin", "Isaac", "Jacob", "Michael", "Patrick", "Stephen",
    "Nicholas", "Christopher", "Anthony", "Philip", "Ralph", "Roger", "Simon", "Timothy", "Lewis", "Owen",
    "Johann", "Friedrich", "Heinrich", "Wilhelm", "Karl", "Hans", "Jakob", "Pieter", "Jan", "Willem",
    "Lars", "Nils", "Erik", "Olof", "S\xF8ren", "Bj\xF6rn", "Jean", "Pierre", "Fran\xE7ois", "Andr\xE9",
    "Jos\xE9", "Juan", "Antonio", "Giovanni", "Luca", "Mat\xED" "as", "J\xFCrgen", "Ren\xE9", "\xC9mile", "J\xF3zef",
    "Angus", "Duncan"});

// A literal such as "Mar\xED" "a" is split because a hex escape takes in every hex digit after it;
// joined, the 'a' would become part of the escape instead of a letter.
constexpr auto kFemaleNames = std::to_array<std::string_view>({
    "Mary", "Elizabeth", "Anne", "Sarah", "Margaret", "Jane", "Catherine", "Ellen", "Alice", "Emma",
    "Hannah", "Martha", "Susan", "Frances", "Eleanor", "Charlotte", "Harriet", "Louisa", "Emily", "Caroline",
    "Isabella", "Rebecca", "Ruth", "Esther", "Grace", "Agnes", "Dorothy", "Florence", "Edith", "Rose",
    "Lucy", "Amelia", "Clara", "Julia", "Helen", "Joan", "Bridget", "Honora", "Janet", "Christina",
    "Anna", "Maria", "Katharina", "Johanna", "Elisabeth", "Margaretha", "Sophia", "Wilhelmina", "Geertruida", "Ingrid",
    "Kerstin", "Britta", "Marie", "Jeanne", "Marguerite", "Fran\xE7oise", "Ag\xE8s", "H\xE9l\xE8ne", "Zo\xEB", "In\xE9s",
    "Mar\xED" "a", "Carmen", "Luc\xED" "a", "Giulia", "Rosa", "Teresa", "Ren\xE9" "e", "Ang\xE9lique", "\xC5sa", "Malgorzata",
    "Morag", "Flora"});

// Position matters here: RandomSurname favours low indexes, so names near the front become the
// most common ones, and Person::Surname stores the index. A name listed twice, such as "Martin",
// has two indexes and is drawn more often.
constexpr auto kSurnames = std::to_array<std::string_view>({
    "Smith", "Jones", "Taylor", "Brown", "Williams", "Wilson", "Johnson", "Davies", "Robinson", "Wright",
    "Thompson", "Evans", "Walker", "White", "Roberts", "Green", "Hall", "Wood", "Jackson", "Clarke",
    "Harris", "Lewis", "Martin", "Cooper", "King", "Baker", "Harrison", "Morgan", "Allen", "Clark",
    "Scott", "Young", "Mitchell", "Turner", "Hill", "Phillips", "Campbell", "Parker", "Carter", "Edwards",
    "Stewart", "Murray", "MacDonald", "MacLeod", "Fraser", "Reid", "Ross", "Paterson", "Henderson", "Ferguson",
    "O'Brien", "O'Connor", "Murphy", "Kelly", "Byrne", "Ryan", "Walsh", "McCarthy", "Doyle", "Gallagher",
    "M\xFCller", "Schmidt", "Schneider", "Fischer", "Weber", "Meyer", "Wagner", "Becker", "Sch\xE4" "fer", "Koch",
    "Bauer", "Richter", "Klein", "Wolf", "Schr\xF6" "der", "Neumann", "Schwarz", "Zimmermann", "Braun", "Kr\xFCger",
    "Hofmann", "Hartmann", "Lange", "Werner", "Krause", "Lehmann", "K\xF6hler", "Hermann", "K\xF6nig", "Walter",
    "de Jong", "Jansen", "de Vries", "van den Berg", "van Dijk", "Bakker", "Janssen", "Visser", "Smit", "Meijer",
    "Andersson", "Johansson", "Karlsson", "Nilsson", "Eriksson", "Larsson", "Olsson", "Persson", "Svensson", "Gustafsson",
    "Hansen", "Jensen", "Nielsen", "Pedersen", "Christensen", "S\xF8rensen", "Rasmussen", "J\xF8rgensen", "Madsen", "Kristiansen",
    "Martin", "Bernard", "Dubois", "Thomas", "Robert", "Richard", "Petit", "Durand", "Leroy", "Moreau",
    "Lef\xE8vre", "Fran\xE7ois", "Gar\xE7on", "Rousseau", "Fontaine", "Chevalier", "Beno\xEEt", "M\xE9nard", "Gu\xE9rin", "Faure",
    "Garc\xED" "a", "Fern\xE1ndez", "Gonz\xE1lez", "Rodr\xEDguez", "L\xF3pez", "Mart\xEDnez", "S\xE1nchez", "P\xE9rez", "G\xF3mez", "Mu\xF1oz",
    "Rossi", "Russo", "Ferrari", "Esposito", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco"});

// Rarer surnames are composed from syllables, so that a large file has the
// long tail of surnames that real files have.
constexpr auto kSurnameHeads = std::to_array<std::string_view>({
    "Ash", "Bel", "Brad", "Car", "Dal", "Fair", "Gar", "Hal", "Har", "Kel", "Lang", "Mar", "Nor", "Pem", "Ral",
    "Sel", "Stan", "Thorn", "Wal", "Wes", "Win", "Al", "Bur", "Crom", "Eld", "Fen", "Gold", "Hol", "Mor", "Red"});
constexpr auto kSurnameMiddles = std::to_array<std::string_view>({"", "ling", "ring", "den", "ber", "es", "mer", "ing", "ley", "wor"});
constexpr auto kSurnameTails = std::to_array<std::string_view>({"ton", "ford", "by", "wick", "man", "field", "ham", "well", "worth", "stone"});
// 30 heads, 10 middles and 10 tails give 3000 composed names. Together with the real list the
// highest index stays far below 65536, which Person::Surname relies on.
constexpr std::uint32_t kComposedSurnames =
    static_cast<std::uint32_t>(kSurnameHeads.size() * kSurnameMiddles.size() * kSurnameTails.size());

// Turns a surname index into text. Indexes inside kSurnames select directly; higher ones are read
// as a mixed-radix number whose digits choose head, middle and tail, so each index has its own
// combination of syllables.
void AppendSurname(std::string& s, std::uint32_t index)
{
    if (index < kSurnames.size()) {
        s += kSurnames[index];
        return;
    }
    // For example, index 200 leaves 40 after the 160 real names: 40 % 30 = 10 gives "Lang", 40 /
    // 30 = 1 gives "ling", and the remaining 0 gives "ton", so the name is "Langlington".
    index -= static_cast<std::uint32_t>(kSurnames.size());
    s += kSurnameHeads[index % kSurnameHeads.size()];
    index /= static_cast<std::uint32_t>(kSurnameHeads.size());
    s += kSurnameMiddles[index % kSurnameMiddles.size()];
    index /= static_cast<std::uint32_t>(kSurnameMiddles.size());
    s += kSurnameTails[index % kSurnameTails.size()];
}

struct PlaceParts {
    std::string_view Town, Region, Country;
};
constexpr auto kPlaces = std::to_array<PlaceParts>({
    {"Kensington", "London", "England"}, {"Stepney", "London", "England"}, {"Halifax", "Yorkshire", "England"},
    {"Whitby", "Yorkshire", "England"}, {"Bristol", "Gloucestershire", "England"}, {"Bath", "Somerset", "England"},
    {"Norwich", "Norfolk", "England"}, {"Ipswich", "Suffolk", "England"}, {"Truro", "Cornwall", "England"},
    {"Chester", "Cheshire", "England"}, {"Preston", "Lancashire", "England"}, {"Kendal", "Westmorland", "England"},
    {"Perth", "Perthshire", "Scotland"}, {"Inverness", "Inverness-shire", "Scotland"}, {"Paisley", "Renfrewshire", "Scotland"},
    {"Stornoway", "Ross and Cromarty", "Scotland"}, {"Cork", "County Cork", "Ireland"}, {"Ennis", "County Clare", "Ireland"},
    {"Sligo", "County Sligo", "Ireland"}, {"Swansea", "Glamorgan", "Wales"}, {"Bangor", "Caernarvonshire", "Wales"},
    {"K\xF6ln", "Nordrhein-Westfalen", "Germany"}, {"M\xFCnchen", "Bayern", "Germany"}, {"L\xFC" "beck", "Schleswig-Holstein", "Germany"},
    {"G\xF6ttingen", "Niedersachsen", "Germany"}, {"Heidelberg", "Baden", "Germany"}, {"Dresden", "Sachsen", "Germany"},
    {"Leiden", "Zuid-Holland", "Netherlands"}, {"Utrecht", "Utrecht", "Netherlands"}, {"Groningen", "Groningen", "Netherlands"},
    {"Malm\xF6", "Sk\xE5ne", "Sweden"}, {"G\xF6teborg", "V\xE4stra G\xF6taland", "Sweden"}, {"Uppsala", "Uppland", "Sweden"},
    {"\xC5rhus", "Jylland", "Denmark"}, {"Odense", "Fyn", "Denmark"}, {"Bergen", "Hordaland", "Norway"},
    {"Besan\xE7on", "Doubs", "France"}, {"Orl\xE9" "ans", "Loiret", "France"}, {"N\xEEmes", "Gard", "France"},
    {"Rouen", "Seine-Maritime", "France"}, {"Lyon", "Rh\xF4ne", "France"}, {"Qu\xE9" "bec", "Qu\xE9" "bec", "Canada"},
    {"Sevilla", "Andaluc\xED" "a", "Spain"}, {"C\xE1" "diz", "Andaluc\xED" "a", "Spain"}, {"Le\xF3n", "Castilla y Le\xF3n", "Spain"},
    {"Napoli", "Campania", "Italy"}, {"Torino", "Piemonte", "Italy"}, {"Palermo", "Sicilia", "Italy"},
    {"Boston", "Massachusetts", "USA"}, {"Salem", "Massachusetts", "USA"}, {"Hartford", "Connecticut", "USA"},
    {"Albany", "New York", "USA"}, {"Philadelphia", "Pennsylvania", "USA"}, {"Lancaster", "Pennsylvania", "USA"},
    {"Richmond", "Virginia", "USA"}, {"Charleston", "South Carolina", "USA"}, {"Columbus", "Ohio", "USA"},
    {"Springfield", "Illinois", "USA"}, {"Salt Lake City", "Utah", "USA"}, {"Halifax", "Nova Scotia", "Canada"},
    {"Toronto", "Ontario", "Canada"}, {"Sydney", "New South Wales", "Australia"}, {"Ballarat", "Victoria", "Australia"},
    {"Dunedin", "Otago", "New Zealand"}});

constexpr auto kOccupations = std::to_array<std::string_view>({
    "Farmer", "Labourer", "Agricultural labourer", "Weaver", "Blacksmith", "Carpenter", "Miner", "Shoemaker",
    "Tailor", "Mariner", "Fisherman", "Baker", "Butcher", "Innkeeper", "Schoolmaster", "Clerk", "Merchant",
    "Domestic servant", "Dressmaker", "Laundress", "Clergyman", "Yeoman", "Cooper", "Mason"});

constexpr auto kCauses = std::to_array<std::string_view>({
    "Consumption", "Smallpox", "Old age", "Fever", "Childbirth", "Pneumonia", "Cholera", "Drowned",
    "Accident", "Heart failure", "Typhus", "Measles"});

constexpr auto kWords = std::to_array<std::string_view>({
    "the", "family", "lived", "in", "a", "small", "house", "near", "church", "and", "was", "baptised",
    "by", "parish", "priest", "according", "to", "register", "his", "her", "father", "mother", "brother",
    "sister", "moved", "from", "village", "town", "after", "before", "war", "emigrated", "with", "children",
    "on", "ship", "arrived", "at", "port", "record", "shows", "that", "he", "she", "worked", "as",
    "farm", "mill", "years", "later", "married", "widow", "second", "wife", "husband", "died", "buried",
    "churchyard", "stone", "inscription", "reads", "beloved", "census", "lists", "household", "of", "six",
    "persons", "including", "two", "servants", "will", "proved", "estate", "left", "land", "eldest", "son",
    "daughter", "letters", "kept", "by", "descendants", "mention", "journey", "west", "uncertain", "source",
    "conflicting", "dates", "given", "elsewhere", "see", "also"});

// Calendar order is needed: the old and new style dates in DateText draw from the first three
// entries to get January to March.
constexpr auto kMonths = std::to_array<std::string_view>({"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                                      "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"});

constexpr auto kPhrases = std::to_array<std::string_view>({
    "as stated in census", "from family bible", "age at death", "per tombstone",
    "estimated from marriage", "from parish register", "calculated from age", "family tradition"});

constexpr auto kRepoNames = std::to_array<std::string_view>({
    "County Record Office", "National Archives", "Diocesan Registry", "Family History Library",
    "State Archives", "Municipal Archive", "Public Library", "Historical Society"});

// ------------------------------------------------------------------ the tree
// Link-side flags of a person (set at birth).
enum PersonFlag : std::uint8_t {
    kNoFamcLine = 1,     // the family lists the child, the child has no FAMC
    kNoChilLine = 2,     // the child has FAMC, the family has no CHIL for it
    // Only the SEX line is left out; Person::Sex still decides marriages and given names.
    kNoSexLine = 4,
    kDangling = 8,       // one FAMC to a family that does not exist
    kReverseFams = 16,   // FAMS lines latest family first
    kMarried = 32,       // taken as a spouse while the tree is built
};

enum FamilyFlag : std::uint8_t {
    kNoHusbLine = 1,     // husband has FAMS, family has no HUSB
    // The wife has FAMS, the family has no WIFE.
    kNoWifeLine = 2,
    kNoHusbFams = 4,     // family has HUSB, husband has no FAMS for it
    // The family has WIFE, the wife has no FAMS for it.
    kNoWifeFams = 8,
    kReverseChil = 16,   // CHIL lines in reverse birth order
};

// One individual, known by its index in Tree::People, which is also the number in its @I...@ id.
// Names and event dates other than the birth year are not kept here; RecordWriter draws them again
// from the record's own stream.
struct Person {
    // 0 for founders and for spouses who marry in from outside.
    std::uint32_t ParentFamily = 0;
    std::uint32_t Note = 0;       // NOTE record the person points to
    std::int16_t BirthYear = 0;
    // Index for AppendSurname, not a position in kSurnames alone.
    std::uint16_t Surname = 0;
    char Sex = 'M';               // 'M', 'F' or 'U'
    std::uint8_t Flags = 0;
};

// One couple, known by its index in Tree::Families. Husband or Wife is 0 when that partner is
// unknown, but Marry sets at least one of them.
struct Family {
    std::uint32_t Husband = 0;
    std::uint32_t Wife = 0;
    // The children are the ids FirstChild to FirstChild + ChildCount - 1, in birth order. That
    // holds because Marry creates no other person between two siblings.
    std::uint32_t FirstChild = 0;  // children of one couple are created together
    std::uint32_t ChildCount = 0;
    std::uint32_t Note = 0;
    std::int16_t Year = 0;         // of the marriage
    std::uint8_t Flags = 0;
};

// A second parent family (adoption): both sides are written.
struct ExtraParent {
    std::uint32_t Person = 0;
    std::uint32_t Family = 0;
};

// The complete link structure, filled by TreeBuilder and only read afterwards. Index 0 means
// "none" for people, families and notes alike, so entry 0 of People and Families is a blank
// placeholder.
struct Tree {
    std::vector<Person> People = std::vector<Person>(1);  // [0] unused: indices are 1-based
    std::vector<Family> Families = std::vector<Family>(1);
    std::vector<ExtraParent> ByPerson;  // sorted by person
    std::vector<ExtraParent> ByFamily;  // sorted by family
    std::vector<std::uint32_t> OwnStart;  // own families of person p: OwnList[OwnStart[p] .. OwnStart[p+1])
    std::vector<std::uint32_t> OwnList;
    // Highest NOTE id handed out so far. NewPerson and Marry take the next number, so each NOTE
    // record has exactly one person or family pointing to it.
    std::uint32_t Notes = 0;
    std::uint32_t Sources = 0;
    std::uint32_t Repositories = 0;

    std::uint32_t PersonCount() const { return static_cast<std::uint32_t>(People.size() - 1); }
    std::uint32_t FamilyCount() const { return static_cast<std::uint32_t>(Families.size() - 1); }
};

// Grows the tree generation by generation from a queue of unmarried people. Each person taken from
// the queue may marry, and the children go to the back of the queue. Finish then builds the lookup
// lists, so the Tree is usable for output only after Build has returned.
class TreeBuilder {
public:
    TreeBuilder(Tree& tree, std::uint64_t seed, std::uint32_t target)
        : tree_(tree), rng_(RecordSeed(seed, 0, 0)), target_(target)
    {
    }

    // Runs until exactly the target number of people exists. Each creation of a person is guarded
    // by Room(), so the target is not overshot, and the last family may be cut short.
    void Build()
    {
        // Room for everyone plus the unused entry 0. People therefore never reallocates while
        // building, and references to a Person held across NewPerson stay valid.
        tree_.People.reserve(std::size_t{target_} + 1);
        // Only an estimate, so Families may still reallocate when it grows; hold no Family
        // reference across a push_back.
        tree_.Families.reserve(target_ / 3 + 16);
        // One founder for every 200 people but at least 4: a target of 1,000,000 starts with 5000,
        // a target of 100 with 4.
        const std::uint32_t founders = std::max<std::uint32_t>(4, target_ / 200);
        for (std::uint32_t i = 0; i < founders && Room(); ++i)
            queue_.push_back(NewPerson(i % 2 ? 'F' : 'M', RandomSurname(), FounderYear(), 0));

        // Breadth first, so that generations follow each other in time.
        while (Room()) {
            // Everyone waiting has been dealt with and the target is not reached, for instance
            // because the remaining people stayed single. A new founder keeps the loop from
            // running dry.
            if (head_ == queue_.size()) {
                queue_.push_back(NewPerson(rng_.Chance(5000) ? 'F' : 'M', RandomSurname(), FounderYear(), 0));
                continue;
            }
            // Entries are not erased; head_ just moves on, and FindSpouse looks for candidates
            // beyond it.
            const std::uint32_t p = queue_[head_++];
            Person& person = tree_.People[p];
            // People of unknown sex do not marry, those already chosen as someone's spouse are not
            // married a second time from here, and 12% of the rest stay single.
            if (person.Sex == 'U' || (person.Flags & kMarried) || rng_.Chance(1200)) continue;
            person.Flags |= kMarried;
            Marry(p, false);
            if (Room() && rng_.Chance(900)) Marry(p, true);  // remarriage
        }
        Finish();
    }

private:
    // Must hold before each call of NewPerson; the capacity reserved in Build counts on it.
    bool Room() const { return tree_.PersonCount() < target_; }

    std::int16_t FounderYear() { return static_cast<std::int16_t>(1550 + rng_.Below(100)); }

    // Two nested draws make the skew: the inner one picks an upper limit and the outer one a value
    // from 0 up to it, so index 0 can come up under every limit and the last index only under the
    // highest.
    std::uint16_t RandomSurname()
    {
        // Common surnames are common: a skewed pick from the real list, or the long tail.
        if (rng_.Chance(5500)) return static_cast<std::uint16_t>(rng_.Below(rng_.Below(kSurnames.size()) + 1));
        return static_cast<std::uint16_t>(kSurnames.size() + rng_.Below(kComposedSurnames));
    }

    // Appends a person and returns the new id, which is the new PersonCount() because entry 0 is
    // unused. The caller decides whether the person joins the queue.
    std::uint32_t NewPerson(char sex, std::uint16_t surname, int birthYear, std::uint32_t parentFamily)
    {
        Person p;
        p.Sex = sex;
        p.Surname = surname;
        p.BirthYear = static_cast<std::int16_t>(birthYear);
        p.ParentFamily = parentFamily;
        if (parentFamily != 0) {
            // One roll decides both flaws so that they exclude each other: 0 to 99 (1%) drops the
            // child's FAMC, 100 to 149 (0.5%) the family's CHIL. Were both dropped, the link would
            // vanish from the file altogether. People without a parent family have no such link to
            // spoil.
            const std::uint32_t side = rng_.Below(10000);
            if (side < 100) p.Flags |= kNoFamcLine;
            else if (side < 150) p.Flags |= kNoChilLine;
        }
        if (rng_.Chance(20)) p.Flags |= kNoSexLine;
        if (rng_.Chance(2)) p.Flags |= kDangling;
        if (rng_.Chance(3000)) p.Flags |= kReverseFams;
        // Claims the next NOTE number for 4% of people; the record itself is written later by
        // NoteRecord.
        if (rng_.Chance(400)) p.Note = ++tree_.Notes;
        tree_.People.push_back(p);
        return tree_.PersonCount();
    }

    // A spouse from the people still waiting in the queue (cousins marry, branches
    // join), else one who marries in from outside the file's families.
    std::uint32_t FindSpouse(std::uint32_t p, bool remarriage)
    {
        const Person person = tree_.People[p];
        // Only 'M' and 'F' arrive here, since Build passes over people of unknown sex.
        const char wanted = person.Sex == 'M' ? 'F' : 'M';
        // A first marriage has a 30% chance to search the queue; a second one always takes a
        // newcomer.
        if (!remarriage && rng_.Chance(3000)) {
            // The window starts 8 to 39 places past the head and covers at most 64 entries, which
            // bounds the search. With head_ at 100 and a draw of 10 it is 118 to 181. If it starts
            // beyond the end of the queue, the loop does not run.
            const std::size_t from = head_ + 8 + rng_.Below(32);
            const std::size_t to = std::min(queue_.size(), from + 64);
            for (std::size_t i = from; i < to; ++i) {
                Person& q = tree_.People[queue_[i]];
                if (q.Sex != wanted || (q.Flags & kMarried)) continue;
                // Excludes siblings. Two people with no parent family both have 0 there and may
                // marry.
                if (q.ParentFamily != 0 && q.ParentFamily == person.ParentFamily) continue;
                // The birth years may differ by at most 12.
                if (q.BirthYear > person.BirthYear + 12 || q.BirthYear + 12 < person.BirthYear) continue;
                // Makes Build skip this person when the queue reaches it, so it founds no second
                // couple of its own.
                q.Flags |= kMarried;
                return queue_[i];
            }
        }
        // No space for a newcomer: 0 tells Marry that the partner is missing.
        if (!Room()) return 0;
        // Within 8 years of the partner's birth year; for a second marriage up to 20 years later,
        // as another 0 to 12 are added.
        const int year = person.BirthYear + rng_.Between(-8, 8) + (remarriage ? rng_.Between(0, 12) : 0);
        const std::uint32_t s = NewPerson(wanted, RandomSurname(), year, 0);
        // The newcomer is not put into the queue, as the marriage about to be made is the only one
        // it takes part in.
        tree_.People[s].Flags |= kMarried;
        return s;
    }

    // Creates one family for p: finds the partner, sets the year, picks the link flaws and then
    // creates the children. p must be 'M' or 'F', because everyone other than 'M' is placed as the
    // wife.
    void Marry(std::uint32_t p, bool remarriage)
    {
        // Now and then a parent's partner is unknown.
        std::uint32_t spouse = rng_.Chance(200) ? 0 : FindSpouse(p, remarriage);
        // With the tree full and no partner found, a family could get neither a spouse nor a
        // child, so none is added.
        if (spouse == 0 && !Room()) return;
        const Person& person = tree_.People[p];
        Family f;
        if (person.Sex == 'M') {
            f.Husband = p;
            f.Wife = spouse;
        } else {
            f.Husband = spouse;
            f.Wife = p;
        }
        // Entry 0 has birth year 0, so reading it for a missing partner is harmless. The younger
        // partner sets the base: births in 1600 and 1605 with a draw of 20 give a wedding in 1625.
        int year = std::max(tree_.People[f.Husband].BirthYear, tree_.People[f.Wife].BirthYear);
        if (f.Husband == 0 || f.Wife == 0) year = person.BirthYear;
        year += rng_.Between(18, 32);
        if (remarriage) year += rng_.Between(4, 20);
        f.Year = static_cast<std::int16_t>(year);

        // One roll picks at most one flaw per family: 0.5% each for HUSB and WIFE, 0.3% each for
        // the FAMS of husband and wife. If the husband is unknown, a roll below 50 falls through
        // to the WIFE test, so the wife's line is then missing in 1% of cases.
        const std::uint32_t side = rng_.Below(10000);
        if (f.Husband && side < 50) f.Flags |= kNoHusbLine;
        else if (f.Wife && side < 100) f.Flags |= kNoWifeLine;
        else if (f.Husband && side < 130) f.Flags |= kNoHusbFams;
        else if (f.Wife && side < 160) f.Flags |= kNoWifeFams;
        if (rng_.Chance(300)) f.Flags |= kReverseChil;
        if (rng_.Chance(100)) f.Note = ++tree_.Notes;

        // Stored before the children exist, because they need the family's number as their
        // ParentFamily.
        tree_.Families.push_back(f);
        const std::uint32_t fam = tree_.FamilyCount();

        // 0..9 children, about three on average; fewer in a second marriage.
        static constexpr std::array<std::uint16_t, 10> kCumulative = {1000, 2200, 4200, 6200, 7700, 8700, 9300, 9700, 9900, 10000};
        // The table is cumulative and the count is the first entry above the roll: 4500 passes
        // 1000, 2200 and 4200 but not 6200, which gives 3 children. The roll stays below 10000, so
        // 9 is the most.
        const std::uint32_t roll = rng_.Below(10000);
        std::uint32_t children = 0;
        while (children < 9 && roll >= kCumulative[children]) ++children;
        // Integer halving: 3 becomes 1, and 1 becomes 0.
        if (remarriage) children /= 2;

        // Children take the father's surname, or the mother's when he is unknown.
        const std::uint16_t surname = f.Husband ? tree_.People[f.Husband].Surname : tree_.People[f.Wife].Surname;
        // Birth years only go up, by 1 to 3 per child, so the first child comes after the wedding
        // year and the last in the id range is the youngest. Individual() uses that for the
        // earliest possible death.
        int birth = year;
        for (std::uint32_t c = 0; c < children && Room(); ++c) {
            birth += rng_.Between(1, 3);
            const std::uint32_t sexRoll = rng_.Below(10000);
            // 0 to 29 gives unknown sex (0.3%); the remaining range is split evenly between 'M'
            // and 'F'.
            const char sex = sexRoll < 30 ? 'U' : (sexRoll < 5015 ? 'M' : 'F');
            const std::uint32_t child = NewPerson(sex, surname, birth, fam);
            Family& family = tree_.Families[fam];
            // Only the first child sets the start of the range; later ones extend the count.
            if (family.ChildCount == 0) family.FirstChild = child;
            ++family.ChildCount;
            queue_.push_back(child);
            // A child also raised in an earlier family of the file.
            if (fam > 1 && rng_.Chance(30)) {
                // Numbers 1 to fam - 1 only, so the second family is never the child's own. Its
                // couple was created before the child, which means parents have lower ids than
                // their children here too and no one can become their own ancestor.
                const std::uint32_t other = 1 + rng_.Below(fam - 1);
                // Child ids rise and a child gets at most one entry, so ByPerson is in order
                // without a sort, as the binary search in Individual() requires.
                tree_.ByPerson.push_back({child, other});
            }
        }
    }

    // Derives the lookup lists that need the complete tree, and sets how many SOUR and REPO
    // records there will be.
    void Finish()
    {
        tree_.ByFamily = tree_.ByPerson;
        // Sorted for the binary search in FamilyRecord; being stable, the sort keeps the children
        // of one family in id order.
        std::stable_sort(tree_.ByFamily.begin(), tree_.ByFamily.end(),
                         [](const ExtraParent& a, const ExtraParent& b) { return a.Family < b.Family; });

        const std::uint32_t n = tree_.PersonCount();
        // A counting sort of families by spouse. The size is n + 2 because slot p + 1 is needed up
        // to p = n: first as the counter for p, later as the end of p's range.
        tree_.OwnStart.assign(std::size_t{n} + 2, 0);
        for (std::uint32_t f = 1; f <= tree_.FamilyCount(); ++f) {
            const Family& family = tree_.Families[f];
            if (family.Husband) ++tree_.OwnStart[family.Husband + 1];
            if (family.Wife) ++tree_.OwnStart[family.Wife + 1];
        }
        // Running sums turn the counts into start positions. If family 1 is the couple 1 and 2,
        // and family 2 has only person 1, the counts 0, 0, 2, 1 become 0, 0, 2, 3: person 1 owns
        // entries 0 and 1, person 2 owns entry 2.
        for (std::size_t i = 1; i < tree_.OwnStart.size(); ++i) tree_.OwnStart[i] += tree_.OwnStart[i - 1];
        tree_.OwnList.resize(tree_.OwnStart.back());
        // A separate write position per person, so OwnStart itself stays intact. In the example
        // above OwnList becomes 1, 2, 1. Families are visited in ascending order, so each person's
        // list is ascending as well.
        std::vector<std::uint32_t> fill(tree_.OwnStart.begin(), tree_.OwnStart.end() - 1);
        for (std::uint32_t f = 1; f <= tree_.FamilyCount(); ++f) {
            const Family& family = tree_.Families[f];
            if (family.Husband) tree_.OwnList[fill[family.Husband]++] = f;
            if (family.Wife) tree_.OwnList[fill[family.Wife]++] = f;
        }

        // 1,000,000 people give 5000 sources and 250 repositories. The minimums keep both above
        // zero, so that Citation and SourceRecord have a valid id to point to even in a tiny file.
        tree_.Sources = std::max<std::uint32_t>(3, n / 200);
        tree_.Repositories = std::max<std::uint32_t>(1, tree_.Sources / 20);
    }

    Tree& tree_;
    Rng rng_;
    std::uint32_t target_;
    // Ids of founders and children in order of creation; entries before head_ have had their turn.
    // Spouses who marry in are not listed.
    std::vector<std::uint32_t> queue_;
    std::size_t head_ = 0;
};

// ------------------------------------------------------------------ output
class Writer {
public:
    // Keeps a reference to the stream, which must outlive the writer. There is no flushing
    // destructor: the caller has to call Flush() after the last line.
    Writer(std::ostream& out, const WGedcomGenOptions& options)
        : out_(out),
          lineBreak_(options.LineBreak == WGenLineBreak::Lf ? "\n" : "\r\n"),
          utf8_(options.Charset == WGenCharset::Utf8)
    {
        // The threshold is checked at line ends, so the buffer can exceed it by a line; the extra
        // space avoids growing for that.
        buffer_.reserve(kFlushAt + 4096);
    }

    // Writes one complete line. Without a value no trailing space is left behind, so an empty PLAC
    // or CONT comes out as the bare level and tag.
    void Line(int level, std::string_view tag, std::string_view value = {})
    {
        Level(level);
        buffer_ += tag;
        if (!value.empty()) {
            buffer_ += ' ';
            Value(value);
        }
        End();
    }

    // "1 FAMS @F3@"
    void Pointer(int level, std::string_view tag, char prefix, std::uint64_t id)
    {
        Level(level);
        buffer_ += tag;
        buffer_ += ' ';
        Xref(prefix, id);
        End();
    }

    // "0 @I3@ INDI", "0 @N2@ NOTE first words"
    void Record(char prefix, std::uint64_t id, std::string_view tag, std::string_view value = {})
    {
        Level(0);
        Xref(prefix, id);
        buffer_ += ' ';
        buffer_ += tag;
        if (!value.empty()) {
            buffer_ += ' ';
            Value(value);
        }
        End();
    }

    // Hands the buffer to the stream and throws if the stream has failed, which stops a long
    // generation at the first write error. The bytes are added to the total only after a
    // successful write.
    void Flush()
    {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        if (!out_) throw std::runtime_error("writing the generated file failed");
        bytes_ += buffer_.size();
        buffer_.clear();
    }

    // Counts what is still buffered too, in the file's encoding and with line breaks, so it is
    // correct before and after a flush.
    std::uint64_t Bytes() const { return bytes_ + buffer_.size(); }
    std::uint64_t Lines() const { return lines_; }

private:
    static constexpr std::size_t kFlushAt = std::size_t{1} << 20;

    void Level(int level)
    {
        // Makes a single digit, so level must be 0 to 9; the deepest level written here is 3.
        buffer_ += static_cast<char>('0' + level);
        buffer_ += ' ';
    }

    void Xref(char prefix, std::uint64_t id)
    {
        buffer_ += '@';
        buffer_ += prefix;
        AppendNumber(id);
        buffer_ += '@';
    }

    void AppendNumber(std::uint64_t n)
    {
        // The longest 64-bit number has 20 digits, so to_chars cannot run out of space and ec
        // needs no check.
        char digits[24];
        auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
        buffer_.append(digits, end);
    }

    void Value(std::string_view text)
    {
        // ASCII text is identical in both encodings and is copied as it is; only a value with a
        // byte of 0x80 or above goes through conversion. Tags and ids are not converted, as they
        // are plain ASCII.
        if (utf8_ && std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
            buffer_ += DecodeWindows1252(text);
        else
            buffer_ += text;
    }

    void End()
    {
        // Flushing happens only here, so the stream receives whole lines.
        buffer_ += lineBreak_;
        ++lines_;
        if (buffer_.size() >= kFlushAt) Flush();
    }

    std::ostream& out_;
    // Views one of two string literals, which live as long as the program.
    std::string_view lineBreak_;
    bool utf8_;
    std::string buffer_;
    std::uint64_t bytes_ = 0;
    std::uint64_t lines_ = 0;
};

// Appends without clearing s, so callers can build a text piece by piece. 24 characters are enough
// for any long long with its sign.
void AppendInt(std::string& s, long long n)
{
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    s.append(digits, end);
}

// ------------------------------------------------------------------ record texts
class RecordWriter {
public:
    // Stores references only and keeps no state between records, so GenerateGedcom may call the
    // record methods in any order. Tree, options and writer must outlive it.
    RecordWriter(const Tree& tree, const WGedcomGenOptions& options, Writer& out)
        : tree_(tree), options_(options), out_(out)
    {
    }

    void Header()
    {
        out_.Line(0, "HEAD");
        out_.Line(1, "SOUR", "KINLOOM_GENGEDCOM");
        out_.Line(2, "NAME", "Kinloom synthetic GEDCOM generator");
        std::string v = std::to_string(kGedcomGeneratorVersion);
        out_.Line(2, "VERS", v);
        out_.Line(2, "CORP", "Kinloom");
        out_.Line(1, "DEST", "ANY");
        // A fixed date and time, not the clock: the same options must give the same file byte for
        // byte.
        out_.Line(1, "DATE", "1 JAN 2024");
        out_.Line(2, "TIME", "12:00:00");
        // Points to the one SUBM record, which Submitter() writes as @U1@.
        out_.Pointer(1, "SUBM", 'U', 1);
        v = "synthetic-";
        AppendInt(v, static_cast<long long>(options_.Individuals));
        v += ".ged";
        out_.Line(1, "FILE", v);
        out_.Line(1, "GEDC");
        out_.Line(2, "VERS", "5.5");
        out_.Line(2, "FORM", "LINEAGE-LINKED");
        // The declared character set has to match what Writer::Value produces; both are taken from
        // options.Charset.
        out_.Line(1, "CHAR", options_.Charset == WGenCharset::Utf8 ? "UTF-8" : "ANSI");
        out_.Line(1, "LANG", "English");
    }

    void Submitter()
    {
        out_.Record('U', 1, "SUBM");
        out_.Line(1, "NAME", "Kinloom Benchmarks");
        out_.Line(1, "ADDR", "1 Archive Lane");
        out_.Line(2, "CONT", "Springfield");
        out_.Line(2, "CITY", "Springfield");
        out_.Line(2, "CTRY", "USA");
    }

    void Trailer() { out_.Line(0, "TRLR"); }

    // Writes one INDI record. All draws come from one stream in a fixed sequence, so adding,
    // removing or moving a draw changes everything after it in the record. A cached file is known
    // by kGedcomGeneratorVersion, so such a change needs a new version number.
    void Individual(std::uint32_t id)
    {
        Rng rng(RecordSeed(options_.Seed, kIndi, id));
        const Person& p = tree_.People[id];
        out_.Record('I', id, "INDI");
        NameLines(rng, p);
        if (rng.Chance(50)) out_.Line(1, "TITL", p.Sex == 'F' ? "Lady" : "Sir");
        if (!(p.Flags & kNoSexLine)) out_.Line(1, "SEX", std::string_view(&p.Sex, 1));

        // Events prefer a place tied to the surname, so relatives with the same surname cluster in
        // one town.
        const std::uint32_t home = HomePlace(p.Surname);
        const int birth = p.BirthYear;
        // 88% have a BIRT event; of those 90% carry a date and 75% a place. The numbers passed to
        // Event are chances out of 10000.
        if (rng.Chance(8800)) Event(rng, 1, "BIRT", birth, home, 9000, 7500);
        if (rng.Chance(2500)) Event(rng, 1, "CHR", birth, home, 9000, 8000);

        // Infants die young, and people born lately are mostly still living.
        const std::uint32_t lifeRoll = rng.Below(10000);
        // 8% die at 0 to 4, another 5% at 5 to 19, and the others at 20 to 95.
        const int age = lifeRoll < 800 ? rng.Between(0, 4) : lifeRoll < 1300 ? rng.Between(5, 19) : rng.Between(20, 95);
        int death = birth + age;
        // Nobody dies before their own wedding or their youngest child's birth.
        int lastYear = 0;
        // Goes through the person's own families for the latest wedding or birth. OwnStart[id + 1]
        // exists even for the last person because of its extra slot.
        for (std::uint32_t i = tree_.OwnStart[id]; i < tree_.OwnStart[id + 1]; ++i) {
            const Family& f = tree_.Families[tree_.OwnList[i]];
            lastYear = std::max<int>(lastYear, f.Year);
            // The last id of the range is the youngest child, so no loop over the children is
            // needed.
            if (f.ChildCount) lastYear = std::max<int>(lastYear, tree_.People[f.FirstChild + f.ChildCount - 1].BirthYear);
        }
        // A death year of 1640 with a last child born in 1645 is moved to between 1645 and 1675.
        // The drawn age is left as it was and still decides about the residence below.
        if (death < lastYear) death = lastYear + rng.Between(0, 30);
        // No DEAT is written for a death after 2010, so such people appear as living; 7% of the
        // earlier deaths go unrecorded as well. The burial is inside this block and so needs a
        // recorded death.
        if (death <= 2010 && rng.Chance(9300)) {
            if (rng.Chance(300)) {
                // States the death without any details, in 3% of the recorded deaths.
                out_.Line(1, "DEAT", "Y");
            } else {
                Event(rng, 1, "DEAT", death, home, 8500, 7000);
                if (rng.Chance(200)) out_.Line(2, "CAUS", Pick(rng, kCauses));
            }
            if (rng.Chance(5000)) Event(rng, 1, "BURI", death, home, 6000, 8000);
        }
        if (rng.Chance(1500)) out_.Line(1, "OCCU", Pick(rng, kOccupations));
        // A residence from a census or directory, for about a third of those who reach adulthood.
        if (age >= 20 && rng.Chance(3300)) {
            // The residence is no later than the death and no later than 2021.
            const int year = std::min({death, birth + rng.Between(20, 45), 2021});
            // An age of at least 20 already keeps the death out of the way, so only the 2021 limit
            // can fail this test. It drops the residence of people born after 2003.
            if (year >= birth + 18) Event(rng, 1, "RESI", year, home, 8000, 9800);
        }
        // Refers to a NOTE record, unlike the inline note that may follow it.
        if (p.Note) out_.Pointer(1, "NOTE", 'N', p.Note);
        if (rng.Chance(800)) Note(rng, 1, 0, 0);
        if (rng.Chance(1000)) Citation(rng, 1);

        // +1 FAMS @<XREF:FAM>@ {0:M}
        const std::uint32_t first = tree_.OwnStart[id], last = tree_.OwnStart[id + 1];
        for (std::uint32_t i = 0; i < last - first; ++i) {
            // With families 4, 9 and 12 the reversed order is 12, 9, 4. A reader therefore cannot
            // take the order of FAMS lines as the order of marriages.
            const std::uint32_t fam = tree_.OwnList[(p.Flags & kReverseFams) ? last - 1 - i : first + i];
            const Family& f = tree_.Families[fam];
            const bool asHusband = f.Husband == id;
            // Only the flag for this person's side counts; the other spouse keeps the FAMS line.
            if (asHusband ? (f.Flags & kNoHusbFams) : (f.Flags & kNoWifeFams)) continue;
            out_.Pointer(1, "FAMS", 'F', fam);
        }
        // +1 FAMC @<XREF:FAM>@ {0:M}
        if (p.ParentFamily && !(p.Flags & kNoFamcLine)) out_.Pointer(1, "FAMC", 'F', p.ParentFamily);
        // Finds the adoption by binary search. The comparison looks at Person only, so the 0 given
        // as the family has no effect.
        const auto extra = std::equal_range(tree_.ByPerson.begin(), tree_.ByPerson.end(), ExtraParent{id, 0},
                                            [](const ExtraParent& a, const ExtraParent& b) { return a.Person < b.Person; });
        for (auto it = extra.first; it != extra.second; ++it) {
            out_.Pointer(1, "FAMC", 'F', it->Family);
            // Marks the second parent family as adoptive. The CHIL line in that family carries no
            // such hint.
            out_.Line(2, "PEDI", "adopted");
        }
        // Always beyond the last family: with 100 families person 200 points to 100 + 1 + 200 % 97
        // = F107, which has no record.
        if (p.Flags & kDangling) out_.Pointer(1, "FAMC", 'F', tree_.FamilyCount() + 1 + id % 97);

        if (rng.Chance(3000)) {
            std::string rin;
            AppendInt(rin, id);
            out_.Line(1, "RIN", rin);
        }
        if (rng.Chance(2000)) Change(rng);
    }

    // Writes one FAM record, the other side of the links in Individual(). The two agree except
    // where a flag removes one side on purpose.
    void FamilyRecord(std::uint32_t id)
    {
        Rng rng(RecordSeed(options_.Seed, kFam, id));
        const Family& f = tree_.Families[id];
        out_.Record('F', id, "FAM");
        // +1 HUSB @<XREF:INDI>@ {0:1}   +1 WIFE @<XREF:INDI>@ {0:1}
        if (f.Husband && !(f.Flags & kNoHusbLine)) out_.Pointer(1, "HUSB", 'I', f.Husband);
        if (f.Wife && !(f.Flags & kNoWifeLine)) out_.Pointer(1, "WIFE", 'I', f.Wife);

        // At least one partner is known, so the surname is never read from the blank entry 0.
        const std::uint32_t place = HomePlace(f.Husband ? tree_.People[f.Husband].Surname : tree_.People[f.Wife].Surname);
        if (rng.Chance(8500)) Event(rng, 1, "MARR", f.Year, place, 8500, 7000);
        if (rng.Chance(200)) Event(rng, 1, "DIV", f.Year + rng.Between(2, 20), place, 7000, 3000);

        // +1 CHIL @<XREF:INDI>@ {0:M}
        for (std::uint32_t i = 0; i < f.ChildCount; ++i) {
            // For FirstChild 10 and three children the reversed order is 12, 11, 10.
            const std::uint32_t child = (f.Flags & kReverseChil) ? f.FirstChild + f.ChildCount - 1 - i : f.FirstChild + i;
            // This child still has its FAMC line, so the link exists on one side only.
            if (tree_.People[child].Flags & kNoChilLine) continue;
            out_.Pointer(1, "CHIL", 'I', child);
        }
        const auto extra = std::equal_range(tree_.ByFamily.begin(), tree_.ByFamily.end(), ExtraParent{0, id},
                                            [](const ExtraParent& a, const ExtraParent& b) { return a.Family < b.Family; });
        // Adopted children come after the couple's own, whatever their birth years.
        for (auto it = extra.first; it != extra.second; ++it) out_.Pointer(1, "CHIL", 'I', it->Person);

        if (f.Note) out_.Pointer(1, "NOTE", 'N', f.Note);
        if (rng.Chance(300)) Note(rng, 1, 0, 0);
        if (rng.Chance(1500)) Change(rng);
    }

    // Level 0 and a prefix make Note() start a record instead of an inline note.
    void NoteRecord(std::uint32_t id)
    {
        Rng rng(RecordSeed(options_.Seed, kNote, id));
        Note(rng, 0, 'N', id);
    }

    // Writes one SOUR record with a place and a span of years in its title. The string s is reused
    // for each line, so it is cleared or assigned anew before every text.
    void SourceRecord(std::uint32_t id)
    {
        Rng rng(RecordSeed(options_.Seed, kSour, id));
        out_.Record('S', id, "SOUR");
        const PlaceParts& place = kPlaces[rng.Below(kPlaces.size())];
        // The span starts between 1550 and 1899 and lasts 10 to 120 years.
        const int from = 1550 + static_cast<int>(rng.Below(350));
        std::string s;
        switch (rng.Below(4)) {
        case 0: s = "Parish register of "; break;
        case 1: s = "Census returns, "; break;
        case 2: s = "Probate records of "; break;
        default: s = "Civil registration index, "; break;
        }
        s += place.Town;
        s += ", ";
        s += place.Region;
        s += ", ";
        AppendInt(s, from);
        s += '-';
        AppendInt(s, from + rng.Between(10, 120));
        out_.Line(1, "TITL", s);
        s.clear();
        s += place.Town;
        s += " Records";
        out_.Line(1, "ABBR", s);
        if (rng.Chance(6000)) {
            s = place.Region;
            s += " Record Society";
            out_.Line(1, "AUTH", s);
        }
        if (rng.Chance(5000)) {
            s = "Microfilm ";
            AppendInt(s, 100000 + rng.Below(900000));
            out_.Line(1, "PUBL", s);
        }
        // Ids run from 1 to Repositories, which Finish() keeps at 1 or more, so the REPO record
        // exists.
        out_.Pointer(1, "REPO", 'R', 1 + rng.Below(tree_.Repositories));
        s = "No. ";
        AppendInt(s, 1 + rng.Below(9999));
        out_.Line(2, "CALN", s);
        out_.Line(3, "MEDI", rng.Chance(5000) ? "Film" : "Book");
        if (rng.Chance(4000)) Note(rng, 1, 0, 0);
    }

    void Repository(std::uint32_t id)
    {
        Rng rng(RecordSeed(options_.Seed, kRepo, id));
        const PlaceParts& place = kPlaces[rng.Below(kPlaces.size())];
        out_.Record('R', id, "REPO");
        std::string s(place.Region);
        s += ' ';
        s += Pick(rng, kRepoNames);
        out_.Line(1, "NAME", s);
        s.clear();
        AppendInt(s, 1 + rng.Below(200));
        s += " High Street";
        out_.Line(1, "ADDR", s);
        out_.Line(2, "CONT", place.Town);
        out_.Line(2, "CITY", place.Town);
        out_.Line(2, "CTRY", place.Country);
        if (rng.Chance(5000)) {
            s = "+44 ";
            AppendInt(s, 1000000 + rng.Below(9000000));
            out_.Line(1, "PHON", s);
        }
    }

private:
    static std::uint32_t HomePlace(std::uint16_t surname)
    {
        // A fixed hash from surname to place: unsigned arithmetic wraps, and the shift drops the
        // low bits before the remainder. Surname 0 (Smith) gets entry 0, Kensington; surname 1
        // (Jones) gets entry 57, Springfield in Illinois.
        return static_cast<std::uint32_t>((surname * 2654435761u) >> 8) % kPlaces.size();
    }

    // Writes the NAME line and sometimes its parts. Surnames come from the tree and so agree
    // within a family; given names are drawn here and appear nowhere else.
    void NameLines(Rng& rng, const Person& p)
    {
        // For unknown sex a coin decides which list of given names is used; the SEX line is not
        // affected.
        const bool female = p.Sex == 'F' || (p.Sex == 'U' && rng.Chance(5000));
        std::string given(female ? Pick(rng, kFemaleNames) : Pick(rng, kMaleNames));
        if (rng.Chance(4000)) {
            given += ' ';
            // A second given name in 40% of cases, from the same list, so it can equal the first.
            given += female ? Pick(rng, kFemaleNames) : Pick(rng, kMaleNames);
        }
        std::string surname;
        AppendSurname(surname, p.Surname);

        // +1 NAME <NAME_PERSONAL> {1:1}, mostly "Given /Surname/", with the odd
        // shapes real files have.
        std::string name;
        // Out of 10000: below 100 only a surname, below 150 only given names, below 160 just "//",
        // and the rest in full. In the full form 160 to 299 also add " Jr." unless the person is
        // female.
        const std::uint32_t shape = rng.Below(10000);
        if (shape < 100) {                       // surname only
            name = "/" + surname + "/";
        } else if (shape < 150) {                // given names only
            name = given;
        } else if (shape < 160) {                // nothing known
            name = "//";
        } else {
            name = given + " /" + surname + "/";
            if (shape < 300) name += p.Sex == 'F' ? "" : " Jr.";
        }
        out_.Line(1, "NAME", name);
        // The parts are written only next to a full name, where they cannot contradict the NAME
        // line.
        if (shape >= 160 && rng.Chance(2000)) {
            out_.Line(2, "GIVN", given);
            out_.Line(2, "SURN", surname);
        }
        if (rng.Chance(150)) {
            const std::string_view nick = female ? "Polly" : "Jack";
            out_.Line(2, "NICK", nick);
        }
    }

    void PlaceText(Rng& rng, std::string& s, std::uint32_t home)
    {
        // 70% of events take the home place; the others pick from the whole list, which can still
        // hit the home place.
        const PlaceParts& place = kPlaces[rng.Chance(7000) ? home : rng.Below(kPlaces.size())];
        // Per thousand: 5 empty, 45 with "Parish of " before the full form, 750 town, region and
        // country, 120 town and country, 50 region and country, 30 the country alone. The prefix
        // only goes with the full form, as 50 lies below 800.
        const std::uint32_t shape = rng.Below(1000);
        if (shape < 5) return;  // an empty PLAC
        if (shape < 50) {
            s += "Parish of ";
        }
        if (shape < 800) {
            s += place.Town; s += ", "; s += place.Region; s += ", "; s += place.Country;
        } else if (shape < 920) {
            s += place.Town; s += ", "; s += place.Country;
        } else if (shape < 970) {
            s += place.Region; s += ", "; s += place.Country;
        } else {
            s += place.Country;
        }
    }

    // An event with DATE (dateChance) and PLAC (placeChance), and now and then a citation.
    void Event(Rng& rng, int level, std::string_view tag, int year, std::uint32_t home,
               std::uint32_t dateChance, std::uint32_t placeChance)
    {
        out_.Line(level, tag);
        std::string s;
        if (rng.Chance(dateChance)) {
            DateText(rng, s, year);
            out_.Line(level + 1, "DATE", s);
        }
        if (rng.Chance(placeChance)) {
            // s still holds the date when one was written.
            s.clear();
            PlaceText(rng, s, home);
            out_.Line(level + 1, "PLAC", s);
        }
        if (rng.Chance(2000)) Citation(rng, level + 1);
    }

    static void ExactDate(Rng& rng, std::string& s, int year, bool withDay = true)
    {
        if (withDay) {
            // Days stop at 28, so the date is valid in every month and year.
            AppendInt(s, rng.Between(1, 28));
            s += ' ';
        }
        s += kMonths[rng.Below(12)];
        s += ' ';
        AppendInt(s, year);
    }

    // One date value; the weights follow what real files hold: mostly exact
    // dates, then bare years, qualifiers, ranges and periods, and a tail of
    // phrases, dual years, calendar escapes and text no parser can place.
    static void DateText(Rng& rng, std::string& s, int year)
    {
        // One roll out of 1000 picks the form: 56% exact, 9% month and year, 11% bare year, 9%
        // with a qualifier, 4% ranges, 2% periods, 1.5% interpreted, 2.5% dual years, 1% for the
        // calendar escape, and 4% irregular text.
        const std::uint32_t form = rng.Below(1000);
        if (form < 560) {
            ExactDate(rng, s, year);
        } else if (form < 650) {
            ExactDate(rng, s, year, false);
        } else if (form < 760) {
            AppendInt(s, year);
        } else if (form < 850) {
            static constexpr auto kQualifiers = std::to_array<std::string_view>({"ABT ", "BEF ", "AFT ", "EST ", "CAL "});
            s += Pick(rng, kQualifiers);
            // 0 gives a bare year, 1 a full date, 2 month and year.
            const std::uint32_t shape = rng.Below(3);
            if (shape == 0) AppendInt(s, year);
            else ExactDate(rng, s, year, shape == 1);
        } else if (form < 890) {
            s += "BET ";
            if (rng.Chance(7000)) {
                // At most year for the lower bound and at least year + 1 for the upper, so the
                // range is never reversed. The exact form gets the same effect from two
                // consecutive years.
                AppendInt(s, year - rng.Between(0, 5));
                s += " AND ";
                AppendInt(s, year + rng.Between(1, 5));
            } else {
                ExactDate(rng, s, year - 1);
                s += " AND ";
                ExactDate(rng, s, year);
            }
        } else if (form < 910) {
            // 0 gives "TO year", 1 an open "FROM year", and 2 or 3 a closed period.
            const std::uint32_t shape = rng.Below(4);
            if (shape == 0) {
                s += "TO ";
                AppendInt(s, year);
            } else {
                s += "FROM ";
                AppendInt(s, year);
                if (shape != 1) {
                    s += " TO ";
                    AppendInt(s, year + rng.Between(1, 30));
                }
            }
        } else if (form < 925) {
            s += "INT ";
            if (rng.Chance(5000)) AppendInt(s, year);
            else ExactDate(rng, s, year);
            s += " (";
            s += Pick(rng, kPhrases);
            s += ')';
        } else if (form < 950) {
            // From 1753 on a dual year would make no sense, so an ordinary date is written
            // instead.
            if (year < 1753) {  // old and new style years, January to March
                AppendInt(s, rng.Between(1, 28));
                s += ' ';
                s += kMonths[rng.Below(3)];
                s += ' ';
                AppendInt(s, year);
                s += '/';
                // Only two digits follow the slash and they are padded: 1699 gives "1699/00", 1707
                // gives "1707/08".
                const int next = (year + 1) % 100;
                if (next < 10) s += '0';
                AppendInt(s, next);
            } else {
                ExactDate(rng, s, year);
            }
        } else if (form < 960) {
            // Years from 1752 on get an exact date without the escape.
            if (year < 1752) s += "@#DJULIAN@ ";
            ExactDate(rng, s, year);
        } else {
            switch (rng.Below(10)) {
            case 0: s += "unknown"; break;
            case 1: s += "Spring "; AppendInt(s, year); break;
            case 2: AppendInt(s, year); s += '?'; break;
            // A day that does not exist, for readers that check the calendar.
            case 3: s += "31 FEB "; AppendInt(s, year); break;
            case 4: s += '('; s += Pick(rng, kPhrases); s += ')'; break;
            case 5: s += "about "; AppendInt(s, year); break;
            case 6: s += "c. "; AppendInt(s, year); break;
            case 7:
                AppendInt(s, rng.Between(1, 28)); s += '/'; AppendInt(s, rng.Between(1, 12)); s += '/'; AppendInt(s, year);
                break;
            case 8: s += kMonths[rng.Below(12)]; s += ' '; AppendInt(s, rng.Between(1, 28)); s += ", "; AppendInt(s, year); break;
            default: s += "before the war"; break;
            }
        }
    }

    // +n SOUR @<XREF:SOUR>@ with PAGE, QUAY and sometimes DATA; a few are
    // free-text sources without a record.
    void Citation(Rng& rng, int level)
    {
        if (rng.Chance(300)) {
            out_.Line(level, "SOUR", "Family bible, in the possession of a cousin");
            return;
        }
        // A few sources are cited far more often than the rest.
        const std::uint32_t source = 1 + (rng.Chance(5000) ? rng.Below(std::min<std::uint32_t>(tree_.Sources, 10))
                                                           : rng.Below(tree_.Sources));
        // The id lies between 1 and Sources, so there is a record for it. Half of the citations go
        // to the first ten sources, or to all of them if there are fewer.
        out_.Pointer(level, "SOUR", 'S', source);
        std::string s = "Vol. ";
        AppendInt(s, rng.Between(1, 40));
        s += ", p. ";
        AppendInt(s, rng.Between(1, 600));
        out_.Line(level + 1, "PAGE", s);
        if (rng.Chance(6000)) {
            s.clear();
            AppendInt(s, rng.Between(0, 3));
            out_.Line(level + 1, "QUAY", s);
        }
        if (rng.Chance(1000)) {
            out_.Line(level + 1, "DATA");
            s.clear();
            AppendInt(s, rng.Between(1, 28));
            s += ' ';
            s += kMonths[rng.Below(12)];
            s += ' ';
            AppendInt(s, 1600 + rng.Between(0, 400));
            out_.Line(level + 2, "DATE", s);
            s.clear();
            Sentence(rng, s, rng.Between(6, 20));
            out_.Line(level + 2, "TEXT", s);
        }
    }

    // Appends words drawn with repetition, separated by single spaces and closed with a full stop.
    // No space is left at either end, which Note() depends on when it joins sentences.
    static void Sentence(Rng& rng, std::string& s, int words)
    {
        for (int i = 0; i < words; ++i) {
            if (i) s += ' ';
            std::string_view w = Pick(rng, kWords);
            if (i == 0) {
                // Raises the first letter by ASCII arithmetic, so "the" becomes "The"; anything
                // but a to z is kept.
                s += static_cast<char>(w[0] >= 'a' && w[0] <= 'z' ? w[0] - 'a' + 'A' : w[0]);
                s += w.substr(1);
            } else {
                s += w;
            }
        }
        s += '.';
    }

    // A note: inline (level >= 1, "n NOTE text") or a NOTE record (level 0 with
    // an xref). Long paragraphs are cut into CONC parts, never next to a space
    // because readers trim values; paragraphs after the first start with CONT.
    void Note(Rng& rng, int level, char prefix, std::uint32_t id)
    {
        std::vector<std::string> paragraphs;
        const int count = rng.Chance(7000) ? 1 : rng.Between(2, 4);
        for (int i = 0; i < count; ++i) {
            std::string p;
            // The first paragraph is never empty, so there is text for the NOTE line or for the
            // CONT line right after it.
            if (i > 0 && rng.Chance(1500)) {
                paragraphs.push_back(p);  // an empty line in the note
                continue;
            }
            const int sentences = rng.Chance(8000) ? rng.Between(1, 2) : rng.Between(3, 12);
            for (int k = 0; k < sentences; ++k) {
                if (k) p += ' ';
                Sentence(rng, p, rng.Between(4, 16));
            }
            paragraphs.push_back(std::move(p));
        }
        // Some programs start a NOTE record's text on a CONT line.
        const bool emptyFirst = level == 0 && rng.Chance(1000);
        // One width per note, 60 to 200 bytes. Text comes from kWords, which is ASCII, so a cut
        // cannot split a character.
        const std::size_t width = static_cast<std::size_t>(rng.Between(60, 200));
        const int sub = level + 1;
        // Two separate marks: first is true for the opening part of the whole note, firstPart for
        // the opening part of each paragraph.
        bool first = true;
        for (const std::string& text : paragraphs) {
            std::size_t pos = 0;
            bool firstPart = true;
            // The body runs at least once, so an empty paragraph still produces its CONT line.
            do {
                // With a width of 10, "the family lived in" would be cut right before a space; the
                // cut moves back one character, giving "the famil" and then "y lived in".
                std::size_t end = std::min(text.size(), pos + width);
                // Keep spaces inside parts: back off to a cut between two non-spaces.
                while (end < text.size() && end > pos + 1 && (text[end] == ' ' || text[end - 1] == ' ')) --end;
                // If backing off found no cut between two non-spaces, the part goes back to full
                // width. Either way end is past pos for non-empty text, so the loop moves forward.
                if (end <= pos + 1 && end < text.size()) end = std::min(text.size(), pos + width);
                const std::string_view part(text.data() + pos, end - pos);
                if (first) {
                    if (level == 0) {
                        if (emptyFirst) {
                            // The record line carries no text and the first part follows as CONT.
                            out_.Record(prefix, id, "NOTE");
                            out_.Line(sub, "CONT", part);
                        } else {
                            out_.Record(prefix, id, "NOTE", part);
                        }
                    } else {
                        out_.Line(level, "NOTE", part);
                    }
                    first = false;
                } else {
                    // CONT stands for a line break in the note and CONC for none, so only the
                    // first part of a paragraph may use CONT.
                    out_.Line(sub, firstPart ? "CONT" : "CONC", part);
                }
                firstPart = false;
                pos = end;
            } while (pos < text.size());
        }
    }

    // Writes the change date and time, with a year from 1995 to 2023 that is unrelated to the
    // person's or family's own dates.
    void Change(Rng& rng)
    {
        out_.Line(1, "CHAN");
        std::string s;
        AppendInt(s, rng.Between(1, 28));
        s += ' ';
        s += kMonths[rng.Below(12)];
        s += ' ';
        AppendInt(s, 1995 + rng.Between(0, 28));
        out_.Line(2, "DATE", s);
        s.clear();
        const int h = rng.Between(0, 23), m = rng.Between(0, 59), sec = rng.Between(0, 59);
        // Pads to two digits, as in 09:05:07.
        if (h < 10) s += '0';
        AppendInt(s, h);
        s += ':';
        if (m < 10) s += '0';
        AppendInt(s, m);
        s += ':';
        if (sec < 10) s += '0';
        AppendInt(s, sec);
        out_.Line(3, "TIME", s);
    }

    const Tree& tree_;
    const WGedcomGenOptions& options_;
    Writer& out_;
};

// Computes the expected link totals from the tree and its flags, so they can be known without
// parsing the text. Bytes and Lines are left for GenerateGedcom to fill in.
WGedcomGenStats CountLinks(const Tree& tree)
{
    WGedcomGenStats stats;
    stats.Individuals = tree.PersonCount();
    stats.Families = tree.FamilyCount();
    stats.Notes = tree.Notes;
    stats.Sources = tree.Sources;
    stats.Repositories = tree.Repositories;

    std::vector<std::uint8_t> parentFamilies(tree.People.size(), 0);
    for (std::uint32_t p = 1; p <= tree.PersonCount(); ++p) {
        const Person& person = tree.People[p];
        if (person.ParentFamily) {
            ++parentFamilies[p];
            // The link is still counted as a parent link, since one side of it is in the file.
            // NewPerson sets at most one of the two flags, so this adds 1 per link.
            if (person.Flags & (kNoFamcLine | kNoChilLine)) ++stats.OneSidedLinks;
        }
        // Counted apart from the parent families, because the pointer leads to no family.
        if (person.Flags & kDangling) ++stats.DanglingPointers;
    }
    for (const ExtraParent& e : tree.ByPerson) {
        // Adds the adoptive family. The test against 255 keeps the 8-bit counter from wrapping to
        // 0.
        if (e.Family != tree.People[e.Person].ParentFamily && parentFamilies[e.Person] < 255) ++parentFamilies[e.Person];
    }
    for (std::uint32_t p = 1; p <= tree.PersonCount(); ++p) {
        stats.ParentLinks += parentFamilies[p];
        if (parentFamilies[p] >= 2) ++stats.PeopleWithSeveralParentFamilies;
        // The distance between two starts is the number of the person's own families.
        if (tree.OwnStart[p + 1] - tree.OwnStart[p] >= 2) ++stats.PeopleWithSeveralMarriages;
    }
    for (std::uint32_t f = 1; f <= tree.FamilyCount(); ++f) {
        const Family& family = tree.Families[f];
        // Counts a spouse even if one side of the link is missing, whereas the two counts below
        // need the HUSB or WIFE line.
        stats.SpouseLinks += (family.Husband != 0) + (family.Wife != 0);
        if (family.Husband && !(family.Flags & kNoHusbLine)) ++stats.HusbandLinks;
        if (family.Wife && !(family.Flags & kNoWifeLine)) ++stats.WifeLinks;
        // Marry sets at most one of these four flags, so a family adds at most one one-sided link.
        if (family.Flags & (kNoHusbLine | kNoWifeLine | kNoHusbFams | kNoWifeFams)) ++stats.OneSidedLinks;
    }
    return stats;
}

} // namespace

WGedcomGenStats GenerateGedcom(const WGedcomGenOptions& options, std::ostream& out)
{
    // The upper limit keeps person ids and the reserved size (target plus one) inside 32 bits.
    // Nothing has been written when this throws.
    if (options.Individuals == 0 || options.Individuals > 0x7FFFFFFFull)
        throw std::runtime_error("the number of individuals must be between 1 and 2147483647");

    Tree tree;
    TreeBuilder(tree, options.Seed, static_cast<std::uint32_t>(options.Individuals)).Build();

    Writer writer(out, options);
    RecordWriter records(tree, options, writer);

    // Records after the header in file order: SUBM, INDI, FAM, NOTE, SOUR, REPO.
    struct Range {
        RecordKind Kind;
        std::uint32_t Count;
    };
    const std::array<Range, 6> ranges = {{{kSubm, 1},
                                          {kIndi, tree.PersonCount()},
                                          {kFam, tree.FamilyCount()},
                                          {kNote, tree.Notes},
                                          {kSour, tree.Sources},
                                          {kRepo, tree.Repositories}}};
    // Maps a kind and id to the matching record method. It serves both the shuffled and the plain
    // order, so they cannot differ in content.
    auto emit = [&](RecordKind kind, std::uint32_t id) {
        switch (kind) {
        case kSubm: records.Submitter(); break;
        case kIndi: records.Individual(id); break;
        case kFam: records.FamilyRecord(id); break;
        case kNote: records.NoteRecord(id); break;
        case kSour: records.SourceRecord(id); break;
        case kRepo: records.Repository(id); break;
        }
    };

    records.Header();
    if (options.Shuffle) {
        std::vector<std::uint64_t> order;
        std::uint64_t total = 0;
        for (const Range& r : ranges) total += r.Count;
        order.reserve(total);
        // Packs a record into one number, kind in the upper half and id in the lower: family 5 is
        // (3 << 32) | 5. HEAD and TRLR are not in the list, as they must stay first and last.
        for (const Range& r : ranges)
            for (std::uint32_t id = 1; id <= r.Count; ++id) order.push_back((std::uint64_t{r.Kind} << 32) | id);
        // A stream of its own, so shuffling leaves the tree and the records' text as they are.
        Rng rng(RecordSeed(options.Seed, 0, 1));
        // A Fisher-Yates shuffle: each step swaps the last open position with one drawn from 0 to
        // i - 1.
        for (std::size_t i = order.size(); i > 1; --i) {
            // Scales a 64-bit draw to 0 .. i - 1 as Below() does for 32 bits. The product needs
            // 128 bits; in 64 it would overflow and the result would be wrong.
            const std::size_t j = static_cast<std::size_t>((static_cast<unsigned __int128>(rng.Next()) * i) >> 64);
            std::swap(order[i - 1], order[j]);
        }
        for (std::uint64_t code : order)
            emit(static_cast<RecordKind>(code >> 32), static_cast<std::uint32_t>(code & 0xFFFFFFFFu));
    } else {
        for (const Range& r : ranges)
            for (std::uint32_t id = 1; id <= r.Count; ++id) emit(r.Kind, id);
    }
    records.Trailer();
    // Writes out the rest below the flush threshold; without it a small file would stay empty.
    writer.Flush();
    // Pushes the data out of the stream's own buffer, so that a late write error shows up in the
    // test that follows.
    out.flush();
    if (!out) throw std::runtime_error("writing the generated file failed");

    WGedcomGenStats stats = CountLinks(tree);
    stats.Bytes = writer.Bytes();
    stats.Lines = writer.Lines();
    return stats;
}

// Writes under a temporary name and renames at the end, so the final path does not show a
// half-written file. Returns the statistics of GenerateGedcom.
WGedcomGenStats GenerateGedcomFile(const WGedcomGenOptions& options, const std::filesystem::path& path)
{
    std::filesystem::path temp = path;
    // The process id keeps programs running at the same time from writing to one temporary file.
    // It lies in the same directory as the target, so the rename stays within one file system.
    temp += ".part-" + std::to_string(::getpid());
    WGedcomGenStats stats;
    try {
        {
            // Binary mode keeps the chosen line breaks exactly as Writer produced them.
            std::ofstream out(temp, std::ios::binary | std::ios::trunc);
            if (!out) throw std::runtime_error("cannot create " + temp.string());
            stats = GenerateGedcom(options, out);
            // Closed explicitly because closing can still fail while writing the last data, and
            // the destructor would not report it. The rename must not happen in that case.
            out.close();
            if (!out) throw std::runtime_error("writing " + temp.string() + " failed");
        }
        std::filesystem::rename(temp, path);
    } catch (...) {
        // An error while removing is dropped, so that the caller gets the exception that stopped
        // the generation.
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw;
    }
    return stats;
}

} // namespace kinloom::bench
