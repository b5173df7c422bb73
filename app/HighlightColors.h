#pragma once
// What the views ask of the highlighting: is an individual highlighted, and in
// which colours is it drawn. The main window hands the views one of these once
// a highlighting condition exists, and none before; the views then draw
// everyone in plain white and black. Colours are 24-bit numbers with red in
// the low byte, as the settings file stores them.
#include <cstdint>

namespace kinloom {

class WHighlightColors {
public:
    virtual ~WHighlightColors() = default;
    virtual bool IsHighlighted(int ind) const = 0;
    // The highlight colours for a highlighted individual, white and black otherwise.
    virtual std::uint32_t GetBackgroundColor(int ind) const = 0;
    virtual std::uint32_t GetTextColor(int ind) const = 0;
};

inline constexpr std::uint32_t kColorWhite = 0xFFFFFF;
inline constexpr std::uint32_t kColorBlack = 0x000000;

} // namespace kinloom
