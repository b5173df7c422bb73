/*
 * Combines several conditions into one cached answer per individual. The text becomes two parallel
 * lists, the conditions and the connectors after them; Prepare turns these into a binary tree in
 * Nodes, and Evaluate walks it from node 1 and stores the result as the group's state. The tree
 * refers to conditions by position, so Prepare must run after the list changes. SetConditionString
 * discards the tree, and until the next Prepare Evaluate answers false.
 */
#include "highlight/HLGroup.h"

#include "highlight/HLCatalog.h"

#include <string>

namespace kinloom {

WHLGroup::WHLGroup(const WABSCollection* collection) : WABSHighLighter(collection, 0) {}

WHLGroup::~WHLGroup() = default;

void WHLGroup::SetConditionString(std::string_view text)
{
    Connectors.Parse(text);
    Conditions.clear();
    AndAfter.clear();
    NodeCount = 0;
    FillStates(kStateUnknown);
    for (int i = 0; i < Connectors.GetCount(); ++i) {
        // A condition that is skipped takes its connector with it, so the
        // connector after each added condition is the one written after it.
        const int kind = Connectors.GetKind(i);
        // For example, 2;A;1;O;3 drops kind 1 together with its O and leaves 2 AND 3.
        AddConditionWithConnector(Connectors.IsNegated(i), kind, Connectors.GetOptionText(i),
                                  Connectors.GetConnector(i));
    }
}

bool WHLGroup::AddCondition(bool negated, int kind, std::string_view optionText)
{
    return AddConditionWithConnector(negated, kind, optionText, false);
}

bool WHLGroup::AddConditionWithConnector(bool negated, int kind, std::string_view optionText, bool andAfter)
{
    // The limit is tested before the kind, so an eleventh condition brings the message even if its
    // kind has no class.
    if (GetConditionCount() >= kMaxConditions) {
        ShowMessage(kTooManyConditionsMessage);
        return false;
    }
    std::unique_ptr<WABSHLInd> condition = CreateCondition(kind, Collection);
    if (!condition) return false;
    condition->SetText(optionText);
    condition->SetNegated(negated);
    condition->SetHighlightColors(HighlightColor, HighlightTextColor);
    // Both lists grow together, so AndAfter[i] belongs to Conditions[i]. A condition that is not
    // created must add to neither.
    Conditions.push_back(std::move(condition));
    AndAfter.push_back(andAfter);
    return true;
}

std::string WHLGroup::GetConditionString() const
{
    std::string text;
    for (int i = 0; i < GetConditionCount(); ++i) {
        // The connector before condition i is stored with condition i - 1; whatever is stored
        // after the last condition is not written.
        if (i > 0) text += GetConnectorAfter(i - 1) ? ";A;" : ";O;";
        const WABSHighLighter& condition = *Conditions[static_cast<std::size_t>(i)];
        text += WHLString::FormatCondition(condition.IsNegated(), condition.GetConditionKind(),
                                           condition.GetConditionText());
    }
    return text;
}

WABSHighLighter* WHLGroup::GetCondition(int i) const
{
    if (i < 0 || i >= GetConditionCount()) return nullptr;
    return Conditions[static_cast<std::size_t>(i)].get();
}

bool WHLGroup::GetConnectorAfter(int i) const
{
    return i >= 0 && i < static_cast<int>(AndAfter.size()) && AndAfter[static_cast<std::size_t>(i)];
}

bool WHLGroup::Prepare(WProgressSink& progress)
{
    FillStates(kStateUnknown);
    NodeCount = 0;
    if (!Conditions.empty()) {
        // "0 A 1 O 2": the condition numbers with the connector after each.
        std::string expression;
        for (int i = 0; i < GetConditionCount(); ++i) {
            expression += std::to_string(i);
            if (i + 1 < GetConditionCount()) expression += GetConnectorAfter(i) ? " A " : " O ";
        }
        NodeCount = 1;
        Nodes[1] = Node{};
        ParseExpression(expression, 1);
    }
    // A false return can leave some conditions prepared and others not, so the group must not be
    // asked after it.
    for (auto& condition : Conditions)
        if (!condition->Prepare(progress)) return false;
    return !progress.IsCancelled();
}

// Splitting at the first OR before any AND makes AND bind tighter; a run of
// equal operators groups from the right, which gives the same value. Ten
// conditions need at most 19 nodes, and the depth is bounded by them too.
void WHLGroup::ParseExpression(std::string_view text, int node)
{
    // Nodes is a fixed array, so this reference stays valid while deeper calls fill other nodes.
    Node& current = Nodes[node];
    // The text holds only digits, spaces and the two letters, so a plain search finds operators.
    // "0 A 1 O 2 A 3" splits at the O into nodes 2 and 3; node 2 then takes 4 and 5, node 3 takes
    // 6 and 7.
    std::size_t split = text.find('O');
    bool isAnd = false;
    if (split == std::string_view::npos) {
        split = text.find('A');
        isAnd = true;
    }
    // A split needs two free nodes. Without the second test a longer expression would write past
    // the end of Nodes.
    if (split == std::string_view::npos || NodeCount + 2 > kMaxNodes) {
        // Splitting leaves the spaces around an operator in the pieces, as in " 1 ", and they must
        // go before the number is read.
        std::string_view number = text;
        while (!number.empty() && number.front() == ' ') number.remove_prefix(1);
        while (!number.empty() && number.back() == ' ') number.remove_suffix(1);
        current = Node{};
        current.Leaf = true;
        ParseDecimal(number, current.Condition);
        return;
    }
    current.Leaf = false;
    current.And = isAnd;
    current.Left = ++NodeCount;
    current.Right = ++NodeCount;
    const int left = current.Left, right = current.Right;
    ParseExpression(text.substr(0, split), left);
    ParseExpression(text.substr(split + 1), right);
}

void WHLGroup::Evaluate(int ind)
{
    if (Conditions.empty() || NodeCount == 0) {
        SetState(ind, false);
        return;
    }
    SetState(ind, EvaluateNode(1, ind));
}

bool WHLGroup::RecalculateAll(WProgressSink& progress)
{
    constexpr int kTickEvery = 2048;
    if (!Prepare(progress)) return false;
    for (int ind = 1; ind <= StateCount(); ++ind) {
        // Progress is reported and cancelling noticed only at individuals 2048, 4096 and so on; a
        // smaller collection runs through without a tick.
        if (ind % kTickEvery == 0) {
            progress.Tick();
            if (progress.IsCancelled()) return false;
        }
        if (!IsEvaluated(ind)) Evaluate(ind);
    }
    return true;
}

bool WHLGroup::EvaluateNode(int node, int ind)
{
    const Node& current = Nodes[node];
    if (current.Leaf) {
        const WABSHighLighter* condition = GetCondition(current.Condition);
        return condition && condition->IsHighlighted(ind);
    }
    const bool left = EvaluateNode(current.Left, ind);
    // The left side leaves the answer open when it is true under AND or false under OR, which is
    // when the two flags are equal; the right side then decides. Otherwise the left value is
    // already the result.
    if (current.And == left) return EvaluateNode(current.Right, ind);
    return left;
}

std::string WHLGroup::GetDescription()
{
    std::string text;
    for (int i = 0; i < GetConditionCount(); ++i) {
        text += Conditions[static_cast<std::size_t>(i)]->GetDescription();
        // The text is flat, without brackets, so a reader has to know that AND binds tighter.
        if (i + 1 < GetConditionCount()) text += GetConnectorAfter(i) ? " AND " : " OR ";
    }
    return text;
}

void WHLGroup::ShowMessage(const std::string& message) const
{
    if (OnMessage) OnMessage(message);
}

} // namespace kinloom
