#pragma once
// Authored colours a palette is built from (presentation/Palette): per gradation map either 16
// explicit colours or a gradient, plus the menu row and the background. Here with the records
// because stage profiles name one per variation.

#include <optional>
#include <vector>

#include "engine/anim/Gradient.h"
#include "engine/core/Asset.h"
#include "engine/core/Math.h"
#include "engine/data/BoolValue.h"

namespace Tamsel {

class PaletteAsset : public engine::Asset {
public:
    static constexpr int MapSlots = 8;
    static constexpr int ColorSlots = 128;

    int mapCount = 1;
    std::vector<engine::BoolValue> useGradient = std::vector<engine::BoolValue>(MapSlots);
    std::vector<engine::Gradient> gradients = std::vector<engine::Gradient>(MapSlots);
    std::vector<engine::Color> colors = std::vector<engine::Color>(ColorSlots, engine::Color::clear());
    engine::Color background = engine::Color::clear();
    std::optional<engine::Gradient> menuGradationMap;

    // Keeps the arrays at their slot counts and mapCount within 1..8, warning about each repair.
    bool OnAfterLoad() override;
};

}  // namespace Tamsel
