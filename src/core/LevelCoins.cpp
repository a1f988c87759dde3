/*
 * Holds the level's running coin count apart from the saved total, which Save and PayWinBonus
 * raise through PlayerPreferences.
 */
#include "core/LevelCoins.h"

#include "core/PlayerPreferences.h"
#include "platform/core/Saturate.h"

#include <algorithm>

namespace swirl
{

void LevelCoins::Count(int count)
{
    collectedCoins = SaturatingAdd(collectedCoins, count);
}

void LevelCoins::Save(int count)
{
    PlayerPreferences::Instance().AddCoin(count);
}

void LevelCoins::PayWinBonus(float winBonusCoinMultiplier)
{
    // With 40 coins and a multiplier of 2.5, 1.5 x 40 saves 60 more; a multiplier of 1 or less
    // saves nothing.
    float bonus = std::max(0.0f, winBonusCoinMultiplier - 1.0f) * static_cast<float>(collectedCoins);
    int bonusCoins = TruncateToInt(bonus);
    if (bonusCoins != 0)
        PlayerPreferences::Instance().AddCoin(bonusCoins);
    collectedCoins = 0;
}

} // namespace swirl
