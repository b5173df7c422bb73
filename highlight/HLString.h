#pragma once
// The text form of a combination of highlighting conditions, as the editors
// write it and the group reads it: conditions separated by ";A;" (AND) or
// ";O;" (OR; any connector other than "A" means OR). A condition is an
// optional sign ("-" negated, "+" or none plain), the kind number, and
// optionally ":" and its option text; whatever follows a second ":" is
// ignored. Example: "+13;A;-17:M;O;+24:1SMITH".
//
// A plain value: it owns copies of the pieces.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WHLString {
public:
    // Connector flags kept; connectors past them read as OR.
    static constexpr int kMaxConnectors = 12;

    // Splits at ";" (empty pieces count): even pieces are conditions, odd
    // pieces connectors. An empty text holds no condition.
    void Parse(std::string_view text);
    void Clear();

    int GetCount() const { return static_cast<int>(Conditions.size()); }
    // True = AND between condition i and i + 1 (0-based).
    bool GetConnector(int i) const;
    // The whole condition piece; empty outside 0..count-1.
    std::string GetConditionText(int i) const;
    // The part before the first ":" starts with "-".
    bool IsNegated(int i) const;
    // The absolute value of the decimal number before the first ":"; throws
    // the conversion error when that part is not a number.
    int GetKind(int i) const;
    // The piece between the first and second ":"; empty when there is none.
    std::string GetOptionText(int i) const;

    // One condition in the text form: "+13", "-17:M".
    static std::string FormatCondition(bool negated, int kind, std::string_view optionText);
    // The conditions joined with ";A;" / ";O;" by their connectors.
    std::string Format() const;

private:
    std::vector<std::string> Conditions;
    bool Connectors[kMaxConnectors] = {};
};

} // namespace kinloom
