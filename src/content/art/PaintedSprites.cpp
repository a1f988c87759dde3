/*
 * Adds a caller's list of painted pictures to an atlas, registers them in a store under the same
 * names and lists those names.
 */
#include "content/art/PaintedSprites.h"

#include "platform/resources/ResourceStore.h"

namespace swirl::PaintedSprites
{

void Paint(SpriteAtlas& atlas, const std::vector<PaintedSprite>& set)
{
    for (const PaintedSprite& picture : set)
        atlas.Add(picture.name, picture.width, picture.height, picture.paint, picture.border);
}

void Install(ResourceStore& store, const std::vector<PaintedSprite>& set)
{
    // Needed before front(), which is undefined on an empty vector.
    if (set.empty())
        return;
    SpriteAtlas& atlas = store.Atlas();
    // The first picture stands for the whole set, so sets need distinct first names.
    if (!atlas.Find(set.front().name))
        Paint(atlas, set);
    for (const PaintedSprite& picture : set)
        store.RegisterData<Sprite>(picture.name, atlas.Find(picture.name));
}

std::vector<std::string> Names(const std::vector<PaintedSprite>& set)
{
    std::vector<std::string> names;
    names.reserve(set.size());
    for (const PaintedSprite& picture : set)
        names.push_back(picture.name);
    return names;
}

} // namespace swirl::PaintedSprites
