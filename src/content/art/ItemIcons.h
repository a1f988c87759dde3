#pragma once

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;
class SpriteAtlas;

// The shop's pictures of the cosmetic items, painted from shapes like the rest of the interface: each
// hat drawn flat in its colours, each skin as the character's round body in the skin's colours and marks,
// and the badges of locked and rewarded items. Registered as "Canvas/Items/Hats/<look>",
// "Canvas/Items/Skins/<look>", "Canvas/Shop/Locked" and "Canvas/Shop/Rewarded".
class ItemIcons
{
public:
    static constexpr int SIZE = 128;

    /// Paints every picture into `atlas` (names as registered).
    static void Paint(SpriteAtlas& atlas);
    /// Paints into the shared atlas once per process and registers these sprites in the store.
    static void Install(ResourceStore& store);
    /// The resource paths of every picture.
    static std::vector<std::string> Names();
};

} // namespace swirl
