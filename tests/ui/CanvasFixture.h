#pragma once

#include "content/art/UiSprites.h"
#include "core/PlayerPreferences.h"
#include "platform/engine/EngineContext.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/ui/UiInput.h"
#include "platform/window/Screen.h"
#include "support/GameSandbox.h"
#include "ui/UISafeArea.h"

#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace swirl
{

// A scene for the game's canvas on a phone-shaped screen: saved data on a fresh profile folder, the
// shared interface state reset, the interface's sprites in the store and tweens stepped with the scene.
class CanvasFixture : public ::testing::Test
{
protected:
    static constexpr float FRAME = 1.0f / 60;

    // The pointer a test sets by hand; it reads as untouched until then.
    class ScriptedUiInput : public UiInput
    {
    public:
        UiPointerSample pointer;
        Vector2 ScreenSize() override { return {450, 800}; }
        UiPointerSample Pointer() override { return pointer; }
    };

    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "swirl-ui-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        ASSERT_TRUE(scene.Engine().GetPreferences().Open(dir));
        PlayerPreferences::ResetInstance();
        UISafeArea::ResetSharedState();
        UiSprites::Install(scene.Engine().GetResources());
    }
    void TearDown() override
    {
        scene.Clear();
        PlayerPreferences::ResetInstance();
        scene.Engine().GetPreferences().Close();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }

    void Run(float seconds)
    {
        for (float t = 0; t < seconds - 1e-4f; t += FRAME)
            scene.Step(FRAME);
    }

    std::filesystem::path dir;
    ScriptedUiInput input; // outlives the scene, whose canvas system still reads it at shutdown
    swirl::testing::GameSandbox sandbox;
    Scene& scene = sandbox.GetScene();
};

} // namespace swirl
