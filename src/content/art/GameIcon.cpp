#include "content/art/GameIcon.h"

#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace swirl
{

namespace
{
constexpr float RIM_RADIUS = 0.47f; // of the icon's side
constexpr float RIM_WIDTH = 0.075f; // purple band
constexpr float WELL_RADIUS = RIM_RADIUS - RIM_WIDTH;
constexpr int ARM_POINTS = 24;
constexpr float ARM_TURN = 2.4f; // radians an arm winds from the rim to the centre
constexpr float PI = 3.14159265f;

constexpr Color RIM{0.58f, 0.25f, 0.92f, 1};
constexpr Color RIM_GLOW{0.86f, 0.70f, 1.00f, 1};
constexpr Color WELL{0.04f, 0.02f, 0.08f, 1};
constexpr Color ARM{0.36f, 0.14f, 0.62f, 1};
} // namespace

std::vector<Vector2> GameIcon::ArmLine(int arm)
{
    std::vector<Vector2> line;
    float start = static_cast<float>(arm) * 2.0f * PI / 3.0f;
    for (int i = 0; i < ARM_POINTS; ++i)
    {
        float t = static_cast<float>(i) / static_cast<float>(ARM_POINTS - 1); // 0 at the rim, 1 inside
        float radius = WELL_RADIUS * (0.95f - 0.8f * t);
        float angle = start + ARM_TURN * t;
        line.push_back({0.5f + radius * std::cos(angle), 0.5f + radius * std::sin(angle)});
    }
    return line;
}

Image GameIcon::Paint(int size)
{
    size = std::max(size, 1);
    const float s = static_cast<float>(size);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * static_cast<std::size_t>(size) * 4);
    SpritePainter painter(pixels.data(), size * 4, size, size);
    painter.Clear(Color::Clear());
    Vector2 centre = painter.Center();

    painter.Fill([&](Vector2 p) { return SpritePainter::Circle(p, centre, RIM_RADIUS * s); }, RIM);
    painter.Fill([&](Vector2 p) { return SpritePainter::Circle(p, centre, WELL_RADIUS * s); }, WELL);
    // Matter thins out as it falls in: each arm narrows towards the centre.
    for (int arm = 0; arm < 3; ++arm)
    {
        std::vector<Vector2> line = ArmLine(arm);
        for (std::size_t i = 0; i + 1 < line.size(); ++i)
        {
            float t = static_cast<float>(i) / static_cast<float>(line.size() - 1);
            float radius = std::max(0.6f, s * (0.045f - 0.035f * t));
            Vector2 a = line[i] * s, b = line[i + 1] * s;
            painter.Fill([&](Vector2 p) { return SpritePainter::Segment(p, a, b, radius); }, ARM,
                         std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                         std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius);
        }
    }
    // The lit inner edge of the rim, where the hole's pull bends the light.
    painter.Stroke([&](Vector2 p) { return SpritePainter::Circle(p, centre, WELL_RADIUS * s); },
                   std::max(1.0f, 0.02f * s), RIM_GLOW);

    // The painter fills rows from the bottom; a picture file reads from the top.
    Image image(size, size);
    const std::size_t row = static_cast<std::size_t>(size) * 4;
    for (int y = 0; y < size; ++y)
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &pixels[static_cast<std::size_t>(size - 1 - y) * row], row);
    return image;
}

} // namespace swirl
