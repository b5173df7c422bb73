/*
 * Answers which status words an LDS ordinance can carry, from fixed tables chosen by kind. The
 * three static lookups share KeywordsOf, whose null result for an unlisted kind becomes 0 or an
 * empty string. Nothing is stored per event.
 */
#include "model/ABSLDSEvent.h"

#include <array>

namespace kinloom {

namespace {

using KeywordList = std::array<const char*, 10>;

// A keyword's number is its position, so moving or inserting a word renumbers those after it.
constexpr KeywordList kBaptismEndowment = {"SUBMITTED", "CLEARED", "COMPLETED", "CHILD", "INFANT",
                                           "QUALIFIED", "PRE-1970", "STILLBORN", "UNCLEARED", "DONTDOIT"};
constexpr KeywordList kSealingToParents = {"SUBMITTED", "CLEARED", "COMPLETED", "BIC", "DNS",
                                           "QUALIFIED", "PRE-1970", "STILLBORN", "UNCLEARED", "DONTDOIT"};
constexpr KeywordList kSealingToSpouse = {"SUBMITTED", "CLEARED", "COMPLETED", "CANCELED", "DNS",
                                          "DNS/CAN", "QUALIFIED", "PRE-1970", "UNCLEARED", "DONTDOIT"};

const KeywordList* KeywordsOf(int kind)
{
    switch (kind) {
    case kLDSBaptism:
    case kLDSEndowment: return &kBaptismEndowment;
    case kLDSSealingToParents: return &kSealingToParents;
    case kLDSSealingToSpouse: return &kSealingToSpouse;
    default: return nullptr;
    }
}

} // namespace

int WABSLDSEvent::GetStatusKeywordCount(int kind)
{
    const KeywordList* list = KeywordsOf(kind);
    return list ? static_cast<int>(list->size()) : 0;
}

std::string WABSLDSEvent::GetStatusKeyword(int kind, int n)
{
    const KeywordList* list = KeywordsOf(kind);
    // Numbers start at 1: for kLDSBaptism 4 gives CHILD, while 0 and 11 give an empty string.
    if (!list || n < 1 || n > static_cast<int>(list->size())) return {};
    return (*list)[static_cast<std::size_t>(n - 1)];
}

std::string WABSLDSEvent::GetStatusKeywordList(int kind)
{
    std::string text;
    if (const KeywordList* list = KeywordsOf(kind)) {
        for (const char* keyword : *list) {
            if (!text.empty()) text += ';';
            text += keyword;
        }
    }
    return text;
}

} // namespace kinloom
