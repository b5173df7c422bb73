#pragma once
// Text conditions: a pattern matched against texts of the individual or of
// relatives (places, names, identifiers, notes, Soundex codes; kinds 19, 24
// to 30, 43, 57 to 59, 91 to 94, 97, 98, 102 to 113).
//
// The option is a match mode digit (1 contains, 2 equal to, 3 begins with,
// 4 ends with; Soundex kinds: 1 a name, 2 a code) followed by the pattern;
// texts compare upper-cased. An empty pattern matches nobody.
//
// The ancestor and descendant name kinds (106 to 109) keep the condition's
// own states as a memo of "some ancestor (descendant) matches", so a whole
// file is answered with one visit per individual; the walk keeps its path on
// an explicit stack and a loop in the file ends where it closes.
//
// Ownership as for every condition (highlight/HighLighter.h).
#include "highlight/HighLighter.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WHLStr : public WHLPersonCondition {
public:
    using WHLPersonCondition::WHLPersonCondition;

    void Evaluate(int ind) override;
    std::string GetDescription() override;

    int GetMatchMode() const { return MatchMode; }
    // Upper-cased.
    const std::string& GetPattern() const { return Pattern; }
    // The code the Soundex kinds look for (computed on first use).
    const std::string& GetSoundexCode();
    // The candidate, upper-cased, matches the pattern by the mode.
    bool Matches(std::string_view candidate) const;

protected:
    bool Test(int ind, WABSIndividual& person) override;
    void ReadOption() override;

private:
    bool MatchesAny(const std::vector<std::string>& candidates) const;
    bool SoundexMatches(WABSIndividual& person);
    // Given names (106, 107) or surname (108, 109) of x matches; memoised.
    bool NameMatches(int x);
    // AncestorMatches / DescendantMatches of x: x or one of its ancestors
    // (descendants) matches; stores true for x when one of its relatives does.
    bool RelativesMatch(int x, bool upwards);
    // Parents (husband then wife of each parent family) or children (of each
    // own family) of x, in order; absent ones left out.
    std::vector<int> RelativesOf(int x, bool upwards) const;

    int MatchMode = 1;
    std::string Pattern;
    int PatternLength = 0;
    std::string SoundexCode;
    bool SoundexComputed = false;
    // Kinds 106 to 109: 0 not known, 1 no, 2 yes, per individual.
    std::vector<std::uint8_t> NameMatch;
};

} // namespace kinloom
