#pragma once

#include "content/templates/EndLevelTemplate.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/RootManager.h"
#include "core/SessionFixture.h"
#include "economy/BestAdManager.h"
#include "economy/EndLevelUIController.h"
#include "economy/ShopManager.h"
#include "platform/engine/EngineContext.h"
#include "platform/scene/Transform.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiImage.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"
#include "ui/UISafeArea.h"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace swirl
{

// The session with the interface, the catalogue and the reward flow: a level can be won or lost and its
// result screen answered. The catalogue is small and made here: hats 0 (owned), 1, 2 (a rewarded item)
// and 3, skins 0 (owned) and 1; 1 and 3 are the shop's items left to earn.
class RewardFlowFixture : public SessionFixture
{
protected:
    struct Record
    {
        int uid;
        ItemSource source;
        bool owned;
    };

    void SetUp() override
    {
        // A fresh profile on disk per test: saved coins, level and unlock target start from nothing.
        std::string pattern = (std::filesystem::temp_directory_path() / "swirl-reward-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        ASSERT_TRUE(scene.Engine().GetPreferences().Open(dir));
        SessionFixture::SetUp();
        UISafeArea::ResetSharedState();
        RegisterEndLevelTemplate(scene.Engine().GetResources());
    }

    void TearDown() override
    {
        SessionFixture::TearDown();
        scene.Engine().GetPreferences().Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// Everything composed and started; `hats` and `skins` replace the catalogue when given.
    void BuildFlow(std::vector<Record> hats = {{0, ItemSource::Shop, true},
                                               {1, ItemSource::Shop, false},
                                               {2, ItemSource::Rewarded, false},
                                               {3, ItemSource::Shop, false}},
                   std::vector<Record> skins = {{0, ItemSource::Shop, true}, {1, ItemSource::Shop, false}})
    {
        settings.UsingFillObject = true;
        ui = &BuildGameCanvas(scene);
        ui->Results().endLevelUIPrefab = scene.Engine().GetResources().GetTemplate(END_LEVEL_UI_TEMPLATE);
        scene.Instantiate(
            [&](GameObject& go)
            {
                shop = &go.AddComponent<ShopManager>();
                auto fill = [](std::vector<ShopManager::GameAvailableItem>& list,
                               const std::vector<Record>& records, ItemType type)
                {
                    for (const Record& r : records)
                    {
                        ShopManager::GameAvailableItem item;
                        item.itemUID = r.uid;
                        item.itemName = Str(type == ItemType::Hat ? "Hat " : "Skin ", r.uid);
                        item.itemSource = r.source;
                        item.itemUnlocked = r.owned;
                        item.itemType = type;
                        list.push_back(item);
                    }
                };
                fill(shop->availableHatItems, hats, ItemType::Hat);
                fill(shop->availableSkinItems, skins, ItemType::Skin);
            },
            "ShopManager");
        scene.Instantiate([&](GameObject& go) { ads = &go.AddComponent<BestAdManager>(); }, "BestAdManager");
        Build();
        Seconds(1);
    }

    /// Starts a run from the main menu, as a level's result screen always follows one.
    void EnterGame()
    {
        if (session->CurrentGameState() != GameState::MainMenu)
            return;
        session->StartGame();
        Seconds(1);
        ASSERT_EQ(ui->ActiveState(), UIState::InGame);
    }

    /// Opens the success screen as a won level would, with the given coins, bonus and fill.
    EndLevelUIController& OpenSuccess(int collected, float bonus, bool fill = false, float fillStart = 0,
                                      float fillEnd = 0.2f, std::optional<ShopItem> item = std::nullopt)
    {
        EnterGame();
        session->GainCoin(collected);
        ui->SetUIState(UIState::SuccessLevel, false, collected, bonus, {}, {}, true, fill, fillStart, fillEnd,
                       item, 50, false);
        return *ui->Results().EndLevelScreen();
    }
    EndLevelUIController& OpenFail(bool overrideRetry = false)
    {
        EnterGame();
        ui->SetUIState(UIState::FailLevel, false, 1, 1, {}, {}, true, true, 0, 0.2f, std::nullopt, 50,
                       overrideRetry);
        return *ui->Results().EndLevelScreen();
    }

    GameObject* Find(const std::string& path) { return scene.Find("Canvas/EndLevelUI/UIContainer/" + path); }
    bool Shown(const std::string& path)
    {
        GameObject* go = Find(path);
        return go && go->ActiveInHierarchy();
    }
    std::string TextOf(const Ref<Label>& label) { return label.Get() ? label.Get()->GetText() : "<none>"; }

    std::filesystem::path dir;
    GUIManager* ui = nullptr;
    ShopManager* shop = nullptr;
    BestAdManager* ads = nullptr;
};

} // namespace swirl
