/*
 * Holds a colour as four floats that arithmetic may push outside 0 to 1; the clamp comes at the
 * conversions to 8 bits. FromHex goes the other way, from two hex digits per channel to floats. It
 * is defined inline below the struct, so several source files can include the header.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <ostream>

namespace swirl
{

// Linear RGBA with float channels; 1 is full intensity and opaque.
struct Color
{
    // The default is transparent black, while the constructor taking three channels makes an
    // opaque colour.
    float r = 0, g = 0, b = 0, a = 0;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Blue() { return {0, 0, 1, 1}; }
    static constexpr Color Yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    static constexpr Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Scales alpha along with the colour, so halving an opaque colour also makes it half
    // transparent; follow with WithAlpha to keep the opacity.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr bool operator==(const Color&) const = default;

    /// Straight blend of all four channels, t unclamped.
    static constexpr Color LerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    // Clamping t first means t = 1.7 blends as t = 1 and cannot overshoot y.
    static Color Lerp(Color x, Color y, float t) { return LerpUnclamped(x, y, std::clamp(t, 0.0f, 1.0f)); }

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }

    /// Parses "#RRGGBB" or "#RRGGBBAA" (the '#' optional); false on anything else.
    static bool FromHex(const char* text, std::size_t length, Color& out);

    /// Each channel rounded to 8 bits (nearest, ties to even) and back: the colour as an 8-bit display shows
    /// it.
    Color Quantized8() const
    {
        auto q = [](float v) { return std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f) / 255.0f; };
        return {q(r), q(g), q(b), q(a)};
    }
    std::uint32_t ToRGBA8() const
    {
        // Clamping comes before the cast because a negative or oversized float does not fit the
        // integer conversion, and a value above 255 would spill into the neighbouring channel.
        auto q = [](float v)
        { return static_cast<std::uint32_t>(std::nearbyint(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        // Red takes the top byte and alpha the lowest: (1, 0.5, 0, 1) gives 255, 128, 0, 255,
        // packed as 0xFF8000FF.
        return (q(r) << 24) | (q(g) << 16) | (q(b) << 8) | q(a);
    }
};

inline std::ostream& operator<<(std::ostream& o, Color c)
{
    return o << "RGBA(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ')';
}

inline bool Color::FromHex(const char* text, std::size_t length, Color& out)
{
    // The length test guards the read of text[0], so empty input falls through to the length check
    // and fails there.
    if (length > 0 && text[0] == '#')
    {
        ++text;
        --length;
    }
    if (length != 6 && length != 8)
        return false;
    auto hex = [](char c) -> int
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    // Alpha starts at 1, so the six-digit form, which fills three channels, comes out opaque.
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i < length / 2; ++i)
    {
        int hi = hex(text[2 * i]), lo = hex(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        // "80" gives 8 * 16 + 0 = 128, stored as 128 / 255, about 0.502.
        channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    // Written once every digit has parsed, so a failed call leaves the caller's colour untouched.
    out = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace swirl
