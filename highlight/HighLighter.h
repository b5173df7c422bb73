#pragma once
// Highlighting: whether an individual meets a user-built condition, cached as
// one state byte per individual (0 not yet evaluated, 1 false, 2 true). Every
// single condition (WABSHLInd and the kinds of highlight/HLCatalog.h) and the
// combination of up to ten of them (WHLGroup) is a WABSHighLighter; the views
// ask IsHighlighted and the two colours, the Highlighted tab lists the
// individuals for which IsHighlighted holds.
//
// Ownership: the collection is not owned and must outlive the highlighter;
// the states belong to it. A highlighter is sized for the collection's
// individuals when it is created and must be rebuilt for another collection.
// Texts are UTF-8 copies.
//
// The state cache fills on demand, also from the const IsHighlighted: the
// answer for an individual never changes between two Prepare calls, so
// asking is logically read-only.
#include "analysis/ColHLIterator.h"
#include "model/ABSArrayIndex.h"
#include "model/Progress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace kinloom {

class WABSCollection;
class WABSIndividual;
class WABSMarriage;

// Shown (by the desktop program) while a group is recalculated.
inline constexpr const char* kCalculatingMessage = "Calculating.  Please Wait...";

// Colours are 0x00BBGGRR: the settings' defaults for HLCol and HLTCol, and
// what lists use for individuals that are not highlighted.
inline constexpr std::uint32_t kDefaultHighlightColor = 65535;  // yellow
inline constexpr std::uint32_t kDefaultHighlightTextColor = 0;  // black
inline constexpr std::uint32_t kPlainBackgroundColor = 16777215;  // white
inline constexpr std::uint32_t kPlainTextColor = 0;               // black

class WABSHighLighter : public WABSArrayIndex, public WHLMembership {
public:
    enum : std::uint8_t { kStateUnknown = 0, kStateFalse = 1, kStateTrue = 2 };

    // One state per individual 1..GetIndividualCount (none without a collection).
    WABSHighLighter(const WABSCollection* collection, int conditionKind);
    ~WABSHighLighter() override;

    // Forgets every state; the storage stays sized for the collection.
    void Clear() override;

    // Evaluates the individual if needed; the result without negation. False
    // outside 1..N.
    virtual bool IsTrue(int ind);
    // Computes the individual's result and stores it with SetState; an
    // individual the collection cannot supply keeps state 0.
    virtual void Evaluate(int ind) = 0;
    // Reads the option text, resets the states and precomputes what the kind
    // precomputes, ticking the sink in a whole-file precomputation. False when
    // the sink cancels: the states must not be shown, and no half-built table
    // is kept.
    virtual bool Prepare(WProgressSink& progress) = 0;
    // The condition in words, honouring the negation.
    virtual std::string GetDescription() = 0;
    virtual void SetText(std::string_view text);
    // Evaluates the individual if needed; the result with negation applied.
    // An individual whose state stays 0 is not highlighted either way.
    bool IsHighlighted(int ind) const override;
    // Stores 2 for true, 1 for false; ignored outside 1..N.
    virtual void SetState(int ind, bool value);
    virtual void FillStates(std::uint8_t value);

    // True outside 1..N or when the state is not 0.
    bool IsEvaluated(int ind) const;
    bool IsTrueNoEvaluate(int ind) const;
    std::uint8_t GetState(int ind) const;
    void SetNegated(bool value) { Negated = value; }
    bool IsNegated() const { return Negated; }
    void Recalculate() { Prepare(SilentProgress()); }
    const std::string& GetConditionText() const { return ConditionText; }
    int GetConditionKind() const { return ConditionKind; }
    const WABSCollection* GetCollection() const { return Collection; }

    // The highlight colours when highlighted, else white and black.
    std::uint32_t GetBackgroundColor(int ind) const;
    std::uint32_t GetTextColor(int ind) const;
    std::uint32_t GetHighlightColor() const { return HighlightColor; }
    std::uint32_t GetHighlightTextColor() const { return HighlightTextColor; }
    // The settings HLCol and HLTCol.
    void SetHighlightColors(std::uint32_t background, std::uint32_t text);

protected:
    // The individual's state byte; null outside 1..N.
    std::uint8_t* StatePtr(int ind) { return ind >= 1 && ind <= stateCount_ ? states_ + (ind - 1) : nullptr; }
    const std::uint8_t* StatePtr(int ind) const
    {
        return ind >= 1 && ind <= stateCount_ ? states_ + (ind - 1) : nullptr;
    }
    int StateCount() const { return stateCount_; }

    const WABSCollection* Collection;  // not owned
    bool Negated = false;
    std::string ConditionText;
    int ConditionKind = 0;
    std::uint32_t HighlightColor = kDefaultHighlightColor;
    std::uint32_t HighlightTextColor = kDefaultHighlightTextColor;

private:
    // The states live in the array's buffer, which never grows after the
    // constructor, so one pointer serves; resizing is not offered.
    using WABSArrayIndex::AddItem;
    using WABSArrayIndex::SetCount;
    using WABSArrayIndex::SetItem;
    std::uint8_t* states_ = nullptr;
    int stateCount_ = 0;
};

// The base of every single condition.
class WABSHLInd : public WABSHighLighter {
public:
    WABSHLInd(const WABSCollection* collection, int conditionKind);

    // Splits "individual^generations": individual = the first piece as a
    // decimal number (1 when it is not one), generations = the second (0 when
    // missing or not a number).
    static void ParseIndividualOption(std::string_view text, int& individual, int& generations);

    int GetOptionIndividual() const { return OptionIndividual; }
    int GetOptionGenerations() const { return OptionGenerations; }

protected:
    // The individual or none (0, outside 1..N, or not supplied).
    std::unique_ptr<WABSIndividual> Individual(int ind) const;
    // The family or none; an index outside the collection's families gives none
    // instead of reaching a reader that raises for it.
    std::unique_ptr<WABSMarriage> Marriage(int fam) const;
    // GetFullName with titles of OptionIndividual; empty when there is none.
    std::string OptionName() const;
    // The option read as an individual index; throws the conversion error
    // ("'x' is not a valid integer value") when it is not a decimal number.
    // emptyValue stands for an empty option when it is not negative.
    static int ReadIndividualIndex(std::string_view text, int emptyValue);

    int OptionIndividual = 0;
    int OptionGenerations = 1;
};

// A condition tested one individual at a time, on demand: Prepare forgets
// every state and reads the option; Evaluate fetches the individual (one the
// collection cannot supply keeps state 0) and stores Test's answer.
class WHLPersonCondition : public WABSHLInd {
public:
    using WABSHLInd::WABSHLInd;
    void Evaluate(int ind) override;
    bool Prepare(WProgressSink& progress) override;

protected:
    virtual bool Test(int ind, WABSIndividual& person) = 0;
    // Reads ConditionText into the kind's fields; nothing by default.
    virtual void ReadOption() {}
};

// Decimal text with an optional sign, as the option parsers read it; false
// for anything else (also for an empty text or an overflow).
bool ParseDecimal(std::string_view text, int& value);
// The conversion error for a text that should have been a number.
std::string ConversionErrorText(std::string_view text);

} // namespace kinloom
