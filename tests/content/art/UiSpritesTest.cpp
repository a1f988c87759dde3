/*
 * Installs the user interface sprites into a new resource store for each test and inspects the
 * pixels they leave in the store's atlas. Names lead to sprites through the store, and a sprite
 * gives the rectangle to read from the atlas, so registration and painting are checked together.
 * Flags and faces are told apart by putting their whole pixel lists into a set, while the last
 * test reads the atlas page directly, because the padding it looks at lies outside the sprite's
 * rectangle.
 */
#include "content/art/UiSprites.h"

#include "platform/render/Texture.h"
#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <set>
#include <vector>

namespace swirl
{
namespace
{

// Reads the sprite row by row into packed colours with alpha in the lowest byte. The width is not
// part of the result, so two sprites compare equal when their pixels match in this order.
std::vector<std::uint32_t> PixelsOf(const SpriteAtlas& atlas, const Sprite& s)
{
    std::vector<std::uint32_t> out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x)
            out.push_back(atlas.PixelOf(s, x, y).ToRGBA8());
    return out;
}

TEST(UiSpritesTest, EveryNamedSpriteIsRegisteredAndPainted)
{
    ResourceStore store;
    UiSprites::Install(store);
    std::vector<std::string> names = UiSprites::Names();
    for (const char* required :
         {"Canvas/levelCompleted", "Canvas/levelNext", "Canvas/levelCurrent", "Canvas/Panel", "Canvas/Circle",
          "Canvas/Coin", "Canvas/Key", "Canvas/Skull", "Canvas/Chest", "Canvas/Lock", "Canvas/Finger",
          "Canvas/Arrow", "Canvas/Crown", "Canvas/ShineRays", "Canvas/Emoji0", "Canvas/Emoji5",
          "Canvas/Flags/France", "Canvas/Flags/Japan"})
        EXPECT_NE(std::find(names.begin(), names.end(), required), names.end()) << required;

    const SpriteAtlas& atlas = store.Atlas();
    for (const std::string& name : names)
    {
        SCOPED_TRACE(name);
        auto sprite = store.GetData<Sprite>(name);
        // A null sprite has to end the test here, since the lines below dereference it.
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->name, name);
        // Painted: a fair share of it is not transparent.
        int painted = 0;
        for (std::uint32_t px : PixelsOf(atlas, *sprite))
            painted += (px & 0xFF) > 25;
        // More than a twentieth of the area must have alpha above 25 of 255. A 64 by 64 sprite has
        // 4096 pixels, so it needs at least 205 of them. The low bar leaves room for thin shapes.
        EXPECT_GT(painted, sprite->width * sprite->height / 20);
    }
    // Equal counts mean that nothing but the flags is listed under this path.
    EXPECT_EQ(store.ListData("Canvas/Flags").size(), UiSprites::FlagCountries().size());
    EXPECT_GE(UiSprites::FlagCountries().size(), 20u);
}

TEST(UiSpritesTest, FlagsAreDistinctAndFullyOpaque)
{
    ResourceStore store;
    UiSprites::Install(store);
    const SpriteAtlas& atlas = store.Atlas();
    std::set<std::vector<std::uint32_t>> seen;
    for (const std::string& country : UiSprites::FlagCountries())
    {
        SCOPED_TRACE(country);
        auto flag = store.GetData<Sprite>("Canvas/Flags/" + country);
        std::vector<std::uint32_t> pixels = PixelsOf(atlas, *flag);
        for (std::uint32_t px : pixels)
            ASSERT_EQ(px & 0xFF, 0xFFu) << "a flag covers its whole rectangle";
        // The set refuses a pixel list it already holds, so second is false when two countries
        // have the same picture.
        EXPECT_TRUE(seen.insert(pixels).second) << "looks like another flag";
    }
}

TEST(UiSpritesTest, EmojiFacesDifferStepByStep)
{
    ResourceStore store;
    UiSprites::Install(store);
    const SpriteAtlas& atlas = store.Atlas();
    std::set<std::vector<std::uint32_t>> faces;
    for (int step = 0; step < 6; ++step)
        faces.insert(PixelsOf(atlas, *store.GetData<Sprite>(UiSprites::EmojiName(step))));
    // Two equal faces would collapse into one entry and leave fewer than six.
    EXPECT_EQ(faces.size(), 6u);
}

TEST(UiSpritesTest, PanelsCarryANineSliceBorderAndEdgesAreExtruded)
{
    ResourceStore store;
    UiSprites::Install(store);
    auto panel = store.GetData<Sprite>("Canvas/Panel");
    EXPECT_TRUE(panel->border.Any());
    // The padding around a full-bleed sprite repeats its edge, so filtering never blends in a seam.
    auto white = store.GetData<Sprite>("Canvas/White");
    const Texture& page = *store.Atlas().Page(white->page);
    // Returns the alpha byte of a page pixel, at four bytes a pixel. On a page 256 wide, x 3 and y
    // 2 give pixel 515 and byte 2063. Coordinates must not be negative, as the cast to an unsigned
    // type would turn them into huge indexes.
    auto at = [&](int x, int y)
    {
        auto i = static_cast<std::size_t>(y) * static_cast<std::size_t>(page.Width()) +
                 static_cast<std::size_t>(x);
        return page.Pixels()[i * 4 + 3];
    };
    // These two points lie diagonally just outside the sprite's first and last pixels, so both are
    // padding. x + width is already the first column past the sprite.
    EXPECT_EQ(at(white->x - 1, white->y - 1), 255);
    EXPECT_EQ(at(white->x + white->width, white->y + white->height), 255);
}

} // namespace
} // namespace swirl
