#pragma once

#include "platform/ui/SpriteAtlas.h"

#include <string>
#include <vector>

namespace swirl
{

class ResourceStore;

// One picture of the interface painted from shapes: its resource path, its size in pixels, how it is
// painted and, for a panel that stretches, the border kept whole when it is sliced.
struct PaintedSprite
{
    std::string name;
    int width, height;
    SpriteAtlas::PaintFunction paint;
    SpriteBorder border{};
};

// The entry points every painted set of interface pictures shares.
namespace PaintedSprites
{

/// Paints every picture of the set into `atlas`.
void Paint(SpriteAtlas& atlas, const std::vector<PaintedSprite>& set);
/// Paints the set into the shared atlas once per process (the first picture tells whether it is there
/// already) and registers every picture in the store under its name.
void Install(ResourceStore& store, const std::vector<PaintedSprite>& set);
/// Every picture's resource path, in the set's order.
std::vector<std::string> Names(const std::vector<PaintedSprite>& set);

} // namespace PaintedSprites

} // namespace swirl
