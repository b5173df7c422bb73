// WGEDCollection: loading. One scan of the mapped file indexes every record
// and notes the link lines; a second pass resolves the links.
#include "gedcom/GEDCollection.h"

#include "gedcom/LineBreakScanner.h"
#include "text/Error.h"

#include <algorithm>
#include <cstring>

namespace kinloom {

namespace {

// Records between two progress reports while indexing.
constexpr int kTickInterval = 50;

// A four-letter tag as the four bytes of a line read into one integer.
constexpr std::uint32_t Tag4(const char (&tag)[5])
{
    return std::uint32_t(std::uint8_t(tag[0])) | std::uint32_t(std::uint8_t(tag[1])) << 8 |
           std::uint32_t(std::uint8_t(tag[2])) << 16 | std::uint32_t(std::uint8_t(tag[3])) << 24;
}

} // namespace

const char* WGEDCollection::FindHeader() const
{
    // The first '0' anywhere: a byte-order mark or blank lines before the
    // header are passed over.
    const void* zero = std::memchr(Base, '0', static_cast<std::size_t>(TextEnd() - Base));
    return static_cast<const char*>(zero);
}

bool WGEDCollection::Load(WProgressSink& progress)
{
    if (!Text || !Base) return false;
    ClearTables();
    if (progress.IsCancelled()) return false;
    bool loose = false;
    if (!BuildIndex(progress, Tightened.empty(), loose)) return false;
    if (loose) {
        // Lines with several blanks or a tab around the level, identifier and
        // tag: the whole file is read through a copy in the single-blank
        // shape, so every reading path sees what it sees in the usual shape
        // and files of that shape keep the fixed-offset tests.
        Tightened = TightenLines(std::string_view(Text->TextStart(), static_cast<std::size_t>(Text->GetSize())));
        Base = Tightened.data();
        End = Base + Tightened.size();
        ClearTables();
        if (!BuildIndex(progress, false, loose)) return false;
    }
    if (!BuildLinks(progress)) return false;
    Text->CheckUnchanged();
    CharSet = DetectCharSet();
    // A UTF-8 byte-order mark says more about the bytes than the header does.
    if (End - Base >= 3 && std::memcmp(Base, "\xEF\xBB\xBF", 3) == 0) CharSet = kCharSetUTF8;
    Loaded = true;
    return !progress.IsCancelled();
}

bool WGEDCollection::BuildIndex(WProgressSink& progress, bool checkShape, bool& loose)
{
    const char* const end = TextEnd();
    HeaderLine = FindHeader();
    if (!HeaderLine) return true;
    loose = false;
    // The usual shape: one level digit, one space, then the tag or '@'. Only
    // lines that are not are looked at closely.
    auto looseAt = [&](const char* line) {
        if (end - line >= 3 && line[0] >= '0' && line[0] <= '9' && line[1] == ' ' && line[2] != ' ' && line[2] != '\t')
            return false;
        return *line != '\r' && *line != '\n' && IsLooseLine(line, end);
    };
    if (checkShape && looseAt(HeaderLine)) {
        loose = true;
        return true;
    }

    int records = 0;
    int linkOwner = 0;  // table of the record whose level-1 links are noted (1, 2 or 0)
    // Room for the link lines of an ordinary file (about one of each kind in
    // every 280 bytes), so a large file's lists are not copied as they grow;
    // room that stays unused is never touched.
    const std::size_t expectedLinks = static_cast<std::size_t>(end - Base) / 200;
    IndividualLinkLines.reserve(expectedLinks);
    FamilyLinkLines.reserve(expectedLinks);
    WLineBreakScanner breaks(HeaderLine, end);
    while (const char* lineBreak = breaks.Next()) {
        const char* line = lineBreak + 1;
        if (line >= end) break;

        if (checkShape && looseAt(line)) {
            loose = true;
            return true;
        }

        if (*line == '0') {
            std::string_view xref;
            int kind = kGEDKindNone;
            if (end - line >= 2 && line[1] == ' ') {
                // "0 @XREF@ TAG": one pass over the line. With a space after
                // the level the first at-sign of the line opens the identifier,
                // so this reads what GetXref and ClassifyRecord read.
                const char* p = line + 2;
                if (end - p >= 2 && p[0] == 'T' && p[1] == 'R') break;  // 0 TRLR ends the records
                while (p < end && *p == ' ') ++p;
                if (p < end && *p == '@') {
                    const char* q = p + 1;
                    while (q < end && *q != '@' && *q != '\r' && *q != '\n') ++q;
                    if (q < end && *q == '@') {
                        xref = std::string_view(p + 1, static_cast<std::size_t>(q - p - 1));
                        kind = ClassifyTag(q + 1, end);
                        // "0 @I1@  INDI" or a tab after the identifier
                        if (checkShape && end - q >= 3 && (q[1] != ' ' || q[2] == ' ' || q[2] == '\t') &&
                            IsLooseLine(line, end)) {
                            loose = true;
                            return true;
                        }
                    }
                }
            } else {
                if (CharAt(line, end, 1) == ' ' && CharAt(line, end, 2) == 'T' && CharAt(line, end, 3) == 'R') break;
                xref = GetXref(OffsetInLine(line, end, 2), end);
                kind = ClassifyRecord(line, end);
            }
            linkOwner = 0;
            if (xref.empty()) continue;  // a record without identifier is neither indexed nor counted
            const int table = TableOfKind(kind);
            if (table == 0) continue;
            const std::int64_t offset = line - Base;
            if (table == kTableIndividual)
                IndIndex->AddRecord(offset);
            else
                Offsets[table]->AddOffset(offset);
            Xrefs[table].AddXref(xref);
            if (table == kTableIndividual || table == kTableFamily) linkOwner = table;
            ++records;
            if (records == 1 || records % kTickInterval == 0) {
                progress.Tick();
                if (progress.IsCancelled()) return false;
            }
            continue;
        }

        if (linkOwner == 0) continue;
        // A record's own lines are found as a line walk finds them: blank
        // space before a level is skipped, and a '0' there ends the record.
        const char* first = line;
        while (first < end && (*first == ' ' || *first == '\t')) ++first;
        if (first >= end) break;
        if (*first == '0') {
            linkOwner = 0;
            continue;
        }
        if (*first != '1' || end - first < 6 || first[1] == '\r' || first[1] == '\n') continue;
        std::uint32_t tag;
        std::memcpy(&tag, first + 2, 4);
        if (linkOwner == kTableIndividual) {
            // +1 FAMC @<XREF:FAM>@   +1 FAMS @<XREF:FAM>@
            if (tag == Tag4("FAMC") || tag == Tag4("FAMS"))
                IndividualLinkLines.push_back(static_cast<std::uint64_t>(first - Base));
        } else {
            // +1 HUSB @<XREF:INDI>@   +1 WIFE @<XREF:INDI>@   +1 CHIL @<XREF:INDI>@
            if (tag == Tag4("HUSB") || tag == Tag4("WIFE") || tag == Tag4("CHIL"))
                FamilyLinkLines.push_back(static_cast<std::uint64_t>(first - Base));
        }
    }
    for (int t = kTableIndividual; t <= kTableCount; ++t) Xrefs[t].Compact();
    return !progress.IsCancelled();
}

bool WGEDCollection::BuildLinks(WProgressSink& progress)
{
    const char* const end = TextEnd();
    const int individuals = IndIndex->GetCount();
    const int families = Offsets[kTableFamily]->GetCount();
    IndividualLinks = std::make_unique<WIndLinks>(individuals);
    FamilyLinks = std::make_unique<WFamLinks>(families);

    // Reports progress when the walk moves on to another record.
    int reported = 0;
    auto reachRecord = [&](int record) {
        if (record / kTickInterval != reported / kTickInterval) progress.Tick();
        reported = record;
        return !progress.IsCancelled();
    };

    // Links are noted in file order and grouped per record once both passes
    // are done (the tables are flat, see WFlatLinks), so a person in a
    // hundred thousand families costs no more than a hundred thousand people.
    // Each table gets at most one link per link line; room for all of them
    // up front (pages never written are never touched).
    const std::size_t linkLines = IndividualLinkLines.size() + FamilyLinkLines.size();
    IndividualLinks->Reserve(linkLines);
    FamilyLinks->ReserveChildren(linkLines);

    // Individuals: FAMC makes a parent family (and a child of it), FAMS an own family.
    int owner = 0;
    for (std::uint64_t offset : IndividualLinkLines) {
        if (owner < individuals && IndIndex->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) {
            while (owner < individuals && IndIndex->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) ++owner;
            if (!reachRecord(owner)) return false;
        }
        const char* line = Base + offset;
        // The level, the byte after it and the four tag bytes are on this line,
        // so line + 6 is at most the line's break.
        const int fam = Xrefs[kTableFamily].Lookup(GetXref(line + 6, end));
        if (fam <= 0) continue;  // a dangling pointer links nothing
        if (line[5] == 'C') {
            IndividualLinks->AddParentFamily(owner, fam);
            FamilyLinks->AddChild(fam, owner, 0);
        } else {
            IndividualLinks->AddMarriage(owner, fam);
        }
    }

    // Families: HUSB and WIFE name the spouses, CHIL the children in their recorded order.
    owner = 0;
    reported = 0;
    int position = 0;
    for (std::uint64_t offset : FamilyLinkLines) {
        if (owner < families && Offsets[kTableFamily]->GetOffset(owner + 1) < static_cast<std::int64_t>(offset)) {
            while (owner < families && Offsets[kTableFamily]->GetOffset(owner + 1) < static_cast<std::int64_t>(offset))
                ++owner;
            position = 0;
            if (!reachRecord(owner)) return false;
        }
        const char* line = Base + offset;
        const int ind = Xrefs[kTableIndividual].Lookup(GetXref(line + 6, end));
        if (ind <= 0) continue;
        switch (line[2]) {
        case 'H':
            FamilyLinks->SetHusband(owner, ind);
            IndividualLinks->AddMarriage(ind, owner);
            break;
        case 'W':
            FamilyLinks->SetWife(owner, ind);
            IndividualLinks->AddMarriage(ind, owner);
            break;
        default:
            FamilyLinks->AddChild(owner, ind, position);
            IndividualLinks->AddParentFamily(ind, owner);
            ++position;
            break;
        }
    }
    decltype(IndividualLinkLines)().swap(IndividualLinkLines);
    decltype(FamilyLinkLines)().swap(FamilyLinkLines);
    if (progress.IsCancelled()) return false;
    IndividualLinks->Settle(&progress);
    FamilyLinks->SettleChildren(&progress);
    return !progress.IsCancelled();
}

int WGEDCollection::CountIndividualRecords() const
{
    const char* const end = TextEnd();
    int count = 0;
    for (const char* line = NextLevel0Line(FindHeader(), end); line; line = NextLevel0Line(line, end)) {
        if (CharAt(line, end, 1) == ' ' && CharAt(line, end, 2) == 'T' && CharAt(line, end, 3) == 'R') break;
        if (GetXref(OffsetInLine(line, end, 2), end).empty()) continue;
        if (ClassifyRecord(line, end) == kGEDKindIndividual) ++count;
    }
    return count;
}

bool WGEDCollection::SortMarriages(WProgressSink& progress)
{
    if (IndividualLinks) IndividualLinks->SortMarriages(*this, &progress);
    return !progress.IsCancelled();
}

} // namespace kinloom
