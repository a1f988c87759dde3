#pragma once

#include "content/data/ItemCatalogue.h"
#include "core/PlayerPreferences.h"
#include "core/SessionFixture.h"
#include "economy/BestAdManager.h"
#include "economy/CharEquipment.h"
#include "economy/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/ui/Button.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace swirl
{

// The session with the shop (the shipped catalogue) and the reward flow, on a fresh profile folder.
// The item looks are tiny stand-ins: a hat is an object named "Hat-<look>", a skin template carries a
// SkinnedMeshRenderer whose material is named "Skin-<look>".
class EconomyFixture : public SessionFixture
{
protected:
    // Items of the shipped catalogue: hat 1 "Top Hat" is a Rare shop item, hat 3 "Devil Horns" Epic, hat 4
    // "Angel Halo" is rewarded, hat 5 "Propeller Cap" Common; skin 3 "Forest" is a Common shop item.
    static constexpr ShopItem HAT0{0, ItemType::Hat};
    static constexpr ShopItem SKIN0{0, ItemType::Skin};
    static constexpr ShopItem TOP_HAT{1, ItemType::Hat};
    static constexpr ShopItem CROWN{2, ItemType::Hat};
    static constexpr ShopItem HORNS{3, ItemType::Hat};
    static constexpr ShopItem HALO{4, ItemType::Hat};
    static constexpr ShopItem PROPELLER{5, ItemType::Hat};
    static constexpr ShopItem FOREST{3, ItemType::Skin};
    static constexpr ShopItem ZEBRA{5, ItemType::Skin};

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swirl-econ-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        ASSERT_TRUE(scene.Engine().GetPreferences().Open(dir));
        SessionFixture::SetUp();
        ResourceStore& store = scene.Engine().GetResources();
        ItemCatalogueData::Load(store);
        RegisterStandInLooks(store);
    }
    void TearDown() override
    {
        SessionFixture::TearDown();
        scene.Engine().GetPreferences().Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    static void RegisterStandInLooks(ResourceStore& store)
    {
        for (std::string_view look : ItemCatalogueData::LooksOf(ItemType::Hat))
            store.RegisterTemplate(ItemCatalogueData::TemplatePath(ItemType::Hat, look),
                                   [name = Str("Hat-", look)](GameObject& root) { root.SetName(name); });
        for (std::string_view look : ItemCatalogueData::LooksOf(ItemType::Skin))
            store.RegisterTemplate(ItemCatalogueData::TemplatePath(ItemType::Skin, look),
                                   [name = Str("Skin-", look)](GameObject& root)
                                   {
                                       GameObject& mesh =
                                           root.GetScene().CreateGameObject("Mesh", &root.GetTransform());
                                       auto material = std::make_shared<Material>(name);
                                       material->SetMainColor(Color{0.2f, 0.3f, 0.4f, 1});
                                       mesh.AddComponent<SkinnedMeshRenderer>().SetSharedMaterial(material);
                                   });
    }

    /// The managers and the first level; `setUpShop` may change the shop's design-time fields.
    void BuildEconomy(std::function<void(ShopManager&)> setUpShop = {})
    {
        scene.Instantiate([](GameObject& go) { go.AddComponent<BestAdManager>(); }, "BestAdManager");
        scene.Instantiate(
            [&](GameObject& go)
            {
                auto& m = go.AddComponent<ShopManager>();
                ItemCatalogueData::ApplyTo(m, *ItemCatalogueData::Get(scene.Engine().GetResources()),
                                           scene.Engine().GetResources());
                if (setUpShop)
                    setUpShop(m);
            },
            "ShopManager");
        Build();
        // The player is made in the second frame; its equipment starts in the next.
        Steps(1);
        shop = scene.FindObjectOfType<ShopManager>();
        ads = scene.FindObjectOfType<BestAdManager>();
    }
    /// A new launch on the same profile: the scene is rebuilt and the saved data read again.
    void Relaunch()
    {
        scene.Clear();
        scene.Tweens().KillAll();
        PlayerPreferences::ResetInstance();
        BuildEconomy();
    }

    CharEquipment* Equipment() { return session->CurrentPlayer().equipment.Get(); }
    std::string Saved(std::string_view key) { return scene.Engine().GetPreferences().GetString(key); }
    static PlayerPreferences& Prefs() { return PlayerPreferences::Instance(); }
    bool Owned(ShopItem item) const
    {
        const ShopManager::GameAvailableItem* record = shop->GetItemInfo(item);
        return record && record->itemUnlocked;
    }
    /// The name of the hat object on the player's anchor ("" with none).
    std::string HatOnPlayer()
    {
        CharEquipment* equipment = Equipment();
        if (!equipment)
            return "";
        auto it = equipment->equippedItems.find(ItemType::Hat);
        GameObject* hat = it == equipment->equippedItems.end() ? nullptr : it->second.gameObject.Get();
        return hat ? hat->Name() : "";
    }
    /// The name of the material on the player's body.
    std::string SkinOnPlayer()
    {
        CharEquipment* equipment = Equipment();
        SkinnedMeshRenderer* body = equipment ? equipment->playerRenderer.Get() : nullptr;
        return body && body->GetSharedMaterial() ? body->GetSharedMaterial()->Name() : "";
    }

    std::filesystem::path dir;
    ShopManager* shop = nullptr;
    BestAdManager* ads = nullptr;
};

} // namespace swirl
