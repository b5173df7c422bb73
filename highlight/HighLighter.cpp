/*
 * Keeps one state byte per individual and works out the answer when it is first asked for. IsTrue
 * and IsHighlighted call Evaluate while the byte is unknown; a person condition then fetches the
 * individual, runs the kind's Test and stores the result through SetState. Prepare has to run
 * after each change of the option text, because it resets the states and reads the option.
 * Negation is applied when a state is read and is not stored, so switching it needs no new
 * evaluation. The number parsing shared by the option readers is here as well.
 */
#include "highlight/HighLighter.h"

#include "model/ABSCollection.h"
#include "model/ABSIndividual.h"
#include "model/ABSMarriage.h"
#include "text/Error.h"

#include <algorithm>
#include <charconv>
#include <cstring>

namespace kinloom {

// ---------------------------------------------------------------- number texts

bool ParseDecimal(std::string_view text, int& value)
{
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a minus sign but no plus sign, so "+13" needs its sign removed
    // first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    int parsed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // from_chars stops at the first character that is not part of the number and still reports
    // success, so "12x" is caught only by the end check; an overflow is caught by the error code.
    if (error != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

std::string ConversionErrorText(std::string_view text)
{
    return "'" + std::string(text) + "' is not a valid integer value";
}

// ---------------------------------------------------------------- WABSHighLighter

WABSHighLighter::WABSHighLighter(const WABSCollection* collection, int conditionKind)
    : WABSArrayIndex(std::string(), collection ? std::max(collection->GetIndividualCount(), 0) : 0, 1, false),
      Collection(collection), ConditionKind(conditionKind)
{
    const int count = collection ? std::max(collection->GetIndividualCount(), 0) : 0;
    SetCount(count);
    stateCount_ = count;
    // The pointer is taken after SetCount has sized the buffer. With no individuals it stays null,
    // and StatePtr then rejects every index because the count is 0.
    states_ = count > 0 ? reinterpret_cast<std::uint8_t*>(ItemPtr(1)) : nullptr;
}

WABSHighLighter::~WABSHighLighter() = default;

void WABSHighLighter::Clear()
{
    FillStates(kStateUnknown);
}

bool WABSHighLighter::IsTrue(int ind)
{
    const std::uint8_t* state = StatePtr(ind);
    if (!state) return false;
    if (*state == kStateUnknown) Evaluate(ind);
    return *state == kStateTrue;
}

bool WABSHighLighter::IsHighlighted(int ind) const
{
    const std::uint8_t* state = StatePtr(ind);
    if (!state) return false;
    if (*state == kStateUnknown) const_cast<WABSHighLighter*>(this)->Evaluate(ind);
    // Evaluate may leave the state unknown. Without this line a negated condition would highlight
    // an individual that could not be evaluated.
    if (*state == kStateUnknown) return false;
    // The comparison flips the answer under negation: state 1 with Negated set gives false !=
    // true, so the individual is highlighted.
    return (*state == kStateTrue) != Negated;
}

void WABSHighLighter::SetText(std::string_view text)
{
    // Only the text changes here; states and parsed fields still belong to the old option until
    // Prepare runs.
    ConditionText = std::string(text);
}

void WABSHighLighter::SetState(int ind, bool value)
{
    if (std::uint8_t* state = StatePtr(ind)) *state = value ? kStateTrue : kStateFalse;
}

void WABSHighLighter::FillStates(std::uint8_t value)
{
    // One memset is enough because a state is a single byte; the count check keeps it away from
    // the null pointer of an empty highlighter.
    if (stateCount_ > 0) std::memset(states_, value, static_cast<std::size_t>(stateCount_));
}

bool WABSHighLighter::IsEvaluated(int ind) const
{
    const std::uint8_t* state = StatePtr(ind);
    return !state || *state != kStateUnknown;
}

bool WABSHighLighter::IsTrueNoEvaluate(int ind) const
{
    const std::uint8_t* state = StatePtr(ind);
    return state && *state == kStateTrue;
}

std::uint8_t WABSHighLighter::GetState(int ind) const
{
    const std::uint8_t* state = StatePtr(ind);
    return state ? *state : std::uint8_t{kStateUnknown};
}

std::uint32_t WABSHighLighter::GetBackgroundColor(int ind) const
{
    return IsHighlighted(ind) ? HighlightColor : kPlainBackgroundColor;
}

std::uint32_t WABSHighLighter::GetTextColor(int ind) const
{
    return IsHighlighted(ind) ? HighlightTextColor : kPlainTextColor;
}

void WABSHighLighter::SetHighlightColors(std::uint32_t background, std::uint32_t text)
{
    HighlightColor = background;
    HighlightTextColor = text;
}

// ---------------------------------------------------------------- WABSHLInd

WABSHLInd::WABSHLInd(const WABSCollection* collection, int conditionKind) : WABSHighLighter(collection, conditionKind)
{
}

void WABSHLInd::ParseIndividualOption(std::string_view text, int& individual, int& generations)
{
    const std::size_t caret = text.find('^');
    const std::string_view first = text.substr(0, caret);
    // "12^3" gives individual 12 and generations 3, "12" gives 12 and 0, and "x^3" gives 1 and 3.
    if (!ParseDecimal(first, individual)) individual = 1;
    // The npos test must come first: npos + 1 wraps to 0, and the whole text would be read as the
    // generations.
    if (caret == std::string_view::npos || !ParseDecimal(text.substr(caret + 1), generations)) generations = 0;
}

int WABSHLInd::ReadIndividualIndex(std::string_view text, int emptyValue)
{
    // With a negative emptyValue an empty text goes on to the parser and raises the conversion
    // error.
    if (text.empty() && emptyValue >= 0) return emptyValue;
    int value = 0;
    if (!ParseDecimal(text, value)) throw WError(ConversionErrorText(text));
    return value;
}

std::unique_ptr<WABSIndividual> WABSHLInd::Individual(int ind) const
{
    if (!Collection || !Collection->IsIndividualIndex(ind)) return nullptr;
    return Collection->GetIndividual(ind);
}

std::unique_ptr<WABSMarriage> WABSHLInd::Marriage(int fam) const
{
    if (!Collection || !Collection->IsMarriageIndex(fam)) return nullptr;
    return Collection->GetMarriage(fam);
}

std::string WABSHLInd::OptionName() const
{
    if (OptionIndividual == 0) return {};
    auto person = Individual(OptionIndividual);
    return person ? person->GetFullName(true) : std::string();
}

// ---------------------------------------------------------------- WHLPersonCondition

void WHLPersonCondition::Evaluate(int ind)
{
    auto person = Individual(ind);
    // The state stays unknown, so the next question about this individual tries again.
    if (!person) return;
    SetState(ind, Test(ind, *person));
}

bool WHLPersonCondition::Prepare(WProgressSink& progress)
{
    // Resetting comes before ReadOption, so an option reader that throws leaves no answers from
    // the previous option behind.
    FillStates(kStateUnknown);
    ReadOption();
    return !progress.IsCancelled();
}

} // namespace kinloom
