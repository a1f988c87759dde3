/*
 * Hands out bot colours by random draw from a working copy of the settings' list, refilled when it
 * runs out.
 */
#include "core/BotColorPool.h"

#include "core/GameSettings.h"
#include "platform/core/Random.h"

#include <algorithm>

namespace swirl
{

void BotColorPool::ResetBotColorList(const GameSettings& settings)
{
    botColors = settings.availableBotColors;
}

Color BotColorPool::GetUniqueBotColor(const GameSettings& settings, Random& random)
{
    if (settings.isUniformEnemyColor)
        return settings.uniformEnemyColor;
    if (botColors.empty())
        ResetBotColorList(settings);
    if (botColors.empty())
        return settings.uniformEnemyColor;
    int index = random.Range(0, static_cast<int>(botColors.size()));
    Color picked = botColors[static_cast<std::size_t>(index)];
    // Erases one entry equal to the pick, so a colour listed twice can be drawn twice before a
    // refill.
    botColors.erase(std::find(botColors.begin(), botColors.end(), picked));
    return picked;
}

} // namespace swirl
