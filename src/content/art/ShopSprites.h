#pragma once

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;
class SpriteAtlas;

// The shop's own interface pictures, painted from shapes like the rest of the interface: the shop
// button's shirt, the tabs, the cells' backs, the close cross and the page arrows. Registered under
// "Canvas/Shop/<Name>" (the item icons and the locked/rewarded pictures are the items' own).
class ShopSprites
{
public:
    static void Paint(SpriteAtlas& atlas);
    /// Paints into the shared atlas once per process and registers the shop's sprites in the store.
    static void Install(ResourceStore& store);
    static std::vector<std::string> Names();
};

} // namespace swirl
