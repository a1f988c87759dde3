#include "content/GameScene.h"

#include "content/CameraRigBuilder.h"
#include "content/CharacterModel.h"
#include "content/DesignData.h"
#include "content/LevelBuilder.h"
#include "content/SoundTable.h"
#include "content/UiSprites.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/LevelManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/tween/TweenManager.h"
#include "world/AudioManager.h"
#include "world/HapticManager.h"
#include "world/CharInteractor.h"
#include "world/Wall.h"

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

void BuildGameScene(Scene& scene)
{
    // Design-time data first: a fault in it stops start-up before anything is built.
    DesignData::LoadAll(ResourceStore::Shared());
    auto settings = DesignData::GetGameSettings();
    auto levels = DesignData::GetLevelSettings();
    // Every intact wall of a level carries the game's Wall behaviour with the strength the level gives it.
    LevelBuilder::SetWallDecorator([](GameObject& wall, const WallData& data)
                                   { wall.AddComponent<Wall>().str = data.strength; });
    LevelBuilder::RegisterLevels(ResourceStore::Shared(), levels->numLevels);
    SoundTable sounds = SoundTable::Load(ResourceStore::Shared());
    RegisterCharacterTemplates(ResourceStore::Shared());
    // The interface's pictures are painted once per process and registered under "Canvas/...".
    UiSprites::Install(ResourceStore::Shared());

    // Tweens advance once per frame after the behaviours' steps and timed routines.
    scene.onTweenStep = [](float scaledDelta, float unscaledDelta)
    { TweenManager::Shared().Update(scaledDelta, unscaledDelta); };

    // The cameras come before the managers: the camera manager finds them when it is created.
    BuildCameraRig(scene);

    Transform& managers = scene.CreateGameObject("Managers").GetTransform();
    AddManager<LevelManager>(scene, managers, "LevelManager",
                             [&](LevelManager& m)
                             {
                                 m.numLevels = levels->numLevels;
                                 m.numSkipLevels = levels->numSkipLevels;
                             });
    AddManager<GameplayManager>(scene, managers, "GameplayManager",
                                [&](GameplayManager& m) { m.gameSettings = settings; });
    AddManager<AnimationManager>(scene, managers, "AnimationManager");
    AddManager<AudioManager>(scene, managers, "AudioManager", [&](AudioManager& m) { sounds.ApplyTo(m); });
    AddManager<HapticManager>(scene, managers, "HapticManager");
    // A camera rig fault stops start-up here.
    AddCameraManager(scene, managers);
}

} // namespace swirl
