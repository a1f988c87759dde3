#pragma once

#include "platform/core/Random.h"
#include "platform/engine/EngineContext.h"
#include "platform/input/Input.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/tween/TweenManager.h"
#include "platform/window/Screen.h"

namespace swirl::testing
{

// One engine context and one scene on it, made fresh for each test: whatever a test does to the input,
// the screen, the random source, the resources, the saved values or the tweens dies with it, so nothing
// leaks into the next test. The scene's tweens advance at its tween step, as in the game.
class EngineSandbox
{
public:
    EngineSandbox() = default;
    EngineSandbox(const EngineSandbox&) = delete;
    EngineSandbox& operator=(const EngineSandbox&) = delete;

    EngineContext& Engine() { return engine; }
    Scene& GetScene() { return scene; }
    Input& GetInput() { return engine.GetInput(); }
    Screen& GetScreen() { return engine.GetScreen(); }
    Random& GetRandom() { return engine.GetRandom(); }
    ResourceStore& GetResources() { return engine.GetResources(); }
    PreferenceStore& GetPreferences() { return engine.GetPreferences(); }
    TweenManager& Tweens() { return scene.Tweens(); }

protected:
    EngineContext engine;
    Scene scene{engine};
};

} // namespace swirl::testing
