#pragma once
// A combination of up to ten highlighting conditions joined by AND and OR,
// AND binding tighter (c0 AND c1 OR c2 AND c3 is (c0 AND c1) OR (c2 AND c3)).
// The group evaluates an individual once, on demand, with short-circuit: the
// right side of an AND whose left side is false (of an OR whose left side is
// true) is never asked. Its own states cache the combined answer, and each
// condition caches its own, so repeated drawing of a list costs nothing.
//
// Ownership: the group owns its conditions; the collection is not owned and
// must outlive it. After SetConditionString, and after any change of the
// settings that conditions read, Recalculate must run before the group is
// asked again.
#include "highlight/HLString.h"
#include "highlight/HighLighter.h"
#include "model/Progress.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

// Shown when a combination names more than ten conditions.
inline constexpr const char* kTooManyConditionsMessage = "Error: Too many high lighting options";

class WHLGroup : public WABSHighLighter {
public:
    static constexpr int kMaxConditions = 10;
    static constexpr int kMaxNodes = 20;

    // Shows a message to the user (the desktop program's message box); the
    // default shows nothing.
    using MessageHandler = std::function<void(const std::string& message)>;

    explicit WHLGroup(const WABSCollection* collection);
    ~WHLGroup() override;

    // Parses the text, frees the existing conditions and adds each condition
    // in order. A piece whose kind is not a number throws the conversion
    // error; the conditions added before it stay. Recalculate afterwards.
    void SetConditionString(std::string_view text);
    // Creates and appends a condition of the kind (OR after it when another
    // follows). False when ten exist already (the message is shown) or the
    // kind has no condition (1, 101, outside 1..113; skipped silently).
    bool AddCondition(bool negated, int kind, std::string_view optionText);
    // The conditions in the text form, with their connectors.
    std::string GetConditionString() const;

    // Rebuilds the expression tree and prepares every condition in order,
    // stopping at the first that is cancelled.
    bool Prepare(WProgressSink& progress) override;
    void Evaluate(int ind) override;
    // Prepares the group and evaluates every individual, ticking the sink
    // every few thousand individuals. False when the sink cancels: the
    // states are then incomplete and the group must not be shown.
    bool RecalculateAll(WProgressSink& progress);
    // The conditions' descriptions joined by " AND " / " OR "; empty without conditions.
    std::string GetDescription() override;

    int GetConditionCount() const { return static_cast<int>(Conditions.size()); }
    // 0-based; null outside the range.
    WABSHighLighter* GetCondition(int i) const;
    // True = AND after condition i (0-based).
    bool GetConnectorAfter(int i) const;
    int GetNodeCount() const { return NodeCount; }

    void SetMessageHandler(MessageHandler handler) { OnMessage = std::move(handler); }

private:
    struct Node {
        bool Leaf = true;
        int Condition = 0;  // leaf: 0-based condition number
        bool And = false;   // operator: AND, else OR
        int Left = 0;
        int Right = 0;
    };

    bool AddConditionWithConnector(bool negated, int kind, std::string_view optionText, bool andAfter);
    void ParseExpression(std::string_view text, int node);
    bool EvaluateNode(int node, int ind);
    void ShowMessage(const std::string& message) const;

    std::vector<std::unique_ptr<WABSHighLighter>> Conditions;
    std::vector<bool> AndAfter;  // the connector after each condition
    WHLString Connectors;        // the last text parsed
    Node Nodes[kMaxNodes + 1];   // 1-based, node 1 the root
    int NodeCount = 0;           // 0 = no tree
    MessageHandler OnMessage;
};

} // namespace kinloom
