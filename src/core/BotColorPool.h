#pragma once

#include "platform/core/Random.h"
#include "platform/math/Color.h"

#include <vector>

namespace swirl
{

struct GameSettings;

// The colours the rivals of a level are handed: each bot draws one that no other bot of the level has,
// from the settings' pool, which fills up again once it runs dry.
class BotColorPool
{
public:
    /// Colours not yet handed to a bot.
    const std::vector<Color>& BotColors() const { return botColors; }
    /// A fresh copy of the settings' pool.
    void ResetBotColorList(const GameSettings& settings);
    /// The uniform colour when the settings ask for one; otherwise a random colour of the pool, removed
    /// from it (the pool refilled first when empty; the uniform colour when even that leaves it empty).
    Color GetUniqueBotColor(const GameSettings& settings, Random& random);

private:
    std::vector<Color> botColors;
};

} // namespace swirl
