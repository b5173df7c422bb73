/*
 * Maps a condition kind's number to its captions, its option panels and the condition class made
 * for it. An entry is a text of fields split at colons: the plain caption, the negated caption,
 * the number of options, and one layout per option that begins with the panel number. The caption
 * and option lookups cut out their field through EntryField, while CreateCondition chooses the
 * class in a separate switch. A new kind therefore needs both an entry at its own index and a
 * case, and a caption must not contain a colon.
 */
#include "highlight/HLCatalog.h"

#include "highlight/HLFamilyConditions.h"
#include "highlight/HLRecordConditions.h"
#include "highlight/HLRelativeConditions.h"
#include "highlight/HLStr.h"
#include "highlight/HLValueConditions.h"

#include <array>
#include <charconv>
#include <string_view>

namespace kinloom {

namespace {

// The table entries by kind (index 0 unused; 101 is reserved and empty). The
// texts are the editors' captions, so they stay exactly as written, missing
// trailing ":" included.
constexpr std::array<const char*, kConditionKindCount + 1> kEntries = {
    "",
    "Select a Condition:Select a Condition:0:",  // 1
    "Has No Birth Date:Has a Birth Date:0:",  // 2
    "Has No Birth Place:Has a Birth Place:0:",  // 3
    "Has No Christening Date:Has a Christening Date:0:",  // 4
    "Has No Christening Place:Has a Christening Place:0:",  // 5
    "Has No Death Date:Has a Death Date:0",  // 6
    "Has No Death Place:Has a Death Place:0",  // 7
    "Has No Burial Date:Has a Burial Date:0:",  // 8
    "Has No Burial Place:Has a Burial Place:0:",  // 9
    "Has No Marriage Date:Has a Marriage Date:0:",  // 10
    "Has No Marriage Place:Has a Marriage Place:0:",  // 11
    "Has No Places (All):Has any Place:0",  // 12
    "Has No Surname:Has a Surname:0",  // 13
    "Has No Given Name:Has a Given Name:0",  // 14
    "Has No Father:Has a Father:0",  // 15
    "Has No Mother:Has a Mother:0",  // 16
    "Sex Type:Is Not of Sex Type:1:1",  // 17
    "Has Ind Note:Has No Ind Note:0",  // 18
    "Text in Notes:Text Not in Notes:1:3",  // 19
    "Has AFN:Has No AFN:0",  // 20
    "Ancestors of:Not an Ancestor of:1:2",  // 21
    "Descendants of:Not a Descendant of:1:2",  // 22
    "Is a Relation to:No Relation to:1:7",  // 23
    "Birth Place:Not Birth Place:1:3",  // 24
    "Christening Place:Not Christening Place:1:3",  // 25
    "Death Place:Not Death Place:1:3",  // 26
    "Burial Place:Not Burial Place:1:3",  // 27
    "Any Place:Not this Place:1:3",  // 28
    "Surname:Not this Surname:1:3",  // 29
    "Given Names:Not this Given Name:1:3",  // 30
    "Has LDS Baptism:Has No LDS Baptism:0",  // 31
    "Has LDS Endowment:Has No LDS Endowment:0",  // 32
    "Has LDS Sealed to Parents:Has No LDS Sealed to Parents:0",  // 33
    "Has LDS Sealed to Spouse:Has No LDS Sealed to Spouse:0",  // 34
    "Has LDS Events:Has no LDS Events:0",  // 35
    "Married - No Spouse:Not Married - No Spouse:0",  // 36
    "Married - Same Name:Not Married - Same Name:0",  // 37
    "Children with Same Name:Not Children with Same Name:0",  // 38
    "Birth Date:Not Birth Date:1:4",  // 39
    "Christening Date:Not Christening Date:1:4",  // 40
    "Death Date:Not Death Date:1:4",  // 41
    "Burial Date:Not Burial Date:1:4",  // 42
    "Marriage Place:Not Marriage Place:1:3",  // 43
    "Age:Not Age:1:5,0,0",  // 44
    "# Marriages:Not # Marriages:1:5,0,0",  // 45
    "# Parents:Not # Parents:1:5,0,0",  // 46
    "# Children:Not # Children:1:5,0,0",  // 47
    "# Sons:Not # Sons:1:5,0,0",  // 48
    "# Daughters:Not # Daughters:1:5,0,0",  // 49
    "# Ancestors:Not # Ancestors:1:5,0,0",  // 50
    "# Decendants:Not # Decendants:1:5,0,0",  // 51
    "Has Age:No Age:1:8",  // 52
    "Surname not Father's:Surname is Father's:0",  // 53
    "Surname not Parent's:Surname is Parent's:0",  // 54
    "Surname is Mother's:Surname not Mother's:0",  // 55
    "Couple Same Surname:Couple Not Same Surname:0",  // 56
    "Soundex Surname:Not Soundex Surname:1:6",  // 57
    "Soundex Given:Not Soundex Given:1:6",  // 58
    "Custom ID:Not Custom ID:1:3",  // 59
    "Parent is:Parent is not:1:7",  // 60
    "Spouse is:Spouse is not:1:7",  // 61
    "Sibling is:Sibling is not:1:7",  // 62
    "Child is:Child is not:1:7",  // 63
    "Unlinked:Not Unlinked:0",  // 64
    "Is Alive:Is Not Alive:1:8",  // 65
    "Has Any Source:Has no Sources:0",  // 66
    "Has Name Source:Has no Name Source:0",  // 67
    "Has Birth Source:Has no Birth Source:0",  // 68
    "Has Christening Source:Has no Christening Source:0",  // 69
    "Has Death Source:Has no Death Source:0",  // 70
    "Has Burial Source:Has no Burial Source:0",  // 71
    "Has Name Note:Has no Name Note:0",  // 72
    "Has Birth Note:Has no Birth Note:0",  // 73
    "Has Christening Note:Has no Christening Note:0",  // 74
    "Has Death Note:Has no Death Note:0",  // 75
    "Has Burial Note:Has no Burial Note:0",  // 76
    "Has Any Note:Has no Notes:0",  // 77
    "# Families:Not # Families:1:5,0,0",  // 78
    "Has LDS B Date:Has No LDS B Date:0",  // 79
    "Has LDS E Date:Has No LDS E Date:0",  // 80
    "Has LDS SP Date:Has No LDS SP Date:0",  // 81
    "Has LDS SS Date:Has No LDS SS Date:0",  // 82
    "Has LDS B Place:Has No LDS B Place:0",  // 83
    "Has LDS E Place:Has No LDS E Place:0",  // 84
    "Has LDS SP Place:Has No LDS SP Place:0",  // 85
    "Has LDS SS Place:Has No LDS SS Place:0",  // 86
    "LDS B Date:Not LDS B Date:1:9",  // 87
    "LDS E Date:Not LDS E Date:1:10",  // 88
    "LDS SP Date:Not LDS SP Date:1:11",  // 89
    "LDS SS Date:Not LDS SS Date:1:12",  // 90
    "LDS B Place:Not LDS B Place:1:3",  // 91
    "LDS E Place:Not LDS E Place:1:3",  // 92
    "LDS SP Place:Not LDS SP Place:1:3",  // 93
    "LDS SS Place:Not LDS SS Place:1:3",  // 94
    "Anc Max Path:Not Anc Max Path:1:7",  // 95
    "Des Max Path:Not Des Max Path:1:7",  // 96
    "AFN:Not AFN:1:3",  // 97
    "Reference ID:Not Reference ID:1:3",  // 98
    "Has Marriage Source:Has No Marriage Source:0",  // 99
    "Has Marriage Note:Has No Marriage Note:0",  // 100
    "",  // 101
    "Sibling Name:Not Sibling Name:1:3",  // 102
    "Child Name:Not Child Name:1:3",  // 103
    "Parent Name:Not Parent Name:1:3",  // 104
    "Spouse Name:Not Spouse Name:1:3",  // 105
    "Ancestor Name:Not Ancestor Name:1:3",  // 106
    "Descendant Name:Not Descendant Name:1:3",  // 107
    "Ancestor Surname:Not Ancestor Surname:1:3",  // 108
    "Descendant Surname:Not Descendant Surname:1:3",  // 109
    "Sibling Surname:Not Sibling Surname:1:3",  // 110
    "Child Surname:Not Child Surname:1:3",  // 111
    "Parent Surname:Not Parent Surname:1:3",  // 112
    "Spouse Surname:Not Spouse Surname:1:3",  // 113
};

// Field n (1-based) of the kind's entry; empty when the entry has fewer fields.
std::string_view EntryField(int kind, int n)
{
    // Turns away kind 0, negative kinds and kinds past the table before the cast to an index. The
    // returned view points into a string literal, so it stays valid after the call.
    if (kind < 1 || kind > kConditionKindCount || n < 1) return {};
    std::string_view entry = kEntries[static_cast<std::size_t>(kind)];
    // Each round drops one field and its colon from the front. For kind 44 and n = 4, Age, Not Age
    // and 1 are dropped and 5,0,0 is left.
    for (int field = 1;; ++field) {
        const std::size_t colon = entry.find(':');
        if (field == n) return entry.substr(0, colon);
        // An entry that ends early and one with a trailing colon both give an empty field 4: kind
        // 6 stops here, while kind 2 returns the empty text after its last colon.
        if (colon == std::string_view::npos) return {};
        entry.remove_prefix(colon + 1);
    }
}

int LeadingNumber(std::string_view text)
{
    int value = 0;
    // from_chars stops at the first character that cannot belong to the number and leaves value
    // alone when it finds none, so an empty or missing field counts as 0.
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

std::unique_ptr<WABSHLInd> CreateCondition(int kind, const WABSCollection* collection)
{
    // The kind goes to the constructor as well, because many of the classes are made for more than
    // one kind. The caller owns the returned condition.
    switch (kind) {
    // For kinds 2 to 16 the plain caption is the one that says Has No, so a negated row stands for
    // having the item. Kinds such as 18 and 20 are worded the other way round.
    case 2: case 4: case 6: case 8: case 10:
        return std::make_unique<WHLNoDate>(collection, kind);
    case 3: case 5: case 7: case 9: case 11: case 12:
        return std::make_unique<WHLNoPlace>(collection, kind);
    case 13:
        return std::make_unique<WHLNoSurname>(collection, kind);
    case 14:
        return std::make_unique<WHLNoGivenName>(collection, kind);
    case 15:
        return std::make_unique<WHLNoFather>(collection, kind);
    case 16:
        return std::make_unique<WHLNoMother>(collection, kind);
    case 17:
        return std::make_unique<WHLSex>(collection, kind);
    // The two kinds share a class but not a layout: 18 has no option, while 52 has one with panel
    // 8.
    case 18: case 52:
        return std::make_unique<WHLHas>(collection, kind);
    // These kinds have one option each, with panel 3 except for the Soundex kinds 57 and 58, which
    // use panel 6.
    case 19: case 24: case 25: case 26: case 27: case 28: case 29: case 30: case 43: case 57:
    case 58: case 59: case 91: case 92: case 93: case 94: case 97: case 98: case 102: case 103:
    case 104: case 105: case 106: case 107: case 108: case 109: case 110: case 111: case 112:
    case 113:
        return std::make_unique<WHLStr>(collection, kind);
    case 20:
        return std::make_unique<WHLAFN>(collection, kind);
    case 21:
        return std::make_unique<WHLAncestor>(collection, kind);
    case 22:
        return std::make_unique<WHLDescendants>(collection, kind);
    case 23:
        return std::make_unique<WHLRelation>(collection, kind);
    // By their captions these form three runs of four: 31 to 34 ask for the event itself, 79 to 82
    // for a date and 83 to 86 for a place.
    case 31: case 32: case 33: case 34: case 79: case 80: case 81: case 82: case 83: case 84:
    case 85: case 86:
        return std::make_unique<WHLHasLDS>(collection, kind);
    case 35:
        return std::make_unique<WHLLDS>(collection, kind);
    case 36:
        return std::make_unique<WHLMarriedNoSpouse>(collection, kind);
    case 37:
        return std::make_unique<WHLMarriedSameName>(collection, kind);
    case 38:
        return std::make_unique<WHLChildSameName>(collection, kind);
    case 39: case 40: case 41: case 42:
        return std::make_unique<WHLDate>(collection, kind);
    case 44: case 45: case 46: case 47: case 48: case 49: case 50: case 51: case 78:
        return std::make_unique<WHLInt>(collection, kind);
    case 53: case 54: case 55: case 56:
        return std::make_unique<WHLWarning>(collection, kind);
    case 60: case 61: case 62: case 63: case 64:
        return std::make_unique<WHLRelationIs>(collection, kind);
    case 65:
        return std::make_unique<WHLALive>(collection, kind);
    case 66: case 67: case 68: case 69: case 70: case 71: case 99:
        return std::make_unique<WHLHasSource>(collection, kind);
    case 72: case 73: case 74: case 75: case 76: case 77: case 100:
        return std::make_unique<WHLHasNote>(collection, kind);
    // Unlike kinds 39 to 42, which share panel 4, these four have a panel number each, 9 to 12.
    case 87: case 88: case 89: case 90:
        return std::make_unique<WHLLDSDate>(collection, kind);
    case 95: case 96:
        return std::make_unique<WHLPaths>(collection, kind);
    // Reached by kind 1, which stands for no choice yet, by the reserved 101 and by numbers
    // outside the table, so callers have to check for null before using the result.
    default: return nullptr;
    }
}

std::string GetConditionEntry(int kind)
{
    if (kind < 1 || kind > kConditionKindCount) return {};
    return kEntries[static_cast<std::size_t>(kind)];
}

std::string GetConditionCaption(int kind, bool negated)
{
    // Kind 2 gives Has No Birth Date, and negated Has a Birth Date. A kind outside the table gives
    // an empty text.
    return std::string(EntryField(kind, negated ? 2 : 1));
}

int GetOptionCount(int kind)
{
    // The entries hold 0 or 1 here, so 1 is the highest option number that finds a layout; unknown
    // kinds and 101 give 0.
    return LeadingNumber(EntryField(kind, 3));
}

std::string GetOptionLayout(int kind, int i)
{
    // Option 0 would land on field 3, the option count, and -1 on the negated caption, so numbers
    // below 1 are turned away.
    if (i < 1) return {};
    return std::string(EntryField(kind, 3 + i));
}

int GetOptionPanelKind(int kind, int i)
{
    if (i < 1) return 0;
    const std::string_view panel = EntryField(kind, 3 + i);
    // The panel number is the part before the first comma: 5,0,0 gives 5, while the 12 of kind 90
    // has no comma and is taken whole.
    return LeadingNumber(panel.substr(0, panel.find(',')));
}

} // namespace kinloom
