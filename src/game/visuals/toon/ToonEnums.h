#pragma once

#include <algorithm>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "engine/base/EnumNames.h"
#include "engine/base/Log.h"
#include "engine/base/TypeName.h"
#include "game/core/Game.h"

// Materials store these as numbers.
namespace fernwick {

/// Which faces are drawn.
enum class QvCullMode { Both, Back, Front };
enum class QvRenderingMode { Opaque, Transparent };
enum class TransparencyMode { Off, Alpha, Premultiply, Additive, Multiply };
enum class HighGradientAxis { Y, X, Z };
/// What the alpha of the base map means.
enum class BaseMapAlphaMode { Transparency, EmissionMask, AO };

enum class BlendFactor {
    One = 1,
    Zero = 0,
    SrcColor = 3,
    OneMinusSrcColor = 6,
    DstColor = 2,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcAlpha = 10,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
};

/// How enumerations are offered in a list.
namespace Enums {

struct OrderedEnum {
    int value = 0;
    std::string_view displayName;
    int order = 0;
};

/// The members that are offered. One without a label goes by its own name.
template <class Enum>
inline constexpr std::array<OrderedEnum, 0> Display{};

template <>
inline constexpr std::array<OrderedEnum, 10> Display<BlendFactor>{{
    {int(BlendFactor::One), "", 0},
    {int(BlendFactor::Zero), "", 1},
    {int(BlendFactor::SrcColor), "Source Color", 2},
    {int(BlendFactor::OneMinusSrcColor), "1 - Source Color", 3},
    {int(BlendFactor::DstColor), "Destination Color", 4},
    {int(BlendFactor::OneMinusDstColor), "1 - Destination Color", 5},
    {int(BlendFactor::SrcAlpha), "Source Alpha", 6},
    {int(BlendFactor::OneMinusSrcAlpha), "1 - Source Alpha", 7},
    {int(BlendFactor::DstAlpha), "Destination Alpha", 8},
    {int(BlendFactor::OneMinusDstAlpha), "1 - Destination Alpha", 9},
}};

/// In display order; nothing, and an error in the log, for a type that is no enumeration.
template <class Enum>
std::optional<std::vector<OrderedEnum>> GetOrderedEnumValues() {
    if constexpr (std::is_enum_v<Enum>) {
        std::vector<OrderedEnum> values(Display<Enum>.begin(), Display<Enum>.end());
        for (OrderedEnum& entry : values) {
            if (entry.displayName.empty()) entry.displayName = EnumName(static_cast<Enum>(entry.value));
        }
        std::ranges::sort(values, {}, &OrderedEnum::order);
        return values;
    } else {
        Log::Error("Not an enum type: {}", TypeName(typeid(Enum)));
        return std::nullopt;
    }
}

}  // namespace Enums
}  // namespace fernwick
