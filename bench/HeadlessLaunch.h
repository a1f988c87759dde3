#pragma once

// The game's scene as the application builds it headless, for the benchmarks that time real frames:
// design data, saved data in a temporary profile of its own, silent audio and haptics, a 450 x 800
// screen and the shared random source seeded, so every run starts from the same place.

#include "app/GameServices.h"
#include "content/GameScene.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/haptics/HapticSystem.h"
#include "platform/haptics/NullHapticBackend.h"
#include "platform/input/Input.h"
#include "platform/resources/ResourceStore.h"
#include "platform/scene/Scene.h"
#include "platform/window/Screen.h"
#include "ui/GUIManager.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace swirl::bench
{

class HeadlessLaunch
{
public:
    static constexpr int WIDTH = 450;
    static constexpr int HEIGHT = 800;

    /// Opens saved data on a new profile folder made from `profilePattern` (ending in "XXXXXX"); the
    /// scene is built by BuildScene(), so saved data can be written first.
    explicit HeadlessLaunch(std::string profilePattern)
    {
        Log::SetSink(
            [](LogLevel level, std::string_view line)
            {
                if (level >= LogLevel::Warning)
                    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
            });
        if (!mkdtemp(profilePattern.data()))
            throw std::runtime_error("can't make a temporary profile folder");
        profile = profilePattern;
        Random::Shared().Seed(0);
        Screen::Current().Reset();
        Screen::Current().SetSize(WIDTH, HEIGHT);
        Input::Current().Reset();
        ResourceStore::Shared().SetDataRoot(SWIRL_DATA_DIR);
        GameServices::OpenSavedData(profile);
    }
    ~HeadlessLaunch()
    {
        GameServices::KillAllTweens();
        scene.reset();
        GameServices::ResetGameSingletons();
        GameServices::CloseSavedData();
        Log::SetSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    /// Builds the scene and runs `frame` until the main menu takes presses (10 s of frames at most).
    template <class Frame> void BuildScene(Frame frame)
    {
        scene = std::make_unique<Scene>();
        AudioSystem::Install(*scene, std::make_unique<NullAudioBackend>());
        HapticSystem::Install(*scene, std::make_unique<NullHapticBackend>());
        BuildGameScene(*scene);
        for (int i = 0; i < 600 && !MenuReady(); ++i)
            frame();
        if (!MenuReady())
            throw std::runtime_error("the main menu never became interactive");
    }

    static bool MenuReady()
    {
        GUIManager* ui = RootManager::uiManager.Get();
        GameplayManager* session = RootManager::gameplayManager.Get();
        return ui && session && ui->guiActiveState == UIState::MainMenu && !ui->_isTransition &&
               session->gameState == GameState::MainMenu;
    }

protected:
    std::filesystem::path profile;
    std::unique_ptr<Scene> scene;
};

} // namespace swirl::bench
