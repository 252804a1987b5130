/*
 * Small helpers that return a colour with one channel replaced, the mean of two colours, or a
 * colour as hex text.
 */
#pragma once

#include "engine/base/Color.h"

namespace fernwick::ColorExt {

using engine::Color;
using engine::Color32;

constexpr Color SetR(Color color, float r) { return {r, color.g, color.b, color.a}; }
constexpr Color SetG(Color color, float g) { return {color.r, g, color.b, color.a}; }
constexpr Color SetB(Color color, float b) { return {color.r, color.g, b, color.a}; }
constexpr Color SetA(Color color, float a) { return color.WithAlpha(a); }
constexpr Color Average(Color colorA, Color colorB) { return (colorA + colorB) * 0.5f; }

/// "RRGGBB".
inline std::string ToHex(Color color) {
    const Color32 bytes = color.ToBytes();
    // Two upper-case digits for each byte, with a leading zero where needed: 255, 128 and 5 give
    // "FF8005".
    return fmt::format("{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
}

/// "RRGGBBAA".
inline std::string ToHexAlpha(Color color) { return fmt::format("{}{:02X}", ToHex(color), color.ToBytes().a); }

}  // namespace fernwick::ColorExt
