#pragma once
// The column sets keep their lists and widths in the settings file; this
// gives them the settings through the interface the analysis code reads.
// Holds the settings by reference: they outlive every column set.
#include "analysis/ListColumns.h"
#include "app/Options.h"

namespace kinloom {

class WOptionsColumnSettings : public WColumnSettings {
public:
    explicit WOptionsColumnSettings(WOptions& options) : options_(options) {}

    int ReadInteger(std::string_view section, std::string_view key, int defaultValue) const override
    {
        return options_.ReadInteger(section, key, defaultValue);
    }
    void WriteInteger(std::string_view section, std::string_view key, int value) override
    {
        options_.WriteInteger(section, key, value);
    }
    std::string ReadString(std::string_view section, std::string_view key,
                           std::string_view defaultValue) const override
    {
        return options_.ReadString(section, key, defaultValue);
    }
    void WriteString(std::string_view section, std::string_view key, std::string_view value) override
    {
        options_.WriteString(section, key, value);
    }

private:
    WOptions& options_;
};

} // namespace kinloom
