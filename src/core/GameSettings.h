#pragma once

#include "platform/math/Color.h"
#include "platform/math/Vector3.h"

#include <string>
#include <vector>

namespace swirl
{

// The game-wide switches and a few shared values, made at design time (data/settings/GameSettings.json)
// and only ever read by the game. Every feature flag is off by default; a feature whose flag is off is
// not loaded, not built and not shown.
struct GameSettings
{
    /// The player gets a name tag (and a higher health bar), the menu offers name entry, the player's
    /// leaderboard plate shows name and flag.
    bool UsingPlayerNames = false;
    /// The player carries a progress ring.
    bool UsingRadialProgress = false;
    /// Kept for the hexagon courses; nothing reads it.
    bool UsingHexagon = false;
    /// At the end of a level (multiplier - 1) x collected coins are paid on top.
    float winBonusCoinMultiplier = 1.0f;
    /// Where the player's character is created.
    Vector3 playerSpawnPoint{0, 0, 0};
    /// The main menu shows a reset button that loses the level.
    bool UsingResetButton = false;
    /// The upgrades panel is loaded and the saved upgrade levels are read.
    bool UsingUpgrades = false;
    /// The live ranking is shown, and bots take their colours from the pool below.
    bool UsingLeaderboard = false;
    /// Arrows at the screen edge point at off-screen bots.
    bool UsingPointerArrow = false;
    /// Player and bots carry health bars.
    bool UsingHPBars = false;
    /// The success screen shows the unlock-item fill.
    bool UsingFillObject = false;
    /// Bots are loaded and spawned.
    bool UsingEnemies = false;
    /// Bots get name tags (and higher health bars) and named leaderboard plates.
    bool UsingEnemyNames = false;
    /// Sprite names of the leaderboard plates' icons when names are off (empty: none).
    std::string defaultPlayerIcon;
    std::string defaultEnemyIcon;
    /// Every bot colour request answers uniformEnemyColor.
    bool isUniformEnemyColor = false;
    Color uniformEnemyColor{0, 0, 0, 0};
    /// Kept for the content; nothing reads it.
    Color neutralEnemyColor{0, 0, 0, 0};
    /// Each bot of a level draws a colour no other bot of the level has from this pool.
    std::vector<Color> availableBotColors;
};

} // namespace swirl
