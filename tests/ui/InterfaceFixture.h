#pragma once

#include "app/GameScene.h"
#include "content/art/UiSprites.h"
#include "content/looks/CharacterModel.h"
#include "content/templates/GameCanvasBuilder.h"
#include "core/AnimationManager.h"
#include "core/GameplayManager.h"
#include "core/PlayerPreferences.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/CanvasSystem.h"
#include "platform/ui/UiInput.h"
#include "platform/window/Screen.h"
#include "ui/CanvasFixture.h"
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
class InterfaceFixture : public CanvasFixture
{
protected:
    void SetUp() override
    {
        CanvasFixture::SetUp();
        if (HasFatalFailure())
            return;
        ResourceStore& store = scene.Engine().GetResources();
        RegisterCharacterTemplates(store);
        RegisterSessionTemplates(store, 1);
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
    GameObject* CanvasChild(const std::string& name) { return scene.Find("Canvas/" + name); }

    GameplayManager* session = nullptr;
    GUIManager* ui = nullptr;
};

} // namespace swirl
