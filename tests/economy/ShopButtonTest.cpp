#include "content/art/UiSprites.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/PlayerPreferences.h"
#include "economy/ShopManager.h"
#include "economy/ShopUIController.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/Button.h"
#include "platform/window/Screen.h"
#include "support/LiveObject.h"
#include "ui/CanvasFixture.h"
#include "ui/GUIManager.h"
#include "ui/UISafeArea.h"

#include <gtest/gtest.h>

namespace swirl
{
namespace
{

// The game's canvas with the shop beside it; the button and the screen are stand-ins that carry the
// components the shop looks for.
class ShopButtonTest : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        if (HasFatalFailure())
            return;
        gui = &BuildGameCanvas(scene);
        scene.Instantiate(
            [](GameObject& go)
            {
                auto& shop = go.AddComponent<ShopManager>();
                shop.shopUIButton = [](GameObject& root) { root.AddComponent<Button>(); };
                shop.shopUIPrefab = [](GameObject& root) { root.AddComponent<ShopUIController>(); };
            },
            "ShopManager");
        shop = scene.FindObjectOfType<ShopManager>();
    }
    int OpenScreens() const
    {
        int n = 0;
        for (Transform* child : gui->GetTransform().Children())
            n += child->GetGameObject().Name() == "ShopUI" && !child->GetGameObject().IsPendingDestroy();
        return n;
    }

    GUIManager* gui = nullptr;
    ShopManager* shop = nullptr;
};

TEST_F(ShopButtonTest, TheButtonShowsOnTheMainMenuOnlyAndOpensOneShopScreen)
{
    Run(0.5f);
    Button* button = shop->shopButton.Get();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetTransform().GetParent(), &gui->GetTransform());
    EXPECT_TRUE(button->GetGameObject().ActiveInHierarchy());

    button->Click();
    Run(0.1f);
    ASSERT_TRUE(shop->activeUiController.Get());
    EXPECT_EQ(shop->GetActiveShopType(), ItemType::Hat);
    EXPECT_EQ(OpenScreens(), 1);
    // While one is open, further presses do nothing.
    button->Click();
    EXPECT_EQ(OpenScreens(), 1);
    // Once the screen is gone, the next press opens a new one.
    scene.Destroy(&LiveObject(shop->activeUiController).GetGameObject());
    Run(0.1f);
    button->Click();
    EXPECT_EQ(OpenScreens(), 1);
    EXPECT_TRUE(shop->activeUiController.Get());

    gui->SetUIState(UIState::InGame);
    Run(0.5f);
    EXPECT_FALSE(button->GetGameObject().ActiveSelf());
    // Back on the main menu (its entry shows the main-menu extras; the in-game display has no level here
    // to finish its intro with, so the entry is called directly).
    gui->MainMenuModules(true);
    EXPECT_TRUE(button->GetGameObject().ActiveSelf());
}

TEST_F(ShopButtonTest, ASwitchedOffShopMakesNoButton)
{
    scene.Clear();
    gui = &BuildGameCanvas(scene);
    scene.Instantiate(
        [](GameObject& go)
        {
            auto& m = go.AddComponent<ShopManager>();
            m.shopActive = false;
            m.shopUIButton = [](GameObject& root) { root.AddComponent<Button>(); };
        },
        "ShopManager");
    shop = scene.FindObjectOfType<ShopManager>();
    Run(0.5f);
    EXPECT_FALSE(shop->shopButton);
    EXPECT_FALSE(scene.Find("Canvas/ShopButton"));
}

} // namespace
} // namespace swirl
