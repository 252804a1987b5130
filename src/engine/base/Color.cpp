/*
 * Converts authored colours to and from hex text, HSV, bytes and linear light. `ToHex` goes
 * through `ToBytes`, so channels above 1 are cut to 1 there, while the HSV and linear conversions
 * do not clamp them. Alpha is never put through the sRGB curve.
 */
#include "engine/base/Color.h"

#include <charconv>

namespace engine {

std::optional<Color> Color::FromHex(std::string_view text) {
    if (text.starts_with('#')) text.remove_prefix(1);
    const size_t digits = text.size() == 3 || text.size() == 4 ? 1 : text.size() == 6 || text.size() == 8 ? 2 : 0;
    if (digits == 0) return std::nullopt;

    // Alpha keeps this 1 when the text has only three channels.
    Vec4 channels(1);
    for (int channel = 0; !text.empty(); ++channel, text.remove_prefix(digits)) {
        unsigned value = 0;
        const char* end = text.data() + digits;
        // Parsing stops at the first character that is not a hex digit, so "1G" ends early and is
        // refused.
        if (std::from_chars(text.data(), end, value, 16).ptr != end) return std::nullopt;
        // Dividing by 15 gives a single digit the value of that digit doubled: 8 / 15 equals 0x88
        // / 255.
        channels[channel] = float(value) / (digits == 1 ? 15 : 255);
    }
    return FromVec4(channels);
}

Color Color::FromHsv(float hue, float saturation, float value, float alpha) {
    const auto channel = [&](float offset) {
        // At hue 0 the sectors are 5, 3 and 1: red clamps to 0 and keeps the full value, while
        // green and blue clamp to 1 and drop to value * (1 - saturation).
        const float sector = Repeat(offset + hue * 6, 6);
        return value * (1 - saturation * Clamp01(Min(sector, 4 - sector)));
    };
    return {channel(5), channel(3), channel(1), alpha};
}

Color Color::FromLinear(Vec4 linear) {
    return {LinearToSrgb(linear.x), LinearToSrgb(linear.y), LinearToSrgb(linear.z), linear.w};
}

std::string Color::ToHex() const {
    const Color32 bytes = ToBytes();
    const std::string opaque = fmt::format("#{:02X}{:02X}{:02X}", bytes.r, bytes.g, bytes.b);
    return bytes.a == 255 ? opaque : fmt::format("{}{:02X}", opaque, bytes.a);
}

Hsv Color::ToHsv() const {
    const float value = MaxComponent(Rgb());
    const float chroma = value - MinComponent(Rgb());
    // Greys and black have no hue, and would divide by zero below.
    if (chroma <= 0 || value <= 0) return {0, 0, value};
    // Reds leaning to blue come out negative and are wrapped: (1, 0, 0.5) gives -0.5, hence a hue
    // of about 0.917.
    const float sector = value == r ? (g - b) / chroma : value == g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    return {Repeat(sector / 6, 1), chroma / value, value};
}

Color32 Color::ToBytes() const {
    // Adding a half rounds to the nearest byte, so 0.5 becomes 128. A NaN fails the comparison and
    // becomes 0.
    const auto toByte = [](float channel) { return uint8_t(channel > 0 ? Min(channel, 1) * 255 + 0.5f : 0); };
    return {toByte(r), toByte(g), toByte(b), toByte(a)};
}

Vec4 Color::ToLinear() const { return {SrgbToLinear(r), SrgbToLinear(g), SrgbToLinear(b), a}; }

float SrgbToLinear(float channel) {
    // Negative channels take the straight part near black, so the power never sees a negative
    // base.
    return channel <= 0.04045f ? channel / 12.92f : std::pow((channel + 0.055f) / 1.055f, 2.4f);
}

float LinearToSrgb(float channel) {
    return channel <= 0.0031308f ? channel * 12.92f : 1.055f * std::pow(channel, 1 / 2.4f) - 0.055f;
}

}  // namespace engine
