#include "app/GameScene.h"

#include "content/art/UiSprites.h"
#include "content/data/DesignData.h"
#include "content/data/ItemCatalogue.h"
#include "content/looks/CharacterModel.h"
#include "content/looks/ItemLooks.h"
#include "content/sound/SoundTable.h"
#include "content/templates/CameraRigBuilder.h"
#include "content/templates/EffectTemplates.h"
#include "content/templates/EndLevelTemplate.h"
#include "content/templates/GameCanvasBuilder.h"
#include "content/templates/LevelBuilder.h"
#include "content/templates/PlayerTemplate.h"
#include "content/templates/RivalTemplates.h"
#include "content/templates/ShopTemplates.h"
#include "content/templates/UpgradesTemplate.h"
#include "core/AnimationManager.h"
#include "core/GameTexts.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "core/PlayerPreferences.h"
#include "economy/BestAdManager.h"
#include "economy/ShopManager.h"
#include "platform/core/Log.h"
#include "platform/engine/EngineContext.h"
#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/ParticleSystem.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenManager.h"
#include "ui/GUIManager.h"
#include "ui/ResultScreens.h"
#include "world/AudioManager.h"
#include "world/CharInteractor.h"
#include "world/HapticManager.h"
#include "world/Wall.h"

#include <climits>
#include <optional>

namespace swirl
{

namespace
{
// Puts a manager on its own object under "Managers". `setUp` fills its design-time fields; the manager's
// creation step (where it registers itself) runs after that, as for any template.
template <class T, class SetUp>
T& AddManager(Scene& scene, Transform& managers, const char* name, SetUp setUp)
{
    T* manager = nullptr;
    scene.Instantiate(
        [&](GameObject& go)
        {
            manager = &go.AddComponent<T>();
            setUp(*manager);
        },
        name, {}, std::nullopt, &managers);
    return *manager;
}
template <class T> T& AddManager(Scene& scene, Transform& managers, const char* name)
{
    return AddManager<T>(scene, managers, name, [](T&) {});
}
} // namespace

void RegisterSessionTemplates(ResourceStore& store, int numLevels)
{
    RegisterEffectTemplates(store);
    RegisterPlayerTemplate(store);
    RegisterUpgradesTemplate(store);
    RegisterRivalTemplates(store);
    RegisterEndLevelTemplate(store);
    // Level numbers without a level template of their own get a bare floor, so the session always has
    // a world to build.
    for (int n = 1; n <= numLevels; ++n)
        if (std::string path = Str("Prefabs/Levels/Level", n); !store.HasTemplate(path))
            store.RegisterTemplate(path, BuildPlaceholderLevel);
}

void ChooseGameLanguage(Scene& scene, std::optional<Language> commandLine)
{
    Language language = LanguageChoice::Choose(commandLine, PlayerPreferences::Instance().GetLanguage(),
                                               LanguageChoice::SystemEnvironment);
    GameTexts::For(scene).SetLanguage(scene, language);
}

void BuildGameScene(Scene& scene, std::optional<Language> language)
{
    // Design-time data first: a fault in it stops start-up before anything is built.
    ResourceStore& store = scene.Engine().GetResources();
    DesignData::LoadAll(store);
    // Every template below writes its texts in the launch's language.
    ChooseGameLanguage(scene, language);
    auto settings = DesignData::GetGameSettings(store);
    auto levels = DesignData::GetLevelSettings(store);
    ItemCatalogueData::Load(store);
    // Every intact wall of a level carries the game's Wall behaviour with the strength the level gives it.
    LevelBuilder::RegisterLevels(store, levels->numLevels,
                                 [](GameObject& wall, const WallData& data)
                                 { wall.AddComponent<Wall>().str = data.strength; });
    SoundTable sounds = SoundTable::Load(store);
    RegisterCharacterTemplates(store);
    RegisterSessionTemplates(store, levels->numLevels);
    // The interface's pictures are painted once per process and registered under "Canvas/...".
    UiSprites::Install(store);
    RegisterItemLooks(store);
    RegisterShopTemplates(store);
    // A template the session needs and nobody made stops start-up here, naming its path.
    SessionResources::CheckResources(store, *settings);

    // Rivals run beside the player but never shove it (or trip its traps, coins and finish line): the
    // "Character" layer meets the floor, the walls and other rivals only.
    PhysicsWorld::For(scene).Layers().SetCollides(PhysicsLayers::CHARACTER, PhysicsLayers::DEFAULT, false);

    // The cameras come before the managers: the camera manager finds them when it is created.
    BuildCameraRig(scene);
    // The interface comes before the session, so on the main menu it sees a press before the player's
    // steering does and can start the run on that very press.
    GUIManager& ui = BuildGameCanvas(scene);
    ui.Results().endLevelUIPrefab = store.GetTemplate(END_LEVEL_UI_TEMPLATE);

    Transform& managers = scene.CreateGameObject("Managers").GetTransform();
    AddManager<LevelManager>(scene, managers, "LevelManager",
                             [&](LevelManager& m)
                             {
                                 m.numLevels = levels->numLevels;
                                 m.numSkipLevels = levels->numSkipLevels;
                             });
    GameObject* mainCamera = scene.FindWithTag("MainCamera");
    GameObject& confetti = scene.Instantiate(BuildWinConfetti, "WinConfetti", {}, std::nullopt,
                                             mainCamera ? &mainCamera->GetTransform() : nullptr);
    confetti.GetTransform().SetLocalPosition({0, -1.0f, 4.0f});
    confetti.GetTransform().SetLocalRotation(Quaternion::Euler(-60, 0, 0));
    AddManager<GameplayManager>(scene, managers, "GameplayManager",
                                [&](GameplayManager& m)
                                {
                                    m.gameSettings = settings;
                                    for (const Upgradable& u :
                                         DesignData::GetUpgradeSettings(store)->upgrades)
                                        m.Upgrades().SetMaxLevel(u.type, u.max);
                                    m.winCameraConfettiVfx = confetti.GetComponent<ParticleSystem>();
                                    m.moneyText = store.GetTemplate(MONEY_TEXT_TEMPLATE);
                                });
    AddManager<AnimationManager>(scene, managers, "AnimationManager");
    AddManager<AudioManager>(scene, managers, "AudioManager", [&](AudioManager& m) { sounds.ApplyTo(m); });
    AddManager<HapticManager>(scene, managers, "HapticManager");
    AddManager<ShopManager>(scene, managers, "ShopManager",
                            [&](ShopManager& m)
                            {
                                ItemCatalogueData::ApplyTo(m, *ItemCatalogueData::Get(store), store);
                                // A missing shop template is a configuration fault: start-up stops naming it.
                                m.shopUIPrefab = store.GetTemplate("Prefabs/UI/Shop/ShopUI");
                                m.shopUIButton = store.GetTemplate("Prefabs/UI/Shop/ShopButton");
                            });
    AddManager<BestAdManager>(scene, managers, "BestAdManager");
    // A camera rig fault stops start-up here.
    AddCameraManager(scene, managers);
}

} // namespace swirl
