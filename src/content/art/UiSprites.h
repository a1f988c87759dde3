#pragma once

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;
class SpriteAtlas;

// The game's interface pictures, painted at start-up from shapes (no image files): panels, circles,
// icons, the level boxes, the energy emoji and the flags of the name tags. Each is registered in the
// resource store under "Canvas/<Name>"; flags under "Canvas/Flags/<Country>".
class UiSprites
{
public:
    /// Paints every picture into `atlas` (names as registered).
    static void Paint(SpriteAtlas& atlas);
    /// Paints into the shared atlas once per process and registers every sprite in the store (again
    /// after the store was cleared).
    static void Install(ResourceStore& store);

    /// The resource paths of every sprite, flags included.
    static std::vector<std::string> Names();
    /// The countries whose flags are painted, as used in "Canvas/Flags/<Country>".
    static const std::vector<std::string>& FlagCountries();
    /// "Canvas/Emoji0" (full energy, happy) to "Canvas/Emoji5" (spent, exhausted).
    static std::string EmojiName(int step);
};

} // namespace swirl
