#pragma once

#include "content/CharacterModel.h"
#include "content/GameCanvasBuilder.h"
#include "content/GameScene.h"
#include "content/UiSprites.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"
#include "ui/UISafeArea.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace swirl
{

// The game's canvas on a phone-shaped screen with a session beside it whose own steps are off (it builds
// no level), so a test sets the game state by hand, as play would.
class InterfaceFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60;

    class NoInput : public UiInput
    {
    public:
        Vector2 ScreenSize() override { return {450, 800}; }
        UiPointerSample Pointer() override { return {}; }
    };

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swirl-ui-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        ASSERT_TRUE(PreferenceStore::Current().Open(dir));
        PlayerPreferences::ResetInstance();
        TweenManager::Shared().KillAll();
        UISafeArea::ResetSharedState();
        Screen::Current().Reset();
        ResourceStore& store = ResourceStore::Shared();
        UiSprites::Install(store);
        RegisterCharacterTemplates(store);
        RegisterSessionTemplates(store, 1);
        scene.onTweenStep = [](float s, float u) { TweenManager::Shared().Update(s, u); };
    }
    void TearDown() override
    {
        scene.Clear();
        TweenManager::Shared().KillAll();
        PlayerPreferences::ResetInstance();
        PreferenceStore::Current().Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    /// The session, the canvas, and the frames after which the main menu is shown.
    GUIManager& Build()
    {
        GameObject& managers = scene.CreateGameObject("Managers");
        managers.AddComponent<AnimationManager>();
        session = &managers.AddComponent<GameplayManager>();
        session->gameSettings = std::make_shared<GameSettings>();
        session->SetEnabled(false);
        ui = &BuildGameCanvas(scene);
        CanvasSystem::Of(scene).SetInput(&input);
        Run(0.5f);
        return *ui;
    }
    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            scene.Step(FRAME);
    }
    GameObject* CanvasChild(const std::string& name) { return scene.Find("Canvas/" + name); }

    std::filesystem::path dir;
    NoInput input; // outlives the scene, whose canvas system still reads it at shutdown
    Scene scene;
    GameplayManager* session = nullptr;
    GUIManager* ui = nullptr;
};

} // namespace swirl
