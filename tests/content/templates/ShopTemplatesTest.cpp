#include "content/templates/ShopTemplates.h"

#include "content/art/ShopSprites.h"
#include "content/art/UiSprites.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/UiImage.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace swirl;

namespace
{

std::string PathOf(const GameObject& go)
{
    std::string path = go.Name();
    for (const Transform* t = go.GetTransform().GetParent(); t; t = t->GetParent())
        path = t->GetGameObject().Name() + "/" + path;
    return path;
}

// Sprites are looked up by name when a template is built, and an unknown name draws a flat box: every
// picture of the shop's templates must find its sprite (the cell's item icon is filled in later).
TEST(ShopTemplates, EveryPictureFindsItsSprite)
{
    Scene scene; // the templates find their sprites (and their texts) in their scene's store
    ResourceStore& store = scene.Engine().GetResources();
    store.SetDataRoot(SWIRL_SOURCE_DIR "/data");
    UiSprites::Install(store);
    RegisterShopTemplates(store);
    for (const std::string& name : ShopSprites::Names())
        EXPECT_TRUE(store.HasData(name)) << name;

    Canvas& canvas = Canvas::Create(scene);
    const TemplateBuilder builders[] = {BuildShopButton, BuildShopScreen, BuildShopCell, BuildShopTab};
    const char* names[] = {"ShopButton", "ShopUI", "Cell", "Tab"};
    for (int i = 0; i < 4; ++i)
    {
        GameObject& root = scene.Instantiate(builders[i], names[i], {}, std::nullopt, &canvas.Root());
        std::vector<UiImage*> images;
        root.GetComponentsInChildren<UiImage>(images, true);
        EXPECT_FALSE(images.empty()) << names[i];
        for (const UiImage* image : images)
        {
            if (i == 2 && image->GetGameObject().Name() == "Icon")
                continue;
            EXPECT_NE(image->GetSprite(), nullptr) << PathOf(image->GetGameObject());
        }
        std::vector<Button*> buttons;
        root.GetComponentsInChildren<Button>(buttons, true);
        EXPECT_FALSE(buttons.empty()) << names[i] << " can be pressed";
    }
    EXPECT_TRUE(store.HasTemplate(SHOP_BUTTON_TEMPLATE));
    EXPECT_TRUE(store.HasTemplate(SHOP_UI_TEMPLATE));
}

} // namespace
