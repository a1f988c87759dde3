#include "content/art/UpgradeSprites.h"

#include "platform/resources/ResourceStore.h"
#include "platform/ui/SpriteAtlas.h"

#include <gtest/gtest.h>
#include <string>

namespace swirl
{
namespace
{

// Every picture of the upgrades panel is registered and painted; the two price buttons read apart at a
// glance (green when affordable, grey when not), since that is all the player has to go by.
TEST(UpgradeSpritesTest, EveryPictureIsPaintedAndThePriceButtonsDiffer)
{
    ResourceStore store;
    UpgradeSprites::Install(store);
    const SpriteAtlas& atlas = store.Atlas();
    for (const std::string& name : UpgradeSprites::Names())
    {
        SCOPED_TRACE(name);
        auto sprite = store.GetData<Sprite>(name);
        ASSERT_TRUE(sprite);
        int painted = 0;
        for (int y = 0; y < sprite->height; ++y)
            for (int x = 0; x < sprite->width; ++x)
                painted += atlas.PixelOf(*sprite, x, y).a > 0.1f;
        EXPECT_GT(painted, sprite->width * sprite->height / 8);
    }
    auto active = store.GetData<Sprite>(UpgradeSprites::PRICE_ACTIVE);
    auto disabled = store.GetData<Sprite>(UpgradeSprites::PRICE_DISABLED);
    Color a = atlas.PixelOf(*active, active->width / 2, active->height / 2);
    Color d = atlas.PixelOf(*disabled, disabled->width / 2, disabled->height / 2);
    EXPECT_GT(a.g - a.r, 0.3f) << "affordable is green";
    EXPECT_LT(std::abs(d.g - d.r), 0.05f) << "unaffordable is grey";
    EXPECT_TRUE(active->border.Any()) << "price buttons stretch as sliced sprites";
}

} // namespace
} // namespace swirl
