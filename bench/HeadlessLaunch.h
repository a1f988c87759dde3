#pragma once

// The game's scene as the application builds it headless, for the benchmarks that time real frames: the
// shared in-process game (the application's own start-up) on a temporary profile of its own, so every run
// starts from the same place.

#include "app/GameScene.h"
#include "app/GameServices.h"
#include "core/GameplayManager.h"
#include "core/RootManager.h"
#include "platform/core/Log.h"
#include "platform/scene/Scene.h"
#include "support/HeadlessGame.h"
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

    /// Starts the game on a new profile folder made from `profilePattern` (ending in "XXXXXX").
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
        game = std::make_unique<testing::HeadlessGame>(profile);
    }
    ~HeadlessLaunch()
    {
        game.reset();
        Log::SetSink(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(profile, ec);
    }
    HeadlessLaunch(const HeadlessLaunch&) = delete;
    HeadlessLaunch& operator=(const HeadlessLaunch&) = delete;

    /// Relaunches on the saved level `level` and runs `frame` until the main menu takes presses (10 s of
    /// frames at most).
    template <class Frame> void LaunchOnLevel(int level, Frame frame)
    {
        game->RelaunchWith("level", level);
        WaitForMenu(frame);
    }
    /// Runs `frame` until the main menu takes presses (10 s of frames at most).
    template <class Frame> void WaitForMenu(Frame frame)
    {
        for (int i = 0; i < 600 && !MenuReady(); ++i)
            frame();
        if (!MenuReady())
            throw std::runtime_error("the main menu never became interactive");
    }

    static bool MenuReady()
    {
        GUIManager* ui = RootManager::uiManager.Get();
        GameplayManager* session = RootManager::gameplayManager.Get();
        return ui && session && ui->ActiveState() == UIState::MainMenu && !ui->IsTransition() &&
               session->CurrentGameState() == GameState::MainMenu;
    }

protected:
    Scene& TheScene() { return game->GetScene(); }

    std::filesystem::path profile;
    std::unique_ptr<testing::HeadlessGame> game;
};

} // namespace swirl::bench
