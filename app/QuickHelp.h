#pragma once
// The first-time "Quick Help" topics: which exist, what they say, which user
// manual pages they link to, and whether each is still due. A topic is due
// while its setting IH<n> and the global DispInitHelp are both true; closing
// its dialog clears IH<n>, and the dialog's "Stop displaying" box clears
// DispInitHelp. Nothing is written to the file here: the settings are saved
// at their usual save points.
#include <string>
#include <string_view>
#include <vector>

namespace kinloom {

class WOptions;

struct WQuickHelpTopic {
    int Number;            // 1..16; 12 is not assigned
    const char* Setting;   // "IH1" .. "IH16", section Help
    const char* Title;
    const char* Text;      // lines separated by CR LF
    const char* Links;     // "caption|topic;caption|topic"; empty = none
};

struct WHelpLink {
    std::string Caption;
    int Topic = 0;
};

// The topic with this number, or nullptr.
const WQuickHelpTopic* FindQuickHelpTopic(int number);
// Every assigned topic in number order.
const std::vector<WQuickHelpTopic>& QuickHelpTopics();
// Splits a links text at ";" and each entry at "|"; an entry without a
// number, or with one that is not a positive number, is dropped.
std::vector<WHelpLink> ParseHelpLinks(std::string_view links);
// "This help dialog box for "Title" is only displayed once."
std::string QuickHelpNotice(std::string_view title);

class WQuickHelp {
public:
    explicit WQuickHelp(WOptions& options) : options_(options) {}

    bool IsDue(int topic) const;
    // The dialog of topic was closed; stopAll is its "Stop displaying" box.
    void MarkShown(int topic, bool stopAll);
    // Every topic due again, and the global switch on.
    void Reset();

private:
    WOptions& options_;
};

} // namespace kinloom
