#pragma once

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;
class SpriteAtlas;

// The pictures of the end-of-level screen, painted from shapes like the rest of the interface: the three
// zones of the multiplier arc, the arrow over them, the glow behind the main button, the retry icon and
// the confetti and rain of the result. Registered under "Canvas/EndLevel/<Name>".
class EndLevelSprites
{
public:
    static constexpr const char* ZONE_RED = "Canvas/EndLevel/ZoneRed";
    static constexpr const char* ZONE_YELLOW = "Canvas/EndLevel/ZoneYellow";
    static constexpr const char* ZONE_GREEN = "Canvas/EndLevel/ZoneGreen";
    static constexpr const char* POINTER = "Canvas/EndLevel/Pointer";
    static constexpr const char* GLOW = "Canvas/EndLevel/Glow";
    static constexpr const char* RETRY = "Canvas/EndLevel/Retry";
    static constexpr const char* CONFETTI = "Canvas/EndLevel/Confetti";
    static constexpr const char* RAIN = "Canvas/EndLevel/Rain";
    /// A wrapped present, shown for an unlock item that has no icon of its own.
    static constexpr const char* GIFT = "Canvas/EndLevel/Gift";

    /// Where the zones meet along the arc, as fractions of its width from the left: red | yellow | green |
    /// yellow | red. The arrow eases in and out of its ends, so the zones sit where it is at 25 %, 45 %,
    /// 55 % and 75 % of a pass by time.
    static const std::vector<float>& ZoneEdges();

    static void Paint(SpriteAtlas& atlas);
    /// Paints into the shared atlas once per process and registers every sprite in the store.
    static void Install(ResourceStore& store);
    static std::vector<std::string> Names();
};

} // namespace swirl
